// The main window told to end (a logout) with unsaved documents, and its
// next start offering them back.
#include "documents/KeptDocuments.h"

#include "core/ProgramPath.h"
#include "core/WorkInFlight.h"
#include "documents/DocumentTabStrip.h"
#include "documents/DocumentWorkspace.h"
#include "editor/RTFEditor.h"
#include "mainwindow/frmMain.h"
#include "platform/RichTextBox.h"
#include "tests/documents/WorkspaceFixture.h"
#include "tests/support/TestEnvironment.h"

#include <QDir>
#include <QFileDialog>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>

using testdocs::readBytes;
using testdocs::writeBytes;

namespace {

void type(frmMain& window, const QString& keys) {
    window.rtbText()->textBox()->setFocus();
    QTest::keyClicks(window.rtbText()->textBox(), keys);
}

// The next start's offer of the kept work, answered Yes.
void openKeptWork(frmMain& window, platform::ScriptedUi& ui, const QDir& kept) {
    ui.answer(platform::vbYes);
    modMain::OfferRecoveryCopies(
        kept.path(), modMain::OfferedCopies::All,
        [&](const modMain::RecoveryCopy& copy) { KeptDocuments::Open(window.documents(), copy); });
}

void load(frmMain& window) {
    testenv::firstRunDone();
    window.Load();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, testenv::kWaitMs));
}

// A window opens the file with these bytes, `edit` changes it ("mine " is
// typed when none is given), and the window is told to end: the work is
// kept.
void keepEditedWork(
    const QString& path, const QByteArray& bytes,
    const std::function<void(frmMain&)>& edit = [](frmMain& window) { type(window, "mine "); }) {
    writeBytes(path, bytes);
    platform::ScriptedUi ui;
    frmMain window;
    load(window);
    window.documents().OpenDocument(path, false, false, false);
    edit(window);
    ASSERT_TRUE(KeptDocuments::Keep(window.documents()));
    ASSERT_TRUE(window.close());
}

} // namespace

// Told to end, the window keeps each unsaved document, a file's and an
// untitled one, and closes without a question; a saved document is not
// kept. The next start names them, and Yes opens each as unsaved work of
// its file: Save writes it there as the file was read, and Close asks.
TEST(KeptDocuments, UnsavedDocumentsKeptAtALogoutOpenAtTheNextStart) {
    modMain::SetProgramPath(modMain::ResolveProgramPath());
    const QString folder = testenv::makeTempDir("site");
    writeBytes(folder + "/a.html", "<p>caf\xe9</p>\n");
    writeBytes(folder + "/b.html", "<p>B</p>\n");
    const QDir kept(modMain::RecoveryFolder(platform::Program::Tamvex));
    {
        platform::ScriptedUi ui;
        frmMain window;
        load(window);
        DocumentWorkspace& documents = window.documents();
        documents.OpenDocument(folder + "/a.html", false, false, false);
        type(window, "a ");
        documents.OpenDocument(folder + "/b.html", false, false, false);
        documents.NewDocument(QString(), false, false);
        type(window, "untitled");
        ASSERT_EQ(documents.DocumentCount(), 3);

        ASSERT_TRUE(KeptDocuments::Keep(documents));
        EXPECT_TRUE(window.close());
        EXPECT_TRUE(ui.messages().empty()) << "a logout asks nothing";
        EXPECT_TRUE(ui.dialogNames().isEmpty()) << "a logout asks nothing";
        EXPECT_EQ(kept.entryList(QDir::Files).size(), 2);
    }
    platform::ScriptedUi ui;
    frmMain window;
    load(window);
    DocumentWorkspace& documents = window.documents();
    openKeptWork(window, ui, kept);
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_TRUE(ui.messages()[0].prompt.contains(folder + "/a.html"));
    EXPECT_TRUE(ui.messages()[0].prompt.contains("(untitled)"));
    EXPECT_FALSE(ui.messages()[0].prompt.contains("b.html"));
    EXPECT_EQ(kept.entryList(QDir::Files).size(), 2) << "the copies stay until their work is saved";
    ASSERT_EQ(documents.DocumentCount(), 2) << "the untouched untitled document gave way";
    DocumentTabStrip& tabs = *window.tsTabStrip();
    const bool aFirst = tabs.Caption(1) == "a.html *";
    const int a = aFirst ? 1 : 2;
    EXPECT_EQ(tabs.Caption(a), "a.html *");
    EXPECT_TRUE(tabs.Caption(3 - a).endsWith(".html *"));
    EXPECT_EQ(documents.documents().Item(3 - a).fileName.contains(u'/'), false) << "untitled stays untitled";

    QTest::mouseClick(&tabs.bar(), Qt::LeftButton, {}, tabs.bar().tabRect(a - 1).center());
    EXPECT_EQ(window.rtbText()->Text(), "a <p>caf\u00e9</p>\r\n");
    window.FunctionDispatch("Save");
    EXPECT_EQ(readBytes(folder + "/a.html"), "a <p>caf\xe9</p>\n") << "Windows-1252 as read";
    EXPECT_EQ(tabs.Caption(a), "a.html");

    EXPECT_EQ(kept.entryList(QDir::Files).size(), 1) << "the saved work's copy went";

    // Close asks about the untitled one.
    testdocs::Workspace::answerCloseAllOn(ui, 2);
    EXPECT_FALSE(window.close());
    EXPECT_EQ(ui.dialogNames().size(), 1);
}

// Kept work comes back in the encoding its page declares, as the page itself
// would be read: an all-ASCII copy of a Windows-1252 page stays Windows-1252,
// so a letter typed after it is saved as that page's byte.
TEST(KeptDocuments, KeptWorkOfAPageComesBackInTheEncodingThePageDeclares) {
    modMain::SetProgramPath(modMain::ResolveProgramPath());
    const QString folder = testenv::makeTempDir("declared");
    const QByteArray page = "<meta charset=\"windows-1252\">\n<p>cafe</p>\n";
    const QDir kept(modMain::RecoveryFolder(platform::Program::Tamvex));
    keepEditedWork(folder + "/w.html", page, [](frmMain& window) { type(window, "a "); });
    platform::ScriptedUi ui;
    frmMain window;
    load(window);
    openKeptWork(window, ui, kept);
    window.rtbText()->SetSelText(QStringLiteral("\u00e9"));
    window.FunctionDispatch("Save");
    EXPECT_EQ(readBytes(folder + "/w.html"), QByteArray("\xe9") + "a " + page);
}

// Kept work of a page whose charset has two forms of a character comes back
// with the forms its file held: Windows-31J's "≒" stays 87 90, not the
// 81 E0 its converter writes.
TEST(KeptDocuments, KeptWorkComesBackWithTheFormsOfItsCharacters) {
    modMain::SetProgramPath(modMain::ResolveProgramPath());
    const QString folder = testenv::makeTempDir("forms");
    const QByteArray page = "<meta charset=\"shift_jis\">\n<p>\x87\x90</p>\n";
    const QDir kept(modMain::RecoveryFolder(platform::Program::Tamvex));
    keepEditedWork(folder + "/j.html", page, [](frmMain& window) { type(window, "a "); });
    platform::ScriptedUi ui;
    frmMain window;
    load(window);
    openKeptWork(window, ui, kept);
    window.FunctionDispatch("Save");
    EXPECT_EQ(readBytes(folder + "/j.html"), "a " + page);
}

// A file changed by another program after its work was kept: the next
// start says so when it offers the work, and the first Save asks before it
// replaces the file; No leaves the other program's text on disk and the
// work unsaved, Yes writes the work, and later saves ask nothing. A file
// left as it was is saved without a question.
TEST(KeptDocuments, AFileChangedSinceItsWorkWasKeptIsReplacedOnlyWhenTheUserSaysSo) {
    modMain::SetProgramPath(modMain::ResolveProgramPath());
    struct Case {
        const char* name;
        std::function<void(const QString&)> change; // what another program does to the file
        bool asked;
    };
    std::vector<Case> cases = {{"left as it was", [](const QString&) {}, false}};
    for (const testdocs::OtherProgramChange& change : testdocs::otherProgramChanges())
        cases.push_back({change.what, change.make, true});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = testenv::makeTempDir("site") + "/a.html";
        keepEditedWork(path, "<P>A</P>\n");
        const QDir kept(modMain::RecoveryFolder(platform::Program::Tamvex));
        c.change(path);
        const QByteArray onDisk = readBytes(path);

        platform::ScriptedUi ui;
        frmMain window;
        load(window);
        openKeptWork(window, ui, kept);
        ASSERT_EQ(ui.messages().size(), 1u);
        EXPECT_EQ(ui.messages()[0].prompt.contains(path + " (saved or changed since the copy was kept)"),
                  c.asked);
        DocumentTabStrip& tabs = *window.tsTabStrip();
        if (c.asked) {
            ui.answer(platform::vbNo);
            window.FunctionDispatch("Save");
            ASSERT_EQ(ui.messages().size(), 2u);
            EXPECT_TRUE(ui.messages()[1].prompt.startsWith(path + " was changed by another program"));
            EXPECT_EQ(readBytes(path), onDisk) << "No leaves the file as the other program wrote it";
            EXPECT_EQ(tabs.Caption(1), "a.html *") << "the work stays unsaved";
            ui.answer(platform::vbYes);
        }
        window.FunctionDispatch("Save");
        EXPECT_EQ(readBytes(path), "mine <P>A</P>\n");
        EXPECT_EQ(tabs.Caption(1), "a.html");
        type(window, "more ");
        window.FunctionDispatch("Save");
        EXPECT_TRUE(readBytes(path).contains("more ")) << "saved again";
        EXPECT_EQ(ui.messages().size(), c.asked ? 3u : 1u) << "only the first save asks";
    }
}

// A Windows-1252 page with a character its code page lacks typed into a
// script (where no reference would be read as it) comes back as the window
// held it, still a Windows-1252 page: its first save asks before the page
// becomes UTF-8, and No writes nothing.
TEST(KeptDocuments, AWindows1252PageComesBackAsTheWindowHeldIt) {
    modMain::SetProgramPath(modMain::ResolveProgramPath());
    const QString path = testenv::makeTempDir("site") + "/w.html";
    const QByteArray page = "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">\n"
                            "<p>Caf\xe9 cr\xe8me br\xfbl\xe9\x65</p>\n<script>var s = \"\";</script>\n";
    QString held;
    keepEditedWork(path, page, [&held](frmMain& window) {
        RTFEditor& editor = *window.rtbText();
        editor.SetSelStart(int(editor.Text().indexOf("\"\";") + 1));
        editor.SetSelText(QString::fromUtf16(u"\u2192 \u4e2d"));
        held = editor.Text();
    });
    ASSERT_TRUE(held.contains(QString::fromUtf16(u"Caf\u00e9 cr\u00e8me br\u00fbl\u00e9e")));
    const QDir kept(modMain::RecoveryFolder(platform::Program::Tamvex));
    platform::ScriptedUi ui;
    frmMain window;
    load(window);
    openKeptWork(window, ui, kept);
    EXPECT_EQ(window.rtbText()->Text(), held);
    EXPECT_EQ(window.documents().Current()->Encoding, platform::TextEncoding::Cp1252);

    ui.answer(platform::vbNo);
    window.FunctionDispatch("Save");
    ASSERT_EQ(ui.messages().size(), 2u);
    EXPECT_TRUE(ui.messages()[1].prompt.contains("UTF-8")) << ui.messages()[1].prompt.toStdString();
    EXPECT_EQ(readBytes(path), page) << "nothing written under the windows-1252 label";
}

// The copy of work opened again stays on disk, held, until the work is
// saved, closed without saving on purpose or kept again: a crash before then
// still finds it, and no other start offers it while it is open here.
TEST(KeptDocuments, ARestoredCopyStaysUntilItsWorkIsSavedOrGivenUp) {
    modMain::SetProgramPath(modMain::ResolveProgramPath());
    enum Left { None, TheSame, ANewOne };
    const struct {
        const char* what;
        std::function<void(frmMain&, platform::ScriptedUi&)> then;
        Left left; // the copy in the folder afterwards
    } cases[] = {
        {"saved", [](frmMain& w, platform::ScriptedUi&) { w.FunctionDispatch("Save"); }, None},
        {"closed without saving",
         [](frmMain& w, platform::ScriptedUi& ui) {
             ui.answer(platform::vbNo);
             w.FunctionDispatch("Close");
         },
         None},
        {"closing cancelled",
         [](frmMain& w, platform::ScriptedUi& ui) {
             ui.answer(platform::vbCancel);
             w.FunctionDispatch("Close");
         },
         TheSame},
        {"kept again",
         [](frmMain& w, platform::ScriptedUi&) { ASSERT_TRUE(KeptDocuments::Keep(w.documents())); }, ANewOne},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = testenv::makeTempDir("site") + "/a.html";
        keepEditedWork(path, "<p>A</p>\n");
        const QDir kept(modMain::RecoveryFolder(platform::Program::Tamvex));
        const QStringList copy = kept.entryList(QDir::Files);
        ASSERT_EQ(copy.size(), 1);

        platform::ScriptedUi ui;
        frmMain window;
        load(window);
        openKeptWork(window, ui, kept);
        ASSERT_EQ(window.documents().DocumentCount(), 1);
        EXPECT_EQ(kept.entryList(QDir::Files), copy);
        // Another start meanwhile: the work open here is not offered there.
        modMain::OfferRecoveryCopies(kept.path(), modMain::OfferedCopies::All,
                                     [](const modMain::RecoveryCopy&) { ADD_FAILURE() << "offered twice"; });
        EXPECT_EQ(ui.messages().size(), 1u);

        c.then(window, ui);
        const QStringList left = kept.entryList(QDir::Files);
        EXPECT_EQ(left.size(), c.left == None ? 0 : 1);
        EXPECT_EQ(left == copy, c.left == TheSame);
        QDir(kept.path()).removeRecursively();
        if (window.documents().DocumentCount() > 0)
            window.documents().documents().Item(1).Modified = false;
    }
}

// Told to end while a whole page goes in, with keys typed meanwhile: the
// work is kept at once, the page whole; once the run has handed the keys
// over, kept again, the same copy takes them in, in the order typed. One
// copy of the document, never two.
TEST(KeptDocuments, AnEndingWhileAPageGoesInKeepsOneCopyWithTheKeysTypedMeanwhile) {
    modMain::SetProgramPath(modMain::ResolveProgramPath());
    const QString path = testenv::makeTempDir("site") + "/a.html";
    const QString page = testdocs::wholePage();
    writeBytes(path, page.toUtf8());
    const QDir kept(modMain::RecoveryFolder(platform::Program::Tamvex));
    QDir(kept.path()).removeRecursively();
    platform::ScriptedUi ui;
    frmMain window;
    load(window);
    window.documents().OpenDocument(path, false, false, false);
    // The text a copy holds, line breaks as "\n".
    const auto copyText = [&] {
        const QStringList copies = kept.entryList(QDir::Files);
        return copies.size() == 1
                   ? QString::fromUtf8(readBytes(kept.filePath(copies[0]))).replace("\r\n", "\n")
                   : QStringLiteral("%1 copies").arg(copies.size());
    };
    QString atTheEnding;
    testdocs::indentAllWith(*window.rtbText(), [&] {
        window.rtbText()->textBox()->setFocus();
        QTest::keyClick(window.rtbText()->textBox(), Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(window.rtbText()->textBox(), "ab");
        WorkInFlight::StopAll();
        ASSERT_TRUE(KeptDocuments::Keep(window.documents()));
        atTheEnding = copyText();
    });
    // The run hands the held keys over once its command has returned.
    const auto text = [&] { return QString(window.rtbText()->Text()).replace("\r\n", "\n"); };
    ASSERT_TRUE(QTest::qWaitFor([&] { return text().endsWith("ab"); }, testenv::kWaitMs))
        << "the keys went in, in order, where they were typed";
    const QString typed = text();
    const QString indented = typed.chopped(2);
    ASSERT_GT(indented.size(), QString(page).replace("\r\n", "\n").size()) << "indented";
    EXPECT_TRUE(atTheEnding.endsWith(indented))
        << "the page whole at once: " << atTheEnding.left(80).toStdString();

    ASSERT_TRUE(KeptDocuments::Keep(window.documents()));
    EXPECT_TRUE(window.close());
    const QString keptAgain = copyText();
    EXPECT_TRUE(keptAgain.endsWith(typed)) << keptAgain.left(80).toStdString();
}
