/*
 * Drives the property sheet's button-opened editors end to end: the file dialog, the colour popup
 * and the host's style editor. Each test answers the modal dialogs through platform::ScriptedUi
 * handlers, clicks the selected row's first button, then checks the row's value, the change
 * records the fixture collects in changes, and where focus ends up. The colour test registers two
 * handlers and relies on them answering successive dialogs in the order they were added. File
 * tests install a FakeDocuments with setPropertySheetDocuments and set it back to nullptr before
 * that local goes out of scope.
 */
#include "PropertySheetTestFixture.h"
#include "controls/PropertySheetDocuments.h"
#include "controls/frmColor.h"
#include "core/modGDI.h"
#include "platform/UiSeam.h"
#include "tests/support/TestEnvironment.h"

#include <QFile>
#include <QFileDialog>
#include <QScreen>

namespace {

// Answers the sheet's document queries with whatever count and current file name the test puts in
// its two public fields.
class FakeDocuments : public PropertySheetDocuments {
public:
    int count = 0;
    QString current;
    int Count() const override { return count; }
    QString CurrentFileName() const override { return current; }
};

// A documentFile holding a slash is appended to the temporary site folder; one without a slash,
// like Untitled1.html, is handed over as it stands.
struct BrowseCase {
    const char* name;
    int documents;
    QString documentFile; // below the site folder
    QString caption;
    QString expected; // with {site} for the site folder
};

} // namespace

class FileBrowse : public PropertySheetFixture, public ::testing::WithParamInterface<BrowseCase> {};

// Builds a site folder with img and docs beneath it and an empty img/logo.gif, so the path the
// dialog returns names a real file.
TEST_P(FileBrowse, GivesAPathRelativeToTheCurrentDocument) {
    const BrowseCase& c = GetParam();
    const QString site = testenv::makeTempDir("site");
    QDir(site).mkpath("img");
    QDir(site).mkpath("docs");
    const QString chosen = site + "/img/logo.gif";
    // Opening for writing creates the empty file; the QFile temporary closes it when the statement
    // ends.
    QFile(chosen).open(QIODevice::WriteOnly);
    FakeDocuments documents;
    documents.count = c.documents;
    documents.current = c.documentFile.contains('/') ? site + c.documentFile : c.documentFile;
    setPropertySheetDocuments(&documents);
    platform::ScriptedUi ui;
    // Selects the prepared file and accepts, so the sheet receives exactly that path.
    ui.onDialog([&](QDialog& dialog) {
        static_cast<QFileDialog&>(dialog).selectFile(chosen);
        return int(QDialog::Accepted);
    });

    sheet->Clear();
    sheet->setTagName("X");
    sheet->Add(ptFile, c.caption, "", "Attributes");
    sheet->Refresh();
    select(c.caption);
    clickButton1();
    // Reset before any assertion: documents is a local, and a failing ASSERT would otherwise
    // return with the sheet still holding its address.
    setPropertySheetDocuments(nullptr);

    EXPECT_EQ(ui.dialogNames(), QStringList({"FileDialog"}));
    // {site} is replaced at run time because the temporary folder's path is not known when the
    // cases are written.
    const QString expected = QString(c.expected).replace("{site}", site);
    EXPECT_EQ(sheet->Value(c.caption).toStdString(), expected.toStdString());
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(QApplication::focusWidget(), focusHolder());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FileBrowse,
    ::testing::Values(BrowseCase{"sibling", 1, "/docs/page.html", "SRC", "../img/logo.gif"},
                      BrowseCase{"sameFolder", 2, "/img/page.html", "SRC", "logo.gif"},
                      BrowseCase{"parent", 1, "/page.html", "SRC", "img/logo.gif"},
                      BrowseCase{"fileCaption", 1, "/docs/page.html", "File", "../img/logo.gif"},
                      BrowseCase{"noDocument", 0, "/docs/page.html", "SRC", "{site}/img/logo.gif"},
                      BrowseCase{"neverSaved", 1, "Untitled1.html", "SRC", "file://{site}/img/logo.gif"},
                      BrowseCase{"neverSavedFile", 1, "Untitled1.html", "File", "{site}/img/logo.gif"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PropertySheetFixture, CancelledFileDialogChangesNothing) {
    platform::ScriptedUi ui; // no handler: the dialog is cancelled
    fillImg();
    select("SRC");
    clickButton1();
    EXPECT_EQ(ui.dialogNames().size(), 1);
    EXPECT_EQ(sheet->Value("SRC"), "a.gif");
    EXPECT_TRUE(changes.empty());
}

// The first handler accepts green; the second marks the next popup aborted, which must leave the
// value and the change count as they were.
TEST_F(PropertySheetFixture, ColourPopupSetsValueAndColour) {
    platform::ScriptedUi ui;
    QPoint popupAt;
    ui.onDialog([&](QDialog& dialog) {
        auto& popup = static_cast<frmColor&>(dialog);
        popupAt = popup.pos();
        popup.Aborted = false;
        popup.ColorString = "#00FF00";
        return int(QDialog::Accepted);
    });
    ui.onDialog([&](QDialog& dialog) {
        static_cast<frmColor&>(dialog).Aborted = true;
        return int(QDialog::Rejected);
    });
    fillImg();
    select("BORDERCOLOR");
    clickButton1();
    EXPECT_EQ(sheet->Value("BORDERCOLOR"), "#00FF00");
    // Color keeps red in the low byte (the model test turns #102030 into 0x302010); pure green
    // sits in the middle byte either way.
    EXPECT_EQ(item("BORDERCOLOR").Color, 0x00FF00);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].Output.mid(changes[0].Offset, changes[0].OffsetLength), "BORDERCOLOR=#00FF00");
    const QPoint control = sheet->mapToGlobal(QPoint(0, 0));
    // The popup opens directly under the row: its global top is the sheet's origin plus the row's
    // Bottom.
    EXPECT_EQ(popupAt.y(), control.y() + item("BORDERCOLOR").Bottom);

    clickButton1(); // aborted
    EXPECT_EQ(sheet->Value("BORDERCOLOR"), "#00FF00");
    EXPECT_EQ(changes.size(), 1u);
    EXPECT_EQ(QApplication::focusWidget(), focusHolder());
}

TEST_F(PropertySheetFixture, ColourPopupOpensAboveARowNearTheScreenBottom) {
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // Puts the window 250 pixels above the screen's lower edge, leaving too little room under
    // BORDERCOLOR; qWait lets the move take effect.
    window.move(0, screen.height() - 250);
    QTest::qWait(1);
    platform::ScriptedUi ui;
    QRect popupRect;
    ui.onDialog([&](QDialog& dialog) {
        popupRect = QRect(dialog.pos(), dialog.size());
        return int(QDialog::Rejected);
    });
    fillImg();
    sheet->setColorAlignLeft(true);
    select("BORDERCOLOR");
    clickButton1();
    const QPoint control = sheet->mapToGlobal(QPoint(0, 0));
    // Window managers may refuse the move; if the popup would still fit below the row, the upward
    // case was never reached, so the test is skipped rather than failed.
    if (control.y() + item("BORDERCOLOR").Bottom + popupRect.height() <= screen.height())
        GTEST_SKIP() << "the window manager kept the window away from the screen bottom";
    // QRect::bottom() is the last pixel row, so bottom() + 1 equal to the row's Top means the
    // popup ends right above the row.
    EXPECT_EQ(popupRect.bottom() + 1, control.y() + item("BORDERCOLOR").Top);
    // With setColorAlignLeft the popup's left edge sits one pixel right of the name/value divider.
    EXPECT_EQ(popupRect.left(), control.x() + sheet->geometryOfLastRepaint().divider + 1);
}

TEST_F(PropertySheetFixture, ColourTextThatNamesNoColourKeepsTheTextAndTakesTheWindowColour) {
    fillImg();
    select("BORDERCOLOR");
    QTest::keyClicks(focusHolder(), "sunset");
    key(Qt::Key_Return);
    EXPECT_EQ(sheet->Value("BORDERCOLOR"), "sunset");
    EXPECT_EQ(item("BORDERCOLOR").Color, modGDI::GetSystemColor(modGDI::COLOR_WINDOW));
}

// The host answers later, once its editor has ended: the answer goes into
// the row it was asked for, whichever row is selected by then.
TEST_F(PropertySheetFixture, EditStyleHandsTheTextToTheHostAndCommitsItsAnswer) {
    fillImg();
    QString seen;
    QObject::connect(sheet, &PropertySheet::EditStyle, [&](const QString& styleText) { seen = styleText; });
    select("STYLE");
    clickButton1();
    // The click only emits EditStyle with STYLE's current, empty text; nothing is committed until
    // StyleEdited brings the answer.
    EXPECT_EQ(seen, "");
    EXPECT_TRUE(changes.empty());
    select("BORDERCOLOR");
    sheet->StyleEdited("color: red");
    EXPECT_EQ(sheet->Value("STYLE"), "color: red");
    // BORDERCOLOR keeps its Red, showing the answer bypassed the row that is now selected.
    EXPECT_EQ(sheet->Value("BORDERCOLOR"), "Red");
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].Output.mid(changes[0].Offset, changes[0].OffsetLength), "STYLE=\"color: red\"");
}

// Builds its own window and sheet in the StyleEditor variant instead of using the fixture.
TEST(PropertySheetVariants, StyleEditorListsForStyleRowsAndBrowsesFullPaths) {
    QWidget window;
    window.resize(300, 300);
    PropertySheet sheet(&window, PropertySheetVariant::StyleEditor);
    sheet.setGeometry(0, 0, 300, 300);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window, testenv::kWaitMs));
    bool editStyleRaised = false;
    QObject::connect(&sheet, &PropertySheet::EditStyle, [&](const QString&) { editStyleRaised = true; });
    sheet.Add(ptStyle, "border-style", "", "Box Model", "none|solid|dotted");
    sheet.Add(ptFile, "background-image", "", "Box Model");
    sheet.Refresh();
    sheet.setSelectedItem("BORDER-STYLE"); // hidden: every category starts folded
    EXPECT_EQ(sheet.SelectedItem(), "");
    // A click at x 7 in the first row's margin unfolds Box Model, so its rows can be selected.
    QTest::mouseClick(&sheet, Qt::LeftButton, {}, QPoint(7, 5));
    sheet.setSelectedItem("BORDER-STYLE");
    // The selection is set by the upper-case name, yet SelectedItem reports the caption as it was
    // added.
    ASSERT_EQ(sheet.SelectedItem(), "border-style");
    // Clicks the middle of the first button as the sheet last painted it.
    const auto click = [&sheet] {
        const auto& b = sheet.paintState().button1;
        QTest::mouseClick(&sheet, Qt::LeftButton, {}, QPoint((b.left + b.right) / 2, (b.top + b.bottom) / 2));
    };
    EXPECT_EQ(sheet.paintState().button1.glyph, 1);
    // A style row in this variant opens the drop-down built from its three pipe-separated entries
    // and emits no EditStyle.
    click();
    auto* list = sheet.findChild<QListWidget*>("lstDropDown");
    EXPECT_TRUE(list->isVisible());
    EXPECT_EQ(list->count(), 3);
    EXPECT_FALSE(editStyleRaised);
    QTest::keyClick(list, Qt::Key_Escape);

    FakeDocuments documents;
    documents.count = 1;
    // The document's folder is unrelated to the chosen file, and the row must still receive the
    // chosen file's full path unchanged.
    documents.current = "/site/docs/page.html";
    setPropertySheetDocuments(&documents);
    platform::ScriptedUi ui;
    const QString chosen = testenv::makeTempDir("css") + "/back.png";
    QFile(chosen).open(QIODevice::WriteOnly);
    ui.onDialog([&](QDialog& dialog) {
        static_cast<QFileDialog&>(dialog).selectFile(chosen);
        return int(QDialog::Accepted);
    });
    sheet.setSelectedItem("BACKGROUND-IMAGE");
    click();
    setPropertySheetDocuments(nullptr);
    EXPECT_EQ(sheet.Value("background-image"), chosen);
}

// The EditStyle handler rebuilds the grid, so the row the answer was asked for is gone;
// StyleEdited must then leave the new grid alone, which holds two rows (the Attributes category
// and HREF), and record no change.
TEST_F(PropertySheetFixture, HostRefillingTheGridWhileAnEditorIsOpenLosesNothing) {
    fillImg();
    QObject::connect(sheet, &PropertySheet::EditStyle, [&](const QString&) {
        sheet->Clear();
        sheet->Add(ptText, "HREF", "", "Attributes", "", "x.html");
        sheet->setSelectedItem("HREF");
    });
    select("STYLE");
    clickButton1();
    sheet->StyleEdited("color: red");
    EXPECT_EQ(sheet->Count(), 2);
    EXPECT_EQ(sheet->Value("HREF"), "x.html");
    EXPECT_TRUE(changes.empty());
}
