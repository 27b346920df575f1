// Large documents side by side, in one run: the source editor (text set,
// coloured, shown, typed in, as opening a page does it) against a plain
// QPlainTextEdit with a simple QSyntaxHighlighter doing the same job, on real
// pages of about 100 KB, 1 MB and 10 MB (run bench/make-corpus.sh first).
// Prints every line of the large-document goals with ours, plain Qt and the
// ratio. Typing is 2,000 keys spread over the page, in runs of 100 at places
// spread evenly from its start to its end. Peak memory is measured in a child
// process per side (this program started with "--memory ours|plain"), so that
// neither side's pages count for the other, both offscreen and, when the
// program runs with a display (DISPLAY set, as under xvfb-run), on it; every
// other figure is the median of a few rounds with the sides in turn.
//
// Where wall time is too noisy, "--instructions ours|plain <page file>" types
// 200 keys in the middle of the page with callgrind counting only them:
//   valgrind --tool=callgrind --instr-atstart=no bench_large_documents --instructions ours page.html
// and "--first-key-instructions ours|plain <page file>" counts the first key
// right after opening the page, in the same way.

#include "BenchCorpus.h"
#include "NodeDocsPage.h"
#include "editor/Colorizer.h"
#include "editor/IconListBox.h"
#include "editor/RTFEditor.h"
#include "platform/RichTextBox.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QProcess>
#include <QSyntaxHighlighter>
#include <QTextBlock>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <utility>
#include <valgrind/callgrind.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

// The baseline's colouring: tags, quoted values inside tags, comments and
// entities, a block at a time, as a small highlighter would do it.
class TagHighlighter : public QSyntaxHighlighter {
public:
    explicit TagHighlighter(QTextDocument* doc) : QSyntaxHighlighter(doc) {
        m_tag.setForeground(QColor(0, 0, 128));
        m_value.setForeground(QColor(128, 0, 0));
        m_comment.setForeground(Qt::gray);
        m_comment.setFontItalic(true);
        m_entity.setForeground(QColor(128, 0, 128));
        m_entity.setFontWeight(QFont::Bold);
    }

protected:
    enum State { Text = 0, InTag = 1, InComment = 2 };

    void highlightBlock(const QString& text) override {
        int state = std::max(0, previousBlockState());
        qsizetype i = 0;
        const qsizetype n = text.size();
        while (i < n) {
            if (state == InComment) {
                const qsizetype end = text.indexOf(QLatin1String("-->"), i);
                const qsizetype stop = end < 0 ? n : end + 3;
                setFormat(int(i), int(stop - i), m_comment);
                i = stop;
                if (end >= 0)
                    state = Text;
            } else if (state == InTag) {
                const qsizetype start = i;
                while (i < n && text[i] != u'>') {
                    if (text[i] == u'"' || text[i] == u'\'') {
                        const qsizetype close = text.indexOf(text[i], i + 1);
                        const qsizetype stop = close < 0 ? n : close + 1;
                        setFormat(int(start), int(i - start), m_tag);
                        setFormat(int(i), int(stop - i), m_value);
                        i = stop;
                        continue;
                    }
                    ++i;
                }
                if (i < n) {
                    setFormat(int(i), 1, m_tag);
                    ++i;
                    state = Text;
                }
                setFormat(int(start), int(std::max<qsizetype>(0, i - start)), m_tag);
            } else if (text[i] == u'<') {
                if (QStringView(text).mid(i).startsWith(u"<!--")) {
                    state = InComment;
                } else {
                    setFormat(int(i), 1, m_tag);
                    ++i;
                    state = InTag;
                }
            } else if (text[i] == u'&') {
                const qsizetype semi = text.indexOf(u';', i);
                const qsizetype stop = semi < 0 || semi - i > 10 ? i + 1 : semi + 1;
                setFormat(int(i), int(stop - i), m_entity);
                i = stop;
            } else {
                ++i;
            }
        }
        setCurrentBlockState(state);
    }

private:
    QTextCharFormat m_tag, m_value, m_comment, m_entity;
};

void KeyClick(QWidget* target, QChar ch) {
    const int key = ch == u'\n' ? int(Qt::Key_Return) : int(ch.toUpper().unicode());
    const QString text = ch == u'\n' ? QStringLiteral("\r") : QString(ch);
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &release);
}

// One side: open a page (shown and fully coloured when open() returns: ours
// lays its looks over the text as it goes in, the highlighter colours
// everything at once), type into it.
struct Side {
    virtual ~Side() = default;
    virtual void open(const QString& text) = 0; // until the window is usable
    virtual QWidget* keys() = 0;
    virtual void caretTo(int position) = 0;
};

struct Ours : Side {
    QWidget window;
    RTFEditor* editor;
    Ours() {
        window.resize(1000, 800);
        editor = new RTFEditor(&window);
        editor->setGeometry(0, 0, 1000, 800);
        editor->setILB(new IconListBox(&window));
        window.show();
        editor->textBox()->setFocus();
    }
    void open(const QString& text) override { // as the document opener does it
        editor->DocType = editor::DocHtml;
        editor->LoadText(text);
        editor->SetSelStart(0);
        QApplication::processEvents();
    }
    QWidget* keys() override { return editor->textBox(); }
    void caretTo(int position) override { // a Qt position, as the plain side's
        editor->SetSelStart(static_cast<int>(editor->textBox()->ToCrlfPosition(position)));
    }
};

struct Plain : Side {
    QPlainTextEdit edit;
    TagHighlighter* highlighter = nullptr;
    Plain() {
        edit.resize(1000, 800);
        edit.show();
        edit.setFocus();
    }
    void open(const QString& text) override {
        delete highlighter;
        edit.document()->setUndoRedoEnabled(false);
        edit.setPlainText(text);
        edit.document()->setUndoRedoEnabled(true);
        highlighter = new TagHighlighter(edit.document());
        QApplication::processEvents();
    }
    QWidget* keys() override { return &edit; }
    void caretTo(int position) override {
        QTextCursor c = edit.textCursor();
        c.setPosition(position);
        edit.setTextCursor(c);
    }
};

struct Figures {
    double opened = 0; // shown, usable and fully coloured
    double firstKeyAtOnce = 0;
    double firstKeyAfter = 0;
    double typingMedian = 0;
    double typingP99 = 0;
};

double TypeOne(Side& side) {
    const auto t0 = Clock::now();
    KeyClick(side.keys(), u'x');
    QApplication::processEvents();
    return MsSince(t0);
}

// The start of the line at a share of the page.
int LineStartAt(const QString& text, double share) {
    const auto at = static_cast<qsizetype>(static_cast<double>(text.size()) * share);
    return at <= 0 ? 0 : static_cast<int>(text.indexOf(u'\n', at) + 1);
}

// 2,000 keys: 20 runs of 100, the first at the page's start, the last near
// its end; moving the caret between runs is not timed.
void TypeSpread(Side& side, const QString& text, Figures& f) {
    constexpr int kRuns = 20;
    constexpr int kKeysPerRun = 100;
    const QString typed = QStringLiteral("<p class=\"note\">Hello &amp; world</p>\n");
    std::vector<double> ms;
    int typedSoFar = 0;
    for (int run = 0; run < kRuns; ++run) {
        // Places in the page as it was opened; what was typed before lies above them.
        side.caretTo(LineStartAt(text, run / double(kRuns)) + typedSoFar);
        QApplication::processEvents();
        for (int i = 0; i < kKeysPerRun; ++i) {
            const auto t1 = Clock::now();
            KeyClick(side.keys(), typed[i % typed.size()]);
            QApplication::processEvents();
            ms.push_back(MsSince(t1));
        }
        typedSoFar += kKeysPerRun;
    }
    f.typingMedian = bench::Percentile(ms, 0.5);
    f.typingP99 = bench::Percentile(ms, 0.99);
}

template <class S> Figures Measure(const QString& text, bool typing) {
    Figures f;
    const int middle = LineStartAt(text, 0.5);
    {
        S side;
        const auto t0 = Clock::now();
        side.open(text);
        f.opened = MsSince(t0);
        side.caretTo(middle);
        f.firstKeyAfter = TypeOne(side);
        if (typing)
            TypeSpread(side, text, f);
    }
    {
        S side;
        side.open(text);
        side.caretTo(middle);
        f.firstKeyAtOnce = TypeOne(side);
    }
    return f;
}

// Each figure's median over a few rounds, the two sides taking turns: the
// process's first open pays for fonts, caches and fresh heap pages, and would
// count against whichever side happened to go first.
Figures Median(const std::vector<Figures>& rounds) {
    const auto median = [&](double Figures::*field) {
        std::vector<double> v;
        for (const Figures& f : rounds)
            v.push_back(f.*field);
        return bench::Percentile(v, 0.5);
    };
    Figures m;
    for (double Figures::*field : {&Figures::opened, &Figures::firstKeyAtOnce, &Figures::firstKeyAfter,
                                   &Figures::typingMedian, &Figures::typingP99})
        m.*field = median(field);
    return m;
}

struct Compared {
    Figures ours;
    Figures plain;
    std::vector<Figures> oursRounds;
    std::vector<Figures> plainRounds;
};

Compared SideBySide(const QString& text, bool typing) {
    constexpr int kRounds = 3;
    Compared c;
    for (int round = 0; round < kRounds; ++round) {
        c.oursRounds.push_back(Measure<Ours>(text, typing));
        c.plainRounds.push_back(Measure<Plain>(text, typing));
    }
    c.ours = Median(c.oursRounds);
    c.plain = Median(c.plainRounds);
    return c;
}

// A figure of one key is one sample a round: its rounds show how far the
// median can be trusted.
void FirstKeyRounds(const char* page, const Compared& c) {
    const auto rounds = [](const std::vector<Figures>& all) {
        QByteArray out;
        for (const Figures& f : all)
            out += ' ' + QByteArray::number(f.firstKeyAtOnce, 'f', 2);
        return out;
    };
    std::printf("first key right after opening %s, each round (ms): ours%s; plain Qt%s\n", page,
                rounds(c.oursRounds).constData(), rounds(c.plainRounds).constData());
}

void Line(const char* work, double ours, double plain, const char* goal) {
    std::printf("| %-52s | %9.2f | %9.2f | %6.2fx | %s |\n", work, ours, plain,
                plain > 0 ? ours / plain : 0.0, goal);
}

long PeakKb() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return 0;
}

std::unique_ptr<Side> MakeSide(const QString& which) {
    if (which == QLatin1String("ours"))
        return std::make_unique<Ours>();
    return std::make_unique<Plain>();
}

// A page given by path, as UTF-8; empty when it cannot be read.
QString ReadPage(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

// Child: holds the 10 MB page, fully coloured, and prints its peak memory
// (on the platform the parent chose for it).
int MemoryChild(const QString& which) {
    const bench::CorpusFile file = bench::LoadCorpus(QStringLiteral("html-10m.html"));
    const std::unique_ptr<Side> side = MakeSide(which);
    side->open(file.text);
    std::printf("%ld\n", PeakKb());
    return 0;
}

// Child: opens a page, types a few keys in its middle to settle, then 200
// more with callgrind counting (instructions per key = the total / 200).
int InstructionsChild(const QString& which, const QString& path) {
    const QString text = ReadPage(path);
    if (text.isEmpty())
        return 1;
    const std::unique_ptr<Side> side = MakeSide(which);
    side->open(text);
    side->caretTo(LineStartAt(text, 0.5));
    const QString typed = QStringLiteral("<p class=\"note\">Hello &amp; world</p>\n");
    for (int i = 0; i < 20; ++i) {
        KeyClick(side->keys(), typed[i % typed.size()]);
        QApplication::processEvents();
    }
    CALLGRIND_START_INSTRUMENTATION;
    for (int i = 0; i < 200; ++i) {
        KeyClick(side->keys(), typed[i % typed.size()]);
        QApplication::processEvents();
    }
    CALLGRIND_STOP_INSTRUMENTATION;
    return 0;
}

// Child: the first key right after opening a page, as the table times it
// (opened, caret put in the middle, one key), with callgrind counting only
// that key. A round before it, on a side of its own, warms the fonts and
// caches as the table's earlier rounds do (run it as "--instructions" above).
int FirstKeyInstructionsChild(const QString& which, const QString& path) {
    const QString text = ReadPage(path);
    if (text.isEmpty())
        return 1;
    const int middle = LineStartAt(text, 0.5);
    for (const bool counted : {false, true}) {
        const std::unique_ptr<Side> side = MakeSide(which);
        side->open(text);
        side->caretTo(middle);
        if (counted)
            CALLGRIND_START_INSTRUMENTATION;
        TypeOne(*side);
        if (counted)
            CALLGRIND_STOP_INSTRUMENTATION;
    }
    return 0;
}

// `platform`: "offscreen", or "xcb" for the display.
double ChildPeakMb(const QString& which, const QString& platform) {
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
    child.setProcessEnvironment(env);
    child.start(QApplication::applicationFilePath(), {QStringLiteral("--memory"), which});
    child.waitForFinished(600000);
    return QString::fromLatin1(child.readAllStandardOutput()).trimmed().toDouble() / 1024.0;
}

// The colouriser's first call in the process, and then warm ones.
void ColouriserSpeed() {
    const bench::CorpusFile file = bench::LoadCorpus(QStringLiteral("html-10m.html"));
    const QString rtf = bench::UncolouredRtf(file.text);
    const double mb = static_cast<double>(file.bytes) / 1e6;
    auto t0 = Clock::now();
    QString out = modMain::ColorizeRTF(rtf, editor::DocHtml, false);
    const double cold = MsSince(t0);
    out = QString();
    std::vector<double> warm;
    for (int i = 0; i < 3; ++i) {
        t0 = Clock::now();
        out = modMain::ColorizeRTF(rtf, editor::DocHtml, false);
        warm.push_back(MsSince(t0));
        out = QString();
    }
    std::printf("ColorizeRTF, html 10 MB: cold %.1f ms = %.0f MB/s (goal >= 150 MB/s); warm median %.1f ms = "
                "%.0f MB/s\n\n",
                cold, mb / cold * 1000, bench::Percentile(warm, 0.5),
                mb / bench::Percentile(warm, 0.5) * 1000);
}

} // namespace

int main(int argc, char** argv) {
    // The display, when there is one, is for the memory children only.
    const bool display = !qEnvironmentVariableIsEmpty("DISPLAY");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc == 3 && QByteArray(argv[1]) == "--memory")
        return MemoryChild(QString::fromLatin1(argv[2]));
    if (argc == 4 && QByteArray(argv[1]) == "--instructions")
        return InstructionsChild(QString::fromLatin1(argv[2]), QString::fromLocal8Bit(argv[3]));
    if (argc == 4 && QByteArray(argv[1]) == "--first-key-instructions")
        return FirstKeyInstructionsChild(QString::fromLatin1(argv[2]), QString::fromLocal8Bit(argv[3]));
    const bench::CorpusFile tiny = bench::LoadCorpus(QStringLiteral("html-100k.html"));
    const bench::CorpusFile small = bench::LoadCorpus(QStringLiteral("html-1m.html"));
    const bench::CorpusFile large = bench::LoadCorpus(QStringLiteral("html-10m.html"));
    if (tiny.text.isEmpty() || small.text.isEmpty() || large.text.isEmpty()) {
        std::fprintf(stderr, "corpus missing: run bench/make-corpus.sh\n");
        return 1;
    }
    ColouriserSpeed();
    const Compared at100k = SideBySide(tiny.text, true);
    const Compared at1 = SideBySide(small.text, true);
    const Compared at10 = SideBySide(large.text, true);
    const Figures &ours100k = at100k.ours, &plain100k = at100k.plain;
    const Figures &ours1 = at1.ours, &plain1 = at1.plain;
    const Figures &ours10 = at10.ours, &plain10 = at10.plain;
    std::printf("| %-52s | %9s | %9s | %7s | %s |\n", "work (ms unless noted)", "ours", "plain Qt", "ratio",
                "goal");
    std::printf("|---|---:|---:|---:|---|\n");
    // Both sides are usable only once fully coloured: one figure meets both goals.
    Line("open 10 MB until fully coloured and usable", ours10.opened, plain10.opened, "<= 1.2x; 1.0x");
    Line("open 1 MB until fully coloured and usable", ours1.opened, plain1.opened, "<= 1.2x; 1.0x");
    Line("first key right after opening 10 MB", ours10.firstKeyAtOnce, plain10.firstKeyAtOnce, "<= 16 ms");
    Line("first key right after opening 1 MB", ours1.firstKeyAtOnce, plain1.firstKeyAtOnce, "<= 5 ms");
    Line("first key after colouring has finished, 10 MB", ours10.firstKeyAfter, plain10.firstKeyAfter, "-");
    Line("typing at 100 KB, median", ours100k.typingMedian, plain100k.typingMedian, "-");
    Line("typing at 100 KB, p99", ours100k.typingP99, plain100k.typingP99, "-");
    Line("typing at 1 MB, median", ours1.typingMedian, plain1.typingMedian, "-");
    Line("typing at 1 MB, p99", ours1.typingP99, plain1.typingP99, "-");
    Line("typing at 10 MB, median", ours10.typingMedian, plain10.typingMedian, "<= 0.5x");
    Line("typing at 10 MB, p99", ours10.typingP99, plain10.typingP99, "<= 0.8x");
    Line("typing p99, 10 MB against 1 MB (each side its own)", ours10.typingP99 / ours1.typingP99,
         plain10.typingP99 / plain1.typingP99, "ours <= 1.5");
    std::fflush(stdout);
    Line("peak memory holding 10 MB, offscreen (MB)",
         ChildPeakMb(QStringLiteral("ours"), QStringLiteral("offscreen")),
         ChildPeakMb(QStringLiteral("plain"), QStringLiteral("offscreen")), "-");
    if (display)
        Line("peak memory holding 10 MB, on the display (MB)",
             ChildPeakMb(QStringLiteral("ours"), QStringLiteral("xcb")),
             ChildPeakMb(QStringLiteral("plain"), QStringLiteral("xcb")), "<= 1.25x");
    else
        std::printf("| peak memory on a display: no display (run under xvfb-run) |\n");
    std::printf("\n");
    FirstKeyRounds("10 MB", at10);
    FirstKeyRounds("1 MB", at1);
    return 0;
}
