#pragma once

#include <QByteArray>
#include <QString>
#include <QWebEngineUrlSchemeHandler>

// Serves the design view's page: the document handed to the editor at one
// address inside its base folder, and every other address of the scheme as
// the local file of that path, so relative images and style sheets resolve
// against the base folder. Pages of any size load this way.
class DesignPageScheme : public QWebEngineUrlSchemeHandler {
    Q_OBJECT
public:
    using QWebEngineUrlSchemeHandler::QWebEngineUrlSchemeHandler;

    static QByteArray Name();
    // Makes the scheme known to the web engine; before the application object exists.
    static void Register();

    // The page's address: a name of its own inside the folder (a path with
    // "/" separators, empty for the root), made new for each document so the
    // engine never shows an earlier one.
    QUrl SetDocument(const QString& folder, const QByteArray& utf8Html);

    void requestStarted(QWebEngineUrlRequestJob* job) override;

private:
    QString m_documentPath;
    QByteArray m_html;
    quint64 m_generation = 0;
};
