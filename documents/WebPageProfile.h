#pragma once

class QWebEngineProfile;
class SiteScheme;

// The one profile every web view of the programs shows its page in (the Web
// View, the design view, the wizards' previews, the style-sheet editor's
// preview): nothing kept on disk and no cache, so a page rewritten under the
// same name always shows its new text; a local page is shown as a browser
// shows its site served from its folder, over HTTP on the loopback
// interface at an origin of the site's own (SiteScheme), which decides what
// the page reaches of the disk for every context of it; what it takes from
// the web loads. Made on first use, owned by the application.
QWebEngineProfile* WebPageProfile();
// The profile's handler of local pages.
SiteScheme& WebPageSites();
