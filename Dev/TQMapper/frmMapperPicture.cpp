// The background picture and the MAP tag's own values of frmMapper.

#include "Dev/TQMapper/PictureLimit.h"
#include "Dev/TQMapper/frmMapProps.h"
#include "Dev/TQMapper/frmMapper.h"
#include "Dev/TQMapper/frmResize.h"
#include "controls/Coolbar.h"
#include "core/Paths.h"
#include "platform/UiSeam.h"

#include <QFileInfo>
#include <QImageReader>

void frmMapper::showPictureCaptions(const QString& type) {
    const auto caption = [this](const char* key, const QString& text) {
        if (clsCoolbarItem* item = m_coolbar->Item(QString::fromLatin1(key)))
            item->Caption = text;
    };
    if (!type.isEmpty())
        caption("Type", type);
    caption("Width", QString::number(imgImage.Size.width()));
    caption("Height", QString::number(imgImage.Size.height()) + u' ');
    m_coolbar->Refresh();
}

void frmMapper::SetImage(const QString& sFile) {
    const QFileInfo file(sFile);
    if (sFile.isEmpty() || !file.exists()) {
        if (!sFile.isEmpty())
            platform::MsgBox(QStringLiteral("The image could not be located."),
                             platform::vbOKOnly | platform::vbExclamation);
        imgImage = {};
        imgImage.Size = QSize(0, 0);
        showPictureCaptions(QStringLiteral("None "));
        Form_Resize();
        return;
    }
    // Only a regular file is read: a FIFO or a device would never end.
    QImage picture;
    QString reason = QStringLiteral("It is not a file.");
    if (file.isFile()) {
        QImageReader reader(sFile);
        // A photograph's EXIF orientation turned as a browser turns it, so
        // that areas drawn on it land where the page shows them.
        reader.setAutoTransform(true);
        const QSize size = reader.size();
        picture = reader.read();
        // A picture past the reader's bound is refused with a word of
        // its own; say which bound, not that the data is unreadable.
        reason = picture.isNull() && size.isValid() && !PictureLimit::Fits(size)
                     ? PictureLimit::TooLargeText(size)
                     : reader.errorString();
    }
    if (picture.isNull()) {
        platform::MsgBox(QStringLiteral("The image could not be read:\r\n%1\r\n%2").arg(sFile, reason),
                         platform::vbOKOnly | platform::vbExclamation);
        return;
    }
    imgImage.Picture = picture;
    imgImage.Tag = sFile;
    imgImage.Size = picture.size();
    const QString ext = modMain::GetFileExtension(sFile).toUpper();
    showPictureCaptions(ext == u"GIF"                     ? QStringLiteral("GIF ")
                        : ext == u"JPG" || ext == u"JPEG" ? QStringLiteral("JPEG ")
                                                          : QStringLiteral("Unknown "));
    Form_Resize();
}

void frmMapper::SetMapInfo(const QString& sName, const QString& sClass, const QString& sId,
                           const QString& sStyle) {
    m_model.Map.Name = sName;
    m_model.Map.Class = sClass;
    m_model.Map.Id = sId;
    m_model.Map.Style = sStyle;
}

void frmMapper::SetPictureSize(QSize size) {
    imgImage.Size = size;
    showPictureCaptions(QString());
    Form_Resize();
}

void frmMapper::openMapProperties() {
    frmMapProps dialog(*this);
    platform::ui().execDialog(dialog);
}

void frmMapper::openResize() {
    if (imgImage.Picture.isNull()) {
        platform::MsgBox(QStringLiteral("Please open an image first."),
                         platform::vbOKOnly | platform::vbExclamation);
        return;
    }
    frmResize dialog(*this);
    platform::ui().execDialog(dialog);
}
