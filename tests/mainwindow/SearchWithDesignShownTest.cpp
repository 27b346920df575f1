// The Find dialog used while the Design view is shown: every search and
// replacement works on the source with the views in step, so what it
// reports is what the saved files hold, also after later edits in Design.
#include "documents/clsDocument.h"
#include "editor/IconListBox.h"
#include "editor/RTFEditor.h"
#include "tests/mainwindow/LiveDesignWindow.h"
#include "tools/EditingTools.h"
#include "tools/frmFind.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace {

using designtest::LiveDesignWindow;
using designtest::ReadAll;

// A page of one paragraph, with its line ends.
QByteArray page(const char* paragraph, const char* lineEnd = "\r\n") {
    return QByteArray("<HTML>") + lineEnd + "<BODY>" + lineEnd + "<P>" + paragraph + "</P>" + lineEnd +
           "</BODY>" + lineEnd + "</HTML>" + lineEnd;
}

struct Search {
    const char* name;
    const char* button; // "Find Next", "Replace" or "Replace All"
    int scope;          // 0 the current document, 1 all open documents
    int documents;
    const char* message; // the message the search ends with, if any
    // Each file's paragraph once "four" is typed after "three" in Design
    // (saved with the line ends of Linux, as no setting asks for others).
    const char* saved;
};

void PrintTo(const Search& s, std::ostream* os) {
    *os << s.name;
}

const Search kSearches[] = {
    {"Replace All in the current document", "Replace All", 0, 1, "1 replacements were made.",
     "XX three four"},
    {"Replace All in all open documents", "Replace All", 1, 2, "2 replacements were made.", "XX three four"},
    {"Replace of the occurrence found before", "Replace", 0, 1, "Search text is not found.", "XX three four"},
    {"Find Next", "Find Next", 0, 1, "", "colour three four"},
};

class SearchWithDesignShown : public ::testing::TestWithParam<Search> {};

QPushButton* buttonOf(frmFind& find, const QString& name) {
    if (name == "Find Next")
        return find.cmdFind();
    return name == "Replace" ? find.cmdReplace() : find.cmdReplaceAll();
}

TEST_P(SearchWithDesignShown, ReportsOnlyWhatTheFilesGet) {
    const Search& s = GetParam();
    LiveDesignWindow t;
    QStringList files;
    for (int i = 1; i <= s.documents; ++i)
        files << t.open(QString("page%1.html").arg(i), page("colour three"));
    t.window.documents().SelectDocumentTab(1);

    // The Replace dialog is opened in Document Source and left open.
    t.window.FunctionDispatch("Replace");
    frmFind* find = dynamic_cast<EditingTools&>(*t.window.seams().tools).findDialog();
    ASSERT_NE(find, nullptr);
    find->txtFind()->setPlainText("colour");
    find->txtReplace()->setPlainText("XX");
    find->opgSearch(s.scope)->setChecked(true);
    // As the user's going back to the main window leaves them.
    find->StoreToState();
    if (QString(s.button) == "Replace")
        find->cmdFind()->click();
    ASSERT_TRUE(t.enterDesign());
    buttonOf(*find, s.button)->click();

    EXPECT_EQ(t.window.seams().state.WorkspaceView, 1) << "the search shows the source it works on";
    const QString message = t.ui.messages().empty() ? QString() : t.ui.messages().back().prompt;
    EXPECT_EQ(message.toStdString(), s.message);
    if (QString(s.button) == "Find Next") {
        EXPECT_EQ(t.window.rtbText()->SelText(), "colour");
    }

    // Each document is then edited in Design, and everything is saved.
    if (t.window.seams().state.WorkspaceView != 2) {
        ASSERT_TRUE(t.enterDesign());
    }
    for (int i = 1; i <= s.documents; ++i) {
        if (t.window.documents().SelectedDocumentTab() != i) {
            QSignalSpy loaded(t.design, &DesignSurface::DocumentComplete);
            t.window.documents().SelectDocumentTab(i);
            ASSERT_TRUE(loaded.wait(testenv::kWaitMs));
        }
        ASSERT_TRUE(t.typeAfter("three", " four")) << i;
    }
    t.window.FunctionDispatch("Document Source");
    t.window.FunctionDispatch("Save All");
    for (const QString& file : files)
        EXPECT_EQ(ReadAll(file).toStdString(), page(s.saved, "\n").toStdString()) << file.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Searches, SearchWithDesignShown, ::testing::ValuesIn(kSearches),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             std::erase_if(name, [](char c) { return !std::isalnum(uchar(c)); });
                             return name;
                         });

} // namespace
