#pragma once

#include "mainwindow/MainWindowFields.h"
#include "mainwindow/MainWindowState.h"
#include "mainwindow/StageSteps.h"

#include <QRect>
#include <QString>
#include <QStringList>
#include <functional>

class DocumentsViewsPort;
class FolderBoxPort;
class MainWindowLoadTarget;
class ProjectTreeSeam;

namespace mainwindow {

// Reads a setting: section, value name, default.
using SettingReader = std::function<QString(const QString&, const QString&, const QString&)>;

// Everything the main window's load reaches. Pointers are not owned.
struct LoadContext {
    MainWindowLoadTarget* target = nullptr;
    MainWindowState* state = nullptr;
    MainWindowFields* fields = nullptr;
    DocumentsViewsPort* documents = nullptr;
    FolderBoxPort* folderBox = nullptr;
    ProjectTreeSeam* projectTree = nullptr;
    SettingReader setting;
    StepReporter report;
    // The program's arguments, each one name.
    QStringList arguments;
    // The per-user data folder, with its trailing "/".
    QString programPath;
    // Twips per pixel of the screen, across and down.
    double twipsPerPixelX = 15;
    double twipsPerPixelY = 15;
    // The client area's width, for the attribute bar.
    std::function<int()> clientWidth = [] { return 0; };
};

// The main window's load: window placement, state, loaders, controls, pane
// data, then the projects, folder and documents of the start-up tail. Each
// stage is announced on the splash first; each step goes to the reporter,
// and leaving ends the whole load.
void RunLoad(LoadContext& load);

// The splash texts of a load that reopens no project, registers no plug-in
// and has an empty command line, in order.
QStringList LoadStageTexts();

// Reads the window's state from the settings, one step a value, in the
// order the window keeps them.
void ReadWindowFields(StageSteps& steps, const SettingReader& setting, MainWindowState& state,
                      MainWindowFields& fields);

// The number a stored text starts with, as the settings hold numbers
// (blanks skipped, no number: 0), and its whole number (halves to even).
double SettingNumber(const QString& text);
int WholeSetting(const QString& text);

// The icons of the window's image list and of its grey list, in load order.
const QStringList& ImageListIcons();
const QStringList& GrayImageListIcons();

// The side-pane tabs: key and image, in order.
struct SidePaneTab {
    QString key;
    QString image;
};
const QList<SidePaneTab>& SidePaneTabs();

// The tag-toolbar groups, key and caption alike.
const QStringList& TagGroups();

} // namespace mainwindow
