#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class DocumentWorkspace;

// Shows the current document's saved file in the outside browser: the
// program the user set in the settings, started with the file as its only
// argument (the browsers of this desktop hand a second start to the window
// already running). The file itself is shown, with its publishing tags as
// written; a document never saved, or changed since, may be saved first.
class OutsidePreview {
public:
    // Starts a program with its arguments, without waiting; false when it
    // could not be started.
    using Starter = std::function<bool(const QString& program, const QStringList& arguments)>;

    explicit OutsidePreview(DocumentWorkspace& documents, Starter start = startDetached);

    // NetscapePath: the outside browser's program, trimmed; empty when none
    // was set.
    void Preview(const QString& NetscapePath);

    static bool startDetached(const QString& program, const QStringList& arguments);

private:
    // The file to show, or an empty text when the user stopped.
    QString savedFile();

    DocumentWorkspace& m_documents;
    Starter m_start;
};
