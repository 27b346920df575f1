#pragma once

#include "mainwindow/MainWindowFields.h"
#include "mainwindow/MainWindowStartup.h"

#include <QString>
#include <functional>
#include <optional>

class DocumentsViewsPort;
class MainWindowPort;

namespace mainwindow {

// The answers of the first-run configuration wizard.
struct WizardAnswers {
    bool Cancelled = false;             // ended on its page for a screen the program does not run on
    bool PropertySheetSidepane = false; // the attribute grid goes into the side pane
    bool AlwaysShowTabStrip = true;     // the tag-toolbar strip always stands open
};

// What the first activation asks of the window. The configuration wizard
// and the start page are the options' dialogs (options/OptionsDialogs); a
// target without them runs no wizard (the stored version then stays as it
// is) and its start page answers nothing.
class MainWindowActivationTarget {
public:
    virtual ~MainWindowActivationTarget() = default;
    virtual void SetGridInnerSplitter(int) {}
    // Shows the wizard modally; no value when there is no wizard to show.
    virtual std::optional<WizardAnswers> RunConfigurationWizard() { return std::nullopt; }
    virtual void Repaint() {}
    // Closes the window once the activation has returned.
    virtual void UnloadLater() {}
    // The attribute grid as a pane of its own (true) or in the side pane:
    // its bar, frame, grid, colour alignment and the View menu's separator.
    virtual void PlaceAttributeGrid(bool /*standalone*/) {}
    virtual void RemoveAttributesTab() {}
    virtual void ShowTagTabStrip(bool) {}
    virtual void EnableNetscapeButton(bool) {}
    // Shows the start page modally; its answer ("" when closed without one).
    virtual QString RunStartPage() { return QString(); }
};

struct ActivationContext {
    MainWindowActivationTarget* target = nullptr;
    MainWindowFields* fields = nullptr;
    DocumentsViewsPort* documents = nullptr;
    MainWindowPort* window = nullptr;
    std::function<bool(const QString&)> dispatch;
    SettingReader setting;
    std::function<void(const QString&, const QString&, const QString&)> write;
    StepReporter report;
    // The program's version, for the stored settings version.
    int versionMajor = 4;
    int versionMinor = 0;
};

// The window's first activation: does its one-time work while
// FirstActivation is set, and clears it.
void RunFirstActivation(ActivationContext& activation);

// The settings version written once the wizard has run: the major number,
// "." and the first digit of the two-digit minor number.
QString SettingsVersionText(int major, int minor);

} // namespace mainwindow
