#pragma once

#include <QString>
#include <memory>

class QFont;
class QPrinter;
class QTextDocument;

// The main window's printing: the source editor's coloured text or a plain
// text on the program's printer without a dialog, and the printer set-up,
// which that printer keeps for the prints that follow.
class DocumentPrinter {
public:
    // Prints on the given printer (kept, not owned), or on the program's
    // printer when none is given.
    explicit DocumentPrinter(QPrinter* printer = nullptr);

    // Prints rich text as the source editor gives it, in its colours. Throws
    // run-time error 482 when there is no printer to print on.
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

    QPrinter* m_printer;
};
