// A STYLE value edited in the style-sheet editor: stand-in programs that
// save, that leave without saving, and no program at all; the caller goes
// on while the editor is open.
#include "core/StyleExchange.h"

#include "platform/UiSeam.h"
#include "platform/WindowedProgram.h"
#include "tests/support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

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
            [](const QString& program, const QStringList& arguments, QObject& context,
               std::function<void()> ended) {
                return platform::StartWindowedProgram(program, arguments, context, std::move(ended));
            },
            [this](const QString& program) { missing << program; });
    }
    // Starts an edit in `context`: what the edit is told lands in `edited`.
    bool start(const QString& value, QObject& context, std::optional<QString>& edited) {
        return exchange().EditStyle(value, context, [&edited](const QString& v) { edited = v; });
    }
    // The value an edit is told once the editor has ended; none when it
    // could not start.
    std::optional<QString> EditStyle(const QString& value) {
        QObject context;
        std::optional<QString> edited;
        if (start(value, context, edited)) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return edited.has_value(); }, testenv::kWaitMs));
        }
        return edited;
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
    EXPECT_EQ(f.EditStyle(" color: blue "), "color: red; font-family: \"\u5b8b\u4f53\"");
    EXPECT_EQ(f.read("seen"), " color: blue ");
    EXPECT_EQ(f.read("args").trimmed(), "/singleline");
    EXPECT_FALSE(QFile::exists(f.path() + "~tqstyle.tmp"));
    EXPECT_TRUE(f.missing.isEmpty());
}

TEST(StyleExchange, LeavingWithoutSavingOrWithoutAnEditorKeepsTheValue) {
    Folder f;
    f.program("exit 0\n");
    EXPECT_EQ(f.EditStyle("  margin: 0  "), "margin: 0");
    EXPECT_FALSE(QFile::exists(f.path() + "~tqstyle.tmp"));

    QFile::remove(f.path() + "tqstyleeditor");
    EXPECT_EQ(f.EditStyle(" margin: 0 "), std::nullopt) << "nothing to write back";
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
        EXPECT_EQ(f.EditStyle("color: blue"), c.expected);
        EXPECT_TRUE(f.missing.isEmpty());
        EXPECT_FALSE(QFileInfo(f.path() + "~tqstyle.tmp").isFile());
    }
}

// The editor stays open until told to close (a file "close" beside it, or
// the suite's wait), then saves what it was told to.
constexpr char kOpenUntilClosed[] =
    "i=0\n"
    "while [ ! -e \"$here/close\" ] && [ $i -lt 1200 ]; do sleep 0.1; i=$((i+1)); done\n"
    "cat \"$here/close\" > \"$here/~tqstyle.tmp\"\n"
    "touch \"$here/closed\"\n";

// The caller goes on while the editor is open; a second value asked for
// meanwhile is refused with a word to the user, as both would share the
// exchange file, and the first comes back as saved once the editor ends.
TEST(StyleExchange, TheCallerGoesOnWhileTheEditorIsOpenAndASecondEditWaitsForIt) {
    Folder f;
    f.program(kOpenUntilClosed);
    platform::ScriptedUi ui;
    ui.answer(platform::vbOK);
    QObject context;
    std::optional<QString> first;
    ASSERT_TRUE(f.start("color: red", context, first));
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(f.path() + "args"); }, testenv::kWaitMs));
    EXPECT_FALSE(first.has_value()) << "told before the editor ended";
    EXPECT_FALSE(QFile::exists(f.path() + "closed")) << "the call came back only once the editor ended";

    std::optional<QString> second;
    EXPECT_FALSE(f.start("margin: 0", context, second));
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].prompt,
              "The style editor is open on a STYLE value already. Close it before editing another.");
    EXPECT_EQ(f.read("~tqstyle.tmp"), "color: red") << "the open editor's file is left alone";

    ASSERT_TRUE(testenv::writeFile(f.path() + "close", " color: blue "));
    EXPECT_TRUE(QTest::qWaitFor([&] { return first.has_value(); }, testenv::kWaitMs));
    EXPECT_EQ(first, "color: blue");
    EXPECT_FALSE(second.has_value());
    EXPECT_FALSE(QFile::exists(f.path() + "~tqstyle.tmp"));
    EXPECT_EQ(f.EditStyle("margin: 1px"), "color: blue") << "a new edit may start once the first has ended";
}

// The caller ends while the editor is open (the window closed, the program
// ended): nothing is told to what is gone, the editor keeps its file to
// save into, and the next caller may edit a value.
TEST(StyleExchange, ACallerEndedMeanwhileIsToldNothingAndTheEditorKeepsItsFile) {
    Folder f;
    f.program(kOpenUntilClosed);
    std::optional<QString> edited;
    {
        QObject context;
        ASSERT_TRUE(f.start("color: red", context, edited));
        EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(f.path() + "args"); }, testenv::kWaitMs));
    }
    ASSERT_TRUE(testenv::writeFile(f.path() + "close", "color: blue"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(f.path() + "closed"); }, testenv::kWaitMs));
    QTest::qWait(300);
    EXPECT_FALSE(edited.has_value());
    EXPECT_EQ(f.read("~tqstyle.tmp"), "color: blue") << "what the editor saved is where it saved it";

    QFile::remove(f.path() + "close");
    QFile::remove(f.path() + "closed");
    f.program("printf 'margin: 0' > \"$here/~tqstyle.tmp\"\n");
    EXPECT_EQ(f.EditStyle("color: red"), "margin: 0");
}
