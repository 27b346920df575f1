/*
 * Tests the splash window, the main About box and the About boxes of the companion programs. Most
 * tests run against the shipped data folder that useShippedData sets; a few use an empty folder to
 * check that the windows still build without their pictures. UrlCatcher takes the place of the
 * desktop's link handling, so clicked links are recorded rather than opened. PaintedTexts watches
 * paint events on a status label, which tells what was actually drawn apart from what was only
 * set. The splash tests follow its messageShown signal, its status text and its visibility through
 * ShowMessage, ShowProgress and FinishProgress.
 */
#include "core/ProgramPath.h"
#include "core/frmAbout.h"
#include "core/frmAboutCompanion.h"
#include "core/frmAboutLinks.h"
#include "core/frmSplash.h"
#include "tests/core/QtPrinters.h"
#include "tests/support/TestEnvironment.h"

#include <QDesktopServices>
#include <QLabel>
#include <QTabBar>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// Reads each column of one top-level row. The index must be below topLevelItemCount, since
// topLevelItem returns null outside that range.
QStringList row(const QTreeWidget* list, int index) {
    QStringList cells;
    for (int c = 0; c < list->columnCount(); ++c)
        cells << list->topLevelItem(index)->text(c);
    return cells;
}

// Collects the addresses the desktop would be asked to open.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    // Registers the open slot for the three schemes, so QDesktopServices::openUrl with such an
    // address calls open instead of an outside program. The slot is looked up by its name, so open
    // must stay a slot under that name.
    UrlCatcher() {
        for (const char* scheme : {"http", "https", "mailto"})
            QDesktopServices::setUrlHandler(scheme, this, "open");
    }
    // Unregistering when the catcher is destroyed keeps a later test from calling into a deleted
    // object.
    ~UrlCatcher() override {
        for (const char* scheme : {"http", "https", "mailto"})
            QDesktopServices::unsetUrlHandler(scheme);
    }
    QStringList urls;
public slots:
    // Keeps each address as text, in the order the links were clicked.
    void open(const QUrl& url) { urls << url.toString(); }
};

void useShippedData() {
    modMain::SetProgramPath(testenv::shippedDataDir());
}

} // namespace

// A key other than Escape leaves the splash shown. A message sent while the splash is hidden still
// updates the status text, and Return hides the splash as Escape does.
TEST(frmSplash, ShowsItsPictureStatusAndTaglineAndHidesOnEscape) {
    useShippedData();
    frmSplash splash;
    EXPECT_TRUE(splash.hasPicture());
    EXPECT_EQ(splash.size(), QSize(350, 247));
    EXPECT_EQ(splash.statusText(), "Loading settings...");
    EXPECT_EQ(splash.findChild<QLabel*>("lblStatus_2")->text(), "Web Development for the 21st Century");
    splash.show();
    QStringList seen;
    QObject::connect(&splash, &frmSplash::messageShown, [&](const QString& text) { seen << text; });
    splash.ShowMessage("Loading tag data...");
    EXPECT_EQ(splash.statusText(), "Loading tag data...");
    EXPECT_EQ(seen, QStringList({"Loading tag data..."}));
    QTest::keyClick(&splash, Qt::Key_A);
    EXPECT_TRUE(splash.isVisible());
    QTest::keyClick(&splash, Qt::Key_Escape);
    EXPECT_FALSE(splash.isVisible());
    splash.ShowMessage("Loading menus..."); // goes on unseen
    EXPECT_EQ(splash.statusText(), "Loading menus...");
    splash.show();
    QTest::keyClick(&splash, Qt::Key_Return);
    EXPECT_FALSE(splash.isVisible());
}

// Records the texts the status line is painted with.
class PaintedTexts : public QObject {
public:
    // Watches only the one label given; the filter sees every event sent to it.
    explicit PaintedTexts(QLabel* label) : m_label(label) { label->installEventFilter(this); }
    QStringList texts;

protected:
    // Records the label's text at each paint. Returning false lets the label go on painting as
    // usual.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == m_label && event->type() == QEvent::Paint)
            texts << m_label->text();
        return false;
    }

private:
    QLabel* m_label;
};

// ShowMessage paints at once. The ShowProgress texts must each be signalled in order, but the test
// only requires that FinishProgress leave the last of them painted.
TEST(frmSplash, AQuickRunOfTextsIsHeardWholeAndEndsPainted) {
    useShippedData();
    frmSplash splash;
    splash.show();
    PaintedTexts painted(splash.findChild<QLabel*>("lblStatus_0"));
    QStringList seen;
    QObject::connect(&splash, &frmSplash::messageShown, [&](const QString& text) { seen << text; });
    splash.ShowMessage("Loading plugins...");
    EXPECT_EQ(painted.texts.value(0), "Loading plugins...") << "a message is painted at once";
    const QStringList run = {"Loading plugin (One)", "Loading plugin (Two)", "Loading plugin (Three)"};
    for (const QString& text : run)
        splash.ShowProgress(text);
    splash.FinishProgress();
    EXPECT_EQ(seen, QStringList({"Loading plugins..."}) + run) << "every text is heard, in order";
    EXPECT_EQ(splash.statusText(), run.last());
    EXPECT_EQ(painted.texts.last(), run.last()) << "the run ends painted with its last text";
    // The count taken here lets the second FinishProgress show that it painted nothing new.
    const qsizetype paints = painted.texts.size();
    splash.FinishProgress();
    EXPECT_EQ(painted.texts.size(), paints) << "nothing left to paint";
}

// With an empty install folder there is no picture, yet grab() still yields an image, so the
// window draws plain.
TEST(frmSplash, AMissingPictureLeavesItPlain) {
    modMain::SetProgramPath(testenv::makeTempDir("empty-install"));
    frmSplash splash;
    EXPECT_FALSE(splash.hasPicture());
    EXPECT_FALSE(splash.grab().isNull());
}

// A picture read elsewhere is asked for once and shown; a null one leaves the
// window plain.
TEST(frmSplash, APictureReadElsewhereIsShown) {
    // The loader counts its calls, so the test can check that the splash asks for the picture
    // once, while it is built. The pixel at 20,20 proves that the filled picture is what gets
    // drawn.
    int asked = 0;
    QImage picture(350, 247, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    frmSplash splash([&] {
        ++asked;
        return picture;
    });
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(splash.hasPicture());
    EXPECT_EQ(splash.grab().toImage().pixelColor(20, 20), QColor(Qt::darkCyan));
    frmSplash plain([] { return QImage(); });
    EXPECT_FALSE(plain.hasPicture());
}

// Deleting the splash resets current() to null, so no code is left holding a pointer to the
// deleted window.
TEST(frmSplash, TheProgramWideReferenceForgetsADeletedSplash) {
    auto* splash = new frmSplash;
    frmSplash::setCurrent(splash);
    EXPECT_EQ(frmSplash::current(), splash);
    delete splash;
    EXPECT_EQ(frmSplash::current(), nullptr);
}

TEST(frmAbout, ShowsVersionPictureAndFlatPluginList) {
    useShippedData();
    frmAbout about;
    EXPECT_EQ(about.windowTitle(), "About Tamvex");
    EXPECT_EQ(about.titleLine()->text(), "Tamvex Version 4.00.0001");
    EXPECT_FALSE(about.picture()->pixmap().isNull());
    EXPECT_FALSE(about.pluginList()->header()->sectionsClickable());
    EXPECT_EQ(about.pluginList()->columnCount(), 4);
}

TEST(frmAbout, PluginDataGivesOneRowARecord) {
    frmAbout about;
    // Fields are split on '|', four to a record. Blank and empty strings add no rows. In "|
    // |Lonely|1.0" the empty and blank fields are dropped before grouping, and the short record is
    // padded with empty cells.
    about.SetPluginData("Table Wizard|4.00.0001|Velmora|Tables|Frames Wizard|4.00.0002|Velmora|Frames|");
    ASSERT_EQ(about.pluginList()->topLevelItemCount(), 2);
    EXPECT_EQ(row(about.pluginList(), 0), QStringList({"Table Wizard", "4.00.0001", "Velmora", "Tables"}));
    EXPECT_EQ(row(about.pluginList(), 1), QStringList({"Frames Wizard", "4.00.0002", "Velmora", "Frames"}));

    frmAbout blank;
    blank.SetPluginData("   ");
    blank.SetPluginData("");
    EXPECT_EQ(blank.pluginList()->topLevelItemCount(), 0);

    frmAbout shortRecord;
    shortRecord.SetPluginData("|  |Lonely|1.0");
    ASSERT_EQ(shortRecord.pluginList()->topLevelItemCount(), 1);
    EXPECT_EQ(row(shortRecord.pluginList(), 0), QStringList({"Lonely", "1.0", "", ""}));
}

// The box must be shown, or isVisible reads false for both parts. Tab 0 shows the contact panel
// and tab 1 the plugin list, never both at once.
TEST(frmAbout, TabsSwitchBetweenLinksAndPlugins) {
    frmAbout about;
    about.show();
    EXPECT_TRUE(about.contactPanel()->isVisible());
    EXPECT_FALSE(about.pluginList()->isVisible());
    about.tabStrip()->setCurrentIndex(1);
    EXPECT_FALSE(about.contactPanel()->isVisible());
    EXPECT_TRUE(about.pluginList()->isVisible());
    about.tabStrip()->setCurrentIndex(0);
    EXPECT_TRUE(about.contactPanel()->isVisible());
    EXPECT_FALSE(about.pluginList()->isVisible());
}

// Only the picture is missing: the title line and the home-page link are still built.
TEST(frmAbout, AMissingPictureLeavesTheBoxOtherwiseComplete) {
    modMain::SetProgramPath(testenv::makeTempDir("no-pictures"));
    frmAbout about;
    EXPECT_TRUE(about.picture()->pixmap().isNull());
    EXPECT_EQ(about.titleLine()->text(), "Tamvex Version 4.00.0001");
    EXPECT_NE(about.findChild<QLabel*>("lblLink"), nullptr);
}

// Each link shows a pointing hand and is underlined. A click goes through QDesktopServices to the
// catcher: the home page is passed as it is, and each mail address gets a mailto: prefix.
TEST(frmAbout, LinksOpenTheHomePageAndMailAddresses) {
    UrlCatcher catcher;
    frmAbout about;
    about.show();
    for (const char* name : {"lblLink", "lblSuggestions", "lblSupport"}) {
        auto* link = about.findChild<AboutLink*>(name);
        ASSERT_NE(link, nullptr) << name;
        EXPECT_EQ(link->cursor().shape(), Qt::PointingHandCursor);
        EXPECT_TRUE(link->font().underline());
        QTest::mouseClick(link, Qt::LeftButton);
    }
    EXPECT_EQ(catcher.urls, QStringList({aboutlinks::HomePage(), "mailto:" + aboutlinks::SuggestionsAddress(),
                                         "mailto:" + aboutlinks::SupportAddress()}));
}

TEST(frmAbout, VersionTextPadsMinorAndRevision) {
    // The minor number is padded to two digits and the revision to four, so 4, 2, 187 gives
    // 4.02.0187.
    EXPECT_EQ(aboutlinks::VersionText(4, 2, 187), "4.02.0187");
    EXPECT_EQ(aboutlinks::VersionText(4, 0, 1), "4.00.0001");
}

TEST(frmAboutCompanion, EachProgramHasItsCaptionTitleAndIcon) {
    useShippedData();
    // Each program maps to its own caption and title. The version {4, 1, 23} is shown with the
    // same padding, as Version 4.01.0023.
    const std::tuple<platform::Program, QString, QString> cases[] = {
        {platform::Program::TQMapper, "About Tamvex Image Mapper", "Tamvex Image Mapper"},
        {platform::Program::TQFtp, "About Tamvex FTP Client", "Tamvex FTP Client"},
        {platform::Program::TQStyleEditor, "About Tamvex Style Editor", "Tamvex Style Editor"},
    };
    for (const auto& [program, caption, title] : cases) {
        frmAboutCompanion about(program, {4, 1, 23});
        EXPECT_EQ(about.windowTitle(), caption);
        EXPECT_EQ(about.titleLine()->text(), title);
        EXPECT_EQ(about.versionLine()->text(), "Version 4.01.0023");
        EXPECT_FALSE(about.icon()->pixmap().isNull()) << title.toStdString();
    }
}

TEST(frmAboutCompanion, EnterAndEscapeBothClose) {
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
        // An empty version is enough here, since only closing is checked: both Return and Escape
        // hide the box.
        frmAboutCompanion about(platform::Program::TQFtp, {});
        about.show();
        QTest::keyClick(&about, key);
        EXPECT_FALSE(about.isVisible());
    }
}

#include "StartWindowsTest.moc"
