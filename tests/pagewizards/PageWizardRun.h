#pragma once

// Runs the page wizards' windows for tests: inside a plug-in run on a fake
// host (the window built from the wizard's code library), or through the
// real main program with the wizards' own libraries.
#include "Dev/Plugins/common/frmPlugin.h"
#include "Dev/Plugins/common/modPlugin.h"
#include "platform/UiSeam.h"
#include "projects/PluginLibrary.h"
#include "tests/support/FakePluginHost.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/WindowChildren.h"
#include "tools/frmNewDocument.h"

#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <gtest/gtest.h>
#include <memory>

namespace pagewizards {

// Runs the window Window of the component's row on `host`; `drive` works
// the shown window and answers its result.
template <class Window>
bool runOnFakeHost(testenv::FakePluginHost& host, platform::ScriptedUi& ui, const char* component,
                   const std::function<void(Window&)>& drive) {
    modPlugin::SetInfo(*tq::FindPluginInfo(component));
    ui.onDialog([&drive](QDialog& dialog) {
        auto& window = dynamic_cast<Window&>(dialog);
        window.show();
        drive(window);
        return window.result();
    });
    return modPlugin::StartPlugin(host, [] { return std::unique_ptr<tq::frmPlugin>(new Window()); }) != 0;
}

// The suite's plug-in libraries named, copied into a plugins folder of the
// test's own, which the host then reads.
inline void usePlugins(const QStringList& components) {
    const QString folder = testenv::makeTempDir("wizards") + u'/';
    for (const QString& component : components)
        EXPECT_TRUE(QFile::copy(QStringLiteral(TAMVEX_PLUGIN_DIR "/") + component + ".so",
                                folder + component + ".so"))
            << component.toStdString();
    PluginLibrary::SetFolder(folder);
}

// Answers the next New Document dialog by choosing the entry of that caption.
inline void chooseNewDocumentEntry(platform::ScriptedUi& ui, const QString& caption) {
    ui.onDialog([caption](QDialog& d) {
        auto& dialog = dynamic_cast<frmNewDocument&>(d);
        const int row = int(dialog.Captions().indexOf(caption));
        EXPECT_GE(row, 0) << dialog.Captions().join(", ").toStdString();
        dialog.lvwTemplates()->setCurrentRow(row);
        dialog.cmdOK()->click();
        return int(QDialog::Accepted);
    });
}

} // namespace pagewizards
