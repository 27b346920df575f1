// The keys with which a text field of the main window edits its own text
// (the Local Files rename box, the Document Summary's base address) stay in
// the field: they never select, delete or change the document's text.
#include "../support/TestEnvironment.h"
#include "LoadedWindow.h"
#include "PaneFixtures.h"
#include "editor/IconListBox.h"
#include "mainwindow/DocumentsViewsPort.h"
#include "mainwindow/FolderBoxPort.h"
#include "mainwindow/MainWindowControls.h"
#include "mainwindow/frmMain.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

using namespace panetest;

namespace {

const QString kPage = "<P>keep me</P>";

// The editing keys a user presses in a field, typing between them; the
// field ends up holding `replacement`.
void editTheField(QWidget* field, const QString& replacement) {
    const auto key = [field](Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(field, k, modifiers);
    };
    key(Qt::Key_A, Qt::ControlModifier); // the field's text, all of it
    QTest::keyClicks(field, replacement + "x");
    key(Qt::Key_Backspace);
    key(Qt::Key_Home);
    key(Qt::Key_Delete);
    key(Qt::Key_Z, Qt::ControlModifier);
    key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    key(Qt::Key_Z, Qt::ControlModifier);
    key(Qt::Key_End);
    key(Qt::Key_Home, Qt::ShiftModifier);
    key(Qt::Key_C, Qt::ControlModifier);
    key(Qt::Key_X, Qt::ControlModifier);
    key(Qt::Key_V, Qt::ControlModifier);
    key(Qt::Key_Left);
    key(Qt::Key_Right);
}

class Window : public LoadedWindow {
public:
    Window() {
        window.seams().documents->NewDocument(QString(), false, false);
        editor().SetText(kPage);
        editor().SetSelStart(3);
    }
    void expectDocumentUntouched(const char* where) {
        EXPECT_EQ(editor().Text(), kPage) << where;
        EXPECT_EQ(editor().SelStart(), 3) << where;
        EXPECT_EQ(editor().SelLength(), 0) << where;
    }
};

} // namespace

TEST(TextFieldKeysInMainWindow, TheRenameBoxKeepsItsEditingKeys) {
    Window w;
    const QString site = testenv::makeTempDir("site");
    writeFile(site + "/old.html", "<P>old</P>");
    w.clickTab("Local Files");
    w.window.seams().folderBox->SetPath(site);
    selectRows(*w.controls().lvwFiles, {"old.html"});
    w.controls().lvwFiles->setFocus();
    QTest::keyClick(w.controls().lvwFiles, Qt::Key_F2);
    auto* box = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(box, nullptr) << "the rename box has the focus";
    editTheField(box, "new.html");
    w.expectDocumentUntouched("rename box");
    EXPECT_EQ(box->text(), "new.html");
    QTest::keyClick(box, Qt::Key_Return);
    QCoreApplication::processEvents(); // the delegate commits the edit queued
    EXPECT_TRUE(QFileInfo::exists(site + "/new.html"));
    EXPECT_FALSE(QFileInfo::exists(site + "/old.html"));
}

TEST(TextFieldKeysInMainWindow, TheSummarysBaseAddressKeepsItsEditingKeys) {
    Window w;
    w.window.FunctionDispatch("Document Summary");
    QComboBox* base = w.controls().cboBaseURL;
    ASSERT_TRUE(base->isVisible());
    base->setFocus();
    base->setEditText("http://old.invalid/");
    QWidget* field = QApplication::focusWidget();
    ASSERT_TRUE(field == base || field == base->lineEdit());
    editTheField(field, "http://127.0.0.1/site/");
    EXPECT_EQ(base->currentText(), "http://127.0.0.1/site/");
    w.expectDocumentUntouched("base address");
    w.window.FunctionDispatch("Document Source");
    w.expectDocumentUntouched("back in the source view");
}
