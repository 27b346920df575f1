#include "mainwindow/DocumentPrinter.h"

#include "FakePrinters.h"
#include "RecordingMainWindow.h"
#include "controls/IconMenu.h"
#include "core/Dialogs.h"
#include "core/WorkInFlight.h"
#include "mainwindow/MainWindowAdapter.h"
#include "platform/RtfReader.h"
#include "platform/UiSeam.h"
#include "tests/support/FileSystemFixtures.h"
#include "tests/support/PdfText.h"
#include "tests/support/TestEnvironment.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QMainWindow>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QThread>
#include <QTimer>
#include <atomic>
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

// The system's printers as a print system answers that takes its time: the
// list comes once the window has had a turn since the print began. Asked on
// the window's thread, it would wait for a turn that cannot come until the
// tests' limit runs out.
class SlowPrinters {
public:
    explicit SlowPrinters(const QStringList& names) {
        DocumentPrinter::SetPrinterNames([this, names] {
            askedOnWindowThread = QThread::currentThread() == qApp->thread();
            const QDeadlineTimer limit(testenv::kWaitMs);
            while (!turned && !limit.hasExpired())
                QThread::msleep(1);
            answered = true;
            return names;
        });
    }
    ~SlowPrinters() { DocumentPrinter::SetPrinterNames(nullptr); }
    SlowPrinters(const SlowPrinters&) = delete;
    SlowPrinters& operator=(const SlowPrinters&) = delete;

    // At the window's next turn: `then`, and the list may come.
    void OnTurn(std::function<void()> then = {}) {
        QTimer::singleShot(0, [this, then] {
            if (then)
                then();
            turned = true;
        });
    }

    std::atomic<bool> turned = false;
    std::atomic<bool> answered = false;
    std::atomic<bool> askedOnWindowThread = false;
};

} // namespace

// A print asks for the system's printers on a thread of its own, the window
// turning meanwhile, and shows its dialog once they are known; the print
// then goes to the file chosen, on the printer given or, made aside on the
// first print, the program's own.
TEST(DocumentPrinter, ThePrintersAreAskedForAsideWithTheWindowLiveAndThePrintGoesToTheFileChosen) {
    std::unique_ptr<QPrinter> given(pdfPrinter("given.pdf"));
    struct Case {
        const char* name;
        QStringList printers;
        QPrinter* printer;
    };
    for (const Case& c :
         {Case{"a printer given", {"Office"}, given.get()}, Case{"no printer in the system", {}, nullptr}}) {
        SCOPED_TRACE(c.name);
        SlowPrinters printers(c.printers);
        platform::ScriptedUi ui;
        const QString chosen = testenv::makeTempDir("print") + "/chosen.pdf";
        bool listKnown = false;
        ui.onDialog([&](QDialog& dialog) {
            listKnown = printers.answered;
            dynamic_cast<QPrintDialog&>(dialog).printer()->setOutputFileName(chosen);
            return int(QDialog::Accepted);
        });
        printers.OnTurn();
        DocumentPrinter(c.printer).PrintPlainText("The page printed");
        EXPECT_FALSE(printers.askedOnWindowThread);
        EXPECT_TRUE(listKnown) << "the dialog showed before the printers were known";
        EXPECT_TRUE(testenv::PdfText(chosen).contains("The page printed"));
    }
    // The program's printer, which the print made unless made before, is
    // left as a fresh one is.
    modMain::Printer().setOutputFormat(QPrinter().outputFormat());
}

// An ending heard while the printers are awaited prints nothing: no dialog
// shows, no file is written.
TEST(DocumentPrinter, AnEndingWhileThePrintersAreAwaitedPrintsNothing) {
    SlowPrinters printers({"Office"});
    std::unique_ptr<QPrinter> printer(pdfPrinter("ended.pdf"));
    platform::ScriptedUi ui;
    ui.onDialog([](QDialog&) { return int(QDialog::Accepted); });
    printers.OnTurn([] { WorkInFlight::StopAll(); });
    DocumentPrinter(printer.get()).PrintPlainText("Not printed");
    EXPECT_TRUE(ui.dialogNames().isEmpty());
    EXPECT_FALSE(QFile::exists(printer->outputFileName()));
}

TEST(DocumentPrinter, RichTextKeepsTheEditorsColoursAndPlainTextIsBlack) {
    const auto rich = DocumentPrinter::LooksDocument(platform::RtfReader::Read(kRtf));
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

// A page of many pages printed to a file holds every line in order, and the
// pages are laid out in the looks of the text's runs, each from where it
// starts.
TEST(DocumentPrinter, ALongPageInItsLooksIsPrintedWholeInItsColours) {
    FakePrinters printers({"Office"});
    platform::ScriptedUi ui;
    ui.onDialog([](QDialog&) { return int(QDialog::Accepted); });
    const platform::RtfCharFormat tag{false, false, 0x800000};
    const platform::RtfCharFormat bold{true, false, platform::RtfCharFormat::AutoColor};
    platform::RtfDocument page;
    for (int line = 1; line <= 1500; ++line) {
        page.append(u"<P>", tag);
        page.append(QString("line %1").arg(line), bold);
        page.append(u"</P>\n", tag);
    }
    const auto laid = DocumentPrinter::LooksDocument(page);
    for (const auto& [at, look] : std::vector<std::pair<int, QString>>{{0, "#000080"},
                                                                       {3, "#000000 bold"},
                                                                       {9, "#000080"},
                                                                       {14, "#000080"},
                                                                       {15, "#000080"},
                                                                       {18, "#000000 bold"}}) {
        SCOPED_TRACE(at);
        EXPECT_EQ(lookAt(*laid, at), look);
    }
    std::unique_ptr<QPrinter> printer(pdfPrinter("long.pdf"));
    DocumentPrinter(printer.get()).PrintLooks(page);
    const QString printed = testenv::PdfText(printer->outputFileName());
    qsizetype from = 0;
    for (int line = 1; line <= 1500; ++line) {
        const QString expected = QString("<P>line %1</P>").arg(line);
        from = printed.indexOf(expected, from);
        ASSERT_GE(from, 0) << expected.toStdString();
    }
}

// A print to a file, as the set-up leaves the printer, shows that file in
// the print dialog each time; a file that cannot be written is an error.
TEST(DocumentPrinter, APrintToAFileShowsItsFileEachTimeAndReportsOneThatCannotBeWritten) {
    FakePrinters printers({"Office"});
    platform::ScriptedUi ui;
    QStringList offered;
    const auto acceptAsOffered = [&offered](QDialog& dialog) {
        offered << dynamic_cast<QPrintDialog&>(dialog).printer()->outputFileName();
        return int(QDialog::Accepted);
    };
    std::unique_ptr<QPrinter> printer(pdfPrinter("rich.pdf"));
    const QString rich = printer->outputFileName();
    DocumentPrinter documentPrinter(printer.get());
    ui.onDialog(acceptAsOffered);
    documentPrinter.PrintLooks(platform::RtfReader::Read(kRtf));
    EXPECT_TRUE(isPdf(rich));
    const QString plain = testenv::makeTempDir("print") + "/plain.pdf";
    printer->setOutputFileName(plain);
    ui.onDialog(acceptAsOffered);
    documentPrinter.PrintPlainText(QString("<P>line</P>\r\n").repeated(400));
    EXPECT_TRUE(isPdf(plain));
    EXPECT_EQ(offered, QStringList({rich, plain}));

    const QString nowhere = testenv::makeTempDir("print") + "/no such folder/x.pdf";
    printer->setOutputFileName(nowhere);
    ui.onDialog(acceptAsOffered);
    try {
        documentPrinter.PrintPlainText("x");
        FAIL() << "no error for a folder that is not there";
    } catch (const platform::VbError& error) {
        EXPECT_EQ(error.number(), 76);
        EXPECT_EQ(error.file(), nowhere);
    }
}

// A print onto a full disk says so and leaves no part of a file behind;
// the next print is whole (the printer's own file output, once failed,
// would write only empty files from then on).
TEST(DocumentPrinter, AFailedPrintSaysSoLeavesNoFileAndTheNextPrintIsWhole) {
    testenv::SmallFileSystem disk(testenv::makeTempDir("full"), 64);
    if (!disk.usable())
        GTEST_SKIP() << "a small tmpfs cannot be mounted here (root with the right to mount is needed)";
    ASSERT_TRUE(disk.fill());
    FakePrinters none({});
    platform::ScriptedUi ui;
    QPrinter printer(QPrinter::HighResolution);
    DocumentPrinter documentPrinter(&printer);
    const auto printTo = [&](const QString& file) {
        ui.onDialog([file](QDialog& dialog) {
            dynamic_cast<QPrintDialog&>(dialog).printer()->setOutputFileName(file);
            return int(QDialog::Accepted);
        });
        // Pages enough to pass what a file keeps in memory before it writes.
        documentPrinter.PrintPlainText(QString("Every word of the page\n").repeated(3000));
    };
    bool told = false;
    try {
        printTo(disk.path() + "/cut.pdf");
    } catch (const platform::VbError& error) {
        told = true;
        EXPECT_EQ(error.number(), 61);
    }
    EXPECT_TRUE(told) << "the full disk is told";
    EXPECT_EQ(QDir(disk.path()).entryList(QDir::Files | QDir::Hidden), QStringList({".filler"}));

    const QString whole = testenv::makeTempDir("print") + "/whole.pdf";
    printTo(whole);
    EXPECT_EQ(testenv::PdfText(whole).count("Every word of the page"), 3000);
}

// After the set-up chose a file, each Print shows it and asks before a file
// already there is replaced: No keeps the old printout.
TEST(DocumentPrinter, AfterPrintSetupEachPrintShowsItsFileAndAsksBeforeReplacingIt) {
    platform::ScriptedUi ui;
    QPrinter& printer = modMain::Printer();
    const QPrinter::OutputFormat format = printer.outputFormat();
    const QString output = printer.outputFileName();
    const QString file = testenv::makeTempDir("print") + "/print.pdf";
    ui.onDialog([&file](QDialog& dialog) {
        QPrinter& chosen = *dynamic_cast<QPrintDialog&>(dialog).printer();
        chosen.setOutputFormat(QPrinter::PdfFormat);
        chosen.setOutputFileName(file);
        return int(QDialog::Accepted);
    });
    DocumentPrinter documentPrinter;
    documentPrinter.PrintSetup();
    ASSERT_TRUE(testenv::writeFile(file, "%PDF- the user's own printout"));

    // The dialog's own Print button, and the question it asks answered.
    QStringList asked;
    const auto pressPrint = [&](QMessageBox::StandardButton answer) {
        ui.onDialog([&asked, &file, answer](QDialog& dialog) {
            EXPECT_EQ(dynamic_cast<QPrintDialog&>(dialog).printer()->outputFileName(), file);
            dialog.show();
            QTimer::singleShot(0, [&asked, answer] {
                for (QWidget* widget : QApplication::topLevelWidgets()) {
                    auto* box = qobject_cast<QMessageBox*>(widget);
                    if (box && box->isVisible()) {
                        asked << box->text();
                        box->button(answer)->click();
                    }
                }
            });
            for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
                if (button->text() == "&Print")
                    button->click();
            }
            dialog.hide();
            return dialog.result();
        });
    };
    pressPrint(QMessageBox::No);
    documentPrinter.PrintPlainText("The next page");
    EXPECT_EQ(testenv::readFile(file), "%PDF- the user's own printout");
    pressPrint(QMessageBox::Yes);
    documentPrinter.PrintPlainText("The next page");
    EXPECT_TRUE(testenv::PdfText(file).contains("The next page"));
    ASSERT_EQ(asked.size(), 2);
    EXPECT_TRUE(asked[0].contains(file)) << asked[0].toStdString();
    EXPECT_EQ(ui.dialogNames(), QStringList({"PrintDialog", "PrintDialog", "PrintDialog"}));
    printer.setOutputFileName(output);
    printer.setOutputFormat(format);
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
    documentPrinter.PrintLooks(platform::RtfReader::Read(kRtf));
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
    platform::ScriptedUi ui;
    ui.onDialog([](QDialog&) { return int(QDialog::Accepted); });
    w.run("Print", 1, 1);
    EXPECT_TRUE(isPdf(printer->outputFileName()));
    EXPECT_TRUE(w.reporter.numbers.empty());
    printer->setOutputFileName(testenv::makeTempDir("print") + "/gone/design.pdf");
    ui.onDialog([](QDialog&) { return int(QDialog::Accepted); });
    w.run("Print", 2, 0);
    EXPECT_EQ(w.reporter.numbers, std::vector<int>({76}));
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
