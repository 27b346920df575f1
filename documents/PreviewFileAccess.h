#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <QUrl>
#include <QWebEngineUrlRequestInfo>
#include <QWebEngineUrlRequestInterceptor>

// Keeps the scripts of a previewed page away from the user's other files. A
// local page reaches the files of the site being edited (its pictures, style
// sheets, scripts and pages): those below its own folder or, in a project,
// below the project's folder; nothing else on the disk, and never the data
// folder (settings, saved passwords) unless the page itself lies in one of
// its sub-folders; a page from the data folder (the preview of a page opened
// from the web) or from the web reaches no local file but itself. A folder
// that holds much besides the page (the home folder and those above it, the
// desktop's user folders such as Documents, Desktop or Downloads, the shared
// temporary folders) is no site: a page there
// reaches itself and, by its own tags, the pictures, style sheets and
// scripts beside it. Where the top frame goes is the user's or the host's
// choice and is never held back, and so is what a page takes from the web.
// Every web view whose page runs scripts guards it with this one class (the
// design view runs none).
class PreviewFileAccess : public QWebEngineUrlRequestInterceptor {
public:
    PreviewFileAccess(QObject* parent, QString dataFolder);

    using Kind = QWebEngineUrlRequestInfo::ResourceType;

    // Whether a page at `page` may load the local file `requested` as a
    // `kind`: it lies below the page's site (its folder, which is not the
    // data folder, or the nearest folder above that holds a project file)
    // and not in the data folder when the site holds it, or it is the page
    // itself. A page in a folder that is no site reaches only a picture,
    // style sheet or script beside it, of that kind. Links are resolved, so
    // one in the site that points outside it leads nowhere. `sites`, when
    // given, keeps the site found for each page folder.
    static bool Reaches(const QUrl& page, const QUrl& requested, const QString& dataFolder,
                        Kind kind = Kind::ResourceTypeXhr, QHash<QString, QString>* sites = nullptr);

    // Holds the guard to one page the program shows in place of another (a
    // wizard's preview of markup for a document, a sample page styled with a
    // sheet): `shown` (the file loaded, or the address a text is shown
    // under) reaches what a page at `actsFor` would reach, and the files of
    // `alsoReadable` (pictures the program itself puts on the page). An
    // empty `actsFor` stands for no local page: nothing of the disk is
    // reached but those files. Loads of the top frame no longer move the
    // guard; the page that calls this refuses them.
    void Confine(const QUrl& shown, const QUrl& actsFor, const QStringList& alsoReadable = {});

    void interceptRequest(QWebEngineUrlRequestInfo& info) override;

private:
    bool reaches(const QUrl& page, const QUrl& requested, Kind kind);

    QString m_dataFolder;
    // The last address the top frame was sent to. A page may change the
    // address it shows without loading anything, and a load may never
    // replace the page that asked for it; a file must be within reach of
    // both this address and that of the page asking.
    QUrl m_requestedTop;
    QHash<QString, QString> m_sites;
    bool m_confined = false;
    QUrl m_actsFor;
    QSet<QString> m_alsoReadable;
};
