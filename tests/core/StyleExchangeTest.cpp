// A STYLE value edited in the style-sheet editor: stand-in programs that
// save, that leave without saving, and no program at all.
#include "core/StyleExchange.h"

#include "core/FileHelpers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A folder with a blank in its name: the program path is never split.
struct Folder {
    Folder() { EXPECT_TRUE(QDir(root.path()).mkpath("style editor")); }
    QString path() const { return root.path() + "/style editor/"; }
    void program(const QByteArray& body) const {
        QFile file(path() + "tqstyleeditor");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\nhere=$(dirname \"$0\")\necho \"$@\" > \"$here/args\"\n" + body);
        file.close();
        file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
    }
    StyleExchange exchange() {
        return StyleExchange(
            path(), path(),
            [](const QString& program, const QStringList& arguments) {
                return modMain::RunAndWait(program, arguments);
            },
            [this](const QString& program) { missing << program; });
    }
    QString read(const QString& name) const {
        QFile file(path() + name);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    QTemporaryDir root;
    QStringList missing;
};

} // namespace

TEST(StyleExchange, TheSavedValueComesBackTrimmedAndTheFileIsDeleted) {
    Folder f;
    // The editor sees the value handed over, then saves its edit on one line.
    f.program("cp \"$here/~tqstyle.tmp\" \"$here/seen\"\nprintf '  color: red; font-family: "
              "\"\xe5\xae\x8b\xe4\xbd\x93\" \\r\\n' > \"$here/~tqstyle.tmp\"\n");
    EXPECT_EQ(f.exchange().EditStyle(" color: blue "), "color: red; font-family: \"\u5b8b\u4f53\"");
    EXPECT_EQ(f.read("seen"), " color: blue ");
    EXPECT_EQ(f.read("args").trimmed(), "/singleline");
    EXPECT_FALSE(QFile::exists(f.path() + "~tqstyle.tmp"));
    EXPECT_TRUE(f.missing.isEmpty());
}

TEST(StyleExchange, LeavingWithoutSavingOrWithoutAnEditorKeepsTheValue) {
    Folder f;
    f.program("exit 0\n");
    EXPECT_EQ(f.exchange().EditStyle("  margin: 0  "), "margin: 0");
    EXPECT_FALSE(QFile::exists(f.path() + "~tqstyle.tmp"));

    QFile::remove(f.path() + "tqstyleeditor");
    EXPECT_EQ(f.exchange().EditStyle(" margin: 0 "), "margin: 0");
    EXPECT_EQ(f.missing, QStringList({f.path() + "tqstyleeditor"})) << "the user is told once";
    EXPECT_FALSE(QFile::exists(f.path() + "~tqstyle.tmp"));
}

// What an editor may leave behind: nothing, an empty file, a huge value, or
// bytes that are no UTF-8. The caller's value survives whatever cannot be
// read, everything readable is taken as it is, and the file never stays.
TEST(StyleExchange, WhateverTheEditorLeavesIsReadOrTheValueKept) {
    struct Case {
        const char* what;
        QByteArray script;
        QString expected;
    };
    const QString big(1 << 20, u'x');
    const std::vector<Case> cases = {
        {"deleted", "rm -f \"$here/~tqstyle.tmp\"\n", "color: blue"},
        {"emptied", ": > \"$here/~tqstyle.tmp\"\n", ""},
        {"one megabyte", "head -c 1048576 /dev/zero | tr '\\0' x > \"$here/~tqstyle.tmp\"\n", big},
        // Windows-1252 bytes: an e acute and a euro sign.
        {"not UTF-8", "printf 'font-family: Caf\\351 \\200' > \"$here/~tqstyle.tmp\"\n",
         QString::fromUtf8("font-family: Caf\xc3\xa9 \xe2\x82\xac")},
        {"replaced by a folder", "rm -f \"$here/~tqstyle.tmp\"; mkdir \"$here/~tqstyle.tmp\"\n",
         "color: blue"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Folder f;
        f.program(c.script);
        EXPECT_EQ(f.exchange().EditStyle("color: blue"), c.expected);
        EXPECT_TRUE(f.missing.isEmpty());
        EXPECT_FALSE(QFileInfo(f.path() + "~tqstyle.tmp").isFile());
    }
}
