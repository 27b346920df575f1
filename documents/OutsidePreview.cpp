/*
 * Shows the current document's saved file in the outside browser, checking in turn that a program
 * is set, that a document is open, that a saved file exists (asking to save when there is none or
 * it changed), and that the program is a file. Each check that fails stops the preview with a
 * message. At the end the Starter given at construction runs the program with the file as its one
 * argument; it defaults to startDetached.
 */
#include "documents/OutsidePreview.h"

#include "core/Paths.h"
#include "documents/DocumentWorkspace.h"
#include "platform/UiSeam.h"
#include "platform/WindowedProgram.h"

#include <QFileInfo>

using platform::MsgBox;

OutsidePreview::OutsidePreview(DocumentWorkspace& documents, Starter start)
    : m_documents(documents), m_start(std::move(start)) {}

bool OutsidePreview::startDetached(const QString& program, const QStringList& arguments) {
    return platform::StartWindowedProgram(program, arguments);
}

void OutsidePreview::Preview(const QString& NetscapePath) {
    if (NetscapePath.isEmpty()) {
        MsgBox(QStringLiteral("Please indicate in the Settings dialog where the Netscape executable file is "
                              "located first."),
               platform::vbExclamation);
        return;
    }
    if (!m_documents.Current()) {
        MsgBox(QStringLiteral("There are no open documents.  Tamvex will not open Netscape."),
               platform::vbExclamation);
        return;
    }
    // The save questions come before the program's path is checked, so the user may save first and
    // only then learn that the program is missing.
    const QString file = savedFile();
    if (file.isEmpty())
        return;
    const QFileInfo program(NetscapePath);
    if (!program.isFile()) {
        MsgBox(QStringLiteral("The Netscape executable file was not found.  Please set its path in the "
                              "Settings dialog."),
               platform::vbExclamation);
        return;
    }
    if (!m_start(NetscapePath, {file}))
        MsgBox(QStringLiteral("Netscape could not be started: ") + NetscapePath, platform::vbExclamation);
}

QString OutsidePreview::savedFile() {
    const clsDocument* document = m_documents.Current();
    // A name with no folder part counts as never saved.
    if (modMain::PathOnly(document->fileName).trimmed().isEmpty()) {
        const int answer = MsgBox(QStringLiteral("The current document has never been saved and cannot be "
                                                 "opened by an external application.  Would you like to "
                                                 "save it now?"),
                                  platform::vbYesNo | platform::vbQuestion);
        // A No, or a Save As that does not complete, stops the preview.
        if (answer != platform::vbYes || !m_documents.SaveDocumentAs())
            return QString();
        // Save As may have replaced the record's name.
        document = m_documents.Current();
        return document ? document->fileName : QString();
    }
    if (document->Modified) {
        const int answer = MsgBox(QStringLiteral("The current document has not been saved.  The changes you "
                                                 "made will not appear in the external application.  Would "
                                                 "you like to save it now?"),
                                  platform::vbYesNo | platform::vbQuestion);
        // Whatever the answer or the save's outcome, the file on disk is shown; after a No it
        // holds the last saved text.
        if (answer == platform::vbYes)
            m_documents.SaveDocument();
    }
    return m_documents.Current()->fileName;
}
