// The source editor's editing commands: clipboard, deletion and undo, tag
// insertion, indenting, tag navigation and selection, search and loading.
// Every command that changes the text goes through the coloured insertion,
// so inserted text is coloured like typed text. A locked editor's text is
// left alone.

#include "core/StepRunner.h"
#include "core/TextHelpers.h"
#include "editor/EditorCommands.h"
#include "editor/IconListBox.h"
#include "editor/RTFEditor.h"
#include "editor/SyntaxScheme.h"
#include "mainwindow/TagDatabase.h"
#include "platform/RichTextBox.h"
#include "platform/RtfReader.h"
#include "platform/UiSeam.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QScopeGuard>
#include <QTextDocument>

using platform::RichTextBox;

namespace {

// The editor's own handling skips a step that fails.
modMain::StepRunner silentSteps() {
    return modMain::StepRunner(modMain::StepRunner::Mode::Silent);
}

bool isIndentCharacter(char16_t ch) {
    return ch == u'\t' || ch == u' ';
}

} // namespace

int RTFEditor::caretRowOffset() const {
    return static_cast<int>(rtbText->LinesFromTop(SelStart()));
}

void RTFEditor::keepCaretRow(int offset) {
    const int drift = caretRowOffset() - offset;
    if (drift != 0)
        ScrollText(drift);
}

// Lines changed in place and left selected: the selection's end may lie far
// below the view, and showing it would scroll there and to its column. The
// view stays where it stood, across and down, with the caret's row kept
// where lines above it wrap anew: the lines counted are those on screen.
void RTFEditor::keepLinesInView(const ViewPlace& place, int row) {
    restoreViewPlace(place);
    keepCaretRow(row);
}

// ---- clipboard, deletion and undo ----

QString RTFEditor::selectionForOthers() const {
    return modMain::ReplacedAll(SelText(), u"\r\n", u"\n");
}

void RTFEditor::Copy() {
    const QString selected = selectionForOthers();
    if (!selected.isEmpty())
        QGuiApplication::clipboard()->setText(selected);
}

void RTFEditor::Cut() {
    const QString selected = selectionForOthers();
    if (selected.isEmpty() || Locked())
        return;
    QGuiApplication::clipboard()->setText(selected);
    const auto kind = m_changes.commandScope(RichTextBox::ChangeCut);
    InsertColoredText(QString());
}

void RTFEditor::Delete() {
    if (SelLength() == 0 || Locked())
        return;
    const auto kind = m_changes.commandScope(RichTextBox::ChangeDelete);
    InsertColoredText(QString());
}

void RTFEditor::Undo() {
    if (!Locked())
        silentSteps()([&] { rtbText->Undo(); });
}

bool RTFEditor::TakeBackSteps(int steps) {
    if (Locked() || rtbText->document()->availableUndoSteps() < steps)
        return false;
    silentSteps()([&] {
        for (int i = 0; i < steps; ++i)
            rtbText->Undo();
    });
    return true;
}

// The clipboard's plain text, or the text of its rich text; only the rich
// text goes through the RTF reader, so plain text that happens to begin with
// "{\rtf" is pasted as it stands.
QString RTFEditor::clipboardText() const {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (!data)
        return {};
    if (data->hasText() && !data->text().isEmpty())
        return data->text();
    for (const QString& format : {QStringLiteral("text/rtf"), QStringLiteral("application/rtf")}) {
        const QString rtf = QString::fromLatin1(data->data(format));
        if (platform::RtfReader::LooksLikeRtf(rtf))
            return platform::RtfReader::Read(rtf).text;
    }
    return {};
}

void RTFEditor::Paste() {
    const QString text = clipboardText();
    // Nothing to paste keeps the selection.
    if (text.isEmpty() || Locked())
        return;
    const int row = caretRowOffset();
    Freeze();
    {
        const auto unfreeze = qScopeGuard([this] { Unfreeze(); });
        const auto kind = m_changes.commandScope(RichTextBox::ChangePaste);
        InsertColoredText(text);
        keepCaretRow(row);
    }
    AnalyseCaretContext();
}

// ---- insertion ----

void RTFEditor::InsertTextBlock(const QString& sStart, const QString& sEnd, bool OverwriteSelection) {
    if (Locked())
        return;
    const int start = SelStart();
    InsertColoredText(OverwriteSelection ? sStart : sStart + SelText() + sEnd);
    silentSteps()([&] { rtbText->SetSelStart(start + editor::CrlfLength(sStart)); });
}

void RTFEditor::ReplaceRanges(const std::vector<std::pair<int, int>>& ranges, const QString& text) {
    replaceRanges(ranges, text, nullptr, false);
}

bool RTFEditor::ReplaceRangesLive(const std::vector<std::pair<int, int>>& ranges, const QString& text,
                                  modMain::LiveRun& run, bool cancelTakesBack) {
    return changeToldOnceIn(run, [&] { return replaceRanges(ranges, text, &run, cancelTakesBack); });
}

bool RTFEditor::replaceRanges(const std::vector<std::pair<int, int>>& ranges, const QString& text,
                              modMain::LiveRun* run, bool cancelTakesBack) {
    if (Locked() || ranges.empty())
        return true;
    const std::vector<std::pair<long, long>> boxRanges(ranges.begin(), ranges.end());
    const int selStart = SelStart();
    const int selLength = SelLength();
    Freeze();
    // The caret analysis runs once, for the selection the caller sets next,
    // not for every edit that moves the caret.
    m_suspendSelChange = true;
    const auto restore = qScopeGuard([this] {
        m_suspendSelChange = false;
        Unfreeze();
    });
    silentSteps()([&] { rtbText->SetSelStart(0); });
    using Cancel = platform::RichTextBox::CancelMidway;
    bool in = true;
    silentSteps()([&] {
        in =
            rtbText->ReplaceRanges(boxRanges, text, run, cancelTakesBack ? Cancel::TakeBack : Cancel::Finish);
    });
    if (!in)
        silentSteps()([&] { rtbText->SetSelection(selStart, selLength); });
    return in;
}

void RTFEditor::InsertTag(const QString& sTagName) {
    const QString startTag = QStringLiteral("<") + sTagName + QStringLiteral(">");
    const clsTag* definition = m_tagDatabase ? m_tagDatabase->TagDefinitions.Item(sTagName) : nullptr;
    if (!definition)
        InsertTextBlock(startTag, QString(), false);
    else if (definition->EndTagRequired)
        InsertTextBlock(startTag, QStringLiteral("</") + sTagName + QStringLiteral(">"), false);
    else
        InsertTextBlock(startTag, QString(), true);
}

// ---- indenting ----

bool RTFEditor::Indent() {
    if (Locked())
        return true;
    const int row = caretRowOffset();
    const int start = SelStart();
    const int end = start + SelLength();
    const int firstRow = LineFromChar(start);
    int lastRow = LineFromChar(end);
    if (firstRow == lastRow) {
        InsertColoredText(QStringLiteral("\t") + SelText());
        keepCaretRow(row);
        return true;
    }
    if (end == LineIndex(lastRow))
        --lastRow;
    const ViewPlace place = viewPlace();
    Freeze();
    const auto unfreeze = qScopeGuard([this] { Unfreeze(); });
    const int a = LineIndex(firstRow);
    const int b = LineIndex(lastRow + 1);
    const bool reachesEnd = b < 0;
    auto steps = silentSteps();
    steps([&] { rtbText->SetSelection(a, (reachesEnd ? TextLen() : b) - a); });
    const bool indented = ReplaceSelectionLive(
        QStringLiteral("Indenting..."), [&](const QString& block, const modMain::RunProgress& progress) {
            return editor::IndentedBlock(block, reachesEnd, progress);
        });
    if (indented)
        steps([&] { rtbText->SetSelection(a, SelStart() - a); });
    keepLinesInView(place, row);
    return true;
}

void RTFEditor::Unindent() {
    if (Locked())
        return;
    const int row = caretRowOffset();
    const int start = SelStart();
    const int end = start + SelLength();
    const int firstRow = LineFromChar(start);
    int lastRow = LineFromChar(end);
    auto steps = silentSteps();
    if (firstRow == lastRow) {
        // Only a caret: the blank after it at the start of a line, else the one before it.
        if (SelLength() != 0)
            return;
        const int at = start == LineIndex(firstRow) ? start : start - 1;
        const platform::SplitText text = rtbText->TextSplit();
        if (at < 0 || at >= static_cast<int>(text.size()) || !isIndentCharacter(text[at]))
            return;
        Freeze();
        const auto unfreeze = qScopeGuard([this] { Unfreeze(); });
        steps([&] { rtbText->SetSelection(at, 1); });
        InsertColoredText(QString());
        return;
    }
    if (end == LineIndex(lastRow))
        --lastRow;
    const ViewPlace place = viewPlace();
    Freeze();
    const auto unfreeze = qScopeGuard([this] { Unfreeze(); });
    const int a = LineIndex(firstRow);
    int b = LineIndex(lastRow + 1);
    if (b < 0)
        b = TextLen();
    steps([&] { rtbText->SetSelection(a, b - a); });
    // Lines with nothing to take away stay as they are: no change, no undo step.
    const bool unindented = ReplaceSelectionLive(
        QStringLiteral("Unindenting..."), [](const QString& block, const modMain::RunProgress& progress) {
            // Only taking characters away: the same length is the same text.
            std::optional<QString> lines = editor::UnindentedBlock(block, progress);
            return lines && lines->size() != block.size() ? lines : std::nullopt;
        });
    if (unindented)
        steps([&] { rtbText->SetSelection(a, SelStart() - a); });
    keepLinesInView(place, row);
}

// ---- tag navigation and selection ----

void RTFEditor::GotoNextTag() {
    const int caret = editor::NextTagCaret(QStringView(rtbText->TextCrlf()), SelStart());
    if (caret >= 0)
        silentSteps()([&] { rtbText->SetSelStart(caret); });
}

void RTFEditor::GotoPreviousTag() {
    const int caret = editor::PreviousTagCaret(QStringView(rtbText->TextCrlf()), SelStart());
    if (caret >= 0)
        silentSteps()([&] { rtbText->SetSelStart(caret); });
}

void RTFEditor::SelectTag() {
    if (TagStart() > 0 && TagEnd() > 0)
        silentSteps()([&] { rtbText->SetSelection(TagStart() - 1, TagEnd() - TagStart() + 1); });
}

void RTFEditor::SelectTagBlock() {
    const int caret = SelStart();
    const int firstVisible = FirstVisibleLine();
    m_suspendSelChange = true;
    Freeze();
    {
        // Painting and the caret analysis come back on every way out.
        const auto restore = qScopeGuard([&] {
            ScrollText(firstVisible - FirstVisibleLine());
            Unfreeze();
            m_suspendSelChange = false;
        });
        modMain::StepRunner steps;
        editor::TextRange block;
        if (!steps([&] { block = editor::FindTagBlock(QStringView(rtbText->TextCrlf()), caret); }))
            return;
        if (block.found() && !steps([&] { rtbText->SetSelection(block.start, block.length); }))
            return;
        if (SelLength() == 0 && !steps([&] { rtbText->SetSelStart(caret); }))
            return;
    }
    if (SelLength() == 0)
        platform::MsgBox(QStringLiteral("The cursor is not currently within a tag block."),
                         platform::vbInformation | platform::vbOKOnly);
}

// ---- search and loading ----

int RTFEditor::Find(const QString& bstrString, int vStart, int vEnd, int vOptions) {
    int found = -1;
    silentSteps()([&] { found = static_cast<int>(rtbText->Find(bstrString, vStart, vEnd, vOptions)); });
    return found;
}

void RTFEditor::LoadFile(const QString& bstrFilename, int vFileType) {
    rtbText->SetText(QString());
    SetSchemeFormat(SyntaxScheme::Text, false);
    rtbText->LoadFile(bstrFilename, vFileType);
}
