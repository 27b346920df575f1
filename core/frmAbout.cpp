/*
 * Builds the fixed-size About box in the constructor in three passes: the header with picture,
 * title and notice, then the tab strip with its two panels, then the footer with the legal text
 * and OK. The two panels share one client rectangle below the strip, and showTab, connected to the
 * strip's currentChanged, decides which one is visible. SetPluginData is called afterwards to add
 * rows to the plug-in panel; it only appends, so a second call adds to the rows already there.
 */
#include "core/frmAbout.h"

#include "core/ListViewHelpers.h"
#include "core/ProgramPath.h"
#include "core/ProgramVersion.h"
#include "core/StepRunner.h"
#include "core/TextHelpers.h"
#include "core/frmAboutLinks.h"

#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTreeWidget>

namespace {

// Outer size in pixels; the tab strip, panels, legal text and OK are laid out as insets of it, 8
// pixels from each side, so they are kWidth - 16 = 351 pixels wide.
constexpr int kWidth = 367;
constexpr int kHeight = 381;

// An etched rule: a shadow line with a highlight line one pixel below.
QFrame* etchedLine(QWidget* parent, int x, int y, int width) {
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setGeometry(x, y, width, 2);
    return line;
}

QLabel* textLabel(QWidget* parent, const QString& text, QRect box) {
    auto* label = new QLabel(text, parent);
    label->setGeometry(box);
    return label;
}

} // namespace

frmAbout::frmAbout(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("About Tamvex"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(kWidth, kHeight);
    buildHeader();
    buildTabs();
    buildFooter();
}

void frmAbout::buildHeader() {
    m_picture = new QLabel(this);
    m_picture->setObjectName(QStringLiteral("imgImage"));
    m_picture->setGeometry(10, 10, 60, 110);
    m_picture->setScaledContents(true);
    // A missing picture leaves the place empty; the box is otherwise complete.
    QPixmap picture(modMain::ImageFile(QStringLiteral("about.jpg")));
    if (!picture.isNull())
        m_picture->setPixmap(picture);

    m_title = textLabel(this, QStringLiteral("Tamvex Version "), QRect(82, 10, 275, 18));
    m_title->setObjectName(QStringLiteral("Label1_0"));
    QFont bold = m_title->font();
    bold.setBold(true);
    m_title->setFont(bold);
    // The formatted version is appended to the fixed caption, so the version appears in the same
    // bold label as the title.
    m_title->setText(m_title->text() + aboutlinks::VersionText(modMain::kVersionMajor, modMain::kVersionMinor,
                                                               modMain::kVersionRevision));
    textLabel(this, QStringLiteral("Web Development for the 21st Century"), QRect(82, 30, 275, 18));
    textLabel(this,
              QStringLiteral("Copyright \u00a9 1998-2026 Velmora Software.\nAll rights reserved.\n"
                             "Made for writing web pages by hand."),
              QRect(82, 54, 275, 54))
        ->setWordWrap(true);
    // The first rule closes off the text column under the notice; the second spans the whole box
    // at y 128, just above the tab strip at y 136.
    etchedLine(this, 82, 114, 275);
    etchedLine(this, 8, 128, kWidth - 16);
}

void frmAbout::buildTabs() {
    m_tabs = new QTabBar(this);
    m_tabs->setObjectName(QStringLiteral("tsTabStrip"));
    m_tabs->addTab(QStringLiteral("Contact Information"));
    m_tabs->addTab(QStringLiteral("Plugins Installed"));
    m_tabs->setGeometry(8, 136, kWidth - 16, 24);
    // Both panels use this rectangle, directly under the 24-pixel strip (136 + 24 = 160), so
    // switching tabs swaps them in place.
    const QRect client(8, 160, kWidth - 16, 128);

    m_contact = new QFrame(this);
    m_contact->setObjectName(QStringLiteral("picAbout"));
    static_cast<QFrame*>(m_contact)->setFrameShape(QFrame::StyledPanel);
    m_contact->setGeometry(client);
    textLabel(m_contact, QStringLiteral("Home Page:"), QRect(12, 16, 80, 18));
    auto* home = new AboutLink(aboutlinks::HomePage(), aboutlinks::HomePage(), m_contact);
    home->setObjectName(QStringLiteral("lblLink"));
    home->setGeometry(96, 16, 240, 18);
    textLabel(m_contact, QStringLiteral("Email:"), QRect(12, 48, 80, 18));
    auto* suggestions =
        new AboutLink(aboutlinks::SuggestionsAddress(),
                      QStringLiteral("mailto:") + aboutlinks::SuggestionsAddress(), m_contact);
    suggestions->setObjectName(QStringLiteral("lblSuggestions"));
    suggestions->setGeometry(96, 48, 240, 18);
    auto* support = new AboutLink(aboutlinks::SupportAddress(),
                                  QStringLiteral("mailto:") + aboutlinks::SupportAddress(), m_contact);
    support->setObjectName(QStringLiteral("lblSupport"));
    support->setGeometry(96, 70, 240, 18);

    m_plugins = new QTreeWidget(this);
    m_plugins->setObjectName(QStringLiteral("lvwPluginData"));
    m_plugins->setRootIsDecorated(false);
    m_plugins->setHeaderLabels({QStringLiteral("Name"), QStringLiteral("Version"), QStringLiteral("Company"),
                                QStringLiteral("Description")});
    m_plugins->setGeometry(client);
    // Tab 0 is current once the first tab is added, so only the contact panel starts visible,
    // matching what showTab(0) would set.
    m_plugins->hide();
    // Made with a push-button header like every list of the program, then flattened.
    m_plugins->header()->setSectionsClickable(true);
    modMain::ListViewSetFlatHeader(m_plugins);

    connect(m_tabs, &QTabBar::currentChanged, this, &frmAbout::showTab);
}

void frmAbout::buildFooter() {
    // Placed 6 pixels under the panels, whose bottom edge is at 160 + 128 = 288.
    auto* legal = textLabel(this,
                            QStringLiteral("Warning: this program is protected by copyright law. Copying or "
                                           "passing on this program or any part of it without the maker's "
                                           "leave is not allowed."),
                            QRect(8, 294, kWidth - 16, 40));
    QFont small(QStringLiteral("Small Fonts"));
    small.setStyleHint(QFont::SansSerif);
    small.setPointSizeF(6.75);
    legal->setFont(small);
    legal->setWordWrap(true);

    auto* ok = new QPushButton(QStringLiteral("&OK"), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setDefault(true);
    // Right edge at kWidth - 8, lined up with the panels, and bottom edge at kHeight - 10.
    ok->setGeometry(kWidth - 91, kHeight - 35, 83, 25);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

void frmAbout::showTab(int index) {
    // Index 0 or 1 shows exactly one panel; any other index, such as -1 from an empty strip, hides
    // both.
    m_contact->setVisible(index == 0);
    m_plugins->setVisible(index == 1);
}

void frmAbout::SetPluginData(const QString& sText) {
    QString rest = sText;
    modMain::StepRunner steps;
    // The loop stops once steps.left() is true or only blank text remains, so trailing whitespace
    // adds no row.
    while (!steps.left() && !rest.trimmed().isEmpty()) {
        QString name;
        steps([&] { name = modMain::PopItem(rest, QStringLiteral("|")); });
        // An empty name adds no row and its item is dropped, so the next pass starts from the item
        // after it.
        if (name.isEmpty())
            continue;
        QTreeWidgetItem* row = nullptr;
        steps([&] {
            row = new QTreeWidgetItem(m_plugins);
            row->setText(0, name);
        });
        // row stays null when the step that creates it did not run, and then no column is filled;
        // otherwise columns 1 to 3 take the next three items as version, company and description.
        for (int column = 1; column < 4 && row; ++column)
            steps([&] { row->setText(column, modMain::PopItem(rest, QStringLiteral("|"))); });
    }
}
