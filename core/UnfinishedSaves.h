#pragma once

#include <QString>

// Files saved in place (a file with other names, or in a folder that takes
// no new file) keep their old bytes in a private folder of the user's until
// the new bytes are synced (platform::InPlaceJournal). A save that never
// finished, the program killed while writing, is offered at the next start.
namespace modMain {

// The folder the old bytes are kept in, beside the copies of unsaved work.
QString UnfinishedSavesFolder();

// At start-up, for every file whose save never finished: the user is told
// the file's name and asked whether to put back the text it had before that
// save (the latest such save of the file), a file changed, saved or gone
// since the copy was last kept said so and No the default. Yes writes it
// back crash-safe (the kept copy goes once it is back whole; a failure is
// named and the copy stays); No asks whether to remove the kept copy, which
// stays for the next start unless the user says so. A file is asked about
// once a start.
void OfferUnfinishedSaves();

} // namespace modMain
