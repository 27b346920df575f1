#include "platform/TextDocumentRelease.h"

#include "tests/support/TestEnvironment.h"

#include <QPointer>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <gtest/gtest.h>
#include <memory>

using platform::TextDocumentRelease;

namespace {

std::unique_ptr<QTextDocument> DocumentOfLines(int lines) {
    auto document = std::make_unique<QTextDocument>();
    QString text;
    for (int i = 0; i < lines; ++i)
        text += QStringLiteral("<p>line %1 of the page</p>\n").arg(i);
    QTextCursor(document.get()).insertText(text);
    return document;
}

} // namespace

// A large document is not freed in the caller's turn but over the turns
// after it; a cursor still held on it keeps a place inside what is left
// and finds it gone at the end. A small one goes at once.
TEST(TextDocumentRelease, ALargeDocumentGoesOverLaterTurnsASmallOneAtOnce) {
    struct Case {
        int lines;
        bool atOnce;
    };
    for (const Case& c : {Case{100, true}, Case{20000, false}}) {
        SCOPED_TRACE(c.lines);
        std::unique_ptr<QTextDocument> document = DocumentOfLines(c.lines);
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
