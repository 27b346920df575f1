// What the wizards share for their output: escaping of typed text, line
// ends of multi-line boxes, numbers read from texts, the clock and chance,
// hand-overs to the host that say whether they happened, the file writer
// and the preview page.
#include "Dev/Plugins/common/HostOutput.h"
#include "Dev/Plugins/common/MarkupEscape.h"
#include "Dev/Plugins/common/PageEdit.h"
#include "Dev/Plugins/common/PluginFile.h"
#include "Dev/Plugins/common/PreviewPage.h"
#include "Dev/Plugins/common/WizardClock.h"
#include "Dev/Plugins/common/WizardText.h"
#include "Dev/Plugins/common/frmPlugin.h"
#include "Dev/Plugins/common/modPlugin.h"
#include "core/ProgramPath.h"
#include "platform/UiSeam.h"
#include "tests/support/FakePluginHost.h"
#include "tests/support/PageProbe.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TidyCheck.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

using testenv::FakePluginHost;

// Runs `work` inside a plug-in run on `host`, as a wizard's Finish would.
void insideRun(FakePluginHost& host, const std::function<void()>& work) {
    // Answers the run's only dialog, the zero-page window, by doing the work while it is open and
    // then accepting it.
    platform::ScriptedUi ui;
    ui.onDialog([&work](QDialog&) {
        work();
        return int(QDialog::Accepted);
    });
    // Every run starts as TQFrameWizard, whatever info an earlier test set.
    modPlugin::SetInfo(*tq::FindPluginInfo("TQFrameWizard"));
    modPlugin::StartPlugin(host, [] { return std::make_unique<tq::frmPlugin>(QStringLiteral("Run"), 0); });
}

QByteArray readAll(const QString& path) {
    QFile file(path);
    // A missing file reads as "(unreadable)", which no expected content equals, so a failed read
    // fails its comparison instead of matching an empty text.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

// A host whose document members do nothing, as when the design view is
// busy or the editor refuses the text.
class DeafHost : public FakePluginHost {
public:
    // The setters are swallowed, so the document never changes and the hand-overs must notice
    // that.
    void Plugin_CurrentDocumentSelText(const QString&) override {}
    void Plugin_CurrentDocumentText(const QString&) override {}
};

// A host that tells how often the whole page was read.
class PageReadingHost : public FakePluginHost {
public:
    // Counts each whole-page read, then answers as the fake host does.
    QString Plugin_CurrentDocumentText() override {
        ++pageReads;
        return FakePluginHost::Plugin_CurrentDocumentText();
    }
    int pageReads = 0;
};

} // namespace

TEST(WizardOutputTest, TypedTextIsEscapedWhereItWouldBreakTheMarkup) {
    struct Case {
        QString typed;
        QString text;
        QString quoted;
        QString unquoted;
        QString script;
    };
    // Text escapes &, < and > but keeps quotes; QuotedValue also turns " into &quot;;
    // AttributeValue adds quotes only for an empty value or one holding a space, quote,
    // apostrophe, =, < or a line break, so "a&b" and "C:\dir" stay bare; ScriptLiteral escapes
    // backslashes, both quotes and "</", writes each line end as \n and leaves & and < alone.
    // Escaped text is escaped again: "&amp;" becomes "&amp;amp;".
    const Case cases[] = {
        {"plain", "plain", "plain", "plain", "plain"},
        {"100%", "100%", "100%", "100%", "100%"},
        {"", "", "", "\"\"", ""},
        {"a b", "a b", "a b", "\"a b\"", "a b"},
        {"say \"hi\"", "say \"hi\"", "say &quot;hi&quot;", "\"say &quot;hi&quot;\"", "say \\\"hi\\\""},
        {"it's", "it's", "it's", "\"it's\"", "it\\'s"},
        {"a=b", "a=b", "a=b", "\"a=b\"", "a=b"},
        {"<b>", "&lt;b&gt;", "&lt;b&gt;", "\"&lt;b&gt;\"", "<b>"},
        {"a&b", "a&amp;b", "a&amp;b", "a&amp;b", "a&b"},
        {"&amp;", "&amp;amp;", "&amp;amp;", "&amp;amp;", "&amp;"},
        {"<!--", "&lt;!--", "&lt;!--", "\"&lt;!--\"", "<!--"},
        {"C:\\dir", "C:\\dir", "C:\\dir", "C:\\dir", "C:\\\\dir"},
        {"one\r\ntwo\nthree\rfour", "one\r\ntwo\nthree\rfour", "one\r\ntwo\nthree\rfour",
         "\"one\r\ntwo\nthree\rfour\"", "one\\ntwo\\nthree\\nfour"},
        {"x</SCRIPT>y</", "x&lt;/SCRIPT&gt;y&lt;/", "x&lt;/SCRIPT&gt;y&lt;/", "\"x&lt;/SCRIPT&gt;y&lt;/\"",
         "x<\\/SCRIPT>y<\\/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        EXPECT_EQ(MarkupEscape::Text(c.typed), c.text);
        EXPECT_EQ(MarkupEscape::QuotedValue(c.typed), c.quoted);
        EXPECT_EQ(MarkupEscape::AttributeValue(c.typed), c.unquoted);
        EXPECT_EQ(MarkupEscape::ScriptLiteral(c.typed), c.script);
    }
}

TEST(WizardOutputTest, EscapedHostileTextPassesTidyWhereTheRawTextDoesNot) {
    // One page that puts the text in each place the wizards write it: element text, a quoted ALT,
    // an unquoted TITLE and a script string.
    const auto page = [](const QString& text, const QString& quoted, const QString& unquoted,
                         const QString& literal) {
        return QStringLiteral("<P><IMG SRC=\"a.gif\" ALT=\"") + quoted + QStringLiteral("\" TITLE=") +
               unquoted + QStringLiteral(">") + text +
               QStringLiteral("</P>\r\n<SCRIPT TYPE=\"text/javascript\">\r\nvar text = \"") + literal +
               QStringLiteral("\";\r\n</SCRIPT>");
    };
    // The shared hostile text with "<!--" added, so a comment opener inside a script string is
    // covered too.
    const QString hostile = testenv::kHostileText + "<!--";
    EXPECT_EQ(testenv::TidyMessages(page(MarkupEscape::Text(hostile), MarkupEscape::QuotedValue(hostile),
                                         MarkupEscape::AttributeValue(hostile),
                                         MarkupEscape::ScriptLiteral(hostile)),
                                    true),
              "");
    // The same page with the raw text, showing the check would catch what the escaping removes.
    EXPECT_NE(testenv::TidyMessages(page(hostile, hostile, hostile, hostile)), "")
        << "the check sees the raw text's harm";
}

TEST(WizardOutputTest, TextRules) {
    struct Ends {
        QString text;
        QString crlf;
    };
    // Each line end, \n, \r or \r\n, becomes one \r\n, so "a\r\r\nb" gets two and an existing \r\n
    // is never doubled.
    for (const Ends& c : std::initializer_list<Ends>{{"a\nb", "a\r\nb"},
                                                     {"a\r\nb", "a\r\nb"},
                                                     {"a\rb", "a\r\nb"},
                                                     {"a\n\nb\r\n", "a\r\n\r\nb\r\n"},
                                                     {"a\r\r\nb", "a\r\n\r\nb"},
                                                     {"", ""}})
        EXPECT_EQ(WizardText::ToCrLf(c.text), c.crlf) << c.text.toStdString();

    QPlainTextEdit box;
    // Mixed line ends split the box into three blocks; BoxText joins them back with \r\n.
    WizardText::SetBoxText(&box, "one\r\ntwo\rthree");
    EXPECT_EQ(box.blockCount(), 3);
    EXPECT_EQ(WizardText::BoxText(&box), "one\r\ntwo\r\nthree");
    EXPECT_EQ(WizardText::BoxText(nullptr), "");

    // TrimNull keeps only the text before the first NUL character; text without one is kept whole.
    EXPECT_EQ(modPlugin::TrimNull(QStringLiteral("name.gif") + QChar(0) + "junk" + QChar(0)), "name.gif");
    EXPECT_EQ(modPlugin::TrimNull("no nul"), "no nul");

    struct Number {
        const char* text;
        int value;
    };
    // Leading spaces are skipped and reading stops at the first character that is no part of a
    // number; halves round to the even neighbour (2.5 to 2, 3.5 to 4, -1.5 to -2), values beyond
    // int range clamp to its ends, and text with no number is 0.
    for (const Number& c : std::initializer_list<Number>{{"12abc", 12},
                                                         {"  7", 7},
                                                         {"abc", 0},
                                                         {"2.5", 2},
                                                         {"3.5", 4},
                                                         {"0.5", 0},
                                                         {"-1.5", -2},
                                                         {"1e12", 2147483647},
                                                         {"-1e12", -2147483647 - 1}})
        EXPECT_EQ(WizardText::WholeNumber(c.text), c.value) << c.text;
}

TEST(WizardOutputTest, ClockAndChanceCanBeFixed) {
    const QDateTime fixed(QDate(2004, 3, 1), QTime(12, 0));
    // SetClock replaces what Now answers; an empty function restores the system clock, which the
    // five-second check compares against.
    WizardClock::SetClock([fixed] { return fixed; });
    EXPECT_EQ(WizardClock::Now(), fixed);
    WizardClock::SetClock({});
    EXPECT_LE(qAbs(WizardClock::Now().secsTo(QDateTime::currentDateTime())), 5);

    for (const double given : {0.25, 0.0, 0.999}) {
        // Values from 0 up to below 1 pass through unchanged.
        WizardClock::SetRandom([given] { return given; });
        EXPECT_EQ(WizardClock::Rnd(), given);
    }
    // A source outside 0 to 1 cannot push a wizard past the end of a list.
    for (const double wrong : {1.0, -0.5, 7.0}) {
        WizardClock::SetRandom([wrong] { return wrong; });
        EXPECT_EQ(WizardClock::Rnd(), 0.0);
    }
    // An empty source restores the built-in one, whose draw lies from 0 up to below 1.
    WizardClock::SetRandom({});
    const double drawn = WizardClock::Rnd();
    EXPECT_TRUE(drawn >= 0.0 && drawn < 1.0);
}

TEST(WizardOutputTest, HandOversSayWhetherTheyHappened) {
    FakePluginHost host;
    // The calls are made inside a run; outside one HostOutput has no host to hand to.
    insideRun(host, [&host] {
        EXPECT_FALSE(HostOutput::ReplaceSelection("<P>")) << "no document to take it";
        EXPECT_FALSE(HostOutput::ReplaceDocumentText("<P>"));
        // The default fake host has no document until NewDocument makes one, which index 0 below
        // relies on.
        EXPECT_TRUE(HostOutput::NewDocument());
        host.RefuseNewDocument = true;
        EXPECT_FALSE(HostOutput::NewDocument()) << "the host made none";
        // The selection at 3 of length 5 covers "Hello", so the replacement keeps "<P>" before it
        // and " world</P>" after; the \n goes in as given.
        host.Documents[0] = "<P>Hello world</P>";
        host.SelStart = 3;
        host.SelLength = 5;
        EXPECT_TRUE(HostOutput::ReplaceSelection("<B>Hi</B>\nthere"));
        EXPECT_EQ(host.CurrentText(), "<P><B>Hi</B>\nthere world</P>");
        EXPECT_TRUE(HostOutput::ReplaceDocumentText("<HTML>\r\n</HTML>"));
    });
    EXPECT_FALSE(HostOutput::NewDocument()) << "outside a run there is no host";

    // One current document on a host that ignores every change to it.
    DeafHost deaf;
    deaf.Documents = {"<P>Hello</P>"};
    deaf.Current = 0;
    insideRun(deaf, [] {
        // The document stays as it was, so both hand-overs report false.
        EXPECT_FALSE(HostOutput::ReplaceSelection("<B>x</B>"));
        EXPECT_FALSE(HostOutput::ReplaceDocumentText("<HTML></HTML>"));
        EXPECT_TRUE(HostOutput::ReplaceSelection("")) << "nothing to insert is done at once";
    });
}

// Edits of several places go back as the one stretch from the first to the
// last, read back alone: the page is not read again to see them arrive.
TEST(WizardOutputTest, EditsGoBackAsOneStretchWithoutThePageReadAgain) {
    // Offsets in the page: <HEAD> at 0, </HEAD> at 6, <BODY> at 13 and the text at 19.
    const QString page = "<HEAD></HEAD><BODY>text</BODY>";
    struct Case {
        const char* name;
        QList<PageEdit> edits;
        PageEdit spanning;
    };
    // Worked: edits at 6 and 19 span 6 to 19, so 13 characters go and the text is "<S>", the
    // untouched "</HEAD><BODY>", then "<A>"; replacing <BODY> at 13 also ends at 13 + 6 = 19.
    // Edits are ordered by place, not as given, ties keep the given order, and no edits give an
    // empty span at 0.
    const Case cases[] = {
        {"one insertion", {{6, 0, "<S>"}}, {6, 0, "<S>"}},
        {"two places, the later one first", {{19, 0, "<A>"}, {6, 0, "<S>"}}, {6, 13, "<S></HEAD><BODY><A>"}},
        {"a replacement and an insertion",
         {{13, 6, "<BODY X>"}, {6, 0, "<S>"}},
         {6, 13, "<S></HEAD><BODY X>"}},
        {"two at one place, in the order given", {{6, 0, "1"}, {6, 0, "2"}}, {6, 0, "12"}},
        {"nothing", {}, {0, 0, ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each edit's place counts in the original page, before any edit is applied.
        const PageEdit span = PageEdit::Spanning(page, c.edits);
        EXPECT_EQ(span.at, c.spanning.at);
        EXPECT_EQ(span.removed, c.spanning.removed);
        EXPECT_EQ(span.text, c.spanning.text);
        PageReadingHost host;
        host.Documents = {page};
        host.Current = 0;
        // The caret starts elsewhere, so the check below shows PutBack moves it.
        host.SelStart = 2;
        // PutBack replaces only the span and returns whether it was applied.
        insideRun(host, [&] { EXPECT_TRUE(HostOutput::PutBack(span)); });
        EXPECT_EQ(host.CurrentText(), span.AppliedTo(page));
        EXPECT_EQ(host.SelStart, span.at + span.text.size()) << "the caret after the change";
        EXPECT_EQ(host.SelLength, 0);
        EXPECT_EQ(host.pageReads, 0);
    }

    // A page that no longer reaches the place is left alone.
    PageReadingHost shorter;
    shorter.Documents = {"<HEAD>"};
    shorter.Current = 0;
    // A six-character page cannot hold a replacement at 13 of 6 characters, so PutBack refuses and
    // changes nothing.
    insideRun(shorter, [] { EXPECT_FALSE(HostOutput::PutBack({13, 6, "<BODY X>"})); });
    EXPECT_EQ(shorter.CurrentText(), "<HEAD>");
}

TEST(WizardOutputTest, TheFileWriterReplacesWholeFilesOrNothing) {
    const QString folder = testenv::makeTempDir("writer");
    const QString page = folder + "/page.html";
    // WriteText stores UTF-8 (é as two bytes) and keeps the given \r\n untouched.
    EXPECT_TRUE(PluginFile::WriteText(page, "caf\u00e9\r\n"));
    EXPECT_EQ(readAll(page), "caf\xc3\xa9\r\n");
    // A second write replaces the whole earlier content, not just its start.
    EXPECT_TRUE(PluginFile::WriteBytes(page, "new"));
    EXPECT_EQ(readAll(page), "new");
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(page).constData(), &info), 0);
    // The written file is readable by its owner.
    EXPECT_NE(info.st_mode & S_IRUSR, 0u);

    // A link planted at the name is replaced; the file it points to is kept.
    const QString victim = folder + "/victim.txt";
    ASSERT_TRUE(testenv::writeFile(victim, "keep me"));
    const QString link = folder + "/~tqtemp.html";
    // A symbolic link at the target name, pointing at another file.
    ASSERT_TRUE(QFile::link(victim, link));
    EXPECT_TRUE(PluginFile::WriteBytes(link, "preview"));
    EXPECT_EQ(readAll(victim), "keep me");
    // The name now holds an ordinary file written in the link's place.
    EXPECT_FALSE(QFileInfo(link).isSymLink());
    EXPECT_EQ(readAll(link), "preview");

    // Each failure answers false: a missing folder, a folder in place of a file, an empty name,
    // and below, a file its owner may only read.
    EXPECT_FALSE(PluginFile::WriteBytes(folder + "/no/such/folder/a.html", "x"));
    EXPECT_FALSE(PluginFile::WriteBytes(folder, "x")) << "a folder is no file";
    EXPECT_FALSE(PluginFile::WriteBytes("", "x"));
    const QString locked = folder + "/locked.html";
    ASSERT_TRUE(testenv::writeFile(locked, "mine"));
    ASSERT_TRUE(QFile::setPermissions(locked, QFile::ReadOwner));
    EXPECT_FALSE(PluginFile::WriteBytes(locked, "theirs")) << "a read-only file is kept";
    EXPECT_EQ(readAll(locked), "mine");
    // Removed so the file count at the end sees only the files the test keeps.
    QFile::remove(locked);
    // Root ignores permission bits, so an unwritable folder can only be tried as another user.
    if (::geteuid() != 0) {
        ASSERT_TRUE(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
        // With the folder unwritable the write fails and the earlier content survives.
        EXPECT_FALSE(PluginFile::WriteBytes(page, "lost"));
        EXPECT_EQ(readAll(page), "new");
        // Write permission is given back so the folder can be cleaned up.
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    // page.html, victim.txt and ~tqtemp.html; Hidden is included so a leftover temporary file with
    // a hidden name would be counted too.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden).size(), 3) << "no temporary file left";
}

TEST(WizardOutputTest, ThePreviewPageIsRegisteredWrittenAndShownFresh) {
    FakePluginHost host;
    QString folder;
    insideRun(host, [&host, &folder] {
        QWidget window;
        // Parented to the local window, which deletes it when the lambda ends.
        PreviewPage* preview = new PreviewPage(&window);
        const QString path = preview->Path();
        folder = QFileInfo(path).path();
        // A folder of its own, which no one else can read or plant a file in.
        EXPECT_TRUE(path.endsWith("/~tqtemp.html"));
        // Not under the host's program folder.
        EXPECT_FALSE(path.startsWith(host.ProgramPath));
        // No permission bits at all for group or others.
        EXPECT_EQ(QFileInfo(folder).permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                                     QFile::ReadOther | QFile::WriteOther | QFile::ExeOther),
                  QFile::Permissions());
        auto* view = qobject_cast<QWebEngineView*>(preview->Widget());
        ASSERT_NE(view, nullptr) << "the view comes from the web module";
        view->resize(300, 200);
        // Each ShowPage must end in a fresh loadFinished before the text is read.
        QSignalSpy loaded(view, &QWebEngineView::loadFinished);
        // toPlainText answers through a callback, so its result is waited for.
        const auto bodyText = [view] {
            QString text;
            bool done = false;
            view->page()->toPlainText([&](const QString& result) {
                text = result;
                done = true;
            });
            EXPECT_TRUE(QTest::qWaitFor([&done] { return done; }, testenv::kWaitMs));
            return text.trimmed();
        };
        preview->ShowPage("<HTML><BODY>\nfirst caf\u00e9\n</BODY></HTML>");
        // ShowPage tells the host the file's place through SetNewTQTempLocation, once.
        EXPECT_EQ(host.Calls.filter("SetNewTQTempLocation").size(), 1);
        EXPECT_EQ(host.TempLocation, path) << "registered before it is written";
        // Written with a UTF-8 byte-order mark and \r\n line ends.
        EXPECT_EQ(readAll(path), "\xef\xbb\xbf<HTML><BODY>\r\nfirst caf\xc3\xa9\r\n</BODY></HTML>");
        ASSERT_TRUE(loaded.wait(testenv::kWaitMs));
        EXPECT_EQ(bodyText(), "first caf\u00e9");

        // The same file rewritten shows its new text, not a kept copy.
        preview->ShowPage("<HTML><BODY>second</BODY></HTML>");
        ASSERT_TRUE(loaded.wait(testenv::kWaitMs));
        EXPECT_EQ(bodyText(), "second");

        // A page that cannot be written shows from its text, never the old file.
        QFile::remove(path);
        // A folder at the file's name makes the write fail.
        QDir().mkpath(path);
        preview->ShowPage("<HTML><BODY>third</BODY></HTML>");
        ASSERT_TRUE(loaded.wait(testenv::kWaitMs));
        EXPECT_EQ(bodyText(), "third");
    });
    EXPECT_FALSE(QFileInfo::exists(folder)) << "the folder goes with the wizard's window";
}

// A wizard's page reads what the preview of its document may read (the
// document's site), never the data folder with its saved passwords, nothing
// else of the disk, and does not leave the page the wizard shows; for a
// document never saved it reads no local file, and for one saved straight
// into the home folder no file there. Its pictures load by the same rule.
TEST(WizardOutputTest, APreviewReadsOnlyWhatItsDocumentsPreviewMay) {
    // Both folders get the same site files; only outside holds secret.txt.
    const QString site = testenv::makeTempDir("site");
    const QString outside = testenv::makeTempDir("outside");
    testenv::WriteSite(site);
    testenv::WriteSite(outside);
    ASSERT_TRUE(testenv::writeFile(outside + "/secret.txt", "secret text"));
    const QUrl away = testenv::AwayPage(site);
    struct Case {
        const char* document;
        QString folder; // where the document is saved
        std::string answer;
        QString pictures;
    };
    const QString home = testenv::WriteHomeFiles();
    // Each answer has one '|'-separated result per asked file, in order; pictures has one width
    // per picture, in the order they appear in the page.
    const Case cases[] = {
        // A picture of a folder beside the site shows, as the site's own
        // tags show what lies above it up to the home folder.
        {"saved in the site", site + "/", "refused|refused|refused|read:site text|refused|refused",
         "4,0,4,0"},
        {"never saved", QString(), "refused|refused|refused|refused|refused|refused", "0,0,0,0"},
        // Straight into the home folder: no script reads a file there, only
        // a picture beside the document loads.
        {"saved in the home folder", home + "/", "refused|refused|refused|refused|refused|refused",
         "0,0,0,4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.document);
        FakePluginHost host;
        // The program path is set to the host's, so the data folder probed is the one under this
        // host's program folder.
        modMain::SetProgramPath(host.ProgramPath);
        const QString passwords = host.ProgramPath + "config/servers.dat";
        ASSERT_TRUE(testenv::writeFile(passwords, "saved password"));
        // The data folder also gets the site's files, so its picture exists and only the rule can
        // refuse it.
        testenv::WriteSite(host.ProgramPath);
        host.Documents = {"<P></P>"};
        host.Current = 0;
        // An empty folder stands for a document never saved.
        host.DocumentFolder = c.folder;
        // Files are named by their paths on the preview's own address, and
        // the data folder's by its file: address as well.
        const QStringList asked = {outside + "/secret.txt",
                                   QUrl::fromLocalFile(passwords).toString(),
                                   passwords,
                                   site + "/inside.txt",
                                   home + "/inside.txt",
                                   home + "/sub/inside.txt"};
        const auto picture = [](const QString& file) { return "<IMG SRC=\"" + file + "\">"; };
        insideRun(host, [&] {
            QWidget window;
            PreviewPage* preview = new PreviewPage(&window);
            auto* view = qobject_cast<QWebEngineView*>(preview->Widget());
            ASSERT_NE(view, nullptr);
            // Four pictures, from the site, the data folder, the outside folder and the home
            // folder, in that order, then the probe script.
            preview->ShowPage("<HTML><HEAD><TITLE>waiting</TITLE></HEAD><BODY>" + picture(site + "/pic.png") +
                              picture(host.ProgramPath + "pic.png") + picture(outside + "/pic.png") +
                              picture(home + "/pic.png") + "<SCRIPT>" + testenv::ProbeScript(asked, away) +
                              "</SCRIPT></BODY></HTML>");
            // The probe's findings arrive as the page's title.
            EXPECT_EQ(testenv::ProbedTitle(*view->page()).toStdString(), c.answer);
            // The view's address is still the preview's own file.
            EXPECT_EQ(view->url().path().toStdString(), preview->Path().toStdString()) << "the preview stays";
            QVariant widths;
            // naturalWidth is 0 for a picture that did not load, so the joined widths show which
            // of the four the rule let through.
            view->page()->runJavaScript("Array.from(document.images).map(i => i.naturalWidth).join(',')",
                                        [&widths](const QVariant& result) { widths = result; });
            EXPECT_TRUE(QTest::qWaitFor([&widths] { return widths.isValid(); }, testenv::kWaitMs));
            EXPECT_EQ(widths.toString().toStdString(), c.pictures.toStdString());
        });
    }
}
