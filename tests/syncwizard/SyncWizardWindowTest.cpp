// The synchronisation wizard's window offscreen against a recording host:
// the steps and their buttons, the lists and their selection, what Cancel
// and Finish leave in the project file.
#include "Dev/Plugins/SynchronizationWizard/frmSynchronizationWizard.h"
#include "Dev/Plugins/common/modPlugin.h"
#include "core/WorkInFlight.h"
#include "platform/UiSeam.h"
#include "tests/support/FakePluginHost.h"
#include "tests/syncwizard/SyncFixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// Fake host that reports the fixture's project file as the current project.
class ProjectHost : public testenv::FakePluginHost {
public:
    QString ProjectFile;
    QString Plugin_CurrentProjectFile() override { return ProjectFile; }
};

// Each row's text, with "|*" added when it is selected, so a list reads like {"a.html|*",
// "b.html"}.
QStringList rows(QTreeWidget* list) {
    QStringList texts;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        texts << list->topLevelItem(i)->text(0) + (list->topLevelItem(i)->isSelected() ? "|*" : "");
    return texts;
}

class SyncWizardWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        modPlugin::SetInfo(*tq::FindPluginInfo("TQSynchronizationWizard"));
        host.ProjectName = "Site";
        host.ProjectFile = syncfixture::makeProject("Site", {"index.html", "gone.html", "old/gone.gif"},
                                                    {"index.html", "new.html", "img/new.gif", "notes.txt"});
        folder = QFileInfo(host.ProjectFile).absolutePath() + u'/';
        // The stored extensions fill the extensions field and are written back when the window
        // closes, as the Cancel test checks.
        host.Settings.insert("|SearchExtensions", "*.html;*.gif;");
    }

    template <class T> T* child(const char* name) { return window->findChild<T*>(QString::fromLatin1(name)); }
    void next() { window->cmdNext()->click(); }
    void previous() { window->cmdPrevious()->click(); }
    // Previous, Next and Finish as one letter each, "-" when disabled: "PN-" means Previous and
    // Next are enabled and Finish is not.
    QString buttons() {
        return QString::fromLatin1(window->cmdPrevious()->isEnabled() ? "P" : "-") +
               (window->cmdNext()->isEnabled() ? "N" : "-") + (window->cmdFinish()->isEnabled() ? "F" : "-");
    }

    // window is set only inside the dialog handler, so drive may only use it from there; the value
    // returned is the one StartPlugin gives for the window it made.
    tq::Truth run(const std::function<void()>& drive) {
        ui.onDialog([&](QDialog& dialog) {
            window = &dynamic_cast<frmSynchronizationWizard&>(dialog);
            window->show();
            drive();
            // A test that leaves the window open still ends the dialog, so StartPlugin can return.
            if (window->isVisible())
                window->Cancel();
            return window->result();
        });
        return modPlugin::StartPlugin(host, [] { return std::make_unique<frmSynchronizationWizard>(); });
    }

    ProjectHost host;
    QString folder;
    platform::ScriptedUi ui;
    frmSynchronizationWizard* window = nullptr;
};

} // namespace

TEST_F(SyncWizardWindowTest, TheStepsTheirButtonsAndCancelLeavingTheFileAsItWas) {
    const QByteArray before = foldertree::read(host.ProjectFile);
    const tq::Truth result = run([&] {
        EXPECT_EQ(child<QLabel>("lblScanName")->text(),
                  "Press the Next button to scan the project 'Site'...");
        EXPECT_EQ(window->Label1()->text(), "Synchronization Wizard Description");
        EXPECT_EQ(buttons(), "-N-");
        next();
        EXPECT_EQ(window->CurrentPage, 1);
        EXPECT_EQ(window->Label1()->text(), "Step 1 - Non-Existant Project Files Search");
        EXPECT_EQ(buttons(), "PN-") << "enabled once the scan has ended";
        EXPECT_EQ(rows(window->lvwFiles1()),
                  QStringList({folder + "gone.html|*", folder + "old/gone.gif|*"}));
        EXPECT_EQ(child<QLabel>("lblPercent")->text(), "Complete");
        child<QPushButton>("cmdSelectNone1")->click();
        EXPECT_EQ(rows(window->lvwFiles1()), QStringList({folder + "gone.html", folder + "old/gone.gif"}));
        // This selection must survive going forward to page 2 and back, as checked after
        // previous().
        window->lvwFiles1()->topLevelItem(1)->setSelected(true);
        next();
        EXPECT_EQ(window->CurrentPage, 2);
        EXPECT_EQ(buttons(), "PN-");
        previous();
        EXPECT_EQ(window->CurrentPage, 1);
        EXPECT_EQ(buttons(), "PN-");
        EXPECT_EQ(rows(window->lvwFiles1()), QStringList({folder + "gone.html", folder + "old/gone.gif|*"}))
            << "no new scan going back";
        next();
        EXPECT_EQ(child<QLineEdit>("txtExt")->text(), "*.html;*.gif;");
        next();
        EXPECT_EQ(window->Label1()->text(), "Step 2 - New Project Files Search Continued");
        EXPECT_EQ(buttons(), "PN-");
        QStringList found = rows(window->lvwFiles2());
        found.sort();
        EXPECT_EQ(found, QStringList({folder + "img/new.gif|*", folder + "new.html|*"}));
        EXPECT_EQ(child<QLabel>("lblStatus3")->text(),
                  "*** Select files to add to the project and press Next ***");
        next();
        EXPECT_EQ(window->Label1()->text(), "Synchronization Complete");
        EXPECT_EQ(buttons(), "P-F");
        // Spaces typed around the extension are trimmed when the setting is saved, even though the
        // window is then cancelled.
        child<QLineEdit>("txtExt")->setText(" *.htm; ");
    });
    EXPECT_EQ(result, tq::TruthTrue) << "the window was shown";
    EXPECT_EQ(foldertree::read(host.ProjectFile), before);
    EXPECT_EQ(host.Settings.value("|SearchExtensions"), "*.htm;");
    // Cancel never asks the host to reload the project.
    EXPECT_FALSE(host.Calls.contains("CurrentProjectReload"));
}

TEST_F(SyncWizardWindowTest, FinishChangesTheChosenEntriesAndReloads) {
    run([&] {
        next();
        // gone.html stays selected and is freed; new.html then takes its record in place, which is
        // why it sits between index.html and old\gone.gif.
        window->lvwFiles1()->topLevelItem(1)->setSelected(false); // keep old/gone.gif
        next();
        next();
        for (int i = 0; i < window->lvwFiles2()->topLevelItemCount(); ++i)
            window->lvwFiles2()->topLevelItem(i)->setSelected(
                window->lvwFiles2()->topLevelItem(i)->text(0).endsWith("new.html"));
        next();
        window->cmdFinish()->click();
        EXPECT_FALSE(window->isVisible());
    });
    EXPECT_EQ(syncfixture::paths(ProjectFile::Read(host.ProjectFile)),
              QStringList({"index.html", "new.html", "old\\gone.gif"}));
    EXPECT_TRUE(host.Calls.contains("CurrentProjectReload"));
    // A Finish that writes the project shows no message.
    EXPECT_EQ(ui.messages().size(), 0u);
}

// Cancel, and the program told to close or end while the scan lets window
// messages run, stop the scan; the window closes once it has stopped.
TEST_F(SyncWizardWindowTest, CancelDuringAScanStopsItBeforeTheWindowCloses) {
    // Three thousand files make the new-files scan long enough to be interrupted; fewer rows than
    // that shows it stopped early.
    for (int i = 0; i < 3000; ++i)
        foldertree::make(folder, QStringLiteral("many/f%1.html").arg(i));
    const QByteArray before = foldertree::read(host.ProjectFile);
    // The second way stops every piece of work in flight, as the program does when it ends.
    const std::pair<const char*, std::function<void()>> ways[] = {
        {"Cancel", [&] { window->cmdCancel()->click(); }},
        {"the program ending",
         [] {
             EXPECT_TRUE(WorkInFlight::Any()) << "the main window would wait for the scan";
             WorkInFlight::StopAll();
         }},
    };
    for (const auto& [way, end] : ways) {
        SCOPED_TRACE(way);
        int listed = -1;
        run([&] {
            next();
            next();
            // The first status line lets window events run: the end arrives then.
            QTimer::singleShot(0, window, [&] {
                // Page 3 is the new-files scan, so the end arrives while that scan is running.
                EXPECT_EQ(window->CurrentPage, 3);
                end();
                EXPECT_TRUE(window->isVisible()) << "closed only once the scan has stopped";
            });
            next();
            // Counted once next() has returned, that is, once the stopped scan has given control
            // back.
            listed = window->lvwFiles2()->topLevelItemCount();
            EXPECT_FALSE(window->isVisible());
        });
        EXPECT_LT(listed, 3000) << "the scan stopped early";
        EXPECT_EQ(foldertree::read(host.ProjectFile), before);
        // The extensions are saved even when the scan was stopped.
        EXPECT_TRUE(host.Settings.contains("|SearchExtensions"));
    }
}

TEST_F(SyncWizardWindowTest, ADamagedProjectIsToldAndNeverWritten) {
    // A thousand bytes of one letter replace the project file, so it cannot be read as a project.
    foldertree::make(folder, "Site.tqp", QByteArray(1000, 'x'));
    run([&] {
        next();
        // An unreadable project gives no missing entries to list.
        EXPECT_EQ(window->lvwFiles1()->topLevelItemCount(), 0);
        next();
        next();
        next();
        window->cmdFinish()->click();
    });
    EXPECT_EQ(foldertree::read(host.ProjectFile), QByteArray(1000, 'x'));
    ASSERT_FALSE(ui.messages().empty());
    // The first message is the damaged-project warning for this file, and the file keeps its bytes
    // despite Finish.
    EXPECT_EQ(ui.messages().front().prompt, projectfile::DamagedWarning(host.ProjectFile));
}
