// The calendar wizard's window on a host without a main window, with the
// clock fixed: the choices it opens with, the preview file written anew at
// every Next and the calendar Finish hands over.
#include "Dev/Plugins/CalendarWizard/frmCalendarWizard.h"
#include "Dev/Plugins/common/PluginInfo.h"
#include "Dev/Plugins/common/WizardClock.h"
#include "Dev/Plugins/common/modPlugin.h"
#include "platform/UiSeam.h"
#include "tests/support/FakePluginHost.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/WindowChildren.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace {

using testenv::button;
using testenv::child;
using testenv::FakePluginHost;

// Returns an empty array when the file cannot be opened, so a missing preview compares unequal to
// the page expected.
QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class CalendarWizardWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The clock is fixed at 14 February 2026, so the wizard opens on February 2026 and its
        // year list runs from 2023 to 2046.
        modPlugin::SetInfo(*tq::FindPluginInfo("TQCalendarWizard"));
        WizardClock::SetClock([] { return QDateTime(QDate(2026, 2, 14), QTime(9, 30)); });
        host.ProgramPath = testenv::makeTempDir("calendarwizard") + u'/';
        host.Documents = {"<P>ab</P>"};
        host.Current = 0;
        host.SelStart = 3;
        host.SelLength = 2;
    }
    // Resets the clock with an empty function, so the fixed date stays within this fixture.
    void TearDown() override { WizardClock::SetClock({}); }

    // The handler casts the shown dialog to the wizard, runs the work on it and returns its
    // result; it captures the work by reference, which lives until StartPlugin returns.
    void run(const std::function<void(frmCalendarWizard&)>& work) {
        ui.onDialog([&work](QDialog& dialog) {
            auto& window = dynamic_cast<frmCalendarWizard&>(dialog);
            window.show();
            work(window);
            return dialog.result();
        });
        modPlugin::StartPlugin(host, [] { return std::make_unique<frmCalendarWizard>(); });
    }

    // The preview file the wizard registered with the host.
    QString previewPath() const { return host.TempLocation; }

    platform::ScriptedUi ui;
    FakePluginHost host;
};

} // namespace

TEST_F(CalendarWizardWindowTest, OpensOnTodaysMonthMediumWithFixedWidths) {
    // Medium (opgSize1) with fixed widths is the default, and on the first page only Next is
    // enabled.
    run([](frmCalendarWizard& window) {
        EXPECT_EQ(window.windowTitle(), "Calendar Wizard");
        EXPECT_EQ(window.Label1()->text(), "Calendar Setup");
        auto& months = child<QComboBox>(window, "cboMonth");
        auto& years = child<QComboBox>(window, "cboYear");
        EXPECT_EQ(months.count(), 12);
        EXPECT_EQ(months.currentText(), "February");
        EXPECT_EQ(years.count(), 24);
        EXPECT_EQ(years.itemText(0), "2023");
        EXPECT_EQ(years.itemText(23), "2046");
        EXPECT_EQ(years.currentText(), "2026");
        EXPECT_TRUE(child<QRadioButton>(window, "opgSize1").isChecked());
        EXPECT_TRUE(child<QCheckBox>(window, "chkFixWidths").isChecked());
        EXPECT_FALSE(window.cmdPrevious()->isEnabled());
        EXPECT_TRUE(window.cmdNext()->isEnabled());
        EXPECT_FALSE(window.cmdFinish()->isEnabled());
        // The window's own markup matches the library's for the same choice.
        EXPECT_EQ(window.BuildCalendarHTML(),
                  CalendarMarkup::BuildCalendarHTML({2, 2026, CalendarMarkup::Size::Medium, true}));
        window.cmdCancel()->click();
    });
    EXPECT_EQ(host.CurrentText(), "<P>ab</P>");
}

TEST_F(CalendarWizardWindowTest, EveryNextRewritesThePreviewFromTheChoices) {
    // Each Next writes the preview file anew at the host's temp location, while Previous keeps the
    // choices made.
    QByteArray first, second;
    run([&](frmCalendarWizard& window) {
        button(window, "&Next >").click();
        EXPECT_EQ(window.Label1()->text(), "Calendar Preview");
        EXPECT_TRUE(window.cmdFinish()->isEnabled());
        EXPECT_FALSE(window.cmdNext()->isEnabled());
        first = readAll(previewPath());
        button(window, "< &Previous").click();
        EXPECT_EQ(window.Label1()->text(), "Calendar Setup");
        EXPECT_EQ(child<QComboBox>(window, "cboMonth").currentText(), "February");
        // Index 7 is August, set together with Small and free widths.
        child<QComboBox>(window, "cboMonth").setCurrentIndex(7);
        child<QRadioButton>(window, "opgSize2").setChecked(true);
        child<QCheckBox>(window, "chkFixWidths").setChecked(false);
        button(window, "&Next >").click();
        second = readAll(previewPath());
        button(window, "&Finish").click();
    });
    // The page is written as UTF-8 text with its byte order mark.
    const auto page = [](const QString& calendar) {
        // A byte order mark, then the page as UTF-8.
        return QByteArray("\xEF\xBB\xBF") +
               ("<HTML><HEAD><TITLE>Calendar Sample</TITLE></HEAD><BODY>" + calendar + "</HTML>\r\n")
                   .toUtf8();
    };
    EXPECT_TRUE(previewPath().endsWith("/~tqtemp.html")) << previewPath().toStdString();
    EXPECT_EQ(first, page(CalendarMarkup::BuildCalendarHTML({2, 2026, CalendarMarkup::Size::Medium, true})));
    const QString august = CalendarMarkup::BuildCalendarHTML({8, 2026, CalendarMarkup::Size::Small, false});
    EXPECT_EQ(second, page(august));
    // Finish replaces the selected "ab" with the calendar last previewed.
    EXPECT_EQ(host.CurrentText(), "<P>" + august + "</P>");
}
