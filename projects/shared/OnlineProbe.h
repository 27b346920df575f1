#pragma once

#include <QString>
#include <QStringList>

// How the connection object learns whether the machine is online. The
// system stand-in is replaceable, so that tests (and machines that must not
// reach the outside) never send a probe beyond 127.0.0.1.
class OnlineProbe {
public:
    // Flags of the connected state, as the system reports them.
    enum Flag : unsigned { Modem = 1, Lan = 2, Proxy = 4 };

    virtual ~OnlineProbe() = default;

    // The connected-state flags; `connected` is the system's own answer.
    virtual unsigned connectedState(bool& connected) = 0;
    // Whether a well-known public web address answers; agent is the
    // session's agent name.
    virtual bool probePublicAddress(const QString& agent) = 0;
    // Offers the system's dial-up and returns when it is done.
    virtual void autodial() = 0;
};

// The stand-in used by the programs: a LAN flag while any interface other
// than loopback is up, two public addresses tried with short time limits,
// and no dial-up (Linux brings its connections up by itself).
class SystemOnlineProbe : public OnlineProbe {
public:
    explicit SystemOnlineProbe(QStringList addresses = {"https://www.debian.org/", "https://www.kernel.org/"})
        : m_addresses(std::move(addresses)) {}

    unsigned connectedState(bool& connected) override;
    bool probePublicAddress(const QString& agent) override;
    void autodial() override {}

private:
    QStringList m_addresses;
};

// Whether a host name or address lies on this machine or on a private
// network (loopback, RFC 1918, link-local, unique local): reaching it needs
// no Internet connection, so the online test is not run for it.
bool IsLocalOrPrivateHost(const QString& host);
