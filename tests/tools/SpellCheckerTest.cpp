// Spell checking of a document over a small dictionary written here, with
// the dialog answered by script.
#include "tools/SpellChecker.h"

#include "core/Settings.h"
#include "core/WorkInFlight.h"
#include "editor/ColorizerProgress.h"
#include "editor/RTFEditor.h"
#include "platform/RichTextBox.h"
#include "platform/RichTextBoxDocument.h"
#include "platform/UiSeam.h"
#include "tests/editor/EditorFixture.h"
#include "tests/support/TestEnvironment.h"
#include "tests/tools/FakeDocuments.h"
#include "tools/frmSpellCheck.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTextDocument>
#include <QThread>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

using toolstest::FakeEditor;

namespace {

void writeFile(const QString& path, const QByteArray& data) {
    ASSERT_TRUE(testenv::writeFile(path, data)) << path.toStdString();
}

struct RecordingProgress : ColorizerProgress {
    QStringList calls;
    std::function<void(int)> onValue;
    void Show() override { calls << "show"; }
    void SetValue(int percent) override {
        calls << QString::number(percent);
        if (onValue)
            onValue(percent);
    }
    void Reset() override { calls << "reset"; }
};

struct Answer {
    QString button; // the object name of the button to press
    QString replacement = QString();
    bool keepReplacement = false; // leave the suggestion that stands
};

struct Checker {
    QString home = testenv::makeTempDir("spellchecker");
    FakeEditor editor;
    RecordingProgress progress;
    platform::ScriptedUi ui;
    QStringList asked; // word|first suggestion
    std::unique_ptr<SpellChecker> checker;

    // The editor checked: the fake one unless a test hands in another.
    SourceEditorPort* target = &editor;

    explicit Checker(bool dictionary = true, SourceEditorPort* other = nullptr) {
        if (other)
            target = other;
        QDir(home).mkpath("dict");
        QDir(home).mkpath("spellchk");
        writeFile(home + "/dict/tiny.aff", "SET UTF-8\nTRY esiarntolcdugmfphbyvkwzqjx\n");
        writeFile(home + "/dict/tiny.dic", "9\nthe\ncat\nsat\non\nmat\nhouse\nhello\nworld\nvar\n");
        start(dictionary);
    }

    void start(bool dictionary = true) {
        SpellChecker::Context context;
        context.editor = target;
        context.progress = [this]() -> ColorizerProgress* { return &progress; };
        context.programPath = [this] { return home + "/"; };
        context.dictionary = home + (dictionary ? "/dict/tiny" : "/dict/none");
        checker = std::make_unique<SpellChecker>(std::move(context));
        checker->SpellCheck(true, false);
    }

    void answer(const std::vector<Answer>& answers) {
        for (const Answer& a : answers)
            ui.onDialog([this, a](QDialog& dialog) {
                auto& form = dynamic_cast<frmSpellCheck&>(dialog);
                // The user waits for the suggestions.
                auto* list = form.findChild<QListWidget*>("lstSuggestions");
                EXPECT_TRUE(QTest::qWaitFor([list] { return list->isEnabled(); }, testenv::kWaitMs));
                asked << form.findChild<QLineEdit*>("txtMisspelled")->text() + "|" + list->item(0)->text();
                if (!a.keepReplacement)
                    form.findChild<QLineEdit*>("txtReplace")->setText(a.replacement);
                if (a.button == "close")
                    form.reject();
                else
                    form.findChild<QPushButton*>(a.button)->click();
                return form.result();
            });
    }

    QString check(const QString& text) {
        editor.text = text;
        checker->SpellCheck(false, false);
        return editor.text;
    }

    QStringList messages() const {
        QStringList texts;
        for (const auto& m : ui.messages())
            texts << m.prompt;
        return texts;
    }
};

// When the check next lets window messages run, the program is told to
// end; `kept` is then what the editor holds.
void endAtTheNextTurn(QString& kept, const FakeEditor& editor) {
    QMetaObject::invokeMethod(
        qApp,
        [&] {
            WorkInFlight::StopAll();
            kept = editor.text;
        },
        Qt::QueuedConnection);
}

QString complete(int count) {
    return QString("Spell check complete!\r\n\r\n%1 modification(s) were made.").arg(count);
}

} // namespace

TEST(SpellChecker, WalksTheTextOutsideTagsAndCommentsAndKeepsPlacesAfterReplacements) {
    Checker c;
    c.answer({{"cmdReplace", "the house"}, {"cmdReplace", "a"}, {"cmdIgnore"}, {"cmdReplace", "mat"}});
    // A ">" inside a quoted value does not end the tag: its words are no text.
    const QString text = "<p title=\"a > wrod\">teh cat</p><!-- xq zz -->\r\nsat qqqqq<br><br>on"
                         "<script>var blorp;</script>zx";
    EXPECT_EQ(c.check(text), "<p title=\"a > wrod\">the house cat</p><!-- xq zz -->\r\nsat a<br><br>on"
                             "<script>var blorp;</script>mat");
    EXPECT_EQ(c.asked.size(), 4);
    EXPECT_TRUE(c.asked[0].startsWith("teh|"));
    EXPECT_TRUE(c.asked[1].startsWith("qqqqq|"));
    EXPECT_TRUE(c.asked[2].startsWith("blorp|"));
    EXPECT_TRUE(c.asked[3].startsWith("zx|"));
    EXPECT_EQ(c.messages(), QStringList({complete(3)}));
    EXPECT_EQ(c.progress.calls.first(), "show");
    EXPECT_EQ(c.progress.calls.last(), "reset");
}

// Letters written as references are part of their word, which is checked
// as it reads; a replacement takes the word's whole text and nothing around it.
TEST(SpellChecker, LettersWrittenAsReferencesAreCheckedAsTheWordTheyMake) {
    Checker c;
    writeFile(c.home + "/dict/tiny.aff", "SET UTF-8\nTRY \u00e9esiarntolcdugmfphbyvkwzqjx\n");
    writeFile(c.home + "/dict/tiny.dic", "4\ncaf\u00e9\nr\u00e9sum\u00e9\nZ\u00fcrich\nthe\n");
    c.start();
    c.answer({{"cmdReplace", "caf\u00e9"}, {"cmdReplace", "r\u00e9sum\u00e9"}});
    EXPECT_EQ(
        c.check("<p>caf&eacute; r&#233;sum&eacute; Z&uuml;rich Zürich caff&eacute;, resum&eacute;!</p>"),
        "<p>caf&eacute; r&#233;sum&eacute; Z&uuml;rich Zürich caf\u00e9, r\u00e9sum\u00e9!</p>");
    ASSERT_EQ(c.asked.size(), 2);
    EXPECT_EQ(c.asked[0].section('|', 0, 0), "caff\u00e9");
    EXPECT_EQ(c.asked[1].section('|', 0, 0), "resum\u00e9");
    EXPECT_EQ(c.messages().last(), complete(2));
}

TEST(SpellChecker, ReplaceAllAndIgnoreAllLastForTheSession) {
    Checker c;
    c.answer({{"cmdReplaceAll", "the"}, {"cmdIgnoreAll"}});
    EXPECT_EQ(c.check("teh zorp <b>teh</b> Teh zorp"), "the zorp <b>the</b> The zorp");
    EXPECT_EQ(c.asked.size(), 2);
    EXPECT_EQ(c.messages().last(), complete(3));
    // A later check of another text asks nothing.
    EXPECT_EQ(c.check("<p>zorp teh</p>"), "<p>zorp the</p>");
    EXPECT_EQ(c.asked.size(), 2);
    EXPECT_EQ(c.messages().last(), complete(1));
}

TEST(SpellChecker, AddToCustomReachesTheUserDictionaryFile) {
    Checker c;
    c.answer({{"cmdAddToCustom"}});
    c.check("blorp cat blorp");
    EXPECT_EQ(c.asked.size(), 1);
    QFile file(c.home + "/spellchk/userdic.tlx");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "blorp\n");
    // The next run of the program knows the word.
    c.checker->SpellCheck(false, true);
    c.start();
    c.check("blorp");
    EXPECT_EQ(c.asked.size(), 1);
}

TEST(SpellChecker, CancelAndTheCloseBoxEndTheCheckKeepingEarlierReplacements) {
    for (const char* how : {"cmdCancel", "close"}) {
        Checker c;
        c.answer({{"cmdReplace", "the"}, {how}});
        EXPECT_EQ(c.check("teh <i>qqq</i> zzz"), "the <i>qqq</i> zzz") << how;
        EXPECT_TRUE(c.messages().isEmpty()) << how;
        EXPECT_EQ(c.progress.calls.last(), "reset");
    }
}

TEST(SpellChecker, SuggestionsFillTheDialogAndAnEmptyReplacementDeletesTheWord) {
    Checker c;
    c.answer({{"cmdReplace", "", true}, {"cmdReplace", ""}});
    EXPECT_EQ(c.check("wrold cat xqzvw."), "world cat .");
    EXPECT_EQ(c.asked[0], "wrold|world");
    QStringList list;
    ASSERT_TRUE(c.checker->GetSpellingSuggestions("hellp", list));
    EXPECT_EQ(list.size(), 11);
    EXPECT_EQ(list.first(), "hello");
    EXPECT_TRUE(list.last().isEmpty());
}

// The dialog shows the word at once and its suggestions when they come,
// looked up away from the window's thread, from every dictionary of the
// session; what the user typed before they came stays the replacement.
TEST(SpellChecker, TheDialogShowsTheWordAtOnceAndItsSuggestionsWhenTheyCome) {
    struct Case {
        const char* typed; // before the suggestions come; null: nothing
        const char* word;
        const char* replacement;
    };
    for (const Case& row :
         {Case{nullptr, "wrold", "world"}, Case{"word", "wrold", "word"}, Case{nullptr, "zorq", "zorp"}}) {
        Checker c;
        writeFile(c.home + "/spellchk/extra.clx", "hunspell=tiny\n");
        writeFile(c.home + "/spellchk/tiny.aff", "SET UTF-8\nTRY esiarntolcdugmfphbyvkwzqjx\n");
        writeFile(c.home + "/spellchk/tiny.dic", "1\nzorp\n");
        c.start();
        bool shownAtOnce = false;
        QStringList rows;
        c.ui.onDialog([&](QDialog& dialog) {
            auto* list = dialog.findChild<QListWidget*>("lstSuggestions");
            auto* replace = dialog.findChild<QLineEdit*>("txtReplace");
            shownAtOnce = dialog.findChild<QLineEdit*>("txtMisspelled")->text() == row.word &&
                          !list->isEnabled() && list->item(0)->text().isEmpty();
            if (row.typed) {
                replace->setText(row.typed);
                replace->setModified(true);
            }
            EXPECT_TRUE(QTest::qWaitFor([list] { return list->isEnabled(); }, testenv::kWaitMs));
            for (int i = 0; i < list->count(); ++i)
                rows << list->item(i)->text();
            dialog.findChild<QPushButton*>("cmdReplace")->click();
            return dialog.result();
        });
        EXPECT_EQ(c.check(QString("cat %1 sat").arg(row.word)), QString("cat %1 sat").arg(row.replacement))
            << row.word;
        EXPECT_TRUE(shownAtOnce) << row.word;
        EXPECT_EQ(rows.size(), 10);
        EXPECT_TRUE(rows.contains(row.typed ? "world" : row.replacement)) << rows.join(",").toStdString();
    }
}

TEST(SpellChecker, BufferSpaceAndWalkEnds) {
    Checker c;
    // Each replacement grows the run by 60; the spare 500 run out at the ninth.
    QString text;
    for (int i = 0; i < 10; ++i)
        text += "qqq ";
    c.answer(std::vector<Answer>(9, {"cmdReplace", QString(63, 'a')}));
    c.check(text);
    EXPECT_EQ(c.messages(), QStringList({"The spell checker ran out of buffer space.  Cannot continue."}));
    EXPECT_EQ(c.asked.size(), 9);
    EXPECT_EQ(c.editor.text.count(QString(63, 'a')), 8);

    Checker unclosed;
    EXPECT_EQ(unclosed.check("cat <!-- qqq"), "cat <!-- qqq");
    EXPECT_EQ(unclosed.check("cat <b qqq"), "cat <b qqq");
    EXPECT_EQ(unclosed.check(""), "");
    EXPECT_EQ(unclosed.messages(), QStringList({complete(0), complete(0)}));
    EXPECT_TRUE(unclosed.asked.isEmpty());
}

TEST(SpellChecker, WithoutAnEngineTheCheckSaysSoAndSuggestionsAreQuiet) {
    Checker c(false);
    EXPECT_LT(c.checker->Session(), 0);
    EXPECT_EQ(c.check("qqq"), "qqq");
    EXPECT_EQ(c.messages(),
              QStringList({"The spell checker was not initialized successfully.  Spell checking "
                           "functionality has been disabled."}));
    QStringList list;
    EXPECT_TRUE(c.checker->GetSpellingSuggestions("qqq", list));
    EXPECT_EQ(list.join(""), "");
    EXPECT_EQ(c.messages().size(), 1);
    c.checker->SpellCheck(false, true); // shutdown without a session does nothing
}

TEST(SpellChecker, OptionsComeFromTheSettingsAndGoBackAtShutdown) {
    modMain::DeleteSettings();
    modMain::SaveRegEntry(2007, "IgnoreCappedWords", "1.4 or so");
    modMain::SaveRegEntry(2007, "IgnoreAllCapsWords", "yes");
    Checker c;
    c.answer({{"cmdIgnore"}});
    c.check("Zorp ZZZ");
    EXPECT_EQ(c.asked.size(), 1);
    EXPECT_TRUE(c.asked[0].startsWith("ZZZ|"));
    c.checker->SpellCheck(false, true);
    EXPECT_EQ(modMain::GetRegEntry(2007, "IgnoreCappedWords"), "1");
    EXPECT_EQ(modMain::GetRegEntry(2007, "IgnoreAllCapsWords"), "0");
    EXPECT_EQ(modMain::GetRegEntry(2007, "IgnoreMixedCase"), "0");
    EXPECT_EQ(modMain::GetRegEntry(2007, "IgnoreNonAlphaWords"), "1"); // missing read as on
}

// A lexicon that names a dictionary which is not installed leaves its words
// unchecked by it: the first check of the run names the dictionary and the
// lexicon; the dictionaries that are there check as before.
TEST(SpellChecker, ADictionaryALexiconNamesButIsNotInstalledIsTold) {
    Checker c;
    writeFile(c.home + "/spellchk/german.clx", "hunspell=xx_NOWHERE\n");
    writeFile(c.home + "/spellchk/extra.clx", "hunspell=tiny\n");
    writeFile(c.home + "/spellchk/tiny.aff", "SET UTF-8\n");
    writeFile(c.home + "/spellchk/tiny.dic", "1\nzorp\n");
    c.start();
    c.check("cat zorp");
    const QString told = "The dictionary \"xx_NOWHERE\" named by the spelling lexicon " + c.home +
                         "/spellchk/german.clx was not found (looked for beside the lexicon and in "
                         "/usr/share/hunspell, /usr/share/myspell, /usr/share/myspell/dicts).\r\n\r\n"
                         "The document is checked without it.";
    EXPECT_EQ(c.messages(), QStringList({told, complete(0)}));
    c.check("cat");
    EXPECT_EQ(c.messages().size(), 3) << "told once a run";
}

namespace {

// A page of `lines` lines, every one of them with "teh" twice; with tags,
// every tenth line is a paragraph of its own, the others run on without a tag.
QString pageWithMisspellings(int lines, bool tags = true) {
    QString page;
    for (int i = 0; i < lines; ++i)
        page += tags && i % 10 == 0 ? QString("<p>teh cat sat on teh mat %1</p>\r\n").arg(i)
                                    : QString("teh house, hello teh world %1\r\n").arg(i);
    return page;
}

} // namespace

// Replace All on a whole page in the real editor: every occurrence replaced
// (in runs between tags and in a long run cut into pieces), and one Undo
// gives the page back.
TEST(SpellChecker, ReplaceAllOnAGeneratedPageIsOneUndoStep) {
    editortest::EditorFixture f;
    Checker c(true, f.editor);
    for (const QString& page : {pageWithMisspellings(3000), pageWithMisspellings(2000, false)}) {
        c.answer({{"cmdReplaceAll", "the"}});
        f.editor->SetText(page);
        c.checker->SpellCheck(false, false);
        QString expected = page;
        expected.replace("teh", "the");
        EXPECT_EQ(f.editor->Text(), expected);
        EXPECT_EQ(c.messages().last(), complete(int(page.count("teh"))));
        f.editor->Undo();
        EXPECT_EQ(f.editor->Text(), page) << "one undo step";
        c.checker->SpellCheck(false, true);
        c.start();
    }
}

// Replace All for several words: each word's replacements are one undo
// step, those made while the check still asked about other words included,
// whether the words first stand together or far apart.
TEST(SpellChecker, ReplaceAllForEachOfSeveralWordsIsOneUndoStepAWord) {
    const std::vector<std::pair<QString, QString>> words = {
        {"teh", "the"}, {"wrold", "world"}, {"cta", "cat"}, {"hoose", "house"}};
    struct Case {
        const char* name;
        QString firstHalf;  // each paragraph of the page's first half
        QString secondHalf; // and of its second
    };
    const std::vector<Case> cases = {
        {"every word in every paragraph", "<p>hello teh wrold, the cta sat on hoose mat</p>\r\n",
         "<p>hello teh wrold, the cta sat on hoose mat</p>\r\n"},
        {"two words met only halfway", "<p>teh cat sat on teh mat, hello wrold</p>\r\n",
         "<p>the cta sat, teh hoose on wrold</p>\r\n"},
    };
    editortest::EditorFixture f;
    Checker c(true, f.editor);
    for (const Case& test : cases) {
        QString page;
        for (int i = 0; i < 400; ++i)
            page += i < 200 ? test.firstHalf : test.secondHalf;
        std::vector<Answer> answers;
        for (const auto& [word, right] : words)
            answers.push_back({"cmdReplaceAll", right});
        c.answer(answers);
        f.editor->SetText(page);
        c.checker->SpellCheck(false, false);
        // Undone a step at a time, the words come back last first.
        for (int replaced = int(words.size()); replaced >= 0; --replaced) {
            QString expected = page;
            for (int i = 0; i < replaced; ++i)
                expected.replace(QRegularExpression("\\b" + words[std::size_t(i)].first + "\\b"),
                                 words[std::size_t(i)].second);
            EXPECT_TRUE(f.editor->Text() == expected) << test.name << ": " << replaced << " words replaced";
            if (replaced > 0)
                f.editor->Undo();
        }
        c.checker->SpellCheck(false, true);
        c.start();
    }
}

// Replace All for words whose replacements grow, keep, shrink or delete
// them, mixed through the page in changing orders: made a text at a time,
// each lands where its word stood.
TEST(SpellChecker, ReplacementsOfDifferentLengthsMixedThroughThePageLandWhereTheirWordsStood) {
    Checker c;
    const std::vector<std::pair<QString, QString>> words = {
        {"teh", "the"}, {"zx", "the house"}, {"qqq", "a"}, {"wrold", "world"}, {"blorp", ""}};
    QStringList asked;
    for (std::size_t i = 0; i < words.size(); ++i)
        c.ui.onDialog([&](QDialog& dialog) {
            const QString word = dialog.findChild<QLineEdit*>("txtMisspelled")->text();
            asked << word;
            for (const auto& [misspelt, replacement] : words)
                if (misspelt == word)
                    dialog.findChild<QLineEdit*>("txtReplace")->setText(replacement);
            dialog.findChild<QPushButton*>("cmdReplaceAll")->click();
            return dialog.result();
        });
    QString page, expected;
    for (int line = 0; line < 300; ++line) {
        page += QString("<p>%1:").arg(line);
        expected += QString("<p>%1:").arg(line);
        for (std::size_t i = 0; i < words.size(); ++i) {
            // Each line starts at another word, and some leave one out.
            const auto& [word, replacement] = words[(i * (line % 3 + 1) + std::size_t(line)) % words.size()];
            if ((line + int(i)) % 7 == 0)
                continue;
            page += " cat " + word;
            expected += " cat " + replacement;
        }
        page += "</p>\r\n";
        expected += "</p>\r\n";
    }
    EXPECT_TRUE(c.check(page) == expected);
    EXPECT_EQ(asked.size(), qsizetype(words.size()));
}

// A large page is read a piece at a time with the window's messages let
// run between the pieces, never copied whole at once; the check then finds
// and replaces as before.
TEST(SpellChecker, ALargePageIsReadInPiecesWithTheWindowLive) {
    toolstest::ReadNotingEditor editor;
    const QString blanks(3 << 19, u' ');
    editor.text = blanks + "teh cat";
    Checker c(true, &editor);
    c.answer({{"cmdReplace", "the"}});
    c.checker->SpellCheck(false, false);
    EXPECT_TRUE(editor.text == blanks + "the cat");
    EXPECT_EQ(editor.reads, QStringList({"piece", "turn", "piece"}));
}

// Told to end while it replaces, the check lets the ending run: the
// document then holds every replacement found so far (what the ending
// keeps), and the check stops there without a word.
TEST(SpellChecker, AnEndingDuringReplaceAllFindsTheWorkDoneSoFarInTheDocument) {
    Checker c;
    const QString page = pageWithMisspellings(40000);
    QString kept;
    c.ui.onDialog([&](QDialog& dialog) {
        dialog.findChild<QLineEdit*>("txtReplace")->setText("the");
        dialog.findChild<QPushButton*>("cmdReplaceAll")->click();
        endAtTheNextTurn(kept, c.editor);
        // Past the run's interval: the check's next step lets messages run,
        // however quickly it would end otherwise.
        QThread::msleep(110);
        return dialog.result();
    });
    c.check(page);
    ASSERT_FALSE(kept.isEmpty()) << "the ending was heard during the check";
    EXPECT_EQ(c.editor.text, kept) << "nothing changed after the ending";
    const qsizetype replaced = kept.count("the") - page.count("the");
    EXPECT_GT(replaced, 0);
    // The first `replaced` occurrences, no other text.
    QString expected = page;
    for (qsizetype i = 0, at = 0; i < replaced; ++i) {
        at = expected.indexOf("teh", at);
        expected.replace(at, 3, "the");
    }
    EXPECT_EQ(kept, expected);
    for (const QString& message : c.messages())
        EXPECT_FALSE(message.startsWith("Spell check complete")) << message.toStdString();
}

// The replacements found go into the real editor while the window stays
// live: an ending while they go in finds every one of them, of every word,
// in the copy it keeps and the editor's text, without waiting for the
// editor to lay the rest of them out.
TEST(SpellChecker, AnEndingWhileTheReplacementsGoInKeepsThemAll) {
    editortest::EditorFixture f;
    Checker c(true, f.editor);
    QString page;
    for (int i = 0; i < 6000; ++i)
        page += QString("<p>teh cat sat on teh wrold %1</p>\r\n").arg(i);
    c.answer({{"cmdReplaceAll", "the"}, {"cmdReplaceAll", "world"}});
    f.editor->SetText(page);
    const platform::RichTextBox* box = f.editor->textBox();
    bool changed = false;
    QString beforeEnding, kept;
    const QMetaObject::Connection firstChange =
        QObject::connect(box->document(), &QTextDocument::contentsChange, qApp, [&] {
            if (c.asked.size() < 2 || std::exchange(changed, true))
                return;           // not yet the replacements made at the end
            QThread::msleep(150); // past the run's interval: the next piece lets messages run first
            QMetaObject::invokeMethod(
                qApp,
                [&] {
                    beforeEnding = box->Text();
                    WorkInFlight::StopAll();
                    kept = QString::fromStdU16String(std::u16string(box->Document()->crlfText().whole()));
                },
                Qt::QueuedConnection);
        });
    c.checker->SpellCheck(false, false);
    QObject::disconnect(firstChange);
    QString expected = page;
    expected.replace("teh", "the").replace("wrold", "world");
    ASSERT_FALSE(kept.isEmpty()) << "the ending was heard while the replacements went in";
    EXPECT_TRUE(beforeEnding.contains("teh") || beforeEnding.contains("wrold")) << "it came midway";
    EXPECT_TRUE(kept == expected);
    EXPECT_TRUE(f.editor->Text() == expected);
    const QString shown = box->document()->toRawText();
    EXPECT_TRUE(shown.contains("teh") || shown.contains("wrold")) << "the ending spared the editor the rest";
}

// The replacements found are grouped by their text with the window live,
// once the walk over the text has ended: an ending then makes every one
// of them, each once, in the document it keeps, and nothing changes after.
TEST(SpellChecker, AnEndingWhileTheReplacementsAreGroupedKeepsEachOnce) {
    Checker c;
    const QString page = pageWithMisspellings(3000) + "<br>";
    QString kept;
    qsizetype tags = page.count('<');
    c.answer({{"cmdReplaceAll", "thee"}});
    // The walk is at the last tag, which ends the page: the window's next
    // turn is the grouping's.
    c.progress.onValue = [&](int) {
        if (--tags == 0)
            endAtTheNextTurn(kept, c.editor);
    };
    c.check(page);
    QString expected = page;
    expected.replace("teh", "thee");
    ASSERT_FALSE(kept.isEmpty()) << "the ending was heard during the check";
    EXPECT_TRUE(kept == expected);
    EXPECT_TRUE(c.editor.text == expected) << "nothing changed after the ending";
}

namespace {

// Notes each message that shows while a progress window is still up.
struct ProgressWatchingUi : platform::ScriptedUi {
    QStringList overProgress;
    int messageBox(const platform::MessageRequest& request) override {
        for (const QWidget* window : QApplication::topLevelWidgets())
            if (qobject_cast<const QProgressDialog*>(window) && window->isVisible())
                overProgress << request.prompt;
        return ScriptedUi::messageBox(request);
    }
};

} // namespace

// A check that goes on past a second shows its progress; that window and the
// status bar's progress are gone when it says it is complete.
TEST(SpellChecker, ItsProgressIsGoneWhenItSaysItIsComplete) {
    Checker c;
    ProgressWatchingUi ui;
    ui.onDialog([&](QDialog& dialog) {
        // The user thinks it over: the check has been running past a second.
        QTest::qWait(1500);
        dialog.findChild<QLineEdit*>("txtReplace")->setText("the");
        dialog.findChild<QPushButton*>("cmdReplaceAll")->click();
        return dialog.result();
    });
    const QString page = pageWithMisspellings(3000);
    c.check(page);
    ASSERT_FALSE(ui.messages().empty());
    EXPECT_EQ(ui.messages().back().prompt, complete(int(page.count("teh"))));
    EXPECT_EQ(ui.overProgress, QStringList());
    EXPECT_EQ(c.progress.calls.last(), "reset");
}

namespace {

// Puts each text's ranges in over a few loop turns of the run, as the
// editor does with many, noting where the run's bar stands after each.
struct BarNotingEditor : FakeEditor {
    std::vector<int> bar;
    bool ReplaceRangesLive(const std::vector<std::pair<int, int>>& ranges, const QString& text,
                           modMain::LiveRun& run, bool) override {
        for (qint64 step = 0; step < 4; ++step) {
            QThread::msleep(110); // past the run's interval: each step lets messages run
            run.Live(step * qint64(ranges.size()) / 4, qint64(ranges.size()));
            for (const QWidget* window : QApplication::topLevelWidgets())
                if (const auto* progress = qobject_cast<const QProgressDialog*>(window))
                    bar.push_back(progress->value());
        }
        ReplaceRanges(ranges, text);
        return true;
    }
};

} // namespace

// The check's bar goes up once over the whole run: the walk over the text,
// then the replacements of each word in turn, never back to its start.
TEST(SpellChecker, ItsBarGoesUpOnceOverTheCheckAndTheReplacements) {
    BarNotingEditor editor;
    Checker c(true, &editor);
    for (const char* replacement : {"the", "world"})
        c.ui.onDialog([replacement](QDialog& dialog) {
            QTest::qWait(600); // the check goes on past a second: its bar shows
            dialog.findChild<QLineEdit*>("txtReplace")->setText(replacement);
            dialog.findChild<QPushButton*>("cmdReplaceAll")->click();
            return dialog.result();
        });
    QString page;
    for (int i = 0; i < 2000; ++i)
        page += QString("<p>teh cat sat on teh wrold %1</p>\r\n").arg(i);
    editor.text = page;
    c.checker->SpellCheck(false, false);
    EXPECT_EQ(editor.text, QString(page).replace("teh", "the").replace("wrold", "world"));
    ASSERT_GE(editor.bar.size(), 8u) << "both words' replacements went in with the bar showing";
    EXPECT_TRUE(std::is_sorted(editor.bar.begin(), editor.bar.end()));
}

namespace {

// Puts each text's ranges in at once, as the editor does with a few,
// noting each text and each turn of the window's messages.
struct TurnNotingEditor : FakeEditor {
    QStringList notes;
    // Owns the noting of turns: a turn still queued when the test ends goes
    // with the editor instead of running in a later test.
    QObject turns;
    bool ReplaceRangesLive(const std::vector<std::pair<int, int>>& ranges, const QString& text,
                           modMain::LiveRun&, bool) override {
        notes << text;
        QMetaObject::invokeMethod(
            &turns, [this] { notes << "turn"; }, Qt::QueuedConnection);
        QThread::msleep(110); // past the run's interval
        ReplaceRanges(ranges, text);
        return true;
    }
};

} // namespace

// Texts with few replacements each go in at once; the window's messages
// run between them, so a page of many different words does not hold the
// window for all of them.
TEST(SpellChecker, TheWindowsMessagesRunBetweenTheTextsReplaced) {
    TurnNotingEditor editor;
    Checker c(true, &editor);
    c.answer({{"cmdReplaceAll", "the"}, {"cmdReplaceAll", "world"}, {"cmdReplaceAll", "a"}});
    editor.text = "teh wrold qqq, teh wrold qqq";
    c.checker->SpellCheck(false, false);
    EXPECT_EQ(editor.text, "the world a, the world a");
    ASSERT_GE(editor.notes.size(), 5);
    for (qsizetype i = 1; i < editor.notes.size(); ++i)
        EXPECT_TRUE(editor.notes[i - 1] == "turn" || editor.notes[i] == "turn")
            << editor.notes.join(",").toStdString();
}
