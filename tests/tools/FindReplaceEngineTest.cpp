// The find and replace engine over open documents that swap into one editor:
// cycles through the documents, the caps of the last pass, replacements and
// the messages the user sees.
#include "tools/FindReplaceEngine.h"

#include "core/WorkInFlight.h"
#include "mainwindow/MainWindowState.h"
#include "platform/UiSeam.h"
#include "tests/core/QtPrinters.h"
#include "tests/tools/FakeDocuments.h"
#include "tools/EditingTools.h"
#include "tools/SearchState.h"

#include <QCoreApplication>
#include <functional>
#include <gtest/gtest.h>

using toolstest::FakeDocuments;
using toolstest::FakeEditor;

namespace {

struct Engine {
    platform::ScriptedUi ui;
    SearchState state;
    FakeEditor editor;
    FakeDocuments documents{editor};
    FindReplaceEngine engine{state, documents, editor, [](const platform::VbError&) { return 0; }};

    Engine(const std::vector<QString>& texts, const QString& find, int scope = 0, int direction = 0) {
        documents.open(texts);
        state.FindText = find;
        state.Scope = scope;
        state.Direction = direction;
        state.NewSearch = true;
    }

    // One step; where the selection then stands ("tab:start" or "tab:start+length").
    QString step() {
        engine.FindReplace();
        QString at = QString::number(documents.selected) + u':' + QString::number(editor.selStart);
        if (editor.selLength > 0)
            at += u'+' + QString::number(editor.selLength);
        return at;
    }
    QStringList messages() const {
        QStringList texts;
        for (const auto& m : ui.messages())
            texts << m.prompt;
        return texts;
    }
};

} // namespace

TEST(FindReplaceEngine, FindsOverlappingOccurrencesFromTheCaretOfAFreshDocument) {
    // Nothing selected at the start of a cycle: the occurrence at the caret is the first.
    Engine current({"|aaaa"}, "aa");
    EXPECT_EQ(current.step(), "1:0+2");
    EXPECT_EQ(current.step(), "1:1+2");
    EXPECT_EQ(current.step(), "1:2+2");
    EXPECT_EQ(current.step(), "1:2+2") << "the current document never wraps";
    EXPECT_EQ(current.messages(), QStringList{"Search text is not found."});
    EXPECT_TRUE(current.state.NewSearch);

    // All documents with one open: the cycle wraps to the origin and stops
    // short of the occurrence it began with.
    Engine all({"|aaaa"}, "aa", 1);
    EXPECT_EQ(all.step(), "1:0+2");
    EXPECT_EQ(all.step(), "1:1+2");
    EXPECT_EQ(all.step(), "1:2+2");
    all.step();
    EXPECT_EQ(all.messages(), QStringList{"Search text is not found."});

    // With the caret inside the text, the last pass of the cycle finds what
    // lies before it, up to the origin.
    Engine wrap({"ab ab| ab"}, "ab", 1);
    EXPECT_EQ(wrap.step(), "1:6+2");
    EXPECT_EQ(wrap.step(), "1:0+2");
    EXPECT_EQ(wrap.step(), "1:3+2");
    wrap.step();
    EXPECT_EQ(wrap.messages(), QStringList{"Search text is not found."});
}

TEST(FindReplaceEngine, SearchesUpwardAndFindsNothingBeforeTheStart) {
    Engine up({"aaaa|"}, "aa", 0, 1);
    EXPECT_EQ(up.step(), "1:2+2");
    EXPECT_EQ(up.step(), "1:1+2");
    EXPECT_EQ(up.step(), "1:0+2");
    up.step();
    EXPECT_EQ(up.messages(), QStringList{"Search text is not found."});

    Engine empty({"|", "|x"}, "x", 0, 1);
    EXPECT_EQ(empty.step(), "1:0");
    EXPECT_EQ(empty.messages(), QStringList{"Search text is not found."});
}

TEST(FindReplaceEngine, GoesThroughTheDocumentsInTabOrderBothWays) {
    Engine down({"|b", "a b", "b"}, "b", 1);
    EXPECT_EQ(down.step(), "1:0+1");
    EXPECT_EQ(down.step(), "2:2+1");
    EXPECT_EQ(down.step(), "3:0+1");
    down.step();
    EXPECT_EQ(down.messages(), QStringList{"Search text is not found."});
    EXPECT_EQ(down.documents.selected, 1) << "the cycle ends in the origin document";

    Engine up({"b|", "b", "a b"}, "b", 1, 1);
    EXPECT_EQ(up.step(), "1:0+1");
    EXPECT_EQ(up.step(), "3:2+1");
    EXPECT_EQ(up.step(), "2:0+1");
}

TEST(FindReplaceEngine, ACycleThatFindsNothingVisitsEachDocumentOnce) {
    Engine e({"|one", "two", "three"}, "zzz", 1);
    e.step();
    EXPECT_EQ(e.documents.tabChanges, 3);
    EXPECT_EQ(e.messages(), QStringList{"Search text is not found."});

    // The tab the cycle began in was closed since: the cycle begins afresh.
    Engine closed({"one", "two", "|three"}, "zzz", 1);
    closed.documents.SelectDocumentTab(3);
    closed.step();
    closed.documents.close(3);
    closed.state.NewSearch = false;
    closed.documents.tabChanges = 0;
    closed.step();
    EXPECT_EQ(closed.documents.tabChanges, 2);
    EXPECT_EQ(closed.messages().size(), 2);

    // A tab change that does not happen cannot keep the cycle going either.
    struct StuckDocuments : FakeDocuments {
        using FakeDocuments::FakeDocuments;
        void SelectDocumentTab(int) override { ++tabChanges; }
    };
    FakeEditor editor;
    StuckDocuments stuck(editor);
    stuck.open({"|one", "two"});
    SearchState state;
    state.FindText = "zzz";
    state.Scope = 1;
    state.NewSearch = true;
    state.OriginTab = 2;
    platform::ScriptedUi ui;
    FindReplaceEngine(state, stuck, editor, [](const platform::VbError&) { return 0; }).FindReplace();
    EXPECT_LE(stuck.tabChanges, 2);
}

TEST(FindReplaceEngine, AnEmptiedSearchTextOrNoDocumentDoesNothing) {
    Engine e({"|abc", "abc"}, "", 1);
    e.step();
    EXPECT_TRUE(e.messages().isEmpty());
    EXPECT_EQ(e.documents.tabChanges, 0);

    Engine none({}, "a");
    none.engine.FindReplace();
    EXPECT_EQ(none.messages(), QStringList{"Please open a document first."});
}

TEST(FindReplaceEngine, ReplaceAllEndsAndCountsAcrossDocuments) {
    Engine e({"|a-a", "xa", "none"}, "a", 1);
    e.state.ReplaceText = "aa";
    e.state.DoReplace = e.state.ReplaceAll = true;
    e.engine.FindReplace();
    EXPECT_EQ(e.documents.textOf(1), "aa-aa");
    EXPECT_EQ(e.documents.textOf(2), "xaa");
    EXPECT_EQ(e.messages(), QStringList{"3 replacements were made."});
    EXPECT_EQ(e.state.ReplaceCount, 0);

    // In the current document only from the caret on; nothing found is said so.
    Engine current({"a a| a a"}, "a");
    current.state.ReplaceText = "b";
    current.state.DoReplace = current.state.ReplaceAll = true;
    current.engine.FindReplace();
    EXPECT_EQ(current.editor.text, "a a b b");
    current.state.FindText = "q";
    current.state.NewSearch = true;
    current.engine.FindReplace();
    EXPECT_EQ(current.messages(), (QStringList{"2 replacements were made.", "Search text is not found."}));
}

TEST(FindReplaceEngine, ReplaceReplacesTheShownOccurrenceAndSelectsTheNext) {
    Engine e({"a a |a"}, "a", 1);
    e.state.ReplaceText = "xyz";
    e.state.DoReplace = true;
    EXPECT_EQ(e.step(), "1:4+1");
    EXPECT_EQ(e.step(), "1:0+1") << "replaced, and the next one selected in the same step";
    EXPECT_EQ(e.editor.text, "a a xyz");
    // The replacements before the origin move it: the last pass still
    // reaches the occurrence just before it.
    EXPECT_EQ(e.step(), "1:4+1");
    EXPECT_EQ(e.editor.text, "xyz a xyz");
    EXPECT_TRUE(e.messages().isEmpty());
    e.step();
    EXPECT_EQ(e.editor.text, "xyz xyz xyz");
    EXPECT_EQ(e.messages(), QStringList{"Search text is not found."});
}

TEST(FindReplaceEngine, ASelectionTheSearchNeverShowedIsNotReplaced) {
    Engine e({"|b", "a"}, "a", 1);
    e.documents.documents[1].selLength = 1; // the user left "a" selected there
    e.state.ReplaceText = "z";
    e.state.DoReplace = true;
    EXPECT_EQ(e.step(), "2:0+1");
    EXPECT_EQ(e.documents.textOf(2), "a");
    e.step();
    EXPECT_EQ(e.documents.textOf(2), "z") << "once shown, it is replaced";
}

TEST(FindReplaceEngine, FindNextAfterReplaceAllOnlyFinds) {
    platform::ScriptedUi ui;
    MainWindowState state;
    FakeEditor editor;
    FakeDocuments documents(editor);
    documents.open({"|a a a"});
    EditingTools tools({}, nullptr, state.Search, documents, editor,
                       [](const platform::VbError&) { return 0; });
    SearchState& s = state.Search;
    s.FindText = "a";
    s.ReplaceText = "b";
    s.DoReplace = s.ReplaceAll = true;
    s.NewSearch = true;
    editor.SetSelStart(2);
    tools.engine().FindReplace();
    EXPECT_EQ(editor.text, "a b b");
    editor.SetSelStart(0);
    s.NewSearch = true;
    tools.FindReplace();
    EXPECT_EQ(editor.text, "a b b") << "the command Find Next never replaces";
    EXPECT_EQ(editor.selLength, 1);
}

// Told to end while Replace All works out a page's new text, the run stops
// before it changes anything: the ending keeps the documents as they stood,
// nothing changes after it, and no count is reported.
TEST(FindReplaceEngine, AnEndingWhileReplaceAllWorksChangesNothing) {
    const QString page = QStringLiteral("a b c ").repeated(60000);
    Engine e({page, page}, "b", 1);
    e.state.ReplaceText = "bb";
    e.state.DoReplace = e.state.ReplaceAll = true;
    std::vector<QString> kept;
    // Runs when the Replace All next lets window messages run.
    QMetaObject::invokeMethod(
        qApp,
        [&] {
            WorkInFlight::StopAll();
            kept = {e.documents.textOf(1), e.documents.textOf(2)};
        },
        Qt::QueuedConnection);
    e.engine.FindReplace();
    ASSERT_EQ(kept.size(), 2u) << "the ending was heard during the Replace All";
    EXPECT_TRUE(kept[0] == page && kept[1] == page) << "nothing replaced before the ending";
    EXPECT_TRUE(e.documents.textOf(1) == page && e.documents.textOf(2) == page) << "nor after it";
    EXPECT_EQ(e.messages(), QStringList());
}

// Replace All reads a large page a piece at a time with the window's
// messages let run between the pieces, never copied whole at once.
TEST(FindReplaceEngine, ReplaceAllReadsALargePageInPiecesWithTheWindowLive) {
    platform::ScriptedUi ui;
    SearchState state;
    toolstest::ReadNotingEditor editor;
    FakeDocuments documents{editor};
    FindReplaceEngine engine{state, documents, editor, [](const platform::VbError&) { return 0; }};
    const QString page = QStringLiteral("a b c\r\n").repeated(200000);
    documents.open({page});
    state.FindText = "b";
    state.ReplaceText = "d";
    state.NewSearch = true;
    state.DoReplace = state.ReplaceAll = true;
    engine.FindReplace();
    EXPECT_TRUE(editor.text == QStringLiteral("a d c\r\n").repeated(200000));
    EXPECT_EQ(editor.reads, QStringList({"piece", "turn", "piece"}));
}

// Replace All over all open documents swaps each into the editor in turn,
// which takes long on a large page: the window has its turn right before
// each swap and right after it, so that the swap adds to no other step's
// hold. Each step posts a note for the window; a turn delivers the notes.
TEST(FindReplaceEngine, ReplaceAllInAllDocumentsGivesTheWindowItsTurnAroundEachSwap) {
    QStringList log;
    const auto step = [&log](const QString& what) {
        log << what;
        QMetaObject::invokeMethod(
            qApp, [&log] { log << "turn"; }, Qt::QueuedConnection);
    };
    struct NotingEditor : FakeEditor {
        std::function<void(const QString&)> step;
        bool ReplaceRangesLive(const std::vector<std::pair<int, int>>& ranges, const QString& text,
                               modMain::LiveRun&, bool) override {
            ReplaceRanges(ranges, text);
            step("replace");
            return true;
        }
    };
    struct NotingDocuments : FakeDocuments {
        using FakeDocuments::FakeDocuments;
        std::function<void(const QString&)> step;
        void SelectDocumentTab(int tab) override {
            FakeDocuments::SelectDocumentTab(tab);
            step("swap");
        }
    };
    platform::ScriptedUi ui;
    SearchState state;
    NotingEditor editor;
    editor.step = step;
    NotingDocuments documents{editor};
    documents.open({"|a b", "b b", "c b"});
    documents.step = step;
    FindReplaceEngine engine{state, documents, editor, [](const platform::VbError&) { return 0; }};
    state.FindText = "b";
    state.ReplaceText = "d";
    state.Scope = 1;
    state.NewSearch = true;
    state.DoReplace = state.ReplaceAll = true;
    engine.FindReplace();
    QCoreApplication::processEvents();
    EXPECT_EQ(log.count("swap"), 3) << log.join(u' ').toStdString();
    for (qsizetype i = log.indexOf("swap"); i >= 0; i = log.indexOf("swap", i + 1)) {
        EXPECT_EQ(log.value(i - 1), "turn") << "before the swap: " << log.join(u' ').toStdString();
        EXPECT_EQ(log.value(i + 1), "turn") << "after the swap: " << log.join(u' ').toStdString();
    }
    EXPECT_EQ(ui.messages().back().prompt, "4 replacements were made.");
}

// The search of a Replace All may take most of the time before the
// window's turn is due: the window has its turn between the search and the
// replacements going in. A note posted as the page is read (past the run's
// first turn) shows whether a turn came before them.
TEST(FindReplaceEngine, ReplaceAllGivesTheWindowItsTurnBeforeTheReplacementsGoIn) {
    struct NotingEditor : FakeEditor {
        QStringList* log = nullptr;
        void AppendText(QString& out, qsizetype from, qsizetype length) const override {
            *log << "read";
            QMetaObject::invokeMethod(
                qApp, [log = log] { *log << "turn"; }, Qt::QueuedConnection);
            out += text.mid(from, length);
        }
        bool ReplaceRangesLive(const std::vector<std::pair<int, int>>& ranges, const QString& text,
                               modMain::LiveRun&, bool) override {
            ReplaceRanges(ranges, text);
            *log << "replace";
            return true;
        }
    };
    QStringList log;
    platform::ScriptedUi ui;
    SearchState state;
    NotingEditor editor;
    editor.log = &log;
    FakeDocuments documents{editor};
    documents.open({"a b c b"});
    FindReplaceEngine engine{state, documents, editor, [](const platform::VbError&) { return 0; }};
    state.FindText = "b";
    state.ReplaceText = "d";
    state.NewSearch = true;
    state.DoReplace = state.ReplaceAll = true;
    engine.FindReplace();
    QCoreApplication::processEvents();
    EXPECT_EQ(log.join(u' ').toStdString(), "read turn replace");
    EXPECT_EQ(editor.text, "a d c d");
}

// Replace All of plain words puts the replacements in over the run's loop
// turns; Cancel there takes them back (the editor answers false): nothing
// is reported as replaced, and the selection stays where it was.
TEST(FindReplaceEngine, ReplacementsTakenBackByCancelAreNotCounted) {
    struct TakingBack : FakeEditor {
        int asked = 0;
        bool ReplaceRangesLive(const std::vector<std::pair<int, int>>&, const QString&, modMain::LiveRun&,
                               bool cancelTakesBack) override {
            ++asked;
            EXPECT_TRUE(cancelTakesBack);
            return false;
        }
    };
    platform::ScriptedUi ui;
    SearchState state;
    TakingBack editor;
    FakeDocuments documents{editor};
    FindReplaceEngine engine{state, documents, editor, [](const platform::VbError&) { return 0; }};
    const QString page = QStringLiteral("a b c\r\n").repeated(100);
    documents.open({page});
    editor.SetSelection(0, 1);
    state.FindText = "b";
    state.ReplaceText = "bb";
    state.NewSearch = true;
    state.DoReplace = state.ReplaceAll = true;
    engine.FindReplace();
    EXPECT_EQ(editor.asked, 1);
    EXPECT_TRUE(editor.text == page);
    EXPECT_EQ(editor.selStart, 0);
    EXPECT_EQ(editor.selLength, 1);
    for (const auto& message : ui.messages())
        EXPECT_FALSE(message.prompt.contains("replacements were made")) << message.prompt.toStdString();
}

// Replace All with text that may open or close markup puts the changed
// stretch in anew; what it needs to go in (its colours) is worked out while
// the run can still be stopped. An ending heard there changes nothing and
// leaves the selection where it was.
TEST(FindReplaceEngine, AnEndingWhileAReplacedStretchIsColouredChangesNothing) {
    struct Colouring : FakeEditor {
        int asked = 0;
        PutReplacement ColoredReplacement(const QString&, const modMain::RunProgress& live) override {
            ++asked;
            WorkInFlight::StopAll();
            if (!live(0, 1))
                return {};
            return [](modMain::LiveRun*) {
                ADD_FAILURE() << "went in after the ending";
                return true;
            };
        }
    };
    platform::ScriptedUi ui;
    SearchState state;
    Colouring editor;
    FakeDocuments documents{editor};
    FindReplaceEngine engine{state, documents, editor, [](const platform::VbError&) { return 0; }};
    const QString page = QStringLiteral("<li>a</li>\r\n").repeated(100);
    documents.open({page});
    editor.SetSelection(3, 2);
    state.FindText = "<li>";
    state.ReplaceText = "<LI>";
    state.NewSearch = true;
    state.DoReplace = state.ReplaceAll = true;
    engine.FindReplace();
    EXPECT_EQ(editor.asked, 1) << "the stretch was coloured within the run";
    EXPECT_TRUE(editor.text == page);
    EXPECT_EQ(editor.selStart, 3);
    EXPECT_EQ(editor.selLength, 2);
    EXPECT_TRUE(ui.messages().empty());
}

// Find Next and Replace read a large page a piece at a time from where they
// start, with the window's messages let run between the pieces, never
// copied whole; what they find is what the whole page holds, however they
// went there: either way, wrapping round the documents, or checking the
// occurrence a Replace replaces.
TEST(FindReplaceEngine, FindAndReplaceReadALargePageInPiecesWithTheWindowLive) {
    struct Case {
        const char* what;
        int scope;
        int direction;
        bool matchCase;
        bool replace;
        std::function<int(const QString&)> caret;
        std::function<int(const QString&)> found;
    };
    // "Zz" at the start, "zz" at the end, and in between a "zz" just after a
    // letter's reference, which is no whole word.
    const QString filler = QStringLiteral("a b c\r\n").repeated(200000);
    const QString page = "Zz " + filler + "&eacute;zz " + filler + " zz";
    const auto start = [](const QString&) { return 0; };
    const auto end = [](const QString& text) { return int(text.size()); };
    const auto beforeLast = [](const QString& text) { return int(text.size()) - 3; };
    const auto last = [](const QString& text) { return int(text.size()) - 2; };
    const Case cases[] = {
        {"downward, past the word beside the reference", 0, 0, false, false, [](const QString&) { return 1; },
         last},
        {"upward, any case", 0, 1, false, false, beforeLast, start},
        {"upward, matching case", 0, 1, true, false, beforeLast, [](const QString&) { return -1; }},
        {"wrapping round from the end, matching case", 1, 0, true, false, end, last},
        {"replacing the first and finding the next", 0, 0, false, true, start, last},
    };
    for (const Case& c : cases) {
        platform::ScriptedUi ui;
        SearchState state;
        toolstest::ReadNotingEditor editor;
        FakeDocuments documents{editor};
        FindReplaceEngine engine{state, documents, editor, [](const platform::VbError&) { return 0; }};
        documents.open({page});
        state.FindText = "zz";
        state.ReplaceText = "qqq";
        state.Scope = c.scope;
        state.Direction = c.direction;
        state.MatchCase = c.matchCase;
        state.WholeWord = true;
        state.DoReplace = c.replace;
        state.NewSearch = true;
        editor.SetSelection(c.caret(page), c.replace ? 2 : 0);
        engine.FindReplace();
        const int found = c.found(c.replace ? editor.text : page);
        if (found < 0) {
            EXPECT_EQ(ui.messages().size(), 1u) << c.what;
        } else {
            EXPECT_EQ(editor.selStart, found) << c.what;
            EXPECT_EQ(editor.selLength, 2) << c.what;
            EXPECT_TRUE(ui.messages().empty()) << c.what;
        }
        if (c.replace) {
            EXPECT_TRUE(editor.text.startsWith("qqq ") && editor.text.endsWith(" zz")) << c.what;
        }
        EXPECT_FALSE(editor.reads.contains("whole")) << c.what;
        EXPECT_TRUE(editor.reads.contains("turn")) << c.what;
    }
}

// Told to end during a long Find Next, the search stops where it is: it
// selects nothing and says nothing (it did not look everywhere).
TEST(FindReplaceEngine, AnEndingDuringALongFindSelectsAndSaysNothing) {
    const QString page = QStringLiteral("a b c\r\n").repeated(400000) + "zz";
    Engine e({page}, "zz");
    QMetaObject::invokeMethod(
        qApp, [] { WorkInFlight::StopAll(); }, Qt::QueuedConnection);
    e.engine.FindReplace();
    EXPECT_EQ(e.editor.selStart, 0);
    EXPECT_EQ(e.editor.selLength, 0);
    EXPECT_EQ(e.messages(), QStringList());
}
