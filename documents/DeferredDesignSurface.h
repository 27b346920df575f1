#pragma once

#include "documents/DesignSurface.h"

// The Design view's surface as the main window holds it from start-up. The
// web engine's editor behind it is made when a document is first handed to
// it or loaded into it (entering the Design view), so a start that never
// designs never starts the engine. Until then it keeps the settings it is
// given and answers as a surface holding no document; the editor, once made,
// fills it, takes those settings, and its events come out of this one. When
// the engine cannot be loaded, UnavailableDesignSurface stands in.
class DeferredDesignSurface : public DesignSurface {
    Q_OBJECT
public:
    explicit DeferredDesignSurface(QWidget* parent = nullptr);

    // The surface behind this one; null until it is needed.
    DesignSurface* surface() const { return m_surface; }

    QVariant ExecCommand(int cmdID, int cmdExecOpt = 0, const QVariant& Param = QVariant()) override;
    int QueryStatus(int cmdID) override;
    QStringList GetBlockFmtNames() override;
    void InsertTextBlock(const QString& sStart, const QString& sEnd = QString(),
                         bool ReplaceSelection = false) override;
    void InsertTable(int NumRows, int NumCols, const QString& sTableAttrs,
                     const QString& sCellAttrs) override;
    int LoadDocument(const QString& sFile) override;
    int SaveDocument(const QString& sFile) override;
    void Refresh() override;
    QString BaseURL() const override;
    void SetBaseURL(const QString& New_BaseURL) override;
    void SetDocumentFolder(const QString& folder) override;
    bool BrowseMode() const override;
    void SetBrowseMode(bool New_BrowseMode) override;
    bool Busy() const override;
    bool StopLoad() override;
    QString DocumentHTML() const override;
    void SetDocumentHTML(const QString& New_DocumentHTML) override;
    QString SourceHTML() const override;
    QString LoadedHTML() const override;
    void Rebase(const QString& source, const QString& loaded) override;
    QString SelectionMarkedHTML(QChar start, QChar end) const override;
    bool IsDirty() const override;
    bool ShowBorders() const override;
    void SetShowBorders(bool New_ShowBorders) override;
    bool ShowDetails() const override;
    void SetShowDetails(bool New_ShowDetails) override;
    QString SelectionType() const override;
    QString SelectionTagName() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    DesignSurface& made();

    DesignSurface* m_surface = nullptr;
    QString m_baseURL;
    QString m_documentFolder;
    bool m_browseMode = false;
    bool m_showBorders = false;
    bool m_showDetails = false;
};
