#pragma once

#include <QPoint>
#include <QString>

namespace tools {

// Thumbnails are all this size, with a gap and margin of 5 pixels.
constexpr int kThumbWidth = 70;
constexpr int kThumbHeight = 55;
constexpr int kThumbGap = 5;

// Where the grid of thumbnails stands for a control size: the columns (at
// least one, so a control narrower than a thumbnail shows one column), the
// rows that fit, the rows needed, and the scroll bar: the rows that cannot
// show at once, as 0 or a negative count (scrollMax).
struct ThumbnailLayout {
    int frameHeight = 0;
    int columns = 1;
    int visibleRows = 0;
    int rowsNeeded = 0;
    int scrollMax = 0;
    bool scrollVisible = false;
    bool operator==(const ThumbnailLayout&) const = default;
};

ThumbnailLayout LayoutThumbnails(int count, int innerWidth, int innerHeight, int scrollWidth,
                                 int statusHeight);
// The top-left corner of thumbnail index (from 0) in the frame.
QPoint ThumbnailPlace(int index, int columns);

// The IMG tag a picture goes into a document with: its path relative to the
// document's folder in URL form (a whole file URL for a never-saved
// document), width and height as the picture's record holds them; no size
// at all unless both are sizes in pixels (a picture that could not be read).
QString ImageTagText(const QString& pictureFile, const QString& documentFile, const QString& width,
                     const QString& height);

} // namespace tools
