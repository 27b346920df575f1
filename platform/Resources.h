#pragma once

#include <QString>

namespace platform {

// The programs whose string tables are compiled in.
enum class Program { Tamvex, TQFtp, TQMapper, TQStyleEditor };

// The string resource with the given id of a program's table, or an empty
// text when there is none. Tables are the files resources/strings/<program>/
// *.txt, one "<id><TAB><text>" a line; in the text "\n", "\r", "\t" and "\\"
// stand for line feed, carriage return, tab and backslash. Lines that start
// with "#" and blank lines are skipped. Each subsystem keeps its own file.
QString LoadResString(int id, Program program = Program::Tamvex);

} // namespace platform
