#include "tools/SpellChecker.h"

#include "core/Settings.h"
#include "core/TagText.h"
#include "core/WorkInFlight.h"
#include "editor/ColorizerProgress.h"
#include "editor/WordLetters.h"
#include "mainwindow/SourceEditorPort.h"
#include "options/SpellingOptions.h"
#include "platform/UiSeam.h"
#include "platform/VbConvert.h"
#include "platform/spell/Ssce.h"
#include "tools/frmSpellCheck.h"

#include <QDir>
#include <cmath>
#include <limits>

using namespace platform::spell;

namespace {

constexpr int kSpellSection = 2007; // "Spell Checker"
constexpr int kSpareCharacters = 500;

// A stored text by its leading number, as the nearest 32-bit integer.
int settingNumber(const QString& text) {
    const double value = std::round(platform::Val(text));
    if (value >= double(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (value <= double(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return int(value);
}

void warn(const QString& text) {
    platform::MsgBox(text, platform::vbExclamation);
}

} // namespace

SpellChecker::SpellChecker(Context context) : m_context(std::move(context)) {}

SpellChecker::~SpellChecker() {
    if (m_session >= 0)
        SSCE_CloseSession(m_session);
}

void SpellChecker::SpellCheck(bool startup, bool shutdown) {
    if (startup)
        startUp();
    else if (shutdown)
        shutDown();
    else
        checkDocument();
}

QString SpellChecker::userDictionary() const {
    return (m_context.programPath ? m_context.programPath() : QString()) +
           QStringLiteral("spellchk/userdic.tlx");
}

void SpellChecker::addToCustom(const QString& word) {
    if (SSCE_AddToLex(m_session, m_userLexicon, word, SSCE_IGNORE_ACTION) >= 0)
        return;
    // The word is still passed over for this run; the user learns it is not kept.
    SSCE_AddToLex(m_session, m_tempLexicon, word, SSCE_IGNORE_ACTION);
    warn(QStringLiteral("The word \"%1\" could not be written to the user dictionary %2.  "
                        "It is ignored until the program ends.")
             .arg(word, userDictionary()));
}

void SpellChecker::startUp() {
    if (m_started)
        return;
    m_started = true;
    m_session = SSCE_OpenSession(m_context.dictionary);
    if (m_session < 0)
        return;
    m_tempLexicon = SSCE_CreateLex(m_session, QString(), 30840);
    const QString folder =
        (m_context.programPath ? m_context.programPath() : QString()) + QStringLiteral("spellchk/");
    m_userLexicon = SSCE_OpenLex(m_session, userDictionary(), 0);
    const QDir dir(folder);
    for (const char* pattern : {"*.tlx", "*.clx"})
        for (const QString& name : dir.entryList({QString::fromLatin1(pattern)}, QDir::Files, QDir::Unsorted))
            if (!name.trimmed().isEmpty())
                openLexicon(folder + name);
    for (const options::SpellingRule& rule : options::SpellingRules()) {
        const QString text = modMain::GetRegEntry(kSpellSection, QString::fromLatin1(rule.Name),
                                                  QString::number(rule.Default));
        SSCE_SetOption(m_session, rule.Option, settingNumber(text));
    }
}

// A lexicon that names a dictionary not installed leaves its words to the
// other dictionaries; the user learns which one was not found.
void SpellChecker::openLexicon(const QString& path) {
    if (SSCE_OpenLex(m_session, path, 0) != SSCE_ERR_NOT_FOUND)
        return;
    const QString dictionary = LexiconDictionaryName(path);
    if (!dictionary.isEmpty())
        m_dictionariesNotFound << QStringLiteral(
                                      "The dictionary \"%1\" named by the spelling lexicon %2 was not found "
                                      "(looked for beside the lexicon and in %3).")
                                      .arg(dictionary, path, DictionaryFolders().join(QStringLiteral(", ")));
}

// Told at the first check of the run, where it matters, not at every start.
void SpellChecker::tellDictionariesNotFound() {
    if (m_dictionariesNotFound.isEmpty())
        return;
    warn(m_dictionariesNotFound.join(QStringLiteral("\r\n\r\n")) +
         QStringLiteral("\r\n\r\nThe document is checked without %1.")
             .arg(m_dictionariesNotFound.size() == 1 ? QStringLiteral("it") : QStringLiteral("them")));
    m_dictionariesNotFound.clear();
}

void SpellChecker::shutDown() {
    if (m_session < 0)
        return;
    for (const options::SpellingRule& rule : options::SpellingRules())
        modMain::SaveRegEntry(kSpellSection, QString::fromLatin1(rule.Name),
                              QString::number(SSCE_GetOption(m_session, rule.Option)));
    SSCE_CloseSession(m_session);
    m_session = -1;
}

void SpellChecker::checkDocument() {
    if (m_session < 0) {
        warn(QStringLiteral("The spell checker was not initialized successfully.  Spell checking "
                            "functionality has been disabled."));
        return;
    }
    tellDictionariesNotFound();
    SourceEditorPort& editor = *m_context.editor;
    QString text = editor.Text();
    if (text.isEmpty())
        return;
    // The main window waits for the check to return before it closes; asked
    // to stop, the word asked about answers Cancel.
    const WorkInFlight work([this] {
        if (m_asking)
            m_asking->reject();
    });
    ColorizerProgress* progress = m_context.progress ? m_context.progress() : nullptr;
    if (progress)
        progress->Show();
    // Positions are 0-based here: end is one past the last tag or comment
    // passed over.
    qsizetype end = 0;
    int count = 0;
    modMain::TagCloseMemo tagEnds;
    for (;;) {
        qsizetype open = text.indexOf(u'<', end);
        if (open < 0)
            break;
        const bool comment = text.mid(open, 4) == QStringLiteral("<!--");
        if (progress)
            progress->SetValue(int((open + 1) * 100 / text.size()));
        const qsizetype before = text.size();
        const int result = checkRun(text.mid(end, open - end), int(end) + 1, count);
        if (result < 0)
            return fail(result);
        if (result > 0) {
            text = editor.Text();
            open += text.size() - before;
            tagEnds = modMain::TagCloseMemo();
        }
        const qsizetype close = comment ? text.indexOf(QStringLiteral("-->"), open + 4)
                                        : modMain::TagCloseAt(QStringView(text), open, &tagEnds);
        if (close < 0) {
            end = text.size();
            break;
        }
        end = close + (comment ? 3 : 1);
    }
    const int result = checkRun(text.mid(end), int(end) + 1, count);
    if (result < 0)
        return fail(result);
    if (progress)
        progress->Reset();
    platform::MsgBox(QStringLiteral("Spell check complete!\r\n\r\n%1 modification(s) were made.").arg(count),
                     platform::vbInformation);
}

int SpellChecker::checkRun(const QString& text, int start, int& count) {
    const int result = CheckSpellingBlock(text, start);
    if (result > 0)
        count += result;
    return result;
}

void SpellChecker::fail(int result) {
    if (ColorizerProgress* progress = m_context.progress ? m_context.progress() : nullptr)
        progress->Reset();
    if (result == kCancelled)
        return;
    if (result == SSCE_ERR_BUFFER_TOO_SMALL)
        warn(QStringLiteral("The spell checker ran out of buffer space.  Cannot continue."));
    else
        warn(QStringLiteral("Error %1 occurred while spell checking.  Cannot continue.").arg(result));
}

int SpellChecker::CheckSpellingBlock(const QString& text, int start) {
    // The engine reads the text as a reader does: "caf&eacute;" is the word
    // "café"; positions map back to the text written.
    editor::ReadText read = editor::ReadLetters(text);
    const int32_t length = int32_t(read.text.size());
    const int block = SSCE_OpenBlock(m_session, read.text, length, length + kSpareCharacters, 1);
    if (block < 0)
        return block;
    SourceEditorPort& editor = *m_context.editor;
    int count = 0;
    // Each replacement is made in the block, in the read text and in the
    // editor alike, so the engine's cursor stays an offset into the read
    // text, which maps to the editor's.
    auto replace = [&](int cursor, int wordLength, const QString& replacement) {
        const int result = SSCE_ReplaceBlockWord(m_session, block, replacement);
        if (result < 0)
            return result;
        const auto [from, to] = read.Original(cursor, cursor + wordLength);
        editor.ReplaceRanges({{start - 1 + int(from), int(to - from)}}, replacement);
        read.Replace(cursor, cursor + wordLength, replacement);
        ++count;
        return 0;
    };
    for (;;) {
        QString word, other;
        const int result = SSCE_CheckBlock(m_session, block, word, 64, other, 64);
        if (result < 0 || result == SSCE_END_OF_BLOCK) {
            SSCE_CloseBlock(m_session, block);
            return result < 0 ? result : count;
        }
        int32_t blockLength = 0, size = 0, cursor = 0, words = 0;
        SSCE_GetBlockInfo(m_session, block, blockLength, size, cursor, words);
        word = word.trimmed();
        other = other.trimmed();
        const auto [from, to] = read.Original(cursor, cursor + word.size());
        editor.SetSelection(start - 1 + int(from), int(to - from));
        int failed = 0;
        if (result == SSCE_AUTO_CHANGE) {
            failed = replace(cursor, int(word.size()), other);
        } else {
            QStringList suggestions;
            if (!GetSpellingSuggestions(word, suggestions)) {
                failed = kCancelled;
            } else {
                const auto [tag, replacement] = ask(word, suggestions);
                if (tag == QStringLiteral("Cancel"))
                    failed = kCancelled;
                else if (tag == QStringLiteral("Ignore All"))
                    SSCE_AddToLex(m_session, m_tempLexicon, word, SSCE_IGNORE_ACTION);
                else if (tag == QStringLiteral("Replace") || tag == QStringLiteral("Replace All")) {
                    failed = replace(cursor, int(word.size()), replacement);
                    if (!failed && tag == QStringLiteral("Replace All"))
                        SSCE_AddToLex(m_session, m_tempLexicon, word, SSCE_AUTO_CHANGE_ACTION, replacement);
                } else if (tag == QStringLiteral("Add To Custom"))
                    addToCustom(word);
            }
        }
        if (failed < 0) {
            SSCE_CloseBlock(m_session, block);
            return failed;
        }
        SSCE_NextBlockWord(m_session, block);
    }
}

bool SpellChecker::GetSpellingSuggestions(const QString& word, QStringList& suggestions) {
    suggestions = QStringList();
    // Without an engine there is nothing to suggest, and nothing to tell
    // the user at every right click: the check itself says why.
    if (m_session >= 0 && SSCE_Suggest(m_session, word, 50, suggestions, 10) < 0) {
        platform::MsgBox(
            QStringLiteral("An error occurred while spell checking.  Spell checking cannot continue."));
        suggestions.clear();
        return false;
    }
    while (suggestions.size() < 11)
        suggestions << QString();
    return true;
}

std::pair<QString, QString> SpellChecker::ask(const QString& word, const QStringList& suggestions) {
    const QString picture =
        m_context.programPath ? m_context.programPath() + QStringLiteral("images/spellcheck.jpg") : QString();
    frmSpellCheck dialog(m_context.owner, picture);
    m_asking = &dialog;
    dialog.SetWord(word, suggestions);
    platform::ui().execDialog(dialog);
    return {dialog.Tag(), dialog.Replacement()};
}

// The settings dialog reads and sets the rules of the running session; with no engine they are kept in the
// settings, where the next session reads them.
int SpellChecker::GetOption(int, int option) const {
    if (m_session < 0)
        return options::StoredSpellingOptions().GetOption(m_session, option);
    return SSCE_GetOption(m_session, option);
}

void SpellChecker::SetOption(int, int option, int value) {
    if (m_session < 0)
        options::StoredSpellingOptions().SetOption(m_session, option, value);
    else
        SSCE_SetOption(m_session, option, value);
}
