#include "mainwindow/DocumentPrinter.h"

#include "core/Dialogs.h"
#include "platform/RtfReader.h"
#include "platform/VbError.h"

#include <QFontDatabase>
#include <QPrinter>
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

} // namespace

DocumentPrinter::DocumentPrinter(QPrinter* printer) : m_printer(printer) {}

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
    // A PDF printer without a file is what Qt gives when the system has no
    // printer at all.
    const bool noPrinter =
        printer.outputFormat() == QPrinter::PdfFormat && printer.outputFileName().isEmpty();
    if (noPrinter || !printer.isValid())
        throw platform::VbError(482, QStringLiteral("Printer error"));
    document.print(&printer);
}

void DocumentPrinter::PrintSetup() {
    QString noFile;
    modMain::ShowFileDialog(modMain::fdPrinter, noFile, QString(), 0, QString());
}
