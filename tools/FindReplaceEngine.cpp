#include "tools/FindReplaceEngine.h"

#include "core/LiveRun.h"
#include "mainwindow/DocumentsViewsPort.h"
#include "mainwindow/SourceEditorPort.h"
#include "platform/UiSeam.h"
#include "tools/EditorSearch.h"
#include "tools/SearchState.h"

#include <QScopeGuard>
#include <algorithm>
#include <optional>

using namespace platform;

namespace {

// Words, blanks and plain punctuation: replacing them changes no colour
// around them.
bool syntaxNeutral(const QString& text) {
    return std::all_of(text.begin(), text.end(), [](QChar c) {
        return c.isLetterOrNumber() || c == u' ' || c == u'_' || c == u'.' || c == u',' || c == u':';
    });
}

} // namespace

FindReplaceEngine::FindReplaceEngine(SearchState& state, DocumentsViewsPort& documents,
                                     SourceEditorPort& editor, mainwindow::StepReporter report)
    : s(state), m_documents(documents), m_editor(editor), m_report(std::move(report)) {}

tools::SearchOptions FindReplaceEngine::options() const {
    return {s.FindText, s.ReplaceText, s.MatchCase, s.WholeWord};
}

void FindReplaceEngine::FindReplace() {
    if (m_documents.DocumentCount() == 0) {
        MsgBox(QStringLiteral("Please open a document first."), vbExclamation);
        return;
    }
    // An emptied search text has nothing to look for (every position would match).
    if (s.FindText.isEmpty())
        return;
    // The tab the cycle began in was closed: the cycle starts afresh here.
    if (s.OriginTab < 1 || s.OriginTab > m_documents.DocumentCount())
        s.NewSearch = true;
    m_takeCaret = false;
    m_findStopped = false;
    if (s.NewSearch)
        startCycle();
    s.Searching = true;
    m_firstPass = true;
    std::optional<modMain::LiveRun> live;
    {
        if (s.ReplaceAll)
            m_live = &live.emplace(QStringLiteral("Replacing..."));
        const auto done = qScopeGuard([this] {
            s.Searching = false;
            m_live = nullptr;
        });
        mainwindow::RunStep(m_report, [this] {
            if (s.Scope == 0) {
                const int caret = m_editor.SelStart();
                if (!FindReplaceDocument(m_takeCaret ? caret : caret + 1, 0, -1) && !s.ReplaceAll)
                    notFound();
            } else if (s.Scope == 1) {
                searchAllDocuments();
            }
        });
    }
    if (!s.ReplaceAll)
        return;
    // Stopped before it changed anything, it has nothing to say.
    const bool stopped = live && live->Stopped();
    live.reset();
    if (stopped && s.ReplaceCount == 0)
        return;
    if (s.ReplaceCount == 0)
        MsgBox(QStringLiteral("Search text is not found."), vbExclamation);
    else
        MsgBox(QString::number(s.ReplaceCount) + QStringLiteral(" replacements were made."), vbInformation);
    s.ReplaceCount = 0;
}

void FindReplaceEngine::startCycle() {
    s.NewSearch = false;
    s.ReplaceCount = 0;
    s.OriginTab = m_documents.SelectedDocumentTab();
    s.OriginPos = m_editor.SelStart() + 1;
    s.LeftOrigin = false;
    s.FoundTab = 0;
    s.FoundStart = -1;
    // In a fresh cycle with nothing selected the occurrence at the caret is
    // the first one downward; the last pass of the cycle then ends before it.
    m_takeCaret = s.Direction == 0 && m_editor.SelLength() == 0;
    if (m_takeCaret)
        --s.OriginPos;
}

void FindReplaceEngine::searchAllDocuments() {
    const bool down = s.Direction == 0;
    const int caret = m_editor.SelStart();
    int Pos = down ? (m_takeCaret ? caret : caret + 1) : caret + 1;
    // Every document once, then the capped pass in the origin document.
    for (int changes = 0;; ++changes) {
        if (m_documents.SelectedDocumentTab() == s.OriginTab && s.LeftOrigin) {
            if (!FindReplaceDocument(Pos, 0, s.OriginPos) && !s.ReplaceAll)
                notFound();
            return;
        }
        if (FindReplaceDocument(Pos, 0, -1) || stopped())
            return;
        if (changes >= m_documents.DocumentCount()) {
            if (!s.ReplaceAll)
                notFound();
            return;
        }
        selectNeighbourTab();
        s.LeftOrigin = true;
        Pos = down ? 0 : m_editor.TextLen() + 1;
    }
}

void FindReplaceEngine::selectNeighbourTab() {
    const int count = m_documents.DocumentCount();
    int tab = m_documents.SelectedDocumentTab() + (s.Direction == 0 ? 1 : -1);
    if (tab > count)
        tab = 1;
    else if (tab < 1)
        tab = count;
    // Swapping a large page into the editor takes tens of milliseconds: in a
    // Replace All the window has its turn on either side of it, so that it
    // adds to no other step's hold.
    const auto turn = [this] {
        if (m_live)
            m_live->Waiting();
    };
    turn();
    m_documents.SelectDocumentTab(tab);
    turn();
}

void FindReplaceEngine::notFound() {
    // A search stopped midway did not look everywhere: it has nothing to say.
    if (stopped())
        return;
    MsgBox(QStringLiteral("Search text is not found."), vbExclamation);
    s.NewSearch = true;
}

bool FindReplaceEngine::FindReplaceDocument(int Pos, int /*SearchFlags*/, int CapPos) {
    const int origin = s.OriginPos;
    const int resume = replaceSelection();
    // The cap is the origin: a replacement before it moved it.
    if (CapPos != -1)
        CapPos += s.OriginPos - origin;
    m_firstPass = false;
    if (resume >= 0)
        Pos = resume;
    return s.ReplaceAll ? replaceAll(Pos, CapPos) : findAndSelect(Pos, CapPos);
}

int FindReplaceEngine::replaceSelection() {
    if (!s.DoReplace)
        return -1;
    const int start = m_editor.SelStart();
    const int length = m_editor.SelLength();
    const bool shown = m_firstPass || (s.FoundTab == m_documents.SelectedDocumentTab() &&
                                       s.FoundStart == start && s.FoundLength == length);
    if (!shown || length != s.FindText.size())
        return -1;
    if (!tools::EditorSearch(m_editor, options()).CountsAt(start))
        return -1;
    m_editor.InsertTextBlock(s.ReplaceText, QString(), true);
    countReplacement(start, length, int(s.ReplaceText.size()));
    s.FoundStart = -1;
    // Downward the search goes on after the replacement, so that it never
    // finds the search text inside what it has just put in; upward before it.
    return s.Direction == 0 ? start + int(s.ReplaceText.size()) : start + 1;
}

void FindReplaceEngine::countReplacement(int start, int removed, int inserted) {
    ++s.ReplaceCount;
    // Replacements before the origin move it.
    if (m_documents.SelectedDocumentTab() == s.OriginTab && start < s.OriginPos - 1)
        s.OriginPos += inserted - removed;
}

// The page is read a piece at a time from the caret on; a search that goes
// past its first piece runs live, with Cancel (it changes nothing).
bool FindReplaceEngine::findAndSelect(int Pos, int CapPos) {
    const tools::EditorSearch search(m_editor, options());
    std::optional<modMain::LiveRun> run;
    const modMain::RunProgress live = [&run](qint64 done, qint64 total) {
        if (!run)
            run.emplace(QStringLiteral("Finding..."));
        return run->Live(done, total);
    };
    const std::optional<qsizetype> at =
        s.Direction == 0 ? search.Down(Pos, CapPos == -1 ? m_editor.TextLen() : CapPos - 1, live)
                         : search.Up(Pos - 1, CapPos == -1 ? 0 : CapPos - 1, live);
    m_findStopped = !at;
    if (!at || *at < 0)
        return false;
    const int length = int(s.FindText.size());
    m_editor.SetSelection(int(*at), length);
    s.FoundTab = m_documents.SelectedDocumentTab();
    s.FoundStart = int(*at);
    s.FoundLength = length;
    return true;
}

bool FindReplaceEngine::stopped() const {
    return m_findStopped || (m_live && m_live->Stopped());
}

// The new text is worked out first, live, and so are the colours of a
// stretch that goes in anew (Cancel or an ending meanwhile changes nothing),
// then it is put in as one edit.
bool FindReplaceEngine::replaceAll(int Pos, int CapPos) {
    QString text;
    const bool inOrigin = m_documents.SelectedDocumentTab() == s.OriginTab;
    const qsizetype watch = inOrigin ? s.OriginPos - 1 : -1;
    const int selStart = m_editor.SelStart();
    const int selLength = m_editor.SelLength();
    tools::ReplaceAllResult result;
    SourceEditorPort::PutReplacement putStretch;
    bool selected = false;
    // The replacing fills the first half of the bar, the colouring the second.
    const auto replace = [&](const modMain::RunProgress& progress) {
        // The page is read with the window live, the bar at its start.
        std::optional<QString> page = m_editor.TextLive(
            0, m_editor.TextLen(), [&progress](qint64, qint64 total) { return progress(0, total); });
        if (!page)
            return false;
        text = std::move(*page);
        const modMain::RunProgress first = modMain::PartOf(progress, 0, 2);
        result = s.Direction == 0 ? tools::ReplaceAllDown(text, Pos, CapPos == -1 ? text.size() : CapPos - 1,
                                                          options(), watch, first)
                                  : tools::ReplaceAllUp(text, Pos - 1, CapPos == -1 ? 0 : CapPos - 1,
                                                        options(), watch, first);
        if (result.stopped || result.count == 0)
            return false;
        if (replacesInPlace())
            return true;
        selected = true;
        putStretch = colouredStretch(text, result, modMain::PartOf(progress, 1, 2));
        return bool(putStretch);
    };
    const auto apply = [&](modMain::LiveRun& run) {
        if (!applyReplaceAll(result, putStretch, run))
            return false;
        s.ReplaceCount += result.count;
        s.OriginPos += int(result.watchShift);
        return true;
    };
    const bool replaced = m_live ? modMain::RunWholePage(*m_live, replace, apply)
                                 : modMain::RunWholePage(QStringLiteral("Replacing..."), replace, apply);
    // The stretch was selected to be coloured: a run stopped leaves the selection as it was.
    if (!replaced && selected)
        m_editor.SetSelection(selStart, selLength);
    return false;
}

bool FindReplaceEngine::replacesInPlace() const {
    return syntaxNeutral(s.FindText) && syntaxNeutral(s.ReplaceText);
}

// Text that may open or close markup: the changed stretch goes in anew,
// coloured as a whole; it is selected and its colours worked out now. The
// stretch is cut from the new text where it lies: a copy of a large page
// would hold the window while it is made.
SourceEditorPort::PutReplacement FindReplaceEngine::colouredStretch(const QString& before,
                                                                    tools::ReplaceAllResult& result,
                                                                    const modMain::RunProgress& live) {
    const qsizetype start = result.firstChange;
    const qsizetype oldEnd = before.size() - result.unchangedTail;
    QString stretch = std::move(result.text);
    stretch.truncate(stretch.size() - result.unchangedTail);
    stretch.remove(0, start);
    m_editor.SetSelection(int(start), int(oldEnd - start));
    return m_editor.ColoredReplacement(stretch, live);
}

bool FindReplaceEngine::applyReplaceAll(const tools::ReplaceAllResult& result,
                                        const SourceEditorPort::PutReplacement& putStretch,
                                        modMain::LiveRun& run) {
    if (!putStretch) {
        // Each occurrence replaced where it stands, in the colour of what it
        // replaces: the rest of the text and its colours stay untouched.
        std::vector<std::pair<int, int>> ranges;
        ranges.reserve(result.starts.size());
        const int length = int(s.FindText.size());
        for (const qsizetype start : result.starts)
            ranges.emplace_back(int(start), length);
        if (s.Direction != 0)
            std::reverse(ranges.begin(), ranges.end());
        if (!m_editor.ReplaceRangesLive(ranges, s.ReplaceText, run, true))
            return false;
    } else if (!putStretch(&run)) {
        return false;
    }
    m_editor.SetSelection(int(result.caret), 0);
    return true;
}
