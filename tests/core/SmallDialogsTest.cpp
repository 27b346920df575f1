/*
 * Tests three small modal dialogs by showing each one as a caller would and driving its buttons,
 * keys and fields from inside its own event loop. Each test then reads what the dialog leaves
 * behind once exec() has returned: ReturnValue for frmClose, ChangesSaved for frmChooser and
 * frmEmail, and MailAddress for frmEmail. Some tests also check titles, icons and lists that come
 * from the shipped data folder, which modMain::SetProgramPath points the program at.
 */
#include "core/ProgramPath.h"
#include "core/frmChooser.h"
#include "core/frmClose.h"
#include "core/frmEmail.h"
#include "platform/UiSeam.h"
#include "tests/core/QtPrinters.h"
#include "tests/support/TestEnvironment.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Shows the dialog modally as a caller would and acts on it once it is up.
void showModally(QDialog& dialog, const std::function<void()>& act) {
    // The zero-delay timer is queued before exec(), so act runs only once the modal loop is
    // running. Calling act after exec() would never reach the shown dialog, because exec() blocks
    // until the dialog closes.
    QTimer::singleShot(0, &dialog, act);
    dialog.exec();
}

} // namespace

// Buttons are found by object name, so renaming one breaks this case with a null pointer. A fresh
// dialog for each case keeps one answer from carrying over into the next.
TEST(frmClose, EachButtonGivesItsAnswer) {
    const std::pair<const char*, int> cases[] = {
        {"cmdYes", 6}, {"cmdNo", 7}, {"cmdNoToAll", 1}, {"cmdCancel", 2}};
    for (const auto& [button, answer] : cases) {
        frmClose dialog;
        showModally(dialog, [&] { dialog.findChild<QPushButton*>(button)->click(); });
        EXPECT_EQ(dialog.ReturnValue, answer) << button;
    }
}

// Return gives the same 6 as cmdYes, while Escape and the close box both give the 2 that cmdCancel
// gives. In every case the dialog ends hidden.
TEST(frmClose, EnterSaysYesEscapeAndTheCloseBoxCancel) {
    const std::pair<std::function<void(frmClose&)>, int> cases[] = {
        {[](frmClose& d) { QTest::keyClick(&d, Qt::Key_Return); }, 6},
        {[](frmClose& d) { QTest::keyClick(&d, Qt::Key_Escape); }, 2},
        {[](frmClose& d) { d.close(); }, 2},
    };
    for (const auto& [act, answer] : cases) {
        frmClose dialog;
        showModally(dialog, [&] { act(dialog); });
        EXPECT_EQ(dialog.ReturnValue, answer);
        EXPECT_FALSE(dialog.isVisible());
    }
}

// The shipped data folder must be set first, or the question icon has nothing to load from.
// ReturnValue reads 2 before any answer, so a dialog left without a choice counts as cancelled.
TEST(frmClose, CarriesTheProgramTitleQuestionIconAndMessage) {
    modMain::SetProgramPath(testenv::shippedDataDir());
    frmClose dialog;
    dialog.setMessage("a.html has been modified.  Would you like to save it before closing it?");
    EXPECT_EQ(dialog.windowTitle(), platform::programTitle());
    EXPECT_FALSE(dialog.findChild<QLabel*>("imgIcon")->pixmap().isNull());
    EXPECT_TRUE(dialog.message()->wordWrap());
    EXPECT_EQ(dialog.ReturnValue, 2);
}

// The shipped list is expected to hold more than 40 names, including REMOTE_ADDR. The first name
// starts selected, and the box accepts no typing. FillFromFile reports false for a file that does
// not exist.
TEST(frmChooser, FilledFromTheServerVariablesWithTheFirstSelected) {
    frmChooser dialog;
    EXPECT_EQ(dialog.windowTitle(), "Choose an Option");
    ASSERT_TRUE(dialog.FillFromFile(testenv::shippedDataDir() + "/data/servvars.dat"));
    EXPECT_GT(dialog.cboInput()->count(), 40);
    EXPECT_EQ(dialog.cboInput()->currentIndex(), 0);
    EXPECT_NE(dialog.cboInput()->findText("REMOTE_ADDR"), -1);
    EXPECT_FALSE(dialog.cboInput()->isEditable());
    EXPECT_FALSE(dialog.FillFromFile(testenv::makeTempDir("x") + "/missing.dat"));
}

// Only OK sets ChangesSaved. Cancel, the close box and Escape all leave it false.
TEST(frmChooser, OkSavesCancelAndTheCloseBoxDoNot) {
    const std::pair<std::function<void(frmChooser&)>, bool> cases[] = {
        {[](frmChooser& d) { d.cmdOK()->click(); }, true},
        {[](frmChooser& d) { d.cmdCancel()->click(); }, false},
        {[](frmChooser& d) { d.close(); }, false},
        {[](frmChooser& d) { QTest::keyClick(&d, Qt::Key_Escape); }, false},
    };
    for (const auto& [act, saved] : cases) {
        frmChooser dialog;
        showModally(dialog, [&] { act(dialog); });
        EXPECT_EQ(dialog.ChangesSaved, saved);
    }
}

TEST(frmChooser, OkOnlyPutsOkInCancelsPlace) {
    frmChooser dialog;
    const QRect cancelPlace = dialog.cmdCancel()->geometry();
    // The place of Cancel is read before this call, because the call moves OK into that same
    // rectangle and hides Cancel.
    dialog.SetFormOKOnly();
    showModally(dialog, [&] {
        EXPECT_FALSE(dialog.cmdCancel()->isVisible());
        EXPECT_EQ(dialog.cmdOK()->geometry(), cancelPlace);
        dialog.close();
    });
    EXPECT_FALSE(dialog.ChangesSaved);
}

// The scripted UI records message boxes instead of showing them. An address of only blanks gets
// one warning, and the dialog stays open with nothing saved until Escape closes it. Only the style
// bits under 0x70 are compared with vbExclamation.
TEST(frmEmail, AnAddressOfBlanksIsRefusedAndTheDialogStays) {
    platform::ScriptedUi ui;
    frmEmail dialog;
    EXPECT_EQ(dialog.windowTitle(), "E-mail Anchor");
    showModally(dialog, [&] {
        dialog.txtAddress()->setText("   ");
        dialog.cmdOK()->click();
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_FALSE(dialog.ChangesSaved);
        QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    EXPECT_FALSE(dialog.ChangesSaved);
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].prompt, "Please enter an e-mail address first.");
    EXPECT_EQ(ui.messages()[0].style & 0x70, platform::vbExclamation);
}

// Spaces around the address and the subject are trimmed, and the name never enters the link. Once
// the subject is emptied, the ?subject= part is left out.
TEST(frmEmail, OkWithAnAddressGivesTheMailLink) {
    frmEmail dialog;
    showModally(dialog, [&] {
        dialog.txtAddress()->setText("  someone@example.org ");
        dialog.txtName()->setText("Some One");
        dialog.txtSubject()->setText(" Hello ");
        QTest::keyClick(&dialog, Qt::Key_Return);
    });
    EXPECT_TRUE(dialog.ChangesSaved);
    EXPECT_EQ(dialog.MailAddress(), "mailto:someone@example.org?subject=Hello");
    dialog.txtSubject()->clear();
    EXPECT_EQ(dialog.MailAddress(), "mailto:someone@example.org");
}

// A disabled name field takes the dialog's button colour as its disabled base colour.
TEST(frmEmail, TheDesignViewDisablesTheName) {
    frmEmail dialog;
    dialog.DisableName();
    EXPECT_FALSE(dialog.txtName()->isEnabled());
    EXPECT_EQ(dialog.txtName()->palette().color(QPalette::Disabled, QPalette::Base),
              dialog.palette().color(QPalette::Button));
}
