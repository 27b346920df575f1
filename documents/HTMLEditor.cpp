#include "documents/HTMLEditor.h"

#include "core/WorkInFlight.h"
#include "documents/DesignBridge.h"
#include "documents/DesignCommandDialogs.h"
#include "documents/DocumentFile.h"
#include "documents/SiteScheme.h"
#include "documents/WebPageProfile.h"
#include "platform/KeyHandOver.h"
#include "platform/VbError.h"
#include "platform/VirtualKey.h"

#include <QApplication>
#include <QClipboard>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QJsonArray>
#include <QJsonDocument>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QScopedValueRollback>
#include <QTimer>
#include <QWebChannel>
#include <QWebEngineLoadingInfo>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <QWebEngineView>
#include <QWindow>
#include <algorithm>
#include <memory>
#include <utility>

namespace {

// The block formats the surface offers: the name the format box shows and
// the element it makes.
const QList<std::pair<QString, QString>>& blockFormats() {
    static const QList<std::pair<QString, QString>> formats = {
        {"Normal", "p"},       {"Formatted", "pre"},      {"Address", "address"},  {"Heading 1", "h1"},
        {"Heading 2", "h2"},   {"Heading 3", "h3"},       {"Heading 4", "h4"},     {"Heading 5", "h5"},
        {"Heading 6", "h6"},   {"Numbered List", "ol"},   {"Bulleted List", "ul"}, {"Directory List", "dir"},
        {"Menu List", "menu"}, {"Definition Term", "dt"}, {"Definition", "dd"}};
    return formats;
}

QString scriptResource(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The editing script with the channel's client library before it.
const QString& editingScript() {
    static const QString script = scriptResource(QStringLiteral(":/qtwebchannel/qwebchannel.js")) +
                                  QStringLiteral("\n;\n") +
                                  scriptResource(QStringLiteral(":/design/editor.js"));
    return script;
}

// The page written as tq.html() writes it, from a copy of the document in
// which the two marks (the script's arguments) stand at the selection's
// ends; the page itself, its selection and its undo steps stay untouched.
const char* const kSelectionMarkedHtml = R"(((start, end) => {
    const root = document.documentElement, selection = document.getSelection();
    if (!window.tq || !root || !selection || !selection.rangeCount)
        return '';
    const range = selection.getRangeAt(0);
    const path = node => {
        const steps = [];
        for (; node !== root; node = node.parentNode) {
            if (!node || !node.parentNode)
                return null;
            steps.unshift(Array.prototype.indexOf.call(node.parentNode.childNodes, node));
        }
        return steps;
    };
    const startPath = path(range.startContainer), endPath = path(range.endContainer);
    if (!startPath || !endPath)
        return '';
    const copy = root.cloneNode(true);
    const nodeAt = steps => steps.reduce((node, i) => node.childNodes[i], copy);
    const startNode = nodeAt(startPath), endNode = nodeAt(endPath);
    const mark = (node, offset, text) => {
        if (node instanceof CharacterData)
            node.data = node.data.slice(0, offset) + text + node.data.slice(offset);
        else
            node.insertBefore(document.createTextNode(text), node.childNodes[offset] || null);
    };
    // The end first: a mark put in before it would move its offset.
    mark(endNode, range.endOffset, end);
    mark(startNode, range.startOffset, start);
    const html = tq.html(), own = root.outerHTML, at = html.indexOf(own);
    return at < 0 ? '' : html.slice(0, at) + copy.outerHTML + html.slice(at + own.length);
})(...%1))";

QString jsonArguments(const QVariantList& arguments) {
    return QString::fromUtf8(
        QJsonDocument(QJsonArray::fromVariantList(arguments)).toJson(QJsonDocument::Compact));
}

// Keeps the page on the document it was given: nothing the user clicks in
// the page navigates away from it.
class DesignPage : public QWebEnginePage {
public:
    DesignPage(QWebEngineProfile* profile, const QUrl* expected)
        : QWebEnginePage(profile), m_expected(expected) {}

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType, bool isMainFrame) override {
        return !isMainFrame || url == *m_expected;
    }

private:
    const QUrl* m_expected;
};

enum : int {
    kCopy = 5002,
    kCut = 5003,
    kFind = 5008,
    kFont = 5009,
    kBlockFormatNames = 5012,
    kHyperlink = 5016,
    kImage = 5017,
    kInsertTable = 5022,
    kPaste = 5032,
};
constexpr int kEnabled = 3;
// The block format, font name and font size at the selection.
const QList<int> kFormatValues = {5011, 5013, 5014};
constexpr int kDisabled = 1;
// Reading a large page back may take a while; a page that does not answer
// in this time is taken as gone.
constexpr int kReadTimeoutMs = 30000;
constexpr int kLoadTimeoutMs = 60000;
// How often a wait for the page to take a key, cut or paste looks whether it has.
constexpr int kTakenPollMs = 5;

// Input that can change the page: a key, a click (a drag within the page
// or the middle button's paste ends in one), a drop, an input method's text,
// a touch or a pen.
bool changesThePage(const QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Drop:
    case QEvent::InputMethod:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
        return true;
    default:
        return false;
    }
}

// An input method's text: its commit goes into the page as typed keys do.
bool bringsText(const QEvent* event) {
    return event->type() == QEvent::InputMethod &&
           !static_cast<const QInputMethodEvent*>(event)->commitString().isEmpty();
}

// A drop, or the middle button's release, which pastes the selection.
bool dropsOrPastesSelection(const QEvent* event) {
    return event->type() == QEvent::Drop ||
           (event->type() == QEvent::MouseButtonRelease &&
            static_cast<const QMouseEvent*>(event)->button() == Qt::MiddleButton);
}

// What the view holds while the page cannot take keys: keys and an input
// method's text; while they wait for the page, the shortcut offer before a key
// too, claimed so that no shortcut runs ahead of the keys typed before it.
platform::HeldInput heldInput(QEvent& event, bool waiting) {
    if ((event.type() == QEvent::InputMethod && !bringsText(&event)) ||
        (event.type() == QEvent::ShortcutOverride && !waiting))
        return platform::HeldInput::None;
    return platform::ForKeyHold(event);
}

// What is left of a shortcut typed before the view had the keyboard (its
// releases, a modifier held alone) types nothing into the page; a command
// given meanwhile is the user's as a typed key is.
template <typename InTurn> bool typesIntoThePage(const InTurn& held) {
    if (held.command || bringsText(held.key.get()))
        return true;
    if (held.key->type() != QEvent::KeyPress)
        return false;
    switch (static_cast<const QKeyEvent*>(held.key.get())->key()) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Meta:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
        return false;
    default:
        return true;
    }
}

} // namespace

HTMLEditor::HTMLEditor(QWidget* parent) : DesignSurface(parent) {
    setFocusPolicy(Qt::StrongFocus);
    m_page = new DesignPage(WebPageProfile(), &m_currentUrl);
    QWebEngineSettings* settings = m_page->settings();
    settings->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
    settings->setAttribute(QWebEngineSettings::FocusOnNavigationEnabled, true);

    m_bridge = new DesignBridge(this);
    auto* channel = new QWebChannel(this);
    channel->registerObject(QStringLiteral("host"), m_bridge);
    m_page->setWebChannel(channel, QWebEngineScript::ApplicationWorld);
    // The editing script comes in with each document, so it is compiled and
    // its bridge made while the page loads; the host only starts it once loaded.
    QWebEngineScript editing;
    editing.setName(QStringLiteral("editing"));
    editing.setSourceCode(editingScript());
    editing.setInjectionPoint(QWebEngineScript::DocumentCreation);
    editing.setWorldId(QWebEngineScript::ApplicationWorld);
    editing.setRunsOnSubFrames(false);
    m_page->scripts().insert(editing);
    // Events reach the host from the event loop, never from inside the
    // engine's own delivery: a host handler that reads the page waits for an
    // answer the engine could not give while its delivery is still running.
    // The page is edited once its document is parsed: what it still loads
    // (pictures, style sheets, fonts) fills in as it comes.
    connect(
        m_bridge, &DesignBridge::Parsed, this,
        [this] {
            if (m_page->url() == m_currentUrl)
                onLoadFinished(m_load);
        },
        Qt::QueuedConnection);
    // A change the page reports is taken the moment the report comes: an
    // ending right after it must not take the page as unchanged.
    connect(
        m_bridge, &DesignBridge::StateArrived, this,
        [this](const QVariantMap& state) {
            takeChange(state, 0);
            takeRefusals(state);
        },
        Qt::DirectConnection);
    connect(
        m_bridge, &DesignBridge::StateArrived, this,
        [this](const QVariantMap& state) {
            if (m_busy || !applyState(state))
                return;
            // The host follows the selection from the state just taken:
            // asking the page anything meanwhile may wait for an answer the
            // engine holds back while it shows the page.
            const QScopedValueRollback delivering(m_delivering, true);
            emit DisplayChanged();
        },
        Qt::QueuedConnection);

    m_view = new QWebEngineView(this);
    m_view->setObjectName(QStringLiteral("DesignWebView"));
    m_view->setPage(m_page);
    m_view->setContextMenuPolicy(Qt::CustomContextMenu);
    m_view->installEventFilter(this);
    // The keyboard goes on to the engine's keyboard widget inside the view
    // (see hookFocusProxy), also where given while the window is inactive.
    setFocusProxy(m_view);
    // The page reports the selection a right-click moved before it asks for
    // the menu; the menu is made after that report is taken, so it offers the
    // commands of the place clicked.
    connect(
        m_view, &QWidget::customContextMenuRequested, this,
        [this](const QPoint& at) {
            int X = at.x(), Y = at.y();
            emit ShowContextMenu(X, Y);
        },
        Qt::QueuedConnection);
    connect(qGuiApp, &QGuiApplication::focusObjectChanged, this, &HTMLEditor::keepInputMethodOnView);
    connect(m_page, &QWebEnginePage::loadingChanged, this, [this](const QWebEngineLoadingInfo& info) {
        if (info.url() == m_currentUrl && info.status() != QWebEngineLoadingInfo::LoadStartedStatus)
            onLoadFinished(m_load);
    });
}

HTMLEditor::~HTMLEditor() {
    // The page is no child of the view: it goes with it.
    delete m_view;
    delete m_page;
}

// ---- loading ------------------------------------------------------------------------------------

void HTMLEditor::SetDocumentHTML(const QString& New_DocumentHTML) {
    refuseHeldKeys();
    m_html = New_DocumentHTML;
    m_loadedHtml.clear();
    m_loadedKnown = false;
    m_busy = true;
    m_ready = false;
    m_dirty = false;
    m_statuses.clear();
    m_selectionType = QStringLiteral("None");
    m_selectionTag.clear();
    queueLoad();
    Refresh();
}

void HTMLEditor::SetBaseURL(const QString& New_BaseURL) {
    QString url = New_BaseURL;
    url.replace(u':', u'|').replace(u'\\', u'/');
    m_baseURL = QStringLiteral("file://") + url;
    m_baseFolder = QString(New_BaseURL).replace(u'\\', u'/');
    // A load under way starts again with the new base.
    if (m_busy)
        queueLoad();
}

// The load starts once the caller has handed over both the text and its base.
void HTMLEditor::queueLoad() {
    if (m_loadQueued)
        return;
    m_loadQueued = true;
    QTimer::singleShot(0, this, [this] {
        // A load given up meanwhile (StopLoad) is not started.
        if (!m_loadQueued)
            return;
        m_loadQueued = false;
        startLoad();
    });
}

void HTMLEditor::startLoad() {
    const quint64 load = ++m_load;
    m_stateSequence = -1;
    m_cleanSequence = -1;
    // The new page counts its keys, cuts, pastes, input methods' texts, drops
    // and middle-button releases from none.
    m_keys = m_clipboard = m_texts = m_mouse = {};
    m_refusalsHeard = 0;
    QString folder = m_baseFolder.isEmpty() ? QStringLiteral("/") : m_baseFolder;
    if (!folder.endsWith(u'/'))
        folder.append(u'/');
    const QString shown = folder + QStringLiteral("~tqdesign.html");
    // The page reaches what the document's own preview reaches.
    m_currentUrl = WebPageSites().Show(this, shown, m_html.toUtf8(), shown, {}, SiteScheme::Scripts::Never);
    // A page shown again keeps the engine's keyboard widget, which heard of
    // no size taken while hidden.
    fitHiddenSurface();
    offerEditingOptions();
    m_page->load(m_currentUrl);
    // A page that never finishes must not keep the document commands, which
    // wait while the editor is busy, refused for good: the load ends
    // unready, holding the text it was given and reporting no change.
    QTimer::singleShot(kLoadTimeoutMs, this, [this, load] {
        if (load != m_load || !m_busy || m_loadQueued)
            return;
        endLoadUnready();
    });
}

void HTMLEditor::endLoadUnready() {
    m_busy = false;
    refuseHeldKeys();
    emit DocumentComplete();
}

// A large page takes the engine many seconds to load: a close with nothing
// typed into it has nothing to wait for, the releases of the shortcut that
// chose the view included. The page's later answers belong to
// a load that is no longer the current one.
bool HTMLEditor::StopLoad() {
    if (!m_busy)
        return true;
    if (std::any_of(m_inTurn.cbegin(), m_inTurn.cend(),
                    [](const InTurn& held) { return typesIntoThePage(held); }))
        return false;
    ++m_load;
    m_loadQueued = false;
    m_currentUrl = QUrl();
    m_page->triggerAction(QWebEnginePage::Stop);
    endLoadUnready();
    return true;
}

// The options the editing starts with, as the script takes them.
QString HTMLEditor::editingOptions() const {
    QVariantList formats;
    for (const auto& [name, tag] : blockFormats())
        formats << QVariant(QVariantList{name, tag});
    const QVariantMap options{{"borders", m_showBorders},
                              {"details", m_showDetails},
                              {"browse", m_browseMode},
                              {"blockFormats", formats}};
    return jsonArguments({options}).mid(1).chopped(1);
}

// The next document finds the options as it is made, so that it takes on its
// editing mode and display aids once parsed, before the engine styles and
// lays out the whole page at the end of the load: taken on only when the
// editing starts, they would have the engine style a large page all over
// again then. Options changed meanwhile are taken on at that start.
void HTMLEditor::offerEditingOptions() {
    QWebEngineScriptCollection& scripts = m_page->scripts();
    for (const QWebEngineScript& offered : scripts.find(QStringLiteral("options")))
        scripts.remove(offered);
    QWebEngineScript options;
    options.setName(QStringLiteral("options"));
    options.setSourceCode(QStringLiteral("window.tqOptions = %1;").arg(editingOptions()));
    options.setInjectionPoint(QWebEngineScript::DocumentCreation);
    options.setWorldId(QWebEngineScript::ApplicationWorld);
    options.setRunsOnSubFrames(false);
    scripts.insert(options);
}

void HTMLEditor::onLoadFinished(quint64 load) {
    if (m_started == load)
        return;
    m_started = load;
    const QString script = QStringLiteral("window.tq ? tq.init(") + editingOptions() + ") : null";
    // The page is not editable before its answer: input sent before is answered for by it.
    const quint64 sent = m_inputsSent;
    m_page->runJavaScript(
        script, QWebEngineScript::ApplicationWorld,
        [this, load, sent](const QVariant& answer) { onEditingStarted(load, sent, answer); });
}

void HTMLEditor::onEditingStarted(quint64 load, quint64 sent, const QVariant& answer) {
    if (load != m_load || m_loadQueued)
        return;
    const QVariant state = answer.toMap().value(QStringLiteral("state"));
    applyState(state);
    startUnchanged(state, sent);
    m_busy = false;
    m_ready = true;
    hookFocusProxy();
    askForLoaded();
    askForAnswer();
    QMetaObject::invokeMethod(
        this,
        [this, load] {
            if (load != m_load || m_busy)
                return;
            emit DocumentComplete();
            // The state the editing starts with is the page's first
            // report: the host follows the selection from it at once.
            if (load != m_load || m_busy)
                return;
            const QScopedValueRollback delivering(m_delivering, true);
            emit DisplayChanged();
        },
        Qt::QueuedConnection);
    // Keys held meanwhile go in once the host knows the page is complete, and
    // outside the engine's answer: a shortcut among them (Ctrl+S saving) may
    // ask the page, which answers nothing while this answer runs.
    QMetaObject::invokeMethod(this, &HTMLEditor::takeInTurn, Qt::QueuedConnection);
}

// The page writes itself out as loaded while the view shows, or before the
// first change made to it (the keys just handed over, say): asked now, its
// answer comes before that of any question asked later.
void HTMLEditor::askForLoaded() {
    const quint64 load = m_load;
    m_page->runJavaScript(QStringLiteral("window.tq ? tq.loaded() : null"),
                          QWebEngineScript::ApplicationWorld, [this, load](const QVariant& loaded) {
                              if (load == m_load && !m_busy && takeLoaded(loaded))
                                  emit LoadedHTMLReady();
                          });
}

bool HTMLEditor::takeLoaded(const QVariant& loaded) const {
    if (m_loadedKnown || loaded.typeId() != QMetaType::QString)
        return false;
    m_loadedHtml = loaded.toString();
    m_loadedKnown = true;
    restoreLocks();
    return true;
}

// Read before the page's answer came, it is waited for.
QString HTMLEditor::LoadedHTML() const {
    if (!m_loadedKnown && m_ready && !m_busy)
        takeLoaded(callEditor(QStringLiteral("loaded"), {}, kReadTimeoutMs));
    return m_loadedHtml;
}

int HTMLEditor::LoadDocument(const QString& sFile) {
    try {
        const QString text = DocumentFile::ReadDocumentFile(sFile).text;
        SetBaseURL(QFileInfo(sFile).absolutePath() + u'/');
        SetDocumentFolder(QFileInfo(sFile).absolutePath() + u'/');
        SetDocumentHTML(text);
        return 0;
    } catch (const platform::VbError& error) {
        return error.number();
    }
}

int HTMLEditor::SaveDocument(const QString& sFile) {
    const QString html = DocumentHTML();
    // A page that did not answer gives nothing: saving that would empty the file.
    if (html.isEmpty() && !m_html.isEmpty())
        return 5;
    try {
        DocumentFile::WriteDocumentFile(sFile, html, platform::TextEncoding::Utf8,
                                        DocumentFile::SaveFormat());
        return 0;
    } catch (const platform::VbError& error) {
        return error.number();
    }
}

// ---- reading the page ---------------------------------------------------------------------------

QVariant HTMLEditor::evaluate(const QString& script, int timeoutMs) const {
    // One question at a time: a handler run while the answer is awaited
    // takes the state last reported rather than wait inside the wait.
    if (m_waiting)
        return {};
    const QScopedValueRollback waiting(m_waiting, true);
    struct Answer {
        QEventLoop loop;
        QVariant value;
        bool done = false;
    };
    const auto answer = std::make_shared<Answer>();
    const quint64 sent = m_inputsSent;
    // Every answer says whether the page changed by then, and so answers for
    // the input sent before the question.
    const QString reported =
        QStringLiteral("(value => ({value: value, change: window.tq ? tq.dirty() : null}))(") + script + u')';
    m_page->runJavaScript(reported, QWebEngineScript::ApplicationWorld, [answer](const QVariant& value) {
        answer->value = value;
        answer->done = true;
        answer->loop.quit();
    });
    if (!answer->done) {
        QTimer::singleShot(timeoutMs, &answer->loop, &QEventLoop::quit);
        WorkInFlight::RunLoop(answer->loop, QEventLoop::ExcludeUserInputEvents);
    }
    if (!answer->done)
        return {};
    const QVariantMap map = answer->value.toMap();
    takeChange(map.value(QStringLiteral("change")), sent);
    const QVariant value = map.value(QStringLiteral("value"));
    // The page's null is no answer.
    return value.typeId() == QMetaType::Nullptr ? QVariant() : value;
}

QVariant HTMLEditor::callEditor(const QString& function, const QVariantList& arguments, int timeoutMs) const {
    if (!m_ready || m_busy)
        return {};
    return evaluate(QStringLiteral("window.tq ? tq.%1(...%2) : null").arg(function, jsonArguments(arguments)),
                    timeoutMs);
}

QString HTMLEditor::DocumentHTML() const {
    if (m_busy || !m_ready)
        return m_html;
    // The engine hands an answer over whole in one turn of the window, and
    // a page of megabytes so would hold it: the page comes a piece a turn.
    constexpr qsizetype kPiece = qsizetype(1) << 20;
    QString html;
    for (qsizetype whole = 1; html.size() < whole;) {
        const QVariantMap piece =
            callEditor(QStringLiteral("htmlPiece"), {html.size(), kPiece}, kReadTimeoutMs).toMap();
        const QString text = piece.value(QStringLiteral("text")).toString();
        whole = piece.value(QStringLiteral("whole"), -1).toLongLong();
        // No answer, or none that adds to the page, gives nothing.
        if (whole < 0 || (text.isEmpty() && html.size() < whole))
            return QString();
        // Made once: a page grown a piece at a time would be copied whole as it grew.
        if (html.isEmpty())
            html.reserve(whole);
        html += text;
    }
    rememberLocks(html);
    return html;
}

// Locks are no markup: they are kept with the page's text as the engine
// writes it, and come back when a load gives that text again (the page
// written back and opened in the view once more, or left unchanged).
void HTMLEditor::rememberLocks(const QString& html) const {
    if (html.isEmpty())
        return;
    if (m_locks.isEmpty())
        m_lockMemory.remove(html);
    else
        m_lockMemory.insert(html, m_locks);
}

void HTMLEditor::restoreLocks() const {
    const QVariantList places = m_lockMemory.value(m_loadedHtml);
    if (!places.isEmpty())
        m_page->runJavaScript(QStringLiteral("tq.setLocks(%1)").arg(jsonArguments(places)),
                              QWebEngineScript::ApplicationWorld);
}

QString HTMLEditor::SelectionMarkedHTML(QChar start, QChar end) const {
    if (m_busy || !m_ready)
        return QString();
    const QString arguments = jsonArguments({QString(start), QString(end)});
    return evaluate(QString::fromLatin1(kSelectionMarkedHtml).arg(arguments), kReadTimeoutMs).toString();
}

void HTMLEditor::Rebase(const QString& source, const QString& loaded) {
    if (m_busy || !m_ready)
        return;
    m_html = source;
    m_loadedHtml = loaded;
    m_loadedKnown = true;
    // The state the page answers with outdates every report it sent before,
    // each of which still counts the changes just written back.
    const quint64 sent = m_inputsSent;
    const QVariant state = callEditor(QStringLiteral("written"));
    applyState(state);
    startUnchanged(state, sent);
}

// The page reports its first change the moment it is made, and answers each
// question with whether it changed: a page that reported none and answered
// for all the input sent to it is not asked again. That keeps an ending
// from waiting on an engine still busy with a large page it just laid out.
bool HTMLEditor::IsDirty() const {
    if (m_busy || !m_ready)
        return false;
    if (m_dirty || m_delivering)
        return m_dirty;
    awaitInputTaken();
    if (m_dirty || m_inputsAnswered == m_inputsSent)
        return m_dirty;
    const QVariant change = callEditor(QStringLiteral("dirty"));
    // Input the page did not answer for may have changed it.
    return !change.isValid() || m_dirty;
}

void HTMLEditor::startUnchanged(const QVariant& state, quint64 answered) const {
    m_dirty = false;
    m_cleanSequence =
        std::max(m_cleanSequence, state.toMap().value(QStringLiteral("sequence"), -1).toLongLong());
    m_inputsAnswered = std::max(m_inputsAnswered, answered);
}

void HTMLEditor::takeChange(const QVariant& report, quint64 answered) const {
    const QVariantMap map = report.toMap();
    if (map.isEmpty())
        return;
    m_inputsAnswered = std::max(m_inputsAnswered, answered);
    // What a key, cut, paste or input method's text just taken changed is
    // in the page's next answer.
    bool taken = false;
    for (const auto& [name, input] : {std::pair{"keys", &m_keys}, std::pair{"clipboard", &m_clipboard},
                                      std::pair{"texts", &m_texts}, std::pair{"mouse", &m_mouse}}) {
        const quint64 count = map.value(QLatin1String(name)).toULongLong();
        taken = taken || count > input->heard;
        input->heard = std::max(input->heard, count);
    }
    if (taken) {
        ++m_inputsSent;
        QMetaObject::invokeMethod(const_cast<HTMLEditor*>(this), &HTMLEditor::askForAnswer,
                                  Qt::QueuedConnection);
    }
    // A report made before the page last wrote back counts a change written back.
    if (map.value(QStringLiteral("sequence"), -1).toLongLong() > m_cleanSequence &&
        map.value(QStringLiteral("dirty")).toBool())
        m_dirty = true;
}

bool HTMLEditor::applyState(const QVariant& state) const {
    const QVariantMap map = state.toMap();
    const qint64 sequence = map.value(QStringLiteral("sequence"), -1).toLongLong();
    if (map.isEmpty() || sequence <= m_stateSequence)
        return false;
    m_stateSequence = sequence;
    const QVariantMap statuses = map.value(QStringLiteral("statuses")).toMap();
    m_statuses.clear();
    for (auto it = statuses.cbegin(); it != statuses.cend(); ++it)
        m_statuses.insert(it.key().toInt(), it.value().toInt());
    const QVariantMap values = map.value(QStringLiteral("values")).toMap();
    m_values.clear();
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        m_values.insert(it.key().toInt(), it.value());
    m_selectionType = map.value(QStringLiteral("type"), QStringLiteral("None")).toString();
    m_selectionTag = map.value(QStringLiteral("tag")).toString();
    m_locks = map.value(QStringLiteral("locks")).toList();
    return true;
}

// Keys, cuts and pastes and an input method's text reach the page by a way of
// their own, not in turn with the questions asked of it: whether one changed
// the page is asked once the page has reported taking it (it changes the page
// in that same turn).
void HTMLEditor::awaitTaken(SentInput& input) const {
    if (input.taken())
        return;
    QEventLoop heard;
    QTimer poll;
    connect(&poll, &QTimer::timeout, &heard, [&] {
        if (input.taken())
            heard.quit();
    });
    poll.start(kTakenPollMs);
    QTimer::singleShot(kCallTimeoutMs, &heard, &QEventLoop::quit);
    WorkInFlight::RunLoop(heard, QEventLoop::ExcludeUserInputEvents);
    input.giveUp();
}

void HTMLEditor::awaitInputTaken() const {
    for (SentInput* input : {&m_keys, &m_clipboard, &m_texts, &m_mouse})
        awaitTaken(*input);
}

bool HTMLEditor::inputTaken() const {
    return m_keys.taken() && m_clipboard.taken() && m_texts.taken() && m_mouse.taken();
}

void HTMLEditor::noteInput() {
    ++m_inputsSent;
    // Asked once the input has gone on to the page, so that the answer comes after it.
    QMetaObject::invokeMethod(this, &HTMLEditor::askForAnswer, Qt::QueuedConnection);
}

// One question at a time: the answer counts all the input sent before it was asked.
void HTMLEditor::askForAnswer() {
    if (m_askingForAnswer || !m_ready || m_busy || m_inputsAnswered >= m_inputsSent)
        return;
    m_askingForAnswer = true;
    const quint64 sent = m_inputsSent, load = m_load;
    m_page->runJavaScript(QStringLiteral("window.tq ? tq.dirty() : null"), QWebEngineScript::ApplicationWorld,
                          [this, sent, load](const QVariant& report) {
                              m_askingForAnswer = false;
                              if (load != m_load || report.toMap().isEmpty())
                                  return;
                              takeChange(report, sent);
                              askForAnswer();
                          });
}

// ---- commands -----------------------------------------------------------------------------------

int HTMLEditor::QueryStatus(int cmdID) {
    const int status = m_statuses.value(cmdID, 0);
    if (cmdID == kPaste && status >= kEnabled) {
        const QMimeData* clip = QGuiApplication::clipboard()->mimeData();
        return clip && (clip->hasText() || clip->hasHtml() || clip->hasImage()) ? status : kDisabled;
    }
    return status;
}

QVariant HTMLEditor::ExecCommand(int cmdID, int cmdExecOpt, const QVariant& Param) {
    // The format at the selection and the formats offered are read, not run.
    if (kFormatValues.contains(cmdID) || cmdID == kBlockFormatNames) {
        if (!m_ready || m_busy)
            return {};
        if (m_delivering && cmdID != kBlockFormatNames)
            return QueryStatus(cmdID) >= kEnabled ? m_values.value(cmdID) : QVariant();
        return runInPage(cmdID, Param, true);
    }
    return inTurn([this, cmdID, cmdExecOpt, Param] { return runCommand(cmdID, cmdExecOpt, Param); });
}

QVariant HTMLEditor::inTurn(std::function<QVariant()> command) {
    if (!m_ready && !m_busy)
        return {};
    // A hotkey among keys the page has not all taken yet, or anything given
    // while the page loads or keys and commands wait for it, waits behind them.
    const bool behindKeys = m_inKeyDown && !inputTaken();
    if (m_busy || !m_inTurn.empty() || behindKeys) {
        if (m_inTurn.size() >= kMostHeldKeys) {
            refuseKey();
            return {};
        }
        // One a key being handed over gave comes before the keys after that key.
        const auto at = m_handingKey ? m_inTurn.begin() + m_givenByKey++ : m_inTurn.end();
        m_inTurn.insert(at, {nullptr, [command = std::move(command)] { command(); }});
        if (!m_busy)
            QMetaObject::invokeMethod(this, &HTMLEditor::takeInTurn, Qt::QueuedConnection);
        return {};
    }
    // Given from outside the keys (a menu, a button, a wizard), it waits here
    // for the input sent before it, the user's input after it held back meanwhile.
    awaitInputTaken();
    return command();
}

QVariant HTMLEditor::runCommand(int cmdID, int cmdExecOpt, const QVariant& Param) {
    if (!m_ready || m_busy)
        return {};
    switch (cmdID) {
    case kCopy:
    case kCut:
    case kPaste:
        return runPageAction(cmdID);
    case kFind: {
        const QVariant text = cmdExecOpt == 1 ? DesignCommandDialogs::AskFindText(this) : Param;
        if (text.toString().isEmpty())
            return {};
        m_page->findText(text.toString());
        return true;
    }
    case kHyperlink:
    case kImage:
    case kFont:
        if (cmdExecOpt == 1)
            return runWithDialog(cmdID);
        break;
    default:
        break;
    }
    return runInPage(cmdID, Param, true);
}

QVariant HTMLEditor::runInPage(int cmdID, const QVariant& param, bool gated) {
    const QVariantMap answer =
        callEditor(gated ? QStringLiteral("exec") : QStringLiteral("force"), {cmdID, param}).toMap();
    applyState(answer.value(QStringLiteral("state")));
    if (!answer.value(QStringLiteral("ran")).toBool())
        return {};
    return answer.value(QStringLiteral("result"));
}

QVariant HTMLEditor::runWithDialog(int cmdID) {
    if (callEditor(QStringLiteral("status"), {cmdID}).toInt() < kEnabled)
        return {};
    QVariant answer;
    if (cmdID == kHyperlink)
        answer =
            DesignCommandDialogs::AskHyperlink(this, callEditor(QStringLiteral("currentLink")).toString());
    else if (cmdID == kImage)
        answer = DesignCommandDialogs::AskImage(this, callEditor(QStringLiteral("currentImage")).toMap(),
                                                m_documentFolder);
    else
        answer = DesignCommandDialogs::AskFont(this, callEditor(QStringLiteral("currentFont")).toMap());
    if (!answer.isValid())
        return {};
    return runInPage(cmdID, answer, true);
}

// The clipboard commands are the engine's own: the page's script may not
// reach the clipboard.
QVariant HTMLEditor::runPageAction(int cmdID) {
    if (callEditor(QStringLiteral("status"), {cmdID}).toInt() < kEnabled)
        return {};
    if (cmdID == kPaste && QueryStatus(kPaste) < kEnabled)
        return {};
    // Told before the command goes, by the way the page answers in turn:
    // the page counts its cut or paste as this command's.
    if (cmdID != kCopy && !callEditor(QStringLiteral("announceClipboard")).toBool())
        return {};
    m_page->triggerAction(cmdID == kCopy  ? QWebEnginePage::Copy
                          : cmdID == kCut ? QWebEnginePage::Cut
                                          : QWebEnginePage::Paste);
    if (cmdID != kCopy) {
        ++m_clipboard.sent;
        awaitTaken(m_clipboard);
    }
    return true;
}

QStringList HTMLEditor::GetBlockFmtNames() {
    QStringList names;
    for (const auto& format : blockFormats())
        names << format.first;
    return names;
}

void HTMLEditor::InsertTextBlock(const QString& sStart, const QString& sEnd, bool ReplaceSelection) {
    inTurn([this, sStart, sEnd, ReplaceSelection] {
        // The selection is read even when it is replaced; without it nothing goes in.
        const QVariant selected = callEditor(QStringLiteral("selectionHTML"));
        if (!selected.isValid())
            return QVariant();
        const QString text = sStart + (ReplaceSelection ? QString() : selected.toString()) + sEnd;
        return callEditor(QStringLiteral("insertText"), {text});
    });
}

void HTMLEditor::InsertTable(int NumRows, int NumCols, const QString& sTableAttrs,
                             const QString& sCellAttrs) {
    const QVariantMap table{{"NumRows", NumRows},
                            {"NumCols", NumCols},
                            {"TableAttrs", sTableAttrs},
                            {"CellAttrs", sCellAttrs},
                            {"Caption", QString()}};
    inTurn([this, table] { return runInPage(kInsertTable, table, false); });
}

// ---- display --------------------------------------------------------------------------------------

void HTMLEditor::Refresh() {
    m_view->update();
}

void HTMLEditor::SetBrowseMode(bool New_BrowseMode) {
    m_browseMode = New_BrowseMode;
    callEditor(QStringLiteral("setBrowse"), {m_browseMode});
}

void HTMLEditor::SetShowBorders(bool New_ShowBorders) {
    m_showBorders = New_ShowBorders;
    callEditor(QStringLiteral("setAids"), {m_showBorders, m_showDetails});
}

void HTMLEditor::SetShowDetails(bool New_ShowDetails) {
    m_showDetails = New_ShowDetails;
    callEditor(QStringLiteral("setAids"), {m_showBorders, m_showDetails});
}

void HTMLEditor::resizeEvent(QResizeEvent* event) {
    DesignSurface::resizeEvent(event);
    m_view->setGeometry(rect());
}

void HTMLEditor::hideEvent(QHideEvent* event) {
    DesignSurface::hideEvent(event);
    refuseHeldKeys();
    // A page left unchanged is not read back: its locks go with its text as loaded.
    if (m_ready && !m_busy && !m_dirty)
        rememberLocks(LoadedHTML());
}

// ---- keys -------------------------------------------------------------------------------------------

// Keys reach the engine through its focus widget, which it makes and may
// replace; the host hears each key there before the page does.
void HTMLEditor::hookFocusProxy() {
    QWidget* proxy = m_view->focusProxy();
    if (!proxy || proxy == m_focusProxy)
        return;
    m_focusProxy = proxy;
    proxy->installEventFilter(this);
    fitHiddenSurface();
    // The view had the keyboard before the widget was there: the widget takes it.
    if (window()->focusWidget() == m_view)
        m_view->setFocus();
}

// Keys given to the view itself, before the engine made its keyboard widget
// or before that widget took over the view's keyboard (its window inactive
// meanwhile), are the widget's: held in their turn while no page can take
// them, or handed on to the widget, which hears of them as of its own. Keys
// the page leaves come back up through the view while the widget has the
// keyboard, as does a key handed on that the widget leaves: those go on up.
bool HTMLEditor::takeViewsKey(QEvent& event) {
    if (m_handingViewKey || (m_view->focusProxy() && window()->focusWidget() != m_view))
        return false;
    const platform::HeldInput held = platform::ForKeyHold(event);
    if (held == platform::HeldInput::None)
        return false;
    if (held == platform::HeldInput::ShortcutOffer)
        return true;
    if (QWidget* keys = m_view->focusProxy()) {
        const QScopedValueRollback handing(m_handingViewKey, true);
        platform::HandKeyOver(*keys, event);
    } else {
        holdKey(&event);
    }
    return true;
}

// The engine lays the page out at the size its surface widget was last told
// of, and Qt tells a hidden widget of a new size only once it shows. A page
// loaded while the view is hidden (Design shows it once editable) would be
// laid out at the surface's first size, a hundred pixels wide, which on a
// large page takes longer than the whole rest of the load, and all over again
// at its real size once shown. The surface is told the editor's size at once:
// the page shows as laid out the moment the view does.
void HTMLEditor::fitHiddenSurface() {
    QWidget* surface = m_view->focusProxy();
    const QSize wanted = size();
    if (!surface || surface->isVisible() || wanted.isEmpty() || surface->size() == wanted)
        return;
    const QSize old = surface->size();
    m_view->resize(wanted);
    surface->resize(wanted);
    QResizeEvent resized(wanted, old);
    QCoreApplication::sendEvent(surface, &resized);
}

// The engine's keyboard widget holds a scene of its own. When the focus in
// that scene goes to its root while the widget has the keyboard, the input
// method (dead keys, the compose key, an input method's text) is told to hand
// its text to that root, which drops it; the widget passes it on to the page,
// so the widget is named again as the receiver.
void HTMLEditor::keepInputMethodOnView(QObject* announced) {
    QWidget* keys = m_view->focusProxy();
    if (!keys || !announced || announced->isWidgetType() || QApplication::focusWidget() != keys)
        return;
    QTimer::singleShot(0, this, [this] {
        QWidget* keys = m_view->focusProxy();
        QWindow* window = keys ? keys->window()->windowHandle() : nullptr;
        if (keys && window && QApplication::focusWidget() == keys && QGuiApplication::focusWindow() == window)
            emit window->focusObjectChanged(keys);
    });
}

bool HTMLEditor::eventFilter(QObject* watched, QEvent* event) {
    if (changesThePage(event))
        noteInput();
    if (watched == m_view) {
        // The engine may give a new page a keyboard widget of its own: its
        // keys are watched from the moment it is there, so that none typed
        // before the page is editable reaches the page, which would drop it.
        if (event->type() == QEvent::ChildAdded)
            if (QObject* child = static_cast<QChildEvent*>(event)->child(); child->isWidgetType())
                child->installEventFilter(this);
        if (event->type() == QEvent::ChildAdded || event->type() == QEvent::ChildPolished)
            QTimer::singleShot(0, this, &HTMLEditor::hookFocusProxy);
        return takeViewsKey(*event);
    }
    if (watched != m_view->focusProxy())
        return false;
    hookFocusProxy();
    // The press of a key its owner took at the offer goes nowhere, whatever waits.
    const Offer offer = endOffer(*event);
    if (offer.taken) {
        m_swallowedKey = offer.key;
        return true;
    }
    const bool keysWait = !m_inTurn.empty() && !m_handingKey;
    if (m_busy || !m_ready || keysWait)
        if (const platform::HeldInput held = heldInput(*event, m_busy || keysWait);
            held != platform::HeldInput::None)
            return held == platform::HeldInput::ShortcutOffer || holdKey(event);
    if (bringsText(event)) {
        ++m_texts.sent;
    } else if (m_ready && !m_busy && dropsOrPastesSelection(event)) {
        // Counted only where the page counts it: once its editing started.
        ++m_mouse.sent;
    } else if (event->type() == QEvent::ShortcutOverride && m_ready && !m_busy) {
        // The engine takes a shortcut's offer as the editing command it binds
        // to that key (Ctrl+B: bold) and runs that command on the next key
        // press it is given: offered a key the host then takes, it would run
        // it on the next key typed, in place of that key's text. So the host
        // is asked at the offer, and a key it takes is never offered.
        auto* key = static_cast<QKeyEvent*>(event);
        m_offered = {key->key(), key->modifiers(), hostTakes(*key)};
        if (m_offered.taken) {
            key->accept();
            return true;
        }
    } else if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Its owner was asked at the offer already.
        if (offer.key == 0 && hostTakes(*key)) {
            m_swallowedKey = key->key();
            return true;
        }
        if (platform::VirtualKeyCode(*key) != 0)
            m_swallowedKey = 0;
        ++m_keys.sent;
    } else if (event->type() == QEvent::KeyRelease && m_swallowedKey &&
               static_cast<QKeyEvent*>(event)->key() == m_swallowedKey) {
        m_swallowedKey = 0;
        return true;
    }
    return false;
}

HTMLEditor::Offer HTMLEditor::endOffer(const QEvent& event) {
    if (event.type() != QEvent::KeyPress && event.type() != QEvent::KeyRelease)
        return {};
    const Offer offer = std::exchange(m_offered, {});
    const auto& key = static_cast<const QKeyEvent&>(event);
    const bool answers =
        event.type() == QEvent::KeyPress && offer.key == key.key() && offer.modifiers == key.modifiers();
    return answers ? offer : Offer{};
}

bool HTMLEditor::hostTakes(const QKeyEvent& key) {
    int KeyCode = platform::VirtualKeyCode(key);
    int Shift = platform::ShiftMask(key.modifiers());
    if (KeyCode == 0)
        return false;
    const QScopedValueRollback inKeyDown(m_inKeyDown, true);
    emit KeyDown(KeyCode, Shift);
    return KeyCode == 0;
}

// A key or an input method's text that comes while the page loads waits for
// the editing to start and is then taken in its turn; one the page can never
// take is refused with a beep.
bool HTMLEditor::holdKey(const QEvent* key) {
    if ((!m_busy && m_inTurn.empty()) || m_inTurn.size() >= kMostHeldKeys) {
        if (key->type() == QEvent::KeyPress || bringsText(key))
            refuseKey();
        return true;
    }
    m_inTurn.push_back({std::unique_ptr<QEvent>(key->clone()), {}});
    return true;
}

// Each key goes through the keyboard widget's watch as if typed now: one
// handed over after a shortcut among them started a new load (Ctrl+Tab to
// another document in Design) is held for that page in turn, and one the
// surface cannot take any more is refused there. A command reaches the page
// by a way of its own, not with the keys: it runs only once the page has
// taken every key handed over before it, the rest waiting meanwhile.
void HTMLEditor::takeInTurn() {
    if (m_takingInTurn || m_busy || !m_ready)
        return;
    // A hotkey handed over while a wait holds the window would be refused
    // by the window's commands in silence: the keys go once it is free.
    if (WorkInFlight::WindowHeld()) {
        WorkInFlight::WhenWindowFree(this, [this] { takeInTurn(); });
        return;
    }
    const QScopedValueRollback taking(m_takingInTurn, true);
    bool refused = false;
    while (!m_inTurn.empty() && !m_busy && m_ready) {
        const InTurn next = std::move(m_inTurn.front());
        m_inTurn.pop_front();
        if (next.command) {
            awaitInputTaken();
            next.command();
        } else if (m_focusProxy) {
            const QScopedValueRollback handing(m_handingKey, true);
            m_givenByKey = 0;
            platform::HandKeyOver(*m_focusProxy, *next.key);
        } else {
            refused = refused || typesIntoThePage(next);
        }
    }
    if (!m_busy && !m_ready && !m_inTurn.empty()) {
        m_inTurn.clear();
        refused = true;
    }
    if (refused)
        refuseKey();
}

void HTMLEditor::refuseHeldKeys() {
    if (m_inTurn.empty())
        return;
    m_inTurn.clear();
    refuseKey();
}

void HTMLEditor::takeRefusals(const QVariantMap& state) {
    const quint64 refused = state.value(QStringLiteral("refused")).toULongLong();
    if (refused <= m_refusalsHeard)
        return;
    m_refusalsHeard = refused;
    refuseKey();
}

void HTMLEditor::refuseKey() {
    QApplication::beep();
    emit KeyRefused();
}
