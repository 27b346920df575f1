#include "PropertySheetTestFixture.h"

#include <QLineEdit>

TEST_F(PropertySheetFixture, ClickSelectsTypingReplacesAndEnterCommits) {
    fillImg();
    QTest::mouseClick(sheet, Qt::LeftButton, {}, nameCell("WIDTH"));
    EXPECT_EQ(sheet->SelectedItem(), "WIDTH");
    auto* edit = sheet->findChild<QLineEdit*>("txtVisible");
    ASSERT_TRUE(edit->isVisible());
    EXPECT_EQ(edit->text(), "10");
    QTest::keyClicks(focusHolder(), "25");
    EXPECT_EQ(QApplication::focusWidget(), edit);
    EXPECT_EQ(edit->text(), "25");
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), focusHolder());
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].Output, "IMG SRC=\"a.gif\" ALT=\"x y\" WIDTH=25 ID=\"pic\" BORDERCOLOR=\"Red\"");
    EXPECT_EQ(changes[0].Output.mid(changes[0].Offset, changes[0].OffsetLength), "WIDTH=25");
    EXPECT_EQ(sheet->Value("WIDTH"), "25");
}
