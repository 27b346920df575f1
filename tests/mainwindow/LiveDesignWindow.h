#pragma once

// The real main window with the web engine's design surface, for the tests
// that edit a page in Design through the window's own commands.
#include "core/ProgramPath.h"
#include "core/Settings.h"
#include "documents/DeferredDesignSurface.h"
#include "documents/DocumentWorkspace.h"
#include "documents/HTMLEditor.h"
#include "mainwindow/MainWindowControls.h"
#include "mainwindow/frmMain.h"
#include "platform/UiSeam.h"
#include "tests/documents/DesignPageScripts.h"
#include "tests/support/TestEnvironment.h"

#include <QFile>
#include <QSignalSpy>
#include <QTest>

namespace designtest {

inline QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The real window with the web engine's design surface.
class LiveDesignWindow {
public:
    LiveDesignWindow() {
        modMain::SetProgramPath(modMain::ResolveProgramPath());
        testenv::firstRunDone();
        modMain::SaveRegEntry("General", "StartupDocument", "0");
        window.Load();
        window.resize(1000, 700);
        window.show();
        design = window.controls()->heDesign;
        folder = testenv::makeTempDir("round trip");
    }

    // Opens a file of those bytes as the current document; its path.
    QString open(const QString& name, const QByteArray& bytes) {
        const QString file = folder + u'/' + name;
        testenv::writeFile(file, bytes);
        window.documents().OpenDocument(file, false, false, false);
        return file;
    }

    bool enterDesign() {
        QSignalSpy loaded(design, &DesignSurface::DocumentComplete);
        window.FunctionDispatch("Design");
        return loaded.wait(testenv::kWaitMs) && window.seams().state.WorkspaceView == 2 &&
               QTest::qWaitFor([&] { return design->isVisible(); }, testenv::kWaitMs);
    }

    // The web engine's editor behind the window's surface, made on entering Design.
    HTMLEditor& editor() {
        auto* deferred = dynamic_cast<DeferredDesignSurface*>(design);
        return *dynamic_cast<HTMLEditor*>(deferred ? deferred->surface() : design);
    }

    QVariant page(const QString& script) { return designtest::RunInPage(editor(), script, testenv::kWaitMs); }

    bool select(const QString& text, bool caret) {
        QSignalSpy changed(design, &DesignSurface::DisplayChanged);
        return page(designtest::SelectTextScript(text, caret)).toBool() &&
               QTest::qWaitFor([&] { return !changed.isEmpty(); }, testenv::kWaitMs);
    }

    // Types at the end of a text of the page, as the page's own editing does,
    // and waits until the window has heard of the change.
    bool typeAfter(const QString& text, const QString& typed) {
        if (!select(text, true))
            return false;
        page("document.execCommand('insertText', false, " + designtest::Literal(typed) + ")");
        return QTest::qWaitFor([&] { return window.documents().Current()->Modified; }, testenv::kWaitMs);
    }

    int tables() { return page("document.querySelectorAll('table').length").toInt(); }

    platform::ScriptedUi ui;
    frmMain window;
    DesignSurface* design = nullptr;
    QString folder;
};

} // namespace designtest
