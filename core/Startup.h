#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class QImage;
class QWidget;
class SingleInstance;

namespace modMain {
class StepRunner;
}

// Start-up of the main program, from the single-instance test to showing the
// main window. The parts that live above the core (the main window, the
// syntax scheme and the tag-case mode) are handed in by the program.
namespace modMain {

struct StartupHooks {
    // Creates the main window (not shown).
    std::function<QWidget*()> createMainWindow;
    // Its load: the rest of start-up, reported on the splash.
    std::function<void(QWidget*)> loadMainWindow;
    // Fills the syntax colour scheme from the settings.
    std::function<void()> loadSyntaxScheme;
    // Stores the tag-case mode read from the settings.
    std::function<void(int)> setTagCase;
    // This start's arguments (absolute, see AbsoluteArguments), handed to a
    // running instance when there is one.
    QStringList arguments;
    // Opens the arguments a later start handed over, as the load opens its
    // own command line.
    std::function<void(QWidget*, const QStringList&)> openArguments;
    // When set: ResolveProgramPath's answer, found while the program did
    // other work (the start-up step takes it in its place).
    std::function<QString()> programPath;
    // When set: the splash picture, read while the program did other work
    // (a null picture leaves the splash plain).
    std::function<QImage()> splashPicture;
};

// The command line's arguments with each file name made absolute against
// `folder` (the current folder at start-up, before anything changes it).
// Empty arguments stay as they are.
QStringList AbsoluteArguments(const QStringList& arguments, const QString& folder);

// The program's entry: true when the program goes on running (its main
// window is shown), false when it ends here (another instance was brought
// forward, the browser engine is too old, or start-up was abandoned before
// a main window existed).
bool Main(const QString& commandLine, const StartupHooks& hooks);

// Asks a running instance to open `arguments` and bring its main window
// forward; true when it will.
bool ActivatePreviousInstance(const QStringList& arguments = {});

// The running instance's answer to a later start: when its main window is
// up (as BringMainWindowForward requires), it opens `arguments` with `open`
// and then comes forward, once the asking start has had its answer; true
// then.
bool AnswerLaterStart(const QStringList& arguments,
                      const std::function<void(QWidget*, const QStringList&)>& open);

// Brings this instance's main window forward (restored when minimized) when
// it is shown and its caption begins with ActivationPrefix(); the running
// instance's answer to a later start.
bool BringMainWindowForward();

// "Tamvex 4": the product name, a blank and the major version.
QString ActivationPrefix();

// True when the whole command line, trimmed, is "/clearreg" in any case.
bool IsClearRegCommand(const QString& commandLine);

// The browser-engine number of a version text: its first, third and fourth
// characters read as a number ("4.72.3110.0" gives 472).
int BrowserVersionNumber(const QString& versionText);
constexpr int kMinimumBrowserVersion = 472;
QString BrowserWarning();

// Reads "TagCase" of "General" as a whole number (a text that is no number
// raises VbError 13).
int ReadTagCase();

// How a stored custom colour's text becomes a colour: its leading number
// (the main program), or the whole text as a whole number, anything else a
// type-mismatch error (the companion editors).
enum class ColorText { LeadingNumber, WholeNumber };

// Fills the 16 custom colours and their buffer from "Custom Colors", each
// read, conversion and store a statement of `steps` (so that leaving there
// leaves the whole start-up). A colour whose conversion fails keeps 0.
void LoadCustomColors(StepRunner& steps, ColorText reading = ColorText::LeadingNumber);

// The program-wide main window reference, set from its creation on.
QWidget* MainWindow();

// The single-instance guard of this process.
SingleInstance& Instance();

} // namespace modMain
