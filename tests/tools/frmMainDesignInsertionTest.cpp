// Element insertion in the Design view of the real main window: the names
// reach the design surface as its commands, switches and insertions.
#include "core/ProgramPath.h"
#include "core/Settings.h"
#include "documents/DocumentWorkspace.h"
#include "editor/IconListBox.h"
#include "editor/RTFEditor.h"
#include "mainwindow/WorkspaceViews.h"
#include "mainwindow/frmMain.h"
#include "platform/UiSeam.h"
#include "tests/mainwindow/FakeViewSurfaces.h"
#include "tests/support/TestEnvironment.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// Records each design-surface call as one string, so the test can compare both the order and the
// arguments that the window sends.
class RecordingDesignSurface : public FakeDesignSurface {
public:
    QStringList calls;
    // Borders start on, so a single "Show Borders" records them turning off.
    bool borders = true;

    QVariant ExecCommand(int id, int option, const QVariant&) override {
        calls << QString("exec %1 %2").arg(id).arg(option);
        return {};
    }
    void InsertTextBlock(const QString& start, const QString& end, bool replace) override {
        // The end text sits between two spaces, so an empty end gives the double space in "insert
        // noon  replace".
        calls << "insert " + start + " " + end + (replace ? " replace" : "");
    }
    bool ShowBorders() const override { return borders; }
    void SetShowBorders(bool on) override {
        borders = on;
        calls << QString("borders %1").arg(on);
    }
};

} // namespace

TEST(frmMainDesignInsertion, DesignNamesReachTheDesignSurface) {
    platform::ScriptedUi ui;
    modMain::SetProgramPath(modMain::ResolveProgramPath());
    testenv::firstRunDone();
    modMain::SaveRegEntry("General", "StartupDocument", "0");
    frmMain window;
    window.Load();
    auto* design = new RecordingDesignSurface;
    // The recording surfaces are set after Load and before the window is shown and a document
    // opened.
    window.SetViewSurfaces(design, new FakePreviewBrowser);
    window.show();
    const QString path = testenv::makeTempDir("design") + "/page.html";
    const QString page = "<P>Hello</P>\r\n";
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(page.toUtf8());
    file.close();
    window.documents().OpenDocument(path, false, false, false);
    // Names are dispatched only once the state confirms view 2, so the calls below come from that
    // view.
    window.views().SetWorkspaceView(2, false);
    ASSERT_EQ(window.seams().state.WorkspaceView, 2);

    for (const char* name : {"Bold Text", "Anchor", "Show Borders", "Line Break", "DT:noon"})
        window.FunctionDispatch(name);
    // Each name maps as follows: Bold gives command 5000 with option 2, and Anchor gives 5016 with
    // 1. Show Borders toggles true to false, which prints as 0. Line Break inserts <BR> with an
    // empty end, and "DT:noon" inserts its suffix as a replacement.
    EXPECT_EQ(design->calls, (QStringList{"exec 5000 2", "exec 5016 1", "borders 0", "insert <BR> ",
                                          "insert noon  replace"}));

    // Abort: the design changes are dropped and the source stays as it was.
    design->edit("<P>Changed</P>");
    // Abort returns to view 1 with the file's text unchanged, despite the edit made on the
    // surface.
    window.FunctionDispatch("Abort Design Changes");
    EXPECT_EQ(window.seams().state.WorkspaceView, 1);
    EXPECT_EQ(window.rtbText()->Text(), page);
    // This answers the close's question about the open document.
    ui.answer(platform::vbNo);
    window.close();
}
