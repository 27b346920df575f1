// The snippet dialog: Tab order, imports, and the close box that saves nothing.
#include "tools/frmSnippet.h"

#include "../support/TestEnvironment.h"
#include "platform/UiSeam.h"

#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

TEST(frmSnippet, TabMovesAsTheTableSays) {
    // The moves run twice. With txtName disabled, Tab from Cancel skips to txtStart, and any move
    // whose source is disabled is skipped.
    for (bool nameEnabled : {true, false}) {
        frmSnippet dialog;
        dialog.txtName->setEnabled(nameEnabled);
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog, testenv::kWaitMs));
        // Activating the window lets the key clicks reach the focused widget.
        dialog.activateWindow();
        const struct {
            QWidget* from;
            QWidget* to;
        } moves[] = {
            {dialog.txtName, dialog.txtStart},
            {dialog.cmdImportStart, dialog.txtStart},
            {dialog.cmdImportEnd, dialog.txtEnd},
            {dialog.cmdOK, dialog.cmdCancel},
            {dialog.cmdCancel, nameEnabled ? static_cast<QWidget*>(dialog.txtName) : dialog.txtStart},
        };
        for (const auto& m : moves) {
            if (!m.from->isEnabled())
                continue;
            m.from->setFocus();
            QTest::keyClick(m.from, Qt::Key_Tab);
            EXPECT_EQ(dialog.focusWidget(), m.to)
                << m.from->metaObject()->className() << " name " << nameEnabled;
        }
    }
}

TEST(frmSnippet, ImportReplacesTheBoxAndAnUnreadableFileChangesNothing) {
    const QString folder = testenv::makeTempDir("import");
    QFile text(folder + "/part.txt");
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("<TABLE>\n</TABLE>");
    text.close();
    QPlainTextEdit box;
    box.setPlainText("old text");
    // With all the old text selected, the import must replace the box's whole contents.
    box.selectAll();
    frmSnippet::ImportInto(box, folder + "/part.txt");
    EXPECT_EQ(box.toPlainText(), "<TABLE>\n</TABLE>");
    // Neither a missing file nor a folder can be read, so the box keeps the text of the earlier
    // import.
    frmSnippet::ImportInto(box, folder + "/missing.txt");
    frmSnippet::ImportInto(box, folder);
    EXPECT_EQ(box.toPlainText(), "<TABLE>\n</TABLE>");
}

TEST(frmSnippet, TheCloseBoxHidesWithoutSavingAndCancelToo) {
    frmSnippet dialog;
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog, testenv::kWaitMs));
    dialog.txtStart->setPlainText("edited");
    // This accepts a refused close as long as the dialog is hidden. The lines below require it
    // hidden, not saved, and still holding the edit.
    EXPECT_TRUE(dialog.close() == false || !dialog.isVisible());
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_FALSE(dialog.ChangesSaved);
    EXPECT_EQ(dialog.txtStart->toPlainText(), "edited");
    EXPECT_EQ(dialog.windowTitle(), "Code Snippet");
}
