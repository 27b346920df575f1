#pragma once

#include "projects/shared/OnlineProbe.h"

// An online test that answers as told and counts what was asked, so no
// test ever probes an address beyond 127.0.0.1.
class FakeOnlineProbe : public OnlineProbe {
public:
    FakeOnlineProbe(unsigned flags, bool connected, bool reachable)
        : m_flags(flags), m_connected(connected), m_reachable(reachable) {}

    unsigned connectedState(bool& connected) override {
        connected = m_connected;
        return m_flags;
    }
    bool probePublicAddress(const QString& agent) override {
        ++probes;
        lastAgent = agent;
        return m_reachable;
    }
    void autodial() override { ++dials; }

    int probes = 0;
    int dials = 0;
    QString lastAgent;

private:
    unsigned m_flags;
    bool m_connected;
    bool m_reachable;
};
