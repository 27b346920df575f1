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
        SiteScheme::Register();
        EngineWideCharacters::Install();
        auto* profile = new QWebEngineProfile(QCoreApplication::instance());
        profile->setHttpCacheType(QWebEngineProfile::NoCache);
        auto* sites = new SiteScheme(profile);
        profile->installUrlSchemeHandler(SiteScheme::Name(), sites);
        return Shared{profile, sites};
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
