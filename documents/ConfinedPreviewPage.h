#pragma once

#include <QStringList>
#include <QUrl>
#include <QWebEnginePage>

// A preview the program fills and the page cannot take elsewhere (a wizard's
// preview, the style-sheet editor's sample page): it shows what it is given,
// a file or a text at a path, in place of a document, in the program's one
// web profile; the page and every context of it reach only what that
// document's own preview reaches, and every navigation of the top frame
// that the program did not start (a link, a script, a form, a refresh) is
// refused.
class ConfinedPreviewPage : public QWebEnginePage {
public:
    explicit ConfinedPreviewPage(QObject* parent);

    // Shows the file, read again past any copy the engine holds when it is
    // already shown, as the preview of the page at `actsFor` (empty: of no
    // local page).
    void ShowFile(const QUrl& file, const QUrl& actsFor, const QStringList& alsoReadable = {});

    // Shows the text, its relative links resolved against `base` (a file, or
    // a folder ending in "/"), as the preview of the page at `actsFor`;
    // `alsoReadable` names pictures the program itself puts on the page.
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
    // The address of the file shown, whose reload stays allowed; empty while a text is shown.
    QUrl m_file;
    QString m_filePath;
};
