#pragma once

#include <QString>

// One item of an icon menu: a plain record that its holders read and write.
struct clsMenuItem {
    QString Key;     // what the menu reports when the item is chosen
    QString Caption; // "&" marks the access key; "-" makes a separator
    QString Hotkey;  // shortcut text shown at the right, "" for none
    QString Image;   // name of the picture left of the caption, "" for none
    bool Checkable = false;
    bool Checked = false;
    bool Enabled = true;
    bool Visible = true;
    QString Parentkey; // key of the menu that opens as submenu, "" for none

    bool isSeparator() const { return Caption == QLatin1String("-"); }
};
