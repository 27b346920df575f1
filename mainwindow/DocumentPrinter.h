#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QFont;
class QPrinter;
class QTextDocument;

// The main window's printing: the source editor's coloured text or a plain
// text on the program's printer without a dialog, and the printer set-up,
// which that printer keeps for the prints that follow. On a system without
// any printer a print can only go to a file: each print then shows the print
// dialog with printing to a file chosen, and prints nothing when it is
// cancelled.
class DocumentPrinter {
public:
    // The names of the system's printers.
    using PrinterNames = std::function<QStringList()>;

    // Prints on the given printer (kept, not owned), or on the program's
    // printer when none is given. documentName names the file a print to
    // a file suggests (in the home folder, as a PDF file).
    explicit DocumentPrinter(QPrinter* printer = nullptr, std::function<QString()> documentName = {});

    // The system's printer list, or (tests) another; null restores the system's.
    static void SetPrinterNames(PrinterNames names);

    // Prints rich text as the source editor gives it, in its colours. Throws
    // run-time error 482 when the printer cannot print.
    void PrintRichText(const QString& rtf);
    // Prints plain text, black and upright, in the printing's fixed font
    // or the one given.
    void PrintPlainText(const QString& text);
    void PrintPlainText(const QString& text, const QFont& font);
    // Shows the printer set-up dialog of the program's printer.
    void PrintSetup();

    // What the two prints lay out on the pages.
    static std::unique_ptr<QTextDocument> RichTextDocument(const QString& rtf);
    static std::unique_ptr<QTextDocument> PlainTextDocument(const QString& text);
    static std::unique_ptr<QTextDocument> PlainTextDocument(const QString& text, const QFont& font);

    QPrinter& Printer();

private:
    void print(QTextDocument& document);
    bool choosePrintFile(QPrinter& printer) const;

    QPrinter* m_printer;
    std::function<QString()> m_documentName;
};
