// The settings dialog on its own, over settings kept in memory: what it shows, what OK writes and in which
// order, and that every other way out writes nothing and undoes the live colour changes.
#include "controls/HotButton.h"
#include "core/HtmlColors.h"
#include "core/Settings.h"
#include "editor/SyntaxScheme.h"
#include "options/SyntaxSchemePage.h"
#include "platform/RichTextBox.h"
#include "platform/UiSeam.h"
#include "tests/options/SettingsStore.h"
#include "tests/support/TestEnvironment.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QFileDialog>
#include <QFocusEvent>
#include <QFontInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// The name must match a child of that type, because the pointer is used without a check.
bool checked(frmSettings& dialog, const char* name) {
    return dialog.findChild<QCheckBox*>(QString::fromLatin1(name))->isChecked();
}

QString text(frmSettings& dialog, const char* name) {
    return dialog.findChild<QLineEdit*>(QString::fromLatin1(name))->text();
}

// Returns the id of the checked button in the named group; QButtonGroup gives -1 when none is
// checked.
int option(frmSettings& dialog, const char* group) {
    return dialog.findChild<QButtonGroup*>(QString::fromLatin1(group))->checkedId();
}

struct Fixture {
    // The scheme and the tag case are global and are changed live by some tests, so each fixture
    // resets them.
    Fixture() {
        modMain::CurrentSyntaxScheme() = SyntaxScheme();
        modMain::TagCaseMode() = 0;
        // This is the only spelling option set to nonzero. The defaults test finds only
        // chkSpelling[5] checked, and OK's last spelling set is this option with 1.
        spelling.values[0x20000] = 1;
    }
    std::unique_ptr<frmSettings> open() {
        // The dialog reads and writes through this store and spelling, so it has to be destroyed
        // before the fixture. Tests declare the fixture first, which ensures that order.
        auto dialog = std::make_unique<frmSettings>(store.context(&spelling));
        dialog->Form_Load();
        return dialog;
    }
    SettingsStore store;
    MemorySpelling spelling;
};

} // namespace

TEST(frmSettings, AFreshInstallShowsTheDefaults) {
    Fixture f;
    auto dialog = f.open();
    frmSettings& d = *dialog;
    EXPECT_EQ(d.windowTitle(), "Settings");
    EXPECT_EQ(d.tsTabStrip->count(), 7);
    EXPECT_EQ(d.tsTabStrip->tabText(5), "Netscape / Ext. Apps.");
    EXPECT_TRUE(checked(d, "chkPropertySheetSidebar"));
    EXPECT_FALSE(checked(d, "chkHideTabstrip"));
    EXPECT_FALSE(checked(d, "chkUseColorNames"));
    EXPECT_FALSE(checked(d, "chkQuotedColors"));
    EXPECT_TRUE(checked(d, "chkQTInsertComments"));
    EXPECT_EQ(text(d, "txtQTTable"), "BORDER=1");
    EXPECT_EQ(text(d, "txtQTTD"), "");
    // Start-up choice 1 leaves the template box checked but disabled, and the file box disabled
    // too.
    EXPECT_EQ(option(d, "opgStartupDocument"), 1);
    EXPECT_TRUE(checked(d, "chkStartupDocumentOpenAsTemplate"));
    EXPECT_FALSE(d.findChild<QCheckBox*>("chkStartupDocumentOpenAsTemplate")->isEnabled());
    EXPECT_FALSE(d.txtFile[0]->isEnabled());
    EXPECT_EQ(option(d, "opgStartupFolder"), 0);
    EXPECT_FALSE(d.txtFolder->isEnabled());
    EXPECT_TRUE(d.txtFolder->text().isEmpty());
    EXPECT_TRUE(checked(d, "chkStartPage"));
    EXPECT_TRUE(text(d, "txtWebDocumentExtensions").startsWith("*.html;*.htm;"));
    EXPECT_TRUE(text(d, "txtHTMLDocumentExtensions").startsWith("*.html;*.htm;"));
    EXPECT_EQ(option(d, "opgSaveFormat"), 1); // LF, as saving reads a missing value
    EXPECT_EQ(d.schemes->cboTagCase->currentText(), "(Do not convert)");
    // The scheme list has 13 entries; row 9 keeps the spelling "Delimeters" exactly as shown.
    EXPECT_EQ(d.schemes->lstSchemes->count(), 13);
    EXPECT_EQ(d.schemes->lstSchemes->item(9)->text(), "Style Sheet Delimeters");
    EXPECT_EQ(d.lstExtApps->count(), 5);
    EXPECT_EQ(d.lstExtApps->item(0)->text(), "Undefined External Application");
    EXPECT_EQ(d.txtExtAppParam->text(), "%1");
    // With only option 0x20000 set, the first five spelling boxes are unchecked and the sixth is
    // checked.
    for (int i = 0; i < 5; ++i)
        EXPECT_FALSE(d.chkSpelling[std::size_t(i)]->isChecked()) << i;
    EXPECT_TRUE(d.chkSpelling[5]->isChecked());
    EXPECT_EQ(d.cboEditorFontSize->currentText(), "10");
    EXPECT_FALSE(d.cboEditorFont->currentText().isEmpty());
}

TEST(frmSettings, OkWritesEveryValueInOrderWithTheStoredTexts) {
    Fixture f;
    // A stored value the dialog does not show must still be written back unchanged at OK.
    f.store.stored["Windows\\Main/EditorPropsIsStandalone"] = "1";
    // Stored texts padded with spaces must be written back trimmed, as the table below expects.
    f.store.stored["General/QuickTableTableAttributes"] = "  CELLPADDING=2  ";
    f.store.stored["External Applications/NetscapePath"] = " /usr/bin/firefox ";
    auto dialog = f.open();
    frmSettings& d = *dialog;
    d.findChild<QCheckBox*>("chkHideTabstrip")->setChecked(true);
    // Choosing start-up document 2 enables the file box, so the typed file is saved.
    d.findChild<QRadioButton*>("opgStartupDocument_2")->setChecked(true);
    d.txtFile[0]->setText("  /home/me/start.html ");
    d.findChild<QLineEdit*>("txtWebDocumentExtensions")->setText(" *.htm; ");
    d.cmdOK->click();

    EXPECT_TRUE(d.ChangesSaved);
    EXPECT_EQ(d.result(), QDialog::Accepted);
    QStringList order;
    for (const auto& write : f.store.writes)
        order << write.first;
    const QStringList expected = {"Windows\\Main/EditorPropsIsStandalone",
                                  "Windows\\Main/AlwaysShowDropDownTabstrip",
                                  "General/UseColorNames",
                                  "General/QuotedColors",
                                  "General/QuickTableInsertComments",
                                  "General/QuickTableTableAttributes",
                                  "General/QuickTableTDAttributes",
                                  "General/StartupDocument",
                                  "General/StartupDocumentFile",
                                  "General/StartupDocumentOpenAsTemplate",
                                  "General/StartupFolder",
                                  "General/StartupFolderFolder",
                                  "General/ShowStartPage",
                                  "General/WebDocumentExtensions",
                                  "General/HTMLDocumentExtensions",
                                  "General/SaveFormat",
                                  "Editor/FontName",
                                  "Editor/FontSize",
                                  "General/TagCase",
                                  "General/SyntaxSchemes",
                                  "External Applications/NetscapePath",
                                  "External Applications/Name1",
                                  "External Applications/File1",
                                  "External Applications/Param1",
                                  "External Applications/Name2"};
    // The 20 general and editor writes, then NetscapePath, then Name, File and Param for each of
    // five slots make 36. Spelling options go to MemorySpelling and add nothing here.
    ASSERT_GE(order.size(), 36);
    EXPECT_EQ(order.mid(0, expected.size()), expected);
    EXPECT_EQ(order.last(), "External Applications/Param5");

    // Each value is compared with the first write of its key; the scheme text is the stored form
    // of the fixture's reset scheme.
    const QList<QPair<const char*, const char*>> texts = {
        {"Windows\\Main/EditorPropsIsStandalone", "1"},
        {"Windows\\Main/AlwaysShowDropDownTabstrip", "0"},
        {"General/UseColorNames", "0"},
        {"General/QuickTableInsertComments", "1"},
        {"General/QuickTableTableAttributes", "CELLPADDING=2"},
        {"General/StartupDocument", "2"},
        {"General/StartupDocumentFile", "/home/me/start.html"},
        {"General/StartupDocumentOpenAsTemplate", "1"},
        {"General/StartupFolder", "0"},
        {"General/ShowStartPage", "1"},
        {"General/WebDocumentExtensions", "*.htm;"},
        {"General/SaveFormat", "1"},
        {"Editor/FontSize", "10"},
        {"General/TagCase", "0"},
        {"General/SyntaxSchemes",
         "0;0;0;0;0;8388608;1;0;16711680;0;0;32768;0;0;8421376;0;0;8388736;0;0;32896;0;0;128;"
         "0;1;12632256;1;0;8388608;0;0;8388608;0;0;32768;1;0;255;"},
        {"External Applications/NetscapePath", "/usr/bin/firefox"},
        {"External Applications/Param3", "%1"},
    };
    for (const auto& [key, value] : texts)
        EXPECT_EQ(f.store.written(key), value) << key;
    // One spelling set per box, six in all; the last one restores option 0x20000 to 1.
    EXPECT_EQ(f.spelling.sets.size(), 6);
    EXPECT_EQ(f.spelling.sets.last(), qMakePair(0x20000, 1));
}

// Over the real settings store: a value of 1,024 characters or more (a long
// start-up file, a long extension list) shows whole and OK keeps it whole;
// before, it read as its default and OK wrote that over it.
TEST(frmSettings, LongStoredValuesShowWholeAndOkKeepsThem) {
    const QString file = "/" + QString(1500, 'd') + "/start.html";
    QString extensions;
    // Each piece is "*.x" plus the current length and a semicolon: "*.x0;" then "*.x5;" then
    // "*.x10;". The list grows until it reaches at least 1100 characters.
    while (extensions.size() < 1100)
        extensions += QString("*.x%1;").arg(extensions.size());
    // These writes go through the real store before the dialog loads, and the context below is
    // pointed at that store.
    ASSERT_TRUE(modMain::SaveRegEntry("General", "StartupDocumentFile", file));
    ASSERT_TRUE(modMain::SaveRegEntry("General", "WebDocumentExtensions", extensions));
    Fixture f;
    SettingsDialogContext context = f.store.context(&f.spelling);
    context.setting = [](const QString& section, const QString& name, const QString& fallback) {
        return modMain::GetRegEntry(section, name, fallback);
    };
    context.write = [](const QString& section, const QString& name, const QString& value) {
        modMain::SaveRegEntry(section, name, value);
    };
    frmSettings d(std::move(context));
    d.Form_Load();
    EXPECT_EQ(d.txtFile[0]->text(), file);
    EXPECT_EQ(text(d, "txtWebDocumentExtensions"), extensions);
    d.cmdOK->click();
    EXPECT_EQ(modMain::GetRegEntry("General", "StartupDocumentFile"), file);
    EXPECT_EQ(modMain::GetRegEntry("General", "WebDocumentExtensions"), extensions);
}

TEST(frmSettings, CancelAndTheCloseBoxWriteNothing) {
    for (const bool closeBox : {false, true}) {
        Fixture f;
        auto dialog = f.open();
        frmSettings& d = *dialog;
        d.findChild<QCheckBox*>("chkQuotedColors")->setChecked(true);
        // Switching slots after editing a file box moves that edit into the dialog's own list, yet
        // leaving without OK must still write nothing.
        d.lstExtApps->setCurrentRow(1);
        d.txtFile[2]->setText("/bin/true");
        d.lstExtApps->setCurrentRow(2);
        if (closeBox)
            d.close();
        else
            d.cmdCancel->click();
        EXPECT_FALSE(d.ChangesSaved);
        EXPECT_TRUE(f.store.writes.isEmpty());
        EXPECT_TRUE(f.spelling.sets.isEmpty());
    }
}

TEST(frmSettings, StoredOptionsOutsideTheirGroupSelectTheDefaultWithoutAnError) {
    Fixture f;
    // Each stored value lies outside its group: 7 is too high, -1 is negative and "abc" is not a
    // number.
    f.store.stored["General/StartupDocument"] = "7";
    f.store.stored["General/StartupFolder"] = "-1";
    f.store.stored["General/SaveFormat"] = "abc";
    int reported = 0;
    SettingsDialogContext context = f.store.context(&f.spelling);
    context.report = [&](const platform::VbError&) {
        ++reported;
        return int(mainwindow::StepGoOn);
    };
    frmSettings d(std::move(context));
    d.Form_Load();
    EXPECT_EQ(reported, 0);
    EXPECT_EQ(option(d, "opgStartupDocument"), 1);
    EXPECT_EQ(option(d, "opgStartupFolder"), 0);
    EXPECT_EQ(option(d, "opgSaveFormat"), 0); // "abc" reads 0, which is in the group
    EXPECT_TRUE(d.cmdOK->isEnabled());
    d.cmdOK->click();
    // OK writes the default it chose, so the out-of-range 7 does not survive.
    EXPECT_EQ(f.store.written("General/StartupDocument"), "1");
}

// Focus leaving the size box from the keyboard or the mouse reaches the box
// itself, which hands it to its edit past the edit's filters: a size too
// small becomes 10 either way.
TEST(frmSettings, ASizeTooSmallBecomesTenWhenTheFocusLeavesTheSizeBox) {
    Fixture f;
    frmSettings d(f.store.context(&f.spelling));
    d.Form_Load();
    // The same check runs twice, once with the combo box as the receiver and once with its line
    // edit.
    for (QWidget* receiver : {static_cast<QWidget*>(d.cboEditorFontSize),
                              static_cast<QWidget*>(d.cboEditorFontSize->lineEdit())}) {
        // Each pass types 3 again, so the second receiver also starts from a size that is too
        // small.
        d.cboEditorFontSize->setEditText(QStringLiteral("3"));
        QFocusEvent focusOut(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(receiver, &focusOut);
        EXPECT_EQ(d.cboEditorFontSize->currentText(), "10") << receiver->metaObject()->className();
    }
}

TEST(frmSettings, AnUnknownEditorFaceIsKeptAndASizeBelowSixBecomesTenAtOk) {
    Fixture f;
    SettingsDialogContext context = f.store.context(&f.spelling);
    // The face name is chosen so the system must substitute another face; the size 12 is what the
    // size box should show.
    context.editorFont = QFont(QStringLiteral("No Such Face Here"), 12);
    QString appliedFace;
    int appliedSize = 0;
    context.applyEditorFont = [&](const QString& face, int size) {
        appliedFace = face;
        appliedSize = size;
    };
    // A number below six, text and an empty box must each end up as 10.
    for (const char* typed : {"3", "abc", ""}) {
        // written returns the first write of a key, so clearing before each pass makes it see only
        // this pass's write.
        f.store.writes.clear();
        frmSettings d(context);
        d.Form_Load();
        EXPECT_EQ(d.cboEditorFontSize->currentText(), "12");
        EXPECT_FALSE(d.cboEditorFont->currentText().isEmpty());
        d.cboEditorFontSize->setEditText(QString::fromLatin1(typed));
        d.cmdOK->click(); // Enter with the focus still in the size box
        EXPECT_EQ(f.store.written("Editor/FontSize"), "10") << typed;
        EXPECT_EQ(appliedSize, 10) << typed;
        EXPECT_EQ(f.store.written("Editor/FontName"), d.cboEditorFont->currentText());
        // QFontInfo gives the family actually resolved for the unknown name, and that family is
        // what OK must apply.
        EXPECT_EQ(appliedFace, QFontInfo(QFont("No Such Face Here", 12)).family());
    }
}

TEST(frmSettings, TheEditorTabShowsTheSampleBeneathAndKeepsTheSchemeControlsOutOfTheTabOrder) {
    Fixture f;
    auto dialog = f.open();
    frmSettings& d = *dialog;
    d.show();
    d.SelectTab(4);
    EXPECT_TRUE(d.picFrame[3]->isVisible());
    EXPECT_TRUE(d.picFrame[4]->isVisible());
    // Frame 3 must end no lower than the sample's top inside frame 4, so the sample sits beneath
    // it.
    EXPECT_LE(d.picFrame[3]->geometry().bottom(), d.picFrame[4]->geometry().top() + d.schemes->SampleTop());
    // While tab 4 is selected, every scheme control has NoFocus.
    for (QWidget* control : d.schemes->SchemeControls())
        EXPECT_EQ(control->focusPolicy(), Qt::NoFocus) << control->objectName().toStdString();
    d.SelectTab(5);
    EXPECT_FALSE(d.picFrame[3]->isVisible());
    // After tab 5 is selected, the scheme list takes focus again.
    EXPECT_NE(d.schemes->lstSchemes->focusPolicy(), Qt::NoFocus);
    d.SelectTab(1);
    EXPECT_FALSE(d.picFrame[4]->isVisible());
    EXPECT_TRUE(d.picFrame[0]->isVisible());
}

TEST(frmSettings, TheSchemeChangesLiveAndOnlyOkKeepsThem) {
    for (const bool ok : {false, true}) {
        Fixture f;
        // A non-default entry is set first, so both the Defaults button and a cancelled change are
        // visible.
        modMain::CurrentSyntaxScheme().SetEntry(1, true, true, 255);
        const SyntaxScheme before = modMain::CurrentSyntaxScheme();
        {
            auto dialog = f.open();
            frmSettings& d = *dialog;
            d.schemes->cmdSchemesDefaults->click();
            EXPECT_EQ(modMain::CurrentSyntaxScheme(), SyntaxScheme());
            d.schemes->cboTagCase->setCurrentIndex(1);
            // setCurrentIndex does not emit activated, which Qt sends only on user choice, so the
            // signal is emitted by hand.
            emit d.schemes->cboTagCase->activated(1);
            EXPECT_EQ(modMain::TagCaseMode(), 1);
            EXPECT_TRUE(d.schemes->rtbSample->Text().startsWith("<html>"))
                << d.schemes->rtbSample->Text().toStdString();
            if (ok)
                d.cmdOK->click();
            else
                d.cmdCancel->click();
        }
        if (ok) {
            EXPECT_EQ(modMain::CurrentSyntaxScheme(), SyntaxScheme());
            EXPECT_EQ(modMain::TagCaseMode(), 1);
            EXPECT_EQ(f.store.written("General/SyntaxSchemes"), SyntaxScheme().ToStoredText());
            EXPECT_EQ(f.store.written("General/TagCase"), "1");
        } else {
            // Cancel must restore the scheme as it was before the dialog, including the entry set
            // above, and return the tag case to 0.
            EXPECT_EQ(modMain::CurrentSyntaxScheme(), before);
            EXPECT_EQ(modMain::TagCaseMode(), 0);
        }
    }
}

TEST(frmSettings, BoldOnTheTextEntryChangesItsPrefixAndTheSample) {
    Fixture f;
    auto dialog = f.open();
    frmSettings& d = *dialog;
    d.schemes->lstSchemes->setCurrentRow(0);
    d.schemes->chkSchemeBold->click();
    EXPECT_TRUE(modMain::CurrentSyntaxScheme()[0].Bold);
    EXPECT_EQ(modMain::CurrentSyntaxScheme()[0].RTFPrefix, "\\b\\i0\\cf0 ");
    // The colour button's click, picked or not, stores the colour it shows.
    d.schemes->lstSchemes->setCurrentRow(2);
    // The colour is set on the button first; the emitted Click must then store exactly that
    // colour.
    d.schemes->hbColor->setColor(0x00FF00);
    emit d.schemes->hbColor->Click();
    EXPECT_EQ(modMain::CurrentSyntaxScheme()[2].Color, 0x00FF00);
    // Setting the colour leaves row 2's Bold as it was.
    EXPECT_TRUE(modMain::CurrentSyntaxScheme()[2].Bold);
    // Scheme edits restyle the sample but never change its text.
    EXPECT_EQ(d.schemes->rtbSample->Text(), SyntaxSchemePage::SampleText());
}

TEST(frmSettings, ExternalApplicationSlotsAreEditedOneAtATime) {
    Fixture f;
    f.store.stored["External Applications/Name1"] = "Named only";
    f.store.stored["External Applications/File2"] = "/usr/bin/lynx";
    f.store.stored["External Applications/Param2"] = " -dump %1 ";
    auto dialog = f.open();
    frmSettings& d = *dialog;
    // Slot one has a name but no file and lists as the placeholder; slot two has a file but no
    // name and lists as empty.
    EXPECT_EQ(d.lstExtApps->item(0)->text(), "Undefined External Application");
    EXPECT_EQ(d.lstExtApps->item(1)->text(), ""); // a file without a name
    EXPECT_EQ(d.txtExtAppName->text(), "Named only");
    d.lstExtApps->setCurrentRow(1);
    EXPECT_EQ(d.txtExtAppParam->text(), "-dump %1");
    // The name is typed with spaces; moving to row 2 stores it trimmed in row 1.
    d.txtExtAppName->setText(" Lynx ");
    d.lstExtApps->setCurrentRow(2);
    EXPECT_EQ(d.lstExtApps->item(1)->text(), "Lynx");
    // Slot three is not left before OK, so OK must still pick up these unsaved edits.
    d.txtExtAppName->setText("Third");
    d.txtFile[2]->setText("/bin/third");
    d.cmdOK->click();
    EXPECT_EQ(f.store.written("External Applications/Name1"), "Named only");
    EXPECT_EQ(f.store.written("External Applications/Name2"), "Lynx");
    EXPECT_EQ(f.store.written("External Applications/Param2"), "-dump %1");
    EXPECT_EQ(f.store.written("External Applications/Name3"), "Third");
    EXPECT_EQ(f.store.written("External Applications/File3"), "/bin/third");
    // Untouched slots are still written, as empty text.
    EXPECT_EQ(f.store.written("External Applications/File4"), "");
}

TEST(frmSettings, StartupChoicesEnableTheirBoxes) {
    Fixture f;
    auto dialog = f.open();
    frmSettings& d = *dialog;
    // Start-up document 2 enables both the file box and its browse button.
    d.findChild<QRadioButton*>("opgStartupDocument_2")->click();
    EXPECT_TRUE(d.txtFile[0]->isEnabled());
    EXPECT_TRUE(d.cmdBrowse[0]->isEnabled());
    d.findChild<QRadioButton*>("opgStartupFolder_1")->click();
    EXPECT_TRUE(d.txtFolder->isEnabled());
    // Choosing document 3 disables the file box again.
    d.findChild<QRadioButton*>("opgStartupDocument_3")->click();
    EXPECT_FALSE(d.txtFile[0]->isEnabled());
    EXPECT_EQ(d.cmdBrowse[1]->toolTip(), "Browse");
}

TEST(frmSettings, OkSetsTheColourNamesFlagFromTheBox) {
    Fixture f;
    // The global flag starts false, so a true value afterwards can only have come from OK.
    modGDI::SetUseColorNames(false);
    auto dialog = f.open();
    dialog->findChild<QCheckBox*>("chkUseColorNames")->setChecked(true);
    dialog->cmdOK->click();
    EXPECT_TRUE(modGDI::UseColorNames());
    EXPECT_EQ(f.store.written("General/UseColorNames"), "1");
}

TEST(frmSettings, ABrowseButtonReplacesTheBoxOnlyWithAChosenFile) {
    Fixture f;
    auto dialog = f.open();
    frmSettings& d = *dialog;
    const QString folder = testenv::makeTempDir("browse");
    // A real file is created so the scripted file dialog has an existing file to select.
    QFile program(folder + "/viewer");
    ASSERT_TRUE(program.open(QIODevice::WriteOnly));
    program.close();
    platform::ScriptedUi ui;
    QString title;
    ui.onDialog([&](QDialog& shown) {
        title = shown.windowTitle();
        // The first browse is rejected, and the box must keep the text it had.
        return int(QDialog::Rejected);
    });
    d.txtFile[2]->setText("/kept/as/it/was");
    d.cmdBrowse[2]->click();
    EXPECT_EQ(title, "Locate the External Application Executable File");
    EXPECT_EQ(d.txtFile[2]->text(), "/kept/as/it/was");
    ui.onDialog([&](QDialog& shown) {
        // The cast relies on the browse button showing a QFileDialog.
        static_cast<QFileDialog&>(shown).selectFile(folder + "/viewer");
        return int(QDialog::Accepted);
    });
    d.cmdBrowse[2]->click();
    EXPECT_EQ(d.txtFile[2]->text(), folder + "/viewer");
}
