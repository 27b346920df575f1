// The Find dialog offscreen: its two layouts, the buttons it enables, and
// the search state it reads on activation, keeps on deactivation and hands
// to the engine with each search.
#include "tools/frmFind.h"

#include "tests/core/QtPrinters.h"
#include "tools/SearchState.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Fixture that records what each search sees. The members are built in declaration order, so state
// and searches exist before find is constructed around them; the tests read the dialog's writes
// back from d.state.
struct Dialog {
    SearchState state;
    QList<SearchState> searches; // the state as each search found it
    frmFind find{state,
                 [this] {
                     // The copy is taken before NewSearch is cleared. A second click with nothing
                     // changed therefore records false unless the dialog sets the flag again.
                     searches << state;
                     state.NewSearch = false; // the engine begins its cycle
                 },
                 QString()};

    // sendEvent delivers the event at once, so the activation and deactivation handlers run
    // without a real focus change.
    void send(QEvent::Type type) {
        QEvent event(type);
        QCoreApplication::sendEvent(&find, &event);
    }
    // Twips at the dialog's resolution.
    int px(int twips) const { return qRound(twips * find.logicalDpiX() / 1440.0); }
};

} // namespace

TEST(frmFind, TheFindAndReplaceLayouts) {
    Dialog d;
    frmFind& f = d.find;
    // Style 0 is the Find layout: the replace row is hidden and "&Replace..." stays enabled.
    f.InitFormStyle(0);
    EXPECT_EQ(f.windowTitle(), "Find");
    // Sizes are given in twips and converted by px. At 96 dpi, 5715 twips is 5715*96/1440 = 381
    // pixels.
    EXPECT_EQ(f.size(), QSize(d.px(5715), d.px(2810)));
    EXPECT_TRUE(f.txtReplace()->isHidden());
    EXPECT_TRUE(f.Label1(1)->isHidden());
    EXPECT_TRUE(f.cmdReplaceAll()->isHidden());
    EXPECT_EQ(f.cmdReplace()->text(), "&Replace...");
    EXPECT_TRUE(f.cmdReplace()->isEnabled()) << "it only switches the layout";
    EXPECT_EQ(f.opgSearch(0)->y(), d.px(1415));
    EXPECT_EQ(f.cboDirection()->y(), d.px(1385));
    EXPECT_EQ(f.chkWholeWord()->y(), d.px(2000));
    EXPECT_TRUE(f.opgSearch(2)->isHidden()) << "the project scope is never offered";

    // Style 1 grows the form by 900 twips (2810 to 3710) and moves the option groups down, from
    // 1415 to 2575 for opgSearch.
    f.InitFormStyle(1);
    EXPECT_EQ(f.windowTitle(), "Replace");
    EXPECT_EQ(f.size(), QSize(d.px(5715), d.px(3710)));
    EXPECT_FALSE(f.txtReplace()->isHidden());
    EXPECT_FALSE(f.cmdReplaceAll()->isHidden());
    EXPECT_EQ(f.cmdReplace()->text(), "&Replace");
    EXPECT_FALSE(f.cmdReplace()->isEnabled()) << "no search text yet";
    EXPECT_EQ(f.opgSearch(1)->y(), d.px(2575));
    EXPECT_EQ(f.chkMatchCase()->y(), d.px(2620));

    // Seven is neither 0 nor 1, so the title keeps the previous layout's text and only the
    // captions are checked.
    f.InitFormStyle(7);
    EXPECT_EQ(f.windowTitle(), "Replace") << "any other style only repaints";
    EXPECT_EQ(f.Label1(0)->text(), "&Find What");
    EXPECT_EQ(f.cmdFind()->text(), "Find &Next");
    EXPECT_EQ(f.cboDirection()->itemText(1), "Backward");
}

TEST(frmFind, ButtonsFollowTheSearchText) {
    Dialog d;
    frmFind& f = d.find;
    f.InitFormStyle(1);
    // The state is empty here, so every search button starts disabled.
    f.LoadFromState();
    EXPECT_FALSE(f.cmdFind()->isEnabled());
    EXPECT_FALSE(f.cmdReplaceAll()->isEnabled());
    f.txtFind()->setPlainText("x");
    EXPECT_TRUE(f.cmdFind()->isEnabled());
    EXPECT_TRUE(f.cmdReplace()->isEnabled());
    EXPECT_TRUE(f.cmdReplaceAll()->isEnabled());
    f.txtFind()->clear();
    EXPECT_FALSE(f.cmdReplace()->isEnabled());

    // In the Find layout this button only switches layouts, so it stays enabled with empty text
    // and its click records no search.
    f.InitFormStyle(0);
    EXPECT_TRUE(f.cmdReplace()->isEnabled());
    f.cmdReplace()->click();
    EXPECT_EQ(f.windowTitle(), "Replace") << "Replace... opens the Replace layout";
    EXPECT_TRUE(d.searches.isEmpty());
}

TEST(frmFind, ActivationShowsTheStateAndDeactivationKeepsTheTexts) {
    Dialog d;
    frmFind& f = d.find;
    // The state holds CRLF line ends, and the box shows LF. "two\nlines" is 3+1+5 = 9 characters,
    // which is the selection length expected below.
    d.state.FindText = "two\r\nlines";
    d.state.ReplaceText = "r";
    d.state.Scope = 1;
    d.state.Direction = 1;
    d.state.WholeWord = true;
    f.show();
    d.send(QEvent::WindowActivate);
    EXPECT_EQ(f.txtFind()->toPlainText(), "two\nlines");
    EXPECT_EQ(f.txtFind()->textCursor().selectedText().size(), 9) << "the whole search text selected";
    EXPECT_TRUE(f.opgSearch(1)->isChecked());
    EXPECT_EQ(f.cboDirection()->currentIndex(), 1);
    EXPECT_TRUE(f.chkWholeWord()->isChecked());
    EXPECT_FALSE(f.chkMatchCase()->isChecked());

    f.txtFind()->setPlainText("edited\nagain");
    f.chkMatchCase()->setChecked(true);
    // Deactivation writes the box back with LF turned into CRLF, and it keeps the checkbox values.
    d.send(QEvent::WindowDeactivate);
    EXPECT_EQ(d.state.FindText, "edited\r\nagain");
    EXPECT_TRUE(d.state.MatchCase);
    EXPECT_FALSE(d.state.NewSearch) << "leaving the dialog starts no new search";
    EXPECT_TRUE(d.searches.isEmpty());
}

TEST(frmFind, EachSearchSaysWhetherItIsANewOne) {
    Dialog d;
    frmFind& f = d.find;
    f.InitFormStyle(1);
    f.show();
    f.txtFind()->setPlainText("word");
    f.cmdFind()->click();
    f.cmdFind()->click();
    f.cboDirection()->setCurrentIndex(1);
    f.cmdFind()->click();
    f.txtReplace()->setPlainText("new");
    f.cmdReplace()->click();
    f.cmdReplace()->click();
    f.cmdReplaceAll()->click();
    ASSERT_EQ(d.searches.size(), 6);
    // Traced: the first Find is new, and a repeat is not. A changed direction is new again. The
    // first Replace after Finds is new, the repeated Replace is not, and Replace All is new.
    const bool newSearch[] = {true, false, true, true, false, true};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(d.searches[i].NewSearch, newSearch[i]) << i;
    EXPECT_TRUE(d.searches[0].SearchDefined);
    EXPECT_EQ(d.searches[0].FindText, "word");
    EXPECT_FALSE(d.searches[2].DoReplace);
    EXPECT_TRUE(d.searches[3].DoReplace);
    EXPECT_FALSE(d.searches[3].ReplaceAll);
    EXPECT_TRUE(d.searches[5].ReplaceAll);
    EXPECT_EQ(d.searches[5].ReplaceText, "new");
    EXPECT_EQ(d.searches[5].Direction, 1);
}

TEST(frmFind, CancelAndTheCloseButtonOnlyHide) {
    Dialog d;
    d.find.show();
    d.find.cmdCancel()->click();
    EXPECT_TRUE(d.find.isHidden());
    d.find.show();
    QTest::keyClick(&d.find, Qt::Key_Escape);
    EXPECT_TRUE(d.find.isHidden());
    d.find.show();
    // close() returns false because the close event is refused and the dialog is only hidden.
    EXPECT_FALSE(d.find.close());
    EXPECT_TRUE(d.find.isHidden());
}
