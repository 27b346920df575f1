#pragma once

#include <functional>
#include <vector>

class PropertySheetModel;
class QString;

// What a layout pass needs from the window: sizes in pixels and how wide a
// caption is in the grid's normal font.
struct PropertySheetLayoutInput {
    int clientWidth = 0;
    int clientHeight = 0;
    int rowHeight = 0; // height of "Gg" + 5
    int splitter = 60; // already limited
    int scrollBarWidth = 0;
    std::function<int(const QString&)> captionWidth;
};

// The geometry a repaint draws from and the mouse handlers hit-test against.
struct PropertySheetGeometry {
    int W = 0; // client width - 1
    int H = 0; // client height - 1
    int R = 0;
    int D = 0; // top of the splitter bar and description area
    int divider = 0;
    bool scrollNeeded = false;
    int S = 0; // scroll-bar width while it is shown
    int scrollMax = 0;
    int scrollValue = 0;
    std::vector<int> laidOut; // positions of the drawn rows, top to bottom
};

constexpr int kSheetMargin = 15;

// The height of the description area after the limits that apply on every
// resize and every setting: 0 or less gives 60, 1 to 39 gives 40, and at
// least 100 pixels stay above the area.
int LimitSplitter(int splitter, int clientHeight);

// Lays the rows out from the model's first shown row: records each row's Top,
// Bottom and Index, the number of wholly shown rows, and resets the first
// shown row to 1 when everything fits.
PropertySheetGeometry LayOutPropertySheet(PropertySheetModel& model, const PropertySheetLayoutInput& input);
