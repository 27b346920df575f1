// Commands a user runs in the real main window: printing on a system without
// printers, recolouring, and a command whose plug-in is missing.
#include "FakePrinters.h"
#include "core/frmError.h"
#include "documents/DocumentWorkspace.h"
#include "documents/clsDocument.h"
#include "editor/IconListBox.h"
#include "editor/RTFEditor.h"
#include "mainwindow/DocumentPrinter.h"
#include "mainwindow/DocumentsViewsPort.h"
#include "platform/RichTextBox.h"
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
        const QString page = testenv::makeTempDir("site") + "/page.html";
        QFile file(page);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("<P>text</P>");
        file.close();
        window.seams().documents->OpenDocument(page, false, false, false);
        editor().textBox()->setFocus();
    }
    RTFEditor& editor() { return *window.rtbText(); }
    const clsDocument& document() { return *window.documents().Current(); }
    // The lines of the error dialogs shown from now on.
    QStringList& errorsShown() {
        ui.onDialog([this](QDialog& dialog) {
            if (auto* error = qobject_cast<frmError*>(&dialog))
                errors << error->ErrorLine();
            return int(QDialog::Accepted);
        });
        return errors;
    }
    QStringList errors;
};

} // namespace

// Ctrl+P on a system without printers prints to a PDF file chosen in the
// print dialog; a listed printer that cannot print is error 482.
TEST(frmMainCommands, PrintingWithoutAPrinterGoesToAFileChosenInThePrintDialog) {
    Window w;
    const QString file = testenv::makeTempDir("print") + "/page.pdf";
    {
        FakePrinters none({});
        w.ui.onDialog([&](QDialog& dialog) {
            auto* print = qobject_cast<QPrintDialog*>(&dialog);
            EXPECT_NE(print, nullptr) << dialog.objectName().toStdString();
            if (!print)
                return int(QDialog::Rejected);
            EXPECT_EQ(print->printer()->outputFormat(), QPrinter::PdfFormat);
            EXPECT_TRUE(print->printer()->outputFileName().endsWith("/page.pdf"));
            print->printer()->setOutputFileName(file);
            return int(QDialog::Accepted);
        });
        QTest::keyClick(w.editor().textBox(), Qt::Key_P, Qt::ControlModifier);
        EXPECT_EQ(w.ui.dialogNames(), QStringList({"PrintDialog"}));
        QFile printed(file);
        ASSERT_TRUE(printed.open(QIODevice::ReadOnly));
        EXPECT_EQ(printed.read(5), "%PDF-");
    }
    FakePrinters office({"Office"});
    const QStringList& errors = w.errorsShown();
    QTest::keyClick(w.editor().textBox(), Qt::Key_P, Qt::ControlModifier);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].startsWith("Error 482 - Printer error")) << errors[0].toStdString();
}

TEST(frmMainCommands, RecolouringNeverMarksTheDocumentModified) {
    Window w;
    ASSERT_FALSE(w.document().Modified);
    w.window.FunctionDispatch("Refresh Syntax Highlighting");
    EXPECT_FALSE(w.document().Modified);
    EXPECT_FALSE(w.document().Busy) << "later edits still count";
    QTest::keyClicks(w.editor().textBox(), "x");
    EXPECT_TRUE(w.document().Modified);
}

TEST(frmMainCommands, SelectedTextToTableWithoutTheTableWizardSaysSo) {
    Window w;
    w.editor().SetSelection(3, 4);
    w.window.FunctionDispatch("Selected Text to Table");
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_EQ(w.ui.messages()[0].prompt, "The plugin 'TQTableWizard' was not loaded successfully.");
    EXPECT_EQ(w.editor().Text(), "<P>text</P>");
}
