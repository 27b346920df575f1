#pragma once

#include <QStringList>
#include <QUrl>
#include <QWebEnginePage>

class PreviewFileAccess;

// A preview the program fills and the page cannot take elsewhere (a wizard's
// preview, the style-sheet editor's sample page): it shows what it is given,
// a file or a text under an address, in place of a document; its scripts
// read only what that document's own preview could read, and every
// navigation of the top frame that the program did not start (a link, a
// script, a form, a refresh) is refused.
class ConfinedPreviewPage : public QWebEnginePage {
public:
    // `dataFolder` is the per-user data folder, which the page never reads.
    ConfinedPreviewPage(QWebEngineProfile* profile, QString dataFolder, QObject* parent);

    // Shows the file, read again past any copy the engine holds when it is
    // already shown, as the preview of the page at `actsFor` (empty: of no
    // local page).
    void ShowFile(const QUrl& file, const QUrl& actsFor, const QStringList& alsoReadable = {});

    // Shows the text, its relative links resolved against `base`, as the
    // preview of the page at `actsFor`; `alsoReadable` names pictures the
    // program itself puts on the page.
    void ShowText(const QString& html, const QUrl& base, const QUrl& actsFor,
                  const QStringList& alsoReadable = {});

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;
    // The page's boxes show its script's text as plain text.
    void javaScriptAlert(const QUrl& origin, const QString& text) override;
    bool javaScriptConfirm(const QUrl& origin, const QString& text) override;
    bool javaScriptPrompt(const QUrl& origin, const QString& text, const QString& value,
                          QString* result) override;

private:
    PreviewFileAccess* m_access;
    // The file shown, whose reload stays allowed; empty while a text is shown.
    QUrl m_file;
};
