#pragma once

#include <QString>

// Why a web request libcurl ended with curlResult failed, as a sentence for
// the user: a host not found, a refused connection (osErrno, as libcurl
// names it, tells refused from unreachable), a time-out, a certificate, a
// redirect loop or one off the web (redirected: the last answer was a
// redirect) and the like. host names the server in the sentence. Empty for
// a transfer that succeeded or was stopped by its owner.
QString WebTransferFailure(int curlResult, long osErrno, bool redirected, const QString& host);

// The sentence for a server's answer that is no page: "The server answered
// 404 - Not Found."
QString WebStatusFailure(int statusCode);
