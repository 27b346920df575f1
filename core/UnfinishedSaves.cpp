#include "core/UnfinishedSaves.h"

#include "core/ChangedFileCheck.h"
#include "core/ProgramPath.h"
#include "platform/FileErrors.h"
#include "platform/InPlaceJournal.h"
#include "platform/ReplacingWrite.h"
#include "platform/UiSeam.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <cerrno>

namespace modMain {

namespace {

using platform::InPlaceJournal;

bool asked(const QString& question, int buttons) {
    return platform::MsgBox(question, platform::vbYesNo | platform::vbQuestion | buttons) == platform::vbYes;
}

bool putBack(const InPlaceJournal::Unfinished& save) {
    if (platform::PutBack(save))
        return true;
    platform::MsgBox(QStringLiteral("The earlier text of %1 could not be put back: %2\r\n\r\nIt is kept for "
                                    "the next start, in %3.")
                         .arg(QDir::toNativeSeparators(save.file),
                              platform::fileError(save.file, errno).description(),
                              QDir::toNativeSeparators(save.journal)),
                     platform::vbOKOnly | platform::vbExclamation);
    return false;
}

// The question for a save that never finished. Where the file is no longer
// as the user last left it (saved or changed since, or gone), putting back
// would replace that, so the question says so and No is the default.
QString question(const InPlaceJournal::Unfinished& save, int& buttons) {
    const QString file = QDir::toNativeSeparators(save.file);
    const QString ended = QStringLiteral("The program ended while it was saving %1").arg(file);
    buttons = platform::vbDefaultButton2;
    if (!QFileInfo::exists(save.file))
        return ended + QStringLiteral(", which is no longer there.\r\n\r\nPut back the text it had before "
                                      "that save, as a file of that name?");
    if (FileChangedSince(save.file, save.keptState))
        return ended + QStringLiteral(". The file was saved or changed since its earlier text was kept for "
                                      "a later start.\r\n\r\nPut back the text it had before that save, "
                                      "replacing the file as it is now?");
    buttons = 0;
    return ended + QStringLiteral(". The file may now hold part of the new text and part of the old.\r\n\r\n"
                                  "Put back the text it had before that save?");
}

void offer(InPlaceJournal::Unfinished& save) {
    int buttons = 0;
    const QString text = question(save, buttons);
    if (asked(text, buttons)) {
        putBack(save);
        return;
    }
    if (asked(QStringLiteral("Remove the kept earlier text of %1? No keeps it for the next start, in %2.")
                  .arg(QDir::toNativeSeparators(save.file), QDir::toNativeSeparators(save.journal)),
              platform::vbDefaultButton2)) {
        InPlaceJournal::Discard(save);
        return;
    }
    // What the next start compares the file with, to say whether it was
    // saved or changed in the meantime.
    InPlaceJournal::NoteKept(save, FileStateOf(save.file));
}

} // namespace

QString UnfinishedSavesFolder() {
    return ProgramPath() + QStringLiteral("recovery/in-place");
}

void OfferUnfinishedSaves() {
    // The latest save of a file first: its earlier text is the file's last
    // whole version. The file is asked about once; after each put-back the
    // copies left are judged again, since the text put back may settle them.
    QSet<QString> askedAbout;
    for (InPlaceJournal::Unfinished& save : InPlaceJournal::FindUnfinished(UnfinishedSavesFolder())) {
        if (askedAbout.contains(save.file) || !InPlaceJournal::StillUnfinished(save))
            continue;
        askedAbout.insert(save.file);
        offer(save);
    }
}

} // namespace modMain
