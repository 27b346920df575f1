#include "mainwindow/DocumentPrinter.h"

#include "core/Dialogs.h"
#include "platform/RtfReader.h"
#include "platform/UiSeam.h"
#include "platform/VbError.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScopeGuard>
#include <QTextCursor>
#include <QTextDocument>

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

QStringList systemPrinters() {
    return printerNames() ? printerNames()() : QPrinterInfo::availablePrinterNames();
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

std::unique_ptr<QTextDocument> DocumentPrinter::RichTextDocument(const QString& rtf) {
    const platform::RtfDocument rich = platform::RtfReader::Read(rtf);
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

void DocumentPrinter::PrintRichText(const QString& rtf) {
    print(*RichTextDocument(rtf));
}

void DocumentPrinter::PrintPlainText(const QString& text) {
    print(*PlainTextDocument(text));
}

void DocumentPrinter::PrintPlainText(const QString& text, const QFont& font) {
    print(*PlainTextDocument(text, font));
}

void DocumentPrinter::print(QTextDocument& document) {
    QPrinter& printer = Printer();
    // A file chosen for this print is not the next print's: that one asks again.
    const bool toFile = systemPrinters().isEmpty() && printer.outputFileName().isEmpty();
    const auto forgetFile = qScopeGuard([&] {
        if (toFile)
            printer.setOutputFileName(QString());
    });
    if (toFile && !choosePrintFile(printer))
        return;
    // A PDF printer without a file is what Qt gives where no printer works.
    const bool noTarget = printer.outputFormat() == QPrinter::PdfFormat && printer.outputFileName().isEmpty();
    if (noTarget || !printer.isValid())
        printerError();
    document.print(&printer);
    if (printer.printerState() == QPrinter::Error)
        printerError();
}

// The print dialog, printing to a PDF file in the home folder chosen; false
// when it is cancelled.
bool DocumentPrinter::choosePrintFile(QPrinter& printer) const {
    QString name = m_documentName ? QFileInfo(m_documentName()).completeBaseName() : QString();
    if (name.isEmpty())
        name = QStringLiteral("print");
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QDir::home().filePath(name + QStringLiteral(".pdf")));
    QPrintDialog dialog(&printer, QApplication::activeWindow());
    dialog.setObjectName(QStringLiteral("PrintDialog"));
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    return platform::ui().execDialog(dialog) == QDialog::Accepted && !printer.outputFileName().isEmpty();
}

void DocumentPrinter::PrintSetup() {
    QString noFile;
    modMain::ShowFileDialog(modMain::fdPrinter, noFile, QString(), 0, QString());
}
