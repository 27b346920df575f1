// The design editor's own dialogs, answered through the dialog seam.
#include "documents/DesignCommandDialogs.h"

#include "platform/UiSeam.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <functional>
#include <gtest/gtest.h>

namespace {

// What the font dialog gives for what the user does in it, opened on a
// selection in bold "Georgia".
struct FontCase {
    // Names the case for SCOPED_TRACE, so a failing row is reported by what the user did.
    const char* name;
    // Acts on the opened dialog before the scripted handler accepts it.
    std::function<void(QDialog&)> user;
    // Holds only the keys the user changed; an untouched dialog expects an empty map.
    QVariantMap answer;
};

TEST(AskFont, GivesOnlyWhatTheUserChanged) {
    const QVariantMap current{{"name", "Georgia"}, {"bold", true}, {"italic", false}, {"underline", false}};
    const FontCase cases[] = {
        {"OK as opened", [](QDialog&) {}, {}},
        {"a family typed",
         [](QDialog& d) { d.findChild<QComboBox*>("cboFontName")->setEditText("Courier New"); },
         {{"name", "Courier New"}}},
        {"bold taken off, italic on",
         [](QDialog& d) {
             d.findChild<QCheckBox*>("chkBold")->setChecked(false);
             d.findChild<QCheckBox*>("chkItalic")->setChecked(true);
         },
         {{"bold", false}, {"italic", true}}},
        {"a size",
         [](QDialog& d) { d.findChild<QComboBox*>("cboFontSize")->setCurrentIndex(3); },
         {{"size", 3}}},
    };
    for (const FontCase& c : cases) {
        SCOPED_TRACE(c.name);
        platform::ScriptedUi ui;
        QString shown;
        bool boldShown = false;
        // The handler stands in for the dialog's run: it reads what the dialog opened with before
        // the user's acts can alter it, then accepts.
        ui.onDialog([&](QDialog& dialog) {
            shown = dialog.findChild<QComboBox*>("cboFontName")->currentText();
            boldShown = dialog.findChild<QCheckBox*>("chkBold")->isChecked();
            c.user(dialog);
            return int(QDialog::Accepted);
        });
        // AskFont is given the selection's font, and its map is compared whole, so any unchanged
        // key it returns fails the case.
        const QVariant answer = DesignCommandDialogs::AskFont(nullptr, current);
        EXPECT_EQ(shown, "Georgia") << "the selection's own font";
        EXPECT_TRUE(boldShown);
        EXPECT_EQ(answer.toMap(), c.answer);
    }
}

TEST(AskImage, TheSourceLabelHasItsMnemonicAndTheTextFieldsComeFirst) {
    platform::ScriptedUi ui;
    // Rejecting the dialog makes AskImage give an invalid value, which the last line checks.
    ui.onDialog([](QDialog& dialog) {
        auto* source = dialog.findChild<QLineEdit*>("txtSource");
        auto* alt = dialog.findChild<QLineEdit*>("txtAlt");
        QLabel* label = nullptr;
        // The label is found by its text, which keeps the ampersand that the shown mnemonic hides.
        for (QLabel* each : dialog.findChildren<QLabel*>())
            if (each->text() == "Picture &source:")
                label = each;
        EXPECT_TRUE(label && label->buddy() == source) << "the label shows its mnemonic, not its ampersand";
        EXPECT_EQ(source->nextInFocusChain(), alt);
        // Tab order runs source, then alt text, then the Browse button.
        EXPECT_EQ(qobject_cast<QPushButton*>(alt->nextInFocusChain())->text(), "&Browse...");
        return int(QDialog::Rejected);
    });
    EXPECT_FALSE(DesignCommandDialogs::AskImage(nullptr).isValid());
}

} // namespace
