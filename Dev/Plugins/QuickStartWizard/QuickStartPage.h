#pragma once

#include <QString>

// The answers of the quick start wizard, as the fields hold them (untrimmed).
struct QuickStartInput {
    QString title;
    QString docType;
    QString description;
    QString keywords;
    QString seconds;
    QString url;
    QString background; // the BG Image text
    QString leftMargin;
    QString topMargin;
    // A colour is written only when its check box is ticked.
    bool bgColorOn = false;
    int bgColor = 0xFFFFFF;
    bool textOn = false;
    int text = 0x000000;
    bool linkOn = false;
    int link = 0xFF0000;
    bool vlinkOn = false;
    int vlink = 0x800080;
    bool alinkOn = false;
    int alink = 0x0000FF;
};

// The BACKGROUND address written for the BG Image text: the new page has no
// folder yet, so a picture named by its full path is addressed as "file:".
QString BackgroundAddress(const QString& typed);

// The page skeleton the quick start wizard writes: CR LF line ends, no line
// end after "</HTML>". The title and the attribute values are text: the
// page shows them as typed, and nothing in them can end the title or a value.
QString BuildQuickStartPage(const QuickStartInput& input);
