#pragma once

#include "platform/RtfDocument.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QFont;
class QPrinter;
class QTextDocument;

// The main window's printing: the source editor's coloured text or a plain
// text on the program's printer without a dialog, and the printer set-up,
// which that printer keeps for the prints that follow. A print that goes to
// a file (the set-up chose one, or the system has no printer) shows the print
// dialog each time with that file, or one named after the document, chosen;
// it prints nothing when the dialog is cancelled, and a file it could not
// write whole is reported and never left behind. The system's printers are
// asked for on a thread of their own before the dialog shows, the window
// live meanwhile.
class DocumentPrinter {
public:
    // The names of the system's printers.
    using PrinterNames = std::function<QStringList()>;

    // Prints on the given printer (kept, not owned), or on the program's
    // printer when none is given. documentName names the file a print to
    // a file suggests (in the home folder, as a PDF file).
    explicit DocumentPrinter(QPrinter* printer = nullptr, std::function<QString()> documentName = {});

    // The system's printer list, or (tests) another, which a print calls on
    // a thread of its own; null restores the system's.
    static void SetPrinterNames(PrinterNames names);

    // Prints text in its looks as the source editor shows it, in its
    // colours. Throws run-time error 482 when the printer cannot print, a
    // file error when the file printed to cannot be written.
    void PrintLooks(platform::RtfDocument looks);
    // Prints plain text, black and upright, in the printing's fixed font
    // or the one given.
    void PrintPlainText(const QString& text);
    void PrintPlainText(const QString& text, const QFont& font);
    // Shows the printer set-up dialog of the program's printer.
    void PrintSetup();

    // What the two prints lay out on the pages.
    static std::unique_ptr<QTextDocument> LooksDocument(const platform::RtfDocument& looks);
    static std::unique_ptr<QTextDocument> PlainTextDocument(const QString& text);
    static std::unique_ptr<QTextDocument> PlainTextDocument(const QString& text, const QFont& font);

    QPrinter& Printer();

private:
    // Makes the pages' document: on a thread of its own when the print goes
    // to a file, with all of the laying out and writing.
    using MakeDocument = std::function<std::unique_ptr<QTextDocument>()>;
    void print(const MakeDocument& make);
    static void printToFile(const MakeDocument& make, const QPrinter& printer);
    bool choosePrintFile(QPrinter& printer) const;

    QPrinter* m_printer;
    std::function<QString()> m_documentName;
};
