/*
 * Builds the description editor: a caption, text box and OK button in a row over a scroll area
 * that holds the picture label, all at fixed pixel places. The constructor shifts the row and
 * widens the window by however much the caption outgrows its 53-pixel design width. Init fills the
 * box, loads the picture and fixes the window size from GrownSize, and the resize that follows
 * stretches the scroll area. accept hands back the box's text, and reject hands back the text Init
 * was given.
 */
#include "Dev/Plugins/PhotoAlbumWizard/frmEdit.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <algorithm>

namespace {

// Design sizes and places in pixels: the client area, the picture's area and its top-left corner;
// kMargin is the room kept below the picture.
constexpr QSize kDesignClient(302, 213);
constexpr QSize kDesignPicture(273, 141);
constexpr int kPictureLeft = 15;
constexpr int kPictureTop = 53;
constexpr int kMargin = 16;
// The label, the text box and the button side by side, and a little room.
constexpr int kMinimumWidth = 53 + 149 + 57 + 10;

} // namespace

frmEdit::frmEdit(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("View Image / Edit Description"));
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    auto* label = new QLabel(QStringLiteral("Description"), this);
    label->adjustSize();
    // A caption wider than the design's pushes the row, and the window, right.
    m_labelExtra = std::max(0, label->width() - 53);
    label->move(15, 18);
    m_txtDesc = new QLineEdit(this);
    m_txtDesc->setObjectName(QStringLiteral("txtDesc"));
    m_txtDesc->setGeometry(74 + m_labelExtra, 15, 149, 21);
    m_cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    m_cmdOK->setObjectName(QStringLiteral("cmdOK"));
    m_cmdOK->setGeometry(230 + m_labelExtra, 14, 57, 23);
    m_cmdOK->setDefault(true);
    connect(m_cmdOK, &QPushButton::clicked, this, &frmEdit::accept);
    // Made without a parent, because setWidget below gives it to the scroll area, which owns it
    // from then on.
    m_imgImage = new QLabel;
    m_imgImage->setObjectName(QStringLiteral("imgImage"));
    m_imgImage->resize(kDesignPicture);
    // A picture larger than the screen scrolls instead of pushing the
    // window past it.
    m_picture = new QScrollArea(this);
    m_picture->setFrameShape(QFrame::NoFrame);
    m_picture->setWidget(m_imgImage);
    m_picture->move(kPictureLeft, kPictureTop);
    setFixedSize(kDesignClient + QSize(m_labelExtra, 0));
}

// Example with a 500x300 picture and no bound: the width is 302 + (500 - 269) = 533 and the height
// is 213 + (53 + 300 - 197) = 369, which leaves the scroll area 504x300. A picture of 269x144 or
// less keeps the design size.
QSize frmEdit::GrownSize(QSize picture, QSize available) {
    QSize client = kDesignClient;
    if (picture.width() > kMinimumWidth)
        client.rwidth() += picture.width() - kMinimumWidth;
    const int roomBelow = kDesignClient.height() - kMargin;
    if (kPictureTop + picture.height() > roomBelow)
        client.rheight() += kPictureTop + picture.height() - roomBelow;
    // The bound is first raised to the design size, so a small screen never shrinks the window
    // below it; an invalid size bounds nothing.
    if (available.isValid())
        client = client.boundedTo(available.expandedTo(kDesignClient));
    return client;
}

void frmEdit::Init(const QString& sDesc, const QString& sFile) {
    m_given = sDesc;
    m_txtDesc->setText(sDesc);
    // The whole text starts selected, so typing replaces it.
    m_txtDesc->setSelection(0, int(sDesc.size()));
    const QPixmap picture(sFile);
    // An unreadable file leaves the label at its design size, 273x141, with no picture.
    if (!picture.isNull()) {
        m_imgImage->setPixmap(picture);
        m_imgImage->resize(picture.size());
    }
    QSize available;
    // The window is kept 40 by 80 pixels smaller than the screen's free area; with no screen the
    // size stays invalid and bounds nothing.
    if (const QScreen* screen = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen())
        available = screen->availableGeometry().size() - QSize(40, 80);
    // The wider caption counts as part of the row the picture is measured against.
    const QSize extra(m_labelExtra, 0);
    setFixedSize(GrownSize(m_imgImage->size() - extra, available.isValid() ? available - extra : available) +
                 extra);
}

void frmEdit::accept() {
    sDescription = m_txtDesc->text();
    QDialog::accept();
}

void frmEdit::reject() {
    // The close box ends here, handing back the text given to Init whatever was typed.
    sDescription = m_given;
    QDialog::reject();
}

void frmEdit::keyPressEvent(QKeyEvent* e) {
    // The key is swallowed so that QDialog does not reject, and close, on Esc.
    if (e->key() == Qt::Key_Escape) {
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

void frmEdit::resizeEvent(QResizeEvent* e) {
    QDialog::resizeEvent(e);
    // Runs after each setFixedSize, so the scroll area follows the window, keeping 15 pixels to
    // its left, 14 to its right, 53 above and kMargin below.
    m_picture->resize(width() - kPictureLeft - 14, height() - kPictureTop - kMargin);
}
