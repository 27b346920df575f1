#pragma once

#include "options/SpellingOptions.h"

#include <QFuture>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <memory>
#include <span>
#include <vector>

class ColorizerProgress;
class frmSpellCheck;
class QWidget;
class SuggestionsAside;
class SourceEditorPort;

namespace modMain {
class LiveRun;
}

// Spell checking of the current document: the engine session that lives
// from the main window's load to its unload, the walk over the text outside
// tags and comments, the dialog's answers and the suggestions.
class SpellChecker : public SpellingOptions {
public:
    struct Context {
        SourceEditorPort* editor = nullptr;
        std::function<ColorizerProgress*()> progress;
        // The installation folder, with its trailing "/".
        std::function<QString()> programPath;
        QWidget* owner = nullptr;
        // The main Hunspell dictionary (path without ".aff"/".dic"); empty:
        // the system's default.
        QString dictionary;
    };

    // What is left of a run's check: the replacements it made, or one of these.
    static constexpr int kCancelled = -100;

    explicit SpellChecker(Context context);
    ~SpellChecker() override;

    // Start-up (the session, the lexicons, the options), shutdown (the
    // options written back, the session closed) or, with both false, a check
    // of the whole document in the editor.
    void SpellCheck(bool startup, bool shutdown);
    // One run of text that starts at the 1-based position start of the text
    // as it reads with the replacements made so far.
    int CheckSpellingBlock(const QString& text, int start);
    // Eleven entries: the suggestions, then empty ones. False when the engine
    // failed (the user has been told). Without an engine: no suggestions.
    bool GetSpellingSuggestions(const QString& word, QStringList& suggestions);

    void SetProgress(std::function<ColorizerProgress*()> progress) {
        m_context.progress = std::move(progress);
    }

    // Negative when the engine did not start.
    int Session() const { return m_session; }

    // The word rules of the running session (the session argument is not needed: there is one).
    int GetOption(int session, int option) const override;
    void SetOption(int session, int option, int value) override;

private:
    void startUp();
    void openLexicon(const QString& path);
    void tellDictionariesNotFound();
    void shutDown();
    void checkDocument();
    // Checks the whole text, its progress shown meanwhile, and makes the
    // replacements found; 0 or why it stopped.
    int checkText(int& count);
    void readDictionaries(modMain::LiveRun& live);
    int checkRuns(const QString& text, int& count);
    int checkRun(QStringView run, qsizetype start, qsizetype whole, int& count);
    // Makes the replacements found since the last time in the editor: those
    // of one word together, as one step of the undo.
    void applyReplacements();
    // Takes back the steps made so far when one text's replacements went in
    // over more than one, for all to go in again one step a text.
    void takeBackUnlessOneStepAText();
    void showOnBar(std::size_t text, std::size_t texts);
    void fail(int result);
    // Suggestions for the dialog, looked up away from the window's thread.
    QFuture<QStringList> suggestionsFor(const QString& word);
    // The dialog's answer and replacement for a word.
    std::pair<QString, QString> ask(const QString& word, const QFuture<QStringList>& suggestions);

    Context m_context;
    int m_session = -1;
    std::unique_ptr<SuggestionsAside> m_aside;
    int m_userLexicon = 0;
    QString userDictionary() const;
    void addToCustom(const QString& word);
    int m_tempLexicon = 0;
    bool m_started = false;
    // What the next check tells: the dictionaries lexicons named that were not found.
    QStringList m_dictionariesNotFound;
    // The dialog that asks about a word, while it is open.
    QPointer<frmSpellCheck> m_asking;
    // While a check runs: the replacements found (each at its place in the
    // text as it reads with those before it made), how many of them are
    // made, the undo steps those took, and how much longer the text has
    // grown by all replacements found.
    struct Replacement {
        int start = 0;
        int length = 0;
        QString text;
    };
    std::vector<Replacement> m_found;
    std::size_t m_made = 0;
    int m_steps = 0;
    // The replacements being made: one text's ranges, in the order to make them.
    struct SameReplacement {
        std::vector<std::pair<int, int>> ranges;
        QString text;
    };
    std::deque<SameReplacement> m_making;
    static std::deque<SameReplacement> groupReplacements(std::span<const Replacement> found);
    void groupFound();
    qsizetype m_grown = 0;
    // How far the walk over the text has come, of how much, and whether it has ended.
    qsizetype m_walkedTo = 0;
    qsizetype m_whole = 0;
    bool m_walked = false;
    modMain::LiveRun* m_live = nullptr;
};
