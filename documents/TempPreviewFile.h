#pragma once

#include <QString>

// The one temporary file through which a document is previewed. Whoever
// writes a preview registers its name here first, which deletes the file
// registered before, so at most one is left at any time and none once the
// program registers nothing at its end.
class TempPreviewFile {
public:
    TempPreviewFile() = default;
    TempPreviewFile(const TempPreviewFile&) = delete;
    TempPreviewFile& operator=(const TempPreviewFile&) = delete;

    // The file now registered, or an empty text.
    const QString& Current() const { return m_current; }

    // Deletes the file registered before, if it is still there, and
    // registers sFile (an empty text registers nothing). A name without an
    // extension gets "html". A file that cannot be deleted is forgotten.
    void SetNewTQTempLocation(const QString& sFile);

    // The preview file for a document: "~tqtemp." and the document's
    // extension in lower case, beside the document. A document that was
    // never saved has no folder of its own and previews into the per-user
    // data folder, as does the preview with no document open.
    static QString PreviewFileFor(const QString& documentFileName);
    static QString NoDocumentPreviewFile();

private:
    QString m_current;
};
