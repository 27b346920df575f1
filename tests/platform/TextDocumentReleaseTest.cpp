#include "platform/TextDocumentRelease.h"

#include "platform/RichTextBoxDocument.h"
#include "tests/support/TestEnvironment.h"

#include <QPointer>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <gtest/gtest.h>
#include <memory>

using platform::TextDocumentRelease;

namespace {

// A document laid out as the edit box lays its pages out.
std::unique_ptr<QTextDocument> DocumentOfLines(int lines, int lineLength) {
    auto document = std::make_unique<QTextDocument>();
    platform::RichTextBoxDocument::LayOut(*document);
    QString text;
    for (int i = 0; i < lines; ++i)
        text += QString(lineLength, u'x') + u'\n';
    QTextCursor(document.get()).insertText(text);
    return document;
}

} // namespace

// A document of many lines is not freed in the caller's turn but over the
// turns after it; a cursor still held on it keeps a place inside what is
// left and finds it gone at the end. One of few lines goes at once, however
// long they are: a line cut a piece at a time would be laid out anew each time.
TEST(TextDocumentRelease, ADocumentOfManyLinesGoesOverLaterTurnsOneOfFewAtOnce) {
    struct Case {
        int lines;
        int lineLength;
        bool atOnce;
    };
    for (const Case& c : {Case{100, 20, true}, Case{20000, 20, false}, Case{2, 1'000'000, true}}) {
        SCOPED_TRACE(c.lines);
        std::unique_ptr<QTextDocument> document = DocumentOfLines(c.lines, c.lineLength);
        const QPointer<QTextDocument> watched = document.get();
        QTextCursor held(document.get());
        held.movePosition(QTextCursor::End);
        TextDocumentRelease::LetGo(std::move(document));
        EXPECT_EQ(watched.isNull(), c.atOnce);
        bool placeKept = true;
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                placeKept = placeKept && (!watched || held.position() < watched->characterCount());
                return watched.isNull();
            },
            testenv::kWaitMs));
        EXPECT_TRUE(placeKept);
        EXPECT_TRUE(held.isNull());
    }
}
