#pragma once

#include "core/KeptCopy.h"
#include "platform/Codec.h"
#include "platform/RichTextBoxDocument.h"

#include <QString>
#include <memory>

// One open document: what identifies it, whether it has unsaved changes and,
// while another document is shown in the editor, its stored editor state.
class clsDocument {
public:
    // Full path, or the untitled name ("document1.html") when never saved.
    QString fileName;
    // The coloured text with its own undo history: swapped into the one
    // editor while this document is shown, kept here while another is.
    std::unique_ptr<platform::RichTextBoxDocument> Text;
    // 0 HTML, 1 plain text, 2 Perl/CGI script, 3 style sheet, 4 ASP page.
    int DocType = 0;
    // True while the program itself replaces or recolours the editor text,
    // so that the change is not taken for the user's edit.
    bool Busy = true;
    // First visible line and selection, kept while another document is shown.
    int Line = 0;
    int SelStart = 0;
    int SelLength = 0;
    bool Modified = false;
    // The state the file had when it was read or last written here
    // (modMain::FileStateOf), so that a save asks before it replaces a file
    // another program changed since; for work kept when the program was
    // ended, the state noted with it. Empty for an untitled document.
    QString FileState;
    // Work opened from a copy kept when the program was ended: the copy,
    // which stays until the work is saved or given up.
    std::shared_ptr<modMain::KeptCopy> KeptCopy;
    // The copy an ending kept this work in: kept again (the keys typed
    // while the ending waited for a run handed over), it is written over.
    QString KeptIn;
    // The address that the document's relative links are resolved against
    // when it holds no BASE of its own: the web address it was downloaded
    // from, or the one the user gave it in the Summary view.
    QString BaseURL;
    // How the file was read, so that saving writes it back alike (the forms
    // of its characters with it); new documents are UTF-8.
    platform::TextEncoding Encoding = platform::TextEncoding::Utf8;
};
