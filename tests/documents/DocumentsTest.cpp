/*
 * Checks the document list kept by Documents without any window: untitled names, lookup of open
 * files by name, 1-based indexing and removal, the BusyScope guard and the captions built from a
 * record. Each test fills the list through addNamed, which hands Add a fresh clsDocument carrying
 * only a file name and gets back the stored record. Index 0 and any index past Count throw VbError
 * rather than returning a record.
 */
#include "documents/Documents.h"

#include "documents/BusyScope.h"
#include "documents/DocumentCaptions.h"
#include "platform/UiSeam.h"
#include "platform/VbError.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace {

// Returns the reference Add gives back, so a test can compare the stored record's address with a
// later Item lookup.
clsDocument& addNamed(Documents& documents, const QString& name) {
    auto document = std::make_unique<clsDocument>();
    document->fileName = name;
    return documents.Add(std::move(document));
}

} // namespace

TEST(Documents, UntitledNumbersOnlyGrowAndClosedNumbersAreNotReused) {
    Documents documents;
    addNamed(documents, documents.NextUntitledName());
    addNamed(documents, documents.NextUntitledName());
    EXPECT_EQ(documents.Item(1).fileName, "document1.html");
    EXPECT_EQ(documents.Item(2).fileName, "document2.html");
    documents.Remove(2);
    documents.Remove(1);
    EXPECT_EQ(documents.Count(), 0);
    // Removals do not lower the counter: two names were taken, so the next one is number 3 even
    // with the list empty.
    EXPECT_EQ(documents.NextUntitledName(), "document3.html");
    // A new document that takes the current one's place keeps the number.
    EXPECT_EQ(documents.CurrentUntitledName(), "document3.html");
    // The counter stands at 3 after three calls to NextUntitledName, and CurrentUntitledName
    // repeats that number instead of taking a new one.
    EXPECT_EQ(documents.UntitledCounter(), 3);
}

TEST(Documents, ANewRecordStartsBusyAndUnmodified) {
    const clsDocument document;
    EXPECT_TRUE(document.Busy);
    EXPECT_FALSE(document.Modified);
    EXPECT_EQ(document.DocType, 0);
    EXPECT_EQ(document.Encoding, platform::TextEncoding::Utf8);
}

TEST(Documents, OpenNamesCompareTrimmedAndAsFilesWithCase) {
    Documents documents;
    EXPECT_FALSE(documents.IsDocumentOpen(QString()));
    addNamed(documents, "/home/me/web/index.htm");
    addNamed(documents, "/home/me/web/a.html");
    EXPECT_TRUE(documents.IsDocumentOpen("  /home/me/web/index.htm  "));
    // Lookups compare file paths, so a "./" step and blanks around the name still find the same
    // record.
    EXPECT_TRUE(documents.IsDocumentOpen("/home/me/web/./index.htm")) << "one file, two spellings";
    EXPECT_EQ(documents.IndexOf("/home/me/web/a.html"), 2);
    // IndexOf gives the 1-based place, and 0 when no record matches; a difference in case alone is
    // another file.
    EXPECT_EQ(documents.IndexOf("/home/me/web/A.html"), 0) << "two files on a case-sensitive file system";
    EXPECT_EQ(documents.IndexOf("/HOME/me/web/a.html"), 0);
    EXPECT_EQ(documents.IndexOf("/home/me/web/b.html"), 0);
}

TEST(Documents, ANameWithABlankAtItsEndIsAnotherFileThanItsTwin) {
    const QString folder = testenv::makeTempDir("twins") + u'/';
    ASSERT_TRUE(testenv::writeFile(folder + "page.html", "plain"));
    ASSERT_TRUE(testenv::writeFile(folder + "page.html ", "blank"));
    Documents documents;
    // Both twins exist on disk, so the trailing blank is part of this name, unlike the blanks
    // trimmed off a looked-up name in the test above.
    addNamed(documents, folder + "page.html ");
    EXPECT_EQ(documents.IndexOf(folder + "page.html"), 0) << "the twin is not open";
    EXPECT_EQ(documents.IndexOf(folder + "page.html "), 1);
    addNamed(documents, folder + "page.html");
    EXPECT_EQ(documents.IndexOf(folder + "page.html"), 2);
}

TEST(Documents, RecordsKeepTheirPlaceAndBadIndexesAreErrors) {
    Documents documents;
    clsDocument& first = addNamed(documents, "a.html");
    addNamed(documents, "b.html");
    addNamed(documents, "c.html");
    // Removing the middle record moves c.html from place 3 to 2, while the first record keeps its
    // address.
    documents.Remove(2);
    EXPECT_EQ(&documents.Item(1), &first);
    EXPECT_EQ(documents.Item(2).fileName, "c.html");
    EXPECT_THROW(documents.Item(0), platform::VbError);
    EXPECT_THROW(documents.Item(3), platform::VbError);
    EXPECT_THROW(documents.Remove(3), platform::VbError);
    EXPECT_EQ(documents.Count(), 2);
}

TEST(Documents, BusyScopeGivesBackWhatItFoundEvenOnAnError) {
    clsDocument document;
    document.Busy = false;
    try {
        // BusyScope sets Busy and puts back the value it found when it is destroyed; the throw
        // checks that this also happens while the stack unwinds.
        const BusyScope busy(document);
        EXPECT_TRUE(document.Busy);
        throw platform::VbError(70);
    } catch (const platform::VbError&) {
    }
    EXPECT_FALSE(document.Busy);
    // Starting from true, the scope restores true, so it gives back what it found rather than
    // always clearing the flag.
    document.Busy = true;
    { const BusyScope busy(document); }
    EXPECT_TRUE(document.Busy);
}

TEST(Documents, CaptionsShowTheFilePartAndTheModifiedMark) {
    clsDocument document;
    document.fileName = "document1.html";
    EXPECT_EQ(DocumentCaptions::TabCaption(document), "document1.html");
    document.fileName = "/home/me/web/index.html";
    document.Modified = true;
    EXPECT_EQ(DocumentCaptions::TabCaption(document), "index.html *");
    EXPECT_EQ(DocumentCaptions::TabToolTip(document), "/home/me/web/index.html");
    EXPECT_EQ(DocumentCaptions::WindowCaption(&document), "Tamvex 4.0 - [/home/me/web/index.html] *");
    document.Modified = false;
    // The tab caption splits on backslashes too and keeps the trailing blank, while the window
    // caption trims it.
    document.fileName = "C:\\web\\page.htm ";
    EXPECT_EQ(DocumentCaptions::TabCaption(document), "page.htm ");
    EXPECT_EQ(DocumentCaptions::WindowCaption(&document), "Tamvex 4.0 - [C:\\web\\page.htm]");
    // With no document the window caption is the program title alone.
    EXPECT_EQ(DocumentCaptions::WindowCaption(nullptr), "Tamvex 4.0");
}
