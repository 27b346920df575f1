#pragma once

#include "platform/Codec.h"

#include <QString>

// One open document: what identifies it, whether it has unsaved changes and,
// while another document is shown in the editor, its stored editor state.
class clsDocument {
public:
    // Full path, or the untitled name ("document1.html") when never saved.
    QString fileName;
    // The coloured text, kept only while another document is shown.
    QString TextRTF;
    // 0 HTML, 1 plain text, 2 Perl/CGI script, 3 style sheet, 4 ASP page.
    int DocType = 0;
    // True while the program itself replaces or recolours the editor text,
    // so that the change is not taken for the user's edit.
    bool Busy = true;
    int Line = 0;
    int SelStart = 0;
    int SelLength = 0;
    bool Modified = false;
    // How the file was read, so that saving writes it back alike; new
    // documents are UTF-8.
    platform::TextEncoding Encoding = platform::TextEncoding::Utf8;
};
