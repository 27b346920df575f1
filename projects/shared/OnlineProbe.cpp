/*
 * Answers the OnlineProbe questions from the machine itself. connectedState reads the interface
 * list, and probePublicAddress sends a body-less HTTP(S) request to each configured address in
 * turn until one succeeds. IsLocalOrPrivateHost parses a host name or literal address and decides
 * whether it needs no Internet. The IPv4 and IPv6 checks share one prefix-mask helper, and IPv6 is
 * tried first so that an IPv4-mapped address is judged by its IPv4 part.
 */
#include "projects/shared/OnlineProbe.h"

#include <algorithm>
#include <arpa/inet.h>
#include <array>
#include <cstring>
#include <curl/curl.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

namespace {

// Reports every byte as taken, so the transfer goes on; returning fewer would make curl stop with
// a write error.
size_t discardBody(char*, size_t size, size_t count, void*) {
    return size * count;
}

// True only when curl_easy_perform returns CURLE_OK. A failed init, refused connection, timeout or
// disallowed scheme gives false, and the handle is cleaned up on every path after init.
bool answers(const QString& address, const QString& agent) {
    CURL* curl = curl_easy_init();
    if (!curl)
        return false;
    const QByteArray url = address.toUtf8();
    const QByteArray userAgent = agent.toUtf8();
    curl_easy_setopt(curl, CURLOPT_URL, url.constData());
    curl_easy_setopt(curl, CURLOPT_USERAGENT, userAgent.constData());
    // Only the headers are asked for. Any HTTP status counts as an answer, since no option turns
    // error statuses into failures.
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
    // Example: bits 12 gives mask 0xFFF00000. Zero bits is handled apart because shifting a 32-bit
    // value by 32 is undefined.
    const quint32 mask = bits == 0 ? 0 : ~quint32(0) << (32 - bits);
    return (address & mask) == network;
}

// Each constant is a network address tested with its prefix length; true if any of the five ranges
// holds the address.
bool v4IsLocalOrPrivate(quint32 v4) {
    return inV4Range(v4, 0x7F000000, 8) || inV4Range(v4, 0xA9FE0000, 16) || inV4Range(v4, 0x0A000000, 8) ||
           inV4Range(v4, 0xAC100000, 12) || inV4Range(v4, 0xC0A80000, 16);
}

// Loopback, link-local, unique local (fc00::/7) and site-local (fec0::/10);
// an IPv4 address written as IPv6 (::ffff:a.b.c.d) counts as that address.
bool v6IsLocalOrPrivate(const in6_addr& address) {
    const unsigned char* b = address.s6_addr;
    static constexpr std::array<unsigned char, 12> kMappedV4 = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF};
    // The first twelve bytes match the mapped prefix; bytes 12 to 15 are put together most
    // significant first.
    if (std::memcmp(b, kMappedV4.data(), kMappedV4.size()) == 0)
        return v4IsLocalOrPrivate(quint32(b[12]) << 24 | quint32(b[13]) << 16 | quint32(b[14]) << 8 | b[15]);
    // (b[0] & 0xFE) == 0xFC accepts first bytes 0xFC and 0xFD, the whole fc00::/7 range.
    return IN6_IS_ADDR_LOOPBACK(&address) || IN6_IS_ADDR_LINKLOCAL(&address) || (b[0] & 0xFE) == 0xFC ||
           IN6_IS_ADDR_SITELOCAL(&address);
}

} // namespace

// Stops at the first interface that is up, running and not loopback. If getifaddrs fails,
// connected stays false and 0 is returned; only the Lan flag is ever set.
unsigned SystemOnlineProbe::connectedState(bool& connected) {
    connected = false;
    ifaddrs* interfaces = nullptr;
    if (::getifaddrs(&interfaces) != 0)
        return 0;
    for (const ifaddrs* nic = interfaces; nic && !connected; nic = nic->ifa_next) {
        const unsigned flags = nic->ifa_flags;
        connected = (flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK);
    }
    ::freeifaddrs(interfaces);
    return connected ? unsigned(Lan) : 0u;
}

// Addresses are tried in list order and the first answer ends the loop; an empty list gives false.
bool SystemOnlineProbe::probePublicAddress(const QString& agent) {
    for (const QString& address : m_addresses)
        if (answers(address, agent))
            return true;
    return false;
}

// Example: "[::1]" loses its brackets and is IPv6 loopback, so true. Host names other than
// localhost are never resolved and give false.
bool IsLocalOrPrivateHost(const QString& host) {
    QString name = host.trimmed().toLower();
    if (name.startsWith('[') && name.endsWith(']'))
        name = name.mid(1, name.size() - 2);
    if (name == QLatin1String("localhost") || name.endsWith(QLatin1String(".localhost")))
        return true;
    if (name.isEmpty() || std::any_of(name.cbegin(), name.cend(), [](QChar c) { return c.isSpace(); }))
        return false;
    // An IPv6 address may name the interface it is reached through ("fe80::1%eth0").
    const QByteArray v6 = name.section(u'%', 0, 0).toLatin1();
    in6_addr address6{};
    if (::inet_pton(AF_INET6, v6.constData(), &address6) == 1)
        return v6IsLocalOrPrivate(address6);
    // IPv4 in every form the resolver takes for a number ("127.1" as well).
    in_addr address4{};
    const QByteArray v4 = name.toLatin1();
    return !name.contains(u'%') && ::inet_aton(v4.constData(), &address4) != 0 &&
           v4IsLocalOrPrivate(ntohl(address4.s_addr));
}
