/*
 * Tests modMain's path helpers against tables of inputs. They cover splitting a path into file,
 * folder and extension, adding and removing a trailing separator, relating a file to a base folder
 * in file-system and web form, escaping file addresses for pages, and sorting files into document
 * kinds. Windows paths with drive letters and backslashes are covered as well as native paths with
 * "/". Each check streams its input, so a failure names the case.
 */
#include "core/Paths.h"

#include "core/Settings.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace modMain;

namespace {

// Converts to std::string so gtest can compare against the C-string expectations and print both
// sides.
std::string s(const QString& text) {
    return text.toStdString();
}

struct RelativeCase {
    const char* file;
    const char* base;
    const char* path;
    const char* web;
};

// Each case is checked twice: false asks for the file-system form, true for the web form.
void expectRelative(const RelativeCase& c) {
    EXPECT_EQ(s(RelativePath(c.file, c.base, false)), c.path) << c.file << " from " << c.base;
    EXPECT_EQ(s(RelativePath(c.file, c.base, true)), c.web) << c.file << " from " << c.base;
}

} // namespace

TEST(Paths, TakingPathsApart) {
    struct Case {
        const char* path;
        const char* file;
        const char* folder;
        const char* extension;
    };
    // The extension is the upper-cased text after the last dot, even when that dot lies in a
    // folder name as in "C:\\my.site\\readme". A trailing dot or no dot gives an empty one, and
    // both "/" and "\\" end a folder.
    const Case cases[] = {
        // Windows form
        {"C:\\web\\a.html", "a.html", "C:\\web\\", "HTML"},
        {"C:\\web\\", "", "C:\\web\\", ""},
        {"index.Html", "index.Html", "", "HTML"},
        {"archive.tar.gz", "archive.tar.gz", "", "GZ"},
        {"C:\\my.site\\readme", "readme", "C:\\my.site\\", "SITE\\README"},
        {"name.", "name.", "", ""},
        {"x/y/z.gif", "z.gif", "x/y/", "GIF"},
        {"a/b\\c", "c", "a/b\\", ""},
        // native form: "/" separates folders too
        {"/home/me/web/index.html", "index.html", "/home/me/web/", "HTML"},
        {"a/b", "b", "a/", ""},
        {"/", "", "/", ""},
        {"README", "README", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(s(FileOnly(c.path)), c.file) << c.path;
        EXPECT_EQ(s(PathOnly(c.path)), c.folder) << c.path;
        EXPECT_EQ(s(GetFileExtension(c.path)), c.extension) << c.path;
    }
}

TEST(Paths, SeparatorsAtTheEnd) {
    // The separator added matches the path's form: a backslash after "C:\\web", a "/" after "web",
    // "/home/me" or an empty path. One already present is not doubled.
    const std::pair<const char*, const char*> added[] = {
        {"C:\\web", "C:\\web\\"},
        {"x/dir/", "x/dir/"},
        {"C:\\web\\", "C:\\web\\"},
        {"/home/me", "/home/me/"},
        {"", "/"},
        {"web", "web/"},
    };
    for (const auto& [path, expected] : added)
        EXPECT_EQ(s(AddSlash(path)), expected) << path;
    // Only one trailing separator is removed, so "a//" keeps one.
    const std::pair<const char*, const char*> removed[] = {
        {"C:\\web\\", "C:\\web"}, {"C:\\web", "C:\\web"}, {"/home/me/", "/home/me"}, {"a//", "a/"}, {"", ""},
    };
    for (const auto& [path, expected] : removed)
        EXPECT_EQ(s(RemoveSlash(path)), expected) << path;
}

TEST(Paths, RelativePathsInWindowsForm) {
    const RelativeCase cases[] = {
        {"C:\\web\\img\\logo.gif", "C:\\web\\docs", "..\\img\\logo.gif", "../img/logo.gif"},
        {"c:\\WEB\\index.html", "C:\\web\\", "index.html", "index.html"},
        {"D:\\x.gif", "C:\\web\\", "D:\\x.gif", "file://D|/x.gif"},
        {"C:\\web\\a.gif", "C:\\web\\", "a.gif", "a.gif"},
        {"C:\\web\\a.html", "C:\\webs\\", "..\\web\\a.html", "../web/a.html"},
        {"C:\\a\\x.html", "C:\\b\\c\\", "..\\..\\a\\x.html", "../../a/x.html"},
        {"C:\\web\\x.html", "C:\\web\\sub", "..\\x.html", "../x.html"},
        {"C:/web/img/a.gif", "C:\\web", "img\\a.gif", "img/a.gif"},
        {"\\\\server\\share\\a.gif", "C:\\web\\", "\\\\server\\share\\a.gif", "file:////server/share/a.gif"},
        {"images\\a.gif", "C:\\web\\", "images\\a.gif", "file://images/a.gif"},
        {" C:\\web\\a b.gif ", "C:\\web\\", "C:\\web\\a b.gif", "file://C|/web/a b.gif"},
        {"C:\\web\\a b.gif ", "C:\\web\\", "a b.gif", "a b.gif"},
    };
    for (const RelativeCase& c : cases)
        expectRelative(c);
}

TEST(Paths, RelativePathsInNativeForm) {
    const RelativeCase cases[] = {
        {"/home/me/web/img/logo.gif", "/home/me/web/docs", "../img/logo.gif", "../img/logo.gif"},
        {"/home/me/web/index.html", "/home/me/web/", "index.html", "index.html"},
        {"/home/me/web/a.html", "/home/me/webs/", "../web/a.html", "../web/a.html"},
        {"/a/x.html", "/b/c/", "../../a/x.html", "../../a/x.html"},
        {"/srv/x.gif", "/", "srv/x.gif", "srv/x.gif"},
        {"/srv/x.gif", "", "/srv/x.gif", "file:///srv/x.gif"},
        {"/home/me/Web/a.gif", "/home/me/web/", "../Web/a.gif", "../Web/a.gif"}, // folders differ by case
        {"/home/me/web/a.gif", "C:\\web\\", "/home/me/web/a.gif", "file:///home/me/web/a.gif"},
        {"C:\\web\\a.gif", "/home/me/web/", "C:\\web\\a.gif", "file://C|/web/a.gif"},
        {"/home/me/web\\img\\a.gif", "/home/me/web", "img/a.gif", "img/a.gif"},
    };
    for (const RelativeCase& c : cases)
        expectRelative(c);
}

// A file's address in a page names that file: characters a URL reads
// otherwise are escaped in the file's names and in the folders the two
// paths share alike, so the address stays relative.
TEST(Paths, FileAddressesEscapeWhatAURLWouldReadOtherwise) {
    const struct {
        const char* file;
        const char* folder;
        const char* address;
    } cases[] = {
        {"/site/#hash.html", "/site/", "%23hash.html"},
        {"/site/img/pic #1.gif", "/site/pages/", "../img/pic%20%231.gif"},
        {"/site/q\"uote.html", "/site/", "q%22uote.html"},
        {"/site/50%.html", "/site/", "50%25.html"},
        {"/site/what?.html", "/site/", "what%3F.html"},
        {"/site/ lead.html", "/site/", "%20lead.html"},
        {"/site/trail.html ", "/site/", "trail.html%20"},
        {"/site/back\\slash.html", "/site/", "back%5Cslash.html"},
        {"/site/mailto:me.html", "/site/", "mailto%3Ame.html"},
        {"/site/a&lt;b>.html", "/site/", "a%26lt;b%3E.html"},
        {"/site/caf\u00e9 \u6771\u4eac.html", "/site/", "caf\u00e9%20\u6771\u4eac.html"},
        {"/my site #2/img/a.gif", "/my site #2/", "img/a.gif"},
        {"/site/pic #1.gif", "", "file:///site/pic%20%231.gif"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(s(FileAddress(QString::fromUtf8(c.file), QString::fromUtf8(c.folder))), c.address)
            << c.file;
}

// What the user typed or chose for a picture, as the page's address of it.
TEST(Paths, TypedFileAddressesKeepNamesBesideThePageAndRelateFullPaths) {
    // Typed text is trimmed, and whitespace alone gives an empty address. Names beside the page
    // are escaped, and a full native path is first related to the folder. Addresses with a scheme
    // such as http, file or mailto pass unchanged, while a typed Windows path is escaped whole,
    // colon and backslashes included.
    const struct {
        const char* typed;
        const char* folder;
        const char* address;
    } cases[] = {
        {"a.png", "/site/", "a.png"},
        {"  a.png ", "/site/", "a.png"},
        {"img/my pic #1.png", "/site/", "img/my%20pic%20%231.png"},
        {"../a.png", "/site/pages/", "../a.png"},
        {"mailto:me.png", "/site/", "mailto:me.png"},
        {"C:\\pics\\a.png", "/site/", "C%3A%5Cpics%5Ca.png"},
        {"/site/img/a b.png", "/site/pages/", "../img/a%20b.png"},
        {"/site/a.png", "", "file:///site/a.png"},
        {"a.png", "", "a.png"},
        {"http://example.com/a b.png", "/site/", "http://example.com/a b.png"},
        {"file:///site/a.png", "/site/", "file:///site/a.png"},
        {"   ", "/site/", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(s(TypedFileAddress(QString::fromUtf8(c.typed), QString::fromUtf8(c.folder))), c.address)
            << c.typed;
}

TEST(Paths, DocumentKinds) {
    // Clears the stored settings first, so lists saved by an earlier run cannot change the default
    // kinds checked below.
    QDir(platform::Registry::storeFolder()).removeRecursively();
    const std::pair<const char*, int> cases[] = {
        {"page.ASP", 4},         {"cgi-bin\\run.pl", 2}, {"x.perl", 2},   {"a.cgi", 2},     {"style.css", 3},
        {"index.shtml", 0},      {"a.HTM", 0},           {"/w/a.xml", 0}, {"notes.txt", 1}, {"README", 1},
        {"archive.html.bak", 1},
    };
    for (const auto& [file, kind] : cases)
        EXPECT_EQ(GetDocumentType(file), kind) << file;

    // A stored extension list replaces the default one: .htm then no longer gets kind 0, while
    // .PHP does, matched without regard to case.
    ASSERT_TRUE(SaveRegEntry(2000, "HTMLDocumentExtensions", "*.html;*.php;"));
    EXPECT_EQ(GetDocumentType("a.htm"), 1);
    EXPECT_EQ(GetDocumentType("a.PHP"), 0);
    ASSERT_TRUE(SaveRegEntry(2000, "HTMLDocumentExtensions", ""));
    EXPECT_EQ(GetDocumentType("a.html"), 1); // an empty stored list holds nothing
    EXPECT_EQ(GetDocumentType("a.css"), 3);
    EXPECT_TRUE(ExtensionInList("a.Gif", "*.jpg;*.GIF;"));
    // Extensions match as whole names, so "gi" does not match "*.gif;".
    EXPECT_FALSE(ExtensionInList("a.gi", "*.gif;"));
}
