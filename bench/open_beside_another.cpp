// Opening the 10 MB page (bench-corpus html-10m.html, made by
// bench/make-corpus.sh) in the main window until the editor has painted its
// first screen: alone, and with a small page (html-100k.html) already open,
// side by side in turn. Figures: the median of the rounds per side, ms, and
// their ratio.

#include "BenchCorpus.h"
#include "LoadedMainWindow.h"
#include "editor/IconListBox.h"
#include "editor/RTFEditor.h"
#include "mainwindow/DocumentsViewsPort.h"
#include "platform/RichTextBox.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

// Notes the first paint of the editor that shows the page's text: a paint
// of the editor still empty, while the page loads, shows nothing of it.
class PaintWatch : public QObject {
public:
    explicit PaintWatch(platform::RichTextBox& box, qsizetype size) : m_box(box), m_size(size) {
        box.viewport()->installEventFilter(this);
    }
    bool painted = false;
    int blankPaints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::Paint || painted)
            return false;
        if (m_box.document()->characterCount() >= m_size)
            painted = true;
        else
            ++blankPaints;
        return false;
    }

private:
    platform::RichTextBox& m_box;
    qsizetype m_size;
};

// A loaded window with its own settings and data, sized as a user's.
struct Window : bench::LoadedMainWindow {
    Window() : LoadedMainWindow(QSize(1200, 850)) {}
    void open(const QString& path) { window->seams().documents->OpenDocument(path, false, false, false); }
    // ms from the call that opens the page until the editor painted.
    double openUntilPainted(const QString& path) {
        PaintWatch watch(*window->rtbText()->textBox(), QFileInfo(path).size() / 2);
        QElapsedTimer timer;
        timer.start();
        open(path);
        while (!watch.painted && timer.elapsed() < 60000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        return double(timer.nsecsElapsed()) / 1e6;
    }
};

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString large = bench::CorpusDir() + "/html-10m.html";
    const QString small = bench::CorpusDir() + "/html-100k.html";
    if (!QFile::exists(large) || !QFile::exists(small)) {
        std::fprintf(stderr, "run bench/make-corpus.sh first\n");
        return 1;
    }
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    std::vector<double> alone;
    std::vector<double> beside;
    for (int round = 0; round < rounds; ++round) {
        {
            Window w;
            alone.push_back(w.openUntilPainted(large));
        }
        {
            Window w;
            w.open(small);
            Window::settle();
            beside.push_back(w.openUntilPainted(large));
        }
        std::printf("round %d: alone %.0f ms, beside a small page %.0f ms\n", round + 1, alone.back(),
                    beside.back());
    }
    const double a = median(alone);
    const double b = median(beside);
    std::printf(
        "10 MB page until painted, median of %d: alone %.0f ms, beside a small page %.0f ms, ratio %.2f\n",
        rounds, a, b, a > 0 ? b / a : 0);
    return 0;
}
