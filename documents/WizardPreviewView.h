#pragma once

#include "core/WizardPreview.h"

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

private:
    ConfinedPreviewPage* m_page;
};
