#include "documents/WebPageProfile.h"

#include "documents/EngineWideCharacters.h"
#include "documents/SiteScheme.h"

#include <QCoreApplication>
#include <QWebEngineProfile>

namespace {

// A page shown again at its site's address is a navigation within one
// origin, for which the engine would keep showing the last page until the
// new one paints, and drop the keys it is handed meanwhile: the keys typed
// while Design loads its page are handed to it as soon as it is complete.
// Before the engine starts.
void showNewPagesAtOnce() {
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS",
            qgetenv("QTWEBENGINE_CHROMIUM_FLAGS") + " --disable-features=PaintHolding");
}

struct Shared {
    QWebEngineProfile* profile;
    SiteScheme* sites;
};

const Shared& shared() {
    static const Shared made = [] {
        showNewPagesAtOnce();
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
