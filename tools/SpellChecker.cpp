#include "tools/SpellChecker.h"

#include "core/Settings.h"
#include "editor/ColorizerProgress.h"
#include "mainwindow/SourceEditorPort.h"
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

struct OptionSetting {
    const char* name;
    int option;
    int defaultValue;
};

constexpr OptionSetting kOptions[] = {
    {"IgnoreAllCapsWords", SSCE_IGNORE_ALL_CAPS_WORD_OPT, 0},
    {"IgnoreMixedCase", SSCE_IGNORE_MIXED_CASE_OPT, 0},
    {"IgnoreCappedWords", SSCE_IGNORE_CAPPED_WORD_OPT, 0},
    {"IgnoreDomainNames", SSCE_IGNORE_DOMAIN_NAMES_OPT, 0},
    {"IgnoreMixedDigits", SSCE_IGNORE_MIXED_DIGITS_OPT, 0},
    {"IgnoreNonAlphaWords", SSCE_IGNORE_NON_ALPHA_WORD_OPT, 1},
};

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
    m_userLexicon = SSCE_OpenLex(m_session, folder + QStringLiteral("userdic.tlx"), 0);
    const QDir dir(folder);
    for (const char* pattern : {"*.tlx", "*.clx"})
        for (const QString& name : dir.entryList({QString::fromLatin1(pattern)}, QDir::Files, QDir::Unsorted))
            if (!name.trimmed().isEmpty())
                SSCE_OpenLex(m_session, folder + name.trimmed(), 0);
    for (const OptionSetting& setting : kOptions) {
        const QString text = modMain::GetRegEntry(kSpellSection, QString::fromLatin1(setting.name),
                                                  QString::number(setting.defaultValue));
        SSCE_SetOption(m_session, setting.option, settingNumber(text));
    }
}

void SpellChecker::shutDown() {
    if (m_session < 0)
        return;
    for (const OptionSetting& setting : kOptions)
        modMain::SaveRegEntry(kSpellSection, QString::fromLatin1(setting.name),
                              QString::number(SSCE_GetOption(m_session, setting.option)));
    SSCE_CloseSession(m_session);
    m_session = -1;
}

void SpellChecker::checkDocument() {
    if (m_session < 0) {
        warn(QStringLiteral("The spell checker was not initialized successfully.  Spell checking "
                            "functionality has been disabled."));
        return;
    }
    SourceEditorPort& editor = *m_context.editor;
    QString text = editor.Text();
    if (text.isEmpty())
        return;
    ColorizerProgress* progress = m_context.progress ? m_context.progress() : nullptr;
    if (progress)
        progress->Show();
    // Positions are 0-based here: end is one past the last tag or comment
    // passed over.
    qsizetype end = 0;
    int count = 0;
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
        }
        const qsizetype close =
            comment ? text.indexOf(QStringLiteral("-->"), open + 4) : text.indexOf(u'>', open + 1);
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
    const int32_t length = int32_t(text.size());
    const int block = SSCE_OpenBlock(m_session, text, length, length + kSpareCharacters, 1);
    if (block < 0)
        return block;
    SourceEditorPort& editor = *m_context.editor;
    int count = 0;
    // Each replacement is made in the block and in the editor alike, so the
    // engine's cursor stays an offset from the run's start into the editor.
    auto replace = [&](int wordStart, int wordLength, const QString& replacement) {
        const int result = SSCE_ReplaceBlockWord(m_session, block, replacement);
        if (result < 0)
            return result;
        editor.ReplaceRanges({{wordStart, wordLength}}, replacement);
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
        const int wordStart = start - 1 + cursor;
        editor.SetSelection(wordStart, int(word.size()));
        int failed = 0;
        if (result == SSCE_AUTO_CHANGE) {
            failed = replace(wordStart, int(word.size()), other);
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
                    failed = replace(wordStart, int(word.size()), replacement);
                    if (!failed && tag == QStringLiteral("Replace All"))
                        SSCE_AddToLex(m_session, m_tempLexicon, word, SSCE_AUTO_CHANGE_ACTION, replacement);
                } else if (tag == QStringLiteral("Add To Custom"))
                    SSCE_AddToLex(m_session, m_userLexicon, word, SSCE_IGNORE_ACTION);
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
    dialog.SetWord(word, suggestions);
    platform::ui().execDialog(dialog);
    return {dialog.Tag(), dialog.Replacement()};
}
