// The bytes of a page's preview as the Web View writes them, made from
// what the editor holds.
#include "mainwindow/PreviewBytes.h"

#include "core/KeptEncoding.h"
#include "core/LiveRun.h"
#include "core/TextHelpers.h"
#include "documents/DocumentFile.h"
#include "projects/PublishingTags.h"
#include "tests/support/TestEnvironment.h"
#include "tests/tools/FakeDocuments.h"

#include <gtest/gtest.h>

// A large page is read from the editor a piece at a time with the window's
// messages let run between the pieces, never copied whole at once; the
// preview's bytes are those of the steps made in one call.
TEST(PreviewBytes, ALargePageIsReadInPiecesWithTheWindowLive) {
    const QString folder = testenv::makeTempDir("preview-bytes") + u'/';
    ASSERT_TRUE(testenv::writeFile(folder + "inserted.inc", "<P>inserted</P>\n"));
    const QString file = folder + "~tqtemp.html";
    toolstest::ReadNotingEditor editor;
    editor.text = QString(3 << 19, u' ') +
                  QStringLiteral("<P>caf\u00e9</P>\r\n<TQ CONTENT=\"InsertFile\" FILE=\"inserted.inc\">\r\n");
    std::optional<QByteArray> bytes;
    {
        modMain::LiveRun live(QStringLiteral("Preparing the preview..."), {}, false);
        bytes = modMain::PreviewBytes(editor, folder, platform::TextEncoding::Utf8, file, live);
    }
    platform::TextEncoding encoding = platform::TextEncoding::Utf8;
    const std::optional<QByteArray> expected = modMain::EncodeKept(
        modMain::ConvertLineEnds(modMain::ExpandTQTags(editor.text, folder, 0), DocumentFile::SaveFormat()),
        encoding, file);
    ASSERT_TRUE(bytes && expected);
    EXPECT_TRUE(*bytes == *expected);
    EXPECT_TRUE(bytes->contains("<P>inserted</P>"));
    EXPECT_EQ(editor.reads, QStringList({"piece", "turn", "piece"}));
}
