#pragma once

#include "documents/DesignSurface.h"

// The Design view's surface while the program has no design editor: it says
// so plainly where the page would be, holds no document and reports no
// change, so leaving the view never writes anything over the source text.
// A document handed to it is "loaded" at once, so the view shows the notice.
class UnavailableDesignSurface : public DesignSurface {
    Q_OBJECT
public:
    explicit UnavailableDesignSurface(QWidget* parent = nullptr);

    // The text the surface shows.
    static QString Notice();

    QVariant ExecCommand(int, int, const QVariant&) override { return {}; }
    int QueryStatus(int) override { return 0; }
    QStringList GetBlockFmtNames() override { return {}; }
    void InsertTextBlock(const QString&, const QString&, bool) override {}
    void InsertTable(int, int, const QString&, const QString&) override {}
    int LoadDocument(const QString&) override { return 0; }
    int SaveDocument(const QString&) override { return 0; }
    void Refresh() override {}
    QString BaseURL() const override { return {}; }
    void SetBaseURL(const QString&) override {}
    void SetDocumentFolder(const QString&) override {}
    bool BrowseMode() const override { return false; }
    void SetBrowseMode(bool) override {}
    bool Busy() const override { return false; }
    QString DocumentHTML() const override { return {}; }
    void SetDocumentHTML(const QString& html) override;
    bool IsDirty() const override { return false; }
    bool ShowBorders() const override { return false; }
    void SetShowBorders(bool) override {}
    bool ShowDetails() const override { return false; }
    void SetShowDetails(bool) override {}
};
