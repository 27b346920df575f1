#include "tools/ThumbnailLayout.h"

#include "core/Paths.h"

#include <algorithm>

namespace tools {

ThumbnailLayout LayoutThumbnails(int count, int innerWidth, int innerHeight, int scrollWidth,
                                 int statusHeight) {
    constexpr int cellWidth = kThumbWidth + kThumbGap;
    constexpr int cellHeight = kThumbHeight + kThumbGap;
    ThumbnailLayout layout;
    layout.frameHeight = std::max({cellHeight * (count + 2), innerHeight, 0});
    layout.columns = std::max(1, (innerWidth - scrollWidth) / cellWidth);
    layout.visibleRows = std::max(0, (innerHeight - statusHeight) / cellHeight);
    layout.rowsNeeded = (count + layout.columns - 1) / layout.columns;
    layout.scrollMax = std::min(0, layout.visibleRows - layout.rowsNeeded);
    // More thumbnails than whole rows fit: a partly filled last row counts.
    layout.scrollVisible = count > layout.visibleRows * layout.columns;
    return layout;
}

QPoint ThumbnailPlace(int index, int columns) {
    return {kThumbGap + (kThumbWidth + kThumbGap) * (index % columns),
            kThumbGap + (kThumbHeight + kThumbGap) * (index / columns)};
}

namespace {

// A size in pixels the picture's header gave: a whole number above 0.
bool isPixels(const QString& text) {
    bool number = false;
    const int pixels = text.trimmed().toInt(&number);
    return number && pixels > 0;
}

} // namespace

QString ImageTagText(const QString& pictureFile, const QString& documentFile, const QString& width,
                     const QString& height) {
    // A never-saved document has no folder to be relative to: the picture
    // goes in by its whole path as a file URL.
    const QString relative = modMain::FileAddress(pictureFile, modMain::PathOnly(documentFile));
    QString tag = QStringLiteral("<IMG SRC=\"") + relative + QStringLiteral("\" ALT=\"\"");
    // A size nobody knows is left to the browser, never written as 0 by 0.
    if (isPixels(width) && isPixels(height))
        tag += QStringLiteral(" WIDTH=") + width.trimmed() + QStringLiteral(" HEIGHT=") + height.trimmed();
    return tag + u'>';
}

} // namespace tools
