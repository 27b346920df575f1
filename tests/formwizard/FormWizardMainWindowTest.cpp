// The form wizard run by the real plug-in host in a real main window
// offscreen: a form of three controls from the Tools menu with and without
// its FORM block, and the preview the web engine shows as it is rewritten.
#include "core/ProgramPath.h"
#include "editor/IconListBox.h"
#include "editor/RTFEditor.h"
#include "mainwindow/frmMain.h"
#include "projects/PluginLibrary.h"
#include "tests/support/LoadedMainWindow.h"
#include "tests/support/WebViewText.h"
#include "tests/support/WindowChildren.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QWebEngineView>
#include <gtest/gtest.h>

namespace {

using testenv::button;
using testenv::child;

// SetUp copies the wizard module built at TAMVEX_FORM_WIZARD_MODULE into a fresh temporary folder
// as TQFormWizard.so and points PluginLibrary at that folder, so the Tools-menu command loads this
// copy; TearDown resets the folder setting after each test.
class FormWizardMainWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        const QString folder = testenv::makeTempDir("formwizard") + u'/';
        // QFile::copy does not overwrite an existing file, so any old copy is removed first or the
        // copy below would fail.
        QFile::remove(folder + "TQFormWizard.so");
        // An ASSERT in SetUp ends the test at once if the module cannot be put in place, before
        // any window work runs.
        ASSERT_TRUE(QFile::copy(QStringLiteral(TAMVEX_FORM_WIZARD_MODULE), folder + "TQFormWizard.so"));
        PluginLibrary::SetFolder(folder);
    }
    void TearDown() override { PluginLibrary::SetFolder(QString()); }

    // A document holding "<P>Hello</P>" with "Hello" selected.
    void open() {
        // "<P>" is three characters, so a start of 3 and a length of 5 select exactly "Hello"; the
        // wizard's output replaces that span and leaves the surrounding <P> and </P>.
        RTFEditor& editor = *main->rtbText();
        editor.SetText("<P>Hello</P>");
        editor.SetSelStart(3);
        editor.SetSelLength(5);
    }

    // Dereferencing with -> reaches the real main window; .ui scripts the dialogs it opens.
    testenv::LoadedMainWindow main;
};

// The kind is chosen by its item data key rather than its shown text; a key that is not in the
// list makes findData return -1, which leaves the combo box with no current item.
void insert(QWidget& window, const char* key) {
    auto& kinds = child<QComboBox>(window, "cboInsertControl");
    kinds.setCurrentIndex(kinds.findData(QString::fromLatin1(key)));
    child<QPushButton>(window, "cmdInsert").click();
}

void type(QWidget& window, const char* box, const char* text) {
    child<QLineEdit>(window, box).setText(QString::fromUtf8(text));
}

// From the set-up page: a text field, a check box and a submit button.
void addThreeControls(QWidget& window) {
    // The first Next leaves the set-up page for the control list. Each insert opens that kind's
    // attribute page, whose boxes carry the page's number (0 text field, 3 check box, 1 button),
    // and each later Next adds the control and returns to the list, where this helper ends.
    button(window, "&Next >").click();
    insert(window, "textbox");
    type(window, "txtName0", "who");
    type(window, "txtCaption0", "Name:");
    type(window, "txtWidth0", "30");
    button(window, "&Next >").click();
    insert(window, "checkbox");
    type(window, "txtName3", "news");
    type(window, "txtValue3", "yes");
    type(window, "txtCaption3", "Send me news");
    button(window, "&Next >").click();
    insert(window, "submitbutton");
    type(window, "txtValue1", "Send");
    button(window, "&Next >").click();
}

// Expected markup for the three controls, each line ending in CRLF: the caption comes before the
// text field and after the check box, the width is a bare number, and the submit button has no
// NAME.
const QString kControls =
    QStringLiteral("Name: <INPUT TYPE=\"text\" NAME=\"who\" WIDTH=30><BR>\r\n"
                   "<INPUT TYPE=\"checkbox\" NAME=\"news\" VALUE=\"yes\"> Send me news<BR>\r\n"
                   "<INPUT TYPE=\"submit\" VALUE=\"Send\"><BR>\r\n");

} // namespace

// The spaces around the typed action are dropped, the method defaults to Post, and the whole FORM
// block takes the place of "Hello" inside the paragraph.
TEST_F(FormWizardMainWindowTest, AFormOfThreeControlsWithItsBlockReplacesTheSelection) {
    open();
    // The handler drives the wizard once it opens, and its return value, the dialog's result, ends
    // the dialog.
    main.ui.onDialog([](QDialog& window) {
        window.show();
        EXPECT_EQ(window.windowTitle(), "Form Wizard");
        child<QComboBox>(window, "cboAction").setEditText(" /cgi-bin/send ");
        addThreeControls(window);
        button(window, "&Finish").click();
        return window.result();
    });
    main->FunctionDispatch("Form Wizard");
    EXPECT_EQ(main->rtbText()->Text(),
              "<P><FORM METHOD=\"Post\" ACTION=\"/cgi-bin/send\">\r\n" + kControls + "</FORM>\r\n</P>");
}

// With the FORM block turned off, only the control lines replace the selection; the extra Next
// goes from the list to the preview page before Finish.
TEST_F(FormWizardMainWindowTest, WithoutItsBlockOnlyTheControlsAreWritten) {
    open();
    main.ui.onDialog([](QDialog& window) {
        window.show();
        child<QCheckBox>(window, "chkInsertForm").setChecked(false);
        addThreeControls(window);
        button(window, "&Next >").click();
        button(window, "&Finish").click();
        return window.result();
    });
    main->FunctionDispatch("Form Wizard");
    EXPECT_EQ(main->rtbText()->Text(), "<P>" + kControls + "</P>");
}

TEST_F(FormWizardMainWindowTest, TheWebEngineShowsThePreviewAsRewritten) {
    open();
    QString first, second;
    QByteArray written;
    main.ui.onDialog([&](QDialog& window) {
        window.show();
        auto& view = child<QWebEngineView>(window, "brwWebBrowser");
        addThreeControls(window);
        button(window, "&Next >").click();
        // The web engine renders asynchronously, so the shown text is read only once it contains
        // the expected words rather than straight after the click.
        first = testenv::ShownTextOnceItHolds(view, "Send me news");
        // Previous returns from the preview to the list; the button is added with one Next, and a
        // second Next reaches the preview again, which rewrites the page.
        button(window, "< &Previous").click();
        insert(window, "button");
        type(window, "txtValue1", "Second thoughts");
        button(window, "&Next >").click();
        button(window, "&Next >").click();
        second = testenv::ShownTextOnceItHolds(view, "Second thoughts");
        // The view's URL path names the preview file on disk, whose raw bytes are compared below.
        QFile file(view.url().path());
        if (file.open(QIODevice::ReadOnly))
            written = file.readAll();
        button(window, "&Cancel").click();
        return window.result();
    });
    main->FunctionDispatch("Form Wizard");
    EXPECT_TRUE(first.contains("Name:")) << first.toStdString();
    EXPECT_FALSE(first.contains("Second thoughts")) << first.toStdString();
    EXPECT_TRUE(second.contains("Send me news")) << second.toStdString();
    // The preview file starts with a UTF-8 byte order mark and always wraps the controls in a FORM
    // block; no ACTION is written because none was typed, and the added button appears as a BUTTON
    // element.
    EXPECT_EQ(written, QByteArray("\xEF\xBB\xBF") +
                           ("<HTML><HEAD><TITLE>Form Sample</TITLE></HEAD><BODY><FORM METHOD=\"Post\">\r\n" +
                            kControls + "<BUTTON>Second thoughts</BUTTON><BR>\r\n</FORM>\r\n</HTML>\r\n")
                               .toUtf8());
    // Cancel leaves the document exactly as open() set it.
    EXPECT_EQ(main->rtbText()->Text(), "<P>Hello</P>");
}
