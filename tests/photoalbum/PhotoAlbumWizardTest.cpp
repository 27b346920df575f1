// The photo album wizard's window offscreen against a recording host: the
// checks of each page, the list commands and what Finish writes and opens.
#include "Dev/Plugins/PhotoAlbumWizard/frmEdit.h"
#include "Dev/Plugins/PhotoAlbumWizard/frmPhotoAlbumWizard.h"
#include "Dev/Plugins/common/modPlugin.h"
#include "platform/UiSeam.h"
#include "tests/support/FakePluginHost.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// Records the documents it is asked to open and answers which are open.
class AlbumHost : public testenv::FakePluginHost {
public:
    // Every file the wizard asks the host to open, in order.
    QStringList Opened;
    // Files the host reports as already open. Tests fill it to bring about the already-open
    // refusal.
    QStringList OpenDocuments;
    // Records the request and reports success without opening anything.
    tq::Truth Plugin_OpenDocument(const QString& sFile) override {
        Opened << sFile;
        return tq::TruthTrue;
    }
    tq::Truth Plugin_IsDocumentOpen(const QString& sFile) override {
        return OpenDocuments.contains(sFile) ? tq::TruthTrue : tq::TruthFalse;
    }
};

// An unreadable file reads as "(unreadable)", so a missing page never equals expected content or
// an empty old page.
QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

class PhotoAlbumWizardTest : public ::testing::Test {
protected:
    // Creates three JPEGs of widths 300, 100 and 200 under pictures/. The scan lists them by name
    // as middle, narrow, wide, and the default page sits beside them.
    void SetUp() override {
        // The plug-in's info is set before StartPlugin runs the wizard.
        modPlugin::SetInfo(*tq::FindPluginInfo("TQPhotoAlbumWizard"));
        folder = dir.path() + QStringLiteral("/pictures/");
        QDir().mkpath(folder);
        picture(QStringLiteral("wide.jpg"), 300, 40);
        picture(QStringLiteral("narrow.jpg"), 100, 40);
        picture(QStringLiteral("middle.jpg"), 200, 40);
        page = folder + QStringLiteral("album.html");
    }

    void picture(const QString& name, int width, int height) {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(Qt::yellow);
        ASSERT_TRUE(image.save(folder + name, "JPEG"));
    }

    // Looks a child up by object name and gives null when none matches, without failing.
    template <class T> T* child(const char* name) { return window->findChild<T*>(QString::fromLatin1(name)); }
    QLineEdit* field(const char* name) { return child<QLineEdit>(name); }
    QTreeWidget* list() { return child<QTreeWidget>("lvwFiles"); }
    void next() { window->cmdNext()->click(); }

    // One string per list row, "name|size|description", with "|*" added when the row is selected.
    QStringList rows() {
        QStringList texts;
        for (int i = 0; i < list()->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* item = list()->topLevelItem(i);
            texts << item->text(0) + u'|' + item->text(1) + u'|' + item->text(2) +
                         (item->isSelected() ? "|*" : "");
        }
        return texts;
    }

    QStringList warnings() {
        QStringList prompts;
        for (const platform::MessageRequest& request : ui.messages())
            prompts << request.prompt;
        return prompts;
    }

    // Fills the first page and goes on to the list.
    void toList(const QString& file, const QString& images) {
        field("txtHeading")->setText(QStringLiteral("Holiday"));
        field("txtFile")->setText(file);
        field("txtFolder")->setText(images);
        next();
    }

    // Runs the wizard, handing the shown window to `drive`.
    void run(const std::function<void()>& drive) {
        // The handler is installed before StartPlugin, which shows the wizard and hands it here.
        // If drive leaves the window shown, Cancel closes it so the modal run returns.
        ui.onDialog([&](QDialog& dialog) {
            window = &dynamic_cast<frmPhotoAlbumWizard&>(dialog);
            window->show();
            drive();
            if (window->isVisible())
                window->Cancel();
            return window->result();
        });
        modPlugin::StartPlugin(host, [] { return std::make_unique<frmPhotoAlbumWizard>(); });
    }

    QTemporaryDir dir;
    QString folder;
    QString page;
    AlbumHost host;
    platform::ScriptedUi ui;
    // Set by run's handler. It points at a wizard that exists only while StartPlugin runs.
    frmPhotoAlbumWizard* window = nullptr;
};

} // namespace

TEST_F(PhotoAlbumWizardTest, FinishWritesTheAlbumOpensItAndKeepsItsName) {
    // The stored file name fills sPhotoFile before the first page is answered.
    host.Settings.insert(QStringLiteral("|PhotoFile"), QStringLiteral("old.html"));
    run([&] {
        EXPECT_EQ(window->sPhotoFile, QStringLiteral("old.html"));
        // Typed without its separator: it gets one.
        toList(QStringLiteral("  ") + page + QStringLiteral(" "), folder.chopped(1));
        // The file gets blanks around it and the folder loses its trailing slash. The wizard trims
        // the first and adds the slash back to the second.
        EXPECT_EQ(field("txtFolder")->text(), folder);
        EXPECT_EQ(window->CurrentStep, 1);
        // All three scanned rows start selected, each with its name as description.
        EXPECT_EQ(rows(), QStringList({QStringLiteral("middle.jpg|200x40|middle.jpg|*"),
                                       QStringLiteral("narrow.jpg|100x40|narrow.jpg|*"),
                                       QStringLiteral("wide.jpg|300x40|wide.jpg|*")}));
        EXPECT_EQ(child<QLabel>("lblStatus")->text(),
                  QStringLiteral("*** Select files to add to the page and press Next ***"));
        // wide.jpg up to the top; Up there changes nothing; narrow.jpg left out.
        list()->setCurrentItem(list()->topLevelItem(2), 0, QItemSelectionModel::NoUpdate);
        child<QPushButton>("cmdUp")->click();
        child<QPushButton>("cmdUp")->click();
        child<QPushButton>("cmdUp")->click();
        // After the moves narrow.jpg is in row 2. Deselecting it leaves it off the page.
        list()->topLevelItem(2)->setSelected(false);
        // The description edited on the picture itself.
        list()->setCurrentItem(list()->topLevelItem(0), 0, QItemSelectionModel::NoUpdate);
        // Answers the editor that cmdEdit opens on wide.jpg, whose picture box has that picture's
        // 300x40 size. OK keeps "The bay".
        ui.onDialog([](QDialog& dialog) {
            auto& editor = dynamic_cast<frmEdit&>(dialog);
            EXPECT_EQ(editor.imgImage()->size(), QSize(300, 40));
            editor.txtDesc()->setText(QStringLiteral("The bay"));
            editor.cmdOK()->click();
            return int(QDialog::Accepted);
        });
        child<QPushButton>("cmdEdit")->click();
        EXPECT_EQ(rows(), QStringList({QStringLiteral("wide.jpg|300x40|The bay|*"),
                                       QStringLiteral("middle.jpg|200x40|middle.jpg|*"),
                                       QStringLiteral("narrow.jpg|100x40|narrow.jpg")}));
        next();
        EXPECT_EQ(window->CurrentStep, 2);
        EXPECT_EQ(window->SelectedCount, 2);
        // 620 / 300 truncates to 2 columns for the widest selected picture.
        EXPECT_EQ(field("txtColumns")->text(), QStringLiteral("2")); // 620 / 300
        window->cmdFinish()->click();
    });
    EXPECT_TRUE(warnings().isEmpty()) << warnings().join(u'\n').toStdString();
    EXPECT_EQ(host.Opened, QStringList(page));
    // Only the two selected pictures appear, in list order, in one row of two cells, the first
    // with its edited description.
    EXPECT_EQ(readAll(page),
              QByteArray("<HTML>\r\n<HEAD>\r\n\t<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; "
                         "charset=utf-8\">\r\n\t<TITLE>Holiday</TITLE>\r\n</HEAD>\r\n<BODY>\r\n\r\n"
                         "<CENTER>\r\n\r\n<H1>Holiday</H1>\r\n\r\n<TABLE BORDER=0 CELLPADDING=10>\r\n"
                         "<TR>\r\n<TD ALIGN=\"Center\"><IMG SRC=\"wide.jpg\"><BR>The bay</TD>\r\n"
                         "<TD ALIGN=\"Center\"><IMG SRC=\"middle.jpg\"><BR>middle.jpg</TD>\r\n"
                         "</TR>\r\n</TABLE>\r\n\r\n</CENTER>\r\n\r\n</BODY>\r\n</HTML>\r\n"));
    // Only the page's file name is stored, not its path. The images folder is stored with its
    // trailing slash.
    EXPECT_EQ(host.Settings.value(QStringLiteral("|PhotoFile")), QStringLiteral("album.html"));
    EXPECT_EQ(host.Settings.value(QStringLiteral("|PhotoPath")), folder);
}

// A page kept away from its pictures addresses them through their folder,
// so that it shows them; beside them, by their names alone.
TEST_F(PhotoAlbumWizardTest, APageElsewhereAddressesThePicturesFromItsFolder) {
    // The page goes in a sibling folder, pages/, so the pictures must be reached through "../" and
    // the images folder's name.
    const QString pages = dir.filePath(QStringLiteral("pages"));
    ASSERT_TRUE(QDir().mkpath(pages));
    const QString elsewhere = pages + QStringLiteral("/album.html");
    run([&] {
        toList(elsewhere, folder);
        next();
        window->cmdFinish()->click();
    });
    EXPECT_TRUE(warnings().isEmpty()) << warnings().join(u'\n').toStdString();
    // chopped(1) drops the trailing slash, so fileName gives the folder's own name.
    const QString images = QFileInfo(folder.chopped(1)).fileName();
    EXPECT_TRUE(readAll(elsewhere).contains("<IMG SRC=\"../" + images.toUtf8() + "/middle.jpg\">"))
        << readAll(elsewhere).toStdString();
}

// A file name without a folder: the page goes beside the pictures, the box
// shows it there, and nothing lands in the folder the program runs in.
TEST_F(PhotoAlbumWizardTest, ANameWithoutAFolderGoesBesideThePictures) {
    // The working folder becomes an empty temporary one, so a page written relative to it would
    // show up there.
    QTemporaryDir working;
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(working.path()));
    run([&] {
        toList(QStringLiteral("album.html"), folder);
        // The bare name is completed with the images folder once Next is pressed.
        EXPECT_EQ(field("txtFile")->text(), page);
        next();
        window->cmdFinish()->click();
    });
    // Restored straight after the run, so later tests start in the original folder.
    QDir::setCurrent(before);
    EXPECT_TRUE(warnings().isEmpty()) << warnings().join(u'\n').toStdString();
    EXPECT_EQ(host.Opened, QStringList(page));
    EXPECT_TRUE(readAll(page).contains("<TITLE>Holiday</TITLE>"));
    // Nothing was written into the working folder.
    EXPECT_FALSE(QFile::exists(working.filePath(QStringLiteral("album.html"))));
}

TEST_F(PhotoAlbumWizardTest, FirstPageRefusesWhatCannotBeWrittenWithItsMessage) {
    // A file now sits at the page's path, so choosing that path asks the overwrite question.
    QFile::copy(folder + QStringLiteral("wide.jpg"), page);
    const QByteArray old = readAll(page);
    // Any file in OpenDocuments counts as open in the workspace.
    host.OpenDocuments << dir.path() + QStringLiteral("/open.html");
    struct Case {
        QString file;
        QString images;
        int answer; // to the overwrite question, 0 when none is asked
        const char* message;
        int step;
    };
    // Blank fields count as empty and a missing folder is refused. A Yes to the overwrite question
    // is the only case that reaches step 1.
    const Case cases[] = {
        {QStringLiteral("   "), folder, 0, "Please enter a photo album file path and name to create first.",
         0},
        {page, QStringLiteral("  "), 0, "Please enter an images folder first.", 0},
        {page, dir.path() + QStringLiteral("/missing"), 0,
         "The specified folder does not exist.  Please enter a valid folder.", 0},
        {QStringLiteral(" ") + dir.path() + QStringLiteral("/open.html"), folder, 0,
         "The photo album filename you entered is already open in the workspace", 0},
        // The name is tested as it will be written: blanks around it do not
        // hide the existing file.
        {QStringLiteral(" ") + page + QStringLiteral(" "), folder, platform::vbNo,
         "The photo album filename you entered already exists.  Would you like to overwrite it?", 0},
        {page, folder, platform::vbYes,
         "The photo album filename you entered already exists.  Would you like to overwrite it?", 1},
    };
    for (const Case& c : cases) {
        // A fresh scripted interface for each case gives each its own messages and answer.
        platform::ScriptedUi scripted;
        // Only the overwrite cases are asked a question, so only they get an answer queued.
        if (c.answer)
            scripted.answer(c.answer);
        scripted.onDialog([&](QDialog& dialog) {
            window = &dynamic_cast<frmPhotoAlbumWizard&>(dialog);
            window->show();
            toList(c.file, c.images);
            EXPECT_EQ(window->CurrentStep, c.step) << c.message;
            // Every case cancels, so even the accepted overwrite writes nothing.
            window->Cancel();
            return 0;
        });
        modPlugin::StartPlugin(host, [] { return std::make_unique<frmPhotoAlbumWizard>(); });
        // Exactly one message per case: the refusal or the question.
        ASSERT_EQ(scripted.messages().size(), 1u) << c.message;
        EXPECT_TRUE(scripted.messages()[0].prompt.startsWith(QString::fromLatin1(c.message)))
            << scripted.messages()[0].prompt.toStdString();
    }
    // No case changed the page or opened anything.
    EXPECT_EQ(readAll(page), old);
    EXPECT_TRUE(host.Opened.isEmpty());
}

TEST_F(PhotoAlbumWizardTest, ListAndColumnsRefuseWithTheirMessages) {
    run([&] {
        toList(page, folder);
        // Select None leaves nothing selected, so Next is refused and the wizard stays on step 1.
        child<QPushButton>("cmdSelectNone")->click();
        next();
        EXPECT_EQ(window->CurrentStep, 1);
        // One of three selected: No stays, Yes goes on.
        list()->topLevelItem(1)->setSelected(true);
        ui.answer(platform::vbNo);
        next();
        EXPECT_EQ(window->CurrentStep, 1);
        ui.answer(platform::vbYes);
        next();
        EXPECT_EQ(window->CurrentStep, 2);
        // 620 / 100 gives 6 columns for the single 100-wide picture.
        EXPECT_EQ(field("txtColumns")->text(), QStringLiteral("6")); // 620 / 100
        // Each of these values is refused with the column message, and the window stays open.
        for (const char* refused : {"0", "26", "abc", "0.4"}) {
            field("txtColumns")->setText(QString::fromLatin1(refused));
            window->cmdFinish()->click();
            EXPECT_TRUE(window->isVisible()) << refused;
        }
        // Back to the list and forward again keeps the choice.
        window->cmdPrevious()->click();
        EXPECT_EQ(rows().filter(QStringLiteral("|*")),
                  QStringList(QStringLiteral("narrow.jpg|100x40|narrow.jpg|*")));
    });
    // In order: one refusal for the empty selection, the question twice (answered No, then Yes),
    // and four column refusals.
    QStringList expected = {QStringLiteral(
        "The Photo Album Wizard cannot create a photo album page since no images files are selected "
        "in the list.")};
    for (int i = 0; i < 2; ++i)
        expected << QStringLiteral(
            "One image file is currently selected and only selected image files will be "
            "included in the photo album page.  Would you like to continue with your current "
            "selection or go back to select more image files?");
    for (int i = 0; i < 4; ++i)
        expected << QStringLiteral("Please enter a value greater than 0 and less than or equal to 25.");
    EXPECT_EQ(warnings(), expected);
    // No page was written and nothing was opened.
    EXPECT_FALSE(QFile::exists(page));
    EXPECT_TRUE(host.Opened.isEmpty());
}

TEST_F(PhotoAlbumWizardTest, AFailedWriteKeepsTheOldPageAndTheWizardOpen) {
    QFile::copy(folder + QStringLiteral("wide.jpg"), page);
    // Readable by the owner only, so opening the file for writing fails for an ordinary user.
    QFile::setPermissions(page, QFileDevice::ReadOwner);
    const QByteArray old = readAll(page);
    run([&] {
        // The Yes is queued before the first page, so it answers the overwrite question.
        ui.answer(platform::vbYes); // overwrite
        toList(page, folder);
        next();
        window->cmdFinish()->click();
        // The failed write leaves the wizard shown on its last page.
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(window->CurrentStep, 2);
    });
    // Two warnings: the overwrite question, then the write failure naming the page.
    ASSERT_EQ(warnings().size(), 2);
    EXPECT_TRUE(
        warnings()[1].startsWith(QStringLiteral("The photo album page could not be written to ") + page));
    EXPECT_EQ(readAll(page), old);
    EXPECT_TRUE(host.Opened.isEmpty());
    // After the failure the page is not opened and its name is not stored.
    EXPECT_FALSE(host.Settings.contains(QStringLiteral("|PhotoFile")));
}

TEST_F(PhotoAlbumWizardTest, ClosingDuringTheScanStopsIt) {
    // Forty more pictures, more00 to more39, make 43 files, so a scan cut short lists fewer than
    // 43.
    for (int i = 0; i < 40; ++i)
        picture(QStringLiteral("more%1.jpg").arg(i, 2, 10, QChar(u'0')), 8, 8);
    run([&] {
        // The close arrives while the scan lets the window's events run.
        QMetaObject::invokeMethod(
            window, [this] { window->Cancel(); }, Qt::QueuedConnection);
        toList(page, folder);
        EXPECT_FALSE(window->isVisible());
        // Fewer than 43 rows shows the scan stopped before the last file.
        EXPECT_LT(list()->topLevelItemCount(), 43);
    });
    // A wizard closed during the scan writes no page.
    EXPECT_FALSE(QFile::exists(page));
}
