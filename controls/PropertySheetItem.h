#pragma once

#include <QString>

// Kinds of row in the property grid. The numbers are what hosts pass to Add and
// must stay as they are; any number not listed behaves like ptList.
enum PropertyType : int {
    ptCategory = -1,
    ptText = 0,
    ptNumber = 1,
    ptFile = 2,
    ptList = 3,
    ptTextSuggest = 4,
    ptNumberSuggest = 5,
    ptColor = 6,
    ptReadOnly = 7,
    ptFlag = 8,
    ptURL = 9,
    ptFont = 10,
    ptStyle = 11,
};

// Which program the grid lives in: the image-map editor and the style-sheet
// editor browse files as full paths, and the style-sheet editor has its own
// category table and no style-text editor.
enum class PropertySheetVariant { MainProgram, ImageMapper, StyleEditor };

// One row of the grid, category rows included. Plain data: the grid owns the
// behaviour. Top, Bottom and Index are written by every layout pass.
struct clsPropertyItem {
    QString Caption;
    int PropertyType = ptText;
    bool Expanded = false;
    bool Visible = true;
    QString Desc;
    QString DefaultItems;
    int Color = 0;
    QString Value;
    int Index = 0;
    int Top = 0;
    int Bottom = 0;

    bool isCategory() const { return PropertyType == ptCategory; }
};
