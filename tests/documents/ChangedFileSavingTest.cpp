// A file another program changed while it was open is never written over
// unseen: every way the main program saves a document asks first.
#include "mainwindow/UnsavedProjectDocuments.h"
#include "tests/documents/WorkspaceFixture.h"
#include "tests/support/SameBytesChanges.h"

#include <functional>
#include <gtest/gtest.h>

using testdocs::readBytes;
using testdocs::Workspace;

namespace {

struct SavePath {
    const char* what;
    // Runs the save with the answers it takes before the changed file's
    // question, which is answered `replace`.
    std::function<void(Workspace&, const QString& path, int replace)> save;
};

const SavePath kSavePaths[] = {
    {"Save",
     [](Workspace& w, const QString&, int replace) {
         w.ui.answer(replace);
         w.documents->SaveDocument();
     }},
    {"Save All",
     [](Workspace& w, const QString&, int replace) {
         w.ui.answer(replace);
         w.documents->SaveAllDocuments();
     }},
    {"the save at closing",
     [](Workspace& w, const QString&, int replace) {
         w.ui.answer(platform::vbYes); // save the changes first
         w.ui.answer(replace);
         w.documents->CloseDocument(false, false);
     }},
    {"the save before publishing",
     [](Workspace& w, const QString& path, int replace) {
         w.ui.answer(platform::vbYes); // save the project's documents first
         w.ui.answer(replace);
         const bool goOn =
             mainwindow::SaveProjectDocumentsFirst(*w.documents, QFileInfo(path).path() + "/s.tqp");
         EXPECT_EQ(goOn, replace == platform::vbYes) << "the old text is not published as if saved";
     }},
    // One question: whether to replace the changed file, not first whether
    // to overwrite an existing one.
    {"Save As onto its own file",
     [](Workspace& w, const QString& path, int replace) {
         w.chooseFile(path);
         w.ui.answer(replace);
         w.documents->SaveDocumentAs();
     }},
};

// A page opened and typed into: its path.
QString openAndType(Workspace& w) {
    const QString path = w.file("a.html", "<p>A</p>\n");
    EXPECT_TRUE(w.documents->OpenDocument(path, false, false, false));
    w.type("mine ");
    return path;
}

} // namespace

// No, the default, leaves the other program's text and the work unsaved;
// Yes writes the work; the file as that save left it is then saved over
// without a question.
TEST(ChangedFileSaving, EverySaveAsksBeforeItReplacesAFileAnotherProgramChanged) {
    for (const SavePath& save : kSavePaths) {
        for (const testdocs::OtherProgramChange& change : testdocs::otherProgramChanges()) {
            SCOPED_TRACE(std::string(save.what) + ", " + change.what);
            Workspace w;
            const QString path = openAndType(w);
            change.make(path);
            const QByteArray theirs = readBytes(path);

            save.save(w, path, platform::vbNo);
            ASSERT_FALSE(w.ui.messages().empty());
            const platform::MessageRequest& question = w.ui.messages().back();
            EXPECT_TRUE(
                question.prompt.startsWith(path + " was changed by another program since it was opened"));
            EXPECT_TRUE(question.prompt.contains("Replace it?"));
            EXPECT_EQ(question.style & platform::vbDefaultButton2, platform::vbDefaultButton2)
                << "No by default";
            EXPECT_EQ(readBytes(path), theirs);
            ASSERT_EQ(w.documents->DocumentCount(), 1);
            EXPECT_TRUE(w.item(1).Modified);

            const size_t asked = w.ui.messages().size();
            save.save(w, path, platform::vbYes);
            EXPECT_EQ(readBytes(path), "mine <p>A</p>\n");
            EXPECT_GT(w.ui.messages().size(), asked);

            // Written, the file is as this program left it: no question.
            if (w.documents->DocumentCount() == 1) {
                w.type("more ");
                const size_t before = w.ui.messages().size();
                w.documents->SaveDocument();
                EXPECT_EQ(w.ui.messages().size(), before);
                EXPECT_TRUE(readBytes(path).contains("more ")) << "saved again";
            }
        }
    }
}

// A file whose bytes are still those read is no file changed by another
// program, whatever happened to its mode, times or name; one byte other is.
TEST(ChangedFileSaving, OnlyOtherBytesAreAChangeNotAModeTimeOrRename) {
    for (const SavePath& save : {kSavePaths[0], kSavePaths[4]}) {
        for (const testenv::FileChange& change : testenv::sameBytesChanges()) {
            SCOPED_TRACE(std::string(save.what) + ", " + change.what);
            Workspace w;
            const QString path = openAndType(w);
            change.make(path);
            if (save.what == std::string("Save"))
                w.documents->SaveDocument();
            else
                save.save(w, path, platform::vbYes);
            for (const platform::MessageRequest& message : w.ui.messages())
                EXPECT_FALSE(message.prompt.contains("changed by another program"))
                    << message.prompt.toStdString();
            EXPECT_EQ(readBytes(path), "mine <p>A</p>\n");
        }
        SCOPED_TRACE(std::string(save.what) + ", one byte");
        Workspace w;
        const QString path = openAndType(w);
        testenv::changeOneByte(path);
        save.save(w, path, platform::vbNo);
        ASSERT_FALSE(w.ui.messages().empty());
        EXPECT_TRUE(w.ui.messages().back().prompt.contains("was changed by another program"));
        EXPECT_EQ(readBytes(path), "xp>A</p>\n");
    }
}
