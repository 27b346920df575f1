// The calendar wizard run by the real plug-in host in a real main window
// offscreen: from the Tools menu to the caret, Cancel, and the preview
// the web engine shows.
#include "Dev/Plugins/CalendarWizard/CalendarMarkup.h"
#include "editor/IconListBox.h"
#include "editor/RTFEditor.h"
#include "mainwindow/frmMain.h"
#include "projects/PluginLibrary.h"
#include "tests/support/LoadedMainWindow.h"
#include "tests/support/WebViewText.h"
#include "tests/support/WindowChildren.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <gtest/gtest.h>

namespace {

using CalendarMarkup::Size;
using testenv::button;
using testenv::child;

// Each test copies the built module into a fresh folder as TQCalendarWizard.so and points the
// plug-in library there; TearDown clears the folder setting again.
class CalendarWizardMainWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        const QString folder = testenv::makeTempDir("calendarwizard") + u'/';
        // QFile::copy will not overwrite an existing file, so any earlier copy is removed first.
        QFile::remove(folder + "TQCalendarWizard.so");
        ASSERT_TRUE(
            QFile::copy(QStringLiteral(TAMVEX_CALENDAR_WIZARD_MODULE), folder + "TQCalendarWizard.so"));
        PluginLibrary::SetFolder(folder);
    }
    void TearDown() override { PluginLibrary::SetFolder(QString()); }
};

// The month index counts from 0 (1 is February, 7 is August), and the year is set as text in the
// year box.
void choose(QWidget& window, int monthIndex, const char* year) {
    child<QComboBox>(window, "cboMonth").setCurrentIndex(monthIndex);
    child<QComboBox>(window, "cboYear").setCurrentText(QString::fromLatin1(year));
}

} // namespace

// With the caret at 3 and nothing selected, the calendar goes between "<P>" and "Hello"; opgSize0
// is the Large size.
TEST_F(CalendarWizardMainWindowTest, FromToolsTheMonthLandsAtTheCaret) {
    testenv::LoadedMainWindow main;
    RTFEditor& editor = *main->rtbText();
    editor.SetText("<P>Hello</P>");
    editor.SetSelStart(3);
    editor.SetSelLength(0);
    // The handler plays the user, showing the window first so the clicks act as they would on
    // screen.
    main.ui.onDialog([](QDialog& window) {
        window.show();
        EXPECT_EQ(window.windowTitle(), "Calendar Wizard");
        choose(window, 1, "2026");
        child<QRadioButton>(window, "opgSize0").setChecked(true);
        button(window, "&Next >").click();
        button(window, "&Finish").click();
        return window.result();
    });
    // Dispatching the menu entry's name starts the plug-in, which opens the dialog answered above.
    main->FunctionDispatch("Calendar Wizard");
    EXPECT_EQ(main->rtbText()->Text(),
              "<P>" + CalendarMarkup::BuildCalendarHTML({2, 2026, Size::Large, true}) + "Hello</P>");
}

TEST_F(CalendarWizardMainWindowTest, CancelLeavesTheDocument) {
    testenv::LoadedMainWindow main;
    main->rtbText()->SetText("<P>Hello</P>");
    main.ui.onDialog([](QDialog& window) {
        window.show();
        button(window, "&Next >").click();
        button(window, "&Cancel").click();
        return window.result();
    });
    main->FunctionDispatch("Calendar Wizard");
    EXPECT_EQ(main->rtbText()->Text(), "<P>Hello</P>");
}

// The handler waits until the view's text holds the month, then reads the file the view's URL
// points at; opgSize2 is Small.
TEST_F(CalendarWizardMainWindowTest, TheWebEngineShowsThePreviewFile) {
    testenv::LoadedMainWindow main;
    main->rtbText()->SetText("<P></P>");
    QString shown;
    QByteArray written;
    main.ui.onDialog([&](QDialog& window) {
        window.show();
        choose(window, 7, "2026");
        child<QRadioButton>(window, "opgSize2").setChecked(true);
        button(window, "&Next >").click();
        auto& view = child<QWebEngineView>(window, "brwWebBrowser");
        shown = testenv::ShownTextOnceItHolds(view, "August 2026");
        QFile file(view.url().path());
        if (file.open(QIODevice::ReadOnly))
            written = file.readAll();
        button(window, "&Cancel").click();
        return window.result();
    });
    main->FunctionDispatch("Calendar Wizard");
    EXPECT_TRUE(shown.contains("August 2026")) << shown.toStdString();
    EXPECT_TRUE(shown.contains("S\tM\tT\tW\tT\tF\tS")) << shown.toStdString();
    // The preview file is UTF-8 with a byte order mark: a fixed head, the calendar, then a closing
    // tag and CRLF.
    EXPECT_EQ(written, QByteArray("\xEF\xBB\xBF") +
                           ("<HTML><HEAD><TITLE>Calendar Sample</TITLE></HEAD><BODY>" +
                            CalendarMarkup::BuildCalendarHTML({8, 2026, Size::Small, true}) + "</HTML>\r\n")
                               .toUtf8());
    EXPECT_EQ(main->rtbText()->Text(), "<P></P>");
}

// Going back and choosing another month rewrites the preview, and the second view must show only
// the new month.
TEST_F(CalendarWizardMainWindowTest, ThePreviewShowsTheFileAsRewrittenAfterPreviousAndNext) {
    testenv::LoadedMainWindow main;
    main->rtbText()->SetText("<P></P>");
    QString first, second;
    main.ui.onDialog([&](QDialog& window) {
        window.show();
        auto& view = child<QWebEngineView>(window, "brwWebBrowser");
        choose(window, 7, "2026");
        button(window, "&Next >").click();
        first = testenv::ShownTextOnceItHolds(view, "August 2026");
        button(window, "< &Previous").click();
        choose(window, 1, "2024");
        button(window, "&Next >").click();
        second = testenv::ShownTextOnceItHolds(view, "February 2024");
        button(window, "&Cancel").click();
        return window.result();
    });
    main->FunctionDispatch("Calendar Wizard");
    EXPECT_TRUE(first.contains("August 2026")) << first.toStdString();
    EXPECT_TRUE(second.contains("February 2024")) << second.toStdString();
    EXPECT_FALSE(second.contains("August")) << second.toStdString();
}
