#include "editor/IconListBox.h"
#include "editor/RTFEditor.h"
#include "mainwindow/MainWindowControls.h"
#include "platform/RichTextBox.h"
#include "tests/mainwindow/LiveDesignWindow.h"
#include "tests/support/TypeAhead.h"

#include <QComboBox>
#include <QTextCursor>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// A page open in Document Source, the window active and the source editor
// holding the keyboard: the source text.
QString openInSource(designtest::LiveDesignWindow& live) {
    live.open("page.html", "<html><body><p>Some text</p></body></html>");
    live.window.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&live.window, testenv::kWaitMs));
    live.window.rtbText()->textBox()->setFocus();
    return live.window.rtbText()->Text();
}

// A typist clicks Design and types at once: on the session's first switch
// the Design view and its web engine are only made then, and the page takes
// a while to load. The keys arrive while the switch still runs and while the
// page loads, and must reach the page in the order typed, none of them lost
// nor typed into the source being hidden.
TEST(KeysTypedAfterDesign, ReachThePageInOrderOnTheFirstSwitch) {
    designtest::LiveDesignWindow live;
    const QString source = openInSource(live);

    QSignalSpy loaded(live.design, &DesignSurface::DocumentComplete);
    QList<typeahead::Step> steps{[&] { live.window.FunctionDispatch("Design"); }};
    steps << typeahead::TextSteps(live.window, "Early ");
    typeahead::RunAllQueued(steps);
    ASSERT_TRUE(!loaded.isEmpty() || loaded.wait(testenv::kWaitMs));

    const auto shown = [&] { return live.page("document.body.innerText").toString(); };
    EXPECT_TRUE(QTest::qWaitFor([&] { return shown().contains("Early"); }, testenv::kWaitMs))
        << shown().toStdString();
    EXPECT_EQ(shown().count(u'E'), 1) << shown().toStdString();
    EXPECT_EQ(live.window.rtbText()->Text(), source);
}

// Ctrl+S typed behind the text while the page still loads saves once the
// page is loaded, in its place: the file holds the text typed before it.
TEST(KeysTypedAfterDesign, ASaveTypedBehindThemSavesThePageWithThem) {
    designtest::LiveDesignWindow live;
    openInSource(live);
    const QString file = live.folder + QStringLiteral("/page.html");

    QList<typeahead::Step> steps{[&] { live.window.FunctionDispatch("Design"); }};
    steps << typeahead::TextSteps(live.window, "Early ");
    steps << typeahead::ChordSteps(live.window, Qt::Key_S, Qt::ControlModifier);
    typeahead::RunAllQueued(steps);

    EXPECT_TRUE(
        QTest::qWaitFor([&] { return designtest::ReadAll(file).contains("Early"); }, testenv::kWaitMs))
        << designtest::ReadAll(file).toStdString();
}

// An emoji typed among letters, its key as the window system hands it over
// (the character beyond the first plane its key, a surrogate pair its text),
// reaches the page whole and in its place, and Ctrl+S saves it there: typed
// behind the switch while the page loads, and into the page once loaded.
TEST(KeysTypedAfterDesign, AnEmojiAmongLettersIsSavedInItsPlace) {
    const QString typed = QString::fromUtf8("C\xf0\x9f\x98\x80"
                                            "D");
    for (const bool whileLoading : {true, false}) {
        SCOPED_TRACE(whileLoading ? "typed while the page loads" : "typed into the loaded page");
        designtest::LiveDesignWindow live;
        openInSource(live);
        const QString file = live.folder + QStringLiteral("/page.html");
        QList<typeahead::Step> steps{[&] { live.window.FunctionDispatch("Design"); }};
        if (!whileLoading) {
            ASSERT_TRUE(live.enterDesign());
            steps.clear();
        }
        steps << typeahead::TextSteps(live.window, typed);
        steps << typeahead::ChordSteps(live.window, Qt::Key_S, Qt::ControlModifier);
        typeahead::RunAllQueued(steps);
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return designtest::ReadAll(file).contains("C"); }, testenv::kWaitMs));
        EXPECT_TRUE(designtest::ReadAll(file).contains(typed.toUtf8()))
            << designtest::ReadAll(file).toStdString();
    }
}

// The page loads before the first key: the focus, once on the page, must not
// go back to the hidden source, where the keys would be lost when the source
// is replaced from Design on the way back.
TEST(KeysTypedAfterDesign, ReachThePageLoadedBeforeTheFirstKey) {
    designtest::LiveDesignWindow live;
    const QString source = openInSource(live);
    QWidget* sourceBox = live.window.rtbText()->textBox();

    QSignalSpy loaded(live.design, &DesignSurface::DocumentComplete);
    live.window.FunctionDispatch("Design");
    ASSERT_TRUE(!loaded.isEmpty() || loaded.wait(testenv::kWaitMs));
    sourceBox->setFocus();
    EXPECT_NE(QApplication::focusWidget(), sourceBox);
    typeahead::RunAllQueued(typeahead::TextSteps(live.window, "Early "));

    const auto shown = [&] { return live.page("document.body.innerText").toString(); };
    EXPECT_TRUE(QTest::qWaitFor([&] { return shown().contains("Early"); }, testenv::kWaitMs))
        << shown().toStdString();
    EXPECT_EQ(live.window.rtbText()->Text(), source);
}

// Any other view: the source editor keeps the focus while the views change
// over, and the window lets waiting events run on the way. The keys typed
// right after the command still reach the view asked for, in order, and
// none goes into the source the user no longer sees.
TEST(KeysTypedAfterAView, ReachTheSummaryNotTheSourceLeft) {
    designtest::LiveDesignWindow live;
    const QString source = openInSource(live);

    QList<typeahead::Step> steps{[&] { live.window.FunctionDispatch("Document Summary"); }};
    steps << typeahead::TextSteps(live.window, "Early ");
    typeahead::RunAllQueued(steps);

    const QString baseUrl = live.window.controls()->cboBaseURL->currentText();
    EXPECT_EQ(baseUrl.count(QStringLiteral("Early ")), 1) << baseUrl.toStdString();
    EXPECT_EQ(live.window.rtbText()->Text(), source);
}

// Leaving a changed Design page for its source writes the page back first,
// which on a large page takes long enough to show its progress window. A
// typist who clicks Document Source and goes on typing (a key each 20 ms,
// from the command until well after the source shows) has every key in the
// source box, in order, behind the written-back text, and Ctrl+End then
// takes its caret to the end.
TEST(KeysTypedAfterSource, ReachTheSourceBehindALongWriteBack) {
    designtest::LiveDesignWindow live;
    QByteArray page = "<html><body>\n";
    for (int i = 0; i < 20000; ++i)
        page += "<p class=\"c\">Paragraph " + QByteArray::number(i) + " of the page, <b>some</b> text.</p>\n";
    live.open("large.html", page + "<p>Last</p></body></html>");
    ASSERT_TRUE(live.enterDesign());
    live.window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&live.window, testenv::kWaitMs));
    ASSERT_TRUE(live.typeAfter("Last", " word"));

    // Letters from a to z over and over, a key each 20 ms, until five after the switch returned.
    QString typed;
    bool switched = false;
    int afterSwitch = 0;
    QTimer typist;
    typist.setTimerType(Qt::PreciseTimer);
    QObject::connect(&typist, &QTimer::timeout, [&] {
        if (switched && ++afterSwitch > 5)
            return;
        typed += QChar(char16_t(u'a' + typed.size() % 26));
        for (const typeahead::Step& step : typeahead::KeySteps(live.window, typed.back()))
            step();
    });
    typist.start(20);
    QTimer::singleShot(0, [&] {
        live.window.FunctionDispatch("Document Source");
        switched = true;
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return afterSwitch > 5; }, testenv::kWaitMs));
    typist.stop();
    QTest::qWait(100);

    ASSERT_EQ(live.window.seams().state.WorkspaceView, 1);
    RTFEditor& source = *live.window.rtbText();
    const QString text = source.Text();
    EXPECT_TRUE(text.contains(QStringLiteral("Last word"))) << text.right(200).toStdString();
    const qsizetype at = text.indexOf(typed);
    EXPECT_NE(at, -1) << text.right(200).toStdString() << " / " << text.left(80).toStdString();

    const auto caret = [&] { return source.textBox()->textCursor().position(); };
    source.textBox()->moveCursor(QTextCursor::Start);
    typeahead::RunAllQueued({[&] {
        qt_handleKeyEvent(live.window.windowHandle(), QEvent::KeyPress, Qt::Key_End, Qt::ControlModifier);
    }});
    EXPECT_EQ(caret(), source.textBox()->document()->characterCount() - 1);
}

} // namespace
