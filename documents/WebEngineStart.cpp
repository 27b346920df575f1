#include "documents/WebEngineStart.h"

#include <QByteArrayList>
#include <QProcess>
#include <QRegularExpression>
#include <QWebEngineProfile>

namespace WebEngineStart {

namespace {

constexpr char kFlagsVariable[] = "QTWEBENGINE_CHROMIUM_FLAGS";
constexpr char kBlinkFeaturesOff[] = "--disable-blink-features=";

// The blink features the user's flags turn off, in their order.
QByteArrayList featuresTurnedOff(const QByteArray& userFlags) {
    static const QRegularExpression blinkOff(QStringLiteral("^--?disable-blink-features=(.*)$"));
    QByteArrayList features;
    for (const QString& token : QProcess::splitCommand(QString::fromLocal8Bit(userFlags))) {
        const QRegularExpressionMatch match = blinkOff.match(token);
        if (!match.hasMatch())
            continue;
        for (const QString& feature : match.captured(1).split(u',', Qt::SkipEmptyParts))
            if (!features.contains(feature.trimmed().toLocal8Bit()))
                features += feature.trimmed().toLocal8Bit();
    }
    return features;
}

} // namespace

QByteArray ClosedFlags(const QByteArray& userFlags) {
    QByteArrayList features = featuresTurnedOff(userFlags);
    if (!features.contains("WebTransport"))
        features += "WebTransport";
    // WebRTC then sends UDP only through a proxy, which the engine cannot
    // make for UDP: no host or mDNS candidate, STUN or TURN over UDP leaves.
    const QByteArray ours =
        kBlinkFeaturesOff + features.join(',') + " --force-webrtc-ip-handling-policy=disable_non_proxied_udp";
    const QByteArray user = userFlags.trimmed();
    return user.isEmpty() ? ours : user + ' ' + ours;
}

void Start() {
    static bool started = false;
    if (started)
        return;
    started = true;
    const bool userSet = qEnvironmentVariableIsSet(kFlagsVariable);
    const QByteArray user = qgetenv(kFlagsVariable);
    qputenv(kFlagsVariable, ClosedFlags(user));
    // The first profile starts the engine, which reads its switches then;
    // programs started from here later get the user's own.
    delete new QWebEngineProfile;
    if (userSet)
        qputenv(kFlagsVariable, user);
    else
        qunsetenv(kFlagsVariable);
}

void CloseForProcess() {
    qputenv(kFlagsVariable, ClosedFlags(qgetenv(kFlagsVariable)));
}

} // namespace WebEngineStart
