#pragma once

#include <QByteArray>
#include <QList>
#include <QSize>
#include <QString>
#include <functional>

// What the photo album wizard works out without its window: the pictures of
// a folder, the column count it recommends and accepts, and the album page.
namespace PhotoAlbum {

// One picture of the list: its file name, its size as "640x480" and the
// description shown below it on the page.
struct Photo {
    QString name;
    QString dimensions;
    QString description;
};

// Whether a file name ends in .gif, .jpg or .jpeg, in any case.
bool IsPicture(const QString& name);

// "<width>x<height>" read from the picture's header without decoding it;
// "0x0" when the file is no picture that can be read.
QString Dimensions(const QString& path);

// The GIF and JPEG files of the folder (not its sub-folders, nor folders
// whose names look like pictures), sorted by name with case ignored, each
// described by its own name. `visit` hears every entry's name before it is
// looked at and stops the scan by answering false.
QList<Photo> ScanFolder(const QString& folder, const std::function<bool(const QString&)>& visit = {});

// The width before the "x" of a dimensions text, to the nearest whole number.
int WidthOf(const QString& dimensions);

// How many columns of pictures fit 620 pixels when the widest is `widest`
// pixels wide: at least 1, with no upper bound.
int RecommendedColumns(int widest);

// The column count a typed text gives: its leading number to the nearest
// whole number, halves to the even one ("2.5" gives 2, "3x" gives 3).
int ColumnCount(const QString& text);
// Whether the text gives a column count from 1 to 25.
bool ColumnsAccepted(const QString& text);

// A file name as the relative address of its picture: every character that
// could end the quoted value, start an entity, a query or a fragment, or that
// an address may not hold (blanks, letters beyond ASCII as UTF-8)
// percent-encoded, so the page finds the very file the list showed.
QString ImageSource(const QString& name);

// The album page: its head declaring UTF-8, a centred heading over a borderless table of `columns`
// columns with one cell per picture, in order; each line ends in CR LF.
// A blank title reads "Photo Album". The title and the descriptions are
// text, shown as typed. `columns` must be at least 1. `folderAddress` is
// the address of the pictures' folder from the page's ("../images/"),
// empty when the page lies beside them.
QString PageText(const QString& title, int columns, const QList<Photo>& photos, bool withDescriptions,
                 const QString& folderAddress = QString());

// The page's bytes: UTF-8, as the page's head declares.
QByteArray PageBytes(const QString& text);

} // namespace PhotoAlbum
