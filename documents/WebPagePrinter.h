#pragma once

#include <QByteArray>
#include <QObject>
#include <QPageLayout>
#include <QPageRanges>
#include <deque>
#include <functional>
#include <memory>

class QPrinter;

// Prints the page of a web view, one print at a time: the engine makes one
// printout at a time and drops any other asked for meanwhile, so a print
// asked for while another runs waits here for it. A print to a PDF file is
// the engine's own PDF of the page (its text kept, as a browser prints it),
// written whole or not at all; a print to a printer goes through the view.
// A print that fails says so.
class WebPagePrinter : public QObject {
    Q_OBJECT
public:
    // The engine's two ways of printing the page. Each calls back once
    // when done: with the PDF (empty when none was made), or with success.
    struct Engine {
        std::function<void(const QPageLayout&, const QPageRanges&, std::function<void(const QByteArray&)>)>
            printToPdf;
        std::function<void(QPrinter&, std::function<void(bool)>)> printToPrinter;
    };

    explicit WebPagePrinter(Engine engine, QObject* parent = nullptr);
    ~WebPagePrinter() override;

    // Prints on the printer the print dialog set up (taken over), now or
    // once the prints asked for before it are done.
    void Print(std::unique_ptr<QPrinter> printer);

private:
    void startNext();
    void finish(const QString& failure);

    Engine m_engine;
    std::deque<std::unique_ptr<QPrinter>> m_waiting;
    std::unique_ptr<QPrinter> m_current;
};
