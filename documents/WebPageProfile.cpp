#include "documents/WebPageProfile.h"

#include <QWebEngineProfile>
#include <QWebEngineSettings>

QWebEngineProfile* MakeWebPageProfile(QObject* parent) {
    auto* profile = new QWebEngineProfile(parent);
    profile->setHttpCacheType(QWebEngineProfile::NoCache);
    // The engine keeps local pages off web addresses unless told otherwise.
    profile->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, true);
    return profile;
}
