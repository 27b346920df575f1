#pragma once

#include <QString>

// One row of the pop-up icon list: the icon's name (its key in the list's
// pictures and the icon resource it came from), the caption shown, compared
// by Find and carried by the events, and the caller's own key.
struct clsIconListBoxItem {
    QString Icon;
    QString Caption;
    QString Key;
};
