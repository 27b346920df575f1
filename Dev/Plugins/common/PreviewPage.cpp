#include "Dev/Plugins/common/PreviewPage.h"

#include "Dev/Plugins/common/PluginFile.h"
#include "Dev/Plugins/common/WizardText.h"
#include "Dev/Plugins/common/modPlugin.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QOpenGLContext>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInterceptor>

QT_BEGIN_NAMESPACE
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext* context);
Q_GUI_EXPORT QOpenGLContext* qt_gl_global_share_context();
QT_END_NAMESPACE

namespace {

// The engine draws through a GL context shared with the windows. The main
// program makes it only when its own web views first need the engine, so a
// wizard whose preview comes first makes it, as the main program would.
void EnsureShareContext() {
    if (qt_gl_global_share_context())
        return;
    auto* context = new QOpenGLContext(QCoreApplication::instance());
    context->create();
    qt_gl_set_global_share_context(context);
}

// Keeps a preview inside its own folder: a page may load local files that
// lie beside it or below, nothing else of the user's disk.
class OwnFolderOnly final : public QWebEngineUrlRequestInterceptor {
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;
    void interceptRequest(QWebEngineUrlRequestInfo& info) override {
        const QUrl page = info.firstPartyUrl();
        const QUrl wanted = info.requestUrl();
        if (!wanted.isLocalFile() || !page.isLocalFile())
            return;
        const QString folder = QFileInfo(page.toLocalFile()).absolutePath() + u'/';
        if (!QFileInfo(wanted.toLocalFile()).absoluteFilePath().startsWith(folder))
            info.block(true);
    }
};

QWebEngineProfile* previewProfile() {
    static QWebEngineProfile* profile = [] {
        EnsureShareContext();
        auto* made = new QWebEngineProfile(QCoreApplication::instance());
        made->setHttpCacheType(QWebEngineProfile::NoCache);
        made->setUrlRequestInterceptor(new OwnFolderOnly(made));
        return made;
    }();
    return profile;
}

} // namespace

PreviewPage::PreviewPage(QWidget* parent) : QWebEngineView(previewProfile(), parent) {
    setObjectName(QStringLiteral("PreviewPage"));
}

QString PreviewPage::Path() {
    tq::IPluginHost* host = modPlugin::Host();
    return host ? host->Plugin_ProgramPath() + QStringLiteral("~tqtemp.html") : QString();
}

bool PreviewPage::Write(const QString& html) {
    tq::IPluginHost* host = modPlugin::Host();
    const QString path = Path();
    if (!host || path.isEmpty())
        return false;
    host->Plugin_SetNewTQTempLocation(path);
    // The mark tells the view the page is UTF-8, so no character of the
    // user's changes on the way.
    return PluginFile::WriteText(path, QChar(0xFEFF) + WizardText::ToCrLf(html));
}

void PreviewPage::ShowPage(const QString& html) {
    const QString path = Path();
    if (!Write(html)) {
        m_showsFile = false;
        setHtml(html, path.isEmpty() ? QUrl() : QUrl::fromLocalFile(path));
        return;
    }
    const QUrl file = QUrl::fromLocalFile(path);
    if (m_showsFile && url() == file)
        triggerPageAction(QWebEnginePage::ReloadAndBypassCache);
    else
        load(file);
    m_showsFile = true;
}

void PreviewPage::ShowSample(const QString& title, const QString& markup) {
    // The page has no BODY end tag, as the wizards' samples never had.
    ShowPage(QStringLiteral("<HTML><HEAD><TITLE>") + title + QStringLiteral(" Sample</TITLE></HEAD><BODY>") +
             markup + QStringLiteral("</HTML>\r\n"));
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}
