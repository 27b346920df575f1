/*
 * Reads the five external-application slots from the settings, adds a toolbar button for each
 * usable slot, and runs a slot's program on the current document. Every user-facing step (reading
 * a setting, showing a message, saving, starting) runs inside a StageSteps call, and the code
 * stops once steps.left() is true. RunExternalApplication reads the slot, checks the program file
 * and builds the arguments. When "%1" needs the document's file, readyToHandOver first asks to
 * save the document. It then starts the program through run.start and warns when that returns
 * false.
 */
#include "options/ExternalApplications.h"

#include "controls/Coolbar.h"
#include "core/Paths.h"
#include "documents/clsDocument.h"
#include "mainwindow/DocumentsViewsPort.h"
#include "mainwindow/StageSteps.h"
#include "platform/UiSeam.h"
#include "platform/WindowedProgram.h"

#include <QFileIconProvider>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

namespace options {

namespace {

const QString kSection = QStringLiteral("External Applications");
// Serves both as the stored default for a slot's Param and as the placeholder that is replaced by
// the document's file name.
const QString kArgument = QStringLiteral("%1");

void warnMissing(const QString& file) {
    platform::MsgBox(MissingExternalAppMessage(file), platform::vbExclamation | platform::vbOKOnly);
}

QPixmap fileIcon(const QString& file) {
    // The icon the platform shows for that file, cut to 16 by 16 pixels for the toolbar button.
    const QIcon icon = QFileIconProvider().icon(QFileInfo(file));
    return icon.pixmap(16, 16);
}

// Asks to save the document when the program would not see its text; false when nothing is to start.
bool readyToHandOver(const ExternalAppRun& run, mainwindow::StageSteps& steps, clsDocument*& document) {
    // An empty folder part means the document has never been saved to a file. Answering anything
    // but yes, or a failed Save As, returns false and nothing starts.
    if (modMain::PathOnly(document->fileName).trimmed().isEmpty()) {
        int answer = platform::vbNo;
        steps([&] {
            answer = platform::MsgBox(
                QStringLiteral(
                    "The current document has never been saved and cannot be opened by an external "
                    "application.  Would you like to save it now?"),
                platform::vbYesNo | platform::vbQuestion);
        });
        if (answer != platform::vbYes)
            return false;
        bool saved = false;
        steps([&] { saved = run.documents->SaveDocumentAs(); });
        if (!saved)
            return false;
        // Re-read after Save As so the caller uses the document that is current now, with its new
        // file name.
        document = run.current();
        return document != nullptr;
    }
    // A saved but modified document still starts even when the user answers no; the program then
    // sees the file as last saved.
    if (document->Modified) {
        int answer = platform::vbNo;
        steps([&] {
            answer = platform::MsgBox(
                QStringLiteral(
                    "The current document has not been saved.  The changes you made will not appear "
                    "in the external application.  Would you like to save it now?"),
                platform::vbYesNo | platform::vbQuestion);
        });
        if (answer == platform::vbYes)
            steps([&] { run.documents->SaveDocument(); });
    }
    return true;
}

} // namespace

ExternalAppSlot ReadExternalApp(const mainwindow::SettingReader& setting, int n) {
    const QString number = QString::number(n);
    ExternalAppSlot slot;
    // Keys are numbered per slot, such as "Name3", "File3" and "Param3". A missing Param falls
    // back to "%1", so a slot with only a file gets the document's file as its one argument.
    slot.Name = setting(kSection, QStringLiteral("Name") + number, QString()).trimmed();
    slot.File = setting(kSection, QStringLiteral("File") + number, QString()).trimmed();
    slot.Param = setting(kSection, QStringLiteral("Param") + number, kArgument).trimmed();
    return slot;
}

QStringList ExternalAppArguments(const QString& param, const QString& fileName) {
    // Example: the param -n "%1" with the file name /a b/c.htm gives the two arguments -n and /a
    // b/c.htm.
    QStringList arguments = QProcess::splitCommand(param);
    for (QString& argument : arguments)
        argument.replace(kArgument, fileName);
    // An empty file name turns a lone "%1" into an empty argument, and that argument is dropped
    // here.
    arguments.removeAll(QString());
    return arguments;
}

bool ExternalAppFileExists(const QString& file) {
    const QFileInfo info(file);
    // Directories and hidden files count as missing.
    return info.isFile() && !info.isHidden();
}

QString MissingExternalAppMessage(const QString& file) {
    return QStringLiteral("The external application file (") + file +
           QStringLiteral(
               ") specified in the Settings could not be located.  Please go to the Settings dialog "
               "and specify either no file or a valid path and filename.");
}

QString ExternalAppNotStartedMessage(const QString& file) {
    return QStringLiteral("The external application file (") + file +
           QStringLiteral(
               ") specified in the Settings could not be started.  Please go to the Settings dialog "
               "and check that it is a program you may run.");
}

bool StartExternalProgram(const QString& program, const QStringList& arguments) {
    // Files without execute permission, such as documents, go to the desktop's opener, and the
    // arguments are not used.
    if (QFileInfo(program).isExecutable())
        return platform::StartWindowedProgram(program, arguments);
    return platform::OpenWithTheDesktop(QUrl::fromLocalFile(program));
}

void LoadExternalApplications(Coolbar& cbrMain, const mainwindow::SettingReader& setting,
                              const mainwindow::StepReporter& report) {
    mainwindow::StageSteps steps(report);
    bool first = true;
    // Leaves the loop early once steps.left() becomes true. Slots already added stay.
    for (int n = 1; n <= ExternalAppSlots && !steps.left(); ++n) {
        ExternalAppSlot slot;
        steps([&] { slot = ReadExternalApp(setting, n); });
        if (slot.File.isEmpty())
            continue;
        if (!ExternalAppFileExists(slot.File)) {
            steps([&] { warnMissing(slot.File); });
            continue;
        }
        QPixmap picture;
        steps([&] { picture = fileIcon(slot.File); });
        // The separator is added only before the first usable slot, so no separator appears when
        // no slot is usable.
        if (first)
            steps([&] { cbrMain.Add(CB_SEPARATOR, QStringLiteral("bar9999")); });
        first = false;
        steps([&] {
            // The button key keeps the slot number, so skipping a slot leaves a gap, such as
            // ExtApp1 followed by ExtApp3.
            cbrMain.Add(CB_IMAGE, QStringLiteral("ExtApp") + QString::number(n), QString(),
                        QStringLiteral("LOADPARAM"), slot.Name, false, false, QString(), false,
                        QVariant::fromValue(picture));
        });
    }
    // Runs even when nothing was added or the loop stopped early.
    cbrMain.Refresh();
}

void RunExternalApplication(const ExternalAppRun& run, int n) {
    // An out-of-range n returns before any setting is read.
    if (n < 1 || n > ExternalAppSlots)
        return;
    mainwindow::StageSteps steps(run.report);
    ExternalAppSlot slot;
    steps([&] { slot = ReadExternalApp(run.setting, n); });
    if (slot.File.isEmpty() || steps.left())
        return;
    if (!ExternalAppFileExists(slot.File)) {
        steps([&] { warnMissing(slot.File); });
        return;
    }
    QStringList arguments;
    // run.current may be an empty function; then there is no document.
    clsDocument* document = run.current ? run.current() : nullptr;
    // A param without "%1" is split as it stands, and the document is neither needed nor offered
    // for saving. With "%1" but no open document, the arguments stay empty and the program starts
    // without any.
    if (!slot.Param.contains(kArgument)) {
        arguments = QProcess::splitCommand(slot.Param);
    } else if (document) {
        if (!readyToHandOver(run, steps, document) || steps.left())
            return;
        arguments = ExternalAppArguments(slot.Param, document->fileName);
    }
    bool started = false;
    steps([&] { started = run.start(slot.File, arguments); });
    // No warning is shown when the failure came with steps.left() set.
    if (!started && !steps.left())
        platform::MsgBox(ExternalAppNotStartedMessage(slot.File),
                         platform::vbExclamation | platform::vbOKOnly);
}

} // namespace options
