// The frame wizard library loaded by the real plug-in host of a real main
// window offscreen: from the Tools menu into the open document, from the
// New Document dialog into a new tab. The library has its own copy of its
// classes, so its window is reached through Qt's objects by name.
#include "documents/DocumentWorkspace.h"
#include "editor/IconListBox.h"
#include "editor/RTFEditor.h"
#include "mainwindow/frmMain.h"
#include "projects/PluginLibrary.h"
#include "tests/support/LoadedMainWindow.h"
#include "tests/support/WindowChildren.h"
#include "tools/frmNewDocument.h"

#include <QComboBox>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <cmath>
#include <gtest/gtest.h>

namespace {

using testenv::button;
using testenv::child;

void useFrameWizard() {
    const QString folder = testenv::makeTempDir("framewizard") + u'/';
    QFile::remove(folder + "TQFrameWizard.so");
    EXPECT_TRUE(QFile::copy(QStringLiteral(TAMVEX_FRAME_WIZARD_MODULE), folder + "TQFrameWizard.so"));
    PluginLibrary::SetFolder(folder);
}

// A press at the given fractions of the sample box's drawing area, taken
// to the pixel at or after that point.
void clickSample(QWidget& window, Qt::MouseButton pressed, double fx, double fy) {
    auto& box = child<QFrame>(window, "picSample");
    const QRect inner = box.contentsRect();
    const QPoint at(int(std::ceil(fx * (inner.width() - 1))), int(std::ceil(fy * (inner.height() - 1))));
    QTest::mouseClick(&box, pressed, {}, inner.topLeft() + at);
}

// Single Sidepane, its right column split into two rows, then Finish.
int designAndFinish(QDialog& window) {
    window.show();
    EXPECT_EQ(window.windowTitle(), "Frame Wizard");
    auto& templates = child<QComboBox>(window, "cboTemplates");
    templates.setCurrentIndex(1);
    emit templates.activated(1);
    button(window, "&Next >").click();
    clickSample(window, Qt::LeftButton, 0.6, 0.5);
    button(window, "&Next >").click();
    clickSample(window, Qt::LeftButton, 0.1, 0.5);
    child<QLineEdit>(window, "txtName").setText("menu");
    button(window, "&Finish").click();
    EXPECT_FALSE(window.isVisible());
    return window.result();
}

const QString kMarkup = "<FRAMESET COLS=\"20%, 80%\">\r\n"
                        "\t<FRAME NAME=\"menu\" FRAMEBORDER=1 SCROLLING=\"Yes\" NORESIZE>\r\n"
                        "\t<FRAMESET ROWS=\"50%, 50%\">\r\n"
                        "\t\t<FRAME NAME=\"Frame2\" FRAMEBORDER=1 SCROLLING=\"Yes\" NORESIZE>\r\n"
                        "\t\t<FRAME NAME=\"Frame3\" FRAMEBORDER=1 SCROLLING=\"Yes\" NORESIZE>\r\n"
                        "\t</FRAMESET>\r\n"
                        "</FRAMESET>\r\n";

class FrameWizardMainWindowTest : public ::testing::Test {
protected:
    void TearDown() override { PluginLibrary::SetFolder(QString()); }
};

} // namespace

TEST_F(FrameWizardMainWindowTest, FromToolsTheFramesetLandsAtTheCaret) {
    useFrameWizard();
    testenv::LoadedMainWindow main;
    RTFEditor& editor = *main->rtbText();
    editor.SetText("<P>Hello</P>");
    editor.SetSelStart(3);
    editor.SetSelLength(0);
    const int documents = main->documents().DocumentCount();
    main.ui.onDialog(designAndFinish);
    main->FunctionDispatch("Frame Wizard");
    EXPECT_EQ(main->documents().DocumentCount(), documents);
    EXPECT_EQ(main->rtbText()->Text(), "<P>" + kMarkup + "Hello</P>")
        << main->rtbText()->Text().toStdString();
}

TEST_F(FrameWizardMainWindowTest, FromTheNewDocumentDialogANewTabHoldsThePage) {
    useFrameWizard();
    testenv::LoadedMainWindow main;
    const int documents = main->documents().DocumentCount();
    main.ui.onDialog([](QDialog& d) {
        auto& dialog = dynamic_cast<frmNewDocument&>(d);
        const int row = int(dialog.Captions().indexOf("Frame Wizard"));
        EXPECT_GE(row, 0);
        dialog.lvwTemplates()->setCurrentRow(row);
        dialog.cmdOK()->click();
        return int(QDialog::Accepted);
    });
    main.ui.onDialog(designAndFinish);
    main->documents().ShowNewDocumentDialog();
    EXPECT_EQ(main->documents().DocumentCount(), documents + 1);
    const QString text = main->rtbText()->Text();
    EXPECT_TRUE(text.startsWith("<HTML>")) << text.toStdString();
    EXPECT_TRUE(text.endsWith("</HTML>")) << text.toStdString();
    EXPECT_TRUE(text.contains("<FRAME NAME=\"menu\"")) << text.toStdString();
    EXPECT_LT(text.lastIndexOf("</FRAMESET>"), text.indexOf("<NOFRAMES>"));
}
