#pragma once

#include "mainwindow/MainWindowFields.h"
#include "mainwindow/MainWindowState.h"
#include "mainwindow/ProjectTreeSeam.h"
#include "mainwindow/StageSteps.h"

#include <QList>
#include <QRect>
#include <QString>
#include <array>
#include <functional>

class DocumentsViewsPort;
class ToolsPort;

namespace mainwindow {

// What the window looks like as it closes: the values the shutdown writes
// beyond the window's state.
struct ShutdownSnapshot {
    int windowState = 0;   // 0 normal, 1 minimized, 2 maximized
    QRect normalPlacement; // pixels; written only in the normal state
    double twipsPerPixelX = 15;
    double twipsPerPixelY = 15;
    std::array<int, 4> filesColumnWidths{125, 60, 125, 125};
    int sidePaneBarLeft = 180;
    int gridInnerSplitter = 60;
    int attributeBarFromRight = 200;          // client width less the attribute bar's left edge
    double splitBrowserPercent = 50;          // the split-screen bar's top in per cent of the workspace
    QList<ProjectTreeSeam::Project> projects; // the projects tree's projects, in tree order
    QString lastSelectedProject;              // the selected node's project file; empty for the root
};

struct SettingWrite {
    QString section;
    QString name;
    QString value;
    bool operator==(const SettingWrite&) const = default;
};

// The project file of the projects tree's selected node or of the project
// that holds it; empty when the root (or nothing) is selected.
QString LastSelectedProject(const ProjectTreeSeam& tree);

// The settings the shutdown writes, in the order it writes them.
QList<SettingWrite> ShutdownSettings(const MainWindowState& state, const MainWindowFields& fields,
                                     const ShutdownSnapshot& snapshot);

// What the shutdown asks of the window beyond the documents and tools.
class MainWindowShutdownTarget {
public:
    virtual ~MainWindowShutdownTarget() = default;
    virtual void SaveTasks() {}
    // Tells the user when tasks added in this session cannot be kept.
    virtual void WarnOfUnsavedTasks() {}
    // Deletes the current preview file and remembers none.
    virtual void ClearPreviewFile() {}
    virtual ShutdownSnapshot Snapshot() const = 0;
    virtual void StopSubclassing() {}
    // Unloads the modeless find and results windows.
    virtual void UnloadToolWindows() {}
    // The editor's pop-up list, the work picture, the splitter cursors.
    virtual void ReleaseControls() {}
    // The tag database, hot keys, documents and plug-in captions.
    virtual void ReleaseTables() {}
};

using SettingWriter = std::function<void(const QString&, const QString&, const QString&)>;
// Runs the writes as one batch; empty when they were saved, otherwise why
// not.
using SettingBatch = std::function<QString(const std::function<void()>&)>;

struct ShutdownContext {
    MainWindowShutdownTarget* target = nullptr;
    MainWindowState* state = nullptr;
    MainWindowFields* fields = nullptr;
    DocumentsViewsPort* documents = nullptr;
    ToolsPort* tools = nullptr;
    SettingWriter write;
    // When set, the settings are written in one batch through it, and a
    // batch that could not be saved is told to the user.
    SettingBatch batch;
    StepReporter report;
};

// The unload of the main window. False when the closing of the documents
// was cancelled or failed: the window then stays open and nothing else is
// done. Leaving at a later failing step ends the shutdown there, the window
// still closing.
bool RunShutdown(ShutdownContext& shutdown);

} // namespace mainwindow
