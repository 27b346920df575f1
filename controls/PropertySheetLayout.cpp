/*
 * Computes the grid's geometry in two passes. The first counts visible rows, widens the caption
 * column to the widest caption and decides whether a scroll bar is needed. The second gives pixel
 * positions to the rows from the first shown row onwards. Both passes write into the model as well
 * as into the returned geometry.
 */
#include "controls/PropertySheetLayout.h"

#include "controls/PropertySheetModel.h"

#include <QString>

int LimitSplitter(int splitter, int clientHeight) {
    // The 100-pixel rule is checked last, so on a short client it can win over the 40 minimum: a
    // client height of 120 with a splitter of 50 gives 20.
    if (splitter <= 0)
        return 60;
    if (splitter < 40)
        return 40;
    if (clientHeight - splitter < 100)
        return clientHeight - 100;
    return splitter;
}

namespace {

// VB's Int: rounds towards minus infinity.
int floorDiv(int a, int b) {
    const int q = a / b;
    // C++ division truncates towards zero, so -7 / 2 gives -3. The remainder is non-zero and the
    // signs differ, so the result is corrected to -4.
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

void measure(PropertySheetModel& model, const PropertySheetLayoutInput& input, PropertySheetGeometry& g) {
    int visible = 0;
    int visibleBefore = 0;
    for (int n = 1; n <= model.Count(); ++n) {
        const clsPropertyItem& row = model.item(n);
        if (!row.Visible)
            continue;
        ++visible;
        if (n < model.firstShownRow())
            ++visibleBefore;
        if (!row.isCategory() && input.captionWidth)
            g.divider = std::max(g.divider, kSheetMargin + input.captionWidth(row.Caption) + 4);
    }
    // floorDiv(D, R) is the number of whole rows that fit above the description area. The scroll
    // bar appears when fewer rows fit than there are visible rows.
    g.scrollNeeded = g.R > 0 && floorDiv(g.D, g.R) < visible;
    if (!g.scrollNeeded) {
        model.setFirstShownRow(1);
        visibleBefore = 0;
    }
    g.S = g.scrollNeeded ? input.scrollBarWidth : 0;
    // Names wider than the room left for the values share the room evenly
    // with them: at a narrow pane neither column shrinks to a few letters.
    if (g.divider - kSheetMargin > g.W - g.divider - g.S)
        g.divider = kSheetMargin + (g.W - kSheetMargin - g.S) / 2;
    g.scrollValue = visibleBefore;
    g.scrollMax = visible;
}

void place(PropertySheetModel& model, PropertySheetGeometry& g) {
    const int first = std::max(model.firstShownRow(), 1);
    int k = 0;
    int shown = 0;
    int n = first;
    for (; n <= model.Count(); ++n) {
        clsPropertyItem& row = model.item(n);
        if (!row.Visible) {
            row.Index = 0;
            continue;
        }
        row.Top = k * g.R;
        row.Bottom = row.Top + g.R;
        row.Index = first + k;
        g.laidOut.push_back(n);
        ++k;
        // A row that fits only partly is still laid out and drawn, but it is not counted in the
        // rows shown.
        if (row.Bottom > g.D)
            break;
        ++shown;
    }
    int j = 0;
    for (++n; n <= model.Count(); ++n)
        model.item(n).Index = first + shown + ++j;
    model.setRowsShown(shown);
    // scrollMax becomes the number of visible rows minus the rows wholly shown, that is, how far
    // the scroll bar can move.
    g.scrollMax -= shown;
}

} // namespace

PropertySheetGeometry LayOutPropertySheet(PropertySheetModel& model, const PropertySheetLayoutInput& input) {
    PropertySheetGeometry g;
    g.W = input.clientWidth - 1;
    g.H = input.clientHeight - 1;
    g.R = input.rowHeight;
    g.D = input.clientHeight - input.splitter;
    model.setRowsShown(0);
    if (model.Count() == 0)
        return g;
    measure(model, input, g);
    place(model, g);
    return g;
}
