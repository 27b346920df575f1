// The documents in the real main window, offscreen: opened from the Open
// command, edited, switched by a click on their tabs, saved and closed.
#include "core/ProgramPath.h"
#include "core/Settings.h"
#include "documents/DocumentTabStrip.h"
#include "documents/DocumentWorkspace.h"
#include "editor/IconListBox.h"
#include "editor/RTFEditor.h"
#include "mainwindow/MainWindowCommands.h"
#include "mainwindow/frmMain.h"
#include "platform/RichTextBox.h"
#include "tests/documents/WorkspaceFixture.h"
#include "tests/support/TestEnvironment.h"

#include <QProgressDialog>
#include <QTabBar>
#include <QThread>
#include <gtest/gtest.h>

using testdocs::readBytes;
using testdocs::writeBytes;

namespace {

void clickTab(DocumentTabStrip& tabs, int index) {
    QTest::mouseClick(&tabs.bar(), Qt::LeftButton, {}, tabs.bar().tabRect(index - 1).center());
}

void type(frmMain& window, const QString& keys) {
    window.rtbText()->textBox()->setFocus();
    QTest::keyClicks(window.rtbText()->textBox(), keys);
}

// The window as it starts: loaded, then on the screen.
bool loadedAndShown(frmMain& window) {
    window.Load();
    window.show();
    return QTest::qWaitForWindowExposed(&window, testenv::kWaitMs);
}

} // namespace

TEST(frmMainDocuments, OpenEditSaveAndCloseSeveralDocumentsInTabs) {
    modMain::SetProgramPath(modMain::ResolveProgramPath());
    platform::ScriptedUi ui;
    const QString folder = testenv::makeTempDir("site");
    writeBytes(folder + "/a.html", "<p>A</p>\r\n");
    writeBytes(folder + "/b.html", "<p>B</p>\r\n");
    testenv::firstRunDone();
    frmMain window;
    ASSERT_TRUE(loadedAndShown(window));
    DocumentWorkspace& documents = window.documents();
    DocumentTabStrip& tabs = *window.tsTabStrip();
    ASSERT_EQ(documents.DocumentCount(), 1) << "start-up makes the first untitled document";
    EXPECT_EQ(window.windowTitle(), "Tamvex 4.0 - [document1.html]");

    ui.onDialog([&](QDialog& d) {
        auto& dialog = static_cast<QFileDialog&>(d);
        dialog.setDirectory(folder);
        dialog.selectFile("\"a.html\" \"b.html\"");
        return int(QDialog::Accepted);
    });
    window.FunctionDispatch("Open");
    ASSERT_EQ(documents.DocumentCount(), 2) << "the untouched untitled document gave way";
    EXPECT_EQ(tabs.Caption(1), "a.html");
    EXPECT_EQ(tabs.Caption(2), "b.html");
    EXPECT_EQ(window.windowTitle(), "Tamvex 4.0 - [" + folder + "/b.html]");
    EXPECT_EQ(window.commands().Menus[MainMenu::FileMRU][0].Data, folder + "/b.html");
    EXPECT_TRUE(window.rtbText()->isVisible());

    type(window, "b ");
    EXPECT_EQ(tabs.Caption(2), "b.html *");
    window.FunctionDispatch("Save");
    // A new install has no "SaveFormat": saving writes Linux line ends.
    EXPECT_EQ(readBytes(folder + "/b.html"), "b <p>B</p>\n");
    EXPECT_EQ(tabs.Caption(2), "b.html");

    clickTab(tabs, 1);
    EXPECT_EQ(window.rtbText()->Text(), "<p>A</p>\r\n");
    type(window, "a ");
    window.FunctionDispatch("Goto Next Document");
    EXPECT_EQ(tabs.SelectedItem(), 2);
    EXPECT_EQ(window.rtbText()->Text(), "b <p>B</p>\r\n");

    // Closing the window closes every document, asking about the changed one.
    QStringList questions;
    testdocs::Workspace::answerCloseAllOn(ui, 6, &questions);
    EXPECT_TRUE(window.close());
    EXPECT_EQ(questions.size(), 1);
    EXPECT_EQ(readBytes(folder + "/a.html"), "a <p>A</p>\n");
    EXPECT_EQ(documents.DocumentCount(), 0);
    EXPECT_EQ(window.windowTitle(), "Tamvex 4.0");
}

// Cancel of a whole-page command while its result goes in takes it out
// again: the text is as it was, and so is whether it is unsaved.
TEST(frmMainDocuments, CancelWhileAWholePageGoesInLeavesTheDocumentAsUnchangedAsItWas) {
    modMain::SetProgramPath(modMain::ResolveProgramPath());
    platform::ScriptedUi ui;
    const QString path = testenv::makeTempDir("site") + "/a.html";
    const QString page = testdocs::wholePage();
    writeBytes(path, page.toUtf8());
    testenv::firstRunDone();
    frmMain window;
    ASSERT_TRUE(loadedAndShown(window));
    DocumentWorkspace& documents = window.documents();
    documents.OpenDocument(path, false, false, false);
    DocumentTabStrip& tabs = *window.tsTabStrip();
    ASSERT_EQ(tabs.Caption(1), "a.html");

    QTimer cancel; // presses Cancel once the progress window shows
    QObject::connect(&cancel, &QTimer::timeout, [&] {
        for (QWidget* shown : QApplication::topLevelWidgets())
            if (auto* progress = qobject_cast<QProgressDialog*>(shown); progress && progress->isVisible()) {
                cancel.stop();
                emit progress->canceled();
            }
    });
    testdocs::indentAllWith(*window.rtbText(), [&] {
        QThread::msleep(1100); // the progress window shows past the run's first second
        cancel.start(0);
    });
    EXPECT_FALSE(cancel.isActive()) << "Cancel was pressed";
    EXPECT_TRUE(window.rtbText()->Text() == page);
    EXPECT_FALSE(documents.Current()->Modified);
    EXPECT_EQ(tabs.Caption(1), "a.html");
}
