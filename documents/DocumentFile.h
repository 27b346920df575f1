#pragma once

#include "core/TextHelpers.h"
#include "core/TextWriteAside.h"
#include "documents/clsDocument.h"
#include "platform/Codec.h"

#include <QString>
#include <functional>
#include <optional>

// Reading and writing documents' files, apart from any window: the windows
// hand in the editor's text and show what comes back.
namespace DocumentFile {

// The line ends saving writes, from the setting "SaveFormat": 1 LF (also
// when there is no setting), 2 CR, any other value CR LF.
int SaveFormat();

// The text with every line end (CR LF, a lone CR or a lone LF) written as
// the saving format asks.
using modMain::ConvertLineEnds;

// The file's text and the encoding it was read in (UTF-16 with its byte
// order mark or as such text is without one, UTF-8 when its bytes are valid
// UTF-8, else Windows-1252; a page's or a style sheet's own charset
// declaration first, see modMain::DecodeDocument). Errors reach the caller as platform::VbError.
platform::DecodedText ReadDocumentFile(const QString& path);
// The same read and decoded on a thread of its own while the window stays
// live, under `label`: decoding a large page makes its whole text at once.
// Nothing when Cancel or an ending stopped it.
std::optional<platform::DecodedText> ReadDocumentFileLive(const QString& path, const QString& label);
// The same with the file's state as it was before the read (see
// modMain::FileStateOf), taken on that thread too: it reads the whole file.
struct ReadWithState {
    platform::DecodedText content;
    QString state;
};
std::optional<ReadWithState> ReadDocumentFileWithStateLive(const QString& path, const QString& label);

// Writes the text with the format's line ends in the given encoding to a new
// file that then replaces path; on failure the old file stays as it was and
// the error reaches the caller. A text holding characters its charset
// (Windows-1252, a page's declared one) cannot carry keeps its encoding in
// an HTML page (numeric character references) or a style sheet (escapes)
// and becomes UTF-8 elsewhere only when the user agrees (see
// modMain::EncodeKept). Returns the encoding written, nothing when the user
// would not have the encoding change and nothing was written.
std::optional<platform::TextEncoding> WriteDocumentFile(const QString& path, const QString& text,
                                                        platform::TextEncoding encoding, int saveFormat);

using modMain::WriteBytes;
// How a document's file was written: in which encoding, and the state the
// write left the file in.
using Written = modMain::WrittenText;

// WriteDocumentFile for a whole document the user saves: the line ends, the
// encoding, `write` and the reading of the file's state run on a thread of
// their own with the window live meanwhile (drawn, an ending heard; the keys
// typed wait for the end, so the text written is the one given). Only a
// text its charset cannot hold comes back to the window's thread, for the
// user's word on UTF-8. Nothing when the user would not have it.
std::optional<Written> WriteDocumentAside(const QString& path, const QString& text,
                                          platform::TextEncoding encoding, int saveFormat, WriteBytes write);

// Saves the document's text to path in the encoding it was read in, keeping
// the file's identity (modMain::SaveWholeBytes); on success the document is
// no longer modified, remembers the state the save left its file in, and the
// copy its work was kept in goes. False when the user would not have the encoding
// change: nothing was written. On failure the error reaches the caller.
// Either way the document is left as it was, still modified.
bool SaveDocumentTo(clsDocument& document, const QString& text, const QString& path);

// True when the document has a file (it is not untitled) and no file is at
// its name any more: another program renamed, moved or deleted it while it
// was open (a link at the name that now leads nowhere included).
bool GoneFromItsName(const clsDocument& document);

// What the user is told before choosing where such a document is saved.
QString GoneMessage(const clsDocument& document);

// Runs a write; a failure is shown by the error reporter, whose answer may
// run it again. True when the write succeeded. Keys typed meanwhile wait
// for it to return.
bool WriteReported(const std::function<void()>& write);

// SaveDocumentTo, with a failure shown by the error reporter, whose answer
// may retry the write. True when the file was written.
bool SaveDocumentReported(clsDocument& document, const QString& text, const QString& path);

// Gives the document a new file name, and the kind that name implies.
void Rename(clsDocument& document, const QString& path);

// True when the name holds none of the characters a template name may not
// have (periods, slashes, quotes and the like; blanks are fine).
bool IsValidTemplateName(const QString& name);

// Where a template of that name is kept: the template folder, the name and
// ".html".
QString TemplatePath(const QString& name);

} // namespace DocumentFile
