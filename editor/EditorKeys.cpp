#include "editor/EditorKeys.h"

#include "editor/Completion.h"
#include "editor/IconListBox.h"
#include "editor/RTFEditor.h"
#include "editor/SyntaxScheme.h"
#include "mainwindow/TagDatabase.h"
#include "platform/RichTextBox.h"
#include "platform/VirtualKey.h"

#include <QApplication>
#include <QTextDocument>

using platform::vbCtrlMask;
using platform::vbShiftMask;

namespace {

constexpr int kListWidth = 150;
constexpr int kListRows = 5;

const QString kTagList = QStringLiteral("TAG");
const QString kAttributeList = QStringLiteral("ATTR");
const QString kValueList = QStringLiteral("VALUE");

std::function<void()>& beepFunction() {
    static std::function<void()> beep;
    return beep;
}

// Restores the editor's analysis switch however the accept ends.
class SuspendAnalysis {
public:
    explicit SuspendAnalysis(bool& flag) : m_flag(flag) { m_flag = true; }
    ~SuspendAnalysis() { m_flag = false; }
    SuspendAnalysis(const SuspendAnalysis&) = delete;
    SuspendAnalysis& operator=(const SuspendAnalysis&) = delete;

private:
    bool& m_flag;
};

} // namespace

void EditorKeys::SetBeep(std::function<void()> beep) {
    beepFunction() = std::move(beep);
}

void EditorKeys::beep() {
    if (beepFunction())
        beepFunction()();
    else
        QApplication::beep();
}

bool EditorKeys::html() const {
    return e.DocType == editor::DocHtml || e.DocType == editor::DocAsp;
}

// ---- key down ----

void EditorKeys::KeyDown(int& KeyCode, int Shift, QChar typed, bool typesText) {
    if (e.m_popupVisible)
        popupKeyDown(KeyCode, Shift, typed, typesText);
    if (KeyCode != 0 && typesText && stepsOverCloser(typed)) {
        KeyCode = 0;
        return;
    }
    editorKeys(KeyCode, Shift, typed);
}

// A ">" or closing quote typed right before the one a completion wrote there
// moves the caret past it, and so does the ">" that finishes typing the end
// tag a completion wrote right after the caret (the typed "</b" goes): the
// user types the tag as a whole, and the completion must not leave any of it
// twice.
bool EditorKeys::stepsOverCloser(QChar typed) {
    if (typed != u'>' && typed != u'"')
        return false;
    QTextCursor caret = e.rtbText->textCursor();
    if (caret.hasSelection())
        return false;
    QTextDocument& document = *e.rtbText->document();
    const int at = caret.position();
    if (const int length = m_closers.TakeEndTag(document, at, typed)) {
        caret.setPosition(at - (length - 1));
        caret.setPosition(at, QTextCursor::KeepAnchor);
        caret.removeSelectedText();
        caret.setPosition(caret.position() + length);
        e.rtbText->setTextCursor(caret);
        return true;
    }
    if (!m_closers.Take(document, at, typed))
        return false;
    e.rtbText->SetSelStart(e.SelStart() + 1);
    return true;
}

void EditorKeys::popupKeyDown(int& KeyCode, int Shift, QChar typed, bool typesText) {
    const editor::PopupKey action = editor::ClassifyPopupKey(KeyCode, Shift, typed, typesText);
    switch (action) {
    case editor::PopupKey::Close:
        e.closePopup();
        break;
    case editor::PopupKey::Accept:
        accept(KeyCode);
        break;
    case editor::PopupKey::Grow:
        // A typed character replaces the selection.
        e.m_popupEnd += 1 - e.SelLength();
        break;
    case editor::PopupKey::Ignore:
        break;
    case editor::PopupKey::Up:
    case editor::PopupKey::Down:
    case editor::PopupKey::PageUp:
    case editor::PopupKey::PageDown:
        moveInList(action);
        KeyCode = 0;
        break;
    }
}

bool EditorKeys::ListTakesKey(int KeyCode, int Shift) const {
    if (!e.m_popupVisible)
        return false;
    const editor::PopupKey action = editor::ClassifyPopupKey(KeyCode, Shift, QChar(), false);
    return action != editor::PopupKey::Ignore && action != editor::PopupKey::Grow;
}

void EditorKeys::moveInList(editor::PopupKey action) {
    IconListBox* list = e.m_ilb;
    if (!list)
        return;
    if (action == editor::PopupKey::Up)
        list->Up();
    else if (action == editor::PopupKey::Down)
        list->Down();
    else if (action == editor::PopupKey::PageUp)
        list->PageUp();
    else
        list->PageDown();
}

// Writes the list's selected item over the word typed since the list opened,
// when the typed word or the user's own choice names it. Otherwise, and
// always in a comment, the list only closes and the key goes on to do what
// it does anyway: what was typed stays as typed.
void EditorKeys::accept(int& KeyCode) {
    IconListBox* list = e.m_ilb;
    const bool space = KeyCode == 32;
    const clsIconListBoxItem* item = list ? list->Item(list->SelectedItem()) : nullptr;
    if (!item || e.m_caret.context == editor::CtxComment ||
        !editor::AcceptsRow(typedWord(), item->Caption, list->SelectionPicked(), space)) {
        e.closePopup();
        return;
    }
    const bool tagList = list->ListType == kTagList;
    const clsAttribute* valuesToOffer = nullptr;
    {
        SuspendAnalysis suspended(e.m_suspendSelChange);
        e.Freeze();
        e.rtbText->SetSelection(e.m_popupStart, std::max(0, e.m_popupEnd - e.m_popupStart));
        if (tagList)
            acceptTag(item->Caption, space);
        else if (list->ListType == kValueList)
            e.InsertColoredText(item->Caption);
        else
            valuesToOffer = acceptAttribute(*item);
        e.Unfreeze();
    }
    e.closePopup();
    if (!(tagList && space))
        KeyCode = 0;
    e.AnalyseCaretContext();
    if (valuesToOffer)
        openValueList(*valuesToOffer);
}

// The word typed since the list opened: what an accept replaces.
QString EditorKeys::typedWord() const {
    if (e.m_popupEnd <= e.m_popupStart || e.m_popupStart < 0)
        return {};
    return QString::fromStdU16String(
        e.rtbText->TextSplit().copy(size_t(e.m_popupStart), size_t(e.m_popupEnd)));
}

// The typed "<word" becomes the tag, with its end tag when the definition
// requires one. After Space the caret stays right after the name, where the
// blank goes; otherwise it goes after the start tag.
void EditorKeys::acceptTag(const QString& name, bool keepInsideTag) {
    e.rtbText->SetSelection(e.m_popupStart - 1, std::max(0, e.m_popupEnd - e.m_popupStart) + 1);
    const int insertedAt = e.rtbText->textCursor().selectionStart();
    const QString completion = editor::TagCompletionText(name, e.m_tagDatabase);
    e.InsertColoredText(completion);
    e.m_suspendSelChange = true; // the insertion switched the analysis back on
    e.rtbText->SetSelStart(e.m_popupStart + name.size() + (keepInsideTag ? 0 : 1));
    QTextDocument& document = *e.rtbText->document();
    if (keepInsideTag)
        m_closers.Add(document, e.rtbText->textCursor().position());
    if (const int endTag = int(completion.indexOf(QStringLiteral("</"))); endTag > 0)
        m_closers.Add(document, insertedAt + endTag, int(completion.size()) - endTag);
}

// Returns the attribute's definition when its proposed values are to be
// offered next: the caret stands between the quotes of its new value.
const clsAttribute* EditorKeys::acceptAttribute(const clsIconListBoxItem& item) {
    const clsAttribute* definition =
        e.m_tagDatabase ? e.m_tagDatabase->AttributeDefinitions.Item(item.Key) : nullptr;
    const editor::AttributeCompletion completion =
        editor::CompleteAttribute(item.Caption, definition ? definition->Style : QString());
    // The tag is written anew around the attribute: a ">" that a tag
    // completion wrote ahead is still one to step over afterwards.
    QTextDocument& document = *e.rtbText->document();
    const auto tagEnd = [&] {
        return document.find(QStringLiteral(">"), e.rtbText->textCursor().selectionEnd()).selectionStart();
    };
    const int endBefore = tagEnd();
    const bool closerAhead = endBefore >= 0 && m_closers.Holds(document, endBefore);
    e.InsertColoredText(completion.text);
    e.m_suspendSelChange = true;
    if (closerAhead && tagEnd() >= 0)
        m_closers.Add(document, tagEnd());
    if (!completion.caretBetweenQuotes)
        return nullptr;
    e.rtbText->SetSelStart(std::max(0, e.SelStart() - 1));
    m_closers.Add(*e.rtbText->document(), e.rtbText->textCursor().position());
    return definition && !definition->Defaults.isEmpty() ? definition : nullptr;
}

// ---- keys for every document ----

void EditorKeys::editorKeys(int& KeyCode, int Shift, QChar typed) {
    if (KeyCode == 0)
        return;
    if (Shift == vbCtrlMask) {
        controlKey(KeyCode);
        return;
    }
    if (KeyCode == 13 && Shift == 0) {
        autoIndent(KeyCode);
        return;
    }
    if (Shift & ~vbShiftMask)
        return;
    // Rows for characters go by the character typed, so that they hold on
    // any keyboard layout, not only where "<" is Shift and ",".
    const bool css = e.DocType == editor::DocStyleSheet;
    const int ctx = e.m_caret.context;
    const int sub = e.m_caret.subContext;
    switch (typed.unicode()) {
    case u' ':
        if (Shift == 0 && KeyCode == 32)
            typedBlank(KeyCode);
        break;
    case u'#':
        typedHash();
        break;
    case u';':
    case u':':
        if (css || (html() && ctx == editor::CtxStyleBlock))
            setTypingColor(SyntaxScheme::Text);
        break;
    case u'<':
        typedLessThan();
        break;
    case u'>':
        typedGreaterThan(KeyCode);
        break;
    case u'{':
        if (css || (html() && ctx == editor::CtxStyleBlock && sub == 0))
            setTypingColor(SyntaxScheme::StyleSheetDelimiters);
        break;
    case u'}':
        if (css || (html() && (sub == editor::SubStyleProperty || sub == editor::SubStyleValue)))
            setTypingColor(SyntaxScheme::StyleSheetDelimiters);
        break;
    case u'"':
        if (html() && e.SyntaxHighlighting && sub == editor::SubUnquotedValue)
            e.SetSchemeFormat(SyntaxScheme::Text, false);
        break;
    default:
        break;
    }
}

void EditorKeys::setTypingColor(int entry) {
    if (e.SyntaxHighlighting)
        e.m_typingColor = entry;
}

void EditorKeys::controlKey(int& KeyCode) {
    switch (KeyCode) {
    case 38:
        e.GotoPreviousTag();
        break;
    case 40:
        e.GotoNextTag();
        break;
    case 67:
        e.Copy();
        break;
    case 86:
        e.Paste();
        break;
    case 88:
        e.Cut();
        break;
    case 90:
        e.Undo();
        break;
    default:
        return;
    }
    KeyCode = 0;
}

// A new line starts with as many Tabs as the caret's line does before the caret.
void EditorKeys::autoIndent(int& KeyCode) {
    const int tabs = editor::LeadingTabs(e.rtbText->TextSplit(), e.SelStart());
    KeyCode = 0;
    e.rtbText->SetSelText(QStringLiteral("\r\n") + QString(tabs, u'\t'));
}

// "<" outside every construct starts a tag in the tag look and may open the
// tag list; inside a tag of an HTML document it is misplaced. In script and
// style content it is an operator or a selector's sign, never a tag.
void EditorKeys::typedLessThan() {
    if (!html())
        return;
    if (e.m_caret.context & (editor::CtxScriptBlock | editor::CtxStyleBlock))
        return;
    if (e.m_caret.blockContent != 0) {
        // Code, not a tag: it looks like the code around it, whatever look the neighbouring text has.
        if (e.SyntaxHighlighting)
            e.SetSchemeFormat(SyntaxScheme::Text, false);
        return;
    }
    if (e.m_caret.tagStart == 0) {
        e.SetSchemeFormat(e.SyntaxHighlighting ? SyntaxScheme::Tags : SyntaxScheme::Text, false);
        if (e.PopupTagList)
            openTagList();
        return;
    }
    const int ctx = e.m_caret.context;
    if (e.DocType == editor::DocHtml && (ctx == editor::CtxTag || ctx == editor::CtxDeclaration))
        beep();
}

// ">" in plain text of an HTML document is misplaced; one that ends a tag
// gives the tag its colour when it does not have it yet.
void EditorKeys::typedGreaterThan(int& KeyCode) {
    if (!html())
        return;
    const int ctx = e.m_caret.context;
    // In script or style content ">" is an operator or a selector's sign.
    if (e.DocType == editor::DocHtml && ctx == editor::CtxText && e.m_caret.blockContent == 0)
        beep();
    if (ctx == editor::CtxTag || ctx == editor::CtxDeclaration)
        KeyCode = e.RecolorCurrentTag(KeyCode, QStringLiteral(">"));
}

// A blank that ends a tag's name gives the tag its colour, then may open the
// list of the tag's attributes.
void EditorKeys::typedBlank(int& KeyCode) {
    if (!html())
        return;
    const int ctx = e.m_caret.context;
    if ((ctx == editor::CtxTag || ctx == editor::CtxDeclaration) && e.m_caret.subContext == 0)
        KeyCode = e.RecolorCurrentTag(KeyCode, QStringLiteral(" "));
    if (e.PopupAttrList)
        openAttributeList(KeyCode == 0);
}

// "#" starts a comment in a Perl script unless it stands inside a string.
void EditorKeys::typedHash() {
    if (e.DocType != editor::DocPerl || e.m_caret.context != editor::CtxText)
        return;
    const platform::SplitText text = e.rtbText->TextSplit();
    int quotes = 0;
    for (int i = std::min(e.SelStart(), static_cast<int>(text.size())); i > 0 && text[i - 1] != u'\n'; --i) {
        if (text[i - 1] == u'"')
            ++quotes;
    }
    if (quotes % 2 == 0)
        setTypingColor(SyntaxScheme::Comments);
}

// ---- the lists ----

void EditorKeys::openTagList() {
    IconListBox* list = e.m_ilb;
    if (!list || !e.m_tagDatabase)
        return;
    if (list->ListType != kTagList) {
        list->Clear();
        for (const editor::CompletionEntry& entry : editor::TagListEntries(*e.m_tagDatabase))
            list->Add(entry.icon, entry.caption, entry.key);
        list->ListType = kTagList;
    }
    showList(kTagList, false);
}

void EditorKeys::openAttributeList(bool blankInText) {
    IconListBox* list = e.m_ilb;
    if (!list || !e.m_tagDatabase || e.m_caret.subContext == editor::SubQuotedValue)
        return;
    const platform::SplitText text = e.rtbText->TextSplit();
    const size_t after = static_cast<size_t>(e.SelStart());
    if (after < text.size() && text[after] != u' ' && text[after] != u'>')
        return;
    const clsTag* tag = e.m_tagDatabase->TagDefinitions.Item(e.CurrentTagName);
    if (!tag)
        return;
    const QString listType = kAttributeList + tag->Name;
    if (list->ListType != listType) {
        list->Clear();
        for (const editor::CompletionEntry& entry : editor::AttributeListEntries(*e.m_tagDatabase, *tag))
            list->Add(entry.icon, entry.caption, entry.key);
        list->ListType = listType;
    }
    showList(listType, blankInText);
}

// The proposed values of the attribute whose quotes hold the caret; the
// value typed starts at the caret.
void EditorKeys::openValueList(const clsAttribute& attribute) {
    IconListBox* list = e.m_ilb;
    if (!list)
        return;
    list->Clear();
    for (const editor::CompletionEntry& entry : editor::ValueListEntries(attribute))
        list->Add(entry.icon, entry.caption, entry.key);
    showList(kValueList, true);
}

// Shows the filled list under the caret; the word starts just after the
// "<" or blank that opened it.
void EditorKeys::showList(const QString& listType, bool blankInText) {
    IconListBox* list = e.m_ilb;
    if (list->Count() == 0)
        return;
    placeList();
    list->ListType = listType;
    list->setSelectedItem(0);
    list->setFirstVisible(1);
    list->setIsVisible(true);
    e.m_popupVisible = true;
    e.m_popupStart = e.SelStart() + (blankInText ? 0 : 1);
    e.m_popupEnd = e.m_popupStart;
}

// Under the caret's line, or above it when the window has no room below;
// never past the window's right edge.
void EditorKeys::placeList() {
    IconListBox* list = e.m_ilb;
    const int height = list->CalcHeight(kListRows);
    const QWidget* viewport = e.rtbText->viewport();
    const QRect caret = e.rtbText->cursorRect();
    QPoint at = viewport->mapToGlobal(caret.bottomLeft() + QPoint(0, 1));
    if (const QWidget* parent = list->parentWidget()) {
        const QPoint inParent = parent->mapFromGlobal(at);
        if (inParent.y() + height > parent->height())
            at.setY(viewport->mapToGlobal(caret.topLeft()).y() - height - 1);
        const int overflow = inParent.x() + kListWidth - parent->width();
        if (overflow > 0)
            at.setX(at.x() - std::min(overflow, inParent.x()));
    }
    list->Move(at.x(), at.y(), kListWidth, height);
}

// ---- after the key ----

void EditorKeys::KeyUp(int KeyCode, int Shift) {
    if (e.m_popupVisible && (KeyCode == 37 || KeyCode == 39)) {
        const int caret = e.SelStart();
        if (caret < e.m_popupStart || caret + e.SelLength() > e.m_popupEnd)
            e.closePopup();
    }
    // A deletion after the caret moves no caret, so no analysis ran for it.
    if (Shift == 0 && KeyCode == 46 && e.LastChangeType() == platform::RichTextBox::ChangeDelete)
        e.AnalyseCaretContext();
}

void EditorKeys::CharacterTyped(QStringView typed) {
    if (!platform::TypesPrintable(typed) || typed.front() == u'"' || typed.front() == u'<')
        return;
    e.SetSchemeFormat(e.m_typingColor, false);
}

void EditorKeys::FocusLost(const QWidget* newFocus) {
    const QWidget* list = e.m_ilb;
    if (list && newFocus && (newFocus == list || list->isAncestorOf(newFocus)))
        return;
    e.closePopup();
}
