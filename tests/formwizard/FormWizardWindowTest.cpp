// The form wizard's window on a host without a main window: the set-up
// page, the attribute pages with their checks, the list's commands, the
// option list, the preview file and what Finish and Cancel hand over.
#include "Dev/Plugins/FormWizard/FormControls.h"
#include "Dev/Plugins/FormWizard/frmFormWizard.h"
#include "Dev/Plugins/common/PluginInfo.h"
#include "Dev/Plugins/common/modPlugin.h"
#include "platform/UiSeam.h"
#include "tests/support/FakePluginHost.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/WindowChildren.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

using testenv::button;
using testenv::child;
using testenv::FakePluginHost;

// Text of the warning that each refused Next gives when the name box is empty or blank.
const char* const kNameWarning = "Please enter a name for this control first.";

// An unreadable or missing file yields an empty array, so a preview that was never written fails
// the byte comparison instead of crashing.
QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Chooses the kind in the insert list and presses Insert.
void insert(QWidget& window, const char* key) {
    auto& kinds = child<QComboBox>(window, "cboInsertControl");
    kinds.setCurrentIndex(kinds.findData(QString::fromLatin1(key)));
    child<QPushButton>(window, "cmdInsert").click();
}

void type(QWidget& window, const char* box, const QString& text) {
    child<QLineEdit>(window, box).setText(text);
}

// Next moves forward one page, or adds the control shown and goes back to the list.
void next(QWidget& window) {
    button(window, "&Next >").click();
}

// Enters a text field of that name from the list page.
void addTextField(QWidget& window, const QString& name) {
    insert(window, "textbox");
    type(window, "txtName0", name);
    next(window);
}

// Reads column 0 of each top-level row in order; a control added without a name shows as an empty
// string.
QStringList names(QWidget& window) {
    auto& list = child<QTreeWidget>(window, "lvwControls");
    QStringList shown;
    for (int row = 0; row < list.topLevelItemCount(); ++row)
        shown << list.topLevelItem(row)->text(0);
    return shown;
}

// Gives -1 when nothing is selected, otherwise the row of the first selected item.
int selectedRow(QWidget& window) {
    auto& list = child<QTreeWidget>(window, "lvwControls");
    const QList<QTreeWidgetItem*> selected = list.selectedItems();
    return selected.isEmpty() ? -1 : list.indexOfTopLevelItem(selected.first());
}

// Clears first so at most one row ends up selected; a negative row leaves the list with no
// selection.
void selectRow(QWidget& window, int row) {
    auto& list = child<QTreeWidget>(window, "lvwControls");
    list.clearSelection();
    if (row >= 0)
        list.topLevelItem(row)->setSelected(true);
}

// Label1 carries the heading of the page currently shown, which the tests use to tell pages apart.
QString header(frmFormWizard& window) {
    return window.Label1()->text();
}

// SetUp gives the fake host one document, "<P>ab</P>", with characters 3 to 4 ("ab") selected, and
// a fresh temporary folder as the program path.
class FormWizardWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        modPlugin::SetInfo(*tq::FindPluginInfo("TQFormWizard"));
        host.ProgramPath = testenv::makeTempDir("formwizard") + u'/';
        host.Documents = {"<P>ab</P>"};
        host.Current = 0;
        host.SelStart = 3;
        host.SelLength = 2;
    }

    // The handler is registered before StartPlugin because the wizard opens inside that call. The
    // dynamic_cast on a reference throws if any other dialog shows up first, which makes the test
    // fail.
    void run(const std::function<void(frmFormWizard&)>& work) {
        ui.onDialog([&work](QDialog& dialog) {
            auto& window = dynamic_cast<frmFormWizard&>(dialog);
            window.show();
            work(window);
            return dialog.result();
        });
        modPlugin::StartPlugin(host, [] { return std::make_unique<frmFormWizard>(); });
    }

    // The warnings shown so far, in order.
    QStringList warnings() const {
        QStringList shown;
        for (const platform::MessageRequest& message : ui.messages()) {
            EXPECT_EQ(message.style, platform::vbExclamation);
            EXPECT_EQ(message.title, "Tamvex Form Wizard");
            shown << message.prompt;
        }
        return shown;
    }

    // Answers the next input box with `text`, or cancels it.
    void answerOption(const QString& text, bool accept = true) {
        ui.onDialog([text, accept](QDialog& dialog) {
            auto& input = dynamic_cast<QInputDialog&>(dialog);
            EXPECT_EQ(input.labelText(), "Enter an option to add to the list:");
            EXPECT_EQ(input.windowTitle(), "Tamvex Form Wizard");
            input.setTextValue(text);
            return int(accept ? QDialog::Accepted : QDialog::Rejected);
        });
    }

    // The preview file the wizard registered with the host.
    QString previewPath() const { return host.TempLocation; }

    // ScriptedUi answers dialogs through the handlers given to onDialog and records message boxes
    // for warnings().
    platform::ScriptedUi ui;
    // The fake host holds the documents, selection, recent URL list and preview location that the
    // wizard reads and writes.
    FakePluginHost host;
};

} // namespace

// Checks the set-up page's starting state, then shows that moving past it records the typed action
// in the recent URL list even when the wizard is cancelled.
TEST_F(FormWizardWindowTest, OpensOnTheSetupPageAndCancelStillRecordsTheAction) {
    host.RecentURLs = {"http://one.test/cgi", "http://two.test/"};
    run([](frmFormWizard& window) {
        EXPECT_EQ(window.windowTitle(), "Form Wizard");
        EXPECT_EQ(header(window), "Form Setup");
        EXPECT_FALSE(window.cmdPrevious()->isEnabled());
        EXPECT_TRUE(window.cmdNext()->isEnabled());
        EXPECT_FALSE(window.cmdFinish()->isEnabled());
        auto& insertForm = child<QCheckBox>(window, "chkInsertForm");
        auto& action = child<QComboBox>(window, "cboAction");
        EXPECT_TRUE(insertForm.isChecked());
        EXPECT_TRUE(child<QRadioButton>(window, "opgMethod0").isChecked());
        // The two recent URLs fill the action list in the same order, yet the edit text starts
        // empty.
        EXPECT_EQ(action.count(), 2);
        EXPECT_EQ(action.itemText(1), "http://two.test/");
        EXPECT_EQ(action.currentText(), "");
        auto& kinds = child<QComboBox>(window, "cboInsertControl");
        // The insert list offers thirteen kinds, and the first of them, Text Field, is chosen at
        // the start.
        ASSERT_EQ(kinds.count(), 13);
        EXPECT_EQ(kinds.currentText(), "Text Field");
        EXPECT_EQ(kinds.itemText(3), "Text Area");
        EXPECT_EQ(kinds.itemText(12), "Button");
        // Without the block its settings cannot be changed.
        insertForm.setChecked(false);
        EXPECT_FALSE(child<QRadioButton>(window, "opgMethod1").isEnabled());
        EXPECT_FALSE(action.isEnabled());
        insertForm.setChecked(true);
        EXPECT_TRUE(child<QRadioButton>(window, "opgMethod1").isEnabled());
        EXPECT_TRUE(action.isEnabled());
        // The spaces around the typed action are dropped before it is stored, as the final
        // RecentURLs check shows.
        action.setEditText("  http://new.test/form  ");
        next(window);
        EXPECT_EQ(header(window), "Form Control List");
        EXPECT_TRUE(window.cmdFinish()->isEnabled());
        window.cmdCancel()->click();
    });
    // After Cancel the document is unchanged, but the new action has been placed at the front of
    // the recent list.
    EXPECT_EQ(host.CurrentText(), "<P>ab</P>");
    EXPECT_EQ(host.RecentURLs,
              QStringList({"http://new.test/form", "http://one.test/cgi", "http://two.test/"}));
}

TEST_F(FormWizardWindowTest, AttributePagesShowTheirKindAndStartEmptyButTheTextArea) {
    // A null label skips the label check; that is used for the text area page.
    struct Case {
        const char* key;
        const char* header;
        const char* label;
        const char* labelText;
    };
    // Image and reset buttons share a page, so the same label, Label1_26, shows different text for
    // each kind.
    const Case cases[] = {
        {"hiddenbox", "Insert Hidden Field", "Label1_4",
         "Please enter the attributes for the Hidden Field control..."},
        {"passwordbox", "Insert Password Field", "Label1_15",
         "You can add a caption for the control which will be placed in front of it.  Use the caption to "
         "tell "
         "surfers what to enter in the Password Field."},
        {"image", "Insert Image Submit Button", "Label1_26", "Image SRC"},
        {"resetbutton", "Insert Reset Button", "Label1_26", "Button Text"},
        {"button", "Insert Button", "Label1_28", "Please enter the attributes for the Button..."},
        {"textarea", "Insert Text Area", nullptr, nullptr},
        {"radiobutton", "Insert Radio Button", "Label1_34",
         "You can add a caption for the control which will be placed after it.  Use the caption to tell "
         "surfers "
         "what the Radio Button stands for."},
        {"checkbox", "Insert Checkbox", "Label1_43",
         "Please enter the attributes for the Checkbox control..."},
        {"listbox", "Insert Listbox", "Label1_45",
         "You can add a caption for the control which will be placed in front of it.  Use the caption to "
         "tell "
         "surfers what the Listbox stands for."},
        {"combobox", "Insert Drop-down List", "Label1_39",
         "Please enter the attributes for the Drop-down List control..."},
    };
    run([&](frmFormWizard& window) {
        next(window);
        // Each insert switches straight to that kind's page without going back to the list, and
        // Finish stays disabled on every attribute page.
        for (const Case& c : cases) {
            SCOPED_TRACE(c.key);
            insert(window, c.key);
            EXPECT_EQ(header(window), c.header);
            EXPECT_FALSE(window.cmdFinish()->isEnabled());
            if (c.label) {
                EXPECT_EQ(child<QLabel>(window, c.label).text(), c.labelText);
            }
        }
        // Typed values, then Previous: only the text area keeps them.
        insert(window, "combobox");
        type(window, "txtName4", "c");
        child<QCheckBox>(window, "chkMultiple4").setChecked(true);
        answerOption("x");
        child<QPushButton>(window, "cmdInsertOption").click();
        window.cmdPrevious()->click();
        EXPECT_EQ(header(window), "Form Control List");
        insert(window, "listbox");
        EXPECT_EQ(child<QLineEdit>(window, "txtName4").text(), "");
        EXPECT_FALSE(child<QCheckBox>(window, "chkMultiple4").isChecked());
        EXPECT_EQ(child<QListWidget>(window, "lstOptions4").count(), 0);
        window.cmdPrevious()->click();
        // The check box and the radio button share page 3 in the same way.
        insert(window, "checkbox");
        child<QCheckBox>(window, "chkSelected3").setChecked(true);
        type(window, "txtValue3", "v");
        window.cmdPrevious()->click();
        insert(window, "radiobutton");
        EXPECT_FALSE(child<QCheckBox>(window, "chkSelected3").isChecked());
        EXPECT_EQ(child<QLineEdit>(window, "txtValue3").text(), "");
        window.cmdPrevious()->click();
        // The text area page is the exception: after "notes" is added, opening another text area
        // shows the previous name and rows again.
        insert(window, "textarea");
        type(window, "txtName2", "notes");
        type(window, "txtRows2", "4");
        next(window);
        insert(window, "textarea");
        EXPECT_EQ(child<QLineEdit>(window, "txtName2").text(), "notes");
        EXPECT_EQ(child<QLineEdit>(window, "txtRows2").text(), "4");
        // Leaving the second text area with Previous adds nothing, so the list holds a single
        // entry.
        window.cmdPrevious()->click();
        EXPECT_EQ(names(window), QStringList({"notes"}));
        window.cmdCancel()->click();
    });
    EXPECT_TRUE(warnings().isEmpty());
}

// Shows that Next refuses to leave a page while a required name or caption is blank, and that
// nothing is added to the list while it refuses.
TEST_F(FormWizardWindowTest, NextRefusesAMissingNameOrCaptionAndLeavesTheList) {
    run([&](frmFormWizard& window) {
        next(window);
        // An empty list has no preview.
        next(window);
        EXPECT_EQ(header(window), "Form Control List");
        // Three spaces count as no name: the page stays and focus moves to that kind's name box.
        // These four kinds give the first four name warnings.
        for (const auto& [key, box] : {std::pair{"textbox", "txtName0"}, std::pair{"textarea", "txtName2"},
                                       std::pair{"checkbox", "txtName3"}, std::pair{"listbox", "txtName4"}}) {
            insert(window, key);
            const QString shown = header(window);
            type(window, box, "   ");
            next(window);
            EXPECT_EQ(header(window), shown) << key;
            EXPECT_EQ(window.focusWidget()->objectName(), box);
            window.cmdPrevious()->click();
        }
        // With both missing only the name is asked for, then the caption.
        insert(window, "radiobutton");
        next(window);
        type(window, "txtName3", "r");
        type(window, "txtCaption3", "  ");
        next(window);
        EXPECT_EQ(window.focusWidget()->objectName(), "txtCaption3");
        EXPECT_EQ(header(window), "Insert Radio Button");
        EXPECT_TRUE(names(window).isEmpty());
        // A button needs no name.
        window.cmdPrevious()->click();
        // A submit button is added without a name and shows as an empty row.
        insert(window, "submitbutton");
        next(window);
        EXPECT_EQ(names(window), QStringList({""}));
        EXPECT_EQ(header(window), "Form Control List");
        window.cmdCancel()->click();
    });
    EXPECT_EQ(
        warnings(),
        QStringList({"No controls are currently listed in the form meaning that the Form Preview will be "
                     "empty.  Please add controls before continuing.",
                     kNameWarning, kNameWarning, kNameWarning, kNameWarning, kNameWarning,
                     "Please enter a caption for this control first."}));
    // Nothing was finished, so the document is untouched.
    EXPECT_EQ(host.CurrentText(), "<P>ab</P>");
}

// Sizes, lengths, rows and columns are written as numbers: a value that is
// none keeps the page until it is mended.
TEST_F(FormWizardWindowTest, NumberBoxesRefuseValuesThatAreNoNumbers) {
    struct Row {
        const char* kind;
        const char* name;
        const char* box;
    };
    const Row rows[] = {{"textbox", "txtName0", "txtWidth0"},
                        {"textbox", "txtName0", "txtMaxLength0"},
                        {"textarea", "txtName2", "txtRows2"},
                        {"textarea", "txtName2", "txtCols2"}};
    run([&](frmFormWizard& window) {
        next(window);
        for (const Row& row : rows) {
            insert(window, row.kind);
            const QString shown = header(window);
            // A name is typed first so that only the number box can cause the refusal.
            type(window, row.name, "n");
            // "12px" is refused and focus goes to the box; " 12 " is then accepted, so spaces
            // around a number are allowed.
            type(window, row.box, "12px");
            next(window);
            EXPECT_EQ(header(window), shown) << row.box;
            EXPECT_EQ(window.focusWidget()->objectName(), row.box);
            type(window, row.box, " 12 ");
            next(window);
            EXPECT_EQ(header(window), "Form Control List") << row.box;
        }
        // Every row ends in an accepted control, giving four entries.
        EXPECT_EQ(names(window).size(), 4);
        window.cmdCancel()->click();
    });
    // %1 is filled with each box's label, in the order of the rows above.
    const QString whole = QStringLiteral("Please enter a whole number, 0 or more, for \"%1\".");
    EXPECT_EQ(warnings(), QStringList({whole.arg("Width"), whole.arg("Maximum Length"), whole.arg("Rows"),
                                       whole.arg("Columns")}));
}

TEST_F(FormWizardWindowTest, ListCommandsActOnTheSelectedEntry) {
    run([&](frmFormWizard& window) {
        next(window);
        auto& up = child<QPushButton>(window, "cmdUp");
        auto& down = child<QPushButton>(window, "cmdDown");
        auto& remove = child<QPushButton>(window, "cmdRemove");
        // An empty list: nothing happens and nothing is said.
        up.click();
        down.click();
        remove.click();
        for (const char* name : {"a", "b", "c"})
            addTextField(window, name);
        EXPECT_EQ(names(window), QStringList({"a", "b", "c"}));
        // The newest entry is selected, so each addition goes below the previous one.
        EXPECT_EQ(selectedRow(window), 2);
        // Below the selected entry, and selected.
        selectRow(window, 1);
        addTextField(window, "x");
        EXPECT_EQ(names(window), QStringList({"a", "b", "x", "c"}));
        EXPECT_EQ(selectedRow(window), 2);
        // "x" moves from row 2 to row 1 and then to row 0; the third Up at the top leaves it there
        // and shows no warning.
        up.click();
        up.click();
        up.click();
        EXPECT_EQ(names(window), QStringList({"x", "a", "b", "c"}));
        EXPECT_EQ(selectedRow(window), 0);
        // Down moves the selected entry from row 0 to row 1.
        down.click();
        EXPECT_EQ(names(window), QStringList({"a", "x", "b", "c"}));
        // The moved entry carries its columns and markup.
        EXPECT_EQ(window.BuildFormHTML(false),
                  "<FORM METHOD=\"Post\">\r\n<INPUT TYPE=\"text\" NAME=\"a\"><BR>\r\n"
                  "<INPUT TYPE=\"text\" NAME=\"x\"><BR>\r\n<INPUT TYPE=\"text\" "
                  "NAME=\"b\"><BR>\r\n<INPUT TYPE=\"text\" NAME=\"c\"><BR>\r\n</FORM>\r\n");
        // Remove takes out the selected "x" and leaves no row selected.
        remove.click();
        EXPECT_EQ(names(window), QStringList({"a", "b", "c"}));
        EXPECT_EQ(selectedRow(window), -1);
        // Entries, none selected: each command asks for one; a new entry
        // goes to the top.
        up.click();
        down.click();
        remove.click();
        // With no selection, a new entry goes to row 0.
        addTextField(window, "top");
        EXPECT_EQ(names(window), QStringList({"top", "a", "b", "c"}));
        window.cmdCancel()->click();
    });
    EXPECT_EQ(warnings(), QStringList({"Please select a control first.", "Please select a control first.",
                                       "Please select a control first."}));
}

// Shows that options are trimmed and sorted ignoring case, that blank or cancelled entries add
// nothing, and that the typed value marks the matching option as selected.
TEST_F(FormWizardWindowTest, OptionsAreSortedIgnoringCaseAndBlanksAddNothing) {
    run([&](frmFormWizard& window) {
        next(window);
        insert(window, "combobox");
        auto& options = child<QListWidget>(window, "lstOptions4");
        auto& add = child<QPushButton>(window, "cmdInsertOption");
        auto& remove = child<QPushButton>(window, "cmdRemoveOption");
        // Remove on the empty option list is silent; the single warning comes from the later
        // Remove with options but none selected.
        remove.click();
        // "b", "A" and "  c  " sort, ignoring case, to A, b, c with the spaces dropped; the
        // all-blank entry is not added.
        for (const char* option : {"b", "A", "  c  ", "   "}) {
            answerOption(QString::fromLatin1(option));
            add.click();
        }
        // A rejected input box adds nothing, even though its text is "never".
        answerOption("never", false);
        add.click();
        QStringList shown;
        for (int row = 0; row < options.count(); ++row)
            shown << options.item(row)->text();
        EXPECT_EQ(shown, QStringList({"A", "b", "c"}));
        remove.click();
        // Row 1 ("b") is both selected and made current before Remove, leaving A and c.
        options.item(1)->setSelected(true);
        options.setCurrentRow(1);
        remove.click();
        ASSERT_EQ(options.count(), 2);
        EXPECT_EQ(options.item(1)->text(), "c");
        type(window, "txtName4", "pick");
        // The value " C " matches option "c" once spaces and case are ignored, so that option is
        // written as OPTION SELECTED; the drop-down list gets SIZE=1.
        type(window, "txtValue4", " C ");
        next(window);
        EXPECT_EQ(window.BuildFormHTML(false),
                  "<FORM METHOD=\"Post\">\r\n<SELECT NAME=\"pick\" SIZE=1>\r\n"
                  "<OPTION>A\r\n<OPTION SELECTED>c\r\n</SELECT><BR>\r\n</FORM>\r\n");
        window.cmdCancel()->click();
    });
    EXPECT_EQ(warnings(), QStringList({"Select an option first."}));
}

TEST_F(FormWizardWindowTest, ThePreviewFileIsRewrittenAfterPreviousAndNext) {
    QByteArray first, second;
    run([&](frmFormWizard& window) {
        // The action is set and the block turned off before leaving the set-up page.
        child<QComboBox>(window, "cboAction").setEditText("go.cgi");
        child<QCheckBox>(window, "chkInsertForm").setChecked(false);
        next(window);
        addTextField(window, "a");
        next(window);
        EXPECT_EQ(header(window), "Form Preview");
        // The preview is the last page, so Next is disabled there.
        EXPECT_FALSE(window.cmdNext()->isEnabled());
        first = readAll(previewPath());
        // Going back, adding a button and returning to the preview must rewrite the file with both
        // controls.
        window.cmdPrevious()->click();
        EXPECT_EQ(header(window), "Form Control List");
        insert(window, "button");
        type(window, "txtValue1", "Go");
        next(window);
        next(window);
        second = readAll(previewPath());
        window.cmdFinish()->click();
    });
    // The preview page always has the FORM block with the action, even though the block is off for
    // the document.
    const auto page = [](const QString& controls) {
        return QByteArray("\xEF\xBB\xBF") + ("<HTML><HEAD><TITLE>Form Sample</TITLE></HEAD><BODY><FORM "
                                             "METHOD=\"Post\" ACTION=\"go.cgi\">\r\n" +
                                             controls + "</FORM>\r\n</HTML>\r\n")
                                                .toUtf8();
    };
    EXPECT_TRUE(previewPath().endsWith("/~tqtemp.html")) << previewPath().toStdString();
    EXPECT_EQ(first, page("<INPUT TYPE=\"text\" NAME=\"a\"><BR>\r\n"));
    const QString controls = "<INPUT TYPE=\"text\" NAME=\"a\"><BR>\r\n<BUTTON>Go</BUTTON><BR>\r\n";
    EXPECT_EQ(second, page(controls));
    // Without its block the document takes the controls alone.
    EXPECT_EQ(host.CurrentText(), "<P>" + controls + "</P>");
    EXPECT_EQ(host.RecentURLs, QStringList({"go.cgi"}));
}

// Finish with the block off and no controls is refused; with the block on, Finish writes an empty
// FORM with the chosen method.
TEST_F(FormWizardWindowTest, FinishWithoutBlockOrControlsWarnsAndWritesNothing) {
    run([&](frmFormWizard& window) {
        child<QCheckBox>(window, "chkInsertForm").setChecked(false);
        next(window);
        // The refused Finish leaves the wizard open on the list page.
        window.cmdFinish()->click();
        EXPECT_TRUE(window.isVisible());
        EXPECT_EQ(header(window), "Form Control List");
        window.cmdPrevious()->click();
        child<QCheckBox>(window, "chkInsertForm").setChecked(true);
        // opgMethod1 chooses Get, which appears as METHOD="Get" in the written block.
        child<QRadioButton>(window, "opgMethod1").setChecked(true);
        next(window);
        window.cmdFinish()->click();
    });
    EXPECT_EQ(warnings(), QStringList({"You have selected not to create a FORM tag block and no controls are "
                                       "currently listed in the form.  Please allow the FORM tag block to be "
                                       "created or add controls before continuing."}));
    EXPECT_EQ(host.CurrentText(), "<P><FORM METHOD=\"Get\">\r\n</FORM>\r\n</P>");
}
