#include "mainwindow/DocumentPrinter.h"

#include "FakePrinters.h"
#include "RecordingMainWindow.h"
#include "controls/IconMenu.h"
#include "mainwindow/MainWindowAdapter.h"
#include "platform/UiSeam.h"
#include "tests/support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QMainWindow>
#include <QPrintDialog>
#include <QPrinter>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <gtest/gtest.h>

namespace {

const QString kRtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Courier New;}}"
                     "{\\colortbl ;\\red128\\green0\\blue0;\\red0\\green0\\blue255;}"
                     "\\f0\\fs20\\cf1 <B>\\cf0 bold \\b text\\b0\\par\\cf2 \\i next\\i0}";

// The colour, weight and slant of the character at a position.
QString lookAt(const QTextDocument& document, int position) {
    QTextCursor cursor(const_cast<QTextDocument*>(&document));
    cursor.setPosition(position + 1);
    const QTextCharFormat format = cursor.charFormat();
    return format.foreground().color().name() + (format.fontWeight() == QFont::Bold ? " bold" : "") +
           (format.fontItalic() ? " italic" : "");
}

QPrinter* pdfPrinter(const QString& name) {
    auto* printer = new QPrinter(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(testenv::makeTempDir("print") + "/" + name);
    return printer;
}

bool isPdf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.size() > 200 && file.read(5) == "%PDF-";
}

} // namespace

TEST(DocumentPrinter, RichTextKeepsTheEditorsColoursAndPlainTextIsBlack) {
    const auto rich = DocumentPrinter::RichTextDocument(kRtf);
    EXPECT_EQ(rich->toPlainText(), "<B>bold text\nnext");
    EXPECT_EQ(rich->defaultFont().family(), "Courier New");
    EXPECT_EQ(rich->defaultFont().pointSize(), 10);
    EXPECT_EQ(lookAt(*rich, 0), "#800000");
    EXPECT_EQ(lookAt(*rich, 4), "#000000");
    EXPECT_EQ(lookAt(*rich, 10), "#000000 bold");
    EXPECT_EQ(lookAt(*rich, 15), "#0000ff italic");

    const auto plain = DocumentPrinter::PlainTextDocument("<P>one</P>\r\n<P>two</P>");
    EXPECT_EQ(plain->toPlainText(), "<P>one</P>\n<P>two</P>");
    EXPECT_EQ(plain->blockCount(), 2);
    EXPECT_EQ(lookAt(*plain, 12), "#000000");
}

TEST(DocumentPrinter, PrintsWithoutADialogAndReportsAPrinterThatCannotPrint) {
    FakePrinters printers({"Office"});
    std::unique_ptr<QPrinter> printer(pdfPrinter("rich.pdf"));
    DocumentPrinter documentPrinter(printer.get());
    documentPrinter.PrintRichText(kRtf);
    EXPECT_TRUE(isPdf(printer->outputFileName()));
    printer->setOutputFileName(testenv::makeTempDir("print") + "/plain.pdf");
    documentPrinter.PrintPlainText(QString("<P>line</P>\r\n").repeated(400));
    EXPECT_TRUE(isPdf(printer->outputFileName()));

    // A printer with nowhere to print, or one that fails, is a run-time
    // error, not a silent nothing.
    for (const QString& file : {QString(), testenv::makeTempDir("print") + "/no such folder/x.pdf"}) {
        printer->setOutputFileName(file);
        try {
            documentPrinter.PrintPlainText("x");
            FAIL() << "no error for " << file.toStdString();
        } catch (const platform::VbError& error) {
            EXPECT_EQ(error.number(), 482);
        }
    }
}

// Without any printer a print goes to a file: each print shows the print
// dialog with a PDF file named after the document chosen in the home folder.
TEST(DocumentPrinter, WithoutAPrinterEachPrintAsksForAFileAndCancelPrintsNothing) {
    FakePrinters printers({});
    platform::ScriptedUi ui;
    QPrinter printer(QPrinter::HighResolution);
    DocumentPrinter documentPrinter(&printer, [] { return QString("/site/index.html"); });
    const QString chosen = testenv::makeTempDir("print") + "/chosen.pdf";
    QString offered;
    ui.onDialog([&](QDialog& dialog) {
        auto& print = dynamic_cast<QPrintDialog&>(dialog);
        EXPECT_EQ(print.printer()->outputFormat(), QPrinter::PdfFormat);
        offered = print.printer()->outputFileName();
        print.printer()->setOutputFileName(chosen);
        return int(QDialog::Accepted);
    });
    documentPrinter.PrintRichText(kRtf);
    EXPECT_EQ(offered, QDir::home().filePath("index.pdf"));
    EXPECT_TRUE(isPdf(chosen));
    EXPECT_TRUE(printer.outputFileName().isEmpty()) << "the next print asks again";

    QFile::remove(chosen);
    ui.onDialog([](QDialog&) { return int(QDialog::Rejected); });
    documentPrinter.PrintPlainText("x");
    EXPECT_FALSE(QFile::exists(chosen));
    EXPECT_EQ(ui.dialogNames(), QStringList({"PrintDialog", "PrintDialog"}));
}

TEST(DocumentPrinter, PrintFromTheDispatcherReachesThePrinterThroughTheWindow) {
    FakePrinters printers({"Office"});
    std::unique_ptr<QPrinter> printer(pdfPrinter("source.pdf"));
    DocumentPrinter documentPrinter(printer.get());
    QMainWindow window;
    IconMenu iconMenu;
    MainWindowAdapter adapter(window, iconMenu, documentPrinter);
    RecordingMainWindow w;
    w.editor.text = "<HTML>";
    w.dispatcher.context().window = &adapter;
    w.run("Print", 1, 1);
    EXPECT_TRUE(isPdf(printer->outputFileName()));
    EXPECT_TRUE(w.reporter.numbers.empty());
    printer->setOutputFileName(QString());
    w.run("Print", 2, 0);
    EXPECT_EQ(w.reporter.numbers, std::vector<int>({482}));
}

TEST(DocumentPrinter, PrintSetupShowsTheProgramsPrinterDialog) {
    platform::ScriptedUi ui;
    QString shown;
    ui.onDialog([&shown](QDialog& dialog) {
        shown = dialog.windowTitle();
        return int(QDialog::Rejected);
    });
    DocumentPrinter().PrintSetup();
    EXPECT_EQ(ui.dialogNames(), QStringList({"PrintDialog"}));
    EXPECT_EQ(shown, "Print Setup");
}
