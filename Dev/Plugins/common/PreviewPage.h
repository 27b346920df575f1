#pragma once

#include <QObject>
#include <QString>
#include <QTemporaryDir>
#include <memory>

class QWidget;
class WizardPreview;

// The preview page of the wizards that show their markup as a page (table,
// form, calendar): written to "~tqtemp.html" in a private folder of its own
// (made on the first preview, removed with the wizard's window), registered
// with the host first so the host deletes it later, and shown in a web view
// that keeps no cache. The page reads only what the current document's own
// preview may read (never the data folder, with its settings and saved
// passwords) and does not navigate away: cells hold markup imported from
// files and the clipboard. The view comes from the program's web module when
// the wizard's window is built, never when the plug-in is loaded; where the
// module cannot be loaded, a notice takes its place and the page is still
// written.
class PreviewPage : public QObject {
public:
    // Makes the view as a child of `parent`; it owns this object.
    explicit PreviewPage(QWidget* parent);

    // The widget to place in the wizard: the web view, or the notice.
    QWidget* Widget() const { return m_widget; }

    // The preview file: the private folder and "~tqtemp.html", the folder
    // made when first asked for; empty when it cannot be made.
    QString Path();

    // Registers the preview file with the host, writes the page to it with
    // CR LF line ends and shows it, reloaded past any copy the view holds. A
    // page that cannot be written is shown from its text, never from an
    // older file.
    void ShowPage(const QString& html);

    // Shows the markup as the wizards' sample page, titled "<title>
    // Sample": the page is put together, encoded and written beside the
    // window, which stays live (a table's sample runs to megabytes), and the
    // view then starts loading it without taking the user's next click.
    // False, showing nothing new, when an ending stopped the writing.
    bool ShowSample(const QString& title, const QString& markup);

private:
    // A page as written for the view: its text, and whether it reached the
    // preview file.
    struct Written {
        QString html;
        bool toFile = false;
    };
    // The preview file made ready for a new page on the window's thread:
    // the host registers it (removing the last page written there) before
    // it is written. Empty when there is no host or no folder.
    QString nextFile();
    // Writes the page to `file` (none when empty); touches nothing of the
    // windows, so it may run beside them.
    static Written write(const QString& file, const QString& html);
    void show(const Written& page);

    WizardPreview* m_view = nullptr;
    QWidget* m_widget = nullptr;
    std::unique_ptr<QTemporaryDir> m_folder;
};
