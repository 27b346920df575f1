#pragma once

#include "editor/IconListBox.h"
#include "editor/RTFEditor.h"
#include "tests/core/QtPrinters.h"

#include <QString>

// Editor state written as text, for tables of cases: "\n" stands for a line
// break, "|" for the caret and "[" "]" for the ends of the selection (the
// caret then stands at the "]").
namespace editortest {

// Puts the text and the caret or selection the markup describes into the editor.
inline void setMarkup(RTFEditor& editor, const QString& markup) {
    QString text;
    int start = -1;
    int end = -1;
    for (const QChar ch : markup) {
        if (ch == u'|' || ch == u'[')
            start = static_cast<int>(text.size());
        else if (ch == u']')
            end = static_cast<int>(text.size());
        else if (ch == u'\n')
            text += QStringLiteral("\r\n");
        else
            text += ch;
    }
    editor.SetText(text);
    editor.SetSelStart(std::max(0, start));
    editor.SetSelLength(end > start ? end - start : 0);
}

// The editor's text with its caret or selection marked.
inline QString markup(const RTFEditor& editor) {
    QString text = editor.Text();
    const int start = editor.SelStart();
    const int length = editor.SelLength();
    if (length > 0) {
        text.insert(start + length, u']');
        text.insert(start, u'[');
    } else {
        text.insert(start, u'|');
    }
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

} // namespace editortest
