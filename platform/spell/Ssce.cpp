/*
 * Keeps spelling sessions in one process-wide table keyed by small ids. Each session owns its
 * Hunspell dictionaries (the first from SSCE_OpenSession, more from "*.clx" lexicons), its
 * lexicons, its blocks of text and its options. SSCE_CheckBlock scans a block from its cursor with
 * nextWord, and looks each word up in the lexicons through findEntry, then in the options, then in
 * the dictionaries. It stops at the first word to report and leaves the cursor there. The caller
 * then calls SSCE_ReplaceBlockWord and/or SSCE_NextBlockWord before checking again. Dictionary
 * copies can be read on another thread and handed back by their place in the session's list.
 */
#include "platform/spell/Ssce.h"

#include "platform/Codec.h"
#include "platform/RegularFile.h"
#include "platform/ReplacingWrite.h"
#include "platform/spell/HunspellDictionary.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTextStream>
#include <map>
#include <memory>
#include <vector>

namespace platform::spell {

namespace {

// other is kept only for an auto-change entry; addEntry empties it for any other action.
struct Entry {
    int action = SSCE_IGNORE_ACTION;
    QString other;
};

struct Lexicon {
    QString path; // empty: lives in memory
    QStringList lines;
    // Written back as it was read: its encoding and its line ends.
    platform::TextEncoding encoding = platform::TextEncoding::Utf8;
    QByteArray lineEnd = "\n";
    QHash<QString, Entry> entries;
    bool isDictionary = false;
};

// size caps how far replacements may grow text. cursor is where the next check starts. wordStart
// is -1 when no reported word is pending. wordCount counts every word the scan passes, too-long
// and accepted ones included.
struct Block {
    QString text;
    int32_t size = 0;
    int32_t cursor = 0;
    int32_t wordStart = -1;
    int32_t wordLength = 0;
    int32_t wordCount = 0;
};

// Lexicon ids are indexes into lexicons and lexicons are only appended, so an id stays valid for
// the session's life; block ids are keys of blocks.
struct Session {
    std::vector<std::unique_ptr<HunspellDictionary>> dictionaries;
    std::vector<Lexicon> lexicons;
    std::map<int, Block> blocks;
    QHash<int, int> options;
};

// A function-local static, made on first call; every session of the process lives here.
std::map<int, Session>& sessions() {
    static std::map<int, Session> table;
    return table;
}

// The pointer stays valid until that session is erased, since std::map does not move its elements
// on insert.
Session* sessionOf(int id) {
    auto found = sessions().find(id);
    return found == sessions().end() ? nullptr : &found->second;
}

// A session's block, or nullptr with the error code in error.
Block* blockOf(int sessionId, int blockId, int& error) {
    // error is set before the block lookup, so it already holds the block error when only the
    // block is missing; on success its value carries no meaning.
    Session* session = sessionOf(sessionId);
    error = session ? SSCE_ERR_BAD_BLOCK : SSCE_ERR_BAD_SESSION;
    if (!session)
        return nullptr;
    auto found = session->blocks.find(blockId);
    return found == session->blocks.end() ? nullptr : &found->second;
}

// The lowest id not in use, so closed ids are reused: with {0, 1, 3} taken it gives 2. Past 32767
// the result is SSCE_ERR_GENERAL.
template <typename Map> int freeId(const Map& map) {
    int id = 0;
    while (map.count(id))
        ++id;
    return id <= 32767 ? id : SSCE_ERR_GENERAL;
}

// The six options SSCE_SetOption and SSCE_GetOption accept; any other is refused with
// SSCE_ERR_GENERAL.
bool knownOption(int option) {
    switch (option) {
    case SSCE_IGNORE_CAPPED_WORD_OPT:
    case SSCE_IGNORE_MIXED_CASE_OPT:
    case SSCE_IGNORE_MIXED_DIGITS_OPT:
    case SSCE_IGNORE_ALL_CAPS_WORD_OPT:
    case SSCE_IGNORE_NON_ALPHA_WORD_OPT:
    case SSCE_IGNORE_DOMAIN_NAMES_OPT:
        return true;
    default:
        return false;
    }
}

// QHash::insert replaces an entry already there, so for a word listed twice the later line wins.
void addEntry(Lexicon& lexicon, const QString& word, int action, const QString& other) {
    lexicon.entries.insert(word, {action, action == SSCE_AUTO_CHANGE_ACTION ? other : QString()});
}

// The '#' test looks at the untrimmed line, so " #x" is read as the word "#x". Only "word", tab,
// "A", tab, other gives an auto-change entry; "word\tA" alone or any other second field gives an
// ignore entry.
void parseLine(Lexicon& lexicon, const QString& line) {
    if (line.trimmed().isEmpty() || line.startsWith(u'#'))
        return;
    const QStringList fields = line.split(u'\t');
    const QString word = fields[0].trimmed();
    if (word.isEmpty())
        return;
    if (fields.size() >= 3 && fields[1].trimmed() == QStringLiteral("A"))
        addEntry(lexicon, word, SSCE_AUTO_CHANGE_ACTION, fields[2].trimmed());
    else
        addEntry(lexicon, word, SSCE_IGNORE_ACTION, QString());
}

// A new file written whole and renamed over the old one, so a failed write
// never leaves half a word list; its folder is made when missing. A word the
// list's encoding cannot hold is refused rather than written as "?".
bool writeLexicon(const Lexicon& lexicon) {
    QString text;
    // The line end taken from the file: "\r\n" when the file held any, else "\n". Every line, the
    // last included, is followed by it.
    const QString lineEnd = QString::fromLatin1(lexicon.lineEnd);
    for (const QString& line : lexicon.lines)
        text += line + lineEnd;
    const QByteArray data = platform::encodeText(text, lexicon.encoding);
    // Decoding the bytes back must give the same text; otherwise some character does not fit the
    // encoding.
    if (platform::decodeText(data).text != text)
        return false;
    if (!QDir().mkpath(QFileInfo(lexicon.path).absolutePath()))
        return false;
    return WriteReplacing(lexicon.path, data);
}

int openTextLexicon(Session& session, const QString& path) {
    Lexicon lexicon;
    lexicon.path = path;
    // A missing file gives an empty lexicon that keeps its path, so the first added word creates
    // it; a file that exists but cannot be opened gives SSCE_ERR_NOT_FOUND.
    if (QFileInfo::exists(path)) {
        QFile file;
        if (!platform::OpenRegularFile(file, path))
            return SSCE_ERR_NOT_FOUND;
        const platform::DecodedText decoded = platform::decodeText(file.readAll());
        const QString& text = decoded.text;
        lexicon.encoding = decoded.encoding;
        if (text.contains(QStringLiteral("\r\n")))
            lexicon.lineEnd = "\r\n";
        // Splitting on '\n' and chopping a trailing '\r' also copes with mixed line ends.
        lexicon.lines = text.split(u'\n');
        for (QString& line : lexicon.lines)
            if (line.endsWith(u'\r'))
                line.chop(1);
        // "a\nb\n" splits into "a", "b", "" and the trailing empty line is dropped; without this,
        // each write would add one more blank line.
        while (!lexicon.lines.isEmpty() && lexicon.lines.last().isEmpty())
            lexicon.lines.removeLast();
        for (const QString& line : lexicon.lines)
            parseLine(lexicon, line);
    }
    session.lexicons.push_back(std::move(lexicon));
    return int(session.lexicons.size()) - 1;
}

// A "*.clx" names a Hunspell dictionary: looked for beside the file, then in
// the system's dictionary folders.
// The dictionary a "*.clx" file's text names: its last "hunspell=" line;
// empty when there is none, or the name would lead out of the folders.
QString dictionaryNameIn(const QByteArray& text) {
    // "hunspell=" has nine characters, hence mid(9). The match ignores case, so "Hunspell= en_GB "
    // gives "en_GB"; a later such line replaces an earlier one.
    QString name;
    for (const QString& line : QString::fromUtf8(text).split(u'\n')) {
        const QString trimmed = line.trimmed();
        if (trimmed.startsWith(QStringLiteral("hunspell="), Qt::CaseInsensitive))
            name = trimmed.mid(9).trimmed();
    }
    return name.contains(u'/') ? QString() : name;
}

int openDictionaryLexicon(Session& session, const QString& path) {
    QFile file;
    if (!platform::OpenRegularFile(file, path))
        return SSCE_ERR_NOT_FOUND;
    const QString name = dictionaryNameIn(file.readAll());
    if (name.isEmpty())
        return SSCE_ERR_BAD_LEXICON;
    // The lexicon's own folder is tried first, then DictionaryFolders() in order; the first folder
    // where Load succeeds wins.
    QStringList folders{QFileInfo(path).absolutePath()};
    folders << DictionaryFolders();
    for (const QString& folder : folders) {
        if (auto dictionary = HunspellDictionary::Load(folder + u'/' + name)) {
            session.dictionaries.push_back(std::move(dictionary));
            // An empty lexicon with the path is still added, so opening the same "*.clx" again
            // returns this id instead of loading the dictionary twice.
            Lexicon lexicon;
            lexicon.path = path;
            lexicon.isDictionary = true;
            session.lexicons.push_back(std::move(lexicon));
            return int(session.lexicons.size()) - 1;
        }
    }
    return SSCE_ERR_NOT_FOUND;
}

// The lexicon entry for a word: as it stands, else by its lower-case form
// with the replacement given the word's capitals.
const Entry* findEntry(const Session& session, const QString& word, bool& lowered) {
    // The first pass looks up the word as it stands, the second its lower-case form. The second is
    // skipped when lowering changes nothing. Lexicons are searched in id order and the first match
    // wins: "Teh" missing but "teh" present sets lowered.
    for (bool lower : {false, true}) {
        const QString key = lower ? word.toLower() : word;
        if (lower && key == word)
            break;
        for (const Lexicon& lexicon : session.lexicons) {
            auto found = lexicon.entries.constFind(key);
            if (found != lexicon.entries.constEnd()) {
                lowered = lower;
                return &found.value();
            }
        }
    }
    return nullptr;
}

// "TEH" with "the" gives "THE", and "Teh" gives "The". A one-letter word such as "I" goes to the
// first-capital case. word is never empty here, since nextWord gives no empty words.
QString withCapitalsOf(const QString& word, const QString& replacement) {
    if (replacement.isEmpty())
        return replacement;
    if (word == word.toUpper() && word.size() > 1)
        return replacement.toUpper();
    if (word.at(0).isUpper())
        return replacement.at(0).toUpper() + replacement.mid(1);
    return replacement;
}

bool optionOn(const Session& session, int option) {
    // An option never set counts as off.
    return session.options.value(option, 0) != 0;
}

// True when the options say the word is not to be reported.
bool ignoredByOptions(const Session& session, const QString& word) {
    // The order of the tests decides which option rules. A word with no letters is settled by the
    // non-alpha option alone, and an all-capitals word by its own option alone. A word with '.' or
    // '@' or with digits is let through by its option before the case tests run. Mixed case covers
    // "iPhone" (a capital after a lower first letter) and "McDonald" (a capital and a lower letter
    // after the first). Capped covers "London".
    bool letters = false, digits = false, upper = false, lowerAfterFirst = false, upperAfterFirst = false;
    for (qsizetype i = 0; i < word.size(); ++i) {
        const QChar c = word.at(i);
        letters |= c.isLetter();
        digits |= c.isDigit();
        upper |= c.isUpper();
        if (i > 0) {
            lowerAfterFirst |= c.isLower();
            upperAfterFirst |= c.isUpper();
        }
    }
    const bool firstUpper = word.at(0).isUpper();
    if (!letters)
        return optionOn(session, SSCE_IGNORE_NON_ALPHA_WORD_OPT);
    if (word.contains(u'.') || word.contains(u'@'))
        if (optionOn(session, SSCE_IGNORE_DOMAIN_NAMES_OPT))
            return true;
    if (digits && optionOn(session, SSCE_IGNORE_MIXED_DIGITS_OPT))
        return true;
    const bool allCaps = upper && word == word.toUpper();
    if (allCaps)
        return optionOn(session, SSCE_IGNORE_ALL_CAPS_WORD_OPT);
    if (upperAfterFirst && (lowerAfterFirst || !firstUpper) && optionOn(session, SSCE_IGNORE_MIXED_CASE_OPT))
        return true;
    return firstUpper && !upperAfterFirst && optionOn(session, SSCE_IGNORE_CAPPED_WORD_OPT);
}

// An apostrophe, U+2019, a full stop or '@' stays inside a word only when a letter or digit
// follows. So "don't" and "example.com" are one word each, and a full stop ending a sentence is
// not part of one.
bool joins(QChar c) {
    return c == u'\'' || c == QChar(0x2019) || c == u'.' || c == u'@';
}

// The end of a character reference ("&amp;", "&#160;") starting at i, or i.
qsizetype skipReference(const QString& text, qsizetype i, qsizetype end) {
    // For "&amp;x" from 0, j stops at the ';' at 4 and 5 is returned, so "amp" is never checked.
    // Without a closing ';' within 32 characters, or with nothing between, only the '&' is
    // skipped.
    qsizetype j = i + 1;
    while (j < end && j - i <= 32 && (text.at(j).isLetterOrNumber() || text.at(j) == u'#'))
        ++j;
    return j < end && j > i + 1 && text.at(j) == u';' ? j + 1 : i + 1;
}

// The next word from position i: its start and length, or start -1.
std::pair<qsizetype, qsizetype> nextWord(const QString& text, qsizetype i) {
    // A word starts at a letter or digit and runs over letters, digits, combining marks and
    // joiners. For "it's." the apostrophe is kept but the final full stop is not, giving start 0
    // and length 4.
    const qsizetype end = text.size();
    while (i < end) {
        const QChar c = text.at(i);
        if (c == u'&') {
            i = skipReference(text, i, end);
            continue;
        }
        if (!c.isLetterOrNumber()) {
            ++i;
            continue;
        }
        qsizetype j = i + 1;
        while (j < end && (text.at(j).isLetterOrNumber() || text.at(j).isMark() ||
                           (joins(text.at(j)) && j + 1 < end && text.at(j + 1).isLetterOrNumber())))
            ++j;
        return {i, j - i};
    }
    return {-1, 0};
}

} // namespace

// Fixed system paths, searched in this order.
QStringList DictionaryFolders() {
    return {QStringLiteral("/usr/share/hunspell"), QStringLiteral("/usr/share/myspell"),
            QStringLiteral("/usr/share/myspell/dicts")};
}

QString LexiconDictionaryName(const QString& fileName) {
    QFile file;
    // Parses the file as SSCE_OpenLex would, so the name reported is the one that was looked for.
    return platform::OpenRegularFile(file, fileName) ? dictionaryNameIn(file.readAll()) : QString();
}

QString DefaultDictionary() {
    return QStringLiteral("/usr/share/hunspell/en_US");
}

int SSCE_OpenSession(const QString& dictionary) {
    // The dictionary is loaded before an id is taken, so a failed load leaves no session behind.
    auto main = HunspellDictionary::Load(dictionary.isEmpty() ? DefaultDictionary() : dictionary);
    if (!main)
        return SSCE_ERR_NOT_FOUND;
    const int id = freeId(sessions());
    if (id < 0)
        return id;
    Session& session = sessions()[id];
    session.dictionaries.push_back(std::move(main));
    return id;
}

std::vector<std::unique_ptr<HunspellDictionary>> SSCE_DictionaryCopies(int sessionId) {
    std::vector<std::unique_ptr<HunspellDictionary>> copies;
    // Every dictionary is copied, read or not, in session order; an unknown session gives an empty
    // list.
    if (const Session* session = sessionOf(sessionId))
        for (const auto& dictionary : session->dictionaries)
            copies.push_back(dictionary->Copy());
    return copies;
}

PlacedDictionaries SSCE_UnreadDictionaries(int sessionId) {
    PlacedDictionaries copies;
    if (const Session* session = sessionOf(sessionId))
        for (std::size_t i = 0; i < session->dictionaries.size(); ++i)
            if (!session->dictionaries[i]->isRead())
                copies.emplace_back(i, session->dictionaries[i]->Copy());
    return copies;
}

void SSCE_TakeDictionaries(int sessionId, PlacedDictionaries read) {
    Session* session = sessionOf(sessionId);
    if (!session)
        return;
    // A copy replaces its slot only when the place is still in range, the slot is still unread and
    // the copy has been read. All other copies are destroyed with read on return.
    for (auto& [place, dictionary] : read)
        if (place < session->dictionaries.size() && !session->dictionaries[place]->isRead() &&
            dictionary->isRead())
            session->dictionaries[place] = std::move(dictionary);
}

int SSCE_CloseSession(int session) {
    // Erasing the session destroys its dictionaries, lexicons and blocks; its id is free for
    // freeId again.
    return sessions().erase(session) ? 0 : SSCE_ERR_BAD_SESSION;
}

int SSCE_CreateLex(int sessionId, const QString& fileName, int) {
    Session* session = sessionOf(sessionId);
    if (!session)
        return SSCE_ERR_BAD_SESSION;
    // With a file name this is SSCE_OpenLex; without one, a lexicon with an empty path whose words
    // are never written.
    if (!fileName.isEmpty())
        return SSCE_OpenLex(sessionId, fileName, 0);
    session->lexicons.emplace_back();
    return int(session->lexicons.size()) - 1;
}

int SSCE_OpenLex(int sessionId, const QString& fileName, int) {
    Session* session = sessionOf(sessionId);
    if (!session)
        return SSCE_ERR_BAD_SESSION;
    // An absolute path lets two spellings of the same relative path give one id; the comparison is
    // of exact strings.
    const QString path = QFileInfo(fileName).absoluteFilePath();
    for (size_t i = 0; i < session->lexicons.size(); ++i)
        if (!session->lexicons[i].path.isEmpty() && session->lexicons[i].path == path)
            return int(i);
    // The extension is matched ignoring case; any other name, whatever its extension, opens as a
    // text lexicon.
    if (path.endsWith(QStringLiteral(".clx"), Qt::CaseInsensitive))
        return openDictionaryLexicon(*session, path);
    return openTextLexicon(*session, path);
}

int SSCE_AddToLex(int sessionId, int lexiconId, const QString& word, int action, const QString& otherWord) {
    Session* session = sessionOf(sessionId);
    if (!session)
        return SSCE_ERR_BAD_SESSION;
    if (lexiconId < 0 || size_t(lexiconId) >= session->lexicons.size() ||
        session->lexicons[lexiconId].isDictionary)
        return SSCE_ERR_BAD_LEXICON;
    const QString clean = word.trimmed();
    // A tab or newline in the word would break the one-entry-a-line format.
    if (clean.isEmpty() || clean.contains(u'\t') || clean.contains(u'\n') ||
        (action != SSCE_IGNORE_ACTION && action != SSCE_AUTO_CHANGE_ACTION))
        return SSCE_ERR_GENERAL;
    Lexicon& lexicon = session->lexicons[lexiconId];
    // Tabs and line breaks are stripped so the line stays one line of at most three fields.
    const QString other = QString(otherWord).remove(u'\t').remove(u'\n').remove(u'\r');
    const QString line = action == SSCE_AUTO_CHANGE_ACTION ? clean + QStringLiteral("\tA\t") + other : clean;
    // The entry goes into memory before the file is written and stays there whatever the write
    // gives.
    addEntry(lexicon, clean, action, other);
    // A word added again is stored once.
    if (lexicon.path.isEmpty() || lexicon.lines.contains(line))
        return 0;
    lexicon.lines << line;
    if (writeLexicon(lexicon))
        return 0;
    // Taking the line back keeps lines equal to what the file holds.
    lexicon.lines.removeLast();
    return SSCE_ERR_GENERAL;
}

int SSCE_SetOption(int sessionId, int option, int value) {
    Session* session = sessionOf(sessionId);
    if (!session)
        return SSCE_ERR_BAD_SESSION;
    if (!knownOption(option))
        return SSCE_ERR_GENERAL;
    // Any non-zero value is stored as 1, so setting 5 reads back as 1.
    session->options[option] = value != 0 ? 1 : 0;
    return 0;
}

int SSCE_GetOption(int sessionId, int option) {
    Session* session = sessionOf(sessionId);
    if (!session)
        return SSCE_ERR_BAD_SESSION;
    if (!knownOption(option))
        return SSCE_ERR_GENERAL;
    return session->options.value(option, 0);
}

int SSCE_OpenBlock(int sessionId, const QString& text, int32_t length, int32_t size, int) {
    Session* session = sessionOf(sessionId);
    if (!session)
        return SSCE_ERR_BAD_SESSION;
    // size may not be below length, since it is the cap SSCE_ReplaceBlockWord checks against.
    if (length < 0 || length > text.size() || size < length)
        return SSCE_ERR_GENERAL;
    const int id = freeId(session->blocks);
    if (id < 0)
        return id;
    Block& block = session->blocks[id];
    block.text = text.left(length);
    block.size = size;
    return id;
}

int SSCE_CloseBlock(int sessionId, int block) {
    Session* session = sessionOf(sessionId);
    if (!session)
        return SSCE_ERR_BAD_SESSION;
    return session->blocks.erase(block) ? 0 : SSCE_ERR_BAD_BLOCK;
}

int SSCE_CheckBlock(int sessionId, int blockId, QString& word, int wordSize, QString& otherWord,
                    int otherWordSize) {
    Session* session = sessionOf(sessionId);
    if (!session)
        return SSCE_ERR_BAD_SESSION;
    int error = 0;
    Block* found = blockOf(sessionId, blockId, error);
    if (!found)
        return error;
    Block& block = *found;
    word.clear();
    otherWord.clear();
    qsizetype i = block.cursor;
    for (;;) {
        const auto [start, length] = nextWord(block.text, i);
        if (start < 0) {
            // At the end, wordStart -1 makes SSCE_ReplaceBlockWord refuse until another word is
            // reported.
            block.cursor = int32_t(block.text.size());
            block.wordStart = -1;
            return SSCE_END_OF_BLOCK;
        }
        // The scan moves past each word passed over; a reported word returns instead.
        i = start + length;
        ++block.wordCount;
        // Longer words cannot be shown whole, so they are never reported.
        if (length > SSCE_MAX_WORD)
            continue;
        const QString token = block.text.mid(start, length);
        bool lowered = false;
        // A lexicon entry comes before options and dictionaries: an ignore entry accepts the word
        // whatever they say, and an auto-change entry is always reported.
        const Entry* entry = findEntry(*session, token, lowered);
        int result = 0;
        if (entry && entry->action == SSCE_AUTO_CHANGE_ACTION) {
            otherWord =
                (lowered ? withCapitalsOf(token, entry->other) : entry->other).left(otherWordSize - 1);
            result = SSCE_AUTO_CHANGE;
        } else if (!entry && !ignoredByOptions(*session, token)) {
            bool known = false;
            // The word is known when any dictionary accepts it, tried in session order.
            for (auto& dictionary : session->dictionaries)
                if ((known = dictionary->spell(token)))
                    break;
            if (!known)
                result = SSCE_MISSPELLED;
        }
        if (result) {
            // The cursor stays on the reported word, so checking again before SSCE_NextBlockWord
            // or a replacement reports it again and counts it again.
            block.cursor = int32_t(start);
            block.wordStart = int32_t(start);
            block.wordLength = int32_t(length);
            word = token.left(wordSize - 1);
            return result;
        }
    }
}

int SSCE_GetBlockInfo(int sessionId, int blockId, int32_t& length, int32_t& size, int32_t& cursor,
                      int32_t& wordCount) {
    int error = 0;
    Block* found = blockOf(sessionId, blockId, error);
    if (!found)
        return error;
    const Block& block = *found;
    // The current length, after any replacements.
    length = int32_t(block.text.size());
    size = block.size;
    cursor = block.cursor;
    wordCount = block.wordCount;
    return 0;
}

int SSCE_ReplaceBlockWord(int sessionId, int blockId, const QString& replacement) {
    int error = 0;
    Block* found = blockOf(sessionId, blockId, error);
    if (!found)
        return error;
    Block& block = *found;
    if (block.wordStart < 0)
        return SSCE_ERR_GENERAL;
    // With text of 10 units, a word of 3 and a replacement of 5, the result is 12; a block of size
    // 11 refuses it.
    if (block.text.size() - block.wordLength + replacement.size() > block.size)
        return SSCE_ERR_BUFFER_TOO_SMALL;
    block.text.replace(block.wordStart, block.wordLength, replacement);
    // wordStart stays put, so a further replacement or SSCE_NextBlockWord acts on the new word and
    // the latter moves past it.
    block.wordLength = int32_t(replacement.size());
    return 0;
}

int SSCE_NextBlockWord(int sessionId, int blockId) {
    int error = 0;
    Block* found = blockOf(sessionId, blockId, error);
    if (!found)
        return error;
    Block& block = *found;
    // Without a reported word the cursor does not move.
    if (block.wordStart >= 0)
        block.cursor = block.wordStart + block.wordLength;
    block.wordStart = -1;
    return 0;
}

QString SSCE_GetBlock(int sessionId, int blockId) {
    int error = 0;
    const Block* found = blockOf(sessionId, blockId, error);
    // An unknown session or block gives an empty string.
    return found ? found->text : QString();
}

int SSCE_Suggest(int sessionId, const QString& word, int, QStringList& suggestions, int count) {
    suggestions.clear();
    Session* session = sessionOf(sessionId);
    if (!session)
        return SSCE_ERR_BAD_SESSION;
    // Suggestions are capped at the same length as reported words.
    suggestions = HunspellDictionary::SuggestFrom(session->dictionaries, word, count, SSCE_MAX_WORD);
    return int(suggestions.size());
}

} // namespace platform::spell
