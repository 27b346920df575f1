#pragma once

// Stand-ins for the design surface and the preview browser: they keep what
// the window hands them and answer as the test sets them.
#include "core/FileHelpers.h"
#include "documents/PreviewBrowser.h"
#include "documents/UnavailableDesignSurface.h"

#include <QFile>
#include <QStringList>
#include <functional>

// Commands and the rest answer as the surface of a program without a design
// editor does.
class FakeDesignSurface : public UnavailableDesignSurface {
public:
    // What the window handed over, in order.
    QStringList loaded;
    QString baseUrl;
    // The document as the user left it.
    QString html;
    bool dirty = false;
    bool busy = false;
    // DocumentComplete follows each load at once unless the test holds it.
    bool completeAtOnce = true;
    // Called as each load begins, when set.
    std::function<void()> onLoad;

    QString BaseURL() const override { return baseUrl; }
    void SetBaseURL(const QString& url) override { baseUrl = url; }
    bool Busy() const override { return busy; }
    QString DocumentHTML() const override { return html; }
    void SetDocumentHTML(const QString& text) override {
        if (onLoad)
            onLoad();
        loaded << text;
        html = text;
        dirty = false;
        if (completeAtOnce)
            emit DocumentComplete();
    }
    bool IsDirty() const override { return dirty; }
    bool ShowBorders() const override { return true; }

    // The user changes the page.
    void edit(const QString& text) {
        html = text;
        dirty = true;
    }
};

class FakePreviewBrowser : public PreviewBrowser {
public:
    struct Visit {
        QString url;
        QString text; // the file's text when it was asked for
    };
    std::vector<Visit> visits;
    QString title = QStringLiteral("Fake Page");
    int resolution = 0;

    void BrowseStop() override {}
    void GoBack() override {}
    void GoForward() override {}
    void Navigate(const QString& sURL) override {
        QFile file(sURL);
        const QString text = file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
        visits.push_back({sURL, text});
    }
    void PrintContents() override {}
    void Refresh() override {}
    QString LocationName() const override { return title; }
    int Resolution() const override { return resolution; }
    void SetResolution(int value) override { resolution = value; }
    void SetSilent(bool) override {}
};
