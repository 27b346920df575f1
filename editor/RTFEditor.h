#pragma once

#include "editor/CaretContext.h"
#include "mainwindow/SourceEditorPort.h"

#include <QPointer>
#include <QString>
#include <QVariantHash>
#include <QWidget>
#include <memory>
#include <vector>

class EditorKeys;
class IconListBox;
class QScrollBar;
class TagDatabase;
class clsSpecialCharacter;

namespace platform {
class RichTextBox;
}

// The HTML source editor: one visible rich-text box that serves every open
// document in turn, a hidden one in which coloured pieces are built, the
// place of the special-character bar, and what a plain text box lacks: the
// caret context analysis, colouring while typing and coloured insertion,
// and the text, line and word properties the owner reads. Its events reach
// the owner as Change, KeyDown, MouseUp and SelChange.
class RTFEditor : public QWidget, public SourceEditorPort {
    Q_OBJECT
    // The key handling works on the editor's state and coloured insertion.
    friend class EditorKeys;

public:
    explicit RTFEditor(QWidget* parent = nullptr);
    ~RTFEditor() override;

    // Set by the owner.
    int DocType = editor::DocHtml;
    // Results of the caret analysis.
    QString CurrentTag;
    QString CurrentTagName;
    QString CurrentAttrName;
    bool CurrentTagComplete = false;
    QString OldCurrentAttrName;
    // Switches the owner sets from its settings.
    bool PopupTagList = false;
    bool PopupAttrList = false;
    bool SyntaxHighlighting = true;
    bool ShowSpecialCharacters = false;
    // While true the caret analysis still runs but SelChange is not raised.
    bool SkipSelChangeRaiseEvent = false;

    // The owner's pop-up list, whose events the editor handles; null for none.
    IconListBox* ILB() const { return m_ilb; }
    void setILB(IconListBox* list);
    // The owner's tag and attribute definitions, which fill the lists; null
    // for none (no list opens, no tag gets an end tag by completion).
    void setTagDatabase(const TagDatabase* tags);
    // While the completion list is open, the keys it answers to (accepting,
    // moving, closing) belong to the editor before any hot key of the window.
    bool ListTakesKey(int KeyCode, int Shift) const;

    // Stored design-time properties (only "Locked", default false).
    void ReadProperties(const QVariantHash& bag);
    void WriteProperties(QVariantHash& bag) const;

    // Methods.
    void AddSpecialCharacter(const clsSpecialCharacter& itmX);
    void Freeze();
    void Unfreeze();
    void Refresh();
    void RefreshColoring();
    void RefreshEditor();
    int ScrollText(int Lines);

    // Text and selection.
    QString Text() const override;
    void SetText(const QString& value);
    QString TextRTF() const override;
    void SetTextRTF(const QString& value);
    int TextLen() const override;
    int SelStart() const override;
    void SetSelStart(int value) override;
    int SelLength() const override;
    void SetSelLength(int value) override;
    QString SelText() const override;
    void SetSelText(const QString& value);

    // Lines and words.
    int Col() const;
    int Row() const;
    int FirstVisibleLine() const;
    int LineCount() const;
    int LineFromChar(int Pos) const;
    int LineIndex(int Row) const;
    QString LineText(int Row) const;
    int IndentLevel() const;
    int WordStart(int StartPos) const override;
    int WordEnd(int StartPos) const override;

    // Views on the caret analysis and the change tracking.
    int TagStart() const { return m_caret.tagStart; }
    int TagEnd() const { return m_caret.tagEnd; }
    int Context() const { return m_caret.context; }
    int SubContext() const { return m_caret.subContext; }
    int LastChangeType() const;

    // Settings.
    void SetFontName(const QString& value);
    void SetFontSize(int value);
    bool WordWrap() const;
    void SetWordWrap(bool value);
    bool Locked() const;
    void SetLocked(bool value);
    QWidget* hWnd() { return this; }

    // The constituent boxes, for the owner's focus handling and for tests.
    platform::RichTextBox* textBox() const { return rtbText; }
    platform::RichTextBox* tempBox() const { return rtbTemp; }
    int SpecialCharacterCount() const { return static_cast<int>(m_specialCharacters.size()); }

signals:
    void Change();
    void KeyDown(int& KeyCode, int& Shift);
    void MouseUp(int& Button, int& Shift, float& X, float& Y);
    void SelChange();
    // A property the container stores changed ("Text", "SelStart", "Locked", ...).
    void PropertyChanged(const QString& name);

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void AnalyseCaretContext();
    void applyCaret(const editor::CaretContext& result);
    void InsertColoredText(const QString& text);
    void insertIntoTag(const QString& text);
    void SetSchemeFormat(int Index, bool OnHidden);
    void ProtectAllText();
    int RecolorCurrentTag(int KeyCode, const QString& TypedText);
    QString coloredRtf(const QString& piece, bool showProgress) const;
    void takeTempFont();

    bool handleKeyPress(QKeyEvent* event);
    void handleKeyRelease(QKeyEvent* event);
    void handleMouseRelease(QMouseEvent* event);
    void closePopup();
    void layOut();

    // The pop-up list's events.
    void onListCancel(bool Escape);
    void onListClick(const QString& sCaption);
    void onListKeyDown(int& KeyCode, int& Shift);

    platform::RichTextBox* rtbText = nullptr;
    platform::RichTextBox* rtbTemp = nullptr;
    QScrollBar* HScroll = nullptr;
    QPointer<IconListBox> m_ilb;
    const TagDatabase* m_tagDatabase = nullptr;
    std::unique_ptr<EditorKeys> m_keys;

    editor::CaretContext m_caret;
    int m_typingColor = 0;
    std::vector<std::shared_ptr<clsSpecialCharacter>> m_specialCharacters;
    int m_barTop = 0;
    bool m_suspendSelChange = false;
    bool m_inSelChange = false;
    bool m_popupVisible = false;
    int m_popupStart = 0;
    int m_popupEnd = 0;
};
