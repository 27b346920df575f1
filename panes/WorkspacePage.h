#pragma once

#include "controls/MadeOnFirstUse.h"
#include "panes/DependencyVerifier.h"
#include "panes/DocumentAnalysis.h"
#include "panes/WorkspacePainter.h"

#include <QObject>
#include <functional>

class QComboBox;
class QLabel;
class QTreeWidget;
class QWidget;

// The workspace picture's paint procedure and the Document Summary page:
// the one summary record, the analysis that fills it and the dependency
// list, and the buttons over the list.
class WorkspacePage : public QObject {
    Q_OBJECT
public:
    struct Host {
        QWidget* picWorkspace = nullptr;
        // Made when the Document Summary first shows.
        MadeOnFirstUse<QTreeWidget>* lvwData = nullptr;
        MadeOnFirstUse<QComboBox>* cboBaseURL = nullptr;
        // The window's state as the painter reads it (summary and size filled in here).
        std::function<WorkspacePaintState()> paintState;
        // The source text (lines joined by CR LF) and the folder of its file (empty: never saved).
        std::function<QString()> text;
        std::function<QString()> folder;
        // The current document's own base address, which the base box shows
        // and which what the user types in the box replaces.
        std::function<QString()> documentBase;
        std::function<void(const QString&)> setDocumentBase;
        DependencyVerifier::Host verifier;
    };

    explicit WorkspacePage(Host host, QObject* parent = nullptr);

    // Analyses the current document into the record and the list; the base
    // box takes the document's BASE address, or else the document's own base,
    // here, once per analysis, so a repaint never overwrites what the user
    // typed.
    void Analyze();
    // Button k of the summary page (the view's buttons call it).
    void ButtonClick(int k);

    const DocumentSummary& summary() const { return m_summary; }
    DependencyVerifier& verifier() { return m_verifier; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setUpList(QTreeWidget& list);
    void followBaseEdits(QComboBox& box);

    Host m_h;
    DocumentSummary m_summary;
    DependencyVerifier m_verifier;
};
