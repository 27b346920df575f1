/*
 * Checks how TempPreviewFile keeps one temporary preview file. Registering a path deletes whatever
 * file was registered before, even at the same path, and an empty path leaves nothing current.
 * Names with no extension are given ".html". PreviewFileFor puts the preview beside a saved
 * document and in the program folder for a bare name.
 */
#include "documents/TempPreviewFile.h"

#include "core/Paths.h"
#include "core/ProgramPath.h"
#include "tests/documents/WorkspaceFixture.h"

#include <QFileInfo>
#include <gtest/gtest.h>

using testdocs::writeBytes;

TEST(TempPreviewFile, RegisteringANewFileDeletesThePreviousOne) {
    const QString folder = testenv::makeTempDir("preview");
    TempPreviewFile preview;
    writeBytes(folder + "/~tqtemp.html", "old");
    preview.SetNewTQTempLocation(folder + "/~tqtemp.html");
    writeBytes(folder + "/~tqtemp.htm", "new");
    preview.SetNewTQTempLocation(folder + "/~tqtemp.htm");
    EXPECT_FALSE(QFileInfo::exists(folder + "/~tqtemp.html"));
    EXPECT_TRUE(QFileInfo::exists(folder + "/~tqtemp.htm"));
    // Registering the same path again still deletes it.
    preview.SetNewTQTempLocation(folder + "/~tqtemp.htm");
    EXPECT_FALSE(QFileInfo::exists(folder + "/~tqtemp.htm")) << "the caller writes it anew";
    preview.SetNewTQTempLocation(QString());
    EXPECT_EQ(preview.Current(), "");
}

TEST(TempPreviewFile, NamesWithoutExtensionGetHtml) {
    TempPreviewFile preview;
    // A trailing dot and a missing extension both end as ".html"; an existing extension is kept.
    const std::pair<QString, QString> cases[] = {
        {"/site/~tqtemp.", "/site/~tqtemp.html"},
        {"/site/readme", "/site/readme.html"},
        {"/site/~tqtemp.css", "/site/~tqtemp.css"},
    };
    for (const auto& [given, registered] : cases) {
        preview.SetNewTQTempLocation(given);
        EXPECT_EQ(preview.Current(), registered);
    }
}

TEST(TempPreviewFile, ANeverSavedDocumentPreviewsIntoTheDataFolder) {
    const QString data = modMain::AddSlash(modMain::ProgramPath());
    EXPECT_EQ(TempPreviewFile::PreviewFileFor("document1.html"), data + "~tqtemp.html");
    EXPECT_EQ(TempPreviewFile::NoDocumentPreviewFile(), data + "~tqtemp.html");
    // The extension is kept but lowercased, and a document with none gives "~tqtemp.", which
    // registering turns into "~tqtemp.html".
    EXPECT_EQ(TempPreviewFile::PreviewFileFor("/site/Page.HTM"), "/site/~tqtemp.htm");
    EXPECT_EQ(TempPreviewFile::PreviewFileFor("/site/page"), "/site/~tqtemp.");
}
