#include "Dev/Plugins/common/PreviewPage.h"

#include "Dev/Plugins/common/PluginFile.h"
#include "Dev/Plugins/common/WizardText.h"
#include "Dev/Plugins/common/modPlugin.h"
#include "core/WebEngineModule.h"
#include "core/WebSurfaceMakers.h"
#include "core/WizardPreview.h"

#include <QCoreApplication>
#include <QLabel>
#include <QUrl>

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
    const bool written = Write(html);
    if (!m_view)
        return;
    if (written)
        m_view->ShowFile(QUrl::fromLocalFile(path));
    else
        m_view->ShowText(html, path.isEmpty() ? QUrl() : QUrl::fromLocalFile(path));
}

void PreviewPage::ShowSample(const QString& title, const QString& markup) {
    // The page has no BODY end tag, as the wizards' samples never had.
    ShowPage(QStringLiteral("<HTML><HEAD><TITLE>") + title + QStringLiteral(" Sample</TITLE></HEAD><BODY>") +
             markup + QStringLiteral("</HTML>\r\n"));
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}
