#pragma once

#include "core/WizardPreview.h"

#include <QPointer>
#include <QRect>
#include <QWebEngineView>

class ConfinedPreviewPage;

// A wizard's preview: a web view that keeps no cache, reads only what the
// preview of the wizard's document may read and never leaves the page the
// wizard shows.
class WizardPreviewView : public QWebEngineView, public WizardPreview {
    Q_OBJECT

public:
    explicit WizardPreviewView(QWidget* parent = nullptr);

    QWidget* Widget() override;
    void ShowFile(const QUrl& file, const QUrl& document) override;
    void ShowText(const QString& html, const QUrl& base, const QUrl& document) override;
    // Starts the page on an empty text and, once it is loaded while the
    // view's place is hidden, shows the view out of the window's sight until
    // that text is drawn: the engine's drawing widget sets up its GL as it first shows,
    // which would otherwise hold the window on the wizard's step. The view
    // goes back as soon as its place shows or a page is asked for.
    void Ready() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showOutOfSight();
    void putBack();

    ConfinedPreviewPage* m_page;
    bool m_readied = false;
    // A page was asked for: the view is no longer readied.
    bool m_asked = false;
    // Where the view belongs while it shows out of sight.
    QPointer<QWidget> m_place;
    QRect m_placed;
};
