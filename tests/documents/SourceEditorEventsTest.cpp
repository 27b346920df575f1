// The source editor's caret texts and right-click menu, on a real editor.
#include "documents/SourceEditorEvents.h"

#include "controls/IconMenu.h"
#include "core/clsMenu.h"
#include "core/clsMenus.h"
#include "editor/IconListBox.h"
#include "editor/RTFEditor.h"
#include "mainwindow/TagDatabase.h"

#include <QLabel>
#include <gtest/gtest.h>

namespace {

// Builds a real editor and icon menu into SourceEditorEvents through a context whose callbacks
// record what the events ask for (words, popup points, reports) and answer from fields each test
// sets first.
struct Fixture {
    Fixture() {
        SourceEditorEventsContext c;
        c.editor = &editor;
        c.iconMenu = &menu;
        c.tags = [this]() -> const TagDatabase* { return &tags; };
        c.panel = [this](const QString& key) -> QLabel* {
            // "Coords" always resolves to a label, "Message" only while haveMessage holds, and any
            // other key to null.
            return key == "Coords" ? &coords : key == "Message" && haveMessage ? &message : nullptr;
        };
        c.hotkey = [](const QString&) { return QString(); };
        // Records the word asked, hands back the preset answer, and returns engineWorks as the
        // engine's success flag.
        c.suggestions = [this](const QString& word, QStringList& list) {
            asked << word;
            list = answer;
            return engineWorks;
        };
        c.popup = [this](const QPoint& at) { shownAt << at; };
        // A fixed clock and US English locale make the date item exact: 2 January 2026, 13:04:05
        // appears as "1/2/26 at 13:04:05".
        c.now = [] { return QDateTime(QDate(2026, 1, 2), QTime(13, 4, 5)); };
        c.locale = QLocale(QLocale::English, QLocale::UnitedStates);
        // Counts each report and tells the caller to go on.
        c.report = [this](const platform::VbError&) {
            ++reports;
            return int(mainwindow::StepGoOn);
        };
        events = std::make_unique<SourceEditorEvents>(std::move(c));
    }
    QStringList spelling() const {
        QStringList out;
        // Menu items are numbered from 1; a missing "SS" submenu gives an empty list.
        const auto ss = const_cast<IconMenu&>(menu).Menus().Menu("SS");
        for (int i = 1; ss && i <= ss->Count(); ++i)
            out << ss->Item(i)->Key;
        return out;
    }

    RTFEditor editor;
    IconMenu menu;
    TagDatabase tags;
    QLabel coords, message;
    bool haveMessage = true;
    QStringList answer;
    bool engineWorks = true;
    QStringList asked;
    QList<QPoint> shownAt;
    int reports = 0;
    std::unique_ptr<SourceEditorEvents> events;
};

} // namespace

TEST(SourceEditorEvents, CaretMovesShowLineColumnAndSelection) {
    Fixture f;
    f.editor.SetText("<P>\r\nab <!-- note -->");
    f.editor.SetSelStart(8);
    f.editor.SetSelLength(2);
    EXPECT_EQ(f.coords.text(), "2, 4 (2)");
    // Offset 12 (column 8) lies past the "<!--" that opens at offset 8, so the Message panel
    // reports a comment.
    f.editor.SetSelStart(12);
    EXPECT_EQ(f.coords.text(), "2, 8");
    EXPECT_EQ(f.message.text(), "(In Comment)");
    // Without a "Message" panel the caret's line still reaches "Coords".
    f.haveMessage = false;
    f.editor.SetSelStart(1);
    EXPECT_EQ(f.coords.text(), "1, 2");
}

TEST(SourceEditorEvents, RightClickOffersTheSuggestionsForTheWordAtTheCaret) {
    Fixture f;
    f.editor.SetText("say wrold now");
    // Offset 6 falls inside "wrold" (offsets 4 to 8), so that whole word is asked for.
    f.editor.SetSelStart(6);
    f.answer = {"world", "", "would"};
    f.events->MouseUp(2, 10, 20);
    EXPECT_EQ(f.asked, QStringList({"wrold"}));
    // The empty suggestion is dropped and each key is "SS:" plus the word.
    EXPECT_EQ(f.spelling(), QStringList({"SS:world", "SS:would"}));
    EXPECT_EQ(f.shownAt, QList<QPoint>({QPoint(10, 20)}));
    EXPECT_EQ(f.menu.Menus().Menu("DT")->Item(1)->Key, "DT:1/2/26 at 13:04:05");
}

TEST(SourceEditorEvents, AFailingEngineOrNoWordGivesNoneWithoutFurtherReports) {
    Fixture f;
    f.editor.SetText("say wrold now");
    f.editor.SetSelStart(6);
    f.engineWorks = false;
    f.answer = {"world"};
    // Button 2 is the right button.
    f.events->MouseUp(2, 0, 0);
    EXPECT_EQ(f.spelling(), QStringList({"SS:(None)"}));
    EXPECT_FALSE(f.menu.Menus().Menu("SS")->Item(1)->Enabled);
    EXPECT_EQ(f.reports, 0) << "the engine's own message is the only one";

    f.engineWorks = true;
    // Caret 0 sits on the one-letter "a", 9 is just past "wrold", and 3 is moved to 4, between the
    // two blanks of "say  wrold".
    for (int caret : {0, 9, 3}) { // one-letter word, after the last letter, between blanks
        f.editor.SetText(caret == 0 ? "a wrold" : caret == 9 ? "say wrold now" : "say  wrold");
        f.editor.SetSelStart(caret == 3 ? 4 : caret);
        f.asked.clear();
        f.events->MouseUp(2, 0, 0);
        EXPECT_EQ(f.spelling(), QStringList({"SS:(None)"})) << caret;
    }
}

TEST(SourceEditorEvents, OnlyTheRightButtonShowsAMenu) {
    Fixture f;
    f.editor.SetText("word");
    for (int button : {1, 4})
        f.events->MouseUp(button, 0, 0);
    EXPECT_TRUE(f.shownAt.isEmpty());
    EXPECT_TRUE(f.asked.isEmpty());
}
