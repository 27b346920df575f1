/*
 * Builds a shown window holding an RTFEditor with an IconListBox as its pop-up list, and puts
 * focus in the editor's text box so that key tests start where a user would. entriesOf turns the
 * editor's coloured text into one syntax scheme entry per character. It does this by matching each
 * rich run's bold, italic and colour against the current scheme. repeat and join build the
 * expected vectors that tests compare with it.
 */
#pragma once

#include "editor/IconListBox.h"
#include "editor/RTFEditor.h"
#include "editor/SyntaxScheme.h"
#include "platform/RichTextBox.h"
#include "tests/core/QtPrinters.h"

#include <QTest>
#include <initializer_list>
#include <vector>

namespace editortest {

// An editor as the main window holds it: shown, with its pop-up list.
struct EditorFixture {
    // The editor and the list are created with window as their parent, so Qt destroys them with it
    // and the raw pointers below need no delete.
    QWidget window;
    RTFEditor* editor;
    IconListBox* list;

    EditorFixture() {
        window.resize(640, 480);
        editor = new RTFEditor(&window);
        editor->setGeometry(0, 0, 640, 480);
        list = new IconListBox(&window);
        editor->setILB(list);
        window.show();
        editor->textBox()->setFocus();
    }

    void type(const QString& keys) { QTest::keyClicks(editor->textBox(), keys); }
};

// The scheme entry whose look each character has (-1: none of them).
inline std::vector<int> entriesOf(const RTFEditor& e) {
    std::vector<int> out;
    const platform::RichTextBox* box = e.textBox();
    // characterCount includes the document's closing paragraph separator, so subtracting one reads
    // exactly the text.
    const platform::RtfDocument doc = box->RichRange(0, box->document()->characterCount() - 1);
    const SyntaxScheme& scheme = modMain::CurrentSyntaxScheme();
    for (const platform::RtfRun& run : doc.runs) {
        int entry = -1;
        // The first entry whose look matches wins, so two scheme entries with the same bold,
        // italic and colour would both report the lower index.
        for (int i = 0; i < SyntaxScheme::EntryCount; ++i) {
            const SyntaxSchemeEntry& look = scheme[i];
            if (look.Bold == run.format.bold && look.Italic == run.format.italic &&
                look.Color == run.format.color) {
                entry = i;
                break;
            }
        }
        // A run of length n adds n copies of its entry, which keeps the vector at one element per
        // character of the document.
        out.insert(out.end(), static_cast<size_t>(run.length), entry);
    }
    return out;
}

inline std::vector<int> repeat(int entry, int n) {
    return std::vector<int>(static_cast<size_t>(n), entry);
}

inline std::vector<int> join(std::initializer_list<std::vector<int>> parts) {
    std::vector<int> out;
    for (const auto& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

} // namespace editortest
