/*
 * Builds the modal error report: a sunken frame of wrapped texts holding the error line and a mail
 * link, with Ignore and Abort below. Ignore ends the dialog as accepted and Abort as rejected, and
 * each leaves its name in m_tag; the close box clears the tag and rejects. A left click on the
 * mail label, caught by eventFilter, sends a mailto URL through one process-wide opener that
 * SetMailOpener can replace. The width stays at 392 pixels, and fitHeight recomputes the height
 * whenever the error text changes.
 */
#include "frmError.h"

#include "platform/WindowedProgram.h"

#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QColor kDarkRed(0x80, 0, 0);
const QColor kDarkBlue(0, 0, 0x80);
constexpr int kWidth = 392;

frmError::MailOpener& mailOpener() {
    // A function-local static, so every frmError shares one opener, created on first use; by
    // default it hands the URL to the desktop.
    static frmError::MailOpener opener = [](const QUrl& url) { platform::OpenWithTheDesktop(url); };
    return opener;
}

QLabel* textLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    return label;
}

void colour(QLabel* label, const QColor& color) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
}

} // namespace

frmError::frmError(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmError"));
    setWindowTitle(QStringLiteral("An Unexpected Error Has Occurred!"));
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);

    auto* frame = new QFrame(this);
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Sunken);
    m_lblError = new QLabel(frame);
    m_lblError->setObjectName(QStringLiteral("lblError"));
    // Plain text, so an error message that contains markup characters is shown as typed.
    m_lblError->setTextFormat(Qt::PlainText);
    m_lblError->setWordWrap(true);
    colour(m_lblError, kDarkRed);
    m_lblMail = new QLabel(SupportAddress(), frame);
    m_lblMail->setObjectName(QStringLiteral("lblMail"));
    QFont linkFont = m_lblMail->font();
    linkFont.setUnderline(true);
    m_lblMail->setFont(linkFont);
    colour(m_lblMail, kDarkBlue);
    m_lblMail->setCursor(Qt::PointingHandCursor);
    m_lblMail->installEventFilter(this);

    auto* text = new QVBoxLayout(frame);
    text->setSpacing(4);
    text->addWidget(
        textLabel(QStringLiteral("The following error has occurred during program execution:"), frame));
    text->addWidget(m_lblError);
    text->addWidget(textLabel(QStringLiteral("Please write this information down and email it, as well as a "
                                             "description of what you were doing at the time that the error "
                                             "occurred to:"),
                              frame));
    text->addWidget(m_lblMail);
    text->addWidget(
        textLabel(QStringLiteral("With your help, this problem can be corrected.  Thank you."), frame));

    m_cmdOK = new QPushButton(QStringLiteral("&Ignore"), this);
    m_cmdOK->setObjectName(QStringLiteral("cmdOK"));
    m_cmdOK->setDefault(true);
    m_cmdAbort = new QPushButton(QStringLiteral("&Abort"), this);
    m_cmdAbort->setObjectName(QStringLiteral("cmdAbort"));
    // Each button passes its tag to choose, and there the "Ignore" text is what selects Accepted.
    connect(m_cmdOK, &QPushButton::clicked, this, [this] { choose(QStringLiteral("Ignore")); });
    connect(m_cmdAbort, &QPushButton::clicked, this, [this] { choose(QStringLiteral("Abort")); });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_cmdOK);
    buttons->addWidget(m_cmdAbort);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(frame);
    layout->addLayout(buttons);
    fitHeight();
}

void frmError::fitHeight() {
    // 392 pixels wide inside a tool window's frame; as high as the texts need.
    // Before the dialog is first shown a new text does not reach the layouts
    // by itself, and they would answer the height of the old one.
    QWidget* frame = m_lblError->parentWidget();
    frame->layout()->invalidate();
    frame->updateGeometry();
    layout()->invalidate();
    // The height is what the whole layout needs at 392 pixels, so a longer error line wraps onto
    // more lines and makes the dialog taller.
    setFixedSize(kWidth, layout()->totalHeightForWidth(kWidth));
}

void frmError::SetErrorLine(const QString& line) {
    m_lblError->setText(line);
    fitHeight();
}

QString frmError::ErrorLine() const {
    return m_lblError->text();
}

QString frmError::SupportAddress() {
    return QStringLiteral("support@velmora.example");
}

void frmError::SetMailOpener(MailOpener opener) {
    // A null opener restores the desktop default, so openMail never calls an empty opener.
    mailOpener() = opener ? std::move(opener) : [](const QUrl& url) { platform::OpenWithTheDesktop(url); };
}

void frmError::choose(const QString& tag) {
    m_tag = tag;
    hide();
    // Ignore gives Accepted and Abort gives Rejected, so a caller of exec can branch on the result
    // as well as on the tag.
    done(tag == QLatin1String("Ignore") ? Accepted : Rejected);
}

void frmError::openMail() {
    // A failing mail program must not take the error report down with it.
    try {
        mailOpener()(
            QUrl(QStringLiteral("mailto:") + SupportAddress() + QStringLiteral("?subject=Error Report")));
    } catch (...) {
    }
}

void frmError::keyPressEvent(QKeyEvent* event) {
    // Enter and Escape both choose "&Ignore", the default and cancel button.
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Going through the button runs the same connected slot as a mouse click.
        m_cmdOK->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void frmError::closeEvent(QCloseEvent* event) {
    // The close box unloads the dialog without a tag text.
    m_tag.clear();
    done(Rejected);
    event->accept();
}

bool frmError::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_lblMail && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        openMail();
        // Returning true consumes the release; other events, and events for other watched objects,
        // go on to QDialog.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
