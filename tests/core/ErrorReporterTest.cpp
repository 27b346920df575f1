/*
 * Tests how ReportError turns the error held in Err() into an answer, and how StepRunner uses
 * those answers while running statements. Each test makes a ScriptedUi, which records message
 * boxes and dialog names and supplies queued answers or a dialog handler, so nothing waits for a
 * person. File errors get a fixed message and ErrNext. Numbers 71 and 75 ask Retry or Cancel.
 * Other numbers open frmError, and the way it is closed picks the answer. Err() is shared state,
 * so every test that sets it clears it at the end.
 */
#include "core/ErrorReporter.h"

#include "core/StepRunner.h"
#include "core/frmError.h"
#include "platform/UiSeam.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace modMain;
using platform::ScriptedUi;
using platform::VbError;

namespace {

// Turns Qt text into std::string so EXPECT_EQ can compare it with literals and print readable
// failures.
std::string s(const QString& text) {
    return text.toStdString();
}

// A dialog handler that records the error line and then acts on the dialog.
ScriptedUi::DialogHandler onErrorDialog(QString* line, const std::function<void(frmError&)>& act) {
    // The handler returns the dialog's result after act has run, so the answer comes from how act
    // closed the dialog. The dynamic_cast to a reference throws std::bad_cast if some other dialog
    // appears.
    return [line, act](QDialog& dialog) {
        auto& form = dynamic_cast<frmError&>(dialog);
        if (line)
            *line = form.ErrorLine();
        act(form);
        return form.result();
    };
}

void click(QDialog& dialog, const char* button) {
    dialog.findChild<QPushButton*>(button)->click();
}

} // namespace

TEST(ErrorReporter, FileErrorsShowTheirFixedTextsAndGoOn) {
    struct Case {
        int number;
        const char* text;
    };
    // Each number expects its fixed text in place of the description given to VbError, which is
    // why that description is "ignored".
    const Case cases[] = {
        {52, "Bad file name or number"},
        {53, "File not found."},
        {57, "Device I/O error."},
        {58, "File already exists."},
        {61, "Disk full."},
        {68, "Device unavailable."},
        {70, "Permission denied - Check file permissions."},
        {76, "Path not found."},
    };
    for (const Case& c : cases) {
        ScriptedUi ui;
        Err().Set(VbError(c.number, "ignored"));
        EXPECT_EQ(ReportError(), ErrNext) << c.number;
        ASSERT_EQ(ui.messages().size(), 1u);
        EXPECT_EQ(s(ui.messages()[0].prompt), c.text);
        EXPECT_EQ(ui.messages()[0].style, platform::vbOKOnly | platform::vbExclamation);
        EXPECT_EQ(ui.messages()[0].title, platform::programTitle());
        EXPECT_EQ(Err().Number, c.number); // the reporter leaves the error alone
    }
    // Err() is shared across tests, and clearing it keeps this case's number from reaching later
    // tests.
    Err().Clear();
}

TEST(ErrorReporter, DiskNotReadyAndAccessErrorsAskRetryOrCancel) {
    for (int number : {71, 75}) {
        ScriptedUi ui;
        // Answers are used in order. The first ReportError takes vbRetry and gives ErrRetry, and
        // the second takes vbCancel and gives ErrLeave. Err() stays set in between, so both calls
        // report the same number.
        ui.answer(platform::vbRetry);
        ui.answer(platform::vbCancel);
        Err().Set(VbError(number));
        EXPECT_EQ(ReportError(), ErrRetry);
        EXPECT_EQ(ReportError(), ErrLeave);
        EXPECT_EQ(ui.messages()[0].style, platform::vbRetryCancel | platform::vbExclamation);
    }
    ScriptedUi ui;
    Err().Set(VbError(75));
    ReportError();
    EXPECT_EQ(s(ui.messages()[0].prompt),
              "Path/file access error - Make sure that this file is not in use by another application.");
    Err().Clear();
}

TEST(ErrorReporter, OtherErrorsOpenTheDialogWhoseAnswerDependsOnHowItCloses) {
    struct Case {
        const char* how;
        std::function<void(frmError&)> act;
        short answer;
    };
    // Enter and Escape both count as Ignore, while closing the window counts as Abort.
    const Case cases[] = {
        {"Ignore", [](frmError& f) { click(f, "cmdOK"); }, ErrNext},
        {"Abort", [](frmError& f) { click(f, "cmdAbort"); }, ErrLeave},
        {"Enter", [](frmError& f) { QTest::keyClick(&f, Qt::Key_Return); }, ErrNext},
        {"Escape", [](frmError& f) { QTest::keyClick(&f, Qt::Key_Escape); }, ErrNext},
        {"close box", [](frmError& f) { f.close(); }, ErrLeave},
    };
    for (const Case& c : cases) {
        ScriptedUi ui;
        QString line;
        ui.onDialog(onErrorDialog(&line, c.act));
        Err().Set(VbError(13, "Type mismatch"));
        EXPECT_EQ(ReportError(), c.answer) << c.how;
        EXPECT_EQ(s(line), "Error 13 - Type mismatch");
        EXPECT_TRUE(ui.messages().empty());
        EXPECT_EQ(ui.dialogNames(), QStringList{"frmError"});
    }
    Err().Clear();
}

TEST(ErrorReporter, TheDialogShowsItsTextsAndTheMailLinkOpensAMessage) {
    frmError form;
    form.SetErrorLine(ErrorLine(6, "Overflow"));
    EXPECT_EQ(s(form.windowTitle()), "An Unexpected Error Has Occurred!");
    EXPECT_EQ(s(form.findChild<QLabel*>("lblError")->text()), "Error 6 - Overflow");
    EXPECT_EQ(s(form.findChild<QPushButton*>("cmdOK")->text()), "&Ignore");
    EXPECT_EQ(s(form.findChild<QPushButton*>("cmdAbort")->text()), "&Abort");
    EXPECT_EQ(form.width(), 392);

    QList<QUrl> opened;
    // The opener is replaced so that the click only records the URL. It is reset afterwards
    // because the lambda holds a reference to the local list.
    frmError::SetMailOpener([&](const QUrl& url) { opened << url; });
    form.show();
    QTest::mouseClick(form.findChild<QLabel*>("lblMail"), Qt::LeftButton);
    frmError::SetMailOpener(nullptr);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(s(opened[0].toString()), "mailto:" + s(frmError::SupportAddress()) + "?subject=Error Report");
    // Following the link leaves the dialog open and sets no Tag, so it gives no answer.
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(form.Tag().isEmpty());
}

TEST(StepRunner, AnswersRetryGoOnAndLeavePerStatement) {
    ScriptedUi ui;
    ui.answer(platform::vbOK);     // 53
    ui.answer(platform::vbRetry);  // 75: run again
    ui.answer(platform::vbCancel); // 75 again: leave
    std::vector<std::string> ran;
    int attempts = 0;
    StepRunner steps;
    steps([&] { throw VbError(53, "File not found"); }); // shown, then on
    steps([&] { ran.push_back("after 53"); });
    steps([&] {
        ++attempts;
        throw VbError(75);
    });
    steps([&] { ran.push_back("after leaving"); });
    // Cancel on the second try of 75 leaves, so the last statement never runs. This gives attempts
    // 2, ran with only one entry, and Err() back at 0 afterwards.
    EXPECT_TRUE(steps.left());
    EXPECT_EQ(attempts, 2);
    EXPECT_EQ(ran, std::vector<std::string>{"after 53"});
    EXPECT_EQ(ui.messages().size(), 3u);
    EXPECT_EQ(Err().Number, 0);
}

TEST(StepRunner, AFunctionLeftEarlyReturnsItsInitialResult) {
    ScriptedUi ui;
    ui.onDialog(onErrorDialog(nullptr, [](frmError& f) { click(f, "cmdAbort"); }));
    // Abort on the first statement leaves before result = 42 runs, so the function returns
    // result's first value, 0.
    const auto function = [] {
        int result = 0;
        StepRunner steps;
        steps.run({[&] { throw std::out_of_range("index"); }, [&] { result = 42; }});
        return steps.left() ? result : -1;
    };
    EXPECT_EQ(function(), 0);
}

TEST(StepRunner, AFailingBranchTestAnsweredGoOnRunsTheBody) {
    ScriptedUi ui;
    ui.onDialog(onErrorDialog(nullptr, [](frmError& f) { click(f, "cmdOK"); }));
    StepRunner steps;
    // A predicate that throws and is answered Ignore counts as true, so the guarded body would
    // run. A plain false stays false and does not leave.
    EXPECT_TRUE(steps.test([]() -> bool { throw VbError(13, "Type mismatch"); }));
    EXPECT_FALSE(steps.test([] { return false; }));
    EXPECT_FALSE(steps.left());
}

TEST(StepRunner, TheSilentConventionSkipsFailingStatementsWithoutAWord) {
    ScriptedUi ui;
    StepRunner steps(StepRunner::Mode::Silent);
    int done = 0;
    // Silent mode skips each failing statement without a message or dialog and still runs the
    // rest. done reaches 2, and lastError holds 7 from the bad_alloc, which is the last failure.
    EXPECT_TRUE(steps.run(
        {[] { throw VbError(70); }, [&] { ++done; }, [] { throw std::bad_alloc(); }, [&] { ++done; }}));
    EXPECT_EQ(done, 2);
    EXPECT_EQ(steps.lastError(), 7);
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_TRUE(ui.dialogNames().isEmpty());
}

TEST(StepRunner, ExceptionsStandForTheirRunTimeErrors) {
    // VbError keeps its own number, while standard exceptions map to fixed numbers. out_of_range
    // also gets a fixed description, whereas runtime_error keeps its what() text.
    EXPECT_EQ(ErrorOf(VbError(61, "Disk full")).number(), 61);
    EXPECT_EQ(ErrorOf(std::bad_alloc()).number(), 7);
    EXPECT_EQ(ErrorOf(std::out_of_range("x")).number(), 9);
    EXPECT_EQ(ErrorOf(std::overflow_error("x")).number(), 6);
    EXPECT_EQ(ErrorOf(std::invalid_argument("x")).number(), 5);
    EXPECT_EQ(s(ErrorOf(std::runtime_error("boom")).description()), "boom");
    EXPECT_EQ(s(ErrorOf(std::out_of_range("x")).description()), "Subscript out of range");
}

TEST(ErrorReporter, TheDialogGrowsToShowALongErrorLineWhole) {
    frmError form;
    form.SetErrorLine(ErrorLine(6, "Overflow"));
    // The one-line height is taken first, then a line of four repeats is set. After show, the form
    // must be taller and the label at least as high as its wrapped text needs at its width.
    const int oneLine = form.height();
    const QString longLine = ErrorLine(457, QString("The file /a/rather/long/path/to/a/data/file.dat repeats "
                                                    "keys. ")
                                                .repeated(4));
    form.SetErrorLine(longLine);
    form.show();
    const QLabel* label = form.findChild<QLabel*>("lblError");
    EXPECT_GT(form.height(), oneLine);
    EXPECT_GE(label->height(), label->heightForWidth(label->width()));
}
