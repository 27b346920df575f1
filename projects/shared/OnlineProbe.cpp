#include "projects/shared/OnlineProbe.h"

#include <QHostAddress>
#include <QNetworkInterface>
#include <curl/curl.h>

namespace {

size_t discardBody(char*, size_t size, size_t count, void*) {
    return size * count;
}

bool answers(const QString& address, const QString& agent) {
    CURL* curl = curl_easy_init();
    if (!curl)
        return false;
    const QByteArray url = address.toUtf8();
    const QByteArray userAgent = agent.toUtf8();
    curl_easy_setopt(curl, CURLOPT_URL, url.constData());
    curl_easy_setopt(curl, CURLOPT_USERAGENT, userAgent.constData());
    curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 5L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, 10L);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, discardBody);
    const bool ok = curl_easy_perform(curl) == CURLE_OK;
    curl_easy_cleanup(curl);
    return ok;
}

bool inV4Range(quint32 address, quint32 network, int bits) {
    const quint32 mask = bits == 0 ? 0 : ~quint32(0) << (32 - bits);
    return (address & mask) == network;
}

} // namespace

unsigned SystemOnlineProbe::connectedState(bool& connected) {
    connected = false;
    for (const QNetworkInterface& nic : QNetworkInterface::allInterfaces()) {
        const auto flags = nic.flags();
        if (flags.testFlag(QNetworkInterface::IsUp) && flags.testFlag(QNetworkInterface::IsRunning) &&
            !flags.testFlag(QNetworkInterface::IsLoopBack)) {
            connected = true;
            return Lan;
        }
    }
    return 0;
}

bool SystemOnlineProbe::probePublicAddress(const QString& agent) {
    for (const QString& address : m_addresses)
        if (answers(address, agent))
            return true;
    return false;
}

bool IsLocalOrPrivateHost(const QString& host) {
    QString name = host.trimmed().toLower();
    if (name.startsWith('[') && name.endsWith(']'))
        name = name.mid(1, name.size() - 2);
    if (name == QLatin1String("localhost") || name.endsWith(QLatin1String(".localhost")))
        return true;
    const QHostAddress address(name);
    if (address.isNull())
        return false;
    if (address.isLoopback() || address.isLinkLocal())
        return true;
    bool isV4 = false;
    const quint32 v4 = address.toIPv4Address(&isV4);
    if (isV4)
        return inV4Range(v4, 0x0A000000, 8) || inV4Range(v4, 0xAC100000, 12) || inV4Range(v4, 0xC0A80000, 16);
    return address.isUniqueLocalUnicast() || address.isSiteLocal();
}
