#pragma once

class QObject;
class QWebEngineProfile;

// The profile every web view of the programs shows its page in (the Web
// View, the design view, the wizards' previews, the style-sheet editor's
// preview): nothing kept on disk and no cache, so a page rewritten under the
// same name always shows its new text; and a local page loads what it takes
// from the web (style sheets, fonts, pictures, scripts, media, frames) as a
// browser shows a site served from its folder, so the author sees the page
// as it will be published. What a page reaches of the disk is the request
// guard's to say (PreviewFileAccess).
QWebEngineProfile* MakeWebPageProfile(QObject* parent);
