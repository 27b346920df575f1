// Element insertion by name into the real source editor: the built-in
// markup and its framing by the caret's context, tag long names, spelling
// replacements and date texts; the design commands, plug-in captions and the
// server-variable chooser by view.
#include "tools/ElementInsertion.h"

#include "core/frmChooser.h"
#include "mainwindow/DocumentsViewsPort.h"
#include "mainwindow/MainWindowState.h"
#include "mainwindow/TagDatabase.h"
#include "platform/UiSeam.h"
#include "tests/editor/EditorFixture.h"
#include "tests/editor/EditorMarkup.h"
#include "tests/support/TestEnvironment.h"
#include "tools/DesignInsertionTarget.h"

#include <QComboBox>
#include <QFile>
#include <gtest/gtest.h>

using editortest::markup;
using editortest::setMarkup;

namespace {

// Stands in for the open documents: tests set count to 0 to have no document open, and each view
// the insertion switches the workspace to is added to views.
struct OpenDocuments : DocumentsViewsPort {
    int count = 1;
    QList<int> views;
    int DocumentCount() const override { return count; }
    void SetWorkspaceView(int view, bool) override { views << view; }
};

// Turns each design call into one line of text so a test can compare the whole sequence with a
// single list; an insert joins start and end with a space and adds "replace" when asked to
// replace.
struct RecordingDesign : DesignInsertionTarget {
    QStringList calls;
    void ExecCommand(int id, int option) override { calls << QString("exec %1 %2").arg(id).arg(option); }
    void ToggleShowBorders() override { calls << "borders"; }
    void ToggleShowDetails() override { calls << "details"; }
    void InsertTextBlock(const QString& start, const QString& end, bool replace) override {
        calls << "insert " + start + " " + end + (replace ? " replace" : "");
    }
    void ClearDocument() override { calls << "clear"; }
};

// Holds everything an insertion needs. The fixture is declared before insertion, so the editor
// exists when context() reads it during insertion's construction. The tag database and program
// path go in as lambdas read on each use, so a later change to programPath reaches the insertion.
struct Insertion {
    editortest::EditorFixture fixture;
    MainWindowState state;
    OpenDocuments documents;
    RecordingDesign design;
    TagDatabase tags;
    QStringList plugins;
    QString programPath = testenv::shippedDataDir() + "/";
    ElementInsertion insertion{context()};

    // Loads the shipped tag definitions, with a reporter that returns 0 for any step error, and
    // hands the editor the same database the insertion uses.
    Insertion() {
        mainwindow::StepReporter report = [](const platform::VbError&) { return 0; };
        tags.LoadTagDefinitions(testenv::shippedDataDir() + "/config/Tags.dat", report);
        fixture.editor->setTagDatabase(&tags);
    }
    ElementInsertionContext context() {
        ElementInsertionContext c;
        c.state = &state;
        c.editor = fixture.editor;
        c.documents = &documents;
        c.design = &design;
        c.tags = [this] { return &tags; };
        // Records each fall-through as "caption(parameter)", so a test can see which names reached
        // a plug-in and with what parameter.
        c.runPlugin = [this](const QString& caption, const QString& parameter) {
            plugins << caption + "(" + parameter + ")";
        };
        c.programPath = [this] { return programPath; };
        return c;
    }
    // The editor's text and caret after inserting the name into the markup.
    QString insert(const QString& name, const QString& before) {
        // In this markup "|" is the caret and "[...]" the selection, as the cases below read.
        setMarkup(*fixture.editor, before);
        insertion.InsertElement(name);
        return markup(*fixture.editor);
    }
};

} // namespace

// The built-in markup wraps or replaces the selection depending on the caret's context. For
// example, "ASP If" on "[x > 1]" in an HTML document gives "<% If |x > 1 Then %>", while inside
// "<% [x] %>" in an ASP document the delimiters are left out and it gives "<% If |x Then %>".
TEST(ElementInsertion, BuiltInElementsFrameTheSelectionByTheCaretContext) {
    Insertion t;
    const struct {
        const char* name;
        const char* before;
        const char* after;
        int docType = editor::DocHtml;
    } cases[] = {
        {"Anchor", "a[text]b", "a<A HREF=\"\">|text</A>b"},
        {"Image", "a[gone]b", "a<IMG SRC=\"\" ALT=\"\">|b"},
        {"Non-Breaking Space", "a|b", "a&nbsp;|b"},
        {"Font Size -1", "[x]", "<FONT Size=\"-1\">|x</FONT>"},
        {"Document Type Declaration", "|", "<!DOCTYPE html>|"},
        {"Comment", "[c]", "<!-- |c -->"},
        {"End Tag", "[B]", "</|B>"},
        {"ASP If", "[x > 1]", "<% If |x > 1 Then %>"},
        {"ASP If", "<% [x] %>", "<% If |x Then %>", editor::DocAsp},
        {"ASP Else", "a[b]c", "a<% Else %>|c"},
        {"ASP Else", "<% a[b]c %>", "<% aElse|c %>", editor::DocAsp},
        {"ASP End If", "[x]", "<% End If %>|x"},
        {"ASP Request", "[q]", "<%= Request(\"|q\") %>"},
        {"ASP Request", "<% [q] %>", "<% Request(\"|q\") %>", editor::DocAsp},
        {"ASP Response.Write", "[w]", "<% Response.Write(\"|w\") %>"},
        {"ASP Output Tag", "<% [o] %>", "<% <%= |o %> %>", editor::DocAsp},
        {"JavaScript Alert", "|",
         "<SCRIPT LANGUAGE=\"JavaScript\"><!--\nwindow.alert(\"Warning!\");\n--></SCRIPT>\n|"},
        {"JavaScript Write", "<SCRIPT><!--\n|\n--></SCRIPT>",
         "<SCRIPT><!--\ndocument.write(\"\");\n|\n--></SCRIPT>"},
    };
    for (const auto& c : cases) {
        // Set for every case because one editor serves all of them; otherwise an ASP case would
        // leave its type on the next HTML case.
        t.fixture.editor->DocType = c.docType;
        EXPECT_EQ(t.insert(c.name, c.before), c.after) << c.name << " in " << c.before;
    }
    // No built-in name falls through to a plug-in.
    EXPECT_TRUE(t.plugins.isEmpty());
}

TEST(ElementInsertion, TagLongNamesInsertTheirTagsAndBuiltInsWinOverThem) {
    Insertion t;
    EXPECT_EQ(t.insert("Bold Text", "a[b]c"), "a<B>|b</B>c");
    EXPECT_EQ(t.insert("Line Break", "a[b]c"), "a<BR>|c");
    // A tag whose long name is a built-in's: the built-in markup is what goes in.
    const QString data = testenv::makeTempDir("tags") + "/Tags.dat";
    QFile file(data);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<TAGDEFS>\r\n<TAGDEF NAME=\"IMG\" LONGNAME=\"Image\">\r\n</TAGDEF>\r\n</TAGDEFS>\r\n");
    file.close();
    t.tags.LoadTagDefinitions(data, [](const platform::VbError&) { return 0; });
    ASSERT_NE(t.tags.TagByLongName("Image"), nullptr);
    EXPECT_EQ(t.insert("Image", "|"), "<IMG SRC=\"\" ALT=\"\">|");
    // An unknown name leaves the text alone and is passed to the plug-ins with an empty parameter.
    EXPECT_EQ(t.insert("No Such Element", "a|"), "a|");
    EXPECT_EQ(t.plugins, QStringList{"No Such Element()"});
}

TEST(ElementInsertion, SpellingSuggestionsReplaceTheWordAtTheCaretAndDatesTheSelection) {
    Insertion t;
    // "SS:" replaces the whole word around the caret. The text stays unchanged when the caret is
    // after the word's last letter or the word has one letter.
    EXPECT_EQ(t.insert("SS:world", "say wo|rdl now"), "say world| now");
    EXPECT_EQ(t.insert("SS:world", "say |wrold"), "say world|");
    EXPECT_EQ(t.insert("SS:world", "say wrold| now"), "say wrold| now") << "after the last letter";
    EXPECT_EQ(t.insert("SS:I", "a |x b"), "a |x b") << "a one-letter word";
    // "DT:" replaces the selection with the text after the prefix.
    EXPECT_EQ(t.insert("DT:12:30", "at [noon]."), "at 12:30|.");
}

TEST(ElementInsertion, WithNoDocumentOpenOnlyPluginCaptionsGoAnywhere) {
    Insertion t;
    // With no document open, no name changes the text, and only the plug-in caption is run.
    t.documents.count = 0;
    for (const char* name : {"Anchor", "Bold Text", "SS:word", "DT:today", "ASP Server Variables"})
        EXPECT_EQ(t.insert(name, "wo|rd"), "wo|rd") << name;
    EXPECT_EQ(t.insert("Table Wizard", "|"), "|");
    EXPECT_EQ(t.plugins, QStringList{"Table Wizard()"});
}

TEST(ElementInsertion, TheDesignViewRunsDesignCommandsAndOtherViewsOnlyPlugins) {
    Insertion t;
    // View 2 is the design view. Of the ten names, nine give a design call in order, and "Bold",
    // which has no design entry, reaches the plug-ins. Over the run the workspace is switched to
    // view 1 exactly once.
    t.state.WorkspaceView = 2;
    for (const char* name : {"Anchor", "Bold Text", "Unordered List", "Split Cell", "Show Borders",
                             "Show Details", "DT:noon", "Line Break", "Bold", "Abort Design Changes"})
        t.insertion.InsertElement(name);
    EXPECT_EQ(t.design.calls,
              (QStringList{"exec 5016 1", "exec 5000 2", "exec 5051 2", "exec 5047 2", "borders", "details",
                           "insert noon  replace", "insert <BR> ", "clear"}));
    EXPECT_EQ(t.documents.views, QList<int>{1});
    EXPECT_EQ(t.plugins, QStringList{"Bold()"});

    // In views 3 and 4 even the built-in "Paragraph" inserts nothing and goes only to the
    // plug-ins.
    for (int view : {3, 4}) {
        t.state.WorkspaceView = view;
        t.plugins.clear();
        EXPECT_EQ(t.insert("Paragraph", "|"), "|");
        EXPECT_EQ(t.plugins, QStringList{"Paragraph()"}) << view;
    }
}

TEST(ElementInsertion, TheServerVariableChooserListsTheFileAndFramesTheChoice) {
    Insertion t;
    platform::ScriptedUi ui;
    QStringList listed;
    QString caption;
    // The scripted dialog records the chooser's title and items, selects REMOTE_ADDR and clicks
    // OK.
    ui.onDialog([&](QDialog& dialog) {
        auto& chooser = static_cast<frmChooser&>(dialog);
        caption = chooser.windowTitle();
        for (int i = 0; i < chooser.cboInput()->count(); ++i)
            listed << chooser.cboInput()->itemText(i);
        chooser.cboInput()->setCurrentIndex(int(listed.indexOf("REMOTE_ADDR")));
        chooser.cmdOK()->click();
        return int(QDialog::Accepted);
    });
    // In an HTML document the choice replaces the selection, framed as an output tag.
    EXPECT_EQ(t.insert("ASP Server Variables", "[x]"), "<%= Request.ServerVariables(\"REMOTE_ADDR\") %>|");
    EXPECT_EQ(caption, "Server Variables");
    EXPECT_EQ(listed, ElementInsertion::ServerVariables(t.programPath));
    EXPECT_EQ(listed.first(), "ALL_HTTP");

    // Cancel leaves the text and caret unchanged.
    ui.onDialog([](QDialog& dialog) {
        static_cast<frmChooser&>(dialog).cmdCancel()->click();
        return int(QDialog::Rejected);
    });
    EXPECT_EQ(t.insert("ASP Server Variables", "<% | %>"), "<% | %>");

    // Without the file the list is empty and OK puts in an empty name.
    t.programPath = testenv::makeTempDir("nodata") + "/";
    t.fixture.editor->DocType = editor::DocAsp;
    ui.onDialog([&](QDialog& dialog) {
        auto& chooser = static_cast<frmChooser&>(dialog);
        EXPECT_EQ(chooser.cboInput()->count(), 0);
        chooser.cmdOK()->click();
        return int(QDialog::Accepted);
    });
    // Inside an ASP block the choice goes in without the output tag.
    EXPECT_EQ(t.insert("ASP Server Variables", "<% | %>"), "<% Request.ServerVariables(\"\")| %>");
}

// The file " A \r\n\r\nB\r\n" gives "A" with its spaces trimmed, then an empty entry, then "B".
// The final line end adds no fourth entry.
TEST(ElementInsertion, ServerVariablesKeepEmptyLinesButNotAFinalLineEnd) {
    const QString folder = testenv::makeTempDir("vars") + "/";
    QDir().mkpath(folder + "data");
    QFile file(folder + "data/servvars.dat");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(" A \r\n\r\nB\r\n");
    file.close();
    EXPECT_EQ(ElementInsertion::ServerVariables(folder), (QStringList{"A", "", "B"}));
}
