#include "documents/WebPageProfile.h"

#include "documents/EngineWideCharacters.h"
#include "documents/SiteScheme.h"

#include <QCoreApplication>
#include <QWebEngineProfile>

namespace {

struct Shared {
    QWebEngineProfile* profile;
    SiteScheme* sites;
};

const Shared& shared() {
    static const Shared made = [] {
        EngineWideCharacters::Install();
        auto* profile = new QWebEngineProfile(QCoreApplication::instance());
        profile->setHttpCacheType(QWebEngineProfile::NoCache);
        return Shared{profile, new SiteScheme(profile)};
    }();
    return made;
}

} // namespace

QWebEngineProfile* WebPageProfile() {
    return shared().profile;
}

SiteScheme& WebPageSites() {
    return *shared().sites;
}
