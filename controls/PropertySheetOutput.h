#pragma once

#include "controls/PropertySheetItem.h"

#include <QString>
#include <vector>

// How the grid writes its values out.
struct PropertySheetOutputOptions {
    int OutputStyle = 0; // 0 attribute style, 1 style-sheet style
    QString TagName;
    QString StyleLineIndent;
    bool QuotedColors = false;
};

// The text handed to the host with Change, and where the selected row's
// entry lies in it: Offset is one more than the length of the text before the
// entry (0 with OffsetLength 0 when the selected row has no entry).
struct PropertySheetOutput {
    QString Output;
    int Offset = 0;
    int OffsetLength = 0;
};

// Builds the output from every row in order (folded rows included, empty
// values and category rows left out). In attribute style a written entry can
// never break the tag it goes into and reads back as the value: quoted values
// carry "&" as "&amp;", "<" as "&lt;" and, between double quotes, '"' as
// "&quot;", and a value of an unquoted kind that holds a blank, a quote, '<',
// '>', '=' or '&' is written quoted.
PropertySheetOutput BuildPropertySheetOutput(const std::vector<clsPropertyItem>& rows, int selectedRow,
                                             const PropertySheetOutputOptions& options);
