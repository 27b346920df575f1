/*
 * Tests the route from a tag name to a help page. HelpKeyword turns a tag name into a keyword,
 * using its own titles first and the long-name lookup second. HelpPageForKeyword then finds that
 * keyword's page through the keywords.txt index under the reference folder, and falls back to
 * index.html. Tests that read the shipped reference set the program path before anything asks for
 * it, and the last test drives the whole route through the main window's command.
 */
#include "tools/TagHelp.h"

#include "core/HelpPageFailure.h"
#include "core/ProgramPath.h"
#include "editor/IconListBox.h"
#include "editor/RTFEditor.h"
#include "mainwindow/MainWindowState.h"
#include "mainwindow/frmMain.h"
#include "platform/UiSeam.h"
#include "tests/support/TestEnvironment.h"
#include "tests/tools/ToolsWindow.h"
#include "tools/EditingTools.h"

#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The long-name lookup passed to HelpKeyword: only TABLE and H2 have names here and any other tag
// gets an empty string, so the keywords for TEXTAREA and H2 must come from HelpKeyword's own
// titles.
QString longNameOf(const QString& name) {
    if (name == "TABLE")
        return "Table";
    if (name == "H2")
        return "Heading 2";
    return QString();
}

} // namespace

TEST(TagHelp, KeywordsFollowTheOwnTitlesThenTheTagDatabase) {
    const struct {
        const char* tagName;
        const char* keyword;
    } cases[] = {
        {"/H2", "H2 - Level-two Heading"}, // own title wins over the database's long name
        {"H2", "H2 - Level-two Heading"},
        {"TEXTAREA", "TEXTAREA - Multi-line Text Input"},
        {"TABLE", "TABLE - Table"},
        {"/TABLE", "TABLE - Table"},
        {"!DOCTYPE", "DOCTYPE"},
        {"BLINK", "BLINK"},
        {"", ""},
    };
    // A closing tag's slash and the ! of !DOCTYPE are dropped; a tag neither source knows, such as
    // BLINK, keeps its bare name, and the empty name gives an empty keyword.
    for (const auto& c : cases)
        EXPECT_EQ(tools::HelpKeyword(c.tagName, longNameOf), c.keyword) << c.tagName;
}

TEST(TagHelp, TheDesignStatusGivesTheTextBeforeItsParenthesis) {
    // Blanks at either end go, and so does everything from the parenthesis on, so "B (Bold) - Bold
    // text" gives "B".
    EXPECT_EQ(tools::DesignStatusTagName("B (Bold) - Bold text"), "B");
    EXPECT_EQ(tools::DesignStatusTagName("  MARQUEE  "), "MARQUEE");
    EXPECT_EQ(tools::DesignStatusTagName(""), "");
}

TEST(TagHelp, EveryElementOfTheShippedDatabaseHasItsPage) {
    modMain::SetProgramPath(modMain::ResolveProgramPath());
    const QString refs = modMain::ProgramPath() + "refs/html/";
    QFile index(refs + "keywords.txt");
    ASSERT_TRUE(index.open(QIODevice::ReadOnly));
    int topics = 0;
    while (!index.atEnd()) {
        // An index line holds the keyword, a tab, then the page; only the part before the first
        // tab is kept.
        const QString keyword = QString::fromUtf8(index.readLine()).section('\t', 0, 0);
        const QString page = tools::HelpPageForKeyword(refs, keyword);
        // index.html is the fallback, so a keyword that reaches it has no page of its own.
        EXPECT_NE(page, refs + "index.html") << keyword.toStdString();
        EXPECT_TRUE(QFileInfo::exists(page)) << page.toStdString();
        ++topics;
    }
    // An empty or nearly empty index would pass the loop, so the number of lines read is checked
    // as well.
    EXPECT_GE(topics, 90);
    EXPECT_EQ(tools::HelpPageForKeyword(refs, "h2 - level-two heading"), refs + "h2.html");
    EXPECT_EQ(tools::HelpPageForKeyword(refs, "DOCTYPE"), refs + "index.html");
    EXPECT_EQ(tools::HelpPageForKeyword(refs, ""), refs + "index.html");
}

TEST(TagHelp, AnIndexLineNamingAPageElsewhereIsRefused) {
    const QString refs = testenv::makeTempDir("refs") + "/";
    QFile index(refs + "keywords.txt");
    ASSERT_TRUE(index.open(QIODevice::WriteOnly));
    // The first line points two folders above the reference folder, the second at a page inside
    // it.
    index.write("A - Anchor\t../../secret.html\nB - Bold\tb.html\n");
    index.close();
    EXPECT_EQ(tools::HelpPageForKeyword(refs, "A - Anchor"), refs + "index.html");
    EXPECT_EQ(tools::HelpPageForKeyword(refs, "B - Bold"), refs + "b.html");
}

TEST(frmMainTagHelp, F1OnATagOpensItsPage) {
    modMain::SetProgramPath(modMain::ResolveProgramPath());
    toolstest::ToolsWindow w;
    platform::ScriptedUi& ui = w.ui;
    frmMain& window = w.window;
    QStringList opened;
    EditingToolsWindow services;
    // Records each path and reports the page as shown, so no viewer is started.
    services.openPage = [&](const QString& path) {
        opened << path;
        return true;
    };
    static_cast<EditingTools&>(*window.seams().tools).SetWindow(services);
    window.FunctionDispatch("New");
    RTFEditor& editor = *window.rtbText();
    editor.SetText("<TABLE><TR><TD>x</TD></TR></TABLE>");
    // Position 2 lies inside "<TABLE>", so the tag under the caret is TABLE.
    editor.SetSelStart(2);
    window.FunctionDispatch("Help for the Current Tag");
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened.last(), modMain::ProgramPath() + "refs/html/table.html");
    // Outside a tag: the reference's list of all its elements, which it ships.
    editor.SetSelStart(editor.TextLen());
    window.FunctionDispatch("Help for the Current Tag");
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(opened.last(), modMain::ProgramPath() + "refs/html/index.html");
    EXPECT_TRUE(QFileInfo::exists(opened.last()));
    EXPECT_TRUE(ui.messages().empty());

    // A system without a program to show pages with is told so, not that
    // the page is missing.
    services.openPage = [](const QString&) { return false; };
    static_cast<EditingTools&>(*window.seams().tools).SetWindow(services);
    window.FunctionDispatch("Help for the Current Tag");
    // The failed opening gives exactly one message, and it names the missing viewer rather than a
    // missing page.
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages().back().prompt,
              "The help page " + modMain::ProgramPath() +
                  "refs/html/index.html could not be shown: no program to show web pages with was found on "
                  "this system (the desktop's xdg-open, or a web browser).");
    EXPECT_EQ(modMain::HelpPageFailure("/nowhere/refs/html/index.html"),
              "The help page /nowhere/refs/html/index.html is missing.");
}
