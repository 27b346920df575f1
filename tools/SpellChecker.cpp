#include "tools/SpellChecker.h"

#include "core/LiveRun.h"
#include "core/Settings.h"
#include "core/TagText.h"
#include "core/WorkAside.h"
#include "editor/ColorizerProgress.h"
#include "editor/WordLetters.h"
#include "mainwindow/SourceEditorPort.h"
#include "options/SpellingOptions.h"
#include "platform/UiSeam.h"
#include "platform/VbConvert.h"
#include "platform/spell/HunspellDictionary.h"
#include "platform/spell/Ssce.h"
#include "tools/SuggestionsAside.h"
#include "tools/frmSpellCheck.h"

#include <QDir>
#include <QFutureWatcher>
#include <QHash>
#include <QScopeGuard>
#include <QSet>
#include <cmath>
#include <limits>
#include <utility>

using namespace platform::spell;

namespace {

constexpr int kSpellSection = 2007; // "Spell Checker"
constexpr int kSpareCharacters = 500;
constexpr int kSuggestionRows = 10;
// A run of text longer than this is checked in pieces cut at a blank or line
// break: replacing a word costs the length of the piece it stands in.
constexpr qsizetype kPieceCharacters = 4096;

// Where the piece of the run that starts at `from` ends: at a blank or line
// break (words never hold one) up to kPieceCharacters on, else at the next.
qsizetype pieceEnd(QStringView run, qsizetype from) {
    if (run.size() - from <= kPieceCharacters)
        return run.size();
    const auto blank = [](QChar ch) { return ch == u' ' || ch == u'\n' || ch == u'\t'; };
    for (qsizetype i = from + kPieceCharacters; i > from + kPieceCharacters / 2; --i)
        if (blank(run[i - 1]))
            return i;
    for (qsizetype i = from + kPieceCharacters; i < run.size(); ++i)
        if (blank(run[i - 1]))
            return i;
    return run.size();
}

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
    m_aside.reset();
}

void SpellChecker::checkDocument() {
    if (m_session < 0) {
        warn(QStringLiteral("The spell checker was not initialized successfully.  Spell checking "
                            "functionality has been disabled."));
        return;
    }
    tellDictionariesNotFound();
    if (m_context.editor->TextLen() == 0)
        return;
    m_found.clear();
    m_made = 0;
    m_steps = 0;
    m_grown = 0;
    int count = 0;
    const int result = checkText(count);
    // The check's progress is gone before it says how it ended.
    if (ColorizerProgress* progress = m_context.progress ? m_context.progress() : nullptr)
        progress->Reset();
    if (result < 0)
        return fail(result);
    platform::MsgBox(QStringLiteral("Spell check complete!\r\n\r\n%1 modification(s) were made.").arg(count),
                     platform::vbInformation);
}

// The text is read once, a piece at a time with the window live; the
// replacements found are made together, when the dialog next asks, when the
// check ends and when the program is told to end meanwhile (the document it
// keeps then holds them).
int SpellChecker::checkText(int& count) {
    modMain::LiveRun live(QStringLiteral("Checking spelling..."), [this] {
        applyReplacements();
        if (m_asking)
            m_asking->reject();
    });
    m_live = &live;
    const auto done = qScopeGuard([this] { m_live = nullptr; });
    live.ShowAsPart(0, 2);
    m_walked = false;
    m_whole = m_context.editor->TextLen();
    // The bar stays at its start while the text is read.
    const std::optional<QString> text = m_context.editor->TextLive(
        0, m_context.editor->TextLen(), [&live](qint64, qint64 total) { return live.Live(0, total); });
    if (!text)
        return kCancelled;
    readDictionaries(live);
    if (live.Stopped())
        return kCancelled;
    const int result = checkRuns(*text, count);
    m_walked = true;
    // What was replaced before the check stopped stays replaced: the
    // replacements go in while the window stays live.
    if (!live.Ended())
        takeBackUnlessOneStepAText();
    applyReplacements();
    return result;
}

// A dictionary is read on its first use, which takes up to a few tenths of
// a second: the first check has copies of those not yet read read on a
// thread of their own with the window live, and takes them in their place.
// Nothing else uses a session's dictionaries meanwhile: the window's input
// waits for the check, and the suggestions have copies of their own. What
// was read stays even when the check is stopped meanwhile.
void SpellChecker::readDictionaries(modMain::LiveRun& live) {
    PlacedDictionaries unread = SSCE_UnreadDictionaries(m_session);
    if (unread.empty())
        return;
    auto read = modMain::RunAside(
        [unread = std::move(unread)]() mutable {
            for (auto& placed : unread)
                placed.second->read();
            return std::move(unread);
        },
        [&live] {
            live.Live(0, 1);
            return true;
        });
    SSCE_TakeDictionaries(m_session, std::move(*read));
}

int SpellChecker::checkRuns(const QString& text, int& count) {
    ColorizerProgress* progress = m_context.progress ? m_context.progress() : nullptr;
    if (progress)
        progress->Show();
    // Positions are 0-based here: end is one past the last tag or comment
    // passed over.
    qsizetype end = 0;
    modMain::TagCloseMemo tagEnds;
    for (;;) {
        const qsizetype open = text.indexOf(u'<', end);
        if (open < 0)
            break;
        const bool comment = QStringView(text).mid(open, 4) == QStringLiteral("<!--");
        if (progress)
            progress->SetValue(int((open + 1) * 100 / text.size()));
        const int result = checkRun(QStringView(text).mid(end, open - end), end, text.size(), count);
        if (result < 0)
            return result;
        const qsizetype close = comment ? text.indexOf(QStringLiteral("-->"), open + 4)
                                        : modMain::TagCloseAt(QStringView(text), open, &tagEnds);
        if (close < 0) {
            end = text.size();
            break;
        }
        end = close + (comment ? 3 : 1);
    }
    return checkRun(QStringView(text).mid(end), end, text.size(), count);
}

// The run starts at `start` of the text as read (0-based), which is
// `whole` long; it is checked piece by piece.
int SpellChecker::checkRun(QStringView run, qsizetype start, qsizetype whole, int& count) {
    qsizetype from = 0;
    do {
        m_walkedTo = start + from;
        if (m_live && !m_live->Live(start + from, whole))
            return kCancelled;
        const qsizetype to = pieceEnd(run, from);
        const int result =
            CheckSpellingBlock(run.mid(from, to - from).toString(), int(start + from + m_grown) + 1);
        if (result < 0)
            return result;
        count += result;
        from = to;
    } while (from < run.size());
    return 0;
}

void SpellChecker::applyReplacements() {
    groupFound();
    // Within the live check they go in over its loop turns; an ending
    // meanwhile (this is its keep) hands those not yet made to the kept
    // copy at once, after the rest of the one going in. The user answered
    // them all: Cancel stops the check, not them.
    // The window's messages run between the texts too: a text with few
    // replacements goes in at once, and a page of many such would
    // otherwise hold the window for all of them.
    const std::size_t words = m_making.size();
    while (!m_making.empty()) {
        const bool live = m_live && (m_live->Ended() || !m_live->Stopped());
        if (live) {
            showOnBar(words - m_making.size(), words);
            m_live->Live(0, 1);
            if (m_making.empty()) // an ending meanwhile made them all
                break;
        }
        const SameReplacement next = std::move(m_making.front());
        m_making.pop_front();
        if (live)
            m_context.editor->ReplaceRangesLive(next.ranges, next.text, *m_live, false);
        else
            m_context.editor->ReplaceRanges(next.ranges, next.text);
        ++m_steps;
    }
    if (m_live && !m_walked)
        m_live->ShowAsPart(0, 2);
}

// The replacements made while the check asked about words went in before
// the later ones by the same text: one text would then take several steps
// to undo. Those steps are taken back for every text's replacements to go
// in together, one step a text. They are few as a rule (those found between
// two questions), so the text is made again at little cost.
void SpellChecker::takeBackUnlessOneStepAText() {
    if (m_steps == 0)
        return;
    QSet<QString> texts, pendingTexts;
    for (std::size_t i = 0; i < m_found.size(); ++i)
        (i < m_made ? texts : pendingTexts).insert(m_found[i].text);
    const qsizetype steps = m_steps + pendingTexts.size();
    texts.unite(pendingTexts);
    if (texts.size() == steps)
        return;
    if (m_context.editor->TakeBackSteps(std::exchange(m_steps, 0)))
        m_made = 0;
}

// The replacements by one text together, as the words' order first gave
// them; each made where it stands once those made before it are. A
// replacement's place moves by the growth of those before it in the text
// of the texts made earlier: a sum over a tree of the growths made so far
// keeps the grouping in step with the number of replacements, however many
// different texts they hold.
std::deque<SpellChecker::SameReplacement>
SpellChecker::groupReplacements(std::span<const Replacement> found) {
    std::deque<SameReplacement> grouped;
    std::vector<std::vector<std::size_t>> byText;
    QHash<QString, std::size_t> textAt;
    // Each was found with those before it made: where it stands in the text
    // before any of them.
    std::vector<int> before(found.size());
    qsizetype shift = 0;
    for (std::size_t i = 0; i < found.size(); ++i) {
        before[i] = found[i].start - int(shift);
        shift += found[i].text.size() - found[i].length;
        auto at = textAt.constFind(found[i].text);
        if (at == textAt.constEnd()) {
            at = textAt.insert(found[i].text, byText.size());
            byText.emplace_back();
        }
        byText[at.value()].push_back(i);
    }
    // Growth made by the replacements at 1-based places of `found`, as a
    // tree of partial sums.
    std::vector<qsizetype> made(found.size() + 1, 0);
    const auto madeBefore = [&made](std::size_t i) {
        qsizetype sum = 0;
        for (; i > 0; i &= i - 1)
            sum += made[i];
        return sum;
    };
    for (const std::vector<std::size_t>& same : byText) {
        SameReplacement group{{}, found[same.front()].text};
        group.ranges.reserve(same.size());
        for (std::size_t i : same)
            group.ranges.emplace_back(before[i] + int(madeBefore(i)), found[i].length);
        for (std::size_t i : same)
            for (std::size_t at = i + 1; at < made.size(); at += at & (~at + 1))
                made[at] += found[i].text.size() - found[i].length;
        grouped.push_back(std::move(group));
    }
    return grouped;
}

// Those found and not made yet join the replacements being made. Grouping
// a page's replacements takes far longer than a window's turn: it runs
// aside with the window live. An ending meanwhile makes them all itself
// (its keep comes here too, and groups them at once): what the thread
// grouped is then dropped.
void SpellChecker::groupFound() {
    const std::size_t from = m_made;
    if (from >= m_found.size())
        return;
    const std::span<const Replacement> found = std::span(m_found).subspan(from);
    std::optional<std::deque<SameReplacement>> grouped;
    if (m_live && !m_live->Stopped())
        grouped = modMain::RunAside([found] { return groupReplacements(found); },
                                    [this] {
                                        m_live->Waiting();
                                        return true;
                                    });
    else
        grouped = groupReplacements(found);
    if (m_made != from)
        return;
    m_made = m_found.size();
    for (SameReplacement& group : *grouped)
        m_making.push_back(std::move(group));
}

// One bar goes up once over the whole check: the walk over the text fills
// its first half, the replacements made once it has ended the second, a
// share a text. Those made while it asks about a word leave the bar where
// the walk stands (their share of a thousandth is too small to see).
void SpellChecker::showOnBar(std::size_t text, std::size_t texts) {
    if (m_walked)
        m_live->ShowAsPart(int(texts + text), int(2 * texts));
    else if (m_whole > 0)
        m_live->ShowAsPart(int(m_walkedTo * 500 / m_whole), 1000);
}

void SpellChecker::fail(int result) {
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
    int count = 0;
    // Each replacement is made in the block and in the read text, so the
    // engine's cursor stays an offset into the read text, which maps to the
    // document's; the document takes it with the others found.
    auto replace = [&](int cursor, int wordLength, const QString& replacement) {
        const int result = SSCE_ReplaceBlockWord(m_session, block, replacement);
        if (result < 0)
            return result;
        const auto [from, to] = read.Original(cursor, cursor + wordLength);
        m_found.push_back({start - 1 + int(from), int(to - from), replacement});
        m_grown += replacement.size() - (to - from);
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
        int failed = 0;
        if (result == SSCE_AUTO_CHANGE) {
            failed = replace(cursor, int(word.size()), other);
        } else {
            // The suggestions are looked up while the replacements found go in and the dialog shows.
            const QFuture<QStringList> suggestions = suggestionsFor(word);
            // The user sees the text with every replacement found so far made, the word selected.
            applyReplacements();
            const auto [from, to] = read.Original(cursor, cursor + word.size());
            m_context.editor->SetSelection(start - 1 + int(from), int(to - from));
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
    if (m_session >= 0 && SSCE_Suggest(m_session, word, 50, suggestions, kSuggestionRows) < 0) {
        platform::MsgBox(
            QStringLiteral("An error occurred while spell checking.  Spell checking cannot continue."));
        suggestions.clear();
        return false;
    }
    while (suggestions.size() < 11)
        suggestions << QString();
    return true;
}

// The session's own dictionaries serve the check and the editor's menu on
// the window's thread; the dialog's suggestions come from copies of them
// on a thread of their own.
QFuture<QStringList> SpellChecker::suggestionsFor(const QString& word) {
    if (!m_aside)
        m_aside = std::make_unique<SuggestionsAside>(SSCE_DictionaryCopies(m_session));
    return m_aside->Ask(word, kSuggestionRows, SSCE_MAX_WORD);
}

// The dialog shows the word at once, its suggestions when they come; an
// answer given before they come leaves them unused.
std::pair<QString, QString> SpellChecker::ask(const QString& word, const QFuture<QStringList>& suggestions) {
    const QString picture =
        m_context.programPath ? m_context.programPath() + QStringLiteral("images/spellcheck.jpg") : QString();
    frmSpellCheck dialog(m_context.owner, picture);
    m_asking = &dialog;
    dialog.SetWord(word);
    QFutureWatcher<QStringList> coming;
    QObject::connect(&coming, &QFutureWatcherBase::finished, &dialog, [&coming, &dialog] {
        if (coming.future().resultCount() > 0)
            dialog.ShowSuggestions(coming.result());
    });
    coming.setFuture(suggestions);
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
