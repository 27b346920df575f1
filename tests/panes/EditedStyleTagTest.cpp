#include "panes/EditedStyleTag.h"

#include "core/LiveRun.h"
#include "platform/RichTextBox.h"
#include "tests/support/TestEnvironment.h"

#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using platform::RichTextBox;
using platform::RichTextBoxDocument;

namespace {

// A page of `lines` lines with a styled tag at its start.
QString StyledPage(int lines) {
    QString text = QStringLiteral("<p style=\"color:red\">x</p>\n");
    for (int i = 0; i < lines; ++i)
        text += QStringLiteral("<p>line %1 of the page</p>\n").arg(i);
    return text;
}

} // namespace

// A large page's Qt document outlives its page by a few loop turns: what
// the tag names is the page, and the text it was made in.
TEST(EditedStyleTag, ALargePageClosedOrSetAnewTakesNoStyleMeanwhile) {
    struct Case {
        const char* what;
        std::function<void(RichTextBox&, std::unique_ptr<RichTextBoxDocument>&)> meanwhile;
        const char* refusal;
    };
    RichTextBoxDocument other;
    const std::vector<Case> cases = {
        {"the page closed",
         [&](RichTextBox& box, std::unique_ptr<RichTextBoxDocument>& page) {
             box.SetDocument(&other);
             page.reset();
         },
         "the page it was edited for has been closed"},
        {"the same text set anew whole",
         [](RichTextBox& box, std::unique_ptr<RichTextBoxDocument>&) {
             modMain::LiveRun run(QStringLiteral("Opening..."));
             ASSERT_TRUE(box.SetText(StyledPage(40000), &run));
         },
         "its tag was changed or taken out meanwhile"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RichTextBox box;
        auto page = std::make_unique<RichTextBoxDocument>();
        box.SetDocument(page.get());
        box.SetText(StyledPage(5000));
        const EditedStyleTag tag(box, 0, 21);
        ASSERT_EQ(tag.Refusal(box), QString());
        c.meanwhile(box, page);
        EXPECT_EQ(tag.Refusal(box).toStdString(), c.refusal);
        box.SetDocument(&other);
    }
}
