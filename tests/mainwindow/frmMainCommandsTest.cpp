// Commands a user runs in the real main window: printing on a system without
// printers, recolouring, and a command whose plug-in is missing.
#include "FakePrinters.h"
#include "documents/DocumentWorkspace.h"
#include "documents/clsDocument.h"
#include "editor/IconListBox.h"
#include "editor/RTFEditor.h"
#include "mainwindow/DocumentPrinter.h"
#include "mainwindow/DocumentsViewsPort.h"
#include "platform/RichTextBox.h"
#include "projects/PluginLibrary.h"
#include "tests/support/LoadedMainWindow.h"
#include "tests/support/TestEnvironment.h"

#include <QFile>
#include <QPrintDialog>
#include <QPrinter>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class Window : public testenv::LoadedMainWindow {
public:
    // A page opened from its file, as yet unchanged.
    Window() {
        // The page goes into a fresh temporary folder, so each test gets its own file and cannot
        // pick up one left by another test.
        const QString page = testenv::makeTempDir("site") + "/page.html";
        QFile file(page);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("<P>text</P>");
        file.close();
        // The file is opened only after it is written and closed, so the document starts from its
        // full contents with Modified clear; the three false flags are passed as they stand.
        window.seams().documents->OpenDocument(page, false, false, false);
        // Focus goes to the text box after the document is open, so the key clicks that tests send
        // land in this document's editor.
        editor().textBox()->setFocus();
    }
    RTFEditor& editor() { return *window.rtbText(); }
    // Current() is dereferenced without a check, so this relies on the open in the constructor
    // having made a current document.
    const clsDocument& document() { return *window.documents().Current(); }
};

} // namespace

// Ctrl+P on a system without printers prints to a PDF file chosen in the
// print dialog; a print that cannot be written is an error shown.
TEST(frmMainCommands, PrintingWithoutAPrinterGoesToAFileChosenInThePrintDialog) {
    Window w;
    const QString file = testenv::makeTempDir("print") + "/page.pdf";
    {
        // This block limits the system to no printers; it ends before the second part installs one
        // named printer, so the two never overlap.
        FakePrinters none({});
        // The handler asserts that the command showed a print dialog set up for PDF output, then
        // moves the file into this test's folder and accepts; any other dialog is recorded as a
        // failure and rejected.
        w.ui.onDialog([&](QDialog& dialog) {
            auto* print = qobject_cast<QPrintDialog*>(&dialog);
            EXPECT_NE(print, nullptr) << dialog.objectName().toStdString();
            if (!print)
                return int(QDialog::Rejected);
            EXPECT_EQ(print->printer()->outputFormat(), QPrinter::PdfFormat);
            // The proposed file takes the document's name, page.html becoming page.pdf, in
            // whatever folder the dialog offers.
            EXPECT_TRUE(print->printer()->outputFileName().endsWith("/page.pdf"));
            print->printer()->setOutputFileName(file);
            return int(QDialog::Accepted);
        });
        QTest::keyClick(w.editor().textBox(), Qt::Key_P, Qt::ControlModifier);
        EXPECT_EQ(w.ui.dialogNames(), QStringList({"PrintDialog"}));
        QFile printed(file);
        ASSERT_TRUE(printed.open(QIODevice::ReadOnly));
        // A PDF file starts with the five bytes %PDF-, so this shows a document was written, not
        // just an empty file created.
        EXPECT_EQ(printed.read(5), "%PDF-");
    }
    FakePrinters office({"Office"});
    // The PDF just written is a regular file, so a path beneath it cannot exist and the print
    // cannot be written.
    const QString nowhere = file + "/in a file.pdf";
    w.ui.onDialog([&nowhere](QDialog& dialog) {
        qobject_cast<QPrintDialog*>(&dialog)->printer()->setOutputFileName(nowhere);
        return int(QDialog::Accepted);
    });
    QTest::keyClick(w.editor().textBox(), Qt::Key_P, Qt::ControlModifier);
    ASSERT_EQ(w.ui.messages().size(), 1u);
    // The message is the error text, two CR LF pairs, then the full path.
    EXPECT_EQ(w.ui.messages()[0].prompt, "Path not found.\r\n\r\n" + nowhere);
}

TEST(frmMainCommands, RecolouringNeverMarksTheDocumentModified) {
    Window w;
    ASSERT_FALSE(w.document().Modified);
    // Recolouring rewrites the text's formatting, which this test checks does not count as a
    // change to the document.
    w.window.FunctionDispatch("Refresh Syntax Highlighting");
    EXPECT_FALSE(w.document().Modified);
    EXPECT_FALSE(w.document().Busy) << "later edits still count";
    // One typed character after recolouring shows that change tracking was paused, not left
    // switched off.
    QTest::keyClicks(w.editor().textBox(), "x");
    EXPECT_TRUE(w.document().Modified);
}

TEST(frmMainCommands, SelectedTextToTableWithoutTheTableWizardSaysSo) {
    // The plug-in folder is set to an empty temporary folder before the window is built, so no
    // plug-in can be found when the window loads.
    PluginLibrary::SetFolder(testenv::makeTempDir("no-plugins"));
    Window w;
    w.editor().SetSelection(3, 4);
    w.window.FunctionDispatch("Selected Text to Table");
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_EQ(w.ui.messages()[0].prompt, "The plugin 'TQTableWizard' was not loaded successfully.");
    // The page's text is unchanged: the command stopped at the missing plug-in before touching the
    // selection.
    EXPECT_EQ(w.editor().Text(), "<P>text</P>");
}
