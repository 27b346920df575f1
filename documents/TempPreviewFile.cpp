/*
 * Keeps the name of the one registered preview file, deleting the previous file whenever a new
 * name is registered. It also derives preview file names: beside the document, or in the program's
 * folder when the document has no folder.
 */
#include "documents/TempPreviewFile.h"

#include "core/OwnFiles.h"
#include "core/Paths.h"
#include "core/ProgramPath.h"
#include "core/WorkInFlight.h"

#include <QFile>
#include <QFileInfo>

void TempPreviewFile::SetNewTQTempLocation(const QString& sFile) {
    if (!m_current.isEmpty() && QFileInfo(m_current).isFile()) {
        QFile::remove(m_current);
        WorkInFlight::LetMessagesRun();
    }
    QString next = sFile;
    // "page" becomes "page.html" and "page." becomes "page.html"; a name that already has an
    // extension is kept as it is.
    if (!next.isEmpty() && modMain::GetFileExtension(next).isEmpty())
        next += next.endsWith(u'.') ? QStringLiteral("html") : QStringLiteral(".html");
    // Replaced even when the remove failed, so an undeletable file is no longer tracked.
    m_current = next;
}

QString TempPreviewFile::PreviewFileFor(const QString& documentFileName) {
    const QString folder = modMain::PathOnly(documentFileName);
    if (folder.isEmpty())
        return NoDocumentPreviewFile();
    return folder + modMain::PreviewFileStem() + modMain::GetFileExtension(documentFileName).toLower();
}

QString TempPreviewFile::NoDocumentPreviewFile() {
    return modMain::AddSlash(modMain::ProgramPath()) + modMain::PreviewFileStem() + QStringLiteral("html");
}
