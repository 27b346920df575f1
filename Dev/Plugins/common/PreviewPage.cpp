#include "Dev/Plugins/common/PreviewPage.h"

#include "Dev/Plugins/common/PluginFile.h"
#include "Dev/Plugins/common/WizardText.h"
#include "Dev/Plugins/common/modPlugin.h"
#include "core/LiveRun.h"
#include "core/WebEngineModule.h"
#include "core/WebSurfaceMakers.h"
#include "core/WizardPreview.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QUrl>

namespace {

// The document the wizard's markup is made for, whose preview's reach the
// wizard's preview takes; none for a document never saved.
QUrl currentDocument() {
    tq::IPluginHost* host = modPlugin::Host();
    const QString name = host ? host->Plugin_CurrentDocumentFilename() : QString();
    return QFileInfo(name).isAbsolute() ? QUrl::fromLocalFile(name) : QUrl();
}

} // namespace

PreviewPage::PreviewPage(QWidget* parent) {
    QString error;
    if (const WebSurfaceMakers* makers = WebEngineModule::Makers(&error)) {
        m_view = makers->wizardPreview(parent);
        m_widget = m_view->Widget();
    } else {
        auto* notice = new QLabel(
            QStringLiteral("The preview is not available: the web engine could not be loaded (%1).")
                .arg(error),
            parent);
        notice->setWordWrap(true);
        notice->setAlignment(Qt::AlignCenter);
        m_widget = notice;
    }
    setParent(m_widget);
}

QString PreviewPage::Path() {
    // The folder is the user's alone (0700) and made afresh, so no one else
    // can plant or read a file in it.
    if (!m_folder || !m_folder->isValid())
        m_folder = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/tqpreview-XXXXXX"));
    return m_folder->isValid() ? m_folder->filePath(QStringLiteral("~tqtemp.html")) : QString();
}

QString PreviewPage::nextFile() {
    tq::IPluginHost* host = modPlugin::Host();
    const QString path = Path();
    if (!host || path.isEmpty())
        return QString();
    host->Plugin_SetNewTQTempLocation(path);
    return path;
}

PreviewPage::Written PreviewPage::write(const QString& file, const QString& html) {
    // The mark tells the view the page is UTF-8, so no character of the
    // user's changes on the way.
    return {html, !file.isEmpty() && PluginFile::WriteText(file, QChar(0xFEFF) + WizardText::ToCrLf(html))};
}

void PreviewPage::show(const Written& page) {
    if (!m_view)
        return;
    const QString path = Path();
    if (page.toFile)
        m_view->ShowFile(QUrl::fromLocalFile(path), currentDocument());
    else
        m_view->ShowText(page.html, path.isEmpty() ? QUrl() : QUrl::fromLocalFile(path), currentDocument());
}

void PreviewPage::ShowPage(const QString& html) {
    show(write(nextFile(), html));
}

bool PreviewPage::ShowSample(const QString& title, const QString& markup) {
    const std::optional<Written> page = modMain::LiveRun::AsideUnlessStopped(
        QStringLiteral("Writing the preview..."), [file = nextFile(), title, markup] {
            // The page has no BODY end tag, as the wizards' samples never had.
            return write(file, QStringLiteral("<HTML><HEAD><TITLE>") + title +
                                   QStringLiteral(" Sample</TITLE></HEAD><BODY>") + markup +
                                   QStringLiteral("</HTML>\r\n"));
        });
    if (!page)
        return false;
    show(*page);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    return true;
}
