#pragma once

#include <QObject>
#include <QString>

class QWidget;
class WizardPreview;

// The preview page of the wizards that show their markup as a page (table,
// form, calendar): written to "~tqtemp.html" in the host's program folder,
// registered with the host first so the host deletes it later, and shown in
// a web view that keeps no cache. The view comes from the program's web
// module when the wizard's window is built, never when the plug-in is
// loaded; where the module cannot be loaded, a notice takes its place and
// the page is still written.
class PreviewPage : public QObject {
public:
    // Makes the view as a child of `parent`; it owns this object.
    explicit PreviewPage(QWidget* parent);

    // The widget to place in the wizard: the web view, or the notice.
    QWidget* Widget() const { return m_widget; }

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
    WizardPreview* m_view = nullptr;
    QWidget* m_widget = nullptr;
};
