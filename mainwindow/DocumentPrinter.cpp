#include "mainwindow/DocumentPrinter.h"

#include "core/Dialogs.h"
#include "core/LiveRun.h"
#include "platform/FileErrors.h"
#include "platform/ReplacingWrite.h"
#include "platform/UiSeam.h"
#include "platform/VbError.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScopeGuard>
#include <QTextCursor>
#include <QTextDocument>
#include <cerrno>
#include <optional>

namespace {

// The look of printed text where the text names no font of its own.
QFont printFont() {
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPointSize(10);
    return font;
}

QColor colorOf(std::int32_t color) {
    if (color == platform::RtfCharFormat::AutoColor)
        return Qt::black;
    return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

std::unique_ptr<QTextDocument> emptyDocument(const QFont& font) {
    auto document = std::make_unique<QTextDocument>();
    document->setDefaultFont(font);
    document->setUndoRedoEnabled(false);
    return document;
}

DocumentPrinter::PrinterNames& printerNames() {
    static DocumentPrinter::PrinterNames names;
    return names;
}

// What a print asks of the system before its dialog shows.
struct SystemAnswer {
    QStringList printers;
    std::unique_ptr<QPrinter> made;
};

// The system's printers, and the program's printer when it is yet to be
// made, on a thread of their own while the window stays live: the first
// print of a run loads the printing support, and a print system asked for
// its printers may take long to answer (printers on the network). Nothing
// when Cancel or an ending came meanwhile.
std::optional<SystemAnswer> askSystem(bool makePrinter) {
    return modMain::LiveRun::AsideUnlessStopped(
        QStringLiteral("Printing..."), [names = printerNames(), makePrinter] {
            SystemAnswer answer;
            answer.printers = names ? names() : QPrinterInfo::availablePrinterNames();
            if (makePrinter)
                answer.made = std::make_unique<QPrinter>();
            return answer;
        });
}

[[noreturn]] void printerError() {
    throw platform::VbError(482, QStringLiteral("Printer error"));
}

} // namespace

DocumentPrinter::DocumentPrinter(QPrinter* printer, std::function<QString()> documentName)
    : m_printer(printer), m_documentName(std::move(documentName)) {}

void DocumentPrinter::SetPrinterNames(PrinterNames names) {
    printerNames() = std::move(names);
}

QPrinter& DocumentPrinter::Printer() {
    return m_printer ? *m_printer : modMain::Printer();
}

std::unique_ptr<QTextDocument> DocumentPrinter::LooksDocument(const platform::RtfDocument& rich) {
    QFont font = printFont();
    if (!rich.fontName.isEmpty())
        font.setFamily(rich.fontName);
    if (rich.fontSizeHalfPoints > 0)
        font.setPointSizeF(rich.fontSizeHalfPoints / 2.0);
    auto document = emptyDocument(font);
    QTextCursor cursor(document.get());
    qsizetype at = 0;
    for (const platform::RtfRun& run : rich.runs) {
        QTextCharFormat format;
        format.setFontWeight(run.format.bold ? QFont::Bold : QFont::Normal);
        format.setFontItalic(run.format.italic);
        format.setForeground(colorOf(run.format.color));
        cursor.insertText(rich.text.mid(at, run.length), format);
        at += run.length;
    }
    if (at < rich.text.size())
        cursor.insertText(rich.text.mid(at));
    return document;
}

std::unique_ptr<QTextDocument> DocumentPrinter::PlainTextDocument(const QString& text) {
    return PlainTextDocument(text, printFont());
}

std::unique_ptr<QTextDocument> DocumentPrinter::PlainTextDocument(const QString& text, const QFont& font) {
    auto document = emptyDocument(font);
    QTextCharFormat format;
    format.setForeground(QColor(Qt::black));
    QTextCursor(document.get()).insertText(QString(text).remove(QLatin1Char('\r')), format);
    return document;
}

void DocumentPrinter::PrintLooks(platform::RtfDocument looks) {
    // Handed to the thread that lays the pages out without a copy.
    print([looks = std::make_shared<const platform::RtfDocument>(std::move(looks))] {
        return LooksDocument(*looks);
    });
}

void DocumentPrinter::PrintPlainText(const QString& text) {
    print([text] { return PlainTextDocument(text); });
}

void DocumentPrinter::PrintPlainText(const QString& text, const QFont& font) {
    print([text, font] { return PlainTextDocument(text, font); });
}

void DocumentPrinter::print(const MakeDocument& make) {
    std::optional<SystemAnswer> system = askSystem(!m_printer && !modMain::HasPrinter());
    if (!system)
        return;
    if (system->made)
        modMain::AdoptPrinter(std::move(system->made));
    QPrinter& printer = Printer();
    // A print to a file shows where it goes each time, whoever chose the
    // file (the set-up or this print), and Qt's dialog asks before an
    // existing file is replaced.
    if (printer.outputFormat() == QPrinter::PdfFormat || system->printers.isEmpty()) {
        const bool proposed = printer.outputFileName().isEmpty();
        // A file proposed for this print is not the next print's: that one asks again.
        const auto forgetFile = qScopeGuard([&] {
            if (proposed)
                printer.setOutputFileName(QString());
        });
        if (!choosePrintFile(printer))
            return;
        if (printer.outputFormat() == QPrinter::PdfFormat) {
            printToFile(make, printer);
            return;
        }
    }
    if (!printer.isValid())
        printerError();
    make()->print(&printer);
    if (printer.printerState() == QPrinter::Error)
        printerError();
}

// Lays the pages out as the printer is set up, in memory, then writes them
// as one file that replaces the old one only when whole. The printer's own
// file output is not used: once a write of it fails (a full disk) it writes
// nothing again, so every later print would come out empty without a word.
// Both go on threads of their own: a large page makes thousands of pages.
// Cancel while the pages are made writes nothing; the write, once begun,
// goes on to its end.
void DocumentPrinter::printToFile(const MakeDocument& make, const QPrinter& printer) {
    const auto layOut = [make, resolution = printer.resolution(), layout = printer.pageLayout(),
                         ranges = printer.pageRanges(), title = printer.docName(),
                         creator = printer.creator()] {
        QBuffer pdf;
        pdf.open(QIODevice::WriteOnly);
        {
            QPdfWriter writer(&pdf);
            writer.setResolution(resolution);
            writer.setPageLayout(layout);
            writer.setPageRanges(ranges);
            writer.setTitle(title);
            writer.setCreator(creator);
            make()->print(&writer);
        }
        return pdf.data();
    };
    const QString label = QStringLiteral("Printing...");
    std::optional<QByteArray> pdf = modMain::LiveRun::AsideUnlessStopped(label, layOut);
    if (!pdf)
        return;
    const QString file = printer.outputFileName();
    const int failure = modMain::LiveRun::Aside(label, [file, bytes = std::move(*pdf)]() mutable {
        const int failure = platform::WriteReplacing(file, bytes) ? 0 : errno;
        // Let go of here: the work's thread is taken apart on the window's,
        // and a large file's bytes freed there would hold the window.
        bytes = QByteArray();
        return failure;
    });
    if (failure != 0)
        throw platform::fileError(file, failure);
}

// The print dialog, printing to a PDF file chosen: the printer's own file,
// else one in the home folder named after the document; false when it is
// cancelled.
bool DocumentPrinter::choosePrintFile(QPrinter& printer) const {
    if (printer.outputFileName().isEmpty()) {
        QString name = m_documentName ? QFileInfo(m_documentName()).completeBaseName() : QString();
        if (name.isEmpty())
            name = QStringLiteral("print");
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QDir::home().filePath(name + QStringLiteral(".pdf")));
    }
    QPrintDialog dialog(&printer, QApplication::activeWindow());
    dialog.setObjectName(QStringLiteral("PrintDialog"));
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    if (platform::ui().execDialog(dialog) != QDialog::Accepted)
        return false;
    return printer.outputFormat() != QPrinter::PdfFormat || !printer.outputFileName().isEmpty();
}

void DocumentPrinter::PrintSetup() {
    QString noFile;
    modMain::ShowFileDialog(modMain::fdPrinter, noFile, QString(), 0, QString());
}
