// The main window's first activation: the wizard and the start page.
#include "mainwindow/MainWindowActivation.h"

#include "RecordingPorts.h"
#include "ScriptedReporter.h"
#include "StoredSettings.h"

#include <QHash>
#include <gtest/gtest.h>

namespace {

// Writes each call into the shared CallLog so the tests can check the order of calls; the wizard
// and the start page return whatever answers the test set beforehand.
class RecordingActivationTarget : public mainwindow::MainWindowActivationTarget {
public:
    explicit RecordingActivationTarget(CallLog& log) : log(log) {}
    CallLog& log;
    std::optional<mainwindow::WizardAnswers> wizard;
    QString startPage;

    void SetGridInnerSplitter(int w) override { log.add(QString("SetGridInnerSplitter(%1)").arg(w)); }
    std::optional<mainwindow::WizardAnswers> RunConfigurationWizard() override {
        log.add("wizard");
        return wizard;
    }
    void UnloadLater() override { log.add("UnloadLater"); }
    void PlaceAttributeGrid(bool standalone) override {
        log.add(QString("PlaceAttributeGrid(%1)").arg(standalone));
    }
    void RemoveAttributesTab() override { log.add("RemoveAttributesTab"); }
    void ShowTagTabStrip(bool on) override { log.add(QString("ShowTagTabStrip(%1)").arg(on)); }
    void EnableNetscapeButton(bool on) override { log.add(QString("EnableNetscapeButton(%1)").arg(on)); }
    QString RunStartPage() override {
        log.add("startPage");
        return startPage;
    }
};

// Starts as the program's first activation with no start page pending; stored stands in for the
// settings store, and the target, documents and window all write into one log.
struct Activation {
    QHash<QString, QString> stored;
    CallLog log;
    RecordingActivationTarget target{log};
    RecordingDocuments documents{log};
    RecordingWindow window{log};
    MainWindowFields fields;
    ScriptedReporter reporter;

    Activation() {
        fields.FirstActivation = true;
        fields.StartPagePending = false;
    }

    // Connects the ports into an ActivationContext. dispatch logs the command and returns false.
    // write stores the value under "section/name" and logs "write name=value", so the tests can
    // check both what was stored and when.
    void run() {
        mainwindow::ActivationContext activation;
        activation.target = &target;
        activation.fields = &fields;
        activation.documents = &documents;
        activation.window = &window;
        activation.dispatch = [this](const QString& command) {
            log.add("dispatch(" + command + ")");
            return false;
        };
        activation.setting = storedSettings(stored);
        activation.write = [this](const QString& s, const QString& n, const QString& v) {
            stored[s + "/" + n] = v;
            log.add("write " + n + "=" + v);
        };
        activation.report = reporter.reporter();
        mainwindow::RunFirstActivation(activation);
    }
};

} // namespace

// The pairs 4, 2 and 4, 0 both give "4.0" and 4, 12 gives "4.1", so the minor number counts only
// by its tens.
TEST(MainWindowActivation, TheVersionTextIsTheMajorNumberAndTheMinorsFirstDigit) {
    EXPECT_EQ(mainwindow::SettingsVersionText(4, 2), "4.0");
    EXPECT_EQ(mainwindow::SettingsVersionText(4, 0), "4.0");
    EXPECT_EQ(mainwindow::SettingsVersionText(4, 12), "4.1");
}

TEST(MainWindowActivation, TheWizardRunsForSettingsOlderThanVersionFour) {
    // The wizard runs when no version is stored, for 3.9, and for text such as abc that is not a
    // version; it does not run for 4, 4.0 or 5.1. FirstActivation is cleared in every case.
    const std::pair<const char*, bool> cases[] = {{nullptr, true}, {"3.9", true}, {"4", false},
                                                  {"4.0", false},  {"abc", true}, {"5.1", false}};
    for (const auto& [version, runs] : cases) {
        Activation activation;
        if (version)
            activation.stored["General/Version"] = version;
        activation.run();
        EXPECT_EQ(activation.log.calls.contains("wizard"), runs) << (version ? version : "(none)");
        EXPECT_FALSE(activation.fields.FirstActivation);
    }
}

TEST(MainWindowActivation, AFinishedWizardPlacesTheGridAndStripAndWritesTheVersion) {
    Activation activation;
    // A stored 72.5 turns into SetGridInnerSplitter(72), which drops the fraction, and a
    // NetscapePath of spaces only counts as no path, so the Netscape button is disabled.
    activation.stored["Windows\\Main/PropertySheetInternalSplitter"] = "72.5";
    activation.stored["External Applications/NetscapePath"] = "  ";
    // All-false answers give a standalone attribute grid with its tab removed and the tag strip
    // off. The log also fixes the order: the splitter is set before the wizard, and the layout
    // runs before the version is written.
    activation.target.wizard = mainwindow::WizardAnswers{false, false, false};
    activation.run();
    EXPECT_EQ(activation.log.calls,
              QStringList({"SetGridInnerSplitter(72)", "wizard", "PlaceAttributeGrid(1)",
                           "RemoveAttributesTab", "ShowTagTabStrip(0)", "EnableNetscapeButton(0)",
                           "window.Form_Resize", "write Version=4.0"}));
    EXPECT_TRUE(activation.fields.EditorPropsIsStandalone);
    EXPECT_TRUE(activation.fields.ShowEditorProps);
    EXPECT_FALSE(activation.fields.AlwaysShowDropDownTabstrip);

    // The next activation of the same run does nothing.
    activation.log.calls.clear();
    // FirstActivation is now false, so the second run makes no call at all.
    activation.run();
    EXPECT_TRUE(activation.log.calls.isEmpty());
}

TEST(MainWindowActivation, ACancelledWizardEndsTheProgramAndWritesNoVersion) {
    Activation activation;
    activation.fields.StartPagePending = true;
    // With the first answer set, the activation stops at UnloadLater: the grid is not placed, the
    // start page does not open even though it is pending, and no version is written.
    activation.target.wizard = mainwindow::WizardAnswers{true, true, true};
    activation.run();
    // With no stored splitter value the grid's inner splitter is set to 60.
    EXPECT_EQ(activation.log.calls, QStringList({"SetGridInnerSplitter(60)", "wizard", "UnloadLater"}));
    EXPECT_FALSE(activation.stored.contains("General/Version"));
}

TEST(MainWindowActivation, WithoutAWizardTheVersionStaysForALaterOne) {
    Activation activation;
    activation.run();
    EXPECT_FALSE(activation.stored.contains("General/Version"));
}

TEST(MainWindowActivation, TheStartPageAnswerIsActedOn) {
    // Empty gives nothing, and the three known words call the documents port. Any other text,
    // including lower-case open, is passed to dispatch unchanged, so the words are matched with
    // case.
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"New", "docs.NewDocument(*)"},
        {"NewDocumentWizard", "docs.ShowNewDocumentDialog"},
        {"Open", "docs.OpenDocument()"},
        {"New Project", "dispatch(New Project)"},
        {"open", "dispatch(open)"},
    };
    for (const auto& [answer, call] : cases) {
        Activation activation;
        activation.stored["General/Version"] = "4.0";
        activation.fields.StartPagePending = true;
        activation.target.startPage = answer;
        activation.run();
        EXPECT_FALSE(activation.fields.StartPagePending);
        // Keeps only the calls made after the start page answered.
        const QStringList after = activation.log.calls.mid(activation.log.calls.indexOf("startPage") + 1);
        // A "(*)" entry checks only the call's name and not its argument.
        if (QString(call).isEmpty())
            EXPECT_TRUE(after.isEmpty()) << answer;
        else if (QString(call).endsWith("(*)"))
            EXPECT_TRUE(after.value(0).startsWith("docs.NewDocument(")) << answer;
        else
            EXPECT_EQ(after, QStringList({call})) << answer;
    }
}

// The start page opens only after the version is written. Answers with a false first value and the
// rest true keep the attributes tab.
TEST(MainWindowActivation, TheStartPageFollowsTheWizard) {
    Activation activation;
    activation.fields.StartPagePending = true;
    activation.target.wizard = mainwindow::WizardAnswers{false, true, true};
    activation.run();
    EXPECT_GT(activation.log.calls.indexOf("startPage"), activation.log.calls.indexOf("write Version=4.0"));
    EXPECT_FALSE(activation.log.calls.contains("RemoveAttributesTab"));
}
