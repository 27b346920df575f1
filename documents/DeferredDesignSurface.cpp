/*
 * Stands in for the Design view's editor until LoadDocument or SetDocumentHTML first needs one. At
 * that point made() creates the editor as a child filling this widget, through the web engine's
 * makers or, without them, as an UnavailableDesignSurface. Every other call forwards to the child
 * when it exists, and otherwise returns a neutral answer without creating it. Setters always store
 * their value so made() can replay it, and getters read the stored value only until the child
 * exists.
 */
#include "documents/DeferredDesignSurface.h"

#include "core/WebEngineModule.h"
#include "core/WebSurfaceMakers.h"
#include "documents/UnavailableDesignSurface.h"

namespace {

// The number of the error SaveDocument reports when no document was handed
// over: there is nothing to write, and writing an empty page would lose the
// file's text.
constexpr int kNothingToSave = 91;

} // namespace

DeferredDesignSurface::DeferredDesignSurface(QWidget* parent) : DesignSurface(parent) {}

// Creates the child once; every later call returns that same child.
DesignSurface& DeferredDesignSurface::made() {
    if (m_surface)
        return *m_surface;
    const WebSurfaceMakers* makers = WebEngineModule::Makers();
    m_surface = makers ? makers->design(this) : new UnavailableDesignSurface(this);
    m_surface->setGeometry(rect());
    // Focus given to this widget passes on to the child.
    setFocusProxy(m_surface);
    // Signals are forwarded signal to signal. They are connected before the stored settings are
    // applied, so any signal the child emits while taking them already comes out of this widget.
    connect(m_surface, &DesignSurface::DisplayChanged, this, &DesignSurface::DisplayChanged);
    connect(m_surface, &DesignSurface::DocumentComplete, this, &DesignSurface::DocumentComplete);
    connect(m_surface, &DesignSurface::LoadedHTMLReady, this, &DesignSurface::LoadedHTMLReady);
    connect(m_surface, &DesignSurface::KeyDown, this, &DesignSurface::KeyDown);
    connect(m_surface, &DesignSurface::ShowContextMenu, this, &DesignSurface::ShowContextMenu);
    connect(m_surface, &DesignSurface::KeyRefused, this, &DesignSurface::KeyRefused);
    // Settings given before creation reach the child here; the document folder has no getter and
    // is kept only for this replay.
    m_surface->SetBaseURL(m_baseURL);
    m_surface->SetDocumentFolder(m_documentFolder);
    m_surface->SetBrowseMode(m_browseMode);
    m_surface->SetShowBorders(m_showBorders);
    m_surface->SetShowDetails(m_showDetails);
    // A child created after this widget is visible stays hidden until it is shown.
    m_surface->show();
    return *m_surface;
}

// Keeps the child covering the whole widget; before creation there is nothing to size, and made()
// sets the first geometry itself.
void DeferredDesignSurface::resizeEvent(QResizeEvent*) {
    if (m_surface)
        m_surface->setGeometry(rect());
}

QVariant DeferredDesignSurface::ExecCommand(int cmdID, int cmdExecOpt, const QVariant& Param) {
    return m_surface ? m_surface->ExecCommand(cmdID, cmdExecOpt, Param) : QVariant();
}

int DeferredDesignSurface::QueryStatus(int cmdID) {
    return m_surface ? m_surface->QueryStatus(cmdID) : 0;
}

QStringList DeferredDesignSurface::GetBlockFmtNames() {
    return m_surface ? m_surface->GetBlockFmtNames() : QStringList();
}

void DeferredDesignSurface::InsertTextBlock(const QString& sStart, const QString& sEnd,
                                            bool ReplaceSelection) {
    if (m_surface)
        m_surface->InsertTextBlock(sStart, sEnd, ReplaceSelection);
}

void DeferredDesignSurface::InsertTable(int NumRows, int NumCols, const QString& sTableAttrs,
                                        const QString& sCellAttrs) {
    if (m_surface)
        m_surface->InsertTable(NumRows, NumCols, sTableAttrs, sCellAttrs);
}

// One of only two calls that create the child, since loading needs a surface to load into.
int DeferredDesignSurface::LoadDocument(const QString& sFile) {
    return made().LoadDocument(sFile);
}

int DeferredDesignSurface::SaveDocument(const QString& sFile) {
    // Never creates the child: saving before any document was handed over reports kNothingToSave
    // (91).
    return m_surface ? m_surface->SaveDocument(sFile) : kNothingToSave;
}

void DeferredDesignSurface::Refresh() {
    if (m_surface)
        m_surface->Refresh();
}

QString DeferredDesignSurface::BaseURL() const {
    // This is the stored value before creation and the child's own answer after.
    return m_surface ? m_surface->BaseURL() : m_baseURL;
}

void DeferredDesignSurface::SetBaseURL(const QString& New_BaseURL) {
    m_baseURL = New_BaseURL;
    if (m_surface)
        m_surface->SetBaseURL(New_BaseURL);
}

void DeferredDesignSurface::SetDocumentFolder(const QString& folder) {
    m_documentFolder = folder;
    if (m_surface)
        m_surface->SetDocumentFolder(folder);
}

bool DeferredDesignSurface::BrowseMode() const {
    return m_surface ? m_surface->BrowseMode() : m_browseMode;
}

void DeferredDesignSurface::SetBrowseMode(bool New_BrowseMode) {
    m_browseMode = New_BrowseMode;
    if (m_surface)
        m_surface->SetBrowseMode(New_BrowseMode);
}

// With no child nothing is loading, so this reads false.
bool DeferredDesignSurface::Busy() const {
    return m_surface && m_surface->Busy();
}

QString DeferredDesignSurface::DocumentHTML() const {
    return m_surface ? m_surface->DocumentHTML() : QString();
}

QString DeferredDesignSurface::SourceHTML() const {
    return m_surface ? m_surface->SourceHTML() : QString();
}

QString DeferredDesignSurface::LoadedHTML() const {
    return m_surface ? m_surface->LoadedHTML() : QString();
}

void DeferredDesignSurface::Rebase(const QString& source, const QString& loaded) {
    if (m_surface)
        m_surface->Rebase(source, loaded);
}

QString DeferredDesignSurface::SelectionMarkedHTML(QChar start, QChar end) const {
    return m_surface ? m_surface->SelectionMarkedHTML(start, end) : QString();
}

void DeferredDesignSurface::SetDocumentHTML(const QString& New_DocumentHTML) {
    made().SetDocumentHTML(New_DocumentHTML);
}

// With no child there is nothing to stop, so stopping counts as done.
bool DeferredDesignSurface::StopLoad() {
    return !m_surface || m_surface->StopLoad();
}

// With no child nothing has been edited, so this reads false.
bool DeferredDesignSurface::IsDirty() const {
    return m_surface && m_surface->IsDirty();
}

bool DeferredDesignSurface::ShowBorders() const {
    return m_surface ? m_surface->ShowBorders() : m_showBorders;
}

void DeferredDesignSurface::SetShowBorders(bool New_ShowBorders) {
    m_showBorders = New_ShowBorders;
    if (m_surface)
        m_surface->SetShowBorders(New_ShowBorders);
}

bool DeferredDesignSurface::ShowDetails() const {
    return m_surface ? m_surface->ShowDetails() : m_showDetails;
}

void DeferredDesignSurface::SetShowDetails(bool New_ShowDetails) {
    m_showDetails = New_ShowDetails;
    if (m_surface)
        m_surface->SetShowDetails(New_ShowDetails);
}

QString DeferredDesignSurface::SelectionType() const {
    // Without a child the base class's answer is given, as for a surface holding no document.
    return m_surface ? m_surface->SelectionType() : DesignSurface::SelectionType();
}

QString DeferredDesignSurface::SelectionTagName() const {
    return m_surface ? m_surface->SelectionTagName() : QString();
}
