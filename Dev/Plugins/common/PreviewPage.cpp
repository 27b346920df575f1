#include "Dev/Plugins/common/PreviewPage.h"

#include "Dev/Plugins/common/PluginFile.h"
#include "Dev/Plugins/common/WizardText.h"
#include "Dev/Plugins/common/modPlugin.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInterceptor>

namespace {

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
