#pragma once

#include <QString>
#include <QWebEngineView>

// The preview page of the wizards that show their markup as a page (table,
// form, calendar): written to "~tqtemp.html" in the host's program folder,
// registered with the host first so the host deletes it later, and shown in
// a web view that keeps no cache.
class PreviewPage : public QWebEngineView {
    Q_OBJECT

public:
    explicit PreviewPage(QWidget* parent = nullptr);

    // The preview file: the host's program folder and "~tqtemp.html".
    static QString Path();

    // Registers the preview file with the host and writes the page to it with
    // CR LF line ends; true when written.
    static bool Write(const QString& html);

    // Writes the page and shows the file, reloaded past any copy the view
    // holds. A page that cannot be written is shown from its text, never
    // from an older file.
    void ShowPage(const QString& html);

    // Shows the markup as the wizards' sample page, titled "<title>
    // Sample", and lets the view start loading without taking the user's
    // next click.
    void ShowSample(const QString& title, const QString& markup);

private:
    bool m_showsFile = false;
};
