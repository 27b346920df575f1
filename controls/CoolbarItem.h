#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

// Button types of a Coolbar, as the toolbar definition words name them.
// Type 9, a picture without frame, has no word.
enum CoolbarButtonType : int {
    CB_IMAGE = 0,
    CB_IMAGETEXT = 1,
    CB_TEXT = 2,
    CB_SELECTOR = 3,
    CB_SEPARATOR = 6,
    CB_CAPTION = 7,
    CB_OBJECT = 8,
    CB_FLATIMAGE = 9,
    CB_SPACE = 10,
};

// One button of a Coolbar. Data only: the owner reads and changes the fields
// through Coolbar::Item, and the changes show at the next Redraw or Refresh.
class clsCoolbarItem {
public:
    // Position in the row, 1-based; also the button's tooltip tool number.
    int Index = 0;
    // Kind of button: 0 picture, 1 picture and caption, 2 caption, 3 selector,
    // 6 separator, 7 caption that cannot be pressed, 8 placed window,
    // 9 picture without frame, 10 space.
    int ButtonType = 0;
    QString Key;
    QString Caption;
    // Key of the picture in the toolbar's picture store; empty for none.
    QString Image;
    QString ToolTip;
    bool Toggleable = false;
    bool IsToggled = false;
    // Keys of the buttons switched off when this one is switched on, "," apart.
    QString ToggleGroup;
    bool Enabled = true;
    // Space: its width in pixels; other types: the caller's value.
    qint32 lParam = 0;
    // Placed window (type 8), moved into the row by the layout.
    QPointer<QWidget> Window;
    // The button's box, all four edges included, and where its content goes;
    // set by the layout.
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    int ImageLeft = 0;
    int ImageTop = 0;
    int TextLeft = 0;
};
