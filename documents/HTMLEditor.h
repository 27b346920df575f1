#pragma once

#include "documents/DesignSurface.h"

#include <QHash>
#include <QPointer>
#include <QUrl>
#include <deque>
#include <functional>
#include <memory>

class DesignBridge;
class QKeyEvent;
class QWebEnginePage;
class QWebEngineView;

// The Design view's editing surface on the web engine. The page is the
// document in designMode, driven by our own script in a script world of its
// own (the document's scripts never run), so what is read back holds only
// the user's markup. The page answers asynchronously; the members the
// program reads at once (the HTML, the changed state, command results) wait
// for its answer with pending events kept out of the user's reach, and
// command statuses come from the state the page pushes after each change.
class HTMLEditor : public DesignSurface {
    Q_OBJECT
public:
    explicit HTMLEditor(QWidget* parent = nullptr);
    ~HTMLEditor() override;

    QVariant ExecCommand(int cmdID, int cmdExecOpt = 0, const QVariant& Param = QVariant()) override;
    int QueryStatus(int cmdID) override;
    QStringList GetBlockFmtNames() override;
    void InsertTextBlock(const QString& sStart, const QString& sEnd = QString(),
                         bool ReplaceSelection = false) override;
    void InsertTable(int NumRows, int NumCols, const QString& sTableAttrs,
                     const QString& sCellAttrs) override;
    int LoadDocument(const QString& sFile) override;
    int SaveDocument(const QString& sFile) override;
    void Refresh() override;
    QString BaseURL() const override { return m_baseURL; }
    void SetBaseURL(const QString& New_BaseURL) override;
    void SetDocumentFolder(const QString& folder) override { m_documentFolder = folder; }
    bool BrowseMode() const override { return m_browseMode; }
    void SetBrowseMode(bool New_BrowseMode) override;
    bool Busy() const override { return m_busy; }
    bool StopLoad() override;
    QString DocumentHTML() const override;
    QString LoadedHTML() const override;
    QString SourceHTML() const override { return m_html; }
    void Rebase(const QString& source, const QString& loaded) override;
    QString SelectionMarkedHTML(QChar start, QChar end) const override;
    void SetDocumentHTML(const QString& New_DocumentHTML) override;
    bool IsDirty() const override;
    bool ShowBorders() const override { return m_showBorders; }
    void SetShowBorders(bool New_ShowBorders) override;
    bool ShowDetails() const override { return m_showDetails; }
    void SetShowDetails(bool New_ShowDetails) override;
    QString SelectionType() const override { return m_selectionType; }
    QString SelectionTagName() const override { return m_selectionTag; }

    QWebEngineView* view() const { return m_view; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    // Runs a script in the editing world and waits for its value; an invalid
    // value when the page does not answer in time.
    QVariant evaluate(const QString& script, int timeoutMs) const;
    // Calls tq.<function>(arguments...) once the page is ready.
    QVariant callEditor(const QString& function, const QVariantList& arguments = {},
                        int timeoutMs = kCallTimeoutMs) const;
    // Runs a command that changes the page in its turn: after every key
    // typed and every command given before it. At once (its result) when
    // nothing waits before it; otherwise it waits with the keys and runs
    // once the page has taken all that came first, its result given to no one.
    QVariant inTurn(std::function<QVariant()> command);
    QVariant runCommand(int cmdID, int cmdExecOpt, const QVariant& Param);
    QVariant runInPage(int cmdID, const QVariant& param, bool gated);
    QVariant runWithDialog(int cmdID);
    QVariant runPageAction(int cmdID);
    void queueLoad();
    void startLoad();
    void endLoadUnready();
    void onLoadFinished(quint64 load);
    QString editingOptions() const;
    void offerEditingOptions();
    // The page answered the start of its editing; `sent`: the input sent before.
    void onEditingStarted(quint64 load, quint64 sent, const QVariant& answer);
    // Asks the page for its text as loaded, which it writes out meanwhile.
    void askForLoaded();
    // Takes the page's text as loaded, unless taken already.
    bool takeLoaded(const QVariant& loaded) const;
    // Takes a state the page reported unless a later one was taken already.
    bool applyState(const QVariant& state) const;
    // Takes whether the page changed from a report of it (a state or the
    // page's own change report), and that the page has then answered for
    // the first `answered` inputs sent to it.
    void takeChange(const QVariant& report, quint64 answered) const;
    // The page as it is now is its unchanged text (loaded or written back).
    void startUnchanged(const QVariant& state, quint64 answered) const;
    // Input that can change the page (a key, a click, a drop, an input
    // method's text, a clipboard command) is on its way to it: the page is
    // asked to answer for it.
    void noteInput();
    // Input that reaches the page by a way of its own, not in turn with the
    // questions asked of it: how much was sent, how much the page reported
    // taking, and how much it never will (given up waiting for).
    struct SentInput {
        quint64 sent = 0;
        quint64 heard = 0;
        quint64 lost = 0;
        bool taken() const { return heard + lost >= sent; }
        // Input the page never reports (the engine dropped it) is not
        // awaited again: everything later would wait for it in vain.
        void giveUp() {
            if (!taken())
                lost = sent - heard;
        }
    };
    // Waits (a bounded time) until the page has reported taking the input
    // of a kind sent to it.
    void awaitTaken(SentInput& input) const;
    // Waits until the page has reported taking all the input sent to it.
    void awaitInputTaken() const;
    bool inputTaken() const;
    void askForAnswer();
    void hookFocusProxy();
    bool takeViewsKey(QEvent& event);
    void fitHiddenSurface();
    void keepInputMethodOnView(QObject* announced);
    void rememberLocks(const QString& html) const;
    void restoreLocks() const;
    bool holdKey(const QEvent* key);
    // Tells the owner of a key typed into the page (KeyDown): true when it
    // took the key, which then does not reach the page.
    bool hostTakes(const QKeyEvent& key);
    // A key offered as a shortcut, and whether its owner took it then.
    struct Offer {
        int key = 0;
        Qt::KeyboardModifiers modifiers;
        bool taken = false;
    };
    // Ends the offer last made at a key's press or release: the offer that
    // press answers, none for anything else.
    Offer endOffer(const QEvent& event);
    // Hands the keys and commands waiting for the page to it in their order:
    // a command runs only once the page has taken every key sent before it,
    // and what came after it waits meanwhile.
    void takeInTurn();
    void refuseHeldKeys();
    // Takes the page's count of typed keys it put nothing in for.
    void takeRefusals(const QVariantMap& state);
    // Every key the surface does not take ends here: the user is told.
    void refuseKey();

    static constexpr int kCallTimeoutMs = 10000;
    // The most keys held while the page loads; more are refused.
    static constexpr size_t kMostHeldKeys = 1000;

    QWebEngineView* m_view;
    QWebEnginePage* m_page;
    DesignBridge* m_bridge;
    QPointer<QWidget> m_focusProxy;
    // The text handed over, and the page's own text of it once loaded
    // (m_loadedKnown: once taken from the page or written back).
    QString m_html;
    mutable QString m_loadedHtml;
    mutable bool m_loadedKnown = false;
    QUrl m_currentUrl;
    QString m_baseURL;
    QString m_baseFolder;
    QString m_documentFolder;
    quint64 m_load = 0;
    // The load whose editing has started.
    quint64 m_started = 0;
    // Keys typed while the page loads, or behind a command that waits for
    // the page, and such commands: taken in their order once it can.
    struct InTurn {
        std::unique_ptr<QEvent> key;
        std::function<void()> command;
    };
    std::deque<InTurn> m_inTurn;
    // True while the waiting keys and commands are handed over, while one
    // key of them is (m_givenByKey: the commands its hotkey gave, which wait
    // in its place), and while a key's hotkey runs.
    bool m_takingInTurn = false;
    bool m_handingKey = false;
    // True while a key given to the view is handed on to its keyboard widget.
    bool m_handingViewKey = false;
    int m_givenByKey = 0;
    bool m_inKeyDown = false;
    bool m_loadQueued = false;
    bool m_busy = false;
    bool m_ready = false;
    bool m_browseMode = false;
    bool m_showBorders = false;
    bool m_showDetails = false;
    int m_swallowedKey = 0;
    Offer m_offered;
    // The page's last pushed state (statuses, selection, changed flag).
    mutable QHash<int, int> m_statuses;
    mutable QHash<int, QVariant> m_values;
    // The locked elements' places, and those kept for each page text.
    mutable QVariantList m_locks;
    mutable QHash<QString, QVariantList> m_lockMemory;
    // True while the host hears of a state the page pushed.
    bool m_delivering = false;
    mutable QString m_selectionType = QStringLiteral("None");
    mutable QString m_selectionTag;
    // Set once the page reports a change since the text it was given or last
    // wrote back (m_cleanSequence: the report of that); cleared only by those.
    mutable bool m_dirty = false;
    mutable qint64 m_stateSequence = -1;
    mutable qint64 m_cleanSequence = -1;
    // The inputs sent to the page, and how many of them it has answered for:
    // "no change" is taken without asking only when it answered for all.
    mutable quint64 m_inputsSent = 0;
    mutable quint64 m_inputsAnswered = 0;
    bool m_askingForAnswer = false;
    // The keys, cuts and pastes, input methods' texts, and drops and
    // middle-button releases sent to the page.
    mutable SentInput m_keys;
    mutable SentInput m_clipboard;
    mutable SentInput m_texts;
    mutable SentInput m_mouse;
    // The page's count of refused keys last heard.
    quint64 m_refusalsHeard = 0;
    mutable bool m_waiting = false;
};
