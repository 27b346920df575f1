#pragma once

#include "core/WizardPreview.h"

#include <QWebEngineView>

// A wizard's preview: a web view that keeps no cache and lets a page load
// local files from its own folder only.
class WizardPreviewView : public QWebEngineView, public WizardPreview {
    Q_OBJECT

public:
    explicit WizardPreviewView(QWidget* parent = nullptr);

    QWidget* Widget() override;
    void ShowFile(const QUrl& file) override;
    void ShowText(const QString& html, const QUrl& base) override;

private:
    // Whether the view shows the file it was last given, not a text given
    // the file's address.
    bool m_showsFile = false;
};
