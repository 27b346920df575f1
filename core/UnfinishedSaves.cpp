#include "core/UnfinishedSaves.h"

#include "core/ProgramPath.h"
#include "platform/FileErrors.h"
#include "platform/InPlaceJournal.h"
#include "platform/ReplacingWrite.h"
#include "platform/UiSeam.h"

#include <QDir>
#include <cerrno>

namespace modMain {

namespace {

bool asked(const QString& question, int buttons) {
    return platform::MsgBox(question, platform::vbYesNo | platform::vbQuestion | buttons) == platform::vbYes;
}

bool putBack(const platform::InPlaceJournal::Unfinished& save) {
    if (platform::SaveKeepingIdentity(save.file, save.oldBytes, UnfinishedSavesFolder()))
        return true;
    platform::MsgBox(QStringLiteral("The earlier text of %1 could not be put back: %2\r\n\r\nIt is kept for "
                                    "the next start, in %3.")
                         .arg(QDir::toNativeSeparators(save.file),
                              platform::fileError(save.file, errno).description(),
                              QDir::toNativeSeparators(save.journal)),
                     platform::vbOKOnly | platform::vbExclamation);
    return false;
}

void offer(const platform::InPlaceJournal::Unfinished& save) {
    const QString file = QDir::toNativeSeparators(save.file);
    if (asked(QStringLiteral("The program ended while it was saving %1. The file may now hold part of the "
                             "new text and part of the old.\r\n\r\nPut back the text it had before that "
                             "save?")
                  .arg(file),
              0)) {
        if (putBack(save))
            platform::InPlaceJournal::Discard(save);
        return;
    }
    if (asked(QStringLiteral("Remove the kept earlier text of %1? No keeps it for the next start, in %2.")
                  .arg(file, QDir::toNativeSeparators(save.journal)),
              platform::vbDefaultButton2))
        platform::InPlaceJournal::Discard(save);
}

} // namespace

QString UnfinishedSavesFolder() {
    return ProgramPath() + QStringLiteral("recovery/in-place");
}

void OfferUnfinishedSaves() {
    for (const platform::InPlaceJournal::Unfinished& save :
         platform::InPlaceJournal::FindUnfinished(UnfinishedSavesFolder()))
        offer(save);
}

} // namespace modMain
