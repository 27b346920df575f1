#pragma once

class QString;
class QUrl;
class QWidget;

// The web view a wizard shows its page in, made by the web engine's module
// (see WebEngineModule) when the wizard's window is built, so that a plug-in
// links nothing of the engine. The view is a widget of its own, owned by the
// parent it was made with; this is the part of it the wizard calls.
class WizardPreview {
public:
    virtual QWidget* Widget() = 0;
    // Shows the file, read again past any copy the view holds when it
    // already shows that file. The page reads only the local files that the
    // preview of `document` (the document the markup is made for; empty for
    // one never saved) may read, and stays where it is put.
    virtual void ShowFile(const QUrl& file, const QUrl& document) = 0;
    // Shows the page from its text, addressed as `base` so that its relative
    // links resolve as the file's would; confined as ShowFile's.
    virtual void ShowText(const QString& html, const QUrl& base, const QUrl& document) = 0;

protected:
    ~WizardPreview() = default;
};
