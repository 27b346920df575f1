// A real page through the real window: Design, edits made there with the
// window's own commands, back to Source, Save; the saved file differs from
// the original only where the edits were made.
#include "core/ProgramPath.h"
#include "core/Settings.h"
#include "documents/DeferredDesignSurface.h"
#include "documents/DocumentWorkspace.h"
#include "documents/HTMLEditor.h"
#include "editor/IconListBox.h"
#include "editor/RTFEditor.h"
#include "mainwindow/MainWindowControls.h"
#include "mainwindow/frmMain.h"
#include "platform/UiSeam.h"
#include "tests/documents/DesignPageScripts.h"
#include "tests/support/TestEnvironment.h"
#include "tools/frmQuickTable.h"

#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

constexpr int kWait = testenv::kWaitMs;

QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The original's lines that the saved file no longer holds.
QList<QByteArray> linesGone(const QByteArray& original, const QByteArray& saved) {
    QList<QByteArray> left = saved.split('\n');
    QList<QByteArray> gone;
    for (const QByteArray& line : original.split('\n')) {
        if (!left.removeOne(line))
            gone << line;
    }
    return gone;
}

class DesignRoundTrip : public ::testing::Test {
protected:
    void SetUp() override {
        modMain::SetProgramPath(modMain::ResolveProgramPath());
        testenv::firstRunDone();
        modMain::SaveRegEntry("General", "StartupDocument", "0");
        window.Load();
        window.resize(1000, 700);
        window.show();
        design = window.controls()->heDesign;
        path = testenv::makeTempDir("round trip") + "/quick-start.html";
        original = readAll(testenv::sourceDir() + "/documents/test/quick-start.html");
        testenv::writeFile(path, original);
        window.documents().OpenDocument(path, false, false, false);
    }

    bool enterDesign() {
        QSignalSpy loaded(design, &DesignSurface::DocumentComplete);
        window.FunctionDispatch("Design");
        return loaded.wait(kWait) && window.seams().state.WorkspaceView == 2 &&
               QTest::qWaitFor([&] { return design->isVisible(); }, kWait);
    }

    // The web engine's editor behind the window's surface, made on entering Design.
    HTMLEditor& editor() {
        auto* deferred = dynamic_cast<DeferredDesignSurface*>(design);
        return *dynamic_cast<HTMLEditor*>(deferred ? deferred->surface() : design);
    }

    QVariant page(const QString& script) { return designtest::RunInPage(editor(), script, kWait); }

    bool select(const QString& text, bool caret) {
        QSignalSpy changed(design, &DesignSurface::DisplayChanged);
        return page(designtest::SelectTextScript(text, caret)).toBool() &&
               QTest::qWaitFor([&] { return !changed.isEmpty(); }, kWait);
    }

    int tables() { return page("document.querySelectorAll('table').length").toInt(); }

    platform::ScriptedUi ui;
    frmMain window;
    DesignSurface* design = nullptr;
    QString path;
    QByteArray original;
};

TEST_F(DesignRoundTrip, AnUneditedPageStaysAsItWas) {
    ASSERT_NE(design, nullptr);
    const QString source = window.rtbText()->Text();
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(enterDesign());
        window.FunctionDispatch("Document Source");
        EXPECT_EQ(window.rtbText()->Text(), source);
        EXPECT_FALSE(window.documents().Current()->Modified);
        EXPECT_FALSE(window.windowTitle().endsWith("*")) << window.windowTitle().toStdString();
    }
}

// A lock is no markup, yet it stays with its element when the view is left
// and entered again, and when the element comes back through Undo.
TEST_F(DesignRoundTrip, LocksStayWithTheirElements) {
    ASSERT_NE(design, nullptr);
    ASSERT_TRUE(enterDesign());
    ASSERT_TRUE(select("debugging and", true));
    window.FunctionDispatch("Position Absolutely");
    window.FunctionDispatch("Lock");
    ASSERT_EQ(design->QueryStatus(5027), 7);
    window.FunctionDispatch("Document Source");
    ASSERT_TRUE(enterDesign());
    ASSERT_TRUE(select("debugging and", true));
    EXPECT_TRUE(QTest::qWaitFor([&] { return design->QueryStatus(5027) == 7; }, kWait));

    const int paragraphs = page("document.querySelectorAll('p').length").toInt();
    page("(() => { const p = document.querySelector('p[style]'); const r = document.createRange();"
         " r.selectNode(p); getSelection().removeAllRanges(); getSelection().addRange(r); })()");
    window.FunctionDispatch("Delete");
    ASSERT_EQ(page("document.querySelectorAll('p').length").toInt(), paragraphs - 1);
    window.FunctionDispatch("Undo");
    ASSERT_EQ(page("document.querySelectorAll('p').length").toInt(), paragraphs);
    ASSERT_TRUE(select("debugging and", true));
    EXPECT_TRUE(QTest::qWaitFor([&] { return design->QueryStatus(5027) == 7; }, kWait));
}

TEST_F(DesignRoundTrip, TypedBoldAndTableEditsAreAllTheSavedFileChanges) {
    ASSERT_NE(design, nullptr);
    ASSERT_TRUE(enterDesign());
    ASSERT_TRUE(select("debugging and", true));
    page("document.execCommand('insertText', false, ' indeed')");
    ASSERT_TRUE(select("Compile", false));
    window.FunctionDispatch("Bold Text");
    ASSERT_TRUE(select("Use this command line:", true));
    const int before = tables();
    ui.onDialog([](QDialog& dialog) {
        auto& picker = dynamic_cast<frmQuickTable&>(dialog);
        picker.Track(20, 20);
        picker.Choose();
        return int(QDialog::Accepted);
    });
    window.FunctionDispatch("Quick Table");
    EXPECT_EQ(tables(), before + 1) << "the table went into the page";
    // The table is one step to undo and to redo.
    window.FunctionDispatch("Undo");
    EXPECT_EQ(tables(), before);
    window.FunctionDispatch("Redo");
    EXPECT_EQ(tables(), before + 1);

    window.FunctionDispatch("Document Source");
    EXPECT_TRUE(window.documents().Current()->Modified);
    window.FunctionDispatch("Save");
    const QByteArray saved = readAll(path);
    EXPECT_TRUE(saved.contains(" indeed")) << saved.toStdString();
    EXPECT_TRUE(saved.toLower().contains("<b>compile</b>"));
    EXPECT_TRUE(saved.toLower().contains("<table border=\"1\"><tbody><tr><td></td><td></td></tr>"));
    // Only lines of the three edited paragraphs changed (typing at a line's
    // end joins it to the next, as the page shows it); everything else stands.
    const QList<QByteArray> gone = linesGone(original, saved);
    EXPECT_LE(gone.size(), 4);
    for (const QByteArray& line : gone)
        EXPECT_TRUE(line.contains("debugging and") || line.contains("profiling tools") ||
                    line.contains("Compile") || line.contains("command line"))
            << "[" << line.toStdString() << "]";
    EXPECT_EQ(saved.endsWith('\n'), original.endsWith('\n'));
    EXPECT_TRUE(ui.messages().empty());
}

} // namespace
