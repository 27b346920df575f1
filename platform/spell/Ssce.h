#pragma once

#include <QString>
#include <QStringList>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

// The spelling engine the main program calls: sessions, lexicons, blocks of
// text, checks, suggestions and options, over Hunspell. Ids are small
// non-negative numbers; a negative result is one of the error codes below.
// Lengths, sizes and cursors are 32-bit counts of UTF-16 code units, so a
// block's positions line up with the editor's text.
namespace platform::spell {

class HunspellDictionary;

// Error codes.
constexpr int SSCE_ERR_GENERAL = -1;
constexpr int SSCE_ERR_BAD_SESSION = -2;
constexpr int SSCE_ERR_BAD_BLOCK = -3;
constexpr int SSCE_ERR_NOT_FOUND = -4;
constexpr int SSCE_ERR_BAD_LEXICON = -5;
constexpr int SSCE_ERR_BUFFER_TOO_SMALL = -8;

// Check results.
constexpr int SSCE_MISSPELLED = 1;
constexpr int SSCE_AUTO_CHANGE = 2;
constexpr int SSCE_END_OF_BLOCK = 64;

// Lexicon entry actions.
constexpr int SSCE_IGNORE_ACTION = 105;     // 'i': the word is accepted
constexpr int SSCE_AUTO_CHANGE_ACTION = 65; // 'A': the word becomes the other word

// Options (values 0 or 1).
constexpr int SSCE_IGNORE_CAPPED_WORD_OPT = 1;
constexpr int SSCE_IGNORE_MIXED_CASE_OPT = 2;
constexpr int SSCE_IGNORE_MIXED_DIGITS_OPT = 4;
constexpr int SSCE_IGNORE_ALL_CAPS_WORD_OPT = 8;
constexpr int SSCE_IGNORE_NON_ALPHA_WORD_OPT = 0x20000;
constexpr int SSCE_IGNORE_DOMAIN_NAMES_OPT = 0x40000;

// The longest word the engine reports or stores.
constexpr int SSCE_MAX_WORD = 63;

// The main dictionary used when a session names none: Debian's American
// English Hunspell dictionary.
QString DefaultDictionary();

// Opens a session over the Hunspell dictionary whose ".aff" and ".dic" files
// share the given path without their extension (empty: DefaultDictionary()).
// Negative when the dictionary cannot be loaded.
int SSCE_OpenSession(const QString& dictionary = QString());
int SSCE_CloseSession(int session);
// The session's dictionaries as of now, as new dictionaries of the same
// files not yet read: suggestions from another thread than the session's.
std::vector<std::unique_ptr<HunspellDictionary>> SSCE_DictionaryCopies(int session);
// The session's dictionaries not yet read, each as a copy of the same files
// with its place among them: to be read on another thread while the
// session's thread goes on, and handed back with SSCE_TakeDictionaries,
// which puts each in its place when the one there is still not read.
using PlacedDictionaries = std::vector<std::pair<std::size_t, std::unique_ptr<HunspellDictionary>>>;
PlacedDictionaries SSCE_UnreadDictionaries(int session);
void SSCE_TakeDictionaries(int session, PlacedDictionaries read);

// A lexicon in memory for the session's life (file name empty), or a text
// lexicon file: "*.tlx" holds one entry a line ("word", or "word", a tab,
// "A", a tab and the replacement; "#" starts a comment line); "*.clx" names
// a further Hunspell dictionary ("hunspell=en_GB"), looked for beside it
// and then in the system's dictionary folders. Opening the same file twice
// gives the same id. A missing "*.tlx" is created when a word is added.
int SSCE_CreateLex(int session, const QString& fileName, int language);
int SSCE_OpenLex(int session, const QString& fileName, int memoryBudget);
// The Hunspell dictionary a "*.clx" lexicon names ("en_GB"), so that the user
// can be told which one is missing when SSCE_OpenLex does not find it; empty
// when the file cannot be read or names none.
QString LexiconDictionaryName(const QString& fileName);
// Where a dictionary named by a "*.clx" is looked for after the lexicon's own folder.
QStringList DictionaryFolders();
// Adds a word: action 105 accepts it, 65 changes it to otherWord. A file
// lexicon is written at once, as a new file renamed over the old.
int SSCE_AddToLex(int session, int lexicon, const QString& word, int action,
                  const QString& otherWord = QString());

int SSCE_SetOption(int session, int option, int value);
int SSCE_GetOption(int session, int option);

// A block holds a copy of text's first length characters and may grow by
// replacements up to size characters.
int SSCE_OpenBlock(int session, const QString& text, int32_t length, int32_t size, int copy);
int SSCE_CloseBlock(int session, int block);
// Looks from the block's cursor for the next word to report: 64 at the end,
// 2 with the replacement in otherWord, 1 for a misspelt word; the cursor
// then stands at the word's start. Both texts are cut to the buffer sizes
// less one.
int SSCE_CheckBlock(int session, int block, QString& word, int wordSize, QString& otherWord,
                    int otherWordSize);
int SSCE_GetBlockInfo(int session, int block, int32_t& length, int32_t& size, int32_t& cursor,
                      int32_t& wordCount);
// Replaces the word last reported; -8 when the block would outgrow its size.
int SSCE_ReplaceBlockWord(int session, int block, const QString& replacement);
int SSCE_NextBlockWord(int session, int block);
// The block's current text.
QString SSCE_GetBlock(int session, int block);

// Up to count suggestions for word, best first; the result is their number
// or a negative error code. depth is not used.
int SSCE_Suggest(int session, const QString& word, int depth, QStringList& suggestions, int count);

} // namespace platform::spell
