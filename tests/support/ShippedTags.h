#pragma once

#include "mainwindow/TagDatabase.h"
#include "tests/support/TestEnvironment.h"

namespace testenv {

// The tag database the program ships, read once per test program; a report
// while reading it goes on with the next line.
inline const TagDatabase& shippedTags() {
    static const TagDatabase db = [] {
        TagDatabase loaded;
        loaded.LoadTagDefinitions(shippedDataDir() + "/config/Tags.dat",
                                  [](const platform::VbError&) { return int(mainwindow::StepGoOn); });
        return loaded;
    }();
    return db;
}

} // namespace testenv
