// Saving a document the user opened keeps the file it is: reached through a
// link, shared with a group, known under a second name, in a folder the user
// may not write, under a name as long as the file system allows.
#include "documents/DocumentFile.h"
#include "platform/VbError.h"
#include "tests/support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <iostream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

struct stat statOf(const QString& path) {
    struct stat st {};
    ::lstat(QFile::encodeName(path).constData(), &st);
    return st;
}

void save(const QString& path, const QString& text) {
    clsDocument document;
    document.Encoding = platform::TextEncoding::Utf8;
    DocumentFile::SaveDocumentTo(document, text, path);
}

// A group of the user's own other than the one new files get; -1 when the
// user has none.
gid_t otherGroupOfUser() {
    gid_t groups[256];
    const int count = ::getgroups(256, groups);
    for (int i = 0; i < count; ++i)
        if (groups[i] != ::getegid())
            return groups[i];
    return gid_t(-1);
}

struct IdentityCase {
    const char* what;
    // Makes the page in the folder and returns the name the user saves
    // under; an empty name skips the case, `why` says why.
    std::function<QString(const QString& folder, std::string& why)> make;
    // What must hold after "new text" was saved.
    std::function<void(const QString& folder)> check;
};

} // namespace

TEST(KeptIdentity, ASavedDocumentStaysTheFileItWas) {
    const bool root = ::geteuid() == 0;
    const std::vector<IdentityCase> cases = {
        {"opened through a link",
         [](const QString& folder, std::string&) {
             testenv::writeFile(folder + "/real/target.html", "old text");
             QDir().mkpath(folder + "/site");
             QFile::link("../real/target.html", folder + "/site/link.html");
             return folder + "/site/link.html";
         },
         [](const QString& folder) {
             EXPECT_EQ(readAll(folder + "/real/target.html"), "new text");
             EXPECT_EQ(QFileInfo(folder + "/site/link.html").symLinkTarget(), folder + "/real/target.html");
             EXPECT_EQ(QDir(folder + "/site").entryList(QDir::Files | QDir::System).size(), 1);
         }},
        {"shared with a group",
         [root](const QString& folder, std::string& why) {
             // Root hands the page to another user; a user to a group of their own.
             const uid_t uid = root ? 65534 : uid_t(-1);
             const gid_t gid = root ? 65534 : otherGroupOfUser();
             if (gid == gid_t(-1)) {
                 why = "the user belongs to no second group";
                 return QString();
             }
             const QString page = folder + "/shared.html";
             testenv::writeFile(page, "old text");
             ::chmod(QFile::encodeName(page).constData(), 0664);
             EXPECT_EQ(::chown(QFile::encodeName(page).constData(), uid, gid), 0);
             return page;
         },
         [](const QString& folder) {
             const QString page = folder + "/shared.html";
             EXPECT_EQ(readAll(page), "new text");
             const struct stat st = statOf(page);
             EXPECT_EQ(st.st_gid, ::geteuid() == 0 ? 65534 : otherGroupOfUser());
             EXPECT_EQ(st.st_uid, ::geteuid() == 0 ? 65534 : ::geteuid());
             EXPECT_EQ(st.st_mode & 0777, 0664u);
         }},
        {"known under a second name",
         [](const QString& folder, std::string&) {
             testenv::writeFile(folder + "/one.html", "old text");
             ::link(QFile::encodeName(folder + "/one.html").constData(),
                    QFile::encodeName(folder + "/two.html").constData());
             return folder + "/one.html";
         },
         [](const QString& folder) {
             EXPECT_EQ(readAll(folder + "/one.html"), "new text");
             EXPECT_EQ(readAll(folder + "/two.html"), "new text");
             EXPECT_EQ(statOf(folder + "/one.html").st_ino, statOf(folder + "/two.html").st_ino);
         }},
        {"in a folder the user may not write",
         [root](const QString& folder, std::string& why) {
             if (root) {
                 why = "root writes in any folder";
                 return QString();
             }
             testenv::writeFile(folder + "/locked/page.html", "old text");
             ::chmod(QFile::encodeName(folder + "/locked").constData(), 0555);
             return folder + "/locked/page.html";
         },
         [](const QString& folder) {
             EXPECT_EQ(readAll(folder + "/locked/page.html"), "new text");
             // A new page there cannot be made: the message names the folder.
             try {
                 save(folder + "/locked/new.html", "text");
                 ADD_FAILURE() << "a new file in a read-only folder was reported saved";
             } catch (const platform::VbError& error) {
                 EXPECT_EQ(error.number(), 70);
                 EXPECT_EQ(error.file(), folder + "/locked/");
             }
             ::chmod(QFile::encodeName(folder + "/locked").constData(), 0755);
         }},
        {"a name of 250 bytes",
         [](const QString& folder, std::string&) {
             // 80 three-byte characters and ten more bytes.
             const QString name = QString(80, QChar(0x65E5)) + "x.html0123";
             EXPECT_EQ(QFile::encodeName(name).size(), 250);
             testenv::writeFile(folder + "/" + name, "old text");
             return folder + "/" + name;
         },
         [](const QString& folder) {
             const QStringList names = QDir(folder).entryList(QDir::Files);
             ASSERT_EQ(names.size(), 1) << "no copy left beside it";
             EXPECT_EQ(readAll(folder + "/" + names.first()), "new text");
         }},
    };
    for (const IdentityCase& c : cases) {
        SCOPED_TRACE(c.what);
        const QString folder = testenv::makeTempDir(QStringLiteral("identity ") + c.what);
        std::string why;
        const QString path = c.make(folder, why);
        if (path.isEmpty()) {
            std::cout << "not run: " << c.what << " (" << why << ")\n";
            continue;
        }
        save(path, "new text");
        c.check(folder);
    }
}

// A save that cannot be written whole (here: over the size the process may
// write) leaves the old text whole under every name, whether it was to go
// through a copy or into the file itself.
TEST(KeptIdentity, AFailedSaveLeavesTheOldTextWhole) {
    const QString folder = testenv::makeTempDir("failing");
    testenv::writeFile(folder + "/single.html", "old text");
    testenv::writeFile(folder + "/linked.html", "old text");
    ::link(QFile::encodeName(folder + "/linked.html").constData(),
           QFile::encodeName(folder + "/other-name.html").constData());
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    const rlimit small{16, limit.rlim_max};
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const QString longer(64, QChar(u'n'));
    for (const QString& name : {QString("single.html"), QString("linked.html")}) {
        EXPECT_THROW(save(folder + "/" + name, longer), platform::VbError) << name.toStdString();
    }
    ::setrlimit(RLIMIT_FSIZE, &limit);
    EXPECT_EQ(readAll(folder + "/single.html"), "old text");
    EXPECT_EQ(readAll(folder + "/linked.html"), "old text");
    EXPECT_EQ(readAll(folder + "/other-name.html"), "old text");
    EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), 3) << "no copy left beside them";
}
