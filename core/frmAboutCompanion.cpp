/*
 * Builds a companion program's About box from one identity record chosen by program: caption,
 * title, icon name, and whether the ownership notice keeps its designed size. Every position and
 * size is written in twips and converted by px. The constructor creates all widgets, centres the
 * box on the primary screen and then calls load. The version line starts as "Version 4.0", and
 * load replaces it, sets the icon and gives the links their cursor.
 */
#include "core/frmAboutCompanion.h"

#include "controls/IconResources.h"
#include "core/ProgramPath.h"
#include "core/StepRunner.h"
#include "core/frmAboutLinks.h"

#include <QLabel>
#include <QPushButton>
#include <QScreen>

namespace {

// The box as designed, in twips (15 to a pixel at 96 dots an inch).
constexpr int kTwipsPerPixel = 15;
// Integer division, so a value that is not a multiple of 15 rounds down; 5790 twips gives 386
// pixels and 4365 gives 291.
constexpr int px(int twips) {
    return twips / kTwipsPerPixel;
}
constexpr int kWidth = px(5790);
constexpr int kHeight = px(4365);
constexpr int kTextLeft = px(975);
constexpr int kLinkLeft = px(1155);

struct Identity {
    const char* caption;
    const char* title;
    const char* icon;
    // The FTP client's ownership notice keeps its designed size; the others
    // grow to their text.
    bool fixedNotice;
};

// The default case covers the image mapper and any other program value.
Identity identityOf(platform::Program program) {
    switch (program) {
    case platform::Program::TQFtp:
        return {"About Tamvex FTP Client", "Tamvex FTP Client", "ftp", true};
    case platform::Program::TQStyleEditor:
        return {"About Tamvex Style Editor", "Tamvex Style Editor", "styleeditor", false};
    default:
        return {"About Tamvex Image Mapper", "Tamvex Image Mapper", "imagemap", false};
    }
}

// A label sized to its text, its top left corner at (left, top) twips.
QLabel* textAt(QWidget* parent, const QString& text, int left, int top) {
    auto* label = new QLabel(text, parent);
    label->move(px(left), px(top));
    label->adjustSize();
    return label;
}

// Replaces the colour set by the AboutLink constructor with a brighter blue, then puts the label
// in the common link column (1155 twips, 77 pixels) and sizes it to its text.
AboutLink* link(QWidget* parent, const char* name, const QString& text, const QString& url, int top) {
    auto* label = new AboutLink(text, url, parent);
    label->setObjectName(QLatin1String(name));
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, QColor(0, 0, 192));
    label->setPalette(pal);
    label->move(kLinkLeft, px(top));
    label->adjustSize();
    return label;
}

QLabel* makeNotice(QWidget* parent, bool fixedSize) {
    auto* notice = new QLabel(
        QStringLiteral("Copyright \u00a9 1998-2026 Velmora Software. All rights reserved."), parent);
    notice->setObjectName(QStringLiteral("lblNotice"));
    notice->setWordWrap(true);
    // Fixed notice: 226 by 29 pixels at (65, 69). Otherwise the notice is 225 pixels wide and as
    // tall as the wrapped text needs at that width.
    if (fixedSize) {
        notice->setGeometry(kTextLeft, px(1035), px(3390), px(435));
    } else {
        notice->move(kTextLeft, px(1035));
        notice->resize(px(3375), notice->heightForWidth(px(3375)));
    }
    return notice;
}

} // namespace

frmAboutCompanion::frmAboutCompanion(platform::Program program, Version version, QWidget* parent)
    : QDialog(parent) {
    const Identity identity = identityOf(program);
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QLatin1String(identity.caption));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(kWidth, kHeight);

    m_icon = new QLabel(this);
    m_icon->setObjectName(QStringLiteral("imgIcon"));
    // A 32-pixel square (480 twips), the same size load scales the icon to.
    m_icon->setGeometry(px(315), px(315), px(480), px(480));

    m_title = new QLabel(QLatin1String(identity.title), this);
    QFont titleFont(QStringLiteral("Times New Roman"));
    titleFont.setStyleHint(QFont::Serif);
    titleFont.setPointSizeF(14.25);
    titleFont.setBold(true);
    m_title->setFont(titleFont);
    m_title->move(kTextLeft, px(285));
    m_title->adjustSize();
    m_version = textAt(this, QStringLiteral("Version 4.0"), 990, 600);
    m_version->setObjectName(QStringLiteral("lblVersion"));
    m_notice = makeNotice(this, identity.fixedNotice);

    textAt(this, QStringLiteral("Home Page:"), 975, 1590);
    m_links.push_back(link(this, "lblLink", aboutlinks::HomePage(), aboutlinks::HomePage(), 1815));
    textAt(this, QStringLiteral("Email:"), 975, 2175);
    m_links.push_back(link(this, "lblSuggestions", aboutlinks::SuggestionsAddress(),
                           QStringLiteral("mailto:") + aboutlinks::SuggestionsAddress(), 2370));
    m_links.push_back(link(this, "lblSupport", aboutlinks::SupportAddress(),
                           QStringLiteral("mailto:") + aboutlinks::SupportAddress(), 2595));

    auto* legal = new QLabel(QStringLiteral("Warning: this program is protected by copyright law. Copying or "
                                            "passing on this program or any part of it without the maker's "
                                            "leave is not allowed."),
                             this);
    legal->setGeometry(kTextLeft, px(3075), px(4110), px(885));
    legal->setWordWrap(true);
    legal->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QFont small(QStringLiteral("Small Fonts"));
    small.setStyleHint(QFont::SansSerif);
    small.setPointSizeF(6.75);
    legal->setFont(small);

    auto* ok = new QPushButton(QStringLiteral("&OK"), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setDefault(true);
    // OK sits at (295, 261) and is 84 by 23, inside the 386 by 291 box.
    ok->setGeometry(px(4425), px(3915), px(1260), px(345));
    // OK is also the cancel button: Escape, like Enter, closes the box.
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    // Centres the box on the primary screen's available area, using the fixed size already set;
    // without a primary screen the box stays where it is.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    load(program, version);
}

void frmAboutCompanion::load(platform::Program program, Version version) {
    const QPixmap picture(modMain::LargeIconFile(QLatin1String(identityOf(program).icon)));
    // Three steps handed to the runner in this order: the icon, the version line and the link
    // cursor.
    modMain::StepRunner().run({
        [&] { m_icon->setPixmap(picture.scaled(32, 32, Qt::KeepAspectRatio, Qt::SmoothTransformation)); },
        [&] {
            m_version->setText(QStringLiteral("Version ") +
                               aboutlinks::VersionText(version.major, version.minor, version.revision));
            m_version->adjustSize();
        },
        [&] {
            // Uses the named hand cursor resource when it loads, otherwise Qt's own pointing hand.
            const std::optional<QCursor> hand = controls::LoadCursorResource(QStringLiteral("hand"));
            for (AboutLink* link : m_links)
                link->setCursor(hand ? *hand : QCursor(Qt::PointingHandCursor));
        },
    });
}
