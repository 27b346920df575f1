/*
 * Exercises the configuration wizard at two levels: the helpers in options that turn a screen
 * width into a preselected resolution and a resolution and experience into a recommendation, and
 * the frmConfigurationWizard dialog built for a given screen width. Each dialog test first sets
 * the program path. It then drives the wizard with Next, Previous and Finish, and checks the
 * wizard's public results and the answers stored under the kWizard section. platform::ScriptedUi
 * is created before the wizard so message boxes and modal dialogs take queued answers and are
 * recorded. The last two tests make the settings file unwritable or unreadable and restore it with
 * putBack.
 */
#include "core/ProgramPath.h"
#include "core/Settings.h"
#include "options/ConfigurationWizardSteps.h"
#include "options/OptionsDialogs.h"
#include "options/frmConfigurationWizard.h"
#include "platform/UiSeam.h"
#include "tests/support/TestEnvironment.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Settings section that holds the wizard's answers; the doubled backslash is the C++ escape, so
// the name contains one backslash.
const QString kWizard = "Plugins\\Configuration Wizard";

// The group must hold a button with this id, because the returned button is used without a check.
void choose(QButtonGroup* group, int id) {
    group->button(id)->setChecked(true);
}

} // namespace

TEST(ConfigurationWizard, TheScreenWidthPreselectsTheResolutionBoundsBelongBelow) {
    // Each width maps to the smallest listed resolution at least that wide, so a bound belongs to
    // the range below it: 640 still gives 640x480 while 641 gives 800x600, and anything past 1280
    // is capped at 1600x1200.
    const std::pair<int, QString> cases[] = {{320, "640x480"},   {640, "640x480"},    {641, "800x600"},
                                             {800, "800x600"},   {801, "1024x768"},   {1024, "1024x768"},
                                             {1152, "1152x864"}, {1280, "1280x1024"}, {1281, "1600x1200"},
                                             {3840, "1600x1200"}};
    for (const auto& [width, caption] : cases)
        EXPECT_EQ(options::ResolutionCaption(options::PreselectResolution(width)), caption) << width;
}

TEST(ConfigurationWizard, RecommendationsFollowResolutionAndExperience) {
    struct Case {
        int resolution, experience, sheet, strip;
    };
    // Columns are resolution index, experience, expected propertySheet and tabStrip; only
    // resolution 1 with experience 1 gets tabStrip 1, and resolutions 2 and 5 give propertySheet 1
    // whatever the experience.
    const Case cases[] = {{1, 0, 0, 0}, {1, 1, 0, 1}, {2, 0, 1, 0}, {2, 1, 1, 0}, {5, 1, 1, 0}};
    for (const Case& c : cases) {
        const options::WizardRecommendation advice = options::Recommend(c.resolution, c.experience);
        EXPECT_EQ(advice.propertySheet, c.sheet) << c.resolution << " " << c.experience;
        EXPECT_EQ(advice.tabStrip, c.strip) << c.resolution << " " << c.experience;
    }
}

TEST(ConfigurationWizard, PagesGoZeroThreeTwoFourFiveSixAndBack) {
    modMain::SetProgramPath(modMain::ResolveProgramPath());
    frmConfigurationWizard wizard(1024);
    QStringList titles{wizard.PageTitle()};
    std::vector<int> pages{wizard.CurrentPage()};
    for (int i = 0; i < 6; ++i) {
        wizard.Next();
        pages.push_back(wizard.CurrentPage());
        titles << wizard.PageTitle();
    }
    // At width 1024 page 1 is never visited, and the sixth Next leaves the wizard on page 6, which
    // is why 6 appears twice.
    EXPECT_EQ(pages, std::vector<int>({0, 3, 2, 4, 5, 6, 6}));
    EXPECT_EQ(titles.mid(0, 6), QStringList({"Configuration Wizard Description", "Term Definitions",
                                             "Attributes Property Sheet", "Editor Toolbar Tabstrip",
                                             "Netscape Configuration", "Configuration Complete"}));
    EXPECT_TRUE(wizard.cmdFinish()->isEnabled());
    EXPECT_FALSE(wizard.cmdNext()->isEnabled());
    std::vector<int> back;
    for (int i = 0; i < 6; ++i) {
        wizard.Previous();
        back.push_back(wizard.CurrentPage());
    }
    // Previous retraces the forward order exactly, and a Previous on page 0 stays there.
    EXPECT_EQ(back, std::vector<int>({5, 4, 2, 3, 0, 0}));
    EXPECT_FALSE(wizard.cmdPrevious()->isEnabled());
    EXPECT_FALSE(wizard.cmdFinish()->isEnabled());
}

TEST(ConfigurationWizard, LeavingTheFirstPageSetsTheRecommendationsAgain) {
    modMain::SetProgramPath(modMain::ResolveProgramPath());
    frmConfigurationWizard wizard(800);
    EXPECT_EQ(wizard.opgPropertySheet()->checkedId(), -1) << "nothing chosen before the first Next";
    // The recommendation applied on leaving page 0 at width 800 with this experience is sheet 0
    // and strip 1.
    choose(wizard.opgExperience(), 1);
    wizard.Next();
    EXPECT_EQ(wizard.opgPropertySheet()->checkedId(), 0);
    EXPECT_EQ(wizard.opgTabstrip()->checkedId(), 1);
    choose(wizard.opgPropertySheet(), 1);
    choose(wizard.opgTabstrip(), 0);
    // Going back to page 0 and forward again recomputes the recommendation and discards the
    // choices made just before.
    wizard.Previous();
    wizard.Next();
    EXPECT_EQ(wizard.opgPropertySheet()->checkedId(), 0);
    EXPECT_EQ(wizard.opgTabstrip()->checkedId(), 1);
    // From page 3, four Nexts pass 2, 4 and 5 to the last page; the property sheet changed there
    // is the choice Finish keeps.
    for (int i = 0; i < 4; ++i)
        wizard.Next();
    choose(wizard.opgPropertySheet(), 1);
    wizard.Finish();
    EXPECT_FALSE(wizard.Cancelled);
    // Sheet id 1 places the property sheet outside the side pane, and strip id 1, left by the
    // recommendation, gives no always-shown tab strip.
    EXPECT_FALSE(wizard.PropertySheetSidepane);
    EXPECT_FALSE(wizard.AlwaysShowTabStrip);
    EXPECT_EQ(modMain::GetRegEntry(kWizard, "ScreenResolution"), "800x600");
    EXPECT_EQ(modMain::GetRegEntry(kWizard, "ComputingExperience"), "Expert");
}

TEST(ConfigurationWizard, TheStoredBrowserPathIsOfferedAndKept) {
    modMain::SetProgramPath(modMain::ResolveProgramPath());
    // The stored path has surrounding spaces; the wizard offers it trimmed and Finish writes the
    // trimmed form back.
    modMain::SaveRegEntry("External Applications", "NetscapePath", " /usr/bin/firefox ");
    {
        frmConfigurationWizard wizard(1280);
        EXPECT_EQ(wizard.txtFile()->text(), "/usr/bin/firefox");
        for (int i = 0; i < 5; ++i)
            wizard.Next();
        wizard.Finish();
        EXPECT_TRUE(wizard.PropertySheetSidepane == false && wizard.AlwaysShowTabStrip);
    }
    EXPECT_EQ(modMain::GetRegEntry("External Applications", "NetscapePath"), "/usr/bin/firefox");
    {
        // Quitting on the small-screen page leaves the path alone.
        frmConfigurationWizard wizard(640);
        // Emptying the field shows that a cancelled Finish does not write the path from the field.
        wizard.txtFile()->clear();
        wizard.Next();
        // At width 640 the first Next goes to page 1, where Next is disabled, so Finish is the
        // only way on and counts as cancelled.
        EXPECT_EQ(wizard.CurrentPage(), 1);
        EXPECT_FALSE(wizard.cmdNext()->isEnabled());
        wizard.Finish();
        EXPECT_TRUE(wizard.Cancelled);
        // A cancelled Finish still stores the resolution and experience; with no experience
        // chosen, Novice is stored.
        EXPECT_EQ(modMain::GetRegEntry(kWizard, "ScreenResolution"), "640x480");
        EXPECT_EQ(modMain::GetRegEntry(kWizard, "ComputingExperience"), "Novice");
    }
    EXPECT_EQ(modMain::GetRegEntry("External Applications", "NetscapePath"), "/usr/bin/firefox");
}

TEST(ConfigurationWizard, OnlyFinishEndsItAndAnUnfinishedWizardCountsAsCancelled) {
    modMain::SetProgramPath(modMain::ResolveProgramPath());
    frmConfigurationWizard wizard(1024);
    wizard.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&wizard, testenv::kWaitMs));
    // With no close button and an Escape that leaves the window visible, only Finish ends the
    // wizard from the user's side.
    EXPECT_FALSE(wizard.windowFlags() & Qt::WindowCloseButtonHint);
    QTest::keyClick(&wizard, Qt::Key_Escape);
    EXPECT_TRUE(wizard.isVisible());
    // A close that cannot be refused (the session ending) leaves no
    // finished wizard behind.
    wizard.close();
    EXPECT_TRUE(wizard.Cancelled);
    EXPECT_FALSE(wizard.PropertySheetSidepane);
}

namespace {

// The settings file made one the store may not write, in one way each.
struct UnwritableSettings {
    const char* name;
    // Makes the settings file at the given path unwritable and returns false if that failed; the
    // test asserts on this result.
    std::function<bool(const QString& file)> make;
};

const UnwritableSettings kUnwritable[] = {
    {"a read-only file",
     [](const QString& file) { return QFile(file).setPermissions(QFileDevice::ReadOwner); }},
    {"a folder at its name", [](const QString& file) { return QFile::remove(file) && QDir().mkdir(file); }},
};

// Undoes either case in kUnwritable by restoring owner read and write and then removing a
// directory at that path, so the next case starts from a writable settings file.
void putBack(const QString& file) {
    QFile(file).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QDir(file).removeRecursively();
}

} // namespace

// Finish that cannot store the answers names the settings file, and leaving
// its message leaves the wizard: the program goes on without its answers
// instead of being held by a wizard that cannot end.
TEST(ConfigurationWizard, AFinishThatCannotStoreNamesTheFileAndCanBeLeft) {
    modMain::SetProgramPath(modMain::ResolveProgramPath());
    const QString file = modMain::SettingsFile();
    for (const UnwritableSettings& c : kUnwritable) {
        SCOPED_TRACE(c.name);
        // Writing an entry first makes sure the settings file exists and is writable before the
        // case changes it.
        ASSERT_TRUE(modMain::SaveRegEntry("General", "Version", "3"));
        ASSERT_TRUE(c.make(file));
        platform::ScriptedUi ui;
        // Retry answers the first failure message, the retry fails again and raises a second
        // message, and Cancel answers that one.
        ui.answer(platform::vbRetry);
        ui.answer(platform::vbCancel);
        frmConfigurationWizard wizard(1280);
        wizard.show();
        for (int i = 0; i < 5; ++i)
            wizard.Next();
        wizard.Finish();
        ASSERT_EQ(ui.messages().size(), 2u) << "Retry failed once more, then Cancel";
        // The message must name the file with native separators.
        EXPECT_TRUE(ui.messages()[0].prompt.contains(QDir::toNativeSeparators(file)))
            << ui.messages()[0].prompt.toStdString();
        // Cancel on the failure message hides the wizard and sets Left instead of keeping it open.
        EXPECT_TRUE(wizard.Left);
        EXPECT_FALSE(wizard.isVisible());
        putBack(file);
    }
}

// Through the options' own entry: a wizard left that way, or one for a
// settings file that cannot be read at all, gives no answers to apply (the
// window then goes on as it is; before, the unreadable file brought up a
// wizard at every start).
TEST(ConfigurationWizard, NoAnswersWhenTheSettingsCannotBeStoredOrRead) {
    modMain::SetProgramPath(modMain::ResolveProgramPath());
    const QString file = modMain::SettingsFile();
    ASSERT_TRUE(modMain::SaveRegEntry("General", "Version", "3"));
    ASSERT_TRUE(QFile(file).setPermissions(QFileDevice::ReadOwner));
    {
        platform::ScriptedUi ui;
        // Runs when the modal wizard appears: it steps to the last page, calls Finish and returns
        // the dialog's result code.
        ui.onDialog([](QDialog& dialog) {
            auto& wizard = dynamic_cast<frmConfigurationWizard&>(dialog);
            for (int i = 0; i < 5; ++i)
                wizard.Next();
            wizard.Finish();
            return dialog.result();
        });
        // Cancel answers the failure to store the answers, which leaves the wizard, so
        // RunConfigurationWizard returns no value.
        ui.answer(platform::vbCancel);
        EXPECT_FALSE(options::RunConfigurationWizard(nullptr, 1280).has_value());
    }
    putBack(file);
    // With a directory at the file's name the settings cannot be read, so no dialog is shown at
    // all and again there is no value.
    ASSERT_TRUE(QFile::remove(file) && QDir().mkdir(file));
    {
        platform::ScriptedUi ui;
        EXPECT_FALSE(options::RunConfigurationWizard(nullptr, 1280).has_value());
        EXPECT_TRUE(ui.dialogNames().isEmpty()) << "no wizard over a settings file that cannot be read";
    }
    putBack(file);
}
