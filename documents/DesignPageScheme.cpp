/*
 * Serves the design view's pages over a custom scheme. Register makes the scheme known with path
 * syntax and local access. SetDocument keeps the page's bytes under a fresh path and returns its
 * address. requestStarted answers that one path from memory and any other path from the local file
 * with that path, so SetDocument must come before the engine asks for the address it returned.
 */
#include "documents/DesignPageScheme.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QUrl>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>

QByteArray DesignPageScheme::Name() {
    return QByteArrayLiteral("tqdesign");
}

void DesignPageScheme::Register() {
    // An unknown name yields a scheme with some other name, so a matching name means the scheme is
    // already registered.
    if (QWebEngineUrlScheme::schemeByName(Name()).name() == Name())
        return; // registered already; the engine warns of a second registration
    QWebEngineUrlScheme scheme(Name());
    scheme.setSyntax(QWebEngineUrlScheme::Syntax::Path);
    scheme.setFlags(QWebEngineUrlScheme::LocalScheme | QWebEngineUrlScheme::LocalAccessAllowed);
    QWebEngineUrlScheme::registerScheme(scheme);
}

QUrl DesignPageScheme::SetDocument(const QString& folder, const QByteArray& utf8Html) {
    // A folder "C:/pages" becomes "/C:/pages/", and the first document's path is
    // "/C:/pages/~tqdesign1.html"; the next call gives "~tqdesign2.html".
    QString path = folder.isEmpty() ? QStringLiteral("/") : folder;
    if (!path.startsWith(u'/'))
        path.prepend(u'/');
    if (!path.endsWith(u'/'))
        path.append(u'/');
    m_documentPath = path + QStringLiteral("~tqdesign%1.html").arg(++m_generation);
    // The byte order mark settles the encoding whatever the page declares.
    m_html = QByteArrayLiteral("\xEF\xBB\xBF") + utf8Html;
    QUrl url;
    url.setScheme(QString::fromLatin1(Name()));
    url.setPath(m_documentPath);
    return url;
}

void DesignPageScheme::requestStarted(QWebEngineUrlRequestJob* job) {
    const QString path = job->requestUrl().path();
    if (path == m_documentPath) {
        // The buffer is parented to the job, so it is freed with the reply.
        auto* buffer = new QBuffer(job);
        buffer->setData(m_html);
        job->reply(QByteArrayLiteral("text/html;charset=utf-8"), buffer);
        return;
    }
    // Any other path is read as a local file, also owned by the job; a missing or unreadable file
    // fails as not found.
    const QFileInfo info(path);
    auto* file = new QFile(path, job);
    if (!info.isFile() || !file->open(QIODevice::ReadOnly)) {
        job->fail(QWebEngineUrlRequestJob::UrlNotFound);
        return;
    }
    job->reply(QMimeDatabase().mimeTypeForFile(info).name().toLatin1(), file);
}
