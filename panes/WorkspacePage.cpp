#include "panes/WorkspacePage.h"

#include "core/Dialogs.h"
#include "core/ListViewHelpers.h"
#include "core/LiveRun.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPainter>
#include <QTreeWidget>
#include <QWidget>

namespace {

DependencyVerifier::Host withPage(DependencyVerifier::Host host, const DocumentSummary& summary,
                                  std::function<QString()> folder) {
    host.pageBase = [&summary] { return summary.BaseURL; };
    host.folder = std::move(folder);
    return host;
}

} // namespace

WorkspacePage::WorkspacePage(Host host, QObject* parent)
    : QObject(parent), m_h(std::move(host)), m_verifier(withPage(m_h.verifier, m_summary, m_h.folder), this) {
    if (m_h.picWorkspace)
        m_h.picWorkspace->installEventFilter(this);
    if (m_h.lvwData)
        m_h.lvwData->WhenMade([this](QTreeWidget& list) { setUpList(list); });
    if (m_h.cboBaseURL)
        m_h.cboBaseURL->WhenMade([this](QComboBox& box) { followBaseEdits(box); });
}

// What the user types in the base box belongs to the current document; the
// next document shows its own.
void WorkspacePage::followBaseEdits(QComboBox& box) {
    if (m_h.setDocumentBase && box.lineEdit())
        connect(box.lineEdit(), &QLineEdit::textEdited, this,
                [this](const QString& text) { m_h.setDocumentBase(text); });
}

void WorkspacePage::setUpList(QTreeWidget& list) {
    m_verifier.SetList(&list);
    connect(&list, &QTreeWidget::itemDoubleClicked, this, [this, &list] {
        if (!list.selectedItems().isEmpty())
            ButtonClick(DependencyVerifier::JumpToTag);
    });
    list.header()->setSectionsClickable(true);
    connect(list.header(), &QHeaderView::sectionClicked, this,
            [&list](int column) { modMain::ListViewSortItems(&list, column, false, true); });
}

void WorkspacePage::Analyze() {
    QString folder = m_h.folder ? m_h.folder() : QString();
    QList<modMain::DependencyRow> rows;
    // A large page's analysis and list are one run that keeps the window
    // live; stopped, it shows nothing of the page rather than a part of it.
    modMain::LiveRun live(QStringLiteral("Analyzing the document..."));
    const auto analysing = [&live](qint64 done, qint64 total) { return live.Live(done, 2 * total); };
    const auto listing = [&live](qint64 done, qint64 total) { return live.Live(total + done, 2 * total); };
    // The window has its turn before the page is copied: the copy of a
    // large page is a step of its own.
    live.Live(0, 1);
    const QString text = m_h.text ? m_h.text() : QString();
    modMain::AnalyzeDocument(text, folder, m_summary, rows, analysing);
    if (m_h.lvwData && !live.Stopped()) {
        modMain::FillDependencyList(*m_h.lvwData, rows, listing);
        if (!live.Stopped())
            m_verifier.ListFilled(text, folder);
        // Every row of a large list selected takes a while too, and so does
        // the list's layout after it: each has a turn of the window of its
        // own.
        live.Waiting();
        modMain::ListViewSelectAll(*m_h.lvwData, false);
        live.Waiting();
    }
    if (live.Stopped()) {
        m_summary = DocumentSummary();
        if (m_h.lvwData)
            (*m_h.lvwData)->clear();
    }
    // A relative BASE is resolved against the box at verification, so only a
    // whole address takes the box's place.
    if (m_h.cboBaseURL) {
        const bool wholeBase = m_summary.BaseURL.contains(QStringLiteral("://"));
        const QString own = m_h.documentBase ? m_h.documentBase() : QString();
        (*m_h.cboBaseURL)->setEditText(wholeBase ? m_summary.BaseURL : own);
    }
    if (m_h.picWorkspace)
        m_h.picWorkspace->update();
}

void WorkspacePage::ButtonClick(int k) {
    if (m_h.paintState && m_h.paintState().view != 4)
        return;
    if (m_h.lvwData)
        m_h.lvwData->get(); // the buttons work on the list, which is there from now on
    m_verifier.Click(k);
}

bool WorkspacePage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_h.picWorkspace && event->type() == QEvent::Paint && m_h.paintState) {
        WorkspacePaintState state = m_h.paintState();
        state.width = m_h.picWorkspace->width();
        state.height = m_h.picWorkspace->height();
        state.summary = &m_summary;
        QPainter dc(m_h.picWorkspace);
        // The page's fixed places were laid out for the small dialog font.
        dc.setFont(modMain::SmallDialogFont());
        WorkspacePainter::Paint(dc, state);
        return true;
    }
    return QObject::eventFilter(watched, event);
}
