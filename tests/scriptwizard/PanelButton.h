#pragma once

// The script wizard's panels each carry their own "&Add" and "&Remove":
// tests press the one of the panel named.
#include "tests/support/WindowChildren.h"

#include <QPushButton>

namespace scriptwizard {

inline void press(QWidget& window, const char* panel, const char* caption) {
    for (QPushButton* found : testenv::child<QWidget>(window, panel).findChildren<QPushButton*>())
        if (found->text() == QLatin1String(caption)) {
            found->click();
            return;
        }
    ADD_FAILURE() << panel << " " << caption;
}

} // namespace scriptwizard
