#pragma once

#include <QString>

namespace modMain {

// Fills the user's data folder from the shipped data tree.
//
// The copies are not synced one by one, which kept the first window waiting
// for hundreds of disk flushes: before copying, the list of files about to
// be copied is written (synced) as a record in the folder, and
// SettleSeededCopies, run off the start-up's way, syncs the copies and
// removes the record. A record found at a start is what a crash left before
// its copies were known to be on the disk: each of its files that is missing
// or holds what an interrupted copy leaves (the shipped bytes cut short, or
// with blocks of NULs) is copied again. A record only ever names files its
// seeding made moments before, and a file changed since is not copied over.

// Copies every file of `from` that `to` lacks, folders included, and again
// any unsettled copy that a crash damaged; files the user already has are
// never overwritten. Each copy is written under a name of its own and
// renamed into place, so that no reader ever sees half a file. Returns false
// when the target folder cannot be created, the record cannot be written or
// a file cannot be copied.
bool SeedDataFolder(const QString& from, const QString& to);

// Puts the copies the record in `to` names on the disk, then drops the
// record. Does nothing when there is no record.
void SettleSeededCopies(const QString& to);

} // namespace modMain
