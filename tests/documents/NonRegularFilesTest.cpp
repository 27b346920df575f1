// Files that are not regular files (a FIFO, a device, a socket, a folder)
// given to the program's readers: each is refused at once with the reader's
// own message or fallback. A reader that waited on a FIFO would hang, so the
// alarm below ends the test process instead of letting it block.
#include "controls/Coolbar.h"
#include "controls/ToolbarDefinition.h"
#include "core/DataFiles.h"
#include "core/FileHelpers.h"
#include "core/frmChooser.h"
#include "documents/DocumentFile.h"
#include "documents/StandardTemplate.h"
#include "mainwindow/AnsiTextFile.h"
#include "mainwindow/Hotkeys.h"
#include "mainwindow/SpecialCharacters.h"
#include "mainwindow/TagDatabase.h"
#include "panes/TaskFile.h"
#include "platform/RegularFile.h"
#include "platform/RichTextBox.h"
#include "platform/VbError.h"
#include "projects/shared/ProjectFile.h"
#include "tests/documents/WorkspaceFixture.h"
#include "tests/mainwindow/ScriptedReporter.h"

#include <QDir>
#include <QLocalServer>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using testdocs::Workspace;

class NonRegularFiles : public ::testing::Test {
protected:
    void SetUp() override { ::alarm(30); }
    void TearDown() override { ::alarm(0); }

    static QString makeFifo(const QString& folder, const QString& name) {
        const QString path = folder + "/" + name;
        EXPECT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        return path;
    }
};

// The error number a throwing reader fails with; 0 when it did not fail.
int failure(const std::function<void()>& read) {
    try {
        read();
    } catch (const platform::VbError& error) {
        return error.number();
    }
    return 0;
}

TEST_F(NonRegularFiles, TheSharedReaderRefusesAllButRegularFiles) {
    const QString folder = testenv::makeTempDir("kinds");
    QLocalServer socket;
    ASSERT_TRUE(socket.listen(folder + "/socket"));
    ASSERT_TRUE(QDir(folder).mkdir("folder"));
    const QString regular = folder + "/page.html";
    testdocs::writeBytes(regular, "caf\xe9");
    struct Case {
        QString path;
        int number;
    };
    const Case cases[] = {
        {makeFifo(folder, "fifo"), 75},
        {"/dev/zero", 75},
        {"/dev/null", 75},
        {folder + "/socket", 75},
        {folder + "/folder", 75},
        {folder + "/missing", 53},
        {folder + "/gone/missing", 76},
        {regular, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        EXPECT_EQ(failure([&] { platform::ReadRegularFile(c.path); }), c.number);
        EXPECT_EQ(failure([&] { modMain::ReadWholeFile(c.path); }), c.number);
        QFile file;
        EXPECT_EQ(platform::OpenRegularFile(file, c.path), c.number == 0);
    }
    EXPECT_EQ(modMain::ReadWholeFile(regular), QString::fromLatin1("caf\xe9"));
}

// A document opened by the user or from the recent list is refused with the
// message a missing one gets, and no tab is left behind.
TEST_F(NonRegularFiles, AFifoOpenedAsADocumentIsRefusedWithoutATab) {
    Workspace w;
    const QString fifo = makeFifo(w.folder, "page.html");
    EXPECT_FALSE(w.documents->OpenDocument(fifo, false, false, false));
    EXPECT_EQ(w.documents->DocumentCount(), 0);
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_EQ(w.ui.messages()[0].prompt, "The document " + fifo + " was not found.");
}

// Named on the command line, or as a template, it gets the standard new
// document, as a missing file does.
TEST_F(NonRegularFiles, AFifoAsCommandLineFileOrTemplateGivesTheStandardDocument) {
    for (const bool commandLine : {true, false}) {
        Workspace w;
        const QString fifo = makeFifo(w.folder, commandLine ? "arg.html" : "template.html");
        if (commandLine)
            EXPECT_FALSE(w.documents->OpenDocument(fifo, true, false, false));
        else
            w.documents->NewDocument(fifo, false, false);
        EXPECT_EQ(w.names(), QStringList({"document1.html"}));
        EXPECT_EQ(w.editor->Text(), StandardTemplate::Text());
        EXPECT_TRUE(w.ui.messages().empty());
    }
}

// The data files, project files, inserted files and the other whole-file
// readers fail with "Path/File access error" (75) through their usual error
// path, or take their documented fallback.
TEST_F(NonRegularFiles, EveryFileReaderRefusesAFifoAtOnce) {
    const QString folder = testenv::makeTempDir("fifo-readers");
    const QString fifo = makeFifo(folder, "file");
    const auto reported = [&](const std::function<void(const mainwindow::StepReporter&)>& load) {
        ScriptedReporter reporter;
        load(reporter.reporter());
        return reporter.numbers == std::vector<int>({75});
    };
    TagDatabase tags;
    EXPECT_TRUE(reported([&](const auto& r) { tags.LoadTagDefinitions(fifo, r); }));
    EXPECT_EQ(tags.TagDefinitions.Count(), 0);
    Hotkeys hotkeys;
    EXPECT_TRUE(reported([&](const auto& r) { hotkeys.LoadHotkeys(fifo, r); }));
    EXPECT_TRUE(reported([&](const auto& r) {
        mainwindow::LoadSpecialCharacters(fifo, r, [](const clsSpecialCharacter&) { FAIL(); });
    }));

    struct Reader {
        const char* what;
        std::function<void()> read;
    };
    Coolbar bar;
    platform::RichTextBox box;
    const Reader readers[] = {
        {"inserted document", [&] { DocumentFile::ReadDocumentFile(fifo); }},
        {"data file lines",
         [&] {
             modMain::ReadDataFileLines(fifo, {QStringLiteral("data file"), nullptr});
         }},
        {"toolbar file", [&] { modMain::LoadToolbarFile(bar, fifo, false); }},
        {"tasks file", [&] { modMain::ReadTaskFile(fifo); }},
        {"project file", [&] { ProjectFile::Read(fifo); }},
        {"rich text file", [&] { box.LoadFile(fifo, platform::RichTextBox::rtfText); }},
    };
    for (const Reader& r : readers)
        EXPECT_EQ(failure(r.read), 75) << r.what;

    frmChooser chooser;
    EXPECT_FALSE(chooser.FillFromFile(fifo));
}

} // namespace
