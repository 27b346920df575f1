// The photo album wizard as the program ships it, loaded by the real plug-in
// host in a real main window offscreen, from the Tools menu and from the
// New Document dialog: the album it writes opens as a document.
#include "documents/DocumentWorkspace.h"
#include "editor/IconListBox.h"
#include "editor/RTFEditor.h"
#include "mainwindow/frmMain.h"
#include "projects/PluginLibrary.h"
#include "tests/support/LoadedMainWindow.h"
#include "tools/frmNewDocument.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// The library's own classes live in its own copy, so its window is driven
// through Qt's objects by name.
template <class T> T* child(QWidget& window, const char* name) {
    T* found = window.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

QPushButton* button(QWidget& window, const char* caption) {
    for (QPushButton* found : window.findChildren<QPushButton*>())
        if (found->text() == QLatin1String(caption))
            return found;
    ADD_FAILURE() << caption;
    return nullptr;
}

class PhotoAlbumHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        const QString plugins = testenv::makeTempDir("plugins") + u'/';
        ASSERT_TRUE(QFile::copy(QStringLiteral(TAMVEX_PROGRAM_PLUGIN_DIR "/TQPhotoAlbumWizard.so"),
                                plugins + QStringLiteral("TQPhotoAlbumWizard.so")));
        PluginLibrary::SetFolder(plugins);
        folder = testenv::makeTempDir("album") + u'/';
        for (const char* name : {"one.jpg", "two.jpg"}) {
            QImage image(320, 200, QImage::Format_RGB32);
            image.fill(Qt::blue);
            ASSERT_TRUE(image.save(folder + QString::fromLatin1(name), "JPEG"));
        }
    }
    void TearDown() override { PluginLibrary::SetFolder(QString()); }

    // Answers the wizard window: the page file and folder, then Next, Next
    // and Finish.
    void driveWizard(testenv::LoadedMainWindow& main) {
        main.ui.onDialog([this](QDialog& window) {
            window.show();
            EXPECT_EQ(window.windowTitle(), QStringLiteral("Photo Album Wizard"));
            child<QLineEdit>(window, "txtHeading")->setText(QStringLiteral("Summer"));
            child<QLineEdit>(window, "txtFile")->setText(folder + QStringLiteral("album.html"));
            child<QLineEdit>(window, "txtFolder")->setText(folder);
            button(window, "&Next >")->click();
            button(window, "&Next >")->click();
            button(window, "&Finish")->click();
            EXPECT_FALSE(window.isVisible());
            return window.result();
        });
    }

    void expectAlbumOpen(testenv::LoadedMainWindow& main) {
        ASSERT_NE(main->documents().Current(), nullptr);
        EXPECT_EQ(main->documents().Current()->fileName, folder + QStringLiteral("album.html"));
        const QString text = main->rtbText()->Text();
        EXPECT_TRUE(text.contains(QStringLiteral("<H1>Summer</H1>"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("<IMG SRC=\"two.jpg\"><BR>two.jpg</TD>")));
    }

    QString folder;
};

} // namespace

TEST_F(PhotoAlbumHostTest, FromTheToolsMenuTheAlbumOpensAsADocument) {
    testenv::LoadedMainWindow main;
    driveWizard(main);
    main->FunctionDispatch("Photo Album Wizard");
    expectAlbumOpen(main);
}

TEST_F(PhotoAlbumHostTest, FromTheNewDocumentDialogTheAlbumOpensAsADocument) {
    testenv::LoadedMainWindow main;
    main.ui.onDialog([](QDialog& d) {
        auto& dialog = dynamic_cast<frmNewDocument&>(d);
        const int row = int(dialog.Captions().indexOf(QStringLiteral("Photo Album Wizard")));
        EXPECT_GE(row, 0) << dialog.Captions().join(u',').toStdString();
        dialog.lvwTemplates()->setCurrentRow(row);
        dialog.cmdOK()->click();
        return int(QDialog::Accepted);
    });
    driveWizard(main);
    main->documents().ShowNewDocumentDialog();
    expectAlbumOpen(main);
}
