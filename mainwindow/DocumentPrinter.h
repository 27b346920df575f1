#pragma once

#include <QString>
#include <memory>

class QPrinter;
class QTextDocument;

// The main window's printer: prints the source editor's coloured text or a
// plain text on the default printer without a dialog, and keeps the page
// set-up that "Print Setup" changes for the prints that follow.
class DocumentPrinter {
public:
    // Prints on the given printer (kept, not owned), or on the default
    // printer when none is given.
    explicit DocumentPrinter(QPrinter* printer = nullptr);
    ~DocumentPrinter();

    // Prints rich text as the source editor gives it, in its colours. Throws
    // run-time error 482 when there is no printer to print on.
    void PrintRichText(const QString& rtf);
    // Prints plain text, black and upright.
    void PrintPlainText(const QString& text);
    // Shows the page set-up dialog for the printer.
    void PrintSetup();

    // What the two prints lay out on the pages.
    static std::unique_ptr<QTextDocument> RichTextDocument(const QString& rtf);
    static std::unique_ptr<QTextDocument> PlainTextDocument(const QString& text);

    QPrinter& Printer();

private:
    void print(QTextDocument& document);

    std::unique_ptr<QPrinter> m_own;
    QPrinter* m_printer;
};
