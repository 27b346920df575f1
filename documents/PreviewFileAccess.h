#pragma once

#include <QString>

// What a previewed page reaches of the disk. Its scripts read the files of
// the site being edited: those below its own folder or, in a project, below
// the project's folder; nothing else, and never the data folder (settings,
// saved passwords) unless the page itself lies in one of its sub-folders; a
// page from the data folder (the preview of a page opened from the web)
// reads nothing but itself. Its tags (pictures, style sheets, fonts, media;
// no scripts, which would run with the page's reach) also show files of the
// folders above the site, up to the folder just below the home folder, a
// desktop user folder or another folder that holds much besides a site (the
// root, the shared temporary folders), never of the data folder; what they
// show there its scripts cannot read. A folder that holds much besides a
// site (the home folder and those above it, the desktop's user folders such
// as Documents, Desktop or Downloads, the shared temporary folders) is no
// site: a page there reads only itself, and its tags show only what lies
// beside it, its scripts included. Links are resolved, so one in the site
// that points outside it leads nowhere.
class PreviewFileAccess {
public:
    // Reaches nothing.
    PreviewFileAccess() = default;
    // `page` is the page's path; `dataFolder` the per-user data folder.
    PreviewFileAccess(const QString& page, const QString& dataFolder);

    // The folder whose files the page's scripts read; empty when they read
    // only the page itself.
    const QString& Site() const { return m_site; }
    // Whether the page's scripts may read the file.
    bool Reads(const QString& file) const;
    // Whether the page's tags may show the file: a picture, style sheet,
    // font or media file (or a script beside a page of no site) within
    // reach of its tags. What of it lies
    // outside what the scripts read stays unreadable to them.
    bool Shows(const QString& file) const;
    // Whether a link of the page may take the view to the file: one its
    // scripts read, or another web page outside the data folder, shown then
    // at its own site's address with that site's reach. Any other file
    // outside the site (a key, the saved servers) is no page's to show.
    bool Leads(const QString& file) const;

    // A path with its links resolved where it exists; otherwise cleaned,
    // since a missing file holds nothing to read.
    static QString Resolved(const QString& path);

private:
    bool inData(const QString& file) const;

    QString m_page;
    QString m_data;
    QString m_site;
    // The folder whose files the tags show; empty for none.
    QString m_tags;
    // True when the tags show only the files directly in that folder.
    bool m_tagsBesideOnly = false;
};
