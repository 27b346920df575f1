/*
 * Starts and ends a companion program. CompanionProfileOf picks the profile, settings and title
 * are bound, and then a StepRunner runs each step in order, ending with creating and showing the
 * window. At exit, StoreCompanionCustomColors writes the colours back when the profile keeps them.
 */
#include "core/CompanionStartup.h"

#include "controls/WholeCharacterCaret.h"
#include "core/CustomColors.h"
#include "core/DialogHelpKey.h"
#include "core/ProgramPath.h"
#include "core/Settings.h"
#include "core/Startup.h"
#include "core/StepRunner.h"
#include "core/UnfinishedSaves.h"
#include "platform/UiSeam.h"

#include <QPointer>
#include <QWidget>

namespace modMain {

CompanionProfile CompanionProfileOf(platform::Program program) {
    if (program == platform::Program::TQStyleEditor)
        return {program, QStringLiteral("Tamvex Style Editor"), QStringLiteral("tqstyleeditor.html"), false};
    if (program == platform::Program::TQFtp)
        return {program, QStringLiteral("Tamvex FTP Client"), QStringLiteral("tqftp.html"), false, false};
    // Any program other than the two above gets this profile, the only one with storesCustomColors
    // true.
    return {platform::Program::TQMapper, QStringLiteral("Tamvex Image Mapper"),
            QStringLiteral("tqmapper.html"), true};
}

QString CompanionCommandLine(const QStringList& arguments) {
    return arguments.join(u' ');
}

bool CompanionMain(platform::Program program, const QString& commandLine,
                   const std::function<QWidget*()>& createWindow) {
    const CompanionProfile profile = CompanionProfileOf(program);
    BindSettings(profile.program);
    platform::setProgramTitle(profile.title);
    // A QPointer turns null if the window is destroyed during a later step, so the show and the
    // final check never touch a deleted widget.
    QPointer<QWidget> window;
    StepRunner steps;
    steps.run({
        [&] {
            // This runs first so that every later step reads the settings after they are deleted.
            if (IsClearRegCommand(commandLine))
                DeleteSettings();
        },
        [] { ReportUnsoundSettings(); },
        [] { SetProgramPath(ResolveProgramPath()); },
        [] { WholeCharacterCaret::Install(); },
        // Before the window reads its file (see Main).
        [] { OfferUnfinishedSaves(); },
        [&] { SetHelpFile(ProgramPath() + QStringLiteral("help/") + profile.helpPage); },
        [] { DialogHelpKey::Install(); },
        [&] {
            if (profile.usesCustomColors)
                LoadCustomColors(steps, ColorText::WholeNumber);
        },
        [&] { window = createWindow(); },
        [&] {
            if (window)
                window->show();
        },
    });
    // True only when a window was created and is visible once all steps have run.
    return window && window->isVisible();
}

void StoreCompanionCustomColors(platform::Program program) {
    if (!CompanionProfileOf(program).storesCustomColors)
        return;
    // Each slot is its own silent step, so one failing store does not stop the others.
    StepRunner steps(StepRunner::Mode::Silent);
    for (int i = 0; i < kCustomColorSlots; ++i)
        steps([&] { SaveRegEntry(2004, QStringLiteral("Color%1").arg(i), CustomColors()[size_t(i)]); });
}

} // namespace modMain
