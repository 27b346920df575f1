// Every wizard that writes into a document, as the program ships it, run
// to Finish from the live main window: in a page the user has edited, one
// Undo brings the page back byte for byte and the user's own edit stays
// undoable; in a document the wizard makes, the page is the document's
// starting text, so Undo cannot blank it.
#include "documents/DocumentWorkspace.h"
#include "documents/clsDocument.h"
#include "editor/IconListBox.h"
#include "editor/RTFEditor.h"
#include "mainwindow/frmMain.h"
#include "platform/RichTextBox.h"
#include "projects/PluginLibrary.h"
#include "tests/pagewizards/PageWizardRun.h"
#include "tests/support/LoadedMainWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSlider>
#include <QTabBar>
#include <QTest>
#include <QTreeWidget>
#include <functional>
#include <gtest/gtest.h>

namespace {

using testenv::button;
using testenv::child;

const QString kPage = QStringLiteral("<HTML>\r\n<HEAD>\r\n<TITLE>Mine</TITLE>\r\n</HEAD>\r\n<BODY>\r\n"
                                     "<P>Hello</P>\r\n</BODY>\r\n</HTML>\r\n");

// Next until Finish is enabled (or Next is not), then Finish.
void nextToFinish(QWidget& window) {
    for (int i = 0; i < 20 && !button(window, "&Finish").isEnabled() && button(window, "&Next >").isEnabled();
         ++i)
        button(window, "&Next >").click();
    button(window, "&Finish").click();
}

// Works a shown wizard window up to its Finish; `site` is the folder of
// the open page.
using Drive = std::function<void(QDialog& window, platform::ScriptedUi& ui, const QString& site)>;

void finishOnly(QDialog& window, platform::ScriptedUi&, const QString&) {
    nextToFinish(window);
}

// A NetCaster channel in a plain browser window: the wizard asks for the
// window's mode before it writes.
void netCasterChannel(QDialog& window, platform::ScriptedUi&, const QString&) {
    child<QRadioButton>(window, "opgType1").setChecked(true);
    child<QComboBox>(window, "cboNCMode").setCurrentIndex(0);
    nextToFinish(window);
}

struct Wizard {
    const char* name; // the command that starts it
    Drive drive;
};

// The wizards that write into the current document, each with answers
// that reach a Finish that writes.
std::vector<Wizard> intoThePage() {
    return {
        {"Script Wizard", finishOnly},
        {"Channel Wizard", netCasterChannel},
        {"Meta Tag Wizard",
         [](QDialog& w, platform::ScriptedUi&, const QString&) {
             child<QTabBar>(w, "tsTabStrip").setCurrentIndex(1);
             child<QLineEdit>(w, "txtDelay").setText("10");
             button(w, "&Finish").click();
         }},
        {"Internet Ratings Wizard",
         [](QDialog& w, platform::ScriptedUi&, const QString&) {
             button(w, "&Next >").click();
             button(w, "&Next >").click();
             child<QSlider>(w, "sldRating").setValue(2);
             nextToFinish(w);
         }},
        {"List Wizard",
         [](QDialog& w, platform::ScriptedUi&, const QString&) {
             child<QRadioButton>(w, "opgListType0").setChecked(true);
             button(w, "&Next >").click();
             child<QPlainTextEdit>(w, "txtData").setPlainText("red\ngreen");
             button(w, "&Finish").click();
         }},
        {"Gradient Text Color Wizard", finishOnly},
        {"Calendar Wizard", finishOnly},
        {"Table Wizard", finishOnly},
        {"Selected Text to Table", finishOnly},
        {"Form Wizard", finishOnly},
        {"Frame Wizard",
         [](QDialog& w, platform::ScriptedUi&, const QString&) {
             auto& templates = child<QComboBox>(w, "cboTemplates");
             templates.setCurrentIndex(1);
             emit templates.activated(1);
             nextToFinish(w);
         }},
        {"Button Wizard",
         [](QDialog& w, platform::ScriptedUi& ui, const QString& site) {
             child<QLineEdit>(w, "txtLine1").setText("Go");
             for (int page = 0; page < 4; ++page)
                 button(w, "&Next >").click();
             child<QRadioButton>(w, "opgFinish0").setChecked(true);
             ui.onDialog([site](QDialog& dialog) {
                 dynamic_cast<QFileDialog&>(dialog).selectFile(site + "/go.jpg");
                 return int(QDialog::Accepted);
             });
             button(w, "&Finish").click();
         }},
    };
}

class WizardUndoTest : public ::testing::Test {
protected:
    void SetUp() override { PluginLibrary::SetFolder(TAMVEX_PLUGIN_DIR); }
    void TearDown() override { PluginLibrary::SetFolder(QString()); }
};

// Runs the wizard's command on the shown window; false when no window
// showed or it stayed open after the drive.
bool run(testenv::LoadedMainWindow& main, const Wizard& wizard, const QString& site,
         const std::function<void()>& start, const char* newDocumentEntry = nullptr) {
    bool closed = false;
    if (newDocumentEntry)
        pagewizards::chooseNewDocumentEntry(main.ui, newDocumentEntry);
    main.ui.onDialog([&](QDialog& window) {
        window.show();
        wizard.drive(window, main.ui, site);
        closed = !window.isVisible();
        if (!closed)
            window.reject();
        return window.result();
    });
    start();
    return closed;
}

} // namespace

TEST_F(WizardUndoTest, FinishIsOneUndoStepThatKeepsTheEarlierEdits) {
    for (const Wizard& wizard : intoThePage()) {
        SCOPED_TRACE(wizard.name);
        const QString site = testenv::makeTempDir("site");
        {
            QFile file(site + "/index.html");
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(kPage.toUtf8());
        }
        testenv::LoadedMainWindow main;
        ASSERT_TRUE(main->documents().OpenDocument(site + "/index.html", false, false, false));
        RTFEditor& editor = *main->rtbText();
        ASSERT_EQ(editor.Text(), kPage);
        // The user's own edit: a letter typed at the start of the body.
        editor.SetSelStart(int(kPage.indexOf("<P>")));
        editor.textBox()->setFocus();
        QTest::keyClicks(editor.textBox(), "Z");
        const QString edited = editor.Text();
        ASSERT_EQ(edited.toStdString(), QString(kPage).replace("<P>", "Z<P>").toStdString());
        editor.SetSelStart(int(edited.indexOf("Hello")));
        editor.SetSelLength(5);

        ASSERT_TRUE(run(main, wizard, site, [&] { main->FunctionDispatch(wizard.name); }));
        ASSERT_NE(editor.Text(), edited) << "the wizard wrote nothing";
        ASSERT_TRUE(editor.textBox()->CanUndo());

        main->FunctionDispatch("Undo");
        EXPECT_EQ(editor.Text().toStdString(), edited.toStdString()) << "one Undo gives the page back";
        ASSERT_TRUE(editor.textBox()->CanUndo()) << "the typed letter can still be undone";
        for (int i = 0; i < 10 && editor.textBox()->CanUndo(); ++i)
            main->FunctionDispatch("Undo");
        EXPECT_EQ(editor.Text().toStdString(), kPage.toStdString());
    }
}

TEST_F(WizardUndoTest, APageMadeInANewDocumentIsItsStartingText) {
    struct Case {
        Wizard wizard;
        const char* start; // the entry of the New Document dialog, or the command
        bool fromDialog;
    };
    const Case cases[] = {
        {{"Quick Start Wizard",
          [](QDialog& w, platform::ScriptedUi&, const QString&) {
              child<QLineEdit>(w, "txtTitle").setText("Hello");
              nextToFinish(w);
          }},
         "Quick Start Wizard",
         true},
        {{"Glossary of Terms Wizard",
          [](QDialog& w, platform::ScriptedUi&, const QString&) {
              child<QLineEdit>(w, "txtTerm").setText("Zebra");
              child<QLineEdit>(w, "txtDef").setText("striped");
              button(w, "&Add").click();
              button(w, "&Finish").click();
          }},
         "Glossary of Terms Wizard",
         true},
        {{"Channel Wizard (NetCaster, new page)", netCasterChannel}, "Channel Wizard", true},
        {{"Channel Wizard (channel file)", finishOnly}, "Channel Wizard", false},
        {{"Frame Wizard (new page)",
          [](QDialog& w, platform::ScriptedUi&, const QString&) {
              auto& templates = child<QComboBox>(w, "cboTemplates");
              templates.setCurrentIndex(1);
              emit templates.activated(1);
              nextToFinish(w);
          }},
         "Frame Wizard",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wizard.name);
        testenv::LoadedMainWindow main;
        RTFEditor& editor = *main->rtbText();
        const int documents = main->documents().DocumentCount();
        const auto start = [&] {
            if (c.fromDialog)
                main->documents().ShowNewDocumentDialog();
            else
                main->FunctionDispatch(c.start);
        };
        ASSERT_TRUE(run(main, c.wizard, QString(), start, c.fromDialog ? c.start : nullptr));
        ASSERT_EQ(main->documents().DocumentCount(), documents + 1);
        const QString page = editor.Text();
        ASSERT_FALSE(page.isEmpty());
        EXPECT_FALSE(editor.textBox()->CanUndo());
        main->FunctionDispatch("Undo");
        EXPECT_EQ(editor.Text().toStdString(), page.toStdString()) << "Undo does not blank the page";
        // It is still the user's work to save.
        EXPECT_TRUE(main->documents().Current()->Modified);
    }
}
