#pragma once

#include <QSize>
#include <QString>

// The bound the image reader holds every picture to (its allocation limit),
// which Open and Resize Image keep alike: a picture shown larger would be
// held that large, and four times that at Zoom.
namespace PictureLimit {

// Whether a picture of `size`, four bytes a pixel, stays within the bound.
bool Fits(QSize size);

// For the user: "A picture of W x H pixels would take more than the N MB a
// picture may take."
QString TooLargeText(QSize size);

} // namespace PictureLimit
