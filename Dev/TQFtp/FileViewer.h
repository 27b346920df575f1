#pragma once

#include <QSize>
#include <QString>
#include <QWidget>

class QLabel;
class QPlainTextEdit;
class QFrame;

// The FTP client's file viewer, the page of the tab "File Viewer": a picture
// scaled down by halving until it fits, or the text of a text file with its
// line count, each with the file's name and size. While no file is shown a
// panel with the program's title covers the page.
class FileViewer : public QWidget {
    Q_OBJECT
public:
    explicit FileViewer(QWidget* parent = nullptr);

    // Shows a local file. A picture that holds no picture, or a file of a
    // type the viewer does not show, brings the no-file panel to the front
    // and leaves the labels as they were; a file that cannot be read, or a
    // text too large to load, is reported and shows the no-file panel too.
    void ShowFileInViewer(const QString& path);

    QLabel* imgImage = nullptr;
    QPlainTextEdit* rtbText = nullptr;
    QLabel* lblFilenameCap = nullptr;
    QLabel* lblFilename = nullptr;
    QLabel* lblSizeCap = nullptr;
    QLabel* lblSize = nullptr;
    QWidget* picNoFile = nullptr;
    QLabel* imgFTPTitle = nullptr;
    QFrame* fraAbout = nullptr;
    QLabel* lblVersion = nullptr;
    QLabel* lblTQ = nullptr;
    QLabel* lblNoFile = nullptr;

private:
    bool showPicture(const QString& path);
    // False, after telling the user, for a text too large to load.
    bool showText(const QString& path);
    QString sizeText(const QString& path) const;
};

namespace ftp {

// The largest text file the viewer loads, in bytes.
constexpr qint64 kViewerTextLimit = 64 * 1024 * 1024;

// A picture's shown size: halved (both sides in one pass, whole pixels)
// until it fits maxW x maxH.
QSize HalvedSize(QSize picture, int maxW, int maxH);

// Whether the viewer shows a file of this extension (as GetFileExtension
// gives it) as a picture: GIF, JPG, JPEG, BMP.
bool IsPictureExtension(const QString& extension);

// Whether the viewer shows a file of this extension as text: "*." and the
// extension in lower case and ";" occur in the list, with regard to case.
bool IsTextExtension(const QString& extension, const QString& fileExtensions);

// The "FileExtensions" setting, read afresh (never written).
QString ViewerFileExtensions();

// The number of lines of a text: a final line break starts no new line.
int LineCountOf(const QString& text);

} // namespace ftp
