#pragma once

#include <QString>
#include <functional>

namespace modMain {

// Before unsaved work named `name` (a file's path, or what it is) is
// dropped, asks as the main program asks before it closes a modified
// document: Yes runs `save`, No drops the work, Cancel keeps it. True when
// the work may go: saved (`save` answered true) or dropped.
bool SaveChangesFirst(const QString& name, const std::function<bool()>& save);

} // namespace modMain
