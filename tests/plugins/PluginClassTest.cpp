// The plug-in class and its start sequence, against a recording host: the
// seventeen libraries' descriptive properties, the refusals in their order,
// the result after Cancel and Finish, and a wizard that throws.
#include "Dev/Plugins/common/PluginClass.h"

#include "Dev/Plugins/common/frmPlugin.h"
#include "platform/UiSeam.h"
#include "tests/support/FakePluginHost.h"

#include <QPushButton>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

using testenv::FakePluginHost;

// A wizard of two steps whose window the tests drive through the UI seam.
class TwoStepWizard : public tq::frmPlugin {
public:
    // The window's title text and its count of steps.
    TwoStepWizard() : frmPlugin(QStringLiteral("Two Step Wizard"), 2) {}
    // Static so a test can make the next Form_Load throw; TearDown clears it so later tests load
    // normally.
    static inline bool throwOnLoad = false;

protected:
    void Form_Load() override {
        if (throwOnLoad)
            throw std::runtime_error("the window fails to load");
        ShowStep(QStringLiteral("First"), false, true, false, 0);
    }
    void cmdFinish_Click() override { Finish(); }
};

using TwoStepPlugin = tq::WizardPlugin<TwoStepWizard>;

// Finds the plug-in table row of a component and fails the test when the component has none.
const tq::PluginInfo& row(std::string_view component) {
    const tq::PluginInfo* info = tq::FindPluginInfo(component);
    EXPECT_NE(info, nullptr) << component;
    return *info;
}

class PluginClassTest : public ::testing::Test {
protected:
    // Both flags are global and outlive a fixture, so each test resets them.
    void TearDown() override {
        TwoStepWizard::throwOnLoad = false;
        modPlugin::SetWizardCancelled(false);
    }
    platform::ScriptedUi ui;
    FakePluginHost host;
    // One plug-in object whose description follows whichever row modPlugin::SetInfo last selected.
    TwoStepPlugin plugin;
};

} // namespace

TEST_F(PluginClassTest, EachLibraryDescribesItselfFromItsRow) {
    struct Expected {
        const char* component;
        const char* name;
        const char* category;
        bool newDocument;
        const char* version;
    };
    const Expected expected[] = {
        {"TQPublishWizard", "Publish Wizard", "Hidden", false, "1.00.0104"},
        {"TQScriptWizard", "Script Wizard", "Wizard", false, "1.00.0035"},
        {"TQTableWizard", "Table Wizard", "Wizard", false, "1.00.0103"},
        {"TQButtonWizard", "Button Wizard", "Extra Wizard", false, "1.00.0095"},
        {"TQFormWizard", "Form Wizard", "Wizard", false, "1.00.0032"},
        {"TQProjectWizard", "Project Wizard", "Hidden", false, "1.00.0058"},
        {"TQQuickStartWizard", "Quick Start Wizard", "Hidden", true, "1.00.0018"},
        {"TQFrameWizard", "Frame Wizard", "Wizard", true, "1.00.0058"},
        {"TQPhotoAlbumWizard", "Photo Album Wizard", "Wizard", true, "1.00.0060"},
        {"TQGradientTextColorWizard", "Gradient Text Color Wizard", "Wizard", false, "1.00.0021"},
        {"TQChannelWizard", "Channel Wizard", "Internet Wizard", true, "1.00.0019"},
        {"TQSynchronizationWizard", "Synchronization Wizard", "Hidden", false, "1.00.0047"},
        {"TQInternetRatingsWizard", "Internet Ratings Wizard", "Internet Wizard", false, "1.00.0014"},
        {"TQMetaTagWizard", "Meta Tag Wizard", "Wizard", false, "1.00.0026"},
        {"TQCalendarWizard", "Calendar Wizard", "Wizard", false, "1.00.0025"},
        {"TQGlossaryOfTermsWizard", "Glossary of Terms Wizard", "Hidden", true, "1.00.0021"},
        {"TQListWizard", "List Wizard", "Wizard", false, "1.00.0022"},
    };
    // The size check keeps the table from holding a row not listed here.
    ASSERT_EQ(std::size(expected), tq::kPluginTable.size());
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.component);
        modPlugin::SetInfo(row(e.component));
        EXPECT_EQ(plugin.Name(), e.name);
        // The menu caption is the name followed by "...".
        EXPECT_EQ(plugin.MenuCaption(), QString::fromLatin1(e.name) + "...");
        EXPECT_EQ(plugin.Category(), e.category);
        EXPECT_EQ(plugin.IsNewDocumentWizardElement(), tq::ToTruth(e.newDocument));
        EXPECT_EQ(plugin.Version(), e.version);
        EXPECT_EQ(plugin.CompanyName(), "Velmora Software LLC");
        EXPECT_EQ(plugin.Comments() + plugin.LegalCopyright() + plugin.LegalTrademarks(), "");
        EXPECT_FALSE(plugin.FileDescription().isEmpty());
        const QIcon icon = plugin.Icon();
        EXPECT_FALSE(icon.pixmap(32, 32).isNull());
        // The icon offers both sizes, 32 first.
        EXPECT_EQ(icon.availableSizes(), QList<QSize>({QSize(32, 32), QSize(16, 16)}));
    }
    // Texts kept exactly as the libraries carry them.
    EXPECT_EQ(modPlugin::NameOf("&Glossary of Terms Wizard..."), "Glossary of Terms Wizard");
    // Every '&' and every "..." is removed, not only a trailing one: "A&B...C..." gives "ABC".
    EXPECT_EQ(modPlugin::NameOf("A&B...C..."), "ABC");
    modPlugin::SetInfo(row("TQButtonWizard"));
    EXPECT_EQ(plugin.FileDescription(),
              "Creates customized  buttons and bullets for use in Tamvex web pages.");
    modPlugin::SetInfo(row("TQGradientTextColorWizard"));
    // The title is cut to 32 characters: "Tamvex " and "Gradient Text Color " make 27, leaving 5
    // for "Wizar".
    EXPECT_EQ(modPlugin::Title(), "Tamvex Gradient Text Color Wizar");
}

// Refusals come in a fixed order. Interface version 0 refuses even with a document open. Table
// Wizard then needs an open document, while Button and Frame run without one. Publish and
// Synchronization need a project, and Synchronization needs no document. Each refusal shows one
// exclamation box titled with the plug-in's title, opens no window and returns false.
TEST_F(PluginClassTest, RefusalsComeInOrderWithTheirTextsAndNoWindow) {
    struct Case {
        const char* component;
        std::int32_t interfaceVersion;
        bool document;
        const char* project;
        const char* refusal; // empty: the window opens
    };
    const QString incompatible =
        "This plugin uses an interface version newer than that found in your version of "
        "Tamvex and is therefore incompatible.";
    const Case cases[] = {
        // The interface version is asked first, before anything else.
        {"TQTableWizard", 0, false, "", "incompatible"},
        {"TQPublishWizard", 0, true, "", "incompatible"},
        {"TQTableWizard", 1, false, "", "This plugin cannot be run unless a document is open in Tamvex."},
        {"TQTableWizard", 2, true, "", ""},
        {"TQButtonWizard", 1, false, "", ""},
        {"TQFrameWizard", 1, false, "", ""},
        {"TQPublishWizard", 1, true, "",
         "Please select a project in the project tree and run the Publish Wizard again."},
        {"TQSynchronizationWizard", 1, false, "",
         "Please select a project in the project tree and run the Synchronization Wizard again."},
        {"TQSynchronizationWizard", 1, false, "Site", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.component) + " version " + std::to_string(c.interfaceVersion));
        modPlugin::SetInfo(row(c.component));
        FakePluginHost fake;
        fake.InterfaceVersion = c.interfaceVersion;
        fake.Documents = c.document ? QStringList{"text"} : QStringList{};
        // With no document, no current index is reported.
        fake.Current = c.document ? 0 : -1;
        fake.ProjectName = c.project;
        platform::ScriptedUi scripted;
        int windows = 0;
        scripted.onDialog([&windows](QDialog&) {
            ++windows;
            return int(QDialog::Rejected);
        });
        const tq::Truth result = plugin.StartPlugin(fake);
        const QString refusal = c.refusal;
        // A run returns true exactly when it was not refused, and only then opens one window.
        EXPECT_EQ(result, tq::ToTruth(refusal.isEmpty()));
        EXPECT_EQ(windows, refusal.isEmpty() ? 1 : 0);
        if (refusal.isEmpty()) {
            EXPECT_TRUE(scripted.messages().empty());
        } else {
            ASSERT_EQ(scripted.messages().size(), 1u);
            const platform::MessageRequest& box = scripted.messages()[0];
            EXPECT_EQ(box.title, modPlugin::Title());
            EXPECT_EQ(box.style, platform::vbExclamation);
            // Only the start and end of the incompatibility text are pinned; the part between them
            // is not compared.
            if (refusal == "incompatible") {
                EXPECT_TRUE(box.prompt.startsWith(incompatible)) << box.prompt.toStdString();
                EXPECT_TRUE(
                    box.prompt.endsWith(") and download the latest version of Tamvex to fix this problem."));
            } else {
                EXPECT_EQ(box.prompt, refusal);
            }
        }
        EXPECT_EQ(modPlugin::Host(), nullptr) << "the host is dropped on every way out";
    }
}

// Only the Project Wizard turns Cancel or closing the window into a false result; every other
// library returns true however its window ends. The final case repeats a Project Wizard cancel
// right after a finish, so the false result does not carry over from the run before.
TEST_F(PluginClassTest, CancelIsReportedOnlyByTheProjectWizard) {
    struct Case {
        const char* component;
        const char* how; // "cancel", "close", "finish"
        tq::Truth result;
    };
    const Case cases[] = {
        {"TQTableWizard", "cancel", tq::TruthTrue},    {"TQTableWizard", "close", tq::TruthTrue},
        {"TQTableWizard", "finish", tq::TruthTrue},    {"TQPublishWizard", "cancel", tq::TruthTrue},
        {"TQProjectWizard", "cancel", tq::TruthFalse}, {"TQProjectWizard", "close", tq::TruthFalse},
        {"TQProjectWizard", "finish", tq::TruthTrue},  {"TQProjectWizard", "cancel", tq::TruthFalse},
    };
    host.Documents = {"text"};
    host.Current = 0;
    host.ProjectName = "Site";
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.component) + " " + c.how);
        modPlugin::SetInfo(row(c.component));
        const std::string how = c.how;
        ui.onDialog([&how](QDialog& dialog) {
            auto& window = dynamic_cast<tq::frmPlugin&>(dialog);
            EXPECT_NE(modPlugin::Host(), nullptr) << "the window reaches the host";
            if (how == "cancel")
                window.cmdCancel()->click();
            else if (how == "close")
                window.close();
            else {
                // The last step is shown first so Finish is reached the way a user would reach it.
                window.ShowStep(QStringLiteral("Last"), true, false, true, 1);
                window.cmdFinish()->click();
            }
            return window.result();
        });
        EXPECT_EQ(plugin.StartPlugin(host), c.result);
    }
    modPlugin::SetInfo(row("TQTableWizard"));
    // Setting the flag by hand, with a library other than the Project Wizard selected, still makes
    // the result false.
    modPlugin::SetWizardCancelled(true);
    EXPECT_FALSE(modPlugin::GetPluginResult()) << "the flag alone decides the result";
}

TEST_F(PluginClassTest, AFailingWizardIsAFalseRunAndDropsTheHost) {
    modPlugin::SetInfo(row("TQFrameWizard"));
    // Form_Load will throw on this run.
    TwoStepWizard::throwOnLoad = true;
    int windows = 0;
    ui.onDialog([&windows](QDialog&) {
        ++windows;
        return int(QDialog::Accepted);
    });
    // A throwing Load is skipped like a failing statement: the window still shows.
    EXPECT_EQ(plugin.StartPlugin(host), tq::TruthTrue);
    EXPECT_EQ(windows, 1);

    // A window that cannot even be made ends the run false; nothing escapes.
    EXPECT_EQ(modPlugin::StartPlugin(
                  host, []() -> std::unique_ptr<tq::frmPlugin> { throw std::runtime_error("no window"); }),
              tq::TruthFalse);
    EXPECT_EQ(modPlugin::Host(), nullptr);
}
