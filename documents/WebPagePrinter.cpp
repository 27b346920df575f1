/*
 * Queues prints and runs them one at a time through the Engine callbacks. Print appends a printer
 * and starts it only when none is current. startNext sends a PDF-format printer to printToPdf,
 * whose bytes writePdf stores in the printer's output file, and any other printer to
 * printToPrinter. Each callback ends in finish, which drops the current printer, shows any failure
 * and starts the next. The callbacks hold a QPointer, so one arriving after the printer object is
 * gone does nothing.
 */
#include "documents/WebPagePrinter.h"

#include "platform/FileErrors.h"
#include "platform/ReplacingWrite.h"
#include "platform/UiSeam.h"

#include <QPointer>
#include <QPrinter>
#include <cerrno>

namespace {

// Writes the engine's PDF to the file; what went wrong, empty when nothing did.
QString writePdf(const QString& file, const QByteArray& pdf) {
    const QString failed = QStringLiteral("The page could not be printed to %1: %2.");
    if (pdf.isEmpty())
        return failed.arg(file, QStringLiteral("the web engine made no printout of it"));
    if (platform::WriteReplacing(file, pdf))
        return QString();
    // errno is read at once, before any other call can change it.
    const int failure = errno;
    return failed.arg(file, platform::fileError(file, failure).description());
}

} // namespace

WebPagePrinter::WebPagePrinter(Engine engine, QObject* parent)
    : QObject(parent), m_engine(std::move(engine)) {}

WebPagePrinter::~WebPagePrinter() = default;

void WebPagePrinter::Print(std::unique_ptr<QPrinter> printer) {
    m_waiting.push_back(std::move(printer));
    if (!m_current)
        startNext();
}

void WebPagePrinter::startNext() {
    if (m_waiting.empty())
        return;
    m_current = std::move(m_waiting.front());
    m_waiting.pop_front();
    const QPointer<WebPagePrinter> alive(this);
    QPrinter& printer = *m_current;
    if (printer.outputFormat() != QPrinter::PdfFormat) {
        m_engine.printToPrinter(printer, [alive](bool printed) {
            if (alive)
                alive->finish(printed ? QString() : QStringLiteral("The page could not be printed."));
        });
        return;
    }
    // The name is copied now, since the printer may be gone when the PDF arrives.
    const QString file = printer.outputFileName();
    m_engine.printToPdf(printer.pageLayout(), printer.pageRanges(), [alive, file](const QByteArray& pdf) {
        if (alive)
            alive->finish(writePdf(file, pdf));
    });
}

void WebPagePrinter::finish(const QString& failure) {
    m_current.reset();
    if (!failure.isEmpty())
        platform::MsgBox(failure, platform::vbExclamation);
    startNext();
}
