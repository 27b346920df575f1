#include "editor/RTFEditor.h"

#include "core/LiveRun.h"
#include "core/TextHelpers.h"
#include "core/WorkAside.h"
#include "core/modGDI.h"
#include "editor/CharacterBar.h"
#include "editor/ColoredInsertion.h"
#include "editor/Colorizer.h"
#include "editor/Completion.h"
#include "editor/EditorCommands.h"
#include "editor/EditorKeys.h"
#include "editor/EditorNameCase.h"
#include "editor/IconListBox.h"
#include "editor/SyntaxScheme.h"
#include "editor/WordLetters.h"
#include "mainwindow/SpecialCharacters.h"
#include "platform/RichTextBox.h"
#include "platform/VirtualKey.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <algorithm>
#include <cmath>

using platform::RichTextBox;

namespace {

// Height of the special-character bar under the text.
constexpr int kBarHeight = 37;

// Runs a cleanup on every way out of a scope, so that painting comes back on
// and the caret analysis is never left switched off.
template <class F> class ScopeExit {
public:
    explicit ScopeExit(F f) : m_f(std::move(f)) {}
    ~ScopeExit() { m_f(); }
    ScopeExit(const ScopeExit&) = delete;
    ScopeExit& operator=(const ScopeExit&) = delete;

private:
    F m_f;
};

// Steps that the editor's own handling skips when they fail.
template <class F> void skipOnError(F step) {
    try {
        step();
    } catch (...) {
    }
}

} // namespace

RTFEditor::RTFEditor(QWidget* parent) : QWidget(parent), m_keys(std::make_unique<EditorKeys>(*this)) {
    rtbText = new RichTextBox(this);
    rtbTemp = new RichTextBox(this);
    rtbTemp->hide();
    HScroll = new QScrollBar(Qt::Horizontal, this);
    HScroll->setPageStep(5);
    // The bar scrolls from 0 at the left end down to a negative value.
    HScroll->setInvertedAppearance(true);
    HScroll->hide();
    m_bar = std::make_unique<CharacterBar>(this);
    setMouseTracking(true);
    connect(HScroll, &QScrollBar::valueChanged, this, &RTFEditor::layOutBar);
    rtbText->installEventFilter(this);
    rtbText->viewport()->installEventFilter(this);
    HScroll->installEventFilter(this);
    // A click on the box's scroll bars leaves the typed word behind.
    rtbText->verticalScrollBar()->installEventFilter(this);
    rtbText->horizontalScrollBar()->installEventFilter(this);
    connect(rtbText, &RichTextBox::Change, this, [this] {
        if (m_inSelChange)
            return;
        if (m_changeHeld)
            *m_changeHeld = true;
        else
            emit Change();
    });
    connect(rtbText, &RichTextBox::SelChange, this, &RTFEditor::AnalyseCaretContext);
    connect(rtbText, &RichTextBox::Changing, this, &RTFEditor::onChangeNotice);
    setFocusProxy(rtbText);
}

RTFEditor::~RTFEditor() = default;

void RTFEditor::setILB(IconListBox* list) {
    closePopup();
    if (m_ilb)
        disconnect(m_ilb, nullptr, this, nullptr);
    m_ilb = list;
    if (!list)
        return;
    list->setFocusTarget(rtbText);
    connect(list, &IconListBox::Cancel, this, &RTFEditor::onListCancel);
    connect(list, &IconListBox::Click, this, &RTFEditor::onListClick);
    connect(list, &IconListBox::KeyDown, this, &RTFEditor::onListKeyDown);
}

void RTFEditor::setTagDatabase(const TagDatabase* tags) {
    closePopup();
    m_tagDatabase = tags;
    // The definitions may have been read again: the list fills anew.
    if (m_ilb)
        m_ilb->ListType.clear();
}

bool RTFEditor::ListTakesKey(int KeyCode, int Shift) const {
    return m_keys->ListTakesKey(KeyCode, Shift);
}

// ---- stored properties and layout ----

void RTFEditor::ReadProperties(const QVariantHash& bag) {
    const bool locked = bag.value(QStringLiteral("Locked"), false).toBool();
    rtbText->SetLocked(locked);
    if (locked)
        rtbText->SetBackColor(modGDI::GetSystemColor(modGDI::COLOR_BTNFACE));
}

void RTFEditor::WriteProperties(QVariantHash& bag) const {
    if (rtbText->Locked())
        bag.insert(QStringLiteral("Locked"), true);
    else
        bag.remove(QStringLiteral("Locked"));
}

void RTFEditor::resizeEvent(QResizeEvent*) {
    layOut();
}

void RTFEditor::layOut() {
    if (!ShowSpecialCharacters) {
        rtbText->setGeometry(0, 0, width(), height());
        HScroll->hide();
        layOutBar();
        return;
    }
    const int barHeight = HScroll->sizeHint().height();
    HScroll->setGeometry(0, height() - barHeight, width(), barHeight);
    const int columns = (SpecialCharacterCount() + 1) / 2;
    if (columns * CharacterBar::CellSize > width()) {
        // The bar scrolls from 0 towards a negative column offset.
        HScroll->setRange(width() / CharacterBar::CellSize - columns, 0);
        HScroll->show();
        rtbText->setGeometry(0, 0, width(), std::max(0, height() - barHeight - kBarHeight));
    } else {
        HScroll->setRange(0, 0);
        HScroll->hide();
        rtbText->setGeometry(0, 0, width(), std::max(0, height() - kBarHeight));
    }
    layOutBar();
}

void RTFEditor::layOutBar() {
    m_bar->setShown(ShowSpecialCharacters);
    m_bar->setGeometry(width(), height(), HScroll->isHidden() ? 0 : HScroll->height(), HScroll->value());
}

void RTFEditor::AddSpecialCharacter(const clsSpecialCharacter& itmX) {
    m_bar->Add(itmX);
}

int RTFEditor::SpecialCharacterCount() const {
    return m_bar->Count();
}

void RTFEditor::Refresh() {
    update();
    layOut();
}

void RTFEditor::RefreshEditor() {
    rtbText->Refresh();
}

int RTFEditor::ScrollText(int Lines) {
    int result = 0;
    skipOnError([&] { result = static_cast<int>(rtbText->LineScroll(Lines)); });
    return result;
}

void RTFEditor::Freeze() {
    rtbText->Freeze();
}

void RTFEditor::Unfreeze() {
    rtbText->Unfreeze();
}

// ---- caret analysis ----

void RTFEditor::AnalyseCaretContext() {
    if (m_suspendSelChange)
        return;
    m_inSelChange = true;
    OldCurrentAttrName = CurrentAttrName;
    const bool markup = DocType == editor::DocHtml || DocType == editor::DocAsp;
    const platform::TextMarks* comments =
        markup ? &rtbText->Document()->marks(editor::CommentMarkers()) : nullptr;
    const platform::TextMarks* blocks =
        markup ? &rtbText->Document()->marks(editor::BlockMarkers()) : nullptr;
    applyCaret(editor::AnalyseCaret(rtbText->TextSplit(), static_cast<int>(rtbText->SelStart()), DocType,
                                    CurrentTagComplete, comments, blocks));
    if (m_popupVisible && m_ilb)
        m_ilb->Find(popupWord());
    const bool tagListShown = m_popupVisible && m_ilb && m_ilb->ListType == QLatin1String("TAG");
    m_typingColor =
        editor::ChooseTypingColor(m_caret, DocType, SyntaxHighlighting, tagListShown, !m_ilb.isNull());
    m_inSelChange = false;
    if (!SkipSelChangeRaiseEvent)
        emit SelChange();
}

// What the open list looks for: the tag or attribute name at the caret, or
// the part of a value typed since the value list opened.
QString RTFEditor::popupWord() const {
    if (m_ilb->ListType == QLatin1String("TAG"))
        return CurrentTagName;
    if (m_ilb->ListType == QLatin1String("VALUE")) {
        const int caret = static_cast<int>(rtbText->SelStart());
        if (caret <= m_popupStart)
            return {};
        const std::u16string typed = rtbText->TextSplit().copy(size_t(m_popupStart), size_t(caret));
        return QString::fromStdU16String(typed);
    }
    return CurrentAttrName;
}

void RTFEditor::applyCaret(const editor::CaretContext& result) {
    m_caret = result;
    CurrentTag = result.currentTag;
    CurrentTagName = result.currentTagName;
    CurrentAttrName = result.currentAttrName;
    CurrentTagComplete = result.currentTagComplete;
}

// ---- coloured insertion ----

void RTFEditor::SetSchemeFormat(int Index, bool OnHidden) {
    skipOnError([&] {
        const SyntaxSchemeEntry& entry = modMain::CurrentSyntaxScheme()[Index];
        RichTextBox::CharFormat format;
        format.Mask = RichTextBox::CFM_BOLD | RichTextBox::CFM_ITALIC | RichTextBox::CFM_COLOR;
        format.Effects =
            (entry.Bold ? RichTextBox::CFE_BOLD : 0u) | (entry.Italic ? RichTextBox::CFE_ITALIC : 0u);
        format.Color = entry.Color;
        (OnHidden ? rtbTemp : rtbText)->SetCharFormat(format, RichTextBox::SCF_SELECTION);
    });
}

void RTFEditor::ProtectAllText() {
    skipOnError([&] {
        rtbText->SetCharFormat({RichTextBox::CFM_PROTECTED, RichTextBox::CFE_PROTECTED, 0},
                               RichTextBox::SCF_ALL);
    });
}

namespace {

// The text with its CR LF line breaks made "\n", copied a stretch at a time
// with `progress` told between: a whole page's copy never holds the window.
// Nothing once told to stop.
std::optional<QString> singleBreaks(const QString& text, const modMain::RunProgress& progress) {
    constexpr qsizetype kStretch = qsizetype(1) << 20;
    QString out;
    out.reserve(text.size());
    for (qsizetype from = 0; from < text.size();) {
        if (progress && !progress(from, text.size()))
            return std::nullopt;
        qsizetype to = std::min(text.size(), from + kStretch);
        if (to < text.size() && text[to - 1] == u'\r')
            ++to; // a CR LF is never cut in two
        out += modMain::ReplacedAll(text.sliced(from, to - from), u"\r\n", u"\n");
        from = to;
    }
    return out;
}

} // namespace

// The piece's looks as the colouriser gives them: its text, the line breaks
// made single, and its runs of looks for the document kind, handed over as
// they are made (no RTF written or read). The whole text is coloured with
// the progress shown and as it is written: text already in the document is
// never rewritten by a recolouring. An inserted piece takes the tag case,
// unless the document's names keep their case. Nothing once `live` says to stop.
std::optional<platform::RtfDocument>
RTFEditor::coloredLooks(QString piece, bool wholeText, const modMain::RunProgress& live, int docType) const {
    // Making the line breaks single is the colouring's first step: the bar
    // stays at its start.
    const modMain::RunProgress writing = [&live](qint64, qint64 total) { return !live || live(0, total); };
    std::optional<QString> single = singleBreaks(piece, writing);
    piece = QString();
    if (!single)
        return std::nullopt;
    return modMain::ColorizeRuns(std::move(*single), docType < 0 ? DocType : docType, wholeText,
                                 !wholeText && !editor::NamesKeepCase(*this), live);
}

// Text built in the hidden box brings its font with it.
void RTFEditor::takeTempFont() {
    if (rtbText->font() != rtbTemp->font())
        rtbText->setFont(rtbTemp->font());
}

bool RTFEditor::coloursInsertion(const QString& text) const {
    return !text.isEmpty() && (DocType == editor::DocHtml || DocType == editor::DocAsp) && SyntaxHighlighting;
}

void RTFEditor::InsertColoredText(const QString& text) {
    if (const PutReplacement put = ColoredReplacement(text, {}))
        put(nullptr);
}

// Within a live run the caret passes through the pieces going in: it is
// analysed (and the window told) once, where it comes to rest. The change
// is told once the text is in: Cancel, which takes it out again, leaves the
// document as unchanged as it was; an ending tells it at once, that the
// document is kept with the text whole.
SourceEditorPort::PutReplacement RTFEditor::ColoredReplacement(const QString& text,
                                                               const modMain::RunProgress& live) {
    PutReplacement put = replacementPut(text, live);
    if (!put)
        return put;
    return [this, put](modMain::LiveRun* run) { return putLive(put, run); };
}

bool RTFEditor::putLive(const std::function<bool(modMain::LiveRun*)>& put, modMain::LiveRun* run) {
    if (!run)
        return put(nullptr);
    m_suspendSelChange = true;
    ScopeExit analyse([this] {
        m_suspendSelChange = false;
        AnalyseCaretContext();
    });
    return changeToldOnceIn(*run, [&] { return put(run); });
}

// An edit going in over a live run's loop turns tells the change once it is
// in: taken back by Cancel, it leaves the document as unchanged as it was;
// an ending tells it at once, that the document is kept with the edit.
bool RTFEditor::changeToldOnceIn(modMain::LiveRun& run, const std::function<bool()>& edit) {
    m_changeHeld = false;
    const auto tellChange = [this] {
        if (std::exchange(m_changeHeld, std::nullopt).value_or(false))
            emit Change();
    };
    run.KeepFirst(tellChange);
    ScopeExit release([this] { m_changeHeld.reset(); });
    const bool in = edit();
    if (in)
        tellChange();
    return in;
}

// The colouring and the reading of its colours are done here, where a live
// run can still stop them; what is returned only puts the text in. Text at
// a tag goes in with the tag, coloured as a whole. Text the colouriser
// fails on goes in uncoloured.
SourceEditorPort::PutReplacement RTFEditor::replacementPut(const QString& text,
                                                           const modMain::RunProgress& live) {
    if (!coloursInsertion(text))
        return [this, text](modMain::LiveRun* run) {
            bool put = true;
            skipOnError([&] { put = rtbText->SetSelText(text, run); });
            return put;
        };
    const bool atTag = m_caret.tagStart != 0;
    editor::TagRebuild plan;
    if (atTag)
        plan = editor::PlanTagRebuild(rtbText->TextSplit(), static_cast<int>(rtbText->SelStart()),
                                      static_cast<int>(rtbText->SelLength()), text, m_caret.tagStart,
                                      m_caret.tagEnd, m_caret.currentTagComplete);
    bool stopped = false;
    const modMain::RunProgress heard = [&](qint64 done, qint64 total) {
        stopped = live && !live(done, total);
        return !stopped;
    };
    std::optional<platform::RtfDocument> looks;
    skipOnError([&] { looks = coloredLooks(atTag ? plan.piece : text, false, heard); });
    if (stopped)
        return {};
    auto rich = std::make_shared<platform::RtfDocument>();
    if (looks)
        *rich = std::move(*looks);
    else
        rich->text = atTag ? plan.piece : text;
    return [this, atTag, plan, rich](modMain::LiveRun* run) {
        bool putIn = true;
        const auto put = [&] {
            skipOnError([&] {
                takeTempFont();
                putIn = rich->runs.empty() ? rtbText->SetSelText(rich->text, run)
                                           : rtbText->SetSelRich(*rich, run);
            });
        };
        if (!atTag) {
            put();
            return putIn;
        }
        Freeze();
        m_suspendSelChange = true;
        ScopeExit restore([this] {
            m_suspendSelChange = false;
            Unfreeze();
        });
        const int start = SelStart();
        const int length = SelLength();
        skipOnError([&] { rtbText->SetSelection(plan.replaceStart, plan.replaceLength); });
        put();
        if (!putIn)
            skipOnError([&] { rtbText->SetSelection(start, length); });
        else if (plan.wholeTag)
            skipOnError([&] { rtbText->SetSelStart(plan.caretAfter); });
        return putIn;
    };
}

bool RTFEditor::ReplaceSelectionLive(const QString& label, const SelectionWork& work) {
    if (Locked())
        return false;
    PutReplacement put;
    // The work fills the first half of the bar, the colouring the second;
    // the selection is read first, the bar at its start.
    const auto build = [&](const modMain::RunProgress& progress) {
        const std::optional<QString> selected = TextLive(
            SelStart(), SelLength(), [&progress](qint64, qint64 total) { return progress(0, total); });
        if (!selected)
            return false;
        const std::optional<QString> text = work(*selected, modMain::PartOf(progress, 0, 2));
        if (!text || !progress(1, 2))
            return false;
        put = ColoredReplacement(*text, modMain::PartOf(progress, 1, 2));
        return put && progress(2, 2);
    };
    return modMain::RunWholePage(label, build, [&](modMain::LiveRun& run) { return put(&run); });
}

int RTFEditor::RecolorCurrentTag(int KeyCode, const QString& TypedText) {
    // Without a construct at the caret there is nothing to recolour; going on
    // would put the typed character at the start of the document.
    if (m_caret.tagStart == 0)
        return KeyCode;
    const int distance = caretRowOffset();
    const int c = SelStart();
    Freeze();
    ScopeExit unfreeze([this] { Unfreeze(); });
    skipOnError([&] { rtbText->SetSelStart(m_caret.tagStart); });
    QString name = CurrentTagName;
    if (name.startsWith(u'/'))
        name.remove(0, 1);
    const int category = modMain::TagCategory(name);
    const SyntaxSchemeEntry& entry = modMain::CurrentSyntaxScheme()[category];
    const RichTextBox::CharFormat look = rtbText->GetCharFormat(RichTextBox::SCF_SELECTION);
    const bool hasLook = ((look.Effects & RichTextBox::CFE_BOLD) != 0) == entry.Bold &&
                         ((look.Effects & RichTextBox::CFE_ITALIC) != 0) == entry.Italic &&
                         look.Color == entry.Color;
    int result = KeyCode;
    if (hasLook) {
        skipOnError([&] { rtbText->SetSelStart(c); });
    } else {
        result = 0;
        skipOnError([&] { rtbText->SetSelection(m_caret.tagStart - 1, c - (m_caret.tagStart - 1)); });
        InsertColoredText(rtbText->SelText() + TypedText);
    }
    keepCaretRow(distance);
    return result;
}

// The colouring and the reading of its colours run live, and a page set
// anew in its looks goes in over the run's loop turns, as an opened page
// does. Cancel or an ending while it is coloured changes nothing; Cancel
// while it goes in gives back the page as it was, an ending keeps it whole.
void RTFEditor::RefreshColoring() {
    QString plain = rtbText->Text();
    // Text set anew would take the user's undo steps with it.
    const bool relooks = rtbText->CanUndo();
    std::optional<platform::RtfDocument> looks;
    const auto build = [&](const modMain::RunProgress& progress) {
        if (!relooks && !colored())
            return true; // the text goes back as text
        looks = pageLooks(plain, DocType, progress);
        return looks.has_value();
    };
    modMain::RunWholePage(QStringLiteral("Refreshing the syntax highlighting..."), build,
                          [&](modMain::LiveRun& run) { return takeLooks(plain, looks, relooks, run); });
}

RTFEditor::ViewPlace RTFEditor::viewPlace() const {
    return {rtbText->verticalScrollBar()->value(), rtbText->horizontalScrollBar()->value()};
}

void RTFEditor::restoreViewPlace(const ViewPlace& place) {
    rtbText->verticalScrollBar()->setValue(place.vertical);
    rtbText->horizontalScrollBar()->setValue(place.horizontal);
}

bool RTFEditor::takeLooks(const QString& plain, const std::optional<platform::RtfDocument>& looks,
                          bool relooks, modMain::LiveRun& run) {
    // The text comes back the same, line for line, so the scroll bars'
    // positions give back the same first visible line without laying out
    // the whole document to count display lines.
    const ViewPlace place = viewPlace();
    const long start = rtbText->SelStart();
    const long length = rtbText->SelLength();
    // Text set anew is no longer protected; the text it replaces was, and
    // the change tracking must go on seeing every edit of it.
    const bool wasProtected = rtbText->IsProtected();
    Freeze();
    ScopeExit unfreeze([this] { Unfreeze(); });
    bool taken = true;
    if (relooks) {
        takeTempFont();
        taken = rtbText->Relook(*looks, [&run](qint64 done, qint64 total) { return run.Live(done, total); });
    } else {
        taken = sameTextAnew([&] {
            if (looks)
                return takeColoredPage(*looks, &run);
            rtbTemp->SetText(QString());
            SetSchemeFormat(SyntaxScheme::Text, true);
            // The text goes back as text: a document that happens to begin
            // with "{\rtf" must not be read as rich text.
            takeTempFont();
            SetSchemeFormat(SyntaxScheme::Text, false);
            return rtbText->SetText(plain, &run);
        });
    }
    if (wasProtected && !rtbText->IsProtected())
        ProtectAllText();
    rtbText->SetSelection(std::min<long>(start, rtbText->TextLen()), length);
    restoreViewPlace(place);
    return taken;
}

// The same characters set anew in other looks: the pieces going in change
// the text on their way, but the page ends as it was, so no change is told
// and the caret is analysed once, where the caller puts it.
bool RTFEditor::sameTextAnew(const std::function<bool()>& put) {
    m_changeHeld = false;
    m_suspendSelChange = true;
    ScopeExit release([this] {
        m_changeHeld.reset();
        m_suspendSelChange = false;
    });
    return put();
}

// The looks of a whole text (line breaks CR LF or "\n") in a document of
// kind `docType`: coloured, or all in the look of plain text where nothing
// is coloured. Nothing once `live` says to stop.
std::optional<platform::RtfDocument> RTFEditor::pageLooks(const QString& plain, int docType,
                                                          const modMain::RunProgress& live) const {
    if (colored(docType))
        return coloredLooks(plain, true, live, docType);
    const SyntaxSchemeEntry& entry = modMain::CurrentSyntaxScheme()[SyntaxScheme::Text];
    platform::RtfDocument looks;
    std::optional<QString> single = singleBreaks(plain, live);
    if (!single)
        return std::nullopt;
    looks.text = std::move(*single);
    looks.addRun(looks.text.size(), {entry.Bold, entry.Italic, entry.Color});
    return looks;
}

// ---- keys and mouse ----

bool RTFEditor::eventFilter(QObject* watched, QEvent* event) {
    if ((watched == rtbText->viewport() || watched == HScroll) && event->type() == QEvent::Enter)
        m_bar->Leave();
    if (watched == rtbText->viewport() && textAreaEvent(event))
        return true;
    if (watched == rtbText) {
        switch (event->type()) {
        case QEvent::KeyPress:
            return handleKeyPress(static_cast<QKeyEvent*>(event));
        case QEvent::KeyRelease:
            handleKeyRelease(static_cast<QKeyEvent*>(event));
            break;
        case QEvent::FocusOut:
            m_keys->FocusLost(QApplication::focusWidget());
            break;
        default:
            break;
        }
    } else if (watched == rtbText->viewport() && event->type() == QEvent::MouseButtonRelease) {
        handleMouseRelease(static_cast<QMouseEvent*>(event));
    } else if (event->type() == QEvent::MouseButtonPress &&
               (watched == rtbText->verticalScrollBar() || watched == rtbText->horizontalScrollBar())) {
        closePopup();
    }
    return QWidget::eventFilter(watched, event);
}

// Key down, then the typed character's look, then the box gets the key. A
// key consumed here (KeyCode set to 0) never reaches the box; a key the owner
// changed is handed to the box in its place. A key with no code of its own
// (é, ß, ф on their layouts) arrives as 0 and cannot be set to 0: it goes on
// to the box like any typed character.
bool RTFEditor::handleKeyPress(QKeyEvent* event) {
    const int original = platform::VirtualKeyCode(*event);
    int keyCode = original;
    int shift = platform::ShiftMask(event->modifiers());
    const QString typed = event->text();
    const QChar ch = typed.isEmpty() ? QChar() : typed.at(0);
    const bool typesText = platform::TypesPrintable(typed) &&
                           !(shift & (platform::vbCtrlMask | platform::vbAltMask)) && !Locked();
    m_keys->KeyDown(keyCode, shift, ch, typesText);
    emit KeyDown(keyCode, shift);
    if (keyCode == 0 && original != 0)
        return true;
    if (keyCode != original) {
        const int qtKey = platform::QtKeyFromVirtualKey(keyCode);
        const bool printable = (keyCode >= 'A' && keyCode <= 'Z') || (keyCode >= '0' && keyCode <= '9');
        QString typed = printable ? QString(QChar(keyCode)) : QString();
        if (printable && !(shift & platform::vbShiftMask))
            typed = typed.toLower();
        Qt::KeyboardModifiers mods;
        if (shift & platform::vbShiftMask)
            mods |= Qt::ShiftModifier;
        if (shift & platform::vbCtrlMask)
            mods |= Qt::ControlModifier;
        if (shift & platform::vbAltMask)
            mods |= Qt::AltModifier;
        QKeyEvent replacement(QEvent::KeyPress, qtKey, mods, typed);
        m_keys->CharacterTyped(typed);
        rtbText->removeEventFilter(this);
        QCoreApplication::sendEvent(rtbText, &replacement);
        rtbText->installEventFilter(this);
        return true;
    }
    m_keys->CharacterTyped(typed);
    return false;
}

void RTFEditor::handleKeyRelease(QKeyEvent* event) {
    if (!event->isAutoRepeat())
        m_keys->KeyUp(platform::VirtualKeyCode(*event), platform::ShiftMask(event->modifiers()));
}

void RTFEditor::handleMouseRelease(QMouseEvent* event) {
    closePopup();
    int button = 0;
    if (event->button() == Qt::LeftButton)
        button = 1;
    else if (event->button() == Qt::RightButton)
        button = 2;
    else if (event->button() == Qt::MiddleButton)
        button = 4;
    int shift = platform::ShiftMask(event->modifiers());
    float x = static_cast<float>(event->position().x());
    float y = static_cast<float>(event->position().y());
    emit MouseUp(button, shift, x, y);
}

void RTFEditor::closePopup() {
    if (!m_popupVisible)
        return;
    if (m_ilb)
        m_ilb->setIsVisible(false);
    m_popupVisible = false;
}

void RTFEditor::onListCancel(bool) {
    closePopup();
}

// A click on a row accepts it as Tab would.
void RTFEditor::onListClick(const QString&) {
    int keyCode = 9;
    int shift = 0;
    m_keys->KeyDown(keyCode, shift, QChar(), false);
    emit KeyDown(keyCode, shift);
    rtbText->setFocus();
}

void RTFEditor::onListKeyDown(int& KeyCode, int& Shift) {
    m_keys->KeyDown(KeyCode, Shift, editor::UsCharacter(KeyCode, Shift), false);
    emit KeyDown(KeyCode, Shift);
}

bool RTFEditor::colored(int docType) const {
    return docType != editor::DocText && SyntaxHighlighting;
}

bool RTFEditor::colored() const {
    return colored(DocType);
}

void RTFEditor::takeColoredPage(const platform::RtfDocument& looks) {
    takeColoredPage(looks, nullptr);
}

bool RTFEditor::takeColoredPage(const platform::RtfDocument& looks, modMain::LiveRun* run) {
    rtbTemp->SetText(QString());
    SetSchemeFormat(SyntaxScheme::Text, true);
    takeTempFont();
    return rtbText->SetTextRich(looks, run);
}

bool RTFEditor::ColorPageAhead(const QString& text, int docType, const modMain::RunProgress& progress) {
    m_pageAhead.reset();
    if (!colored(docType))
        return true;
    // With the box's one line break, as the box would hand it back: a pass
    // over the whole page, made aside.
    const std::optional<QString> single =
        modMain::StepAside(progress, 0, 1, [text] { return modMain::ConvertLineEnds(text, 1); });
    if (!single)
        return false;
    std::optional<platform::RtfDocument> looks = pageLooks(*single, docType, progress);
    if (!looks)
        return false;
    m_pageAhead = PageAhead{text, docType, std::move(*looks)};
    return true;
}

bool RTFEditor::ColoredAhead(const QString& text, int docType) const {
    return !colored(docType) || (m_pageAhead && m_pageAhead->docType == docType && m_pageAhead->text == text);
}

void RTFEditor::LoadText(const QString& value) {
    if (!colored()) {
        m_pageAhead.reset();
        SetText(value);
        return;
    }
    if (m_ilb)
        m_ilb->setIsVisible(false);
    m_popupVisible = false;
    Freeze();
    ScopeExit unfreeze([this] { Unfreeze(); });
    takeColoredPage(loadLooks(value));
    ProtectAllText();
    emit PropertyChanged(QStringLiteral("Text"));
}

bool RTFEditor::LoadText(const QString& value, modMain::LiveRun& run) {
    if (m_ilb)
        m_ilb->setIsVisible(false);
    m_popupVisible = false;
    Freeze();
    ScopeExit unfreeze([this] { Unfreeze(); });
    const bool put = putLive(
        [&](modMain::LiveRun* live) {
            if (colored())
                return takeColoredPage(loadLooks(value), live);
            m_pageAhead.reset();
            SetSchemeFormat(SyntaxScheme::Text, false);
            return rtbText->SetText(value, live);
        },
        &run);
    ProtectAllText();
    if (put)
        emit PropertyChanged(QStringLiteral("Text"));
    return put;
}

platform::RtfDocument RTFEditor::loadLooks(const QString& value) {
    std::optional<PageAhead> ahead = std::exchange(m_pageAhead, std::nullopt);
    if (ahead && ahead->docType == DocType && ahead->text == value)
        return std::move(ahead->looks);
    return *pageLooks(modMain::ConvertLineEnds(value, 1), DocType, {});
}

// ---- text and selection ----

QString RTFEditor::Text() const {
    return rtbText->Text();
}

void RTFEditor::AppendText(QString& out, qsizetype from, qsizetype length) const {
    const platform::SplitText text = rtbText->TextSplit();
    const auto part = [&](std::u16string_view piece, qsizetype start) {
        const qsizetype begin = std::clamp<qsizetype>(from - start, 0, qsizetype(piece.size()));
        const qsizetype end = std::clamp<qsizetype>(from + length - start, begin, qsizetype(piece.size()));
        out.append(QStringView(piece).mid(begin, end - begin));
    };
    part(text.head, 0);
    part(text.tail, qsizetype(text.head.size()));
}

void RTFEditor::SetText(const QString& value) {
    if (m_ilb)
        m_ilb->setIsVisible(false);
    m_popupVisible = false;
    SetSchemeFormat(SyntaxScheme::Text, false);
    rtbText->SetText(value);
    ProtectAllText();
    emit PropertyChanged(QStringLiteral("Text"));
}

QString RTFEditor::TextRTF() const {
    return rtbText->TextRTF();
}

std::optional<platform::RtfDocument> RTFEditor::TextLooks(const modMain::RunProgress& progress) const {
    return rtbText->TextLooks(progress);
}

void RTFEditor::SetTextRTF(const QString& value) {
    if (m_ilb)
        m_ilb->setIsVisible(false);
    m_popupVisible = false;
    SetSchemeFormat(SyntaxScheme::Text, false);
    rtbText->SetTextRTF(value);
    ProtectAllText();
    emit PropertyChanged(QStringLiteral("TextRTF"));
}

int RTFEditor::TextLen() const {
    return static_cast<int>(rtbText->TextLen());
}

int RTFEditor::SelStart() const {
    return static_cast<int>(rtbText->SelStart());
}

void RTFEditor::SetSelStart(int value) {
    rtbText->SetSelStart(value);
    emit PropertyChanged(QStringLiteral("SelStart"));
}

int RTFEditor::SelLength() const {
    return static_cast<int>(rtbText->SelLength());
}

void RTFEditor::SetSelLength(int value) {
    rtbText->SetSelLength(value);
    emit PropertyChanged(QStringLiteral("SelLength"));
}

void RTFEditor::SetSelection(int start, int length) {
    rtbText->SetSelection(start, length);
    emit PropertyChanged(QStringLiteral("SelStart"));
    emit PropertyChanged(QStringLiteral("SelLength"));
}

QString RTFEditor::SelText() const {
    return rtbText->SelText();
}

void RTFEditor::SetSelText(const QString& value) {
    if (m_ilb)
        m_ilb->setIsVisible(false);
    m_popupVisible = false;
    InsertColoredText(value);
    emit PropertyChanged(QStringLiteral("SelText"));
}

// ---- lines and words ----

int RTFEditor::Col() const {
    const platform::SplitText t = rtbText->TextSplit();
    const int caret = std::min(SelStart(), static_cast<int>(t.size()));
    int p = caret;
    while (p > 0 && t[p - 1] != u'\n')
        --p;
    return caret - p + 1;
}

int RTFEditor::Row() const {
    int row = 0;
    skipOnError([&] { row = static_cast<int>(rtbText->LineFromChar(-1)) + 1; });
    return row;
}

int RTFEditor::FirstVisibleLine() const {
    return static_cast<int>(rtbText->FirstVisibleLine());
}

int RTFEditor::LineCount() const {
    return static_cast<int>(rtbText->LineCount());
}

int RTFEditor::LineFromChar(int Pos) const {
    int line = 0;
    skipOnError([&] { line = static_cast<int>(rtbText->LineFromChar(Pos)) + 1; });
    return line;
}

int RTFEditor::LineIndex(int Row) const {
    int index = 0;
    skipOnError([&] { index = static_cast<int>(rtbText->LineIndex(Row - 1)); });
    return index;
}

QString RTFEditor::LineText(int Row) const {
    const int a = LineIndex(Row);
    if (a < 0)
        return {};
    // Neither a copy of the whole text nor a count of every display line: a
    // line's text is asked for on every Enter.
    const int b = LineIndex(Row + 1);
    const platform::CrlfText& all = rtbText->Document()->crlfText();
    QStringView line(all.piece(static_cast<std::size_t>(a),
                               b < 0 ? all.size() : static_cast<std::size_t>(std::max(a, b))));
    if (line.endsWith(u"\r\n"))
        line.chop(2);
    return line.toString();
}

int RTFEditor::IndentLevel() const {
    const QString line = LineText(LineFromChar(SelStart()));
    int tabs = 0;
    while (tabs < line.size() && line.at(tabs) == u'\t')
        ++tabs;
    return tabs;
}

// The word whose letter follows the caret (see editor::WordAt), 0-based
// [start, end); empty when none does. Words are read within a stretch
// around the caret, as long as any word a spelling list is asked for.
std::pair<int, int> RTFEditor::wordAfterCaret(int caret) const {
    constexpr int kReach = 256;
    const platform::SplitText t = rtbText->TextSplit();
    if (caret < 0 || caret >= static_cast<int>(t.size()))
        return {caret, caret};
    const int from = std::max(0, caret - kReach);
    const std::u16string around = t.copy(std::size_t(from), std::min(t.size(), std::size_t(caret + kReach)));
    const auto [start, end] =
        editor::WordAt(QStringView(around.data(), qsizetype(around.size())), caret - from);
    return {from + int(start), from + int(end)};
}

int RTFEditor::WordStart(int StartPos) const {
    const auto [start, end] = wordAfterCaret(StartPos);
    return start < end ? start + 1 : StartPos + 2;
}

int RTFEditor::WordEnd(int StartPos) const {
    const auto [start, end] = wordAfterCaret(StartPos);
    return start < end ? end : StartPos;
}

int RTFEditor::LastChangeType() const {
    return m_changes.LastChangeType();
}

// ---- settings ----

void RTFEditor::SetFontName(const QString& value) {
    skipOnError([&] {
        rtbTemp->SetText(QString());
        rtbTemp->SetFontName(value);
    });
}

void RTFEditor::SetFontSize(int value) {
    skipOnError([&] {
        rtbTemp->SetText(QString());
        rtbTemp->SetFontSize(value);
    });
}

void RTFEditor::SetFont(const QString& name, int size) {
    skipOnError([&] {
        rtbTemp->SetText(QString());
        rtbTemp->SetFontNameAndSize(name, size);
    });
}

bool RTFEditor::WordWrap() const {
    return rtbText->WordWrap();
}

void RTFEditor::SetWordWrap(bool value) {
    rtbText->SetWordWrap(value);
}

bool RTFEditor::Locked() const {
    return rtbText->Locked();
}

void RTFEditor::SetLocked(bool value) {
    rtbText->SetLocked(value);
    emit PropertyChanged(QStringLiteral("Locked"));
}
