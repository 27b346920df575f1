#include "mainwindow/UnsavedProjectDocuments.h"

#include "mainwindow/DocumentsViewsPort.h"
#include "platform/UiSeam.h"

#include <QFileInfo>

namespace mainwindow {

bool SaveProjectDocumentsFirst(DocumentsViewsPort& documents, const QString& projectFile) {
    if (projectFile.trimmed().isEmpty())
        return true;
    const QStringList unsaved =
        documents.ModifiedDocumentsIn(QFileInfo(projectFile.trimmed()).absolutePath());
    if (unsaved.isEmpty())
        return true;
    switch (platform::MsgBox(
        QStringLiteral("These documents of the project have changes that are not saved:\r\n\r\n") +
            unsaved.join(QStringLiteral("\r\n")) +
            QStringLiteral("\r\n\r\nPublishing sends the files as they are saved on disk.  Would you like to "
                           "save these documents first?"),
        platform::vbYesNoCancel | platform::vbQuestion)) {
    case platform::vbYes:
        // A document that could not be written was reported; its old text
        // is not sent as if it were the one on screen.
        return documents.SaveDocuments(unsaved);
    case platform::vbNo:
        return true;
    default:
        return false;
    }
}

} // namespace mainwindow
