#include "documents/UnavailableDesignSurface.h"
#include "tests/documents/WorkspaceFixture.h"

#include <QPointer>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <gtest/gtest.h>

using testdocs::readBytes;
using testdocs::Workspace;

namespace {

// Four opened documents, each changed by typing its own letter.
void openFourModified(Workspace& w) {
    for (const char* name : {"1.html", "2.html", "3.html", "4.html"}) {
        ASSERT_TRUE(w.documents->OpenDocument(w.file(name, "x"), false, false, false));
        w.type(QString(name).left(1));
    }
}

void openTwo(Workspace& w) {
    for (const char* name : {"a.html", "b.html"})
        ASSERT_TRUE(w.documents->OpenDocument(w.file(name, name), false, false, false));
}

} // namespace

TEST(CloseDocument, AQuestionOnlyForUnsavedChanges) {
    Workspace w;
    const QString path = w.file("page.html", "text");
    ASSERT_TRUE(w.documents->OpenDocument(path, false, false, false));
    EXPECT_TRUE(w.documents->CloseDocument(false, false));
    EXPECT_TRUE(w.ui.messages().empty());
    EXPECT_EQ(w.host.caption, "Tamvex 4.0");
    EXPECT_EQ(w.host.controlsHidden, 1);

    ASSERT_TRUE(w.documents->OpenDocument(path, false, false, false));
    w.type("new ");
    w.ui.answer(platform::vbCancel);
    EXPECT_FALSE(w.documents->CloseDocument(false, false));
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_EQ(w.ui.messages()[0].prompt,
              path + " has been modified.  Would you like to save it before closing it?");
    EXPECT_EQ(w.ui.messages()[0].style, platform::vbYesNoCancel | platform::vbQuestion);
    EXPECT_EQ(w.documents->DocumentCount(), 1);

    w.ui.answer(platform::vbYes);
    EXPECT_TRUE(w.documents->CloseDocument(false, false));
    EXPECT_EQ(readBytes(path), "new text");
    EXPECT_EQ(w.documents->DocumentCount(), 0);

    ASSERT_TRUE(w.documents->OpenDocument(path, false, false, false));
    w.type("lost ");
    w.ui.answer(platform::vbNo);
    EXPECT_TRUE(w.documents->CloseDocument(false, false));
    EXPECT_EQ(readBytes(path), "new text");
    // NoToAll already set: no question, no save.
    ASSERT_TRUE(w.documents->OpenDocument(path, false, false, false));
    w.type("gone ");
    const size_t asked = w.ui.messages().size();
    EXPECT_TRUE(w.documents->CloseDocument(false, true));
    EXPECT_EQ(w.ui.messages().size(), asked);
    EXPECT_EQ(readBytes(path), "new text");
}

// Keys typed into the Design page just before a close (Ctrl+W typed behind
// them) have not marked the document changed yet: the close asks the page,
// and so asks the user before their work goes.
TEST(CloseDocument, InDesignTheChangeThePageHasNotReportedIsAskedAbout) {
    struct ChangedPage : UnavailableDesignSurface {
        bool IsDirty() const override { return true; }
    } page;
    Workspace w;
    ASSERT_TRUE(w.documents->OpenDocument(w.file("page.html", "text"), false, false, false));
    w.host.design = &page;
    w.state.WorkspaceView = 2;
    w.ui.answer(platform::vbCancel);
    EXPECT_FALSE(w.documents->CloseDocument(false, false));
    EXPECT_EQ(w.ui.messages().size(), 1u);
    EXPECT_EQ(w.documents->DocumentCount(), 1);
}

TEST(CloseDocument, ACancelledSaveAsKeepsTheDocumentOpen) {
    Workspace w;
    w.documents->NewDocument("", false, false);
    w.type("precious");
    w.ui.answer(platform::vbYes);
    w.chooseFile("");
    EXPECT_FALSE(w.documents->CloseDocument(false, false));
    EXPECT_EQ(w.documents->DocumentCount(), 1);
    EXPECT_EQ(w.editor->Text(), "precious");
    EXPECT_TRUE(w.item(1).Modified);
}

TEST(CloseDocument, TheNeighbourIsShown) {
    Workspace w;
    for (const char* name : {"a.html", "b.html", "c.html"})
        ASSERT_TRUE(w.documents->OpenDocument(w.file(name, name), false, false, false));
    w.documents->SelectDocumentTab(1);
    ASSERT_TRUE(w.documents->CloseDocument(false, false));
    EXPECT_EQ(w.tabs->SelectedItem(), 1);
    EXPECT_EQ(w.editor->Text(), "b.html");
    EXPECT_TRUE(w.host.caption.endsWith("/b.html]"));
    w.documents->SelectDocumentTab(2);
    ASSERT_TRUE(w.documents->CloseDocument(false, false));
    EXPECT_EQ(w.editor->Text(), "b.html");
    EXPECT_FALSE(w.item(1).Modified) << "showing the neighbour again is not an edit";
    EXPECT_FALSE(w.item(1).Busy);
    EXPECT_FALSE(w.state.TabSwitching);
}

// A large page closed goes over the loop turns after its close; the
// window meanwhile shows, switches, opens and edits the other pages as ever.
TEST(CloseDocument, ALargePageGoesAfterItsCloseWhileTheWindowGoesOn) {
    Workspace w;
    QByteArray large;
    for (int i = 0; i < 20000; ++i)
        large += "<p>line " + QByteArray::number(i) + " of the page</p>\n";
    ASSERT_TRUE(w.documents->OpenDocument(w.file("a.html", "a"), false, false, false));
    ASSERT_TRUE(w.documents->OpenDocument(w.file("large.html", large), false, false, false));
    w.type("typed ");
    const QPointer<QTextDocument> closed = w.item(2).Text->textDocument();
    w.ui.answer(platform::vbNo);
    ASSERT_TRUE(w.documents->CloseDocument(false, false));
    EXPECT_FALSE(closed.isNull()) << "left to the turns after the close";
    EXPECT_EQ(w.editor->Text(), "a");
    ASSERT_TRUE(w.documents->OpenDocument(w.file("b.html", "b"), false, false, false));
    w.documents->SelectDocumentTab(1);
    w.type("x");
    EXPECT_TRUE(QTest::qWaitFor([&] { return closed.isNull(); }, testenv::kWaitMs));
    EXPECT_EQ(w.editor->Text(), "xa");
    w.documents->SelectDocumentTab(2);
    EXPECT_EQ(w.editor->Text(), "b");
    EXPECT_EQ(readBytes(w.folder + "/large.html"), large);
}

TEST(CloseDocument, LastOneInDesignOrSummaryGoesBackToTheSource) {
    for (int view : {1, 2, 3, 4}) {
        Workspace w;
        w.documents->NewDocument("", false, false);
        w.state.WorkspaceView = view;
        w.host.views.clear();
        ASSERT_TRUE(w.documents->CloseDocument(false, false));
        EXPECT_EQ(w.host.views, (view == 2 || view == 4) ? std::vector<int>({1}) : std::vector<int>())
            << view;
    }
}

TEST(CloseAllDocuments, NoToAllClosesTheRestWithoutSaving) {
    Workspace w;
    openFourModified(w);
    QStringList questions;
    w.answerCloseAll(1, &questions);
    EXPECT_TRUE(w.documents->CloseAllDocuments());
    EXPECT_EQ(questions, QStringList({w.folder + "/4.html has been modified.  Would you like to save it "
                                                 "before closing it?"}));
    EXPECT_EQ(w.documents->DocumentCount(), 0);
    for (const char* name : {"1.html", "2.html", "3.html", "4.html"})
        EXPECT_EQ(readBytes(w.folder + "/" + name), "x");
}

// A page still loading into Design holds nothing to keep: Close All gives
// its load up at once. Keys typed into it meanwhile are work: then the load
// is waited for (the engine ends it here on the next turn of the loop).
TEST(CloseAllDocuments, ADesignLoadIsGivenUpUnlessKeysWaitInIt) {
    for (const bool keysWaiting : {false, true}) {
        SCOPED_TRACE(keysWaiting);
        Workspace w;
        openTwo(w);
        w.host.designBusy = true;
        w.host.designHoldsKeys = keysWaiting;
        bool loadEnded = false;
        QTimer::singleShot(0, [&] {
            loadEnded = w.host.designBusy;
            w.host.designBusy = false;
        });
        EXPECT_TRUE(w.documents->CloseAllDocuments());
        EXPECT_EQ(w.documents->DocumentCount(), 0);
        EXPECT_EQ(w.host.designLoadsStopped, keysWaiting ? 0 : 1);
        EXPECT_EQ(loadEnded, keysWaiting);
        QCoreApplication::processEvents();
    }
}

// Taking a large page's text apart takes seconds: while the program ends,
// the texts of the documents closed are left to the end of the process, and
// the window, which closes next, is not laid out again for no document. A
// close cancelled frees them; a Close All of a program going on frees each at
// once and goes back to the source.
TEST(CloseAllDocuments, AtTheEndingTheClosedTextsAreLeftToTheEndOfTheProcess) {
    for (const bool ending : {true, false}) {
        SCOPED_TRACE(ending);
        Workspace w;
        openTwo(w);
        w.state.WorkspaceView = 2;
        w.host.views.clear();
        const QPointer<QObject> first = w.item(1).Text.get();
        const QPointer<QObject> second = w.item(2).Text.get();
        w.documents->SetProgramEnding(ending);
        ASSERT_TRUE(w.documents->CloseAllDocuments());
        EXPECT_EQ(!first.isNull(), ending);
        EXPECT_EQ(!second.isNull(), ending);
        EXPECT_EQ(w.host.views, ending ? std::vector<int>() : std::vector<int>({1}));
        EXPECT_EQ(w.host.controlsHidden, ending ? 0 : 1);
        w.documents->SetProgramEnding(false);
        EXPECT_TRUE(first.isNull());
        EXPECT_TRUE(second.isNull());
    }
}

TEST(CloseAllDocuments, CancelStopsAndKeepsTheRest) {
    Workspace w;
    openFourModified(w);
    w.answerCloseAll(7);
    w.answerCloseAll(2);
    EXPECT_FALSE(w.documents->CloseAllDocuments());
    EXPECT_EQ(w.documents->DocumentCount(), 3);
    EXPECT_EQ(w.tabs->SelectedItem(), 3);
    EXPECT_EQ(w.editor->Text(), "3x");
    EXPECT_TRUE(w.item(3).Modified);
}
