// A file written in place (it has a second name) is never left in bytes
// that were in neither version: a save stopped after any of its steps, as
// a crash there would stop it, leaves the old or the new text, or a start
// that names the file and puts the old text back.
#include "core/UnfinishedSaves.h"

#include "core/ErrorReporter.h"
#include "core/FileHelpers.h"
#include "platform/InPlaceJournal.h"
#include "platform/UiSeam.h"
#include "platform/VbError.h"
#include "tests/support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using platform::InPlaceStep;

// Two names of one file, holding `bytes`.
void makeLinkedFile(const QString& one, const QString& two, const QByteArray& bytes) {
    QFile::remove(one);
    QFile::remove(two);
    ASSERT_TRUE(testenv::writeFile(one, bytes));
    ASSERT_EQ(::link(QFile::encodeName(one).constData(), QFile::encodeName(two).constData()), 0);
}

ino_t inodeOf(const QString& path) {
    struct stat st {};
    ::stat(QFile::encodeName(path).constData(), &st);
    return st.st_ino;
}

// Every byte is one the old or the new text has at that place, and the
// file is no longer than the longer of them: no NUL nor anything else that
// was in neither version.
bool madeOfEither(const QByteArray& file, const QByteArray& old, const QByteArray& neu) {
    const auto holds = [&file](const QByteArray& text, qsizetype i) {
        return i < text.size() && text[i] == file[i];
    };
    for (qsizetype i = 0; i < file.size(); ++i)
        if (!holds(old, i) && !holds(neu, i))
            return false;
    return true;
}

// The steps a whole save runs, in order.
std::vector<InPlaceStep> stepsOfASave(const QString& one, const QString& two, const QByteArray& old,
                                      const QByteArray& neu) {
    std::vector<InPlaceStep> steps;
    makeLinkedFile(one, two, old);
    platform::SetInPlaceStop([&](InPlaceStep step) {
        steps.push_back(step);
        return false;
    });
    modMain::SaveWholeBytes(one, neu);
    platform::SetInPlaceStop({});
    return steps;
}

QStringList leftInJournalFolder() {
    return QDir(modMain::UnfinishedSavesFolder()).entryList(QDir::Files | QDir::Hidden);
}

struct SaveCase {
    const char* what;
    QByteArray old;
    QByteArray neu;
};

// Texts of more than one piece of the writer (4 MB), so that a stop can
// fall between two pieces.
QByteArray textOf(char letter, qsizetype size) {
    QByteArray text(size, letter);
    for (qsizetype i = 99; i < size; i += 100)
        text[i] = '\n';
    return text;
}

} // namespace

TEST(UnfinishedSaves, AnInPlaceSaveStoppedAfterAnyStepLeavesAWholeVersionOrIsPutBackAtTheNextStart) {
    const QString folder = testenv::makeTempDir("stopped saves");
    const QString one = folder + "/page.html";
    const QString two = folder + "/second name.html";
    const std::vector<SaveCase> cases = {
        {"a longer text", textOf('o', 4500000), textOf('n', 9000000)},
        {"a shorter text", textOf('o', 4500000), textOf('n', 1000)},
    };
    for (const SaveCase& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<InPlaceStep> steps = stepsOfASave(one, two, c.old, c.neu);
        ASSERT_EQ(testenv::readFile(two), c.neu);
        ASSERT_GE(std::count(steps.begin(), steps.end(), InPlaceStep::PieceWritten), 1);
        for (size_t stop = 0; stop < steps.size(); ++stop) {
            SCOPED_TRACE("stopped after step " + std::to_string(stop) + " of " +
                         std::to_string(steps.size()));
            makeLinkedFile(one, two, c.old);
            size_t at = 0;
            platform::SetInPlaceStop([&](InPlaceStep) { return at++ == stop; });
            EXPECT_THROW(modMain::SaveWholeBytes(one, c.neu), platform::VbError);
            platform::SetInPlaceStop({});
            const QByteArray left = testenv::readFile(two);
            ASSERT_TRUE(madeOfEither(left, c.old, c.neu));
            const bool torn = left != c.old && left != c.neu;

            // The next start: a file torn is named and, with Yes, gets its old text back.
            platform::ScriptedUi ui;
            ui.answer(platform::vbYes);
            modMain::OfferUnfinishedSaves();
            ASSERT_EQ(ui.messages().size(), torn ? 1u : 0u);
            if (torn) {
                EXPECT_TRUE(ui.messages().front().prompt.contains(one));
            }
            const QByteArray after = testenv::readFile(one);
            EXPECT_TRUE(after == (torn ? c.old : left));
            EXPECT_EQ(inodeOf(one), inodeOf(two));
            EXPECT_EQ(leftInJournalFolder(), QStringList());
        }
    }
}

// A start while another program's save still runs leaves that save alone:
// it is not one that never finished.
TEST(UnfinishedSaves, ASaveStillRunningIsNotOffered) {
    const QString folder = testenv::makeTempDir("running save");
    makeLinkedFile(folder + "/a.html", folder + "/b.html", "old text");
    platform::ScriptedUi ui;
    bool looked = false;
    platform::SetInPlaceStop([&](InPlaceStep step) {
        if (step == InPlaceStep::PieceWritten && !looked) {
            looked = true;
            EXPECT_TRUE(platform::InPlaceJournal::FindUnfinished(modMain::UnfinishedSavesFolder()).empty());
            EXPECT_EQ(leftInJournalFolder().size(), 1);
        }
        return false;
    });
    modMain::SaveWholeBytes(folder + "/a.html", "new text, longer");
    platform::SetInPlaceStop({});
    EXPECT_TRUE(looked);
    EXPECT_EQ(testenv::readFile(folder + "/b.html"), "new text, longer");
    EXPECT_EQ(leftInJournalFolder(), QStringList());
    EXPECT_TRUE(ui.messages().empty());
}

// Answers at the next start: No then No keeps the old text for a later
// start, which asks again; No then Yes removes it and leaves the file.
TEST(UnfinishedSaves, TheOldTextStaysUntilTheUserPutsItBackOrRemovesIt) {
    const QString folder = testenv::makeTempDir("answers");
    makeLinkedFile(folder + "/a.html", folder + "/b.html", "old text");
    platform::SetInPlaceStop([](InPlaceStep step) { return step == InPlaceStep::PieceWritten; });
    EXPECT_THROW(modMain::SaveWholeBytes(folder + "/a.html", "new"), platform::VbError);
    platform::SetInPlaceStop({});
    ASSERT_EQ(testenv::readFile(folder + "/a.html"), "new text");
    {
        platform::ScriptedUi ui;
        ui.answer(platform::vbNo);
        ui.answer(platform::vbNo);
        modMain::OfferUnfinishedSaves();
        EXPECT_EQ(ui.messages().size(), 2u);
    }
    EXPECT_EQ(leftInJournalFolder().size(), 1);
    {
        platform::ScriptedUi ui;
        ui.answer(platform::vbNo);
        ui.answer(platform::vbYes);
        modMain::OfferUnfinishedSaves();
        EXPECT_EQ(ui.messages().size(), 2u);
    }
    EXPECT_EQ(leftInJournalFolder(), QStringList());
    EXPECT_EQ(testenv::readFile(folder + "/a.html"), "new text");
}

namespace {

// A save of `neu` over the linked file stopped after `pieces` of its
// pieces, as a crash there would: the file torn, its old text kept for the
// next start.
void tearFile(const QString& one, const QString& two, const QByteArray& old, const QByteArray& neu,
              int pieces = 1) {
    makeLinkedFile(one, two, old);
    int written = 0;
    platform::SetInPlaceStop(
        [&](InPlaceStep step) { return step == InPlaceStep::PieceWritten && ++written == pieces; });
    EXPECT_THROW(modMain::SaveWholeBytes(one, neu), platform::VbError);
    platform::SetInPlaceStop({});
}

// A start at which the user keeps the old text for a later start (No,
// then No); the number of questions it asked.
size_t startKeepingTheOldText() {
    platform::ScriptedUi ui;
    ui.answer(platform::vbNo);
    ui.answer(platform::vbNo);
    modMain::OfferUnfinishedSaves();
    return ui.messages().size();
}

} // namespace

// Putting the old text back is itself a write into the file; stopped after
// any of its steps, the next start asks about the file once (not at all
// when the text is back whole) and Yes leaves the old text on both names,
// with no copy left over. The save is torn past the old text's end, so
// that every piece put back leaves the file torn until the last.
TEST(UnfinishedSaves, PuttingBackStoppedAfterAnyStepEndsInAWholeVersionAskedOnce) {
    const QString folder = testenv::makeTempDir("stopped put-backs");
    const QString one = folder + "/page.html";
    const QString two = folder + "/second name.html";
    const QByteArray old = textOf('o', 4500000);
    const QByteArray neu = textOf('n', 9000000);
    std::vector<InPlaceStep> steps;
    tearFile(one, two, old, neu, 2);
    {
        platform::ScriptedUi ui;
        ui.answer(platform::vbYes);
        platform::SetInPlaceStop([&](InPlaceStep step) {
            steps.push_back(step);
            return false;
        });
        modMain::OfferUnfinishedSaves();
        platform::SetInPlaceStop({});
        ASSERT_EQ(testenv::readFile(two), old);
    }
    ASSERT_GE(std::count(steps.begin(), steps.end(), InPlaceStep::PieceWritten), 2);
    for (size_t stop = 0; stop < steps.size(); ++stop) {
        SCOPED_TRACE("stopped after step " + std::to_string(stop) + " of " + std::to_string(steps.size()));
        tearFile(one, two, old, neu, 2);
        {
            platform::ScriptedUi ui;
            ui.answer(platform::vbYes);
            size_t at = 0;
            platform::SetInPlaceStop([&](InPlaceStep) { return at++ == stop; });
            modMain::OfferUnfinishedSaves();
            platform::SetInPlaceStop({});
        }
        const QByteArray left = testenv::readFile(two);
        ASSERT_TRUE(madeOfEither(left, old, neu));

        platform::ScriptedUi ui;
        ui.answer(platform::vbYes);
        ui.answer(platform::vbYes);
        modMain::OfferUnfinishedSaves();
        EXPECT_EQ(ui.messages().size(), left == old ? 0u : 1u);
        EXPECT_TRUE(testenv::readFile(one) == old);
        EXPECT_EQ(inodeOf(one), inodeOf(two));
        EXPECT_EQ(leftInJournalFolder(), QStringList());
    }
}

// Kept for a later start, the old text of a torn save is offered again in
// the same words while the file is as the user left it. Once the file was
// saved or changed since, or is gone, the offer says so, No is its default,
// and only Yes puts the old text back over what the file now holds.
TEST(UnfinishedSaves, AKeptOldTextOfAFileChangedSinceSaysSoAndAsksBeforeReplacingIt) {
    const struct {
        const char* what;
        std::function<void(const QString& one)> change;
        const char* said;
        bool noByDefault;
    } cases[] = {
        {"left as it was", [](const QString&) {}, "may now hold part of the new text", false},
        {"saved again", [](const QString& one) { modMain::SaveWholeBytes(one, "saved later"); },
         "was saved or changed since", true},
        {"deleted", [](const QString& one) { QFile::remove(one); }, "which is no longer there", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString folder = testenv::makeTempDir("kept");
        const QString one = folder + "/a.html";
        tearFile(one, folder + "/b.html", "old text", "new");
        ASSERT_EQ(startKeepingTheOldText(), 2u);
        c.change(one);
        {
            platform::ScriptedUi ui;
            ui.answer(platform::vbNo);
            ui.answer(platform::vbNo);
            modMain::OfferUnfinishedSaves();
            ASSERT_EQ(ui.messages().size(), 2u);
            EXPECT_TRUE(ui.messages()[0].prompt.contains(one));
            EXPECT_TRUE(ui.messages()[0].prompt.contains(c.said)) << ui.messages()[0].prompt.toStdString();
            EXPECT_EQ((ui.messages()[0].style & platform::vbDefaultButton2) != 0, c.noByDefault);
        }
        platform::ScriptedUi ui;
        ui.answer(platform::vbYes);
        modMain::OfferUnfinishedSaves();
        EXPECT_EQ(testenv::readFile(one), "old text");
        EXPECT_EQ(leftInJournalFolder(), QStringList());
    }
}

// A save in place needs room for the old text in the user's data folder;
// when that folder's disk is full, the message names the folder and why
// the save needs it, not the page (whose disk may have room), and the page
// is left as it was.
TEST(UnfinishedSaves, AFullDataFolderIsNamedWithWhyTheSaveNeedsIt) {
    const QString folder = testenv::makeTempDir("full");
    const QString one = folder + "/page.html";
    const QByteArray old = textOf('o', 200000);
    makeLinkedFile(one, folder + "/b.html", old);
    // Files may not grow past 64 KB: the copy of the old text cannot be made.
    struct rlimit before {};
    ::getrlimit(RLIMIT_FSIZE, &before);
    const struct rlimit small = {65536, before.rlim_max};
    const auto signal = ::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    std::optional<platform::VbError> failure;
    try {
        modMain::SaveWholeBytes(one, "new");
    } catch (const platform::VbError& error) {
        failure = error;
    }
    ::setrlimit(RLIMIT_FSIZE, &before);
    ::signal(SIGXFSZ, signal);
    ASSERT_TRUE(failure);
    EXPECT_EQ(testenv::readFile(one), old);
    EXPECT_EQ(leftInJournalFolder(), QStringList());

    modMain::Err().Set(*failure);
    platform::ScriptedUi ui;
    modMain::ReportError();
    modMain::Err().Clear();
    ASSERT_EQ(ui.messages().size(), 1u);
    const QString told = ui.messages()[0].prompt;
    EXPECT_TRUE(told.startsWith("Disk full.")) << told.toStdString();
    EXPECT_TRUE(told.contains(modMain::UnfinishedSavesFolder()));
    EXPECT_TRUE(told.contains("Saving " + one)) << "why the save needs the folder";
}

// Two saves of one file that never finished (the earlier one's old text
// kept for later): a start asks about the file once, the latest save
// first; the earlier one waits for the next start. The latest save's put
// back leaves the bytes the earlier save left, so that is no change since.
TEST(UnfinishedSaves, AFileWithTwoUnfinishedSavesIsAskedAboutOnceAStart) {
    const QString folder = testenv::makeTempDir("twice");
    const QString one = folder + "/a.html";
    tearFile(one, folder + "/b.html", "old text", "new");
    ASSERT_EQ(startKeepingTheOldText(), 2u);
    const QByteArray torn = testenv::readFile(one);
    platform::SetInPlaceStop([](InPlaceStep step) { return step == InPlaceStep::PieceWritten; });
    EXPECT_THROW(modMain::SaveWholeBytes(one, "other"), platform::VbError);
    platform::SetInPlaceStop({});
    {
        platform::ScriptedUi ui;
        ui.answer(platform::vbYes);
        modMain::OfferUnfinishedSaves();
        ASSERT_EQ(ui.messages().size(), 1u);
        EXPECT_EQ(testenv::readFile(one), torn) << "the text it had before the latest save";
    }
    platform::ScriptedUi ui;
    ui.answer(platform::vbYes);
    modMain::OfferUnfinishedSaves();
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_FALSE(ui.messages()[0].prompt.contains("was saved or changed since"));
    EXPECT_EQ(testenv::readFile(one), "old text");
    EXPECT_EQ(leftInJournalFolder(), QStringList());
}
