#include "platform/RichTextBox.h"

#include "core/LiveRun.h"
#include "core/WorkInFlight.h"
#include "platform/RtfReader.h"
#include "platform/RtfWriter.h"
#include "platform/VbError.h"
#include "projects/shared/PacedEvents.h"
#include "tests/support/ShownPixels.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TypeAhead.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QMimeData>
#include <QPlainTextDocumentLayout>
#include <QProgressDialog>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>
#include <QThread>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <random>

using platform::RichTextBox;
using platform::RichTextBoxDocument;

namespace {

// The CR-LF text as the document holds it, built from scratch.
QString RebuiltCrlf(const QTextDocument* doc) {
    QString raw = doc->toRawText();
    raw.replace(QChar::ParagraphSeparator, QStringLiteral("\r\n"));
    return RichTextBoxDocument::FromDisplay(raw);
}

class Box : public testing::Test {
protected:
    void SetUp() override {
        box.resize(400, 200);
        box.show();
    }

    void Type(const QString& keys) { QTest::keyClicks(&box, keys); }
    void Key(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) { QTest::keyClick(&box, key, mods); }

    RichTextBox box;
};

TEST_F(Box, PositionsCountALineBreakAsTwo) {
    box.SetText("ab\ncd\r\nef\rgh");
    EXPECT_EQ(box.Text(), "ab\r\ncd\r\nef\r\ngh");
    EXPECT_EQ(box.TextLen(), 14);
    box.SetSelStart(5);
    EXPECT_EQ(box.SelStart(), 5);
    EXPECT_EQ(box.ToQtPosition(5), 4);
    EXPECT_EQ(box.LineFromChar(-1), 1);
    EXPECT_EQ(box.LineIndex(1), 4);
    EXPECT_EQ(box.LineIndex(-1), 4);
    EXPECT_EQ(box.LineIndex(3), 12);
    EXPECT_EQ(box.LineIndex(4), -1);
    EXPECT_EQ(box.LineCount(), 4);
    box.SetSelStart(3); // on the LF: the end of the line
    EXPECT_EQ(box.SelStart(), 2);
    box.SetSelection(1, 5);
    EXPECT_EQ(box.SelText(), "b\r\ncd");
    box.SetSelStart(999);
    EXPECT_EQ(box.SelStart(), 14);
    EXPECT_THROW(box.SetSelStart(-1), platform::VbError);
    EXPECT_THROW(box.SetSelLength(-1), platform::VbError);
}

TEST_F(Box, CrlfCopyStaysExactThroughEditsAndUndo) {
    box.SetText("line one\nline two\n\nline four");
    std::mt19937 rng(7);
    const QString pieces[] = {"x", "\n", "<p>", "\n\n", QString(QChar(0xA0)), "€", "ab\ncd"};
    for (int step = 0; step < 300; ++step) {
        QTextCursor c(box.document());
        const int size = box.document()->characterCount() - 1;
        const int a = static_cast<int>(rng() % static_cast<unsigned>(size + 1));
        const int b = std::min(size, a + static_cast<int>(rng() % 4));
        c.setPosition(a);
        c.setPosition(b, QTextCursor::KeepAnchor);
        if (rng() % 3 == 0) {
            QTextCharFormat f;
            f.setFontWeight(QFont::Bold);
            c.mergeCharFormat(f);
        } else {
            c.insertText(pieces[rng() % std::size(pieces)]);
        }
        ASSERT_EQ(box.Text(), RebuiltCrlf(box.document())) << "step " << step;
    }
    box.SetSelStart(0);
    Type("ab");
    Key(Qt::Key_Return);
    Key(Qt::Key_Backspace);
    Key(Qt::Key_Backspace);
    while (box.CanUndo()) {
        box.Undo();
        ASSERT_EQ(box.Text(), RebuiltCrlf(box.document()));
    }
}

// Every way of reading the CR-LF text gives the text the document holds,
// after edits at the start, in the middle and at the end, and after each
// of them is undone and done again. The readers go in turns, so each finds
// the text as the last edit or the last reader left it.
TEST_F(Box, EveryReaderSeesTheTextThroughEditsUndoAndRedo) {
    const QString lines = QStringLiteral("<p>one</p>\n<p>two</p>\n\n<!-- three -->\n<p>four</p>");
    const auto expected = [&] { return RebuiltCrlf(box.document()); };
    // Those reading a stretch come first: the whole-string reader moves the gap out of their way.
    const std::vector<std::pair<const char*, std::function<QString()>>> readers = {
        {"LineText by pieces",
         [&] {
             QString all;
             for (long line = 0; line < box.LineCount(); ++line) {
                 const long from = box.LineIndex(line);
                 const long to = line + 1 < box.LineCount() ? box.LineIndex(line + 1) : box.TextLen();
                 box.SetSelection(from, to - from);
                 all += box.SelText();
             }
             return all;
         }},
        {"SelText",
         [&] {
             box.SetSelection(0, box.TextLen());
             return box.SelText();
         }},
        {"TextRTF",
         [&] {
             return platform::RtfReader::Read(box.TextRTF()).text.replace(u'\n', QStringLiteral("\r\n"));
         }},
        {"Text", [&] { return box.Text(); }},
        {"TextSplit",
         [&] {
             const platform::SplitText split = box.TextSplit();
             return QStringView(split.head).toString() + QStringView(split.tail).toString();
         }},
        {"TextCrlf", [&] { return QStringView(box.TextCrlf()).toString(); }},
    };
    struct Edit {
        const char* name;
        double where; // share of the document before the edit
        int removed;  // Qt characters
        QString inserted;
    };
    const Edit edits[] = {
        {"type at the start", 0.0, 0, "x"},
        {"new line at the start", 0.0, 0, "\n"},
        {"replace across a break in the middle", 0.5, 3, "<b>\n</b>"},
        {"remove a break in the middle", 0.45, 1, ""},
        {"paste lines in the middle", 0.5, 0, "a\nb\n\nc"},
        {"type at the end", 1.0, 0, "!"},
        {"remove the last characters", 1.0, -4, ""},
        {"replace everything", 0.0, 100000, "<p>new</p>\n"},
    };
    const auto check = [&](const std::string& when) {
        const QString want = expected();
        for (const auto& [name, read] : readers)
            ASSERT_EQ(read(), want) << name << " after " << when;
        ASSERT_EQ(box.TextLen(), want.size()) << when;
    };
    for (const Edit& edit : edits) {
        box.SetText(lines);
        const int size = box.document()->characterCount() - 1;
        int at = static_cast<int>(edit.where * size);
        int removed = edit.removed;
        if (removed < 0) { // counted back from the end
            at = size + removed;
            removed = -removed;
        }
        QTextCursor c(box.document());
        c.setPosition(at);
        c.setPosition(std::min(size, at + removed), QTextCursor::KeepAnchor);
        c.insertText(edit.inserted);
        check(std::string(edit.name));
        box.document()->undo();
        check(std::string("undoing ") + edit.name);
        EXPECT_EQ(box.Text(), QString(lines).replace(u'\n', QStringLiteral("\r\n")));
        box.document()->redo();
        check(std::string("redoing ") + edit.name);
    }
}

// A CR of rich text is a line break; Unicode's separators and the
// characters Qt's document would take as breaks stay characters of the text,
// and the CR-LF copy, the positions and the looks after them stay in step.
// An insertion the box makes as the one edit of its step is taken into the
// copy as given, without reading it back; inside a caller's edit block,
// where further edits may change it before the change notice, it is read
// back. Each case's copy must match the document's own text.
TEST_F(Box, TheCopyTakesAnInsertionAsGivenOnlyWhenNothingElseChangedIt) {
    const struct {
        const char* name;
        std::function<void()> edit;
    } cases[] = {
        {"alone", [&] { box.SetSelText(QStringLiteral("abc\ndef")); }},
        {"rich, alone",
         [&] {
             platform::RtfDocument rich;
             rich.text = QStringLiteral("<b>\nx\u2028y");
             rich.addRun(3, {true, false, 0});
             rich.addRun(rich.text.size() - 3, {false, false, 0});
             box.SetSelRich(rich);
         }},
        {"then changed within the caller's block",
         [&] {
             box.BeginEditBlock();
             box.SetSelText(QStringLiteral("abc\ndef"));
             box.ReplaceRanges({{1, 1}}, QStringLiteral("Y")); // same place, same length
             box.EndEditBlock();
         }},
    };
    for (const auto& c : cases) {
        box.SetText(QStringLiteral("12\n34"));
        box.SetSelection(1, 3);
        c.edit();
        EXPECT_EQ(box.Text(), RebuiltCrlf(box.document())) << c.name;
        box.Undo();
        EXPECT_EQ(box.Text(), QStringLiteral("12\r\n34")) << c.name;
    }
}

// A long text put in within a live run goes in a piece at a time, the
// window's messages running between pieces: here a coloured page of about
// 800,000 characters, several pieces, in place of "old" in "before\nold\nafter".
class BoxInPieces : public Box {
protected:
    void SetUp() override {
        Box::SetUp();
        for (int i = 0; i < 20000; ++i) {
            page.append(QStringLiteral("<p class=\"x\">"), {true, false, 0x800000});
            page.append(QStringLiteral("Paragraph %1 of the page\n").arg(i), {});
        }
        box.SetText(QStringLiteral("before\nold\nafter"));
        box.SetSelection(8, 3);
    }
    // The whole text once the page has gone in.
    QString PageIn() const {
        return "before\r\n" + QString(page.text).replace(u'\n', QStringLiteral("\r\n")) + "\r\nafter";
    }
    // Characters the Qt document holds once the page has gone in.
    int PageInLength() const { return int(QStringLiteral("before\n\nafter").size() + page.text.size()); }
    // Whether the page shows in its own looks, from the Qt position `from` on.
    testing::AssertionResult PageLooks(int from = 7) const {
        const auto shown = box.RichRange(from, from + int(page.text.size())).runs;
        for (std::size_t i = 0; i < std::max(shown.size(), page.runs.size()); ++i) {
            if (i >= shown.size() || i >= page.runs.size() || shown[i].length != page.runs[i].length ||
                !(shown[i].format == page.runs[i].format))
                return testing::AssertionFailure() << "the looks differ from run " << i;
        }
        return testing::AssertionSuccess();
    }
    // Presses Cancel of the run's progress window once it shows (past the
    // run's first second), noting how much of the page was in by then.
    void CancelOnceShown() {
        QThread::msleep(1100);
        QObject::connect(&cancel, &QTimer::timeout, [this] {
            for (QWidget* window : QApplication::topLevelWidgets()) {
                if (auto* progress = qobject_cast<QProgressDialog*>(window);
                    progress && progress->isVisible()) {
                    cancel.stop();
                    heldAtCancel = box.document()->characterCount() - 1;
                    emit progress->canceled(); // as its Cancel button does
                }
            }
        });
        cancel.start(0);
    }

    platform::RtfDocument page;
    QTimer cancel;
    int heldAtCancel = -1;
};

TEST_F(BoxInPieces, ALongTextGoesInAsOneUndoStepInItsLooks) {
    int heldMidway = -1;
    QMetaObject::invokeMethod(
        qApp, [&] { heldMidway = box.document()->characterCount() - 1; }, Qt::QueuedConnection);
    modMain::LiveRun run(QStringLiteral("Putting it in..."));
    EXPECT_TRUE(box.SetSelRich(page, &run));
    EXPECT_GT(heldMidway, 0);
    EXPECT_LT(heldMidway, PageInLength()) << "the window's messages ran while it went in";
    EXPECT_TRUE(box.Text() == PageIn());
    EXPECT_TRUE(box.Text() == RebuiltCrlf(box.document()));
    EXPECT_TRUE(PageLooks());
    EXPECT_EQ(box.SelStart(), PageIn().size() - 7);
    EXPECT_EQ(box.SelLength(), 0);
    box.Undo();
    EXPECT_EQ(box.Text(), QStringLiteral("before\r\nold\r\nafter"));
    EXPECT_FALSE(box.CanUndo()) << "one undo step took it all out";
}

// An ending while a text goes in keeps it whole at once, without waiting
// for the box to lay the rest out: the document's copy, which the kept copy
// is written from, holds all of it when the ending is heard, and the box is
// spared the rest. Should the ending be called off, the box takes the rest
// too, as the one undo step the text would have been.
TEST_F(BoxInPieces, AnEndingMidwayKeepsTheWholeTextAtOnceAndSparesTheBoxTheRest) {
    const QString pageAlone = QString(page.text).replace(u'\n', QStringLiteral("\r\n"));
    const struct {
        const char* name;
        std::function<bool(modMain::LiveRun&)> put;
        QString whole;   // the text once all is in
        int looksFrom;   // where the page shows in its own looks then (-1: none given)
        bool leavesUndo; // whether one undo step takes it out again
    } cases[] = {
        {"a coloured text in place of the selection",
         [&](modMain::LiveRun& run) { return box.SetSelRich(page, &run); }, PageIn(), 7, true},
        {"a plain text in place of the selection",
         [&](modMain::LiveRun& run) { return box.SetSelText(page.text, &run); }, PageIn(), -1, true},
        {"a page set anew", [&](modMain::LiveRun& run) { return box.SetTextRich(page, &run); }, pageAlone, 0,
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        box.SetText(QStringLiteral("before\nold\nafter"));
        box.SetSelection(8, 3);
        QString kept;
        int heldAtEnding = -1;
        QMetaObject::invokeMethod(
            qApp,
            [&] {
                WorkInFlight::StopAll();
                kept = QString::fromStdU16String(std::u16string(box.Document()->crlfText().whole()));
                heldAtEnding = box.document()->characterCount() - 1;
            },
            Qt::QueuedConnection);
        {
            modMain::LiveRun run(QStringLiteral("Putting it in..."));
            EXPECT_TRUE(c.put(run));
        }
        ASSERT_GT(heldAtEnding, 0) << "the ending was heard";
        EXPECT_LT(heldAtEnding, int(page.text.size())) << "the ending came midway";
        EXPECT_TRUE(kept == c.whole) << "the copy to keep held the whole text when the ending was heard";
        EXPECT_TRUE(box.Text() == c.whole);
        EXPECT_EQ(box.document()->characterCount() - 1, heldAtEnding) << "the box was spared the rest";
        modMain::LiveRun::PutRestsHandedOver();
        EXPECT_TRUE(box.Text() == c.whole);
        EXPECT_TRUE(RebuiltCrlf(box.document()) == c.whole) << "the box took the rest";
        if (c.looksFrom >= 0)
            EXPECT_TRUE(PageLooks(c.looksFrom));
        if (!c.leavesUndo) {
            EXPECT_FALSE(box.CanUndo());
            continue;
        }
        box.Undo();
        EXPECT_EQ(box.Text(), QStringLiteral("before\r\nold\r\nafter"));
        EXPECT_TRUE(box.Text() == RebuiltCrlf(box.document()));
    }
}

// A long text replaced within a live run goes out a piece at a time too,
// each before a piece of what takes its place: the first turn still finds
// the end of the old page. Whatever comes midway, the text ends whole and
// right: all in, kept at once by an ending (the box taking the rest only
// once it is called off), or taken back by Cancel.
TEST_F(BoxInPieces, ALongTextReplacedGoesOutPieceByPiece) {
    platform::RtfDocument lines;
    for (int i = 0; i < 8000; ++i) {
        lines.append(QStringLiteral("<li>"), {true, false, 0x800000});
        lines.append(QStringLiteral("Line %1\n").arg(i), {});
    }
    const QString linesAlone = QString(lines.text).replace(u'\n', QStringLiteral("\r\n"));
    const QString shortText = QStringLiteral("short\r\ntext");
    const QString oldPage = QString(page.text).replace(u'\n', QStringLiteral("\r\n"));
    const struct {
        const char* name;
        std::function<bool(modMain::LiveRun&)> put;
        QString whole; // the text once all is in
        bool leavesUndo;
    } puts[] = {
        {"a short text in place of the page selected",
         [&](modMain::LiveRun& run) { return box.SetSelText(QStringLiteral("short\ntext"), &run); },
         shortText, true},
        {"a coloured text in place of the page selected",
         [&](modMain::LiveRun& run) { return box.SetSelRich(lines, &run); }, linesAlone, true},
        {"a page set anew", [&](modMain::LiveRun& run) { return box.SetTextRich(lines, &run); }, linesAlone,
         false},
    };
    enum class Midway { Nothing, Ending, Cancel };
    for (const auto& p : puts) {
        for (const Midway midway : {Midway::Nothing, Midway::Ending, Midway::Cancel}) {
            SCOPED_TRACE(testing::Message() << p.name << ", midway " << int(midway));
            box.SetTextRich(page);
            box.SetSelection(0, box.TextLen());
            bool oldEndAtFirstTurn = false;
            QString kept;
            QMetaObject::invokeMethod(
                qApp,
                [&] {
                    oldEndAtFirstTurn =
                        RebuiltCrlf(box.document()).contains(QStringLiteral("Paragraph 19999"));
                    if (midway == Midway::Ending) {
                        WorkInFlight::StopAll();
                        kept = QString::fromStdU16String(std::u16string(box.Document()->crlfText().whole()));
                    }
                },
                Qt::QueuedConnection);
            bool in = false;
            {
                modMain::LiveRun run(QStringLiteral("Putting it in..."));
                if (midway == Midway::Cancel)
                    CancelOnceShown();
                in = p.put(run);
            }
            EXPECT_TRUE(oldEndAtFirstTurn) << "the old text went out at once";
            if (midway == Midway::Cancel) {
                ASSERT_GT(heldAtCancel, 0) << "Cancel was pressed";
                heldAtCancel = -1;
                EXPECT_FALSE(in);
                EXPECT_TRUE(box.Text() == oldPage);
                EXPECT_TRUE(RebuiltCrlf(box.document()) == oldPage);
                continue;
            }
            EXPECT_TRUE(in);
            if (midway == Midway::Ending) {
                EXPECT_TRUE(kept == p.whole)
                    << "the copy to keep held the whole text when the ending was heard";
                EXPECT_TRUE(RebuiltCrlf(box.document()).contains(QStringLiteral("Paragraph 19999")))
                    << "the box was spared the rest";
                modMain::LiveRun::PutRestsHandedOver();
            }
            EXPECT_TRUE(box.Text() == p.whole);
            EXPECT_TRUE(RebuiltCrlf(box.document()) == p.whole);
            EXPECT_EQ(box.CanUndo(), p.leavesUndo);
            if (p.leavesUndo) {
                box.Undo();
                EXPECT_TRUE(box.Text() == oldPage) << "one undo step gave the page back";
                EXPECT_TRUE(RebuiltCrlf(box.document()) == oldPage);
                EXPECT_TRUE(PageLooks(0)) << "in its looks, to its end";
            }
        }
    }
}

// Cancel, once the run's progress window shows it, takes out what went in:
// the text, its looks and the selection are as they were.
TEST_F(BoxInPieces, CancelMidwayLeavesTheTextAsItWas) {
    box.SetSelBold(true); // an edit before, which Cancel leaves in place
    modMain::LiveRun run(QStringLiteral("Putting it in..."));
    CancelOnceShown();
    EXPECT_FALSE(box.SetSelRich(page, &run));
    ASSERT_GT(heldAtCancel, 0) << "Cancel was pressed";
    EXPECT_LT(heldAtCancel, PageInLength()) << "Cancel came midway";
    EXPECT_EQ(box.Text(), QStringLiteral("before\r\nold\r\nafter"));
    EXPECT_TRUE(box.Text() == RebuiltCrlf(box.document()));
    EXPECT_EQ(box.SelStart(), 8);
    EXPECT_EQ(box.SelLength(), 3);
    EXPECT_TRUE(box.SelBold());
    EXPECT_FALSE(box.document()->isRedoAvailable()) << "what Cancel took out is no step to redo";
    box.Undo();
    EXPECT_FALSE(box.SelBold()) << "the edit before is the step to undo";
}

// A page set anew within a live run lets the window's messages run while
// it goes in, and leaves nothing to undo, as a page set at once does.
TEST_F(BoxInPieces, APageSetAnewLetsTheWindowRunAndLeavesNothingToUndo) {
    int heldMidway = -1;
    QMetaObject::invokeMethod(
        qApp, [&] { heldMidway = box.document()->characterCount() - 1; }, Qt::QueuedConnection);
    modMain::LiveRun run(QStringLiteral("Opening..."));
    EXPECT_TRUE(box.SetTextRich(page, &run));
    EXPECT_GT(heldMidway, 0);
    EXPECT_LT(heldMidway, int(page.text.size())) << "the window's messages ran while it went in";
    const QString whole = QString(page.text).replace(u'\n', QStringLiteral("\r\n"));
    EXPECT_TRUE(box.Text() == whole);
    EXPECT_TRUE(box.Text() == RebuiltCrlf(box.document()));
    const auto shown = box.RichRange(0, int(page.text.size())).runs;
    ASSERT_EQ(shown.size(), page.runs.size());
    for (std::size_t i = 0; i < shown.size(); ++i)
        ASSERT_TRUE(shown[i].length == page.runs[i].length && shown[i].format == page.runs[i].format) << i;
    EXPECT_EQ(box.SelStart(), 0);
    EXPECT_FALSE(box.CanUndo());
    EXPECT_FALSE(box.document()->isRedoAvailable());
}

// A long page set anew in place of a short text is made aside and goes in
// whole: at every turn the window had meanwhile the box showed the old text
// or the whole page, never a part the user could edit. Keys typed meanwhile
// wait for the run and then go in where the caret stands, at the page's
// start, in the order typed; undoing them gives back the page as it was
// set, with nothing of its load to undo. The marks asked of a page before
// come made with it, and follow the keys.
TEST_F(BoxInPieces, APageSetAnewInPlaceOfAShortTextGoesInWholeAndKeysTypedMeanwhileFollowIt) {
    const std::vector<std::u16string> patterns{u"<p ", u"\r\n"};
    box.Document()->marks(patterns);
    box.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&box, testenv::kWaitMs));
    box.setFocus();
    const int oldLength = box.document()->characterCount() - 1;
    std::vector<int> shownAtTurns;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout,
                     [&] { shownAtTurns.push_back(box.document()->characterCount() - 1); });
    watch.start(0);
    QTimer::singleShot(0, [&] {
        for (const typeahead::Step& step : typeahead::TextSteps(box, QStringLiteral("AB")))
            step();
    });
    {
        modMain::LiveRun run(QStringLiteral("Opening..."));
        EXPECT_TRUE(box.SetTextRich(page, &run));
    }
    watch.stop();
    ASSERT_FALSE(shownAtTurns.empty());
    EXPECT_EQ(shownAtTurns.front(), oldLength) << "the window ran while the page was made";
    for (const int shown : shownAtTurns)
        ASSERT_TRUE(shown == oldLength || shown == int(page.text.size()))
            << "a part of the page showed: " << shown;
    const QString whole = QString(page.text).replace(u'\n', QStringLiteral("\r\n"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return box.TextLen() > whole.size(); }, testenv::kWaitMs));
    EXPECT_TRUE(box.Text() == "AB" + whole);
    EXPECT_TRUE(box.Text() == RebuiltCrlf(box.document()));
    EXPECT_TRUE(PageLooks(2));
    platform::TextMarks rebuilt(patterns);
    rebuilt.rebuild(box.TextCrlf());
    const platform::TextMarks& kept = box.Document()->marks(patterns);
    for (const std::size_t limit :
         {std::size_t(4), std::size_t(40), std::size_t(box.TextLen() / 2), std::size_t(box.TextLen())}) {
        const auto a = kept.lastWithin(limit);
        const auto b = rebuilt.lastWithin(limit);
        ASSERT_EQ(a.has_value(), b.has_value()) << limit;
        if (a)
            EXPECT_TRUE(a->position == b->position && a->pattern == b->pattern) << limit;
    }
    while (box.CanUndo())
        box.Undo();
    EXPECT_TRUE(box.Text() == whole) << "only the keys typed were undone";
    EXPECT_TRUE(RebuiltCrlf(box.document()) == whole);
    EXPECT_TRUE(PageLooks(0));
}

// A page made aside comes with its layout, made there too: Qt passes over
// every block as a document takes a layout, which on a long page would hold
// the window as it is taken in. The layout it keeps lays a block's looks
// when the block is first laid out, as the layout of a page set here does.
TEST(BoxDocument, APageMadeAsideKeepsItsLayoutAndLaysTheLooksOfEachBlockShown) {
    QString text;
    for (int i = 0; i < 3000; ++i)
        text += QStringLiteral("<b>line %1\n").arg(i);
    auto doc = std::make_unique<QTextDocument>();
    QTextCursor(doc.get()).insertText(text);
    RichTextBoxDocument::LayOut(*doc);
    const QAbstractTextDocumentLayout* madeWith = doc->documentLayout();
    RichTextBoxDocument::Made made;
    made.doc = std::move(doc);
    RichTextBoxDocument::WriteCrlf(made.crlf, text);
    const int farLine = 2500;
    const int far = int(text.indexOf(QStringLiteral("<b>line %1\n").arg(farLine)));
    made.looks.reset({{far, 3, 0}}); // the far line's "<b>"
    made.lookKeys = {{true, false, 0x800000}};

    RichTextBoxDocument into;
    const std::unique_ptr<QTextDocument> old = into.adopt(std::move(made), Qt::black);
    QTextDocument& taken = *into.textDocument();
    EXPECT_EQ(taken.documentLayout(), madeWith) << "taken in without being laid out anew";
    const QTextBlock block = taken.findBlockByNumber(farLine);
    ASSERT_EQ(block.position(), far);
    ASSERT_EQ(block.layout()->lineCount(), 0) << "not laid out before it is shown";
    taken.documentLayout()->blockBoundingRect(block);
    const QList<QTextLayout::FormatRange> drawn = block.layout()->formats();
    ASSERT_EQ(drawn.size(), 1);
    EXPECT_EQ(drawn.front().start, 0);
    EXPECT_EQ(drawn.front().length, 3);
    EXPECT_EQ(drawn.front().format.fontWeight(), QFont::Bold);
}

// Cancel while a page is set anew leaves the text, its looks, the
// selection and the undo stack as they were.
TEST_F(BoxInPieces, CancelWhileAPageIsSetAnewLeavesAllAsItWas) {
    box.SetSelBold(true);
    modMain::LiveRun run(QStringLiteral("Opening..."));
    CancelOnceShown();
    EXPECT_FALSE(box.SetTextRich(page, &run));
    ASSERT_GT(heldAtCancel, 0) << "Cancel was pressed";
    EXPECT_LT(heldAtCancel, int(page.text.size())) << "Cancel came midway";
    EXPECT_EQ(box.Text(), QStringLiteral("before\r\nold\r\nafter"));
    EXPECT_TRUE(box.Text() == RebuiltCrlf(box.document()));
    EXPECT_EQ(box.SelStart(), 8);
    EXPECT_EQ(box.SelLength(), 3);
    EXPECT_TRUE(box.SelBold());
    EXPECT_FALSE(box.document()->isRedoAvailable());
    ASSERT_TRUE(box.CanUndo());
    box.Undo();
    EXPECT_FALSE(box.SelBold()) << "the edit before is still the step to undo";
}

// Many ranges replaced within a live run go in a piece at a time, the
// window's messages running between pieces, as one undo step: here "teh"
// by "the!" on each of 20,000 coloured lines. What comes midway is a message
// the run lets through (an ending, Cancel) or nothing.
TEST_F(Box, ManyRangesGoInOverTheRunsLoopTurnsAsOneStep) {
    using Cancel = RichTextBox::CancelMidway;
    const auto pageWith = [](const QString& word) {
        platform::RtfDocument page;
        for (int i = 0; i < 20000; ++i) {
            page.append(QStringLiteral("<p>"), {true, false, 0x800000});
            page.append(QStringLiteral("Line %1 of %2 page\n").arg(i).arg(word), {});
        }
        RichTextBox box;
        box.SetTextRich(page);
        return std::pair{box.Text(), box.TextRTF()};
    };
    const auto [before, beforeRtf] = pageWith(QStringLiteral("teh"));
    const auto [after, afterRtf] = pageWith(QStringLiteral("the!"));
    std::vector<std::pair<long, long>> ranges;
    for (qsizetype at = before.indexOf(QStringLiteral("teh")); at >= 0; at = before.indexOf("teh", at + 3))
        ranges.emplace_back(long(at), 3L);
    // The progress window with Cancel shows past a run's first second.
    const auto pressCancel = [] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (auto* progress = qobject_cast<QProgressDialog*>(window); progress && progress->isVisible()) {
                emit progress->canceled(); // as its Cancel button does
                return true;
            }
        }
        return false;
    };
    const struct {
        const char* name;
        std::function<bool()> midway; // true once done
        Cancel cancel;
        bool replaced;
    } cases[] = {
        {"nothing", [] { return true; }, Cancel::TakeBack, true},
        {"an ending, then called off",
         [] {
             WorkInFlight::StopAll();
             return true;
         },
         Cancel::TakeBack, true},
        {"Cancel, taking back", pressCancel, Cancel::TakeBack, false},
        {"Cancel, finishing", pressCancel, Cancel::Finish, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        box.SetTextRTF(beforeRtf);
        box.SetSelection(5, 2);
        QString textMidway, copyMidway;
        QTimer midway;
        QObject::connect(&midway, &QTimer::timeout, [&] {
            textMidway = RebuiltCrlf(box.document());
            if (!c.midway())
                return;
            midway.stop();
            copyMidway = QString::fromStdU16String(std::u16string(box.Document()->crlfText().whole()));
        });
        midway.start(0);
        modMain::LiveRun run(QStringLiteral("Replacing..."));
        QThread::msleep(1100);
        EXPECT_EQ(box.ReplaceRanges(ranges, QStringLiteral("the!"), &run, c.cancel), c.replaced);
        ASSERT_FALSE(textMidway.isEmpty()) << "the window's messages ran while the ranges went in";
        EXPECT_TRUE(textMidway.contains("teh") && textMidway.contains("the!")) << "they ran midway";
        if (QString(c.name).startsWith("an ending")) {
            EXPECT_TRUE(copyMidway == after) << "the copy to keep holds every replacement at once";
            EXPECT_TRUE(box.Text() == after);
            EXPECT_TRUE(RebuiltCrlf(box.document()).contains("teh")) << "the box was spared the rest";
            modMain::LiveRun::PutRestsHandedOver();
        }
        EXPECT_TRUE(box.Text() == RebuiltCrlf(box.document()));
        EXPECT_TRUE(box.TextRTF() == (c.replaced ? afterRtf : beforeRtf)) << "the text in its looks";
        if (!c.replaced) {
            EXPECT_EQ(box.SelStart(), 5);
            EXPECT_EQ(box.SelLength(), 2);
            continue;
        }
        box.Undo();
        EXPECT_TRUE(box.TextRTF() == beforeRtf) << "one undo step takes them all out";
        EXPECT_FALSE(box.CanUndo());
        box.document()->redo(); // as the box's redo key does
        box.Document()->settleLooks();
        EXPECT_TRUE(box.TextRTF() == afterRtf) << "and one redo puts them back";
    }
}

// The first piece of ranges follows whatever the caller did since the
// window's last turn (searching the page, working out the ranges): once the
// turn is due, only a few ranges go in before it comes, not a whole piece.
TEST_F(Box, TheFirstPieceOfRangesAfterALongWaitLetsTheWindowInAtOnce) {
    QString page;
    for (int i = 0; i < 20000; ++i)
        page += QStringLiteral("Line %1 teh\n").arg(i);
    box.SetText(page);
    std::vector<std::pair<long, long>> ranges;
    for (qsizetype at = page.indexOf(QStringLiteral("teh")); at >= 0; at = page.indexOf("teh", at + 3))
        ranges.emplace_back(long(at), 3L);
    modMain::LiveRun run(QStringLiteral("Replacing..."));
    ASSERT_TRUE(run.Waiting());
    QThread::msleep(modMain::PendingEventsIntervalMs); // the turn is due by now
    qsizetype inAtTheTurn = -1;
    QTimer turn;
    turn.setSingleShot(true);
    QObject::connect(&turn, &QTimer::timeout,
                     [&] { inAtTheTurn = RebuiltCrlf(box.document()).count(QStringLiteral("the!")); });
    turn.start(0);
    ASSERT_TRUE(box.ReplaceRanges(ranges, QStringLiteral("the!"), &run, RichTextBox::CancelMidway::Finish));
    EXPECT_GT(inAtTheTurn, 0) << "the window's turn came after the first piece";
    EXPECT_LE(inAtTheTurn, 16) << "a few ranges, not a piece's share of time";
    EXPECT_EQ(box.Text().count(QStringLiteral("the!")), 20000);
}

// The copy of the text takes ranges replaced as they are made, never read
// back from the document: it stays the text the document holds however the
// ranges cut it, tells a change only when the characters changed, and the
// next edit after ranges that changed nothing is taken as it comes.
TEST_F(Box, RangesReplacedLeaveTheCopyExactAndTellOnlyRealChanges) {
    const QString text = QStringLiteral("ab\r\ncd teh\r\n\r\nteh ef");
    const struct {
        const char* name;
        std::vector<std::pair<long, long>> ranges;
        QString with;
        QString after;
    } cases[] = {
        {"words", {{7, 3}, {14, 3}}, "the", "ab\r\ncd the\r\n\r\nthe ef"},
        {"by line breaks", {{7, 3}, {14, 3}}, "a\nb", "ab\r\ncd a\r\nb\r\n\r\na\r\nb ef"},
        {"deleted", {{6, 4}, {14, 4}}, "", "ab\r\ncd\r\n\r\nef"},
        {"starting and ending inside line breaks", {{3, 4}, {11, 2}}, "X", "abXtehX\r\nteh ef"},
        {"by kept separators",
         {{7, 3}},
         QString::fromUtf16(u"p\u2029q\u2028r"),
         QString::fromUtf16(u"ab\r\ncd p\u2029q\u2028r\r\n\r\nteh ef")},
        {"by the very text", {{7, 3}, {14, 3}}, "teh", text},
        {"by nothing, empty", {{7, 0}, {14, 0}}, "", text},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        box.SetText(text);
        QSignalSpy changes(&box, &RichTextBox::Change);
        box.ReplaceRanges(c.ranges, c.with);
        EXPECT_TRUE(box.Text() == c.after) << box.Text().toStdString();
        EXPECT_TRUE(box.Text() == RebuiltCrlf(box.document()));
        EXPECT_EQ(changes.count(), c.after == text ? 0 : 1);
        box.SetSelStart(0);
        Type("z");
        EXPECT_TRUE(box.Text() == "z" + c.after) << "the next edit is taken";
        EXPECT_TRUE(box.Text() == RebuiltCrlf(box.document()));
        box.Undo();
        if (c.after != text)
            box.Undo();
        EXPECT_TRUE(box.Text() == text) << box.Text().toStdString();
        box.document()->redo();
        EXPECT_TRUE(box.Text() == RebuiltCrlf(box.document())) << "and again through redo";
    }
}

TEST_F(Box, RichTextWithOddBreaksKeepsCopyAndLooksInStep) {
    box.SetTextRTF(QString::fromUtf16(
        uR"({\rtf1{\colortbl ;\red255\green0\blue0;}a\'0d\'0ab\u8233?c\u8232?d\u-560?e\cf1 red\par})"));
    EXPECT_EQ(box.Text(), RebuiltCrlf(box.document()));
    EXPECT_EQ(box.Text(), QString::fromUtf16(u"a\r\n\r\nb\u2029c\u2028d\uFDD0e"
                                             u"red\r\n"));
    box.SetSelection(box.Text().indexOf("red"), 3);
    EXPECT_EQ(box.SelText(), "red");
    EXPECT_EQ(box.SelColor(), 255);
    box.SetSelection(box.Text().indexOf('e'), 1);
    EXPECT_NE(box.SelColor(), 255);
}

// The text reads back exactly as it was set, whatever Qt's document makes of
// its characters, and stays exact through edits, undo and the RTF round trip.
TEST_F(Box, SeparatorsAndSpacesAreKeptAsTheyAre) {
    const QString kept = QString::fromUtf16(u"\u2028\u2029\uFDD0\uFDD1\u00A0\uFDEF\u3000");
    const QString text = "<p>a" + kept + "b</p>\r\n<i>" + kept + "</i>";
    box.SetText(text);
    EXPECT_EQ(box.Text(), text);
    EXPECT_EQ(box.TextLen(), text.size());
    EXPECT_EQ(box.LineCount(), 2);
    const long b = text.indexOf('b');
    box.SetSelection(b, 1);
    EXPECT_EQ(box.SelText(), "b");
    EXPECT_EQ(box.ToCrlfPosition(box.ToQtPosition(b)), b);
    box.SetSelection(text.indexOf(kept), kept.size());
    EXPECT_EQ(box.SelText(), kept);

    QString expected = text;
    box.SetSelStart(b);
    Type("x");
    expected.insert(b, 'x');
    box.SetSelStart(0);
    box.SetSelText("y" + kept);
    expected.insert(0, "y" + kept);
    box.SetSelection(0, expected.size());
    box.SetSelColor(0x0000FF); // a look over them changes no character
    EXPECT_EQ(box.Text(), expected);

    const QString rtf = box.TextRTF();
    box.SetTextRTF(rtf);
    EXPECT_EQ(box.Text(), expected);
    box.SetSelection(0, 1 + kept.size());
    box.Copy();
    box.SetSelStart(box.TextLen());
    box.Paste();
    EXPECT_EQ(box.Text(), expected + "y" + kept);
    box.Undo();
    EXPECT_EQ(box.Text(), expected);
}

// A text of many runs goes in with its commonest look and the other looks
// lie over it. Whatever reads, edits or undoes it sees every look in its
// place, and the looks never become undo steps of their own.
class ManyRuns : public Box {
protected:
    void SetUp() override {
        Box::SetUp();
        for (int i = 0; i < 3000; ++i) {
            rich.append(QStringLiteral("<td>"), {true, false, 0x800000});
            rich.append(QStringLiteral("cell %1").arg(i) + (i % 7 == 0 ? QStringLiteral("\n") : QString()),
                        {});
            rich.append(QStringLiteral(" "), {false, true, 0x008000});
        }
        box.SetTextRTF(platform::RtfWriter::Write(rich));
        rich = platform::RtfReader::Read(platform::RtfWriter::Write(rich)); // looks as the box reads them
    }

    // The runs of the box over the whole text, line breaks as one character.
    std::vector<platform::RtfRun> Runs() {
        return box.RichRange(0, box.document()->characterCount() - 1).runs;
    }

    platform::RtfDocument rich;
};

bool SameRuns(const std::vector<platform::RtfRun>& a, const std::vector<platform::RtfRun>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const auto& x, const auto& y) {
        return x.length == y.length && x.format == y.format;
    });
}

TEST_F(ManyRuns, ReadingSeesEveryLook) {
    ASSERT_TRUE(box.Document()->hasLooks()); // else this suite tests nothing
    EXPECT_TRUE(SameRuns(Runs(), rich.runs));
    EXPECT_EQ(box.TextRTF(), platform::RtfWriter::Write([&] {
                  platform::RtfDocument d = rich;
                  d.fontName = box.FontName();
                  d.fontSizeHalfPoints = static_cast<int>(std::lround(box.FontSize() * 2));
                  return d;
              }()));
}

TEST_F(ManyRuns, TypedTextTakesTheLookBeforeItAndUndoTakesOnlyTheTyping) {
    const QString before = box.TextRTF();
    const long middle = box.Text().indexOf(QStringLiteral("<td>cell 1500")) + 4; // after a "<td>"
    box.SetSelStart(middle);
    Type("x");
    EXPECT_EQ(box.Text().mid(middle - 4, 10), QStringLiteral("<td>xcell "));
    box.SetSelection(middle, 1);
    EXPECT_EQ(box.SelColor(), 0x800000);
    EXPECT_TRUE(box.SelBold());
    box.Undo();
    EXPECT_FALSE(box.CanUndo());
    EXPECT_EQ(box.TextRTF(), before);
}

// Each way of removing text under the looks, undone: every look is back.
TEST_F(ManyRuns, UndoingARemovalBringsItsLooksBack) {
    const QString before = box.TextRTF();
    const long start = box.Text().indexOf(QStringLiteral("cell 20 ")) + 2;
    const std::vector<std::pair<const char*, std::function<void()>>> removals = {
        {"Delete over a selection",
         [&] {
             box.SetSelection(start, 300);
             Key(Qt::Key_Delete);
         }},
        {"Backspace",
         [&] {
             box.SetSelStart(start + 7);
             Key(Qt::Key_Backspace);
         }},
        {"typing over a selection",
         [&] {
             box.SetSelection(start, 300);
             Type("z");
         }},
        {"cut",
         [&] {
             box.SetSelection(start, 300);
             box.Cut();
         }},
        {"replacing the selection",
         [&] {
             box.SetSelection(start, 300);
             box.SetSelText("new");
         }},
        {"replacing ranges",
         [&] {
             box.ReplaceRanges({{start, 3}, {start + 200, 3}, {start + 600, 3}}, "Q");
         }},
    };
    for (const auto& [name, remove] : removals) {
        SCOPED_TRACE(name);
        remove();
        ASSERT_NE(box.TextRTF(), before);
        box.Undo();
        EXPECT_EQ(box.TextRTF(), before);
        EXPECT_FALSE(box.CanUndo());
    }
}

TEST_F(ManyRuns, ReplacingRangesKeepsTheLooksBetweenThemThroughUndoAndRedo) {
    const long start = box.Text().indexOf(QStringLiteral("cell 20 "));
    box.ReplaceRanges({{start, 4}, {start + 900, 4}}, "CELL");
    const QString after = box.TextRTF();
    std::vector<platform::RtfRun> expected = rich.runs; // "cell" for "cell": the same length, the same look
    EXPECT_TRUE(SameRuns(Runs(), expected));
    box.Undo();
    EXPECT_TRUE(SameRuns(Runs(), rich.runs));
    QTest::keyClick(&box, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier); // redo
    EXPECT_EQ(box.TextRTF(), after);
}

// A piece of many runs goes in as one insertion with its looks laid over
// it. Over each page it must show what an insertion run by run shows (the
// box makes that one within an outer edit block), be one undo step that
// gives the page back, and come back whole on redo.
TEST(RichTextBoxPieces, ALargePieceShowsWhatInsertingItRunByRunShowsAndIsOneUndoStep) {
    platform::RtfDocument piece;
    for (int i = 0; i < 2000; ++i) {
        piece.append(QStringLiteral("<p class=x>"), {true, false, 0x800000});
        piece.append(QStringLiteral("one &amp; %1").arg(i) + (i % 5 == 0 ? QStringLiteral("\n") : QString()),
                     {});
        piece.append(QStringLiteral("<!-- note -->"), {false, true, 0x008000});
    }
    const QString rtf = platform::RtfWriter::Write(piece);
    platform::RtfDocument coloured;
    for (int i = 0; i < 3000; ++i) {
        coloured.append(QStringLiteral("<td>"), {true, false, 0x000080});
        coloured.append(QStringLiteral("cell %1\n").arg(i), {});
    }
    struct Page {
        const char* name;
        QString rtf;
        long start;
        long length;
    };
    const Page pages[] = {
        {"an empty page", QString(), 0, 0},
        {"plain lines, a selection over a line break", QStringLiteral("abc\r\ndef\r\n"), 2, 4},
        {"a page of laid looks, a selection inside it", platform::RtfWriter::Write(coloured), 4000, 9000},
        {"a page of laid looks, all of it", platform::RtfWriter::Write(coloured), 0, 1 << 20},
    };
    const auto redo = [](RichTextBox& b) {
        QTest::keyClick(&b, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    };
    for (const Page& page : pages) {
        SCOPED_TRACE(page.name);
        RichTextBox box;
        RichTextBox runByRun;
        for (RichTextBox* b : {&box, &runByRun}) {
            b->SetTextRTF(page.rtf);
            b->SetSelection(page.start, page.length);
        }
        const QString before = box.TextRTF();
        box.SetSelRTF(rtf);
        runByRun.BeginEditBlock();
        runByRun.SetSelRTF(rtf);
        runByRun.EndEditBlock();
        ASSERT_TRUE(box.Document()->hasLooks()); // else the piece went in run by run
        const QString after = runByRun.TextRTF();
        EXPECT_EQ(box.Text(), runByRun.Text());
        EXPECT_EQ(box.TextRTF().toStdString(), after.toStdString());
        EXPECT_EQ(box.SelStart(), runByRun.SelStart());
        EXPECT_EQ(box.SelLength(), 0);
        box.Undo();
        EXPECT_EQ(box.TextRTF().toStdString(), before.toStdString());
        EXPECT_FALSE(box.CanUndo());
        redo(box);
        EXPECT_EQ(box.TextRTF().toStdString(), after.toStdString());
        // What is typed next takes the same look.
        runByRun.Undo();
        redo(runByRun);
        for (RichTextBox* b : {&box, &runByRun})
            QTest::keyClicks(b, QStringLiteral("z"));
        EXPECT_EQ(box.TextRTF().toStdString(), runByRun.TextRTF().toStdString());
    }
}

TEST_F(ManyRuns, AFormatSetOverLooksMergesIntoThemAndUndoes) {
    const QString before = box.TextRTF();
    box.SetSelection(0, 13); // "<td>cell 0\r\n "
    box.SetSelItalic(true);
    const std::vector<platform::RtfRun> runs = box.RichRange(0, 12).runs;
    ASSERT_EQ(runs.size(), 3u);
    for (std::size_t i = 0; i < runs.size(); ++i) {
        platform::RtfCharFormat look = rich.runs[i].format;
        look.italic = true;
        EXPECT_EQ(runs[i].format, look);
    }
    box.Undo();
    EXPECT_EQ(box.TextRTF(), before);
}

TEST_F(ManyRuns, TheLinesOnScreenDrawTheLooks) {
    box.resize(400, 300);
    box.show();
    QApplication::processEvents();
    const QTextBlock first = box.document()->firstBlock();
    const QList<QTextLayout::FormatRange> drawn = first.layout()->formats();
    ASSERT_FALSE(drawn.isEmpty());
    EXPECT_EQ(drawn.front().start, 0);
    EXPECT_EQ(drawn.front().length, 4); // "<td>"
    EXPECT_EQ(drawn.front().format.fontWeight(), QFont::Bold);
    box.SetSelStart(0);
    Type("ab");
    QApplication::processEvents();
    EXPECT_EQ(box.document()->firstBlock().layout()->formats().front().start, 2); // moved with the text
}

// The look of each character of a rich text but its line breaks, which
// show none.
std::vector<platform::RtfCharFormat> LooksOfCharacters(const platform::RtfDocument& rich) {
    std::vector<platform::RtfCharFormat> out;
    qsizetype at = 0;
    for (const platform::RtfRun& run : rich.runs) {
        for (qsizetype i = 0; i < run.length && at < rich.text.size(); ++i, ++at) {
            if (rich.text[at] != u'\n')
                out.push_back(run.format);
        }
    }
    return out;
}

// A whole page's looks read a stretch at a time, as a print reads them
// within a live run, are the page as it went in: a line break falling at
// the end of a stretch, just after it or just before it stays one break,
// and every look is where it was.
TEST_F(Box, LooksReadInStretchesAreThePageWhereverALineBreakFalls) {
    const platform::RtfCharFormat looks[] = {{true, false, 0x800000}, {}, {false, true, 0x008000}};
    constexpr int kStretch = 1 << 18; // the CR-LF characters read at a time
    // The first break's CR at each place about the first stretch's end.
    for (const int cr : {kStretch - 2, kStretch - 1, kStretch}) {
        SCOPED_TRACE(cr);
        platform::RtfDocument page;
        QString text;
        for (int line = 0; text.size() + 2 * (line + 1) + 100 < cr; ++line)
            text += QStringLiteral("<td>%1</td>").arg(line).leftJustified(98, u'.') + u'\n';
        text += QString(cr - text.size() - text.count(u'\n'), u'a') + u'\n';
        while (text.size() < 3 * kStretch)
            text += QStringLiteral("<td>cell</td>\n");
        page.text = text;
        for (qsizetype at = 0; at < text.size(); at += 37)
            page.addRun(std::min<qsizetype>(37, text.size() - at), looks[(at / 37) % 3]);
        box.SetTextRich(page);
        int told = 0;
        const std::optional<platform::RtfDocument> read = box.TextLooks([&](qint64, qint64) {
            ++told;
            return true;
        });
        ASSERT_TRUE(read);
        EXPECT_GT(told, 1);
        EXPECT_EQ(read->text, page.text);
        EXPECT_EQ(LooksOfCharacters(*read), LooksOfCharacters(page));
        // Told to stop, the read gives nothing, whichever stretch it is at.
        for (const int stopAt : {1, told / 2, told}) {
            int turns = 0;
            EXPECT_FALSE(box.TextLooks([&](qint64, qint64) { return ++turns < stopAt; }));
        }
    }
}

// Looks laid on the text again, as a recolouring lays them, change no
// character and no format: the undo stack stays as it is, however often
// the looks change. Each undo afterwards takes back an edit of the user's
// and leaves the new looks on the rest; a format set afterwards shows over
// them and its undo brings them back. Text of a few looks holds them as
// formats, text of many has them laid over it: both take the new looks.
TEST_F(Box, LooksLaidAgainKeepTheUndoStackAndShowOverEveryFormat) {
    const platform::RtfCharFormat looks[] = {{true, false, 0x0000C0}, {false, true, 0x008000}, {}};
    for (const int cells : {20, 3000}) {
        SCOPED_TRACE(cells);
        platform::RtfDocument rich;
        for (int i = 0; i < cells; ++i) {
            rich.append(QStringLiteral("<td>"), {true, false, 0x800000});
            rich.append(QStringLiteral("cell %1").arg(i) + (i % 7 == 0 ? QStringLiteral("\n") : QString()),
                        {});
        }
        box.SetTextRTF(platform::RtfWriter::Write(rich));
        ASSERT_EQ(box.Document()->hasLooks(), cells > 1000); // else one of the two is not tested
        const QString original = box.Text();
        box.SetSelStart(30);
        Type("typed");
        const QString typed = box.Text();
        box.SetSelection(10, 12);
        Key(Qt::Key_Delete);
        const QString edited = box.Text();
        const int undoSteps = box.document()->availableUndoSteps();
        // New looks in turns of five characters, laid ten times over.
        platform::RtfDocument wanted;
        for (int round = 0; round < 10; ++round) {
            wanted = {};
            wanted.text = QString(edited).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
            for (qsizetype at = 0; at < wanted.text.size(); at += 5)
                wanted.addRun(std::min<qsizetype>(5, wanted.text.size() - at), looks[(at / 5 + round) % 3]);
            box.Relook(wanted);
        }
        EXPECT_EQ(box.document()->availableUndoSteps(), undoSteps);
        EXPECT_EQ(box.Text(), edited);
        const auto shown = [&] {
            return LooksOfCharacters(box.RichRange(0, box.document()->characterCount() - 1));
        };
        const std::vector<platform::RtfCharFormat> all = LooksOfCharacters(wanted);
        EXPECT_EQ(shown(), all);
        // Text typed after a character takes its new look.
        box.SetSelStart(3);
        Type("w");
        EXPECT_EQ(LooksOfCharacters(box.RichRange(3, 4)), std::vector{all[2]});
        box.Undo();
        EXPECT_EQ(box.Text(), edited);
        // A format set over the new looks shows, and undoes back to them.
        box.SetSelection(0, 7);
        box.SetSelItalic(true);
        std::vector<platform::RtfCharFormat> italic = all;
        for (int i = 0; i < 7; ++i)
            italic[static_cast<std::size_t>(i)].italic = true;
        EXPECT_EQ(shown(), italic);
        box.Undo();
        EXPECT_EQ(shown(), all);
        // The removal comes back; the text before it keeps the new looks.
        box.Undo();
        EXPECT_EQ(box.Text(), typed);
        const std::vector<platform::RtfCharFormat> undone = shown();
        EXPECT_TRUE(std::equal(all.begin(), all.begin() + 10, undone.begin()));
        while (box.CanUndo())
            box.Undo();
        EXPECT_EQ(box.Text(), original);
    }
}

// Looks laid on a long page again tell their runner how far they are as
// they go over its lines, so the window can turn meanwhile; told to stop,
// they leave the page its looks as they were.
TEST_F(Box, LooksLaidAgainOnALongPageTellTheirProgressAndStopWhenTold) {
    QString text;
    while (text.size() < 400000)
        text += QStringLiteral("<td>cell</td>\n");
    box.SetText(text);
    platform::RtfDocument wanted;
    wanted.text = text;
    wanted.addRun(text.size(), {true, false, 0x800000});
    const auto shown = [&] {
        return LooksOfCharacters(box.RichRange(0, box.document()->characterCount() - 1));
    };
    const std::vector<platform::RtfCharFormat> before = shown();
    ASSERT_NE(before, LooksOfCharacters(wanted));
    for (const int stopAt : {1, 3}) {
        SCOPED_TRACE(stopAt);
        int turns = 0;
        EXPECT_FALSE(box.Relook(wanted, [&](qint64, qint64) { return ++turns < stopAt; }));
        EXPECT_EQ(shown(), before);
    }
    int told = 0;
    EXPECT_TRUE(box.Relook(wanted, [&](qint64, qint64) { return ++told > 0; }));
    EXPECT_GT(told, 3);
    EXPECT_EQ(shown(), LooksOfCharacters(wanted));
}

TEST_F(Box, MarksFollowTheTextThroughEditsAndUndo) {
    box.SetText("<p>a</p>\n<p>b</p>");
    const std::vector<std::u16string> comments = {u"<!--", u"-->"};
    EXPECT_FALSE(box.Document()->marks(comments).lastWithin(box.TextLen()));
    box.SetSelStart(10); // start of the second line
    Type("<!-- x -->");
    const auto mark = box.Document()->marks(comments).lastWithin(box.TextLen());
    ASSERT_TRUE(mark);
    EXPECT_EQ(mark->position, 17u); // the "-->"
    EXPECT_EQ(box.Document()->marks(comments).lastWithin(17)->position, 10u);
    while (box.CanUndo())
        box.Undo();
    EXPECT_FALSE(box.Document()->marks(comments).lastWithin(box.TextLen()));
}

// Laying a line's looks on again after a keystroke must not make the view
// lay out and paint every line again.
TEST_F(ManyRuns, TypingRedrawsOnlyItsOwnLine) {
    box.resize(400, 300);
    box.show();
    QApplication::processEvents();
    box.SetSelStart(2); // inside the first "<td>"
    QApplication::processEvents();
    QSignalSpy whole(box.document()->documentLayout(), &QAbstractTextDocumentLayout::update);
    QSignalSpy line(qobject_cast<QPlainTextDocumentLayout*>(box.document()->documentLayout()),
                    &QPlainTextDocumentLayout::updateBlock);
    Type("x");
    EXPECT_EQ(whole.count(), 0);
    EXPECT_GE(line.count(), 1);
    // "<t" and "d>" drawn in their look; the typed "x" holds it as its own format.
    const QList<QTextLayout::FormatRange> drawn = box.document()->firstBlock().layout()->formats();
    ASSERT_GE(drawn.size(), 2);
    EXPECT_EQ(drawn[0].length, 2);
    EXPECT_EQ(drawn[1].start, 3);
}

// Lines shown keep their shaped text for the next paint, but only the last
// few hundred: scrolling through a large page must not keep it all.
TEST_F(ManyRuns, OnlyTheLinesLastShownKeepTheirShapedText) {
    box.resize(400, 300);
    box.show();
    QApplication::processEvents();
    ASSERT_GT(box.document()->blockCount(), 400); // more lines than are kept
    for (int line = 0; line < box.document()->blockCount(); line += 10) {
        box.LineScroll(10);
        QApplication::processEvents();
    }
    int keeping = 0;
    for (QTextBlock b = box.document()->firstBlock(); b.isValid(); b = b.next())
        keeping += b.layout()->cacheEnabled() ? 1 : 0;
    EXPECT_GT(keeping, 10);
    EXPECT_LE(keeping, 256);
}

TEST_F(ManyRuns, LooksFollowTextEditedBehindTheBox) {
    QTextCursor c(box.document());
    c.setPosition(5); // from "ell 0" of the first line into the "<td>" after it
    c.setPosition(14, QTextCursor::KeepAnchor);
    c.insertText(QStringLiteral("ABC"));
    EXPECT_EQ(box.Text().left(21), QStringLiteral("<td>cABCd>cell 1 <td>"));
    // The looks around stay in place; "ABC", inserted past the box, takes the
    // text's commonest look.
    std::vector<platform::RtfRun> expected = {
        {4, rich.runs[0].format}, {4, rich.runs[1].format}, {2, rich.runs[0].format}};
    expected.insert(expected.end(), rich.runs.begin() + 4, rich.runs.end());
    EXPECT_TRUE(SameRuns(Runs(), expected));
}

TEST_F(Box, ChangeKindsAndProtectionNotices) {
    box.SetText("ab\ncd");
    QSignalSpy notices(&box, &RichTextBox::Protected);
    Type("x"); // not protected yet: the kind is kept, no notice
    EXPECT_EQ(box.LastChangeKind(), RichTextBox::ChangeTyping);
    EXPECT_EQ(notices.count(), 0);

    box.SetCharFormat({RichTextBox::CFM_PROTECTED, RichTextBox::CFE_PROTECTED, 0}, RichTextBox::SCF_ALL);
    ASSERT_TRUE(box.IsProtected());
    box.SetSelStart(5); // start of "cd"
    Key(Qt::Key_Backspace);
    ASSERT_EQ(notices.count(), 1);
    EXPECT_EQ(notices.last().at(0).toInt(), RichTextBox::MsgKeyDown);
    EXPECT_EQ(notices.last().at(1).toInt(), 8);
    EXPECT_EQ(notices.last().at(3).toInt() - notices.last().at(2).toInt(), 2); // the whole line break
    EXPECT_EQ(box.LastChangeKind(), RichTextBox::ChangeBackspace);
    EXPECT_EQ(box.Text(), "xabcd");

    Key(Qt::Key_Delete);
    EXPECT_EQ(box.LastChangeKind(), RichTextBox::ChangeDelete);
    Key(Qt::Key_Left);
    EXPECT_EQ(box.LastChangeKind(), RichTextBox::ChangeDelete); // an arrow changes nothing
    Type("q");
    EXPECT_EQ(notices.last().at(0).toInt(), RichTextBox::MsgChar);
    EXPECT_EQ(box.LastChangeKind(), RichTextBox::ChangeTyping);
    // An emoji typed is a typed character like any other.
    Key(Qt::Key_Delete);
    const int typedBefore = notices.count();
    QTest::sendKeyEvent(QTest::Click, &box, Qt::Key_unknown, QStringLiteral("\U0001F600"), Qt::NoModifier);
    ASSERT_EQ(notices.count(), typedBefore + 1);
    EXPECT_EQ(notices.last().at(0).toInt(), RichTextBox::MsgChar);
    EXPECT_EQ(notices.last().at(1).toInt(), 0x1F600);
    EXPECT_EQ(box.LastChangeKind(), RichTextBox::ChangeTyping);
    box.SetSelection(0, 2);
    box.Cut();
    EXPECT_EQ(box.LastChangeKind(), RichTextBox::ChangeCut);
    box.Paste();
    EXPECT_EQ(box.LastChangeKind(), RichTextBox::ChangePaste);
    EXPECT_EQ(notices.last().at(0).toInt(), RichTextBox::MsgPaste);
    box.Undo();
    EXPECT_EQ(box.LastChangeKind(), RichTextBox::ChangeOther);
    box.SetSelText("zz");
    EXPECT_EQ(box.LastChangeKind(), RichTextBox::ChangeTyping);
    EXPECT_EQ(notices.last().at(0).toInt(), RichTextBox::MsgReplaceSel);
    const int before = notices.count();
    box.SetSelColor(255);
    EXPECT_EQ(notices.last().at(0).toInt(), RichTextBox::MsgSetCharFormat);
    EXPECT_EQ(box.LastChangeKind(), RichTextBox::ChangeTyping);
    EXPECT_EQ(notices.count(), before + 1);

    box.SetText("new"); // new text is not protected
    EXPECT_FALSE(box.IsProtected());
}

TEST_F(Box, ChangeOnlyForTextAndOneSelChangePerSelection) {
    box.SetText("<p>Hello</p>");
    QSignalSpy changes(&box, &RichTextBox::Change);
    QSignalSpy selections(&box, &RichTextBox::SelChange);
    box.SetSelection(3, 5);
    EXPECT_EQ(selections.count(), 1);
    box.SetSelection(3, 5);
    EXPECT_EQ(selections.count(), 1);
    box.SetSelColor(0x0000FF);
    box.SetSelBold(true);
    EXPECT_EQ(changes.count(), 0);
    box.SetTextRTF(box.TextRTF()); // same characters, only the look again
    EXPECT_EQ(changes.count(), 0);
    selections.clear();
    box.SetSelection(0, 0); // where the new text left the caret: no notice
    box.SetSelRTF(R"({\rtf1{\colortbl \red255\green0\blue0;}\cf0 a\par b})");
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(selections.count(), 1); // one for the whole insertion
    EXPECT_EQ(box.Text(), "a\r\nb<p>Hello</p>");
    EXPECT_EQ(box.SelStart(), 4);
}

TEST_F(Box, TypingFormatGoesToTheNextTypedCharacter) {
    box.SetText("ab");
    box.SetSelStart(2);
    box.SetCharFormat({RichTextBox::CFM_BOLD | RichTextBox::CFM_COLOR, RichTextBox::CFE_BOLD, 0x800000},
                      RichTextBox::SCF_SELECTION);
    EXPECT_EQ(box.GetCharFormat(RichTextBox::SCF_SELECTION).Color, 0x800000);
    EXPECT_EQ(box.document()->availableUndoSteps(), 0); // a typing format is no undo step
    Type("c");
    box.SetSelection(2, 1);
    const RichTextBox::CharFormat f = box.GetCharFormat(RichTextBox::SCF_SELECTION);
    EXPECT_EQ(f.Color, 0x800000);
    EXPECT_TRUE(f.Effects & RichTextBox::CFE_BOLD);
    box.SetSelection(1, 2);
    const RichTextBox::CharFormat mixed = box.GetCharFormat(RichTextBox::SCF_SELECTION);
    EXPECT_FALSE(mixed.Mask & RichTextBox::CFM_COLOR);
    EXPECT_FALSE(mixed.Mask & RichTextBox::CFM_BOLD);
    box.SetSelection(0, 1);
    EXPECT_TRUE(box.GetCharFormat(RichTextBox::SCF_SELECTION).Effects & RichTextBox::CFE_AUTOCOLOR);
    EXPECT_EQ(box.SelColor(), 0);
}

TEST_F(Box, ScrollingByLinesAndFirstVisibleLine) {
    QStringList lines;
    for (int i = 0; i < 300; ++i)
        lines << QString("line %1").arg(i);
    box.SetWordWrap(false);
    box.SetText(lines.join('\n'));
    QApplication::processEvents();
    EXPECT_EQ(box.FirstVisibleLine(), 0);
    EXPECT_EQ(box.LineScroll(50), 1);
    EXPECT_EQ(box.FirstVisibleLine(), 50);
    box.LineScroll(-20);
    EXPECT_EQ(box.FirstVisibleLine(), 30);
    box.LineScroll(-1000);
    EXPECT_EQ(box.FirstVisibleLine(), 0);
}

TEST_F(Box, WrappedLinesAreDisplayLines) {
    box.SetWordWrap(true);
    box.SetText(QString("word ").repeated(200) + "\nshort");
    QApplication::processEvents();
    const long count = box.LineCount();
    EXPECT_GT(count, 3);
    EXPECT_GT(box.LineIndex(1), 0);
    EXPECT_EQ(box.LineFromChar(box.LineIndex(1)), 1);
    EXPECT_EQ(box.LineFromChar(box.TextLen()), count - 1);
    EXPECT_EQ(box.LineIndex(count - 1), box.TextLen() - 5);
    box.SetWordWrap(false);
    EXPECT_EQ(box.LineCount(), 2);
    EXPECT_EQ(box.LineIndex(1), 1002);
}

// Lines are counted only as far as a question needs, and the counts stay
// right after edits before and after the lines counted so far.
TEST_F(Box, WrappedLineStartsStayRightWhenCountedInParts) {
    box.SetWordWrap(true);
    box.SetText((QString("word ").repeated(60) + "\n").repeated(30));
    QApplication::processEvents();
    EXPECT_GT(box.LineIndex(3), 0); // counts the first blocks only
    box.SetSelStart(box.LineIndex(2));
    Type(QString("longer ").repeated(40));
    const long count = box.LineCount();
    for (long line = 0; line < count; ++line)
        ASSERT_EQ(box.LineFromChar(box.LineIndex(line)), line) << line;
    EXPECT_EQ(box.LineIndex(count), -1);
    box.SetSelStart(box.TextLen());
    Type("x");
    EXPECT_EQ(box.LineIndex(box.LineCount()), -1);
    EXPECT_EQ(box.LineFromChar(box.LineIndex(box.LineCount() - 1)), box.LineCount() - 1);
}

// The caret's distance from the top of the screen, as the editor keeps a
// recoloured line in place, agrees with the absolute line numbers, and a
// wrapped text far above the screen is not laid out to find it.
TEST_F(Box, LinesFromTopCountOnlyTheLinesBetween) {
    for (const bool wrap : {true, false}) {
        box.SetWordWrap(wrap);
        box.SetText((QString("word ").repeated(60) + "\n").repeated(400));
        QApplication::processEvents();
        const long middle = box.TextLen() / 2;
        box.SetSelStart(middle);
        QApplication::processEvents();
        const std::vector<long> near = {middle - 700, middle, middle + 1300};
        std::vector<long> rows;
        for (const long at : near)
            rows.push_back(box.LinesFromTop(at));
        const QTextBlock above = box.document()->findBlockByNumber(100);
        EXPECT_FALSE(above.layout() && above.layout()->lineCount() > 0) << "wrap " << wrap;
        for (std::size_t i = 0; i < near.size(); ++i)
            EXPECT_EQ(rows[i], box.LineFromChar(near[i]) - box.FirstVisibleLine())
                << "wrap " << wrap << " at " << i;
        for (const long at : {0L, box.TextLen() - 1})
            EXPECT_EQ(box.LinesFromTop(at), box.LineFromChar(at) - box.FirstVisibleLine()) << "wrap " << wrap;
    }
}

// The scroll ranges a box holding a text would have when freshly shown.
std::pair<int, int> FreshRanges(const QString& text, QSize size, bool wrap, const QFont& font) {
    RichTextBox fresh;
    fresh.setFont(font);
    fresh.resize(size);
    fresh.SetWordWrap(wrap);
    fresh.SetText(text);
    fresh.show();
    QApplication::processEvents();
    return {fresh.horizontalScrollBar()->maximum(), fresh.verticalScrollBar()->maximum()};
}

// A long text set into a box that shows no scroll bar yet is laid out at the
// width the box shows it at once the bar is there: its wrapped lines and
// scroll ranges are those of a box freshly showing it, and a short text
// after it takes the bar away again.
TEST_F(Box, ALongTextIsLaidOutAtTheWidthShownWithItsScrollBar) {
    box.SetWordWrap(true);
    box.SetText(QStringLiteral("short"));
    QApplication::processEvents();
    ASSERT_FALSE(box.verticalScrollBar()->isVisible());
    const QString text = QString("word ").repeated(300) + QString("\nline").repeated(3000);
    box.SetText(text);
    QApplication::processEvents();
    EXPECT_TRUE(box.verticalScrollBar()->isVisible());
    EXPECT_EQ(box.verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    RichTextBox fresh;
    fresh.resize(box.size());
    fresh.SetWordWrap(true);
    fresh.SetText(text);
    fresh.show();
    QApplication::processEvents();
    EXPECT_EQ(box.verticalScrollBar()->maximum(), fresh.verticalScrollBar()->maximum());
    EXPECT_EQ(box.LineCount(), fresh.LineCount());
    box.SetText(QStringLiteral("short again"));
    QApplication::processEvents();
    EXPECT_FALSE(box.verticalScrollBar()->isVisible());
}

// The layout keeps the width of every line it has laid out rather than
// walking the whole text when the widest one narrows: after each edit the
// scroll ranges are those of a box freshly showing the same text.
TEST_F(Box, ScrollRangesFollowTheWidestLineThroughEdits) {
    const QString wide = QString("wide ").repeated(40);
    const QString text =
        QString("short\n").repeated(4) + wide + "\n" + QString("short\n").repeated(4) + "end";
    const long wideStart = 4 * 7; // CR-LF positions
    struct Case {
        const char* name;
        bool wrap;
        std::function<void()> edit;
        int expectWide; // 1: wider than the box, 0: fits, -1: either
    };
    const std::vector<Case> cases = {
        {"Enter splits the widest line", false,
         [&] {
             box.SetSelStart(wideStart + wide.size() / 2);
             Key(Qt::Key_Return);
         },
         1},
        {"Backspace shortens the widest line until it fits", false,
         [&] {
             box.SetSelStart(wideStart + wide.size());
             for (int i = 0; i < wide.size() - 5; ++i)
                 Key(Qt::Key_Backspace);
         },
         0},
        {"the widest line removed whole", false,
         [&] {
             box.SetSelection(wideStart, wide.size() + 2);
             Key(Qt::Key_Delete);
         },
         0},
        {"the removal undone", false,
         [&] {
             box.SetSelection(wideStart, wide.size() + 2);
             Key(Qt::Key_Delete);
             QApplication::processEvents();
             box.Undo();
         },
         1},
        {"typing makes a short line wider still", false,
         [&] {
             box.SetSelStart(2);
             Type(QString("typed ").repeated(50));
         },
         1},
        {"the box made narrower", false, [&] { box.resize(250, 200); }, 1},
        {"wrapped lines split and joined", true,
         [&] {
             box.SetSelStart(wideStart + 12);
             Key(Qt::Key_Return);
             QApplication::processEvents();
             Key(Qt::Key_Backspace);
             box.SetSelStart(3);
             Type(QString("more ").repeated(30));
         },
         0},
    };
    for (const Case& c : cases) {
        box.resize(400, 200);
        box.setFont(QFont());
        box.SetWordWrap(c.wrap);
        box.SetText(text);
        QApplication::processEvents();
        c.edit();
        QApplication::processEvents();
        const auto [horizontal, vertical] = FreshRanges(box.Text(), box.size(), c.wrap, box.font());
        EXPECT_EQ(box.horizontalScrollBar()->maximum(), horizontal) << c.name;
        EXPECT_EQ(box.verticalScrollBar()->maximum(), vertical) << c.name;
        if (c.expectWide >= 0) {
            EXPECT_EQ(box.horizontalScrollBar()->maximum() > 0, c.expectWide == 1) << c.name;
        }
    }
}

// Widths laid out at another font or box width are dropped with the lines'
// layouts: a wide line off the screen counts again once it is laid out anew.
TEST_F(Box, WidthsOfAnotherFontOrWidthAreDropped) {
    const QString text = QString("wide ").repeated(60) + "\n" + QString("short\n").repeated(300);
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"a smaller font", [&] { box.SetFontSize(box.FontSize() / 2); }},
        {"a narrower box", [&] { box.resize(300, 200); }},
    };
    for (const auto& [name, change] : changes) {
        box.setFont(QFont());
        box.resize(400, 200);
        box.SetWordWrap(false);
        box.SetText(text);
        QApplication::processEvents();
        ASSERT_GT(box.horizontalScrollBar()->maximum(), 0) << name;
        box.LineScroll(1000);
        QApplication::processEvents();
        change();
        QApplication::processEvents();
        EXPECT_EQ(box.horizontalScrollBar()->maximum(), 0) << name;
        box.LineScroll(-1000);
        QApplication::processEvents();
        EXPECT_EQ(box.horizontalScrollBar()->maximum(),
                  FreshRanges(text, box.size(), false, box.font()).first)
            << name;
    }
}

TEST(RichTextBoxHidden, ANeverShownBoxCountsWrappedLinesAtItsOwnWidth) {
    const QString text = (QString("word ").repeated(40) + "\n").repeated(20);
    RichTextBox hidden;
    hidden.resize(400, 300);
    hidden.SetWordWrap(true);
    hidden.SetText(text);
    RichTextBox shown;
    shown.resize(400, 300);
    shown.SetWordWrap(true);
    shown.SetText(text);
    shown.show();
    QApplication::processEvents();
    EXPECT_GT(shown.LineCount(), 20);
    EXPECT_EQ(hidden.LineCount(), shown.LineCount());
    EXPECT_EQ(hidden.LineIndex(5), shown.LineIndex(5));
}

TEST_F(Box, FindHonoursCaseWholeWordsAndRange) {
    box.SetText("Table table\ntables TABLE");
    EXPECT_EQ(box.Find("table"), 0);
    EXPECT_EQ(box.SelLength(), 5);
    EXPECT_EQ(box.Find("table", 0, -1, RichTextBox::rtfMatchCase), 6);
    EXPECT_EQ(box.Find("table", 7, -1, RichTextBox::rtfWholeWord | RichTextBox::rtfNoHighlight), 20);
    EXPECT_EQ(box.SelStart(), 6); // no highlight: the selection stays
    EXPECT_EQ(box.Find("TABLE", 1, 10, RichTextBox::rtfMatchCase), -1);
    EXPECT_EQ(box.Find("s T"), 18);
    EXPECT_EQ(box.Find(""), -1);
    EXPECT_EQ(box.Find("table", 99), -1);
}

TEST_F(Box, LoadFileDecodesTextAndReportsFailures) {
    const QString dir = testenv::makeTempDir("load");
    auto write = [&](const QString& name, const QByteArray& bytes) {
        QFile f(dir + "/" + name);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return f.fileName();
    };
    box.LoadFile(write("u.html", "\xEF\xBB\xBF<p>caf\xC3\xA9</p>\r\nx"), RichTextBox::rtfText);
    EXPECT_EQ(box.Text(), QString::fromUtf8("<p>café</p>\r\nx"));
    box.LoadFile(write("w.html", "caf\xE9 \x80"), RichTextBox::rtfText);
    EXPECT_EQ(box.Text(), QString::fromUtf8("café €"));
    box.LoadFile(write("r.rtf", R"({\rtf1\ansi{\colortbl \red255\green0\blue0;}\cf0 red})"),
                 RichTextBox::rtfRTF);
    EXPECT_EQ(box.Text(), "red");
    EXPECT_EQ(box.GetCharFormat(RichTextBox::SCF_ALL).Color, 255);
    try {
        box.LoadFile(dir + "/missing.html", RichTextBox::rtfText);
        ADD_FAILURE();
    } catch (const platform::VbError& e) {
        EXPECT_EQ(e.number(), 53);
    }
    try {
        box.LoadFile(dir + "/u.html", RichTextBox::rtfRTF);
        ADD_FAILURE();
    } catch (const platform::VbError& e) {
        EXPECT_EQ(e.number(), 321);
    }
    EXPECT_EQ(box.Text(), "red"); // a failed load leaves the text alone
}

TEST_F(Box, ClipboardCarriesRichText) {
    box.SetText("plain ");
    box.SetSelStart(6);
    box.SetSelColor(0x008000);
    Type("green");
    box.SetSelection(6, 5);
    box.Copy();
    const QMimeData* data = QApplication::clipboard()->mimeData();
    ASSERT_TRUE(data->hasFormat("text/rtf"));
    EXPECT_EQ(data->text(), "green");

    RichTextBox other;
    other.SetText("[]");
    other.SetSelStart(1);
    other.Paste();
    EXPECT_EQ(other.Text(), "[green]");
    other.SetSelection(1, 5);
    EXPECT_EQ(other.SelColor(), 0x008000);
}

TEST_F(Box, DocumentsSwapWithTheirOwnCaretAndUndo) {
    box.SetText("first document");
    box.SetSelection(6, 3);
    Type("X");
    RichTextBoxDocument* first = box.Document();
    RichTextBoxDocument second;
    box.SetDocument(&second);
    EXPECT_EQ(box.Text(), "");
    Type("two");
    box.SetDocument(first);
    EXPECT_EQ(box.Text(), "first Xument");
    EXPECT_EQ(box.SelStart(), 7);
    box.Undo();
    EXPECT_EQ(box.Text(), "first document");
    box.SetDocument(&second);
    EXPECT_EQ(box.Text(), "two");
    EXPECT_EQ(box.SelStart(), 3);
    box.SetDocument(first);
}

// A large page closed lets its Qt document go over the loop turns after
// the close. Meanwhile that document, cut a piece at a time, reaches
// neither the page's copy nor its looks, nor the box now showing another.
TEST_F(Box, AClosedLargePageGoesOverLaterTurnsWithoutReachingTheBox) {
    platform::RtfDocument rich;
    for (int i = 0; i < 5000; ++i) {
        rich.append(QStringLiteral("<td>"), {true, false, 0x800000});
        rich.append(QStringLiteral("cell %1\n").arg(i), {});
    }
    RichTextBoxDocument* first = box.Document();
    auto page = std::make_unique<RichTextBoxDocument>();
    box.SetDocument(page.get());
    box.SetTextRTF(platform::RtfWriter::Write(rich));
    QTest::qWait(0); // shown, its looks laid on the lines on screen
    box.SetDocument(first);
    box.SetText("other");
    const QPointer<QTextDocument> closed = page->textDocument();
    page.reset();
    EXPECT_FALSE(closed.isNull()) << "left to the turns after the close";
    QSignalSpy changes(&box, &RichTextBox::Change);
    Type("!");
    EXPECT_TRUE(QTest::qWaitFor([&] { return closed.isNull(); }, testenv::kWaitMs));
    EXPECT_EQ(box.Text(), "!other");
    EXPECT_EQ(changes.count(), 1);
}

TEST_F(Box, FreezeDoesNotNestAndLockedBlocksTypingOnly) {
    box.Freeze();
    box.Freeze();
    box.Unfreeze();
    EXPECT_TRUE(box.viewport()->updatesEnabled());
    box.SetText("abc");
    box.SetLocked(true);
    box.SetSelStart(3);
    Type("x");
    Key(Qt::Key_Backspace);
    EXPECT_EQ(box.Text(), "abc");
    box.SetSelText("d");
    EXPECT_EQ(box.Text(), "abcd");
    box.SetLocked(false);
    Type("e");
    EXPECT_EQ(box.Text(), "abcde");
}

TEST_F(Box, ShiftEnterMakesAnOrdinaryLineBreak) {
    box.SetText("ab");
    box.SetSelStart(1);
    Key(Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(box.Text(), "a\r\nb");
    EXPECT_EQ(box.document()->blockCount(), 2);
}

// What the window shows after each edit, drawn only where the edit changed
// it (lines split and joined move the pixels below them), must be what a
// paint of the whole view draws.
TEST_F(Box, ViewShowsWhatAFullPaintDrawsAfterLinesSplitAndJoined) {
    QString text;
    for (int i = 0; i < 80; ++i)
        text += QStringLiteral("line %1 %2\n").arg(i).arg(QString(i % 7 == 0 ? 70 : 3, u'w'));
    box.SetWordWrap(true);
    box.SetText(text);
    const auto shown = [&] { return testenv::ShownPixels(*box.viewport()); };
    const auto shownBlock = [&](int shift) { // a block on screen, counted from the first shown
        const QTextBlock first = box.cursorForPosition(QPoint(0, 0)).block();
        const QTextBlock block = box.document()->findBlockByNumber(first.blockNumber() + shift);
        return box.ToCrlfPosition(block.position());
    };
    const auto lastShownBlock = [&] {
        const int bottom = box.viewport()->height() - box.fontMetrics().lineSpacing();
        return box.ToCrlfPosition(box.cursorForPosition(QPoint(0, bottom)).block().position());
    };
    const struct {
        const char* what;
        std::function<void()> edit;
    } edits[] = {
        {"Return in the middle of the view",
         [&] {
             box.SetSelStart(shownBlock(4) + 3);
             Key(Qt::Key_Return);
         }},
        {"Returns on the last line shown, scrolling",
         [&] {
             box.SetSelStart(lastShownBlock() + 2);
             for (int i = 0; i < 8; ++i) {
                 shown();
                 Key(Qt::Key_Return);
             }
         }},
        {"Backspace joining two lines",
         [&] {
             box.SetSelStart(shownBlock(3));
             Key(Qt::Key_Backspace);
         }},
        {"several lines replaced by one",
         [&] {
             box.SetSelection(shownBlock(1) + 2, 40);
             Type("z");
         }},
        {"lines typed in while frozen",
         [&] {
             box.Freeze();
             box.SetSelText("a\nb\nc\n");
             box.Unfreeze();
         }},
        {"a wrapped line split",
         [&] {
             box.SetSelStart(box.Find(QString(60, u'w')) + 30);
             Key(Qt::Key_Return);
         }},
        {"Return after a scroll",
         [&] {
             box.verticalScrollBar()->setValue(box.verticalScrollBar()->value() + 9);
             shown();
             box.SetSelStart(shownBlock(2));
             Key(Qt::Key_Return);
         }},
        {"Backspace on the first line shown",
         [&] {
             box.SetSelStart(shownBlock(0));
             shown();
             Key(Qt::Key_Backspace);
         }},
    };
    for (const auto& e : edits) {
        shown();
        e.edit();
        const QImage after = shown();
        EXPECT_EQ(after, testenv::PaintedWhole(*box.viewport())) << e.what;
    }
}

} // namespace
