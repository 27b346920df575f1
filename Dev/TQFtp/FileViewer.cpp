/*
 * Builds the file viewer page and fills it for one local file at a time. ShowFileInViewer picks a
 * handler by extension. showPicture decodes the image at a halved size that fits above the
 * filename label and centres it. showText loads the decoded document into the read-only editor and
 * shows its line count. Each handler writes the filename and size labels only when it succeeds;
 * otherwise the no-file panel is raised over the page.
 */
#include "Dev/TQFtp/FileViewer.h"

#include "core/ListViewHelpers.h"
#include "core/PageEncoding.h"
#include "core/Paths.h"
#include "core/Settings.h"
#include "core/StepRunner.h"
#include "core/TextHelpers.h"
#include "core/frmAboutLinks.h"
#include "platform/FileErrors.h"
#include "platform/RegularFile.h"
#include "platform/UiSeam.h"

#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QImageReader>
#include <QLabel>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QVBoxLayout>
#include <cerrno>
#include <cmath>

namespace ftp {

QSize HalvedSize(QSize picture, int maxW, int maxH) {
    int w = picture.width();
    int h = picture.height();
    // The guard (w > 0 || h > 0) ends the loop once both sides reach 0, which happens when maxW or
    // maxH is negative. Example: 1000 x 600 into 400 x 300 gives 500 x 300, then 250 x 150.
    while ((w > maxW || h > maxH) && (w > 0 || h > 0)) {
        w /= 2;
        h /= 2;
    }
    return QSize(w, h);
}

bool IsPictureExtension(const QString& extension) {
    return extension == u"GIF" || extension == u"JPG" || extension == u"JPEG" || extension == u"BMP";
}

bool IsTextExtension(const QString& extension, const QString& fileExtensions) {
    // Example: "TXT" is looked up as "*.txt;", so the list's entries must be lower case and each
    // must end with ";".
    return fileExtensions.contains(QStringLiteral("*.") + extension.toLower() + u';', Qt::CaseSensitive);
}

QString ViewerFileExtensions() {
    return modMain::GetRegEntry(2000, QStringLiteral("FileExtensions"),
                                platform::LoadResString(2500, platform::Program::TQFtp));
}

int LineCountOf(const QString& text) {
    if (text.isEmpty())
        return 0;
    int lines = 1;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A CR LF pair is stepped over as one break, so it adds one line, not two.
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        // A break counts only when text follows it. Example: "a\r\nb" is 2 lines, and "a\n" is 1.
        if ((text[i] == u'\n' || text[i] == u'\r') && i + 1 < text.size())
            ++lines;
    }
    return lines;
}

} // namespace ftp

namespace {

QLabel* boldLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Sized at once, so its height can serve as the minimum height of the value labels below.
    label->adjustSize();
    return label;
}

} // namespace

FileViewer::FileViewer(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("picFileViewer"));
    imgImage = new QLabel(this);
    imgImage->setObjectName(QStringLiteral("imgImage"));
    imgImage->setScaledContents(false);
    imgImage->hide();
    rtbText = new QPlainTextEdit(this);
    rtbText->setObjectName(QStringLiteral("rtbText"));
    rtbText->setReadOnly(true);
    rtbText->hide();
    lblFilenameCap = boldLabel(QStringLiteral("Filename:"), this);
    lblFilename = new QLabel(this);
    lblFilename->setObjectName(QStringLiteral("lblFilename"));
    lblSizeCap = boldLabel(QStringLiteral("Size:"), this);
    lblSize = new QLabel(this);
    lblSize->setObjectName(QStringLiteral("lblSize"));
    for (QLabel* label : {lblFilename, lblSize})
        label->setMinimumHeight(lblFilenameCap->height());

    picNoFile = new QWidget(this);
    picNoFile->setObjectName(QStringLiteral("picNoFile"));
    picNoFile->setAutoFillBackground(true);
    imgFTPTitle = new QLabel(picNoFile);
    imgFTPTitle->setObjectName(QStringLiteral("imgFTPTitle"));
    fraAbout = new QFrame(picNoFile);
    fraAbout->setObjectName(QStringLiteral("fraAbout"));
    auto* name = new QLabel(QStringLiteral("Tamvex FTP Client"), fraAbout);
    QFont nameFont(QStringLiteral("Times New Roman"));
    nameFont.setStyleHint(QFont::Serif);
    nameFont.setPointSizeF(15.75);
    nameFont.setBold(true);
    nameFont.setItalic(true);
    name->setFont(nameFont);
    lblVersion = new QLabel(fraAbout);
    lblVersion->setObjectName(QStringLiteral("lblVersion"));
    lblTQ = new AboutLink(aboutlinks::HomePage(), aboutlinks::HomePage(), fraAbout);
    lblTQ->setObjectName(QStringLiteral("lblTQ"));
    auto* lines = new QVBoxLayout(fraAbout);
    lines->setContentsMargins(0, 4, 0, 4);
    for (QLabel* line : {name, lblVersion, lblTQ})
        lines->addWidget(line, 0, Qt::AlignHCenter);
    // At least 300 pixels wide, whatever the text needs.
    fraAbout->resize(fraAbout->sizeHint().expandedTo(QSize(300, 0)));
    lblNoFile = boldLabel(QStringLiteral("(No File Is Currently Loaded in the File Viewer)"), picNoFile);
    lblNoFile->setObjectName(QStringLiteral("lblNoFile"));
}

QString FileViewer::sizeText(const QString& path) const {
    const QFileInfo info(path);
    // Empty for a path that no longer exists; the size label then shows only the dimensions or the
    // line count.
    return info.exists() ? QStringLiteral(", ") + modMain::SizeToKBText(info.size()) : QString();
}

void FileViewer::ShowFileInViewer(const QString& path) {
    // The picture is hidden first, so a failed load does not leave the previous picture visible.
    imgImage->hide();
    const QString extension = modMain::GetFileExtension(path);
    bool viewable = false;
    modMain::StepRunner steps;
    if (ftp::IsPictureExtension(extension)) {
        // If a handler throws, viewable stays false and the no-file panel shows.
        steps([&] { viewable = showPicture(path); });
    } else if (ftp::IsTextExtension(extension, ftp::ViewerFileExtensions())) {
        steps([&] { viewable = showText(path); });
    }
    picNoFile->setVisible(!viewable);
    if (!viewable) {
        picNoFile->raise();
        return;
    }
    // Only a picture or a text can have set viewable, so the extension alone picks which widget
    // shows.
    const bool picture = ftp::IsPictureExtension(extension);
    imgImage->setVisible(picture);
    rtbText->setVisible(!picture);
}

bool FileViewer::showPicture(const QString& path) {
    QFile file;
    if (!platform::OpenRegularFile(file, path))
        throw platform::fileError(path, errno);
    QImageReader reader(&file);
    QSize own = reader.size();
    // The room for the picture: the page width and the height above the filename label, each less
    // a 4-pixel margin.
    const int maxW = width() - 4;
    const int maxH = lblFilename->y() - 4;
    QImage image;
    if (own.isValid()) {
        // Large pictures are decoded at the size they are shown at.
        const QSize shown = ftp::HalvedSize(own, maxW, maxH);
        // An empty shown size, with a side halved to 0, is not passed on, so the decoder then
        // reads at full size.
        if (shown != own && !shown.isEmpty())
            reader.setScaledSize(shown);
        image = reader.read();
    } else {
        image = reader.read();
        // When the header gives no size, the picture is decoded first and its own size is taken
        // from the result.
        own = image.size();
    }
    const QSize shown = ftp::HalvedSize(own, maxW, maxH);
    // A file that holds no picture is no error: the no-file panel shows.
    if (image.isNull())
        return false;
    lblFilename->setText(path);
    lblSizeCap->setText(QStringLiteral("Size:"));
    // Shows the picture's own size, not the shown one: for example "1000 x 600" followed by the
    // file size.
    lblSize->setText(QStringLiteral("%1 x %2%3").arg(own.width()).arg(own.height()).arg(sizeText(path)));
    lblFilename->adjustSize();
    lblSize->adjustSize();
    imgImage->setPixmap(QPixmap::fromImage(image));
    // Centred in the room: with maxW 400 and a shown width of 250, the left edge is at 75.
    imgImage->setGeometry(int(std::floor((maxW - shown.width()) / 2.0)),
                          int(std::floor((maxH - shown.height()) / 2.0)), shown.width(), shown.height());
    // The label stretches the pixmap to its geometry, which also covers a picture the decoder did
    // not scale.
    imgImage->setScaledContents(true);
    return true;
}

bool FileViewer::showText(const QString& path) {
    // A text the size of a disk image would exhaust the memory before it
    // showed: the viewer says it will not load it, and shows no file.
    const qint64 size = QFileInfo(path).size();
    // Checked before reading, so an oversized file is never loaded.
    if (size > ftp::kViewerTextLimit) {
        platform::MsgBox(
            QStringLiteral("%1 is too large to view in the File Viewer (%2; it shows files up to %3).")
                .arg(path, modMain::SizeToKBText(size), modMain::SizeToKBText(ftp::kViewerTextLimit)),
            platform::vbOKOnly | platform::vbExclamation);
        return false;
    }
    // Read as the main program reads the file: a page or a style sheet in the
    // charset it declares.
    const QString text = modMain::DecodeDocument(path, platform::ReadRegularFile(path)).text;
    rtbText->setPlainText(text);
    lblFilename->setText(path);
    lblSizeCap->setText(QStringLiteral("Size:"));
    lblSize->setText(QStringLiteral("%1 lines%2").arg(ftp::LineCountOf(text)).arg(sizeText(path)));
    lblFilename->adjustSize();
    lblSize->adjustSize();
    return true;
}
