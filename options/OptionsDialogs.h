#pragma once

#include "mainwindow/MainWindowActivation.h"

#include <QString>
#include <optional>

class Hotkeys;
class QWidget;

// The modal dialogs of the options that the main window opens: each is made
// afresh, shown above the owner, read and released.
namespace options {

// The configuration wizard for a screen of that width; its answers. None
// when the settings file cannot be read (the wizard is not shown) or the
// user left the wizard because its answers could not be stored.
std::optional<mainwindow::WizardAnswers> RunConfigurationWizard(QWidget* owner, int screenWidth);

// The start page; its answer ("" when closed without one). Closing it by
// any way writes "ShowStartPage".
QString RunStartPage(QWidget* owner);

// The hot-key customisation over the loaded keys; true once it has written
// the hot-key file.
bool RunCustomize(QWidget* owner, const Hotkeys& hotkeys, const QString& hotkeysFile);

} // namespace options
