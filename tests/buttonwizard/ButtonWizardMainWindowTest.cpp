// The button wizard run by the real plug-in host in a real main window
// offscreen, with the shipped templates: with no document open the picture
// goes to the clipboard; with one, the JPEG is saved beside the page and
// its IMG tag lands at the caret with the address relative to the page.
#include "documents/DocumentWorkspace.h"
#include "editor/IconListBox.h"
#include "editor/RTFEditor.h"
#include "tests/pagewizards/PageWizardRun.h"
#include "tests/support/LoadedMainWindow.h"

#include <QClipboard>
#include <QFileDialog>
#include <QGuiApplication>
#include <QImageReader>
#include <QLineEdit>
#include <QRadioButton>

namespace {

using testenv::button;
using testenv::child;

// Four clicks of "&Next >" reach the output page, where the radio button named by output chooses
// where the picture goes.
void toOutput(QWidget& window, const char* output) {
    for (int page = 0; page < 4; ++page)
        button(window, "&Next >").click();
    child<QRadioButton>(window, output).setChecked(true);
}

} // namespace

TEST(ButtonWizardMainWindow, WithNoDocumentThePictureGoesToTheClipboard) {
    pagewizards::usePlugins({"TQButtonWizard"});
    testenv::LoadedMainWindow main;
    // With every document closed, the choice opgFinish0 must be disabled. The clipboard is cleared
    // so that only this run's picture can pass the size check.
    ASSERT_TRUE(main->documents().CloseAllDocuments());
    ASSERT_EQ(main->documents().DocumentCount(), 0);
    QGuiApplication::clipboard()->clear();
    bool shown = false;
    // The handler runs when the wizard opens, and its return value becomes the dialog's result;
    // shown proves the wizard appeared at all.
    main.ui.onDialog([&](QDialog& window) {
        shown = true;
        window.show();
        EXPECT_EQ(window.windowTitle(), "Button Wizard");
        EXPECT_FALSE(child<QRadioButton>(window, "opgFinish0").isEnabled());
        toOutput(window, "opgFinish2");
        button(window, "&Finish").click();
        return window.result();
    });
    main->FunctionDispatch("Button Wizard");
    EXPECT_TRUE(shown);
    EXPECT_EQ(QGuiApplication::clipboard()->image().size(), QSize(88, 31));
}

TEST(ButtonWizardMainWindow, TheImgTagOfTheSavedJpegLandsAtTheCaret) {
    pagewizards::usePlugins({"TQButtonWizard"});
    const QString site = testenv::makeTempDir("site") + u'/';
    ASSERT_TRUE(QDir().mkpath(site + "pics"));
    {
        QFile page(site + "index.html");
        ASSERT_TRUE(page.open(QIODevice::WriteOnly));
        page.write("<BODY></BODY>");
    }
    testenv::LoadedMainWindow main;
    ASSERT_TRUE(main->documents().OpenDocument(site + "index.html", false, false, false));
    RTFEditor& editor = *main->rtbText();
    // Position 6 is just past "<BODY>", so the tag lands between the two body tags.
    editor.SetSelStart(6);
    editor.SetSelLength(0);
    main.ui.onDialog([&](QDialog& window) {
        window.show();
        child<QRadioButton>(window, "opgLines1").setChecked(true);
        child<QLineEdit>(window, "txtLine1").setText(" Go ");
        child<QLineEdit>(window, "txtLine2").setText("Home");
        toOutput(window, "opgFinish0");
        // A second handler answers the save dialog that the wizard opens next, selecting
        // pics/go.jpg beside the page and accepting it.
        main.ui.onDialog([&](QDialog& dialog) {
            dynamic_cast<QFileDialog&>(dialog).selectFile(site + "pics/go.jpg");
            return int(QDialog::Accepted);
        });
        button(window, "&Finish").click();
        return window.result();
    });
    main->FunctionDispatch("Button Wizard");
    // The address is relative to index.html, the ALT text trims " Go ", and no temporary bitmap is
    // left in the site folder.
    EXPECT_EQ(editor.Text(),
              R"(<BODY><IMG SRC="pics/go.jpg" BORDER=0 WIDTH=88 HEIGHT=31 ALT="Go Home"></BODY>)");
    QImageReader reader(site + "pics/go.jpg");
    EXPECT_EQ(reader.read().size(), QSize(88, 31));
    EXPECT_FALSE(QFile::exists(site + "~tqtemp.bmp"));
}
