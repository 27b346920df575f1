#include "platform/UiSeam.h"

#include "platform/UnattendedUi.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QScrollArea>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

using namespace platform;

TEST(UiSeam, ScriptedAnswersAreTakenInOrderThenFirstButton) {
    ScriptedUi ui;
    ui.answer(vbNo);
    EXPECT_EQ(MsgBox("Save?", vbYesNoCancel | vbQuestion), vbNo);
    EXPECT_EQ(MsgBox("Retry?", vbRetryCancel), vbRetry);
    ASSERT_EQ(ui.messages().size(), 2u);
    EXPECT_EQ(ui.messages()[0].prompt, "Save?");
    EXPECT_EQ(ui.messages()[0].title, programTitle());
}

TEST(UiSeam, DialogsGoToQueuedHandlersAndAreRejectedOtherwise) {
    ScriptedUi ui;
    QDialog dialog;
    dialog.setObjectName("frmTest");
    ui.onDialog([](QDialog& d) { return d.objectName() == "frmTest" ? QDialog::Accepted : -1; });
    EXPECT_EQ(platform::ui().execDialog(dialog), QDialog::Accepted);
    EXPECT_EQ(platform::ui().execDialog(dialog), QDialog::Rejected);
    EXPECT_EQ(ui.dialogNames(), QStringList({"frmTest", "frmTest"}));
}

TEST(UiSeam, FirstButtonOfEachStyle) {
    const std::pair<int, int> cases[] = {
        {vbOKOnly, vbOK},       {vbOKCancel, vbOK},    {vbAbortRetryIgnore, vbAbort},
        {vbYesNoCancel, vbYes}, {vbYesNo | 48, vbYes}, {vbRetryCancel, vbRetry}};
    for (auto [style, expected] : cases)
        EXPECT_EQ(firstButtonOf(style), expected) << style;
}

// While nobody is there to answer (a program told to end), each box takes
// its last button, what leaves things as they are, every dialog is
// rejected, and the seam in force before is back afterwards.
TEST(UiSeam, UnattendedBoxesTakeTheirLastButtonAndDialogsAreRejected) {
    ScriptedUi scripted;
    {
        const UnattendedUi unattended;
        const std::pair<int, int> cases[] = {
            {vbOKOnly, vbOK},          {vbOKCancel, vbCancel}, {vbAbortRetryIgnore, vbIgnore},
            {vbYesNoCancel, vbCancel}, {vbYesNo | 48, vbNo},   {vbRetryCancel, vbCancel}};
        for (auto [style, expected] : cases)
            EXPECT_EQ(MsgBox("Save?", style), expected) << style;
        QDialog dialog;
        EXPECT_EQ(ui().execDialog(dialog), QDialog::Rejected);
    }
    EXPECT_TRUE(scripted.messages().empty());
    EXPECT_TRUE(scripted.dialogNames().isEmpty());
    EXPECT_EQ(&ui(), &scripted);
}

// A box or dialog opened while a splash screen shows must not lie under the
// always-on-top splash: the splash is out of the way while it is open, the
// box has no hidden owner, and the splash comes back after it.
TEST(UiSeam, ABoxOpenedOverASplashIsTheWindowOnTop) {
    setUi(nullptr);
    const std::vector<std::function<int()>> openers = {
        [] { return MsgBox("The task list is damaged.", vbOKOnly | vbExclamation); },
        [] {
            QDialog dialog;
            dialog.setObjectName("frmPlugins");
            return platform::ui().execDialog(dialog);
        },
    };
    for (const auto& open : openers) {
        QWidget splash(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
        splash.resize(350, 247);
        splash.show();
        splash.activateWindow();
        bool splashShownMeanwhile = true;
        QWidget* box = nullptr;
        QWidget* owner = &splash;
        QElapsedTimer waited;
        waited.start();
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || !modal->isVisible()) {
                if (waited.elapsed() > 120000)
                    poll.stop();
                return;
            }
            poll.stop();
            box = modal;
            owner = modal->parentWidget();
            splashShownMeanwhile = splash.isVisible();
            if (auto* message = qobject_cast<QMessageBox*>(modal))
                message->button(QMessageBox::Ok)->click();
            else
                static_cast<QDialog*>(modal)->reject();
        });
        poll.start(10);
        open();
        ASSERT_NE(box, nullptr);
        EXPECT_FALSE(splashShownMeanwhile);
        EXPECT_EQ(owner, nullptr);
        EXPECT_TRUE(splash.isVisible()) << "the splash is back once the box is answered";
    }
}

// A box listing many long lines (every unreadable tag of a file, say) keeps
// its buttons on the screen: its text scrolls instead. A short one is left
// as it is.
TEST(UiSeam, ABoxTallerThanTheScreenScrollsItsText) {
    setUi(nullptr);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QStringList lines{"These AREA tags could not be read as written:"};
    for (int i = 0; i < 80; ++i)
        lines << QStringLiteral("<AREA SHAPE=\"RECT\" COORDS=\"%1,0,x,10\" HREF=\"page%1.html\">").arg(i);
    const struct {
        int lines;
        bool scrolls;
    } cases[] = {{81, true}, {3, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lines);
        QRect shown;
        QScrollArea* scroll = nullptr;
        QElapsedTimer waited;
        waited.start();
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible()) {
                if (waited.elapsed() > 120000)
                    poll.stop();
                return;
            }
            poll.stop();
            shown = box->frameGeometry();
            scroll = box->findChild<QScrollArea*>("messageScroll");
            if (scroll)
                EXPECT_EQ(scroll->widget()->objectName(), "qt_msgbox_label");
            box->button(QMessageBox::Ok)->click();
        });
        poll.start(10);
        MsgBox(lines.mid(0, c.lines).join("\r\n"), vbOKOnly | vbExclamation);
        ASSERT_TRUE(shown.isValid());
        EXPECT_LE(shown.height(), screen.height());
        EXPECT_EQ(scroll != nullptr, c.scrolls);
    }
}

// A message is text: a "<" or "&" in it (a file's name, a page's words) is
// shown as it stands, never taken for markup.
TEST(UiSeam, ABoxShowsItsTextAsItStands) {
    setUi(nullptr);
    const QString text = QStringLiteral("<b>Say</b> \"hi\" &amp; <i>bye</i>");
    QString shown;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        poll.stop();
        const auto* label = box->findChild<QLabel*>("qt_msgbox_label");
        shown = label && label->textFormat() == Qt::PlainText ? label->text() : QStringLiteral("(as markup)");
        box->button(QMessageBox::Ok)->click();
    });
    poll.start(10);
    MsgBox(text, vbOKOnly | vbInformation);
    EXPECT_EQ(shown, text);
}
