#pragma once

#include <QByteArray>
#include <QString>

namespace testenv {

// How long a test waits for what takes its time on a busy machine: the web
// engine, a server, a child process, a window. One generous limit for every
// such wait: a wait ends as soon as its condition holds, so a long limit
// costs a passing test nothing, while a short one fails good work on a
// loaded machine.
constexpr int kWaitMs = 120000;

// The private home of this test process: XDG_CONFIG_HOME, XDG_DATA_HOME,
// XDG_CACHE_HOME and TAMVEX_HOME all point below it, so no test touches the
// real home of the user running the tests.
QString homeDir();

// A folder below the private home for the running test's files: fresh to
// that test (the same name in another test is another folder), as it is
// when each test runs in a process of its own.
QString makeTempDir(const QString& name);

// Folder of the test sources (fixtures lie beside the tests).
QString sourceDir();

// The data tree in the source checkout (what the programs ship).
QString shippedDataDir();

// Writes a fixture file whole, making its folder; false when it could not
// be written.
bool writeFile(const QString& path, const QByteArray& data);

// A file's bytes, or "<missing>" when it cannot be read.
QByteArray readFile(const QString& path);

// Stores a finished first run (the settings version, no start page), so a
// main window that becomes active opens straight to work.
void firstRunDone();

} // namespace testenv
