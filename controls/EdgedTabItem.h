#pragma once

#include <QString>

// One tab of an EdgedTab: its caption and the bounds the last repaint gave
// it for hit testing.
struct clsTabItem {
    QString Caption;
    int Left = 0;
    int Right = 0;
};
