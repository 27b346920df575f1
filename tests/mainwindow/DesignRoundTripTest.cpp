// A real page through the real window: Design, edits made there with the
// window's own commands, back to Source, Save; the saved file differs from
// the original only where the edits were made.
#include "core/RecoveryCopies.h"
#include "core/frmClose.h"
#include "documents/KeptDocuments.h"
#include "editor/IconListBox.h"
#include "editor/RTFEditor.h"
#include "tests/mainwindow/LiveDesignWindow.h"
#include "tools/frmQuickTable.h"

#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <gtest/gtest.h>

namespace {

constexpr int kWait = testenv::kWaitMs;

// The original's lines that the saved file no longer holds.
QList<QByteArray> linesGone(const QByteArray& original, const QByteArray& saved) {
    QList<QByteArray> left = saved.split('\n');
    QList<QByteArray> gone;
    for (const QByteArray& line : original.split('\n')) {
        if (!left.removeOne(line))
            gone << line;
    }
    return gone;
}

using designtest::LiveDesignWindow;
using designtest::ReadAll;

class DesignRoundTrip : public LiveDesignWindow, public ::testing::Test {
protected:
    void SetUp() override {
        original = ReadAll(testenv::sourceDir() + "/documents/test/quick-start.html");
        path = open("quick-start.html", original);
    }

    QString path;
    QByteArray original;
};

TEST_F(DesignRoundTrip, AnUneditedPageStaysAsItWas) {
    ASSERT_NE(design, nullptr);
    const QString source = window.rtbText()->Text();
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(enterDesign());
        window.FunctionDispatch("Document Source");
        EXPECT_EQ(window.rtbText()->Text(), source);
        EXPECT_FALSE(window.documents().Current()->Modified);
        EXPECT_FALSE(window.windowTitle().endsWith("*")) << window.windowTitle().toStdString();
    }
}

// A lock is no markup, yet it stays with its element when the view is left
// and entered again, and when the element comes back through Undo.
TEST_F(DesignRoundTrip, LocksStayWithTheirElements) {
    ASSERT_NE(design, nullptr);
    ASSERT_TRUE(enterDesign());
    ASSERT_TRUE(select("debugging and", true));
    window.FunctionDispatch("Position Absolutely");
    window.FunctionDispatch("Lock");
    ASSERT_EQ(design->QueryStatus(5027), 7);
    window.FunctionDispatch("Document Source");
    ASSERT_TRUE(enterDesign());
    ASSERT_TRUE(select("debugging and", true));
    EXPECT_TRUE(QTest::qWaitFor([&] { return design->QueryStatus(5027) == 7; }, kWait));

    const int paragraphs = page("document.querySelectorAll('p').length").toInt();
    page("(() => { const p = document.querySelector('p[style]'); const r = document.createRange();"
         " r.selectNode(p); getSelection().removeAllRanges(); getSelection().addRange(r); })()");
    window.FunctionDispatch("Delete");
    ASSERT_EQ(page("document.querySelectorAll('p').length").toInt(), paragraphs - 1);
    window.FunctionDispatch("Undo");
    ASSERT_EQ(page("document.querySelectorAll('p').length").toInt(), paragraphs);
    ASSERT_TRUE(select("debugging and", true));
    EXPECT_TRUE(QTest::qWaitFor([&] { return design->QueryStatus(5027) == 7; }, kWait));
}

TEST_F(DesignRoundTrip, TypedBoldAndTableEditsAreAllTheSavedFileChanges) {
    ASSERT_NE(design, nullptr);
    ASSERT_TRUE(enterDesign());
    ASSERT_TRUE(select("debugging and", true));
    page("document.execCommand('insertText', false, ' indeed')");
    ASSERT_TRUE(select("Compile", false));
    window.FunctionDispatch("Bold Text");
    ASSERT_TRUE(select("Use this command line:", true));
    const int before = tables();
    ui.onDialog([](QDialog& dialog) {
        auto& picker = dynamic_cast<frmQuickTable&>(dialog);
        picker.Track(20, 20);
        picker.Choose();
        return int(QDialog::Accepted);
    });
    window.FunctionDispatch("Quick Table");
    EXPECT_EQ(tables(), before + 1) << "the table went into the page";
    // The table is one step to undo and to redo.
    window.FunctionDispatch("Undo");
    EXPECT_EQ(tables(), before);
    window.FunctionDispatch("Redo");
    EXPECT_EQ(tables(), before + 1);

    window.FunctionDispatch("Document Source");
    EXPECT_TRUE(window.documents().Current()->Modified);
    window.FunctionDispatch("Save");
    const QByteArray saved = ReadAll(path);
    EXPECT_TRUE(saved.contains(" indeed")) << saved.toStdString();
    EXPECT_TRUE(saved.toLower().contains("<b>compile</b>"));
    EXPECT_TRUE(saved.toLower().contains("<table border=\"1\"><tbody><tr><td></td><td></td></tr>"));
    // Only lines of the three edited paragraphs changed (typing at a line's
    // end joins it to the next, as the page shows it); everything else stands.
    const QList<QByteArray> gone = linesGone(original, saved);
    EXPECT_LE(gone.size(), 4);
    for (const QByteArray& line : gone)
        EXPECT_TRUE(line.contains("debugging and") || line.contains("profiling tools") ||
                    line.contains("Compile") || line.contains("command line"))
            << "[" << line.toStdString() << "]";
    EXPECT_EQ(saved.endsWith('\n'), original.endsWith('\n'));
    EXPECT_TRUE(ui.messages().empty());
}

// Told to end (a logout) in Design, the window keeps the page as Design
// shows it, the word typed there included, and closes without a question.
TEST_F(DesignRoundTrip, WhatDesignShowsIsKeptWhenTheProgramIsEnded) {
    ASSERT_NE(design, nullptr);
    ASSERT_TRUE(enterDesign());
    ASSERT_TRUE(select("debugging and", true));
    page("document.execCommand('insertText', false, ' indeed')");

    ASSERT_TRUE(KeptDocuments::Keep(window.documents()));
    EXPECT_TRUE(window.close());
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_TRUE(ui.dialogNames().isEmpty());
    const QDir kept(modMain::RecoveryFolder(platform::Program::Tamvex));
    const QStringList copies = kept.entryList(QDir::Files);
    ASSERT_EQ(copies.size(), 1);
    EXPECT_TRUE(ReadAll(kept.filePath(copies[0])).contains(" indeed"));
}

// The same for a change that is still on its way to the page when the
// ending comes: the ending does not take the page as unchanged before the
// page has answered for it.
class ChangeOnItsWayAtAnEnding : public DesignRoundTrip, public ::testing::WithParamInterface<const char*> {
protected:
    // Drops a text on the middle of the first element a selector finds, as
    // one dragged from another program.
    void dropText(const QString& selector, const QString& text) {
        const QVariantList xy =
            page(QStringLiteral("(b => [Math.round(b.x + b.width / 2), Math.round(b.y + b.height / 2)])("
                                "document.querySelector(%1).getBoundingClientRect())")
                     .arg(designtest::Literal(selector)))
                .toList();
        ASSERT_EQ(xy.size(), 2);
        designtest::DropText(editor(), QPoint(xy[0].toInt(), xy[1].toInt()), text);
    }
};

TEST_P(ChangeOnItsWayAtAnEnding, IsKept) {
    ASSERT_NE(design, nullptr);
    ASSERT_TRUE(enterDesign());
    ASSERT_TRUE(select("debugging and", true));
    const std::string way = GetParam();
    QWidget* keys = editor().view()->focusProxy();
    ASSERT_NE(keys, nullptr);
    window.activateWindow();
    editor().setFocus();
    // Keys reach a page only while its view has the keyboard.
    ASSERT_TRUE(QTest::qWaitFor([&] { return keys->hasFocus(); }, kWait));
    if (way == "keys") {
        QTest::keyClicks(keys, " indeed");
    } else if (way == "drop") {
        dropText("p", " indeed");
    } else {
        QGuiApplication::clipboard()->setText(" indeed");
        window.FunctionDispatch("Paste");
    }

    ASSERT_TRUE(KeptDocuments::Keep(window.documents()));
    EXPECT_TRUE(window.close());
    const QDir kept(modMain::RecoveryFolder(platform::Program::Tamvex));
    const QStringList copies = kept.entryList(QDir::Files);
    ASSERT_EQ(copies.size(), 1);
    EXPECT_TRUE(ReadAll(kept.filePath(copies[0])).contains("indeed"));
}

INSTANTIATE_TEST_SUITE_P(Ways, ChangeOnItsWayAtAnEnding, ::testing::Values("keys", "drop", "paste"));

// A page of what the engine would write differently: server code, upper-case
// tags, entities, a self-closed break, a single-quoted attribute, a table
// without its body and a final line end.
const QByteArray kServerPage = "<!DOCTYPE html>\n<HTML>\n<HEAD><TITLE>Server page</TITLE></HEAD>\n<BODY>\n"
                               "<P>Hello <?php echo $name; ?> and <%= user %></P>\n"
                               "<p id=\"two\">second paragraph</p>\n"
                               "<p>&copy; 2026 &#8212; all<br />rights</p>\n"
                               "<div data-json='{\"a\": 1}'>json</div>\n"
                               "<TABLE><TR><TD>cell</TD></TR></TABLE>\n"
                               "</BODY>\n</HTML>\n";

// A way the user goes on after typing a word in Design: the window's
// commands (and two steps of the user's own), what the file then holds, and
// how many questions to save came on the way (each answered Yes).
struct WriteBackPath {
    const char* name;
    QStringList steps;
    bool savedEdit; // the file holds the word typed, else it is as opened
    int questions;
    bool closes = false; // every document is closed
};

void PrintTo(const WriteBackPath& c, std::ostream* os) {
    *os << c.name;
}

const QString kOtherTabAndBack = QStringLiteral("(another tab and back)");
const QString kTypeMore = QStringLiteral("(type more)");

class DesignWriteBackPaths : public LiveDesignWindow, public ::testing::TestWithParam<WriteBackPath> {
public:
    void run(const QString& step) {
        if (step == kOtherTabAndBack)
            otherTabAndBack();
        else if (step == kTypeMore)
            ASSERT_TRUE(typeAfter("rights", " reserved"));
        else if (step == "Save As")
            saveAs();
        else
            window.FunctionDispatch(step);
    }
    void saveAs() {
        ui.onDialog([this](QDialog& d) {
            static_cast<QFileDialog&>(d).selectFile(savedAs());
            return int(QDialog::Accepted);
        });
        window.FunctionDispatch("Save As");
    }
    // As the user does it: each tab's page shows before the next click.
    void otherTabAndBack() {
        const int here = window.documents().SelectedDocumentTab();
        for (const int tab : {here == 1 ? 2 : 1, here}) {
            window.documents().SelectDocumentTab(tab);
            ASSERT_TRUE(QTest::qWaitFor([&] { return !design->Busy(); }, kWait));
        }
    }
    QString savedAs() const { return folder + QStringLiteral("/saved-as.html"); }
};

// Every way the page goes back into the text writes only the word typed:
// after a save, leaving Design or changing tabs rewrites nothing, and a page
// saved since its last edit is not modified.
TEST_P(DesignWriteBackPaths, WritesOnlyTheWordTyped) {
    const WriteBackPath& c = GetParam();
    open("other.html", "<p>other</p>\n");
    const QString opened = open("server.html", kServerPage);
    QByteArray expected = kServerPage;
    expected.replace("second paragraph</p>", "second paragraph more</p>");
    ASSERT_TRUE(enterDesign());
    ASSERT_TRUE(typeAfter("second paragraph", " more"));
    for (int i = 0; i < c.questions; ++i)
        ui.onDialog([](QDialog& d) {
            static_cast<frmClose&>(d).ReturnValue = platform::vbYes;
            return int(QDialog::Accepted);
        });
    for (const QString& step : c.steps)
        run(step);
    EXPECT_EQ(ui.dialogNames().count("frmClose"), c.questions);
    if (c.closes)
        EXPECT_EQ(window.documents().DocumentCount(), 0) << "every tab closed";
    const QString written = QFileInfo::exists(savedAs()) ? savedAs() : opened;
    EXPECT_EQ(ReadAll(written).toStdString(), (c.savedEdit ? expected : kServerPage).toStdString());
    const clsDocument* document = window.documents().Current();
    if (!document)
        return;
    EXPECT_FALSE(document->Modified);
    EXPECT_FALSE(window.windowTitle().endsWith("*")) << window.windowTitle().toStdString();
    // What the editor holds now is what a save writes.
    window.FunctionDispatch("Save");
    EXPECT_EQ(ReadAll(written).toStdString(), (c.savedEdit ? expected : kServerPage).toStdString());
}

INSTANTIATE_TEST_SUITE_P(
    Live, DesignWriteBackPaths,
    ::testing::Values(
        WriteBackPath{"SaveThenSource", {"Save", "Document Source"}, true, 0},
        WriteBackPath{"SaveThenOtherTab", {"Save", kOtherTabAndBack, "Document Source"}, true, 0},
        WriteBackPath{"OtherTabThenSave", {kOtherTabAndBack, "Save", "Document Source"}, true, 0},
        WriteBackPath{"SaveAllThenSource", {"Save All", "Document Source"}, true, 0},
        WriteBackPath{"SaveAsThenSource", {"Save As", "Document Source"}, true, 0},
        WriteBackPath{"SaveThenWebView", {"Save", "Web View"}, true, 0},
        WriteBackPath{"CloseAll", {"Close All"}, true, 1, true},
        WriteBackPath{"Exit", {"Exit"}, true, 1, true},
        WriteBackPath{"SaveThenExit", {"Save", "Exit"}, true, 0, true},
        WriteBackPath{"Abort", {"Abort Design Changes"}, false, 0},
        WriteBackPath{"SaveThenAbortAnotherEdit", {"Save", kTypeMore, "Abort Design Changes"}, true, 0}),
    [](const ::testing::TestParamInfo<WriteBackPath>& info) { return std::string(info.param.name); });

} // namespace
