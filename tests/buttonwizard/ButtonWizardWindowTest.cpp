// The button wizard's window on a host without a main window, with
// template pictures written for the test: the pages and their order, the
// template lists, the caption font, a template that fails to load, and
// every way Finish ends.
#include "Dev/Plugins/ButtonWizard/frmButtonWizard.h"
#include "controls/FileAddressNote.h"
#include "tests/pagewizards/PageWizardRun.h"
#include "tests/support/TidyCheck.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>

namespace {

using testenv::child;

// Returns an empty array when the file cannot be opened, so a missing or unreadable target
// compares unequal to the non-empty bytes a test planted there.
QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Each template is a solid fill, so the tests tell templates apart only by their pixel size, read
// back through Picture().
void writePicture(const QString& path, QSize size, QColor color) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    ASSERT_TRUE(image.save(path, "JPG")) << path.toStdString();
}

// Collects the row texts in list order, so each comparison also checks the order in which the
// wizard listed the files.
QStringList items(QListWidget& list) {
    QStringList texts;
    for (int i = 0; i < list.count(); ++i)
        texts << list.item(i)->text();
    return texts;
}

// Option groups are radio buttons named as a group name plus an index, such as opgFinish0 to
// opgFinish2 or opgType0 and opgType1.
QRadioButton& option(QWidget& window, const char* name) {
    return child<QRadioButton>(window, name);
}

// Answers the save dialog with a file name, or cancels it.
platform::ScriptedUi::DialogHandler saveAs(const QString& file) {
    // A null string cancels, but a blank non-null string such as "   " is still selected and
    // accepted, which is how a blank name reaches the wizard; the title is checked on every dialog
    // either way.
    return [file](QDialog& dialog) {
        auto& files = dynamic_cast<QFileDialog&>(dialog);
        EXPECT_EQ(files.windowTitle(), "Save Button As");
        if (file.isNull())
            return int(QDialog::Rejected);
        files.selectFile(file);
        return int(QDialog::Accepted);
    };
}

// Types a name into the save dialog's own name box and presses Save, as the
// user does: the dialog reads the name itself.
platform::ScriptedUi::DialogHandler typeName(const QString& name, QString* shownFolder) {
    // Unlike saveAs, the name goes through the dialog's line edit, so it is taken relative to the
    // folder the dialog opened in. That folder is recorded before typing so the test can check
    // where the dialog started, and the result returned after accept() is Accepted.
    return [name, shownFolder](QDialog& dialog) {
        auto& files = dynamic_cast<QFileDialog&>(dialog);
        *shownFolder = files.directory().absolutePath();
        child<QLineEdit>(files, "fileNameEdit").setText(name);
        dialog.accept();
        return files.result();
    };
}

// Each test gets one document "<P>ab</P>" with a selection, template folders holding two button
// pictures and one bullet picture, and a target path in a fresh temporary folder.
class ButtonWizardWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Templates sit at Template/<type>/<group>/<name>; the wizard lists the groups from the
        // type's folder and the templates from the first group's folder.
        const QString images = host.Plugin_ImagesPath() + "Template/";
        ASSERT_TRUE(QDir().mkpath(images + "Button/Plain"));
        ASSERT_TRUE(QDir().mkpath(images + "Bullet/Dots"));
        writePicture(images + "Button/Plain/Blue.jpg", {88, 31}, Qt::blue);
        // The upper-case extension must not keep the file out of the list: the first test expects
        // it listed as "wide" and loaded at 120x40.
        writePicture(images + "Button/Plain/wide.JPG", {120, 40}, Qt::white);
        writePicture(images + "Bullet/Dots/Dot.jpg", {15, 15}, Qt::red);
        host.Documents = {"<P>ab</P>"};
        host.Current = 0;
        // SelStart 3 with SelLength 2 covers the "ab" inside "<P>ab</P>", which an inserted
        // picture replaces, giving "<P><IMG ...></P>".
        host.SelStart = 3;
        host.SelLength = 2;
        // Kept in its own temporary folder so a test can plant a file there before Finish writes
        // over it.
        target = testenv::makeTempDir("site") + "/go.jpg";
    }

    // Starts the plug-in on the fake host under its registered name and hands the open window to
    // drive; the flag returned is checked where the start itself matters.
    bool run(const std::function<void(frmButtonWizard&)>& drive) {
        return pagewizards::runOnFakeHost<frmButtonWizard>(host, ui, "TQButtonWizard", drive);
    }

    // Goes to the output page of a button, choosing output `output`.
    static void toOutput(frmButtonWizard& w, const char* output) {
        // Clicks Next until the last page's header shows rather than counting clicks, because a
        // bullet skips pages and the count differs by type.
        while (w.Label1()->text() != "Wizard Complete")
            w.cmdNext()->click();
        option(w, output).setChecked(true);
    }

    // Keeps only the prompt of each message shown through the scripted interface, in the order
    // they appeared.
    QStringList prompts() const {
        QStringList list;
        for (const auto& message : ui.messages())
            list << message.prompt;
        return list;
    }

    // Fake host holding the documents, the current index, the selection, the temp location it was
    // given and the calls it received.
    testenv::FakePluginHost host;
    // Answers the dialogs the wizard opens and records the messages it shows.
    platform::ScriptedUi ui;
    QString target;
};

} // namespace

TEST_F(ButtonWizardWindowTest, PagesFollowTheTypeAndTheListsTheFolders) {
    run([&](frmButtonWizard& w) {
        EXPECT_EQ(w.windowTitle(), "Button Wizard");
        // The first page is the description, with the preview frame hidden until a template page
        // is reached.
        EXPECT_EQ(w.Label1()->text(), "Button Wizard Description");
        EXPECT_FALSE(child<QWidget>(w, "fraPreview").isVisible());
        auto& groups = child<QListWidget>(w, "lstGroups");
        auto& templates = child<QListWidget>(w, "lstTemplates");
        // Only the Button type's folder is listed at first, and Picture() is the first template,
        // Blue, at 88x31.
        EXPECT_EQ(items(groups), QStringList{"Plain"});
        EXPECT_EQ(items(templates), QStringList({"Blue", "wide"}));
        EXPECT_EQ(w.Picture().size(), QSize(88, 31));
        // With a document open, the first output option is both enabled and chosen.
        EXPECT_TRUE(option(w, "opgFinish0").isEnabled());
        EXPECT_TRUE(option(w, "opgFinish0").isChecked());
        const char* const buttonPages[] = {"Template Selection", "Button Captions", "Button Font Style",
                                           "Wizard Complete"};
        // From the description page, four Next clicks walk the button's four pages in order, and
        // the preview stays visible on each.
        for (const char* header : buttonPages) {
            w.cmdNext()->click();
            EXPECT_EQ(w.Label1()->text(), header);
            EXPECT_TRUE(child<QWidget>(w, "fraPreview").isVisible());
        }
        // On the last page only Finish can move forward.
        EXPECT_TRUE(w.cmdFinish()->isEnabled());
        EXPECT_FALSE(w.cmdNext()->isEnabled());
        w.cmdPrevious()->click();
        EXPECT_EQ(w.Label1()->text(), "Button Font Style");
        // A bullet skips the caption and font pages both ways.
        option(w, "opgType1").setChecked(true);
        EXPECT_EQ(items(groups), QStringList{"Dots"});
        EXPECT_EQ(items(templates), QStringList{"Dot"});
        EXPECT_EQ(w.Picture().size(), QSize(15, 15));
        // Every step in either direction now lands on Template Selection or Wizard Complete, never
        // on the caption or font pages.
        w.cmdNext()->click();
        w.cmdPrevious()->click();
        EXPECT_EQ(w.Label1()->text(), "Template Selection");
        w.cmdNext()->click();
        EXPECT_EQ(w.Label1()->text(), "Wizard Complete");
        w.cmdPrevious()->click();
        EXPECT_EQ(w.Label1()->text(), "Template Selection");
        // The wide template loads by its name on disk.
        option(w, "opgType0").setChecked(true);
        // Row 1 is wide.JPG, since Blue sorts first; the 120x40 picture shows it was opened under
        // its name on disk.
        templates.setCurrentRow(1);
        EXPECT_EQ(w.Picture().size(), QSize(120, 40));
        w.cmdCancel()->click();
    });
    // Cancel leaves the document as it was and shows no message.
    EXPECT_EQ(host.Documents.value(0), "<P>ab</P>");
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(ButtonWizardWindowTest, CaptionLinesAndFontRefuseSizesThatAreNoSize) {
    run([&](frmButtonWizard& w) {
        auto& line2 = child<QLineEdit>(w, "txtLine2");
        EXPECT_FALSE(line2.isEnabled());
        EXPECT_FALSE(child<QLineEdit>(w, "txtLine3").isEnabled());
        option(w, "opgLines1").setChecked(true);
        EXPECT_TRUE(line2.isEnabled());
        EXPECT_FALSE(child<QLineEdit>(w, "txtLine3").isEnabled());
        EXPECT_EQ(line2.text(), "Line 2");
        // The caption font starts bold at pixel size 11, and the font box shows its family.
        EXPECT_EQ(w.CaptionFont().pixelSize(), 11);
        EXPECT_TRUE(w.CaptionFont().bold());
        EXPECT_EQ(child<QComboBox>(w, "cboFontName").currentText(), w.CaptionFont().family());
        auto& size = child<QComboBox>(w, "cboSize");
        // Each refused size (text, too large, zero, empty) is typed and then a bold toggle asks
        // for a redraw. The whole font change is refused, bold included, and the picture stays
        // identical; the second toggle restores the box before the next entry.
        for (const char* refused : {"abc", "100000", "0", ""}) {
            const QImage before = w.Picture();
            size.setEditText(QString::fromLatin1(refused));
            child<QCheckBox>(w, "chkBold").toggle();
            EXPECT_EQ(w.CaptionFont().pixelSize(), 11) << refused;
            EXPECT_TRUE(w.CaptionFont().bold()) << refused;
            EXPECT_EQ(w.Picture(), before) << refused;
            child<QCheckBox>(w, "chkBold").toggle();
        }
        // An accepted size is scaled by 4/3 to pixels: 24 × 4 / 3 = 32.
        size.setEditText("24");
        EXPECT_EQ(w.CaptionFont().pixelSize(), 32);
        w.cmdCancel()->click();
    });
}

TEST_F(ButtonWizardWindowTest, ATemplateThatFailsToLoadNeverPilesUpCaptions) {
    // A .jpg name holding text sorts between Blue and wide, so it lists as the middle row.
    QFile broken(host.Plugin_ImagesPath() + "Template/Button/Plain/Broken.jpg");
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("no picture");
    broken.close();
    run([&](frmButtonWizard& w) {
        auto& templates = child<QListWidget>(w, "lstTemplates");
        ASSERT_EQ(items(templates), QStringList({"Blue", "Broken", "wide"}));
        auto& line1 = child<QLineEdit>(w, "txtLine1");
        line1.setText("Go");
        // The reference is the caption "Go" drawn on Blue.
        const QImage go = w.Picture();
        // Choosing the template that fails to load keeps the last good picture.
        templates.setCurrentRow(1);
        EXPECT_EQ(w.Picture(), go);
        // Retyping the caption and ending on "Go" must give the reference again, so each caption
        // is drawn afresh rather than over the earlier ones on the kept picture.
        for (const char* text : {"Go!", "Home", "Go"})
            line1.setText(QString::fromLatin1(text));
        EXPECT_EQ(w.Picture(), go);
        w.cmdCancel()->click();
    });
}

TEST_F(ButtonWizardWindowTest, WithoutADocumentTheClipboardTakesThePicture) {
    // No document is open, and the clipboard is emptied so the size check afterwards can only see
    // the wizard's picture.
    host.Documents.clear();
    host.Current = -1;
    QGuiApplication::clipboard()->clear();
    const bool started = run([&](frmButtonWizard& w) {
        // Without a document the insert option is disabled and the second option becomes the
        // default.
        EXPECT_FALSE(option(w, "opgFinish0").isEnabled());
        EXPECT_TRUE(option(w, "opgFinish1").isChecked());
        toOutput(w, "opgFinish2");
        w.cmdFinish()->click();
        EXPECT_FALSE(w.isVisible());
    });
    EXPECT_TRUE(started);
    EXPECT_EQ(QGuiApplication::clipboard()->image().size(), QSize(88, 31));
    // Only one dialog appears, so the clipboard output asks for no file name.
    EXPECT_TRUE(ui.dialogNames().size() == 1) << ui.dialogNames().join(", ").toStdString();
    // The temporary bitmap under the program path is not left behind.
    EXPECT_FALSE(QFile::exists(host.ProgramPath + "~tqtemp.bmp"));
}

TEST_F(ButtonWizardWindowTest, NoTemplateIsRefusedWithAWarning) {
    // With the whole template tree removed there are no groups, so there is no picture to output.
    ASSERT_TRUE(QDir(host.Plugin_ImagesPath() + "Template").removeRecursively());
    run([&](frmButtonWizard& w) {
        EXPECT_EQ(child<QListWidget>(w, "lstGroups").count(), 0);
        toOutput(w, "opgFinish2");
        // Finish only warns: the window stays open on the last page.
        w.cmdFinish()->click();
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(w.Label1()->text(), "Wizard Complete");
        w.cmdCancel()->click();
    });
    EXPECT_EQ(prompts(), QStringList{"Please select a template first."});
}

TEST_F(ButtonWizardWindowTest, FinishSavesTheJpegOnlyWhenEveryStepWorked) {
    // The target starts with known bytes, so any write by a failed Finish would show.
    const QByteArray old = "an old picture";
    {
        QFile file(target);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(old);
    }
    const QString bitmap = host.ProgramPath + "~tqtemp.bmp";
    // A folder at the bitmap's path makes the bitmap impossible to write, so a Finish with a good
    // name still fails.
    ASSERT_TRUE(QDir().mkpath(bitmap)); // the bitmap cannot be written
    run([&](frmButtonWizard& w) {
        toOutput(w, "opgFinish1");
        // Three Finishes in turn: cancelled with no message, a blank name refused with a message,
        // and a good name that fails on the bitmap. The target keeps its old bytes and the window
        // stays on the last page.
        ui.onDialog(saveAs(QString())); // cancelled
        w.cmdFinish()->click();
        ui.onDialog(saveAs("   "));
        w.cmdFinish()->click();
        ui.onDialog(saveAs(target));
        w.cmdFinish()->click();
        EXPECT_EQ(readAll(target), old);
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(w.Label1()->text(), "Wizard Complete");
        // With the folder gone, the same name succeeds and the window closes.
        ASSERT_TRUE(QDir(bitmap).removeRecursively());
        ui.onDialog(saveAs(target));
        w.cmdFinish()->click();
        EXPECT_FALSE(w.isVisible());
    });
    // Only two messages, because a cancelled dialog is silent.
    EXPECT_EQ(prompts(), QStringList({"Please enter a valid filename.",
                                      "There was an error creating the button JPEG file."}));
    // The bitmap's path was handed to the host as its temp location.
    EXPECT_EQ(host.TempLocation, bitmap);
    QImageReader reader(target);
    // The reader judges the format from the content, so this confirms a JPEG under the target's
    // name.
    EXPECT_EQ(reader.format(), "jpeg");
    EXPECT_EQ(reader.read().size(), QSize(88, 31));
    // Saving to a file leaves the document and its selection alone: SelText is never called.
    EXPECT_EQ(host.Documents.value(0), "<P>ab</P>");
    EXPECT_FALSE(host.Calls.contains("SelText"));
}

// The bitmap's name is fixed and its folder may be shared: a link planted
// there is replaced by the new bitmap, and the file it points at keeps its
// bytes.
TEST_F(ButtonWizardWindowTest, ALinkPlantedAtTheBitmapsNameLeavesItsTargetAlone) {
    // Same fixed bitmap name the wizard writes under the program path.
    const QString bitmap = host.ProgramPath + "~tqtemp.bmp";
    const QString victim = testenv::makeTempDir("victim") + "/settings.dat";
    ASSERT_TRUE(testenv::writeFile(victim, "the user's own file"));
    // The link exists before the wizard runs, so the wizard finds its bitmap name already taken by
    // a link.
    ASSERT_TRUE(QFile::link(victim, bitmap));
    run([&](frmButtonWizard& w) {
        toOutput(w, "opgFinish1");
        ui.onDialog(saveAs(target));
        w.cmdFinish()->click();
        EXPECT_FALSE(w.isVisible());
    });
    // The planted link makes Finish neither fail nor warn.
    EXPECT_TRUE(prompts().isEmpty()) << prompts().join(", ").toStdString();
    EXPECT_EQ(readAll(victim), "the user's own file");
    // The bitmap's name no longer holds a link afterwards.
    EXPECT_FALSE(QFileInfo(bitmap).isSymLink());
    EXPECT_EQ(QImageReader(target).read().size(), QSize(88, 31));
}

// A page never saved has no folder to address the picture from: its whole
// address, which shows nowhere in the program, and the user hears so.
TEST_F(ButtonWizardWindowTest, APageNeverSavedGetsTheWholeAddressAndAWord) {
    run([&](frmButtonWizard& w) {
        // DocumentFolder is left unset here, so the document has no folder.
        toOutput(w, "opgFinish0");
        ui.onDialog(saveAs(target));
        w.cmdFinish()->click();
        EXPECT_FALSE(w.isVisible());
    });
    EXPECT_TRUE(host.Documents.value(0).contains("<IMG SRC=\"file://" + target + "\""))
        << host.Documents.value(0).toStdString();
    // The one message is the note's text for the false case.
    EXPECT_EQ(prompts(), QStringList{FileAddressNote::Text(false)});
}

// The name typed is the file's name, whatever it holds, in the folder the
// dialog shows, which is the document's; the page links to that very file.
TEST_F(ButtonWizardWindowTest, TheJpegGetsTheNameTypedBesideTheDocument) {
    const QString site = testenv::makeTempDir("named");
    // The folder is given with a trailing slash; the dialog's directory comes back without it.
    host.DocumentFolder = site + u'/';
    struct Case {
        QString typed;
        QString src;
    };
    // The file takes the typed name unchanged, with no extension added, while the SRC
    // percent-encodes quote, ampersand, angle brackets, space and hash and leaves other letters
    // and the dot, e.g. "R&D <1>.jpg" becomes "R%26D%20%3C1%3E.jpg".
    const Case cases[] = {
        {"a\"b.jpg", "a%22b.jpg"},
        {"\"quoted\"", "%22quoted%22"},
        {"R&D <1>.jpg", "R%26D%20%3C1%3E.jpg"},
        {"\u4E2D\u6587 #1.jpeg", "\u4E2D\u6587%20%231.jpeg"},
        {"plain", "plain"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        // Each case restarts from the same document and selection, since the previous Finish
        // replaced "ab".
        host.Documents = {"<P>ab</P>"};
        host.SelStart = 3;
        host.SelLength = 2;
        QString shown;
        run([&](frmButtonWizard& w) {
            // A caption holding &, < and > must come out in ALT as "R&amp;D &lt;b&gt;".
            child<QLineEdit>(w, "txtLine1").setText("R&D <b>");
            toOutput(w, "opgFinish0");
            ui.onDialog(typeName(c.typed, &shown));
            w.cmdFinish()->click();
            EXPECT_FALSE(w.isVisible());
        });
        EXPECT_EQ(shown, site);
        EXPECT_EQ(QImageReader(site + u'/' + c.typed).read().size(), QSize(88, 31));
        // With a document folder set, the SRC is relative, the size comes from the template, and
        // the tag replaces the selected "ab". A Tidy note passes only for the case whose SRC
        // starts with a non-ASCII letter and only when it concerns the img's URI or src value.
        EXPECT_EQ(host.Documents.value(0).toStdString(),
                  ("<P><IMG SRC=\"" + c.src + "\" BORDER=0 WIDTH=88 HEIGHT=31 ALT=\"R&amp;D &lt;b&gt;\"></P>")
                      .toStdString());
        // Tidy would have letters of other scripts escaped too; browsers take them as they are.
        for (const QString& note :
             testenv::TidyMessages(host.Documents.value(0), true).split(u'\n', Qt::SkipEmptyParts))
            EXPECT_TRUE(c.src.front().unicode() > 127 && note.contains("<img>") &&
                        (note.contains("URI") || note.contains("\"src\" has invalid value")))
                << note.toStdString();
    }
    QStringList typed;
    for (const Case& c : cases)
        typed << c.typed;
    typed.sort();
    // The folder holds exactly the typed names, sorted, so no file was written under another name.
    EXPECT_EQ(QDir(site).entryList(QDir::Files, QDir::Name), typed) << "no file under another name";
    EXPECT_TRUE(prompts().isEmpty()) << prompts().join(", ").toStdString();

    // A name in a folder that is not there is refused with a message.
    QString shown;
    // A typed name inside a missing subfolder fails with the JPEG error, and the window stays
    // open.
    run([&](frmButtonWizard& w) {
        toOutput(w, "opgFinish1");
        ui.onDialog(typeName("missing/go.jpg", &shown));
        w.cmdFinish()->click();
        EXPECT_TRUE(w.isVisible());
    });
    EXPECT_EQ(prompts(), QStringList{"There was an error creating the button JPEG file."});
}
