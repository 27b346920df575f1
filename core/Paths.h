#pragma once

#include <QString>

namespace modMain {

// Paths are taken apart at "\" and at "/": Windows-form paths as the
// programs' data files may carry them ("C:\web\index.html") and the native
// paths of this system ("/home/me/web/index.html"). Joins write "/" unless
// the path is a Windows-form path, which keeps its "\".

// The file-name part: the text after the last "\" or "/".
QString FileOnly(const QString& sPath);

// The folder part with its final separator; "" when the path has none.
QString PathOnly(const QString& sPath);

// The text after the last "." of the whole path, in upper case; "" when
// there is no dot or it is the last character.
QString GetFileExtension(const QString& sFile);

// The path ending with a separator: "\" for a Windows-form path (one with
// "\" and no "/"), otherwise "/"; a path already ending with either stays.
QString AddSlash(const QString& sPath);

// The path without one final "\" or "/".
QString RemoveSlash(const QString& sPath);

// The kind of a document from its name: 2 Perl/CGI (PL, PERL, CGI), 3 style
// sheet (CSS), 4 ASP page (ASP), 0 HTML when the extension is in the setting
// "HTMLDocumentExtensions", otherwise 1 plain text.
int GetDocumentType(const QString& sFile);

// Whether a file's extension is in an extension list ("*.htm;*.html;"),
// case-blind.
bool ExtensionInList(const QString& sFile, const QString& sList);

// The default list of HTML-like document extensions.
QString DefaultHTMLDocumentExtensions();

// sFile relative to the folder sPath ("..\img\a.gif", or in web form
// "../img/a.gif"). A file on another drive or root, or one that is not an
// absolute path, comes back unchanged (in web form behind "file://").
// Native paths are relative when both start at the root "/", and compare
// with regard to case as the file system does; Windows-form paths compare
// without.
QString RelativePath(const QString& sFile, const QString& sPath, bool AsURL);

// The address by which a page in the folder sPath links to the native file
// sFile, for an HREF or SRC: relative as RelativePath's web form, each name
// escaped as a URL path is ("#", "%", "?", a quote, a blank, "\" and the
// like as %XX; letters of every script kept), so that the address names
// that file and no anchor, query or other file. Without a folder (a page
// never saved) the whole path behind "file://".
QString FileAddress(const QString& sFile, const QString& sPath);

// The address a page in the folder sPath writes for a file the user typed
// or chose (a picture's name, a background): an address with a scheme of
// its own ("http://...", "file:///...") stays as typed; a full path is
// FileAddress's; a name relative to the page's folder ("a.png",
// "img/my pic.png", "../a.png") stays that name, escaped as FileAddress
// escapes names. Blanks at either end are no part of it; "" stays "".
QString TypedFileAddress(const QString& typed, const QString& sPath);

} // namespace modMain
