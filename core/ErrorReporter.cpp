/*
 * Reports the thread's pending run-time error and tells the failing procedure how to go on. A
 * catcher fills the per-thread ErrObject from Err() through Set. ReportError then shows the fixed
 * text that FixedErrorText gives for the number; when it gives none, it opens frmError with the
 * line ErrorLine builds. The error is left set for the caller to clear.
 */
#include "ErrorReporter.h"

#include "core/frmError.h"
#include "platform/UiSeam.h"

#include <QDir>

namespace modMain {

void ErrObject::Set(const platform::VbError& error) {
    Number = error.number();
    Description = error.description();
    File = error.file();
    Note = error.note();
}

ErrObject& Err() {
    // One pending error per thread, created on first use with Number 0.
    thread_local ErrObject pending;
    return pending;
}

QString FixedErrorText(int number) {
    switch (number) {
    case 52:
        return QStringLiteral("Bad file name or number");
    case 53:
        return QStringLiteral("File not found.");
    case 57:
        return QStringLiteral("Device I/O error.");
    case 58:
        return QStringLiteral("File already exists.");
    case 61:
        return QStringLiteral("Disk full.");
    case 68:
        return QStringLiteral("Device unavailable.");
    case 70:
        return QStringLiteral("Permission denied - Check file permissions.");
    case 71:
        return QStringLiteral(
            "Disk not ready - Make sure that a disk is inserted and the drive door is closed.");
    case 75:
        return QStringLiteral(
            "Path/file access error - Make sure that this file is not in use by another application.");
    case 76:
        return QStringLiteral("Path not found.");
    default:
        return QString();
    }
}

QString ErrorLine(int number, const QString& description) {
    return QStringLiteral("Error ") + QString::number(number) + QStringLiteral(" - ") + description;
}

short ReportError() {
    // A copy, so nothing done to Err() while a box is open changes this report.
    const ErrObject error = Err();
    QString fixed = FixedErrorText(error.Number);
    // With several files to a step, a message that names none leaves the
    // user guessing which one to mend before Retry.
    if (!fixed.isEmpty() && !error.File.isEmpty())
        fixed += QStringLiteral("\r\n\r\n") + QDir::toNativeSeparators(error.File);
    // The file and the note are added only to a fixed text: error 53 on a file with a note shows
    // the text, a blank line, the path, a blank line, then the note.
    if (!fixed.isEmpty() && !error.Note.isEmpty())
        fixed += QStringLiteral("\r\n\r\n") + error.Note;
    if (error.Number == 71 || error.Number == 75) {
        const int choice = platform::MsgBox(fixed, platform::vbRetryCancel | platform::vbExclamation);
        return choice == platform::vbRetry ? ErrRetry : ErrLeave;
    }
    if (!fixed.isEmpty()) {
        platform::MsgBox(fixed, platform::vbOKOnly | platform::vbExclamation);
        return ErrNext;
    }
    frmError dialog;
    dialog.SetErrorLine(ErrorLine(error.Number, error.Description));
    platform::ui().execDialog(dialog);
    return dialog.Tag() == QLatin1String("Ignore") ? ErrNext : ErrLeave;
}

} // namespace modMain
