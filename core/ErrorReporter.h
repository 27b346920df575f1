#pragma once

#include "platform/VbError.h"

#include <QString>

namespace modMain {

// What the reporter tells the failing procedure to do next.
enum ErrorAnswer : short {
    ErrLeave = 3, // leave the procedure
    ErrRetry = 4, // run the failing statement again
    ErrNext = 5,  // go on with the statement after the failing one
};

// The run-time error being handled by this thread: its number (0 when
// none) and description. Whoever catches an error sets it; the retry or the
// going on of the failing procedure clears it.
struct ErrObject {
    int Number = 0;
    QString Description;
    // The file the error concerns; empty when none.
    QString File;
    // Why the step needs that file (platform::VbError::note); empty when none.
    QString Note;

    void Clear() { *this = ErrObject(); }
    void Set(const platform::VbError& error);
};

ErrObject& Err();

// Reports the error being handled (Err()) and answers how the failing
// procedure goes on: the common file errors show their fixed text (52, 53,
// 57, 58, 61, 68, 70, 76 with OK, answer 5; 71 and 75 with Retry, answer 4,
// and Cancel, answer 3); every other error opens frmError (Ignore 5, Abort or
// the close box 3). A file error that concerns a file names it below the
// text, with the reason the step needs it when there is one. Does not clear
// the error.
short ReportError();

// The fixed text the reporter shows for an error number, or an empty text
// when the number opens the error dialog instead.
QString FixedErrorText(int number);

// The error line of the error dialog: "Error <number> - <description>".
QString ErrorLine(int number, const QString& description);

} // namespace modMain
