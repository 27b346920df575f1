// F1 in the dialogs of a program: its help page, as in the main window.
#include "core/DialogHelpKey.h"

#include "core/HelpPageFailure.h"
#include "core/ProgramPath.h"
#include "platform/UiSeam.h"
#include "tests/support/TestEnvironment.h"

#include <QDesktopServices>
#include <QDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

// Collects the files the desktop would be asked to open.
class FileCatcher : public QObject {
    Q_OBJECT
public:
    FileCatcher() { QDesktopServices::setUrlHandler("file", this, "open"); }
    ~FileCatcher() override { QDesktopServices::unsetUrlHandler("file"); }
    QStringList files;
public slots:
    void open(const QUrl& url) { files << url.toLocalFile(); }
};

} // namespace

TEST(DialogHelpKey, F1InAnyDialogOpensTheHelpPageAndLeavesMainWindowsTheirOwnKey) {
    FileCatcher catcher;
    platform::ScriptedUi ui;
    const QString page = testenv::makeTempDir("help") + "/tqftp.html";
    ASSERT_TRUE(testenv::writeFile(page, "<P>help</P>"));
    modMain::SetHelpFile(page);
    DialogHelpKey::Install();
    DialogHelpKey::Install(); // once, however often asked: one page a key

    QDialog dialog;
    auto* box = new QLineEdit(&dialog);
    dialog.show();
    box->setFocus();
    QTest::keyClick(box, Qt::Key_F1);
    EXPECT_EQ(catcher.files, QStringList{page});
    QTest::keyClick(box, Qt::Key_F1, Qt::ShiftModifier); // another key: the box has it
    QTest::keyClick(&dialog, Qt::Key_F1);
    EXPECT_EQ(catcher.files, QStringList({page, page}));

    QMainWindow main;
    main.show();
    QTest::keyClick(&main, Qt::Key_F1);
    EXPECT_EQ(catcher.files.size(), 2) << "a main window keeps its own F1";

    // A page that cannot be shown is said so, with why: missing, or no
    // program on the system to show it (no desktop handler answers here).
    const QString missing = testenv::makeTempDir("help") + "/missing.html";
    modMain::SetHelpFile(missing);
    QTest::keyClick(box, Qt::Key_F1);
    EXPECT_EQ(catcher.files.size(), 2);
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].prompt, "The help page " + missing + " is missing.");
    modMain::SetHelpFile(page);
    QDesktopServices::unsetUrlHandler("file");
    QTest::keyClick(box, Qt::Key_F1);
    ASSERT_EQ(ui.messages().size(), 2u);
    EXPECT_EQ(ui.messages()[1].prompt, modMain::HelpPageFailure(page));
    EXPECT_TRUE(ui.messages()[1].prompt.contains("no program to show web pages with"));
    modMain::SetHelpFile(QString());
}

#include "DialogHelpKeyTest.moc"
