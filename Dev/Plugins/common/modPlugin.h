#pragma once

#include "Dev/Plugins/common/IPluginHost.h"
#include "Dev/Plugins/common/PluginInfo.h"

#include <QIcon>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>

class QWidget;

namespace tq {
class frmPlugin;
}

// The module every plug-in library carries: the library's identity, the
// host object while a run lasts, the cancel flag and the custom colours, and
// the start sequence that decides whether the wizard window may open. The
// state here exists once per plug-in library (each links its own copy of the
// framework), so two plug-ins never see each other's flag or colours.
namespace modPlugin {

// The library's row; the plug-in sets it once, as the library is loaded.
void SetInfo(const tq::PluginInfo& info);
const tq::PluginInfo& Info();

// The host object of the run under way, nullptr outside StartPlugin. Every
// call of the plug-in into the main program goes through it.
tq::IPluginHost* Host();

// Whether the last wizard window was cancelled. Only a wizard whose row
// says its Cancel is reported writes it; it lasts while the library stays
// loaded.
bool WizardCancelled();
void SetWizardCancelled(bool cancelled);

// The plug-in's own custom colours: 17 slots, all 0 until PickColor fills
// slots 0 to 15 from the host; slot 16 is never written.
std::array<std::int32_t, 17>& CustomColors();

// A text of a row as a QString.
QString InfoText(std::string_view text);

// The descriptive texts of the library's row.
QString Title();
QString MenuCaption();
QString Name();
QString Version();
// The caption without every "..." and then every "&".
QString NameOf(const QString& menuCaption);
// "1.00." and the revision as four digits.
QString VersionOf(int revision);

// The library's "WIZARD" icon, a new picture on every call.
QIcon GetPluginIcon();

// The start hook: true unless the row asks for a selected project and the
// host has none, which is refused with a warning naming the wizard.
bool CanStartPlugin();
// Not WizardCancelled.
bool GetPluginResult();

// The host's colour dialog owned by `owner`, starting at startColor (-1: at
// its own default): the colour chosen or -1 when cancelled or when the
// dialog could not be shown. Afterwards, cancelled or not, slots 0 to 15 of
// CustomColors hold the host's custom colours.
int PickColor(QWidget* owner, int startColor = -1);

// A message box with the plug-in's title in its title bar.
int MsgBox(const QString& prompt, int style);
// A warning: exclamation icon, one OK button, the plug-in's title.
void Warn(const QString& prompt);

// Creates the plug-in's wizard window for one run.
using WindowMaker = std::function<std::unique_ptr<tq::frmPlugin>()>;

// The whole run: keeps the host for its length (cleared on every way out),
// refuses an interface version below 1, a missing document where the row
// needs one and a failed start hook, each with its warning and false;
// otherwise loads the window, shows it modally and answers GetPluginResult.
// Nothing thrown inside leaves it: a failure is a false result.
tq::Truth StartPlugin(tq::IPluginHost& host, const WindowMaker& makeWindow) noexcept;

// Runs one step of a wizard; whatever it throws is dropped, so the step is
// skipped and the wizard goes on, as a wizard treats a failing statement.
void Skip(const std::function<void()>& step) noexcept;

// The text up to its first NUL character.
QString TrimNull(const QString& text);

} // namespace modPlugin
