// External applications: the argument list handed to the program, the toolbar buttons, and the runner's
// questions and warnings, with a stand-in for starting programs.
#include "options/ExternalApplications.h"

#include "controls/Coolbar.h"
#include "core/Settings.h"
#include "documents/clsDocument.h"
#include "mainwindow/DocumentsViewsPort.h"
#include "platform/UiSeam.h"
#include "tests/support/TestEnvironment.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// Parameter text from the settings, the current file, and the argument list the program should
// receive.
struct ArgumentCase {
    const char* param;
    const char* file;
    QStringList expected;
};

// A program file that exists and may be run.
QString standInProgram() {
    // Creates a file with the owner execute bit set so the slot has a program that exists; Runner
    // records the start instead of running it.
    const QString path = testenv::makeTempDir("apps") + "/viewer";
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("#!/bin/sh\n");
    file.close();
    file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
    return path;
}

// Document saving for the runner: counts calls, clears Modified on Save, and on Save As renames
// the document only when saveAsAnswer is true, returning that answer.
struct SavingDocuments : DocumentsViewsPort {
    bool saveAsAnswer = false;
    int saves = 0;
    int savesAs = 0;
    // Set by Runner::run before any save can be called.
    clsDocument* document = nullptr;
    QString savedAsName;
    void SaveDocument() override {
        ++saves;
        document->Modified = false;
    }
    bool SaveDocumentAs() override {
        ++savesAs;
        if (saveAsAnswer)
            document->fileName = savedAsName;
        return saveAsAnswer;
    }
};

// Holds what RunExternalApplication is given: stored settings, one document, whether it is open,
// what a start returns, and each start recorded as program and arguments.
struct Runner {
    QHash<QString, QString> stored;
    SavingDocuments documents;
    clsDocument document;
    bool open = true;
    bool startResult = true;
    QList<QPair<QString, QStringList>> started;

    // The callbacks capture this, so the Runner must outlive the returned value; settings are read
    // only from External Applications, with the given fallback when a name is absent.
    options::ExternalAppRun run() {
        documents.document = &document;
        options::ExternalAppRun r;
        r.setting = [this](const QString& section, const QString& name, const QString& fallback) {
            EXPECT_EQ(section, "External Applications");
            return stored.value(name, fallback);
        };
        r.documents = &documents;
        // A closed document is reported as a null current document.
        r.current = [this] { return open ? &document : nullptr; };
        r.start = [this](const QString& program, const QStringList& arguments) {
            started.append({program, arguments});
            return startResult;
        };
        // Every reported error lets the run go on.
        r.report = [](const platform::VbError&) { return int(mainwindow::StepGoOn); };
        return r;
    }
};

} // namespace

TEST(ExternalApplications, TheFileReplacesPercentOneInsideEachArgument) {
    const QList<ArgumentCase> cases = {
        {"%1", "/home/me/My Site/index.html", {"/home/me/My Site/index.html"}},
        {"-new-tab %1", "/a b/c.html", {"-new-tab", "/a b/c.html"}},
        {"--url=file://%1", "/x y.html", {"--url=file:///x y.html"}},
        {"%1 %1", "/p.html", {"/p.html", "/p.html"}},
        {"\"two words\" %1", "/p.html", {"two words", "/p.html"}},
        {"-a -b", "/p.html", {"-a", "-b"}},
        {"", "/p.html", {}},
        {"%1", "", {}},
    };
    for (const ArgumentCase& c : cases)
        EXPECT_EQ(options::ExternalAppArguments(c.param, c.file), c.expected) << c.param;
}

TEST(ExternalApplications, RunningHandsTheCurrentFileOrNothing) {
    const QString program = standInProgram();
    struct Case {
        const char* param;
        bool documentOpen;
        QStringList expected;
    };
    // With no document, %1 gives nothing, while a literal -x is still passed.
    const QList<Case> cases = {
        {"%1", true, {"/site/My Page.html"}},
        {"%1", false, {}},
        {"-x", false, {"-x"}},
        {"-x", true, {"-x"}},
        {"", true, {}},
    };
    for (const Case& c : cases) {
        platform::ScriptedUi ui;
        Runner r;
        // Spaces around the stored program path are trimmed before starting.
        r.stored = {{"File1", " " + program + " "}, {"Param1", c.param}};
        r.document.fileName = "/site/My Page.html";
        r.open = c.documentOpen;
        options::RunExternalApplication(r.run(), 1);
        ASSERT_EQ(r.started.size(), 1) << c.param;
        EXPECT_EQ(r.started[0].first, program);
        EXPECT_EQ(r.started[0].second, c.expected) << c.param;
        EXPECT_TRUE(ui.messages().empty());
    }
}

TEST(ExternalApplications, SlotsWithoutAProgramDoNothingAndAMissingOneIsReported) {
    platform::ScriptedUi ui;
    Runner r;
    r.stored = {{"Name1", "Only a name"}, {"File2", "/no/such/program"}};
    // Slots 0, 6 and -3, and slot 1 with only a name, start nothing and show no message.
    for (int n : {0, 1, 6, -3})
        options::RunExternalApplication(r.run(), n);
    EXPECT_TRUE(r.started.isEmpty());
    EXPECT_TRUE(ui.messages().empty());
    // Slot 2 names a program that does not exist, so one message quotes the path and nothing
    // starts.
    options::RunExternalApplication(r.run(), 2);
    EXPECT_TRUE(r.started.isEmpty());
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(
        ui.messages()[0].prompt,
        "The external application file (/no/such/program) specified in the Settings could not be located.  "
        "Please go to the Settings dialog and specify either no file or a valid path and filename.");
}

TEST(ExternalApplications, AnUnsavedDocumentIsOfferedForSavingFirst) {
    const QString program = standInProgram();
    struct Case {
        const char* name;
        bool untitled;
        int answer;
        bool saveAsConfirmed;
        QStringList expected; // empty list with started=false means nothing started
        bool started;
    };
    // An untitled document starts the program only after a confirmed Save As, and then with the
    // new name. A titled, modified one runs either way, and Yes saves it first. Each case asks
    // exactly once.
    const QList<Case> cases = {
        {"untitled, No", true, platform::vbNo, false, {}, false},
        {"untitled, Yes, Save As cancelled", true, platform::vbYes, false, {}, false},
        {"untitled, Yes, saved", true, platform::vbYes, true, {"/saved/new.html"}, true},
        {"modified, No", false, platform::vbNo, false, {"/site/page.html"}, true},
        {"modified, Yes", false, platform::vbYes, false, {"/site/page.html"}, true},
    };
    for (const Case& c : cases) {
        platform::ScriptedUi ui;
        ui.answer(c.answer);
        Runner r;
        r.stored = {{"File1", program}};
        r.document.fileName = c.untitled ? "Untitled1" : "/site/page.html";
        r.document.Modified = true;
        r.documents.saveAsAnswer = c.saveAsConfirmed;
        r.documents.savedAsName = "/saved/new.html";
        options::RunExternalApplication(r.run(), 1);
        EXPECT_EQ(r.started.size(), c.started ? 1 : 0) << c.name;
        if (c.started) {
            EXPECT_EQ(r.started[0].second, c.expected) << c.name;
        }
        ASSERT_EQ(ui.messages().size(), 1u) << c.name;
        EXPECT_TRUE(ui.messages()[0].prompt.startsWith(c.untitled
                                                           ? "The current document has never been saved"
                                                           : "The current document has not been saved."))
            << c.name;
        // Save runs only for a titled document answered Yes; an untitled one goes through Save As
        // instead.
        EXPECT_EQ(r.documents.saves, !c.untitled && c.answer == platform::vbYes ? 1 : 0) << c.name;
    }
}

TEST(ExternalApplications, AProgramThatWillNotStartSaysSo) {
    platform::ScriptedUi ui;
    Runner r;
    r.stored = {{"File1", standInProgram()}, {"Param1", "-x"}};
    // A start that returns false gives one exclamation message.
    r.startResult = false;
    options::RunExternalApplication(r.run(), 1);
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_TRUE(ui.messages()[0].prompt.contains("could not be started"));
    EXPECT_EQ(ui.messages()[0].style & platform::vbExclamation, platform::vbExclamation);
}

TEST(ExternalApplications, UsableSlotsGetAButtonAfterOneSeparator) {
    const QString program = standInProgram();
    // Slot 1 has only a name, slot 3 a missing program, and slots 2 and 5 are usable. Only usable
    // slots get buttons, keyed ExtApp plus the slot number, after one separator keyed bar9999; the
    // trimmed name becomes the tooltip, empty when absent.
    QHash<QString, QString> stored = {{"Name1", "Named, no file"},
                                      {"File2", program},
                                      {"Name2", " Viewer "},
                                      {"File3", "/no/such/program"},
                                      {"File5", program}};
    const auto reader = [&](const QString&, const QString& name, const QString& fallback) {
        return stored.value(name, fallback);
    };
    const auto report = [](const platform::VbError&) { return int(mainwindow::StepGoOn); };
    platform::ScriptedUi ui;
    Coolbar bar;
    bar.Add(CB_IMAGE, "New");
    options::LoadExternalApplications(bar, reader, report);
    QStringList keys;
    // Coolbar items are indexed from 1.
    for (int i = 1; i <= bar.Count(); ++i)
        keys << bar.Item(i)->Key;
    EXPECT_EQ(keys, QStringList({"New", "bar9999", "ExtApp2", "ExtApp5"}));
    EXPECT_EQ(bar.Item("ExtApp2")->ToolTip, "Viewer");
    EXPECT_EQ(bar.Item("ExtApp5")->ToolTip, "");
    EXPECT_EQ(ui.messages().size(), 1u); // the missing program of slot 3, once

    // With no usable slot the bar gets nothing, not even the separator.
    Coolbar empty;
    stored.clear();
    options::LoadExternalApplications(empty, reader, report);
    EXPECT_EQ(empty.Count(), 0);
}
