/*
 * Keeps one plug-in library's state in file-level globals and runs its start sequence. SetInfo
 * points g_info at the library's row, which is an empty default row until then. StartPlugin
 * installs the host through HostScope, then checks the interface version, the open documents and
 * the start hook, in that order. Only then does it build, load and show the wizard window modally.
 * The cancel flag that the window writes through SetWizardCancelled while the dialog is open
 * becomes the run's answer through GetPluginResult. Host calls that may throw are wrapped in Skip,
 * so a failing call leaves its default value in place.
 */
#include "Dev/Plugins/common/modPlugin.h"

#include "Dev/Plugins/common/frmPlugin.h"
#include "core/frmAboutLinks.h"
#include "platform/UiSeam.h"

namespace modPlugin {

namespace {

// What a library has before it names itself: no texts, no needs.
constexpr tq::PluginInfo kNoInfo{};

// Never null: it points at kNoInfo until SetInfo runs, so Info() can always dereference it. The
// row passed to SetInfo must outlive every later call.
const tq::PluginInfo* g_info = &kNoInfo;
tq::IPluginHost* g_host = nullptr;
bool g_wizardCancelled = false;

// Holds the host for the length of a run and drops it on every way out;
// a run inside a run gets the outer host back when it ends.
class HostScope {
public:
    explicit HostScope(tq::IPluginHost& host) : m_outer(g_host) { g_host = &host; }
    ~HostScope() { g_host = m_outer; }
    HostScope(const HostScope&) = delete;
    HostScope& operator=(const HostScope&) = delete;

private:
    tq::IPluginHost* m_outer;
};

QString incompatibleText() {
    return QStringLiteral("This plugin uses an interface version newer than that found in your version of "
                          "Tamvex and is therefore incompatible.  Please go to the Tamvex web site (") +
           aboutlinks::HomePage() +
           QStringLiteral(") and download the latest version of Tamvex to fix this problem.");
}

bool runWindow(const WindowMaker& makeWindow) {
    // A maker that returns no window counts as a failed run, and nothing is shown.
    const std::unique_ptr<tq::frmPlugin> window = makeWindow();
    if (!window)
        return false;
    window->Load();
    platform::ui().execDialog(*window);
    // Read after the modal dialog returns, so it reflects whatever the window set while it was
    // open.
    return GetPluginResult();
}

} // namespace

void SetInfo(const tq::PluginInfo& info) {
    g_info = &info;
}

const tq::PluginInfo& Info() {
    return *g_info;
}

tq::IPluginHost* Host() {
    return g_host;
}

bool WizardCancelled() {
    return g_wizardCancelled;
}

void SetWizardCancelled(bool cancelled) {
    g_wizardCancelled = cancelled;
}

std::array<std::int32_t, 17>& CustomColors() {
    static std::array<std::int32_t, 17> colors{};
    return colors;
}

QString InfoText(std::string_view text) {
    // The length is passed explicitly, so the row's text need not end with a NUL.
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

QString Title() {
    return InfoText(Info().Title);
}

QString MenuCaption() {
    return InfoText(Info().MenuCaption);
}

QString Name() {
    return NameOf(MenuCaption());
}

QString Version() {
    return VersionOf(Info().Revision);
}

QString NameOf(const QString& menuCaption) {
    // For example, "&Export Wizard..." gives "Export Wizard".
    return QString(menuCaption).remove(QStringLiteral("...")).remove(u'&');
}

QString VersionOf(int revision) {
    return aboutlinks::VersionText(1, 0, revision);
}

bool CanStartPlugin() {
    if (Info().Hook != tq::StartHook::ProjectSelected)
        return true;
    QString project;
    // A missing host, or one that throws, leaves the name empty, which counts as no project
    // selected.
    Skip([&] { project = g_host ? g_host->Plugin_CurrentProjectName() : QString(); });
    if (!project.isEmpty())
        return true;
    Warn(QStringLiteral("Please select a project in the project tree and run the ") + Name() +
         QStringLiteral(" again."));
    return false;
}

bool GetPluginResult() {
    return !g_wizardCancelled;
}

int PickColor(QWidget* owner, int startColor) {
    // A dialog that fails to show is a cancel, never a choice of black.
    int picked = -1;
    if (!g_host)
        return picked;
    tq::IPluginHost& host = *g_host;
    Skip([&] { picked = host.Plugin_ColorDialog(owner, startColor); });
    // Each slot is read in its own Skip, so one failing read leaves only that slot as it was and
    // the rest are still copied.
    for (int i = 0; i < 16; ++i)
        Skip([&] { CustomColors()[std::size_t(i)] = host.Plugin_CustomColor(i); });
    return picked;
}

int MsgBox(const QString& prompt, int style) {
    return platform::MsgBox(prompt, style, Title());
}

void Warn(const QString& prompt) {
    MsgBox(prompt, platform::vbExclamation | platform::vbOKOnly);
}

tq::Truth StartPlugin(tq::IPluginHost& host, const WindowMaker& makeWindow) noexcept {
    try {
        // Installed before any check, because CanStartPlugin reads g_host. It is destroyed on
        // every return and while unwinding to the catch.
        const HostScope scope(host);
        if (host.Plugin_InterfaceVersion() < 1) {
            Warn(incompatibleText());
            return tq::TruthFalse;
        }
        if (host.Plugin_DocumentCount() == 0 && Info().NeedsDocument) {
            Warn(QStringLiteral("This plugin cannot be run unless a document is open in Tamvex."));
            return tq::TruthFalse;
        }
        if (!CanStartPlugin())
            return tq::TruthFalse;
        return tq::ToTruth(runWindow(makeWindow));
    } catch (...) {
        return tq::TruthFalse;
    }
}

void Skip(const std::function<void()>& step) noexcept {
    try {
        step();
    } catch (...) {
    }
}

QString TrimNull(const QString& text) {
    // Example: "abc", a NUL, then "def" gives "abc"; a text with no NUL comes back whole.
    const qsizetype nul = text.indexOf(QChar(u'\0'));
    return nul < 0 ? text : text.left(nul);
}

} // namespace modPlugin
