#pragma once

#include <QHash>
#include <QString>
#include <QUrl>
#include <QWebEngineUrlRequestInterceptor>

class QWebEnginePage;

// Keeps the scripts of a previewed page away from the user's other files. A
// local page reaches the files of the site being edited (its pictures, style
// sheets, scripts and pages): those below its own folder or, in a project,
// below the project's folder; nothing else on the disk; a page from the data folder (the preview of a page
// opened from the web) or from the web reaches no local file but itself. Where the top frame goes is the
// user's or the host's choice and is never held back.
class PreviewFileAccess : public QWebEngineUrlRequestInterceptor {
public:
    PreviewFileAccess(QWebEnginePage* page, QString dataFolder);

    // Whether a page at `page` may load the local file `requested`: it lies
    // below the page's site (its folder, which is not the data folder, or
    // the nearest folder above that holds a project file), or it is the page
    // itself. Links are resolved, so one in the site that points outside it
    // leads nowhere. `sites`, when given, keeps the site found for each
    // page folder.
    static bool Reaches(const QUrl& page, const QUrl& requested, const QString& dataFolder,
                        QHash<QString, QString>* sites = nullptr);

    void interceptRequest(QWebEngineUrlRequestInfo& info) override;

private:
    QString m_dataFolder;
    // The last address the top frame was sent to. A page may change the
    // address it shows without loading anything, and a load may never
    // replace the page that asked for it; a file must be within reach of
    // both this address and that of the page asking.
    QUrl m_requestedTop;
    QHash<QString, QString> m_sites;
};
