/*
 * Checks the recent-documents list and the temporary preview file. RecentDocuments::Add keeps a
 * newest-first list of at most ten paths, treats paths differing only in letter case as one, and
 * saves the list into the settings. TempPreviewFile registers one preview file at a time and
 * deletes the one registered before it; it also derives each preview file's name from the document
 * being previewed.
 */
#include "core/Paths.h"
#include "core/ProgramPath.h"
#include "core/Settings.h"
#include "documents/RecentDocuments.h"
#include "documents/TempPreviewFile.h"
#include "tests/documents/WorkspaceFixture.h"

#include <QFileInfo>
#include <gtest/gtest.h>

using testdocs::writeBytes;

TEST(RecentDocuments, NewestFirstAndAPathFoundAgainMovesUp) {
    RecentDocuments::Add("A");
    RecentDocuments::Add("B");
    RecentDocuments::Add("C");
    EXPECT_EQ(RecentDocuments::Entries().mid(0, 4), QStringList({"C", "B", "A", ""}));
    RecentDocuments::Add("B");
    EXPECT_EQ(RecentDocuments::Entries().mid(0, 4), QStringList({"B", "C", "A", ""}));
    // "a" matches "A" whatever the case, so the old entry goes and the new spelling takes the top;
    // "B" and "C" each move down one place.
    RecentDocuments::Add("a");
    EXPECT_EQ(RecentDocuments::Entries().mid(0, 4), QStringList({"a", "B", "C", ""}))
        << "another letter case is the same entry and replaces it";
    // An empty path adds nothing, and Add still returns the list as it stands.
    EXPECT_EQ(RecentDocuments::Add("").mid(0, 3), QStringList({"a", "B", "C"}));
}

TEST(RecentDocuments, TheEleventhDropsTheOldest) {
    for (int i = 1; i <= 11; ++i)
        RecentDocuments::Add("file" + QString::number(i));
    const QStringList places = RecentDocuments::Entries();
    ASSERT_EQ(places.size(), 10);
    EXPECT_EQ(places.first(), "file11");
    EXPECT_EQ(places.last(), "file2");
    // Eleven adds leave file11 down to file2; the tenth place, file2, is saved under key File9 of
    // settings section 2002.
    EXPECT_EQ(modMain::GetRegEntry(2002, "File9"), "file2");
}

TEST(RecentDocuments, OnlyThePlacesBeforeTheOneFoundMove) {
    for (const char* path : {"e", "d", "c", "b", "a"})
        RecentDocuments::Add(path);
    // Worked: adding e, d, c, b, a gives a, b, c, d, e; adding c again lifts it to the top, a and
    // b shift down one, and d and e keep their places.
    RecentDocuments::Add("c");
    EXPECT_EQ(RecentDocuments::Entries().mid(0, 6), QStringList({"c", "a", "b", "d", "e", ""}));
}

TEST(TempPreviewFile, RegisteringANewFileDeletesThePreviousOne) {
    const QString folder = testenv::makeTempDir("preview");
    TempPreviewFile preview;
    writeBytes(folder + "/~tqtemp.html", "old");
    preview.SetNewTQTempLocation(folder + "/~tqtemp.html");
    writeBytes(folder + "/~tqtemp.htm", "new");
    preview.SetNewTQTempLocation(folder + "/~tqtemp.htm");
    EXPECT_FALSE(QFileInfo::exists(folder + "/~tqtemp.html"));
    EXPECT_TRUE(QFileInfo::exists(folder + "/~tqtemp.htm"));
    // Registering the same file again still deletes it, because the caller writes the new preview
    // afterwards.
    preview.SetNewTQTempLocation(folder + "/~tqtemp.htm");
    EXPECT_FALSE(QFileInfo::exists(folder + "/~tqtemp.htm")) << "the caller writes it anew";
    preview.SetNewTQTempLocation(QString());
    EXPECT_EQ(preview.Current(), "");
}

TEST(TempPreviewFile, NamesWithoutExtensionGetHtml) {
    TempPreviewFile preview;
    // A trailing dot counts as no extension, so "~tqtemp." becomes "~tqtemp.html".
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
    // A path with no folder is a document never saved, so its preview goes into the data folder.
    EXPECT_EQ(TempPreviewFile::PreviewFileFor("document1.html"), data + "~tqtemp.html");
    EXPECT_EQ(TempPreviewFile::NoDocumentPreviewFile(), data + "~tqtemp.html");
    EXPECT_EQ(TempPreviewFile::PreviewFileFor("/site/Page.HTM"), "/site/~tqtemp.htm");
    // PreviewFileFor lower-cases the extension and leaves an empty one as a bare dot, which
    // SetNewTQTempLocation then completes to .html, as the test above shows.
    EXPECT_EQ(TempPreviewFile::PreviewFileFor("/site/page"), "/site/~tqtemp.");
}
