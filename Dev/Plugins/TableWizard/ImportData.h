#pragma once

#include "Dev/Plugins/TableWizard/CellGrid.h"

#include <QList>
#include <QString>
#include <QStringList>

class QMimeData;

// The table wizard's data import: raw text from a source, cut into rows and
// cells as the chosen format says.
namespace ImportData {

// The delimiter formats of the data page, in the order of its options.
enum class Format { Comma = 0, LineFeed = 1, Tab = 2 };

// The largest number of rows or columns a grid can be given.
constexpr int kLargestSize = 999;

inline const QString kClipboardEmpty = QStringLiteral(
    "The clipboard containes no data.  Please copy data into the clipboard or select another import option.");
inline const QString kNoFile = QStringLiteral("Please enter a valid data file in the data file text box.");
inline const QString kFileEmpty = QStringLiteral("The data file was empty.  Please specify another file.");
inline const QString kNotText = QStringLiteral("The data file holds no text (a picture, a program or another "
                                               "binary file).  Please specify another file.");
inline const QString kNoData = QStringLiteral("Please enter data into the text box before continuing.");
inline const QString kTooLarge =
    QStringLiteral("The data has more than 999 rows or columns.  Please reduce the data before continuing.");

// The example text shown for a format.
QString Example(Format format);

// The clipboard's plain text; when it has none, the text of its rich text.
QString ClipboardText(const QMimeData* data);

// A loaded source: the text for the data box, and the warning that refuses
// it ("" when it is accepted).
struct Loaded {
    QString text;
    QString warning;
};

// The data file at the path (trimmed of blanks): read whole, as UTF-8 when
// it is valid UTF-8, otherwise as Windows-1252. Anything but an existing
// regular file is refused without waiting on it, and so is a file whose
// bytes read as no text (a NUL character in them).
Loaded ReadFile(const QString& path);

// Clipboard text, refused when blank.
Loaded FromClipboard(const QString& text);

// The data cut into rows of cells: rows by the format's row delimiter,
// blank rows skipped, items trimmed of blanks. In comma-delimited data a
// field that begins with a double quote runs to its closing quote (commas
// and line breaks inside are its own) and "" inside it is one quote, as
// spreadsheets write it. warning is kNoData when no
// item is found and kTooLarge beyond kLargestSize rows or columns.
struct Parsed {
    QList<QStringList> rows;
    int columns = 0;
    QString warning;
};
Parsed Parse(const QString& data, Format format);

// kTooLarge for loaded data that no format can take, so that it is refused
// before the data box shows it: every format whose cell delimiter occurs
// in the data (a comma, a tab, a line break) finds more than kLargestSize
// rows or columns. A format whose delimiter is absent would make each line
// one cell, which is no reading of that data. "" otherwise.
QString CheckSize(const QString& data);

// A grid just large enough for the rows, the items as contents.
CellGrid ToGrid(const Parsed& parsed);

// The data box's text, with any line ends, cut as Parse cuts it into a
// grid as ToGrid makes it; or Parse's warning, and no grid.
struct Imported {
    CellGrid grid;
    QString warning;
};
Imported Import(const QString& boxText, Format format);

} // namespace ImportData
