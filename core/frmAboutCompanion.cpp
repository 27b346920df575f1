#include "core/frmAboutCompanion.h"

#include "core/ProgramPath.h"
#include "core/StepRunner.h"
#include "core/frmAboutLinks.h"

#include <QLabel>
#include <QPushButton>
#include <QScreen>

namespace {

constexpr int kWidth = 386;
constexpr int kHeight = 291;

struct Identity {
    const char* caption;
    const char* title;
    const char* icon;
};

Identity identityOf(platform::Program program) {
    switch (program) {
    case platform::Program::TQFtp:
        return {"About Tamvex FTP Client", "Tamvex FTP Client", "ftp"};
    case platform::Program::TQStyleEditor:
        return {"About Tamvex Style Editor", "Tamvex Style Editor", "styleeditor"};
    default:
        return {"About Tamvex Image Mapper", "Tamvex Image Mapper", "imagemap"};
    }
}

QLabel* line(QWidget* parent, const QString& text, int top, int height = 18) {
    auto* label = new QLabel(text, parent);
    label->setGeometry(60, top, kWidth - 72, height);
    return label;
}

AboutLink* link(QWidget* parent, const char* name, const QString& text, const QString& url, int top) {
    auto* label = new AboutLink(text, url, parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(140, top, kWidth - 152, 18);
    return label;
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
    m_icon->setGeometry(12, 12, 32, 32);

    m_title = line(this, QLatin1String(identity.title), 12, 26);
    QFont titleFont(QStringLiteral("Times New Roman"));
    titleFont.setStyleHint(QFont::Serif);
    titleFont.setPointSizeF(14.25);
    titleFont.setBold(true);
    m_title->setFont(titleFont);
    m_version = line(this, QStringLiteral("Version "), 42);
    m_version->setObjectName(QStringLiteral("lblVersion"));
    line(this, QStringLiteral("Copyright \u00a9 1998-2026 Velmora Software.\nAll rights reserved."), 64, 34);

    line(this, QStringLiteral("Home Page:"), 100)->setGeometry(60, 100, 76, 18);
    link(this, "lblLink", aboutlinks::HomePage(), aboutlinks::HomePage(), 100);
    line(this, QStringLiteral("Email:"), 124)->setGeometry(60, 124, 76, 18);
    link(this, "lblSuggestions", aboutlinks::SuggestionsAddress(),
         QStringLiteral("mailto:") + aboutlinks::SuggestionsAddress(), 124);
    link(this, "lblSupport", aboutlinks::SupportAddress(),
         QStringLiteral("mailto:") + aboutlinks::SupportAddress(), 146);

    auto* legal = new QLabel(QStringLiteral("Warning: this program is protected by copyright law. Copying or "
                                            "passing on this program or any part of it without the maker's "
                                            "leave is not allowed."),
                             this);
    legal->setGeometry(12, 186, kWidth - 24, 44);
    legal->setWordWrap(true);
    QFont small(QStringLiteral("Small Fonts"));
    small.setStyleHint(QFont::SansSerif);
    small.setPointSizeF(6.75);
    legal->setFont(small);

    auto* ok = new QPushButton(QStringLiteral("&OK"), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setDefault(true);
    ok->setGeometry(kWidth - 96, kHeight - 38, 84, 26);
    // OK is also the cancel button: Escape, like Enter, closes the box.
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    load(program, version);
}

void frmAboutCompanion::load(platform::Program program, Version version) {
    const QPixmap picture(modMain::LargeIconFile(QLatin1String(identityOf(program).icon)));
    modMain::StepRunner().run({
        [&] { m_icon->setPixmap(picture.scaled(32, 32, Qt::KeepAspectRatio, Qt::SmoothTransformation)); },
        [&] {
            m_version->setText(m_version->text() +
                               aboutlinks::VersionText(version.major, version.minor, version.revision));
        },
    });
}
