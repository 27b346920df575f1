/*
 * Drives the frmInput box through a real modal loop and through the scripted UI seam. answer()
 * puts the typing and the ending on the event queue before exec(), so they run once the box is up.
 * The cases check that only OK or Enter sets ChangesSaved and that every ending keeps the typed
 * text as typed. They check how SetFormOKOnly puts OK where Cancel stood, and that frmInput::Ask
 * builds each box from its own request.
 */
#include "projects/shared/frmInput.h"

#include "platform/UiSeam.h"
#include "tests/core/QtPrinters.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Shows the box modally as a caller does, types into it once it is up and
// ends it as the case says.
void answer(frmInput& box, const QString& typed, const std::function<void(frmInput&)>& end) {
    // A zero timer fires only after exec() has started its loop; called directly, the key clicks
    // would reach a box not yet shown.
    QTimer::singleShot(0, &box, [&] {
        box.txtInput()->setFocus();
        QTest::keyClicks(box.txtInput(), typed);
        end(box);
    });
    box.exec();
}

const std::function<void(frmInput&)> kOk = [](frmInput& b) { b.cmdOK()->click(); };
const std::function<void(frmInput&)> kEnter = [](frmInput& b) {
    // Return goes to the line edit, so confirming depends on the box's default button.
    QTest::keyClick(b.txtInput(), Qt::Key_Return);
};
const std::function<void(frmInput&)> kCancel = [](frmInput& b) { b.cmdCancel()->click(); };
const std::function<void(frmInput&)> kEscape = [](frmInput& b) {
    QTest::keyClick(b.txtInput(), Qt::Key_Escape);
};
// The window manager's close (Alt+F4): a close event the box did not start.
const std::function<void(frmInput&)> kClose = [](frmInput& b) { b.close(); };

TEST(frmInput, OnlyOkConfirmsAndEveryWayOutLeavesTheTextReadable) {
    struct Case {
        const char* name;
        bool okOnly;
        std::function<void(frmInput&)> end;
        bool saved;
    };
    const Case cases[] = {
        {"OK", false, kOk, true},
        {"Enter", false, kEnter, true},
        {"Cancel", false, kCancel, false},
        {"Esc", false, kEscape, false},
        {"Alt+F4", false, kClose, false},
        {"OK only, Enter", true, kEnter, true},
        {"OK only, Esc", true, kEscape, false},
        {"OK only, Alt+F4", true, kClose, false},
    };
    for (const Case& c : cases) {
        frmInput box;
        // Must come before answer(), since exec() blocks until the box ends.
        if (c.okOnly)
            box.SetFormOKOnly();
        answer(box, " pass word ", c.end);
        // Every ending closes the box. ChangesSaved is true only for OK and Enter, with Cancel
        // shown or hidden alike.
        EXPECT_FALSE(box.isVisible()) << c.name;
        EXPECT_EQ(box.ChangesSaved, c.saved) << c.name;
        // Blanks typed around the answer stay part of it.
        EXPECT_EQ(box.txtInput()->text(), " pass word ") << c.name;
    }
}

TEST(frmInput, OkOnlyShowsOneButtonWhereCancelStood) {
    frmInput box;
    EXPECT_EQ(box.windowTitle(), "Enter Input");
    // Cancel's place is taken before SetFormOKOnly, so the check can see OK move into it.
    const QPoint cancelPlace = box.cmdCancel()->pos();
    EXPECT_LT(box.cmdOK()->x(), cancelPlace.x());
    box.SetFormOKOnly();
    box.show();
    EXPECT_FALSE(box.cmdCancel()->isVisible());
    EXPECT_TRUE(box.cmdOK()->isVisible());
    EXPECT_EQ(box.cmdOK()->pos(), cancelPlace);
    EXPECT_TRUE(box.cmdOK()->isDefault());
}

TEST(frmInput, EachQuestionStartsFromWhatItsCallerSets) {
    platform::ScriptedUi ui;
    QStringList captions, shownTexts;
    QList<QLineEdit::EchoMode> echoes;
    QList<bool> cancelShown;
    auto typeAndEnd = [&](const QString& typed, bool ok) {
        // Each queued answer serves the next dialog shown, in order. typed and ok are captured by
        // value so each answer keeps its own pair.
        ui.onDialog([&, typed, ok](QDialog& dialog) {
            auto& box = static_cast<frmInput&>(dialog);
            captions << box.windowTitle();
            shownTexts << box.txtInput()->text();
            echoes << box.txtInput()->echoMode();
            cancelShown << !box.cmdCancel()->isHidden();
            box.txtInput()->setText(typed);
            (ok ? box.cmdOK() : box.cmdCancel())->click();
            // Returning the result code stands in for what exec() would return after the click.
            return box.result();
        });
    };
    QWidget owner;
    typeAndEnd("new.htm", true);
    typeAndEnd("other.htm", false);
    typeAndEnd("secret", false);
    const auto first = frmInput::Ask(&owner, {"Rename File", "old.htm"});
    const auto second = frmInput::Ask(&owner, {"Rename File", "new.htm"});
    // The last two flags show up below as a password echo and a hidden Cancel button.
    const auto password = frmInput::Ask(&owner, {"Password for Home", QString(), true, true});

    EXPECT_TRUE(first.ChangesSaved);
    EXPECT_EQ(first.text, "new.htm");
    EXPECT_FALSE(second.ChangesSaved); // nothing of the first answer carried over
    EXPECT_EQ(second.text, "other.htm");
    EXPECT_FALSE(password.ChangesSaved);
    EXPECT_EQ(password.text, "secret");
    EXPECT_EQ(captions, (QStringList{"Rename File", "Rename File", "Password for Home"}));
    EXPECT_EQ(shownTexts, (QStringList{"old.htm", "new.htm", ""}));
    EXPECT_EQ(echoes,
              (QList<QLineEdit::EchoMode>{QLineEdit::Normal, QLineEdit::Normal, QLineEdit::Password}));
    // Only the password question hides Cancel.
    EXPECT_EQ(cancelShown, (QList<bool>{true, true, false}));
    EXPECT_EQ(ui.dialogNames(), (QStringList{"frmInput", "frmInput", "frmInput"}));
}

} // namespace
