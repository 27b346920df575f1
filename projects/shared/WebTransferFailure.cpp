/*
 * Turns how a libcurl web transfer ended, or an HTTP status that is no page, into a sentence for
 * the user naming the host.
 */
#include "projects/shared/WebTransferFailure.h"

#include "projects/shared/clsInternetConnection.h"

#include <cerrno>
#include <curl/curl.h>

QString WebTransferFailure(int curlResult, long osErrno, bool redirected, const QString& host) {
    switch (CURLcode(curlResult)) {
    case CURLE_OK:
    // A transfer stopped through Abort is no failure to report.
    case CURLE_ABORTED_BY_CALLBACK:
        return QString();
    case CURLE_COULDNT_RESOLVE_HOST:
        return QStringLiteral("The host %1 could not be found.").arg(host);
    case CURLE_COULDNT_CONNECT:
        // libcurl reports a refused and an unreachable server alike; the OS error tells them
        // apart.
        return osErrno == ECONNREFUSED ? QStringLiteral("The server %1 refused the connection.").arg(host)
                                       : QStringLiteral("The server %1 could not be reached.").arg(host);
    case CURLE_OPERATION_TIMEDOUT:
        return QStringLiteral("The server %1 did not answer in time.").arg(host);
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
        return QStringLiteral("The certificate of the server %1 could not be verified.").arg(host);
    case CURLE_SSL_CONNECT_ERROR:
        return QStringLiteral("No secure connection to the server %1 could be made.").arg(host);
    case CURLE_TOO_MANY_REDIRECTS:
        return QStringLiteral("The address redirects in a loop or too many times.");
    case CURLE_UNSUPPORTED_PROTOCOL:
        // Only a redirect can lead to a scheme off the web. Otherwise the case is worded as a
        // server that did not answer as a web server.
        if (redirected)
            return QStringLiteral("The address redirects to an address that is no web page.");
        [[fallthrough]];
    case CURLE_WEIRD_SERVER_REPLY:
        return QStringLiteral("The server %1 did not answer as a web server does.").arg(host);
    case CURLE_GOT_NOTHING:
        return QStringLiteral("The server %1 closed the connection without an answer.").arg(host);
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
        return QStringLiteral("The connection to the server %1 broke off.").arg(host);
    case CURLE_PARTIAL_FILE:
        return QStringLiteral("The server %1 ended the page before all of it came.").arg(host);
    case CURLE_BAD_CONTENT_ENCODING:
        return QStringLiteral("The server %1 sent the page in an encoding that could not be decoded.")
            .arg(host);
    default:
        // Codes without a sentence of their own fall back on libcurl's text for the code.
        return QStringLiteral("The transfer failed (%1).")
            .arg(QString::fromUtf8(curl_easy_strerror(CURLcode(curlResult))));
    }
}

QString WebStatusFailure(int statusCode) {
    const QString number = QString::number(statusCode);
    const QString description = clsInternetConnection::GetStatusDesc(statusCode).trimmed();
    // A known code comes back from the table already led by its number, so 404 gives "The server
    // answered 404 - Not Found.". An unknown code such as 999 is given its number in front: "999 -
    // Unknown Error".
    return QStringLiteral("The server answered %1.")
        .arg(description.startsWith(number) ? description : number + QStringLiteral(" - ") + description);
}
