#include "platform/UiSeam.h"

#include <QDialog>
#include <gtest/gtest.h>

using namespace platform;

TEST(UiSeam, ScriptedAnswersAreTakenInOrderThenFirstButton) {
    ScriptedUi ui;
    ui.answer(vbNo);
    EXPECT_EQ(MsgBox("Save?", vbYesNoCancel | vbQuestion), vbNo);
    EXPECT_EQ(MsgBox("Retry?", vbRetryCancel), vbRetry);
    ASSERT_EQ(ui.messages().size(), 2u);
    EXPECT_EQ(ui.messages()[0].prompt, "Save?");
    EXPECT_EQ(ui.messages()[0].title, programTitle());
}

TEST(UiSeam, DialogsGoToQueuedHandlersAndAreRejectedOtherwise) {
    ScriptedUi ui;
    QDialog dialog;
    dialog.setObjectName("frmTest");
    ui.onDialog([](QDialog& d) { return d.objectName() == "frmTest" ? QDialog::Accepted : -1; });
    EXPECT_EQ(platform::ui().execDialog(dialog), QDialog::Accepted);
    EXPECT_EQ(platform::ui().execDialog(dialog), QDialog::Rejected);
    EXPECT_EQ(ui.dialogNames(), QStringList({"frmTest", "frmTest"}));
}

TEST(UiSeam, FirstButtonOfEachStyle) {
    const std::pair<int, int> cases[] = {
        {vbOKOnly, vbOK},       {vbOKCancel, vbOK},    {vbAbortRetryIgnore, vbAbort},
        {vbYesNoCancel, vbYes}, {vbYesNo | 48, vbYes}, {vbRetryCancel, vbRetry}};
    for (auto [style, expected] : cases)
        EXPECT_EQ(firstButtonOf(style), expected) << style;
}
