// The Area Properties sheet in the running editor: what it shows of the
// selected area, what an edit writes back, and the STYLE value's trip
// through the style-sheet editor.
#include "Dev/TQMapper/AreaProperties.h"

#include "core/RecoveryCopies.h"
#include "core/StyleExchange.h"
#include "platform/RegularFile.h"
#include "tests/mapper/MapperWindowFixture.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TypeAhead.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QProcess>

namespace {

const char* const kFullArea =
    "<MAP NAME=\"full\">\r\n"
    "\t<AREA SHAPE=\"Rect\" COORDS=\"10, 10, 60, 40\" HREF=\"a.html\" ID=\"i\" ALT=\"a &quot;b&quot; > c\" "
    "NAME=\"n\" NOHREF onBlur=\"b()\" onClick=\"if (a > b) go()\" onDblClick=\"d()\" onFocus=\"f()\" "
    "onHelp=\"h()\" onKeyDown=\"kd()\" onKeyPress=\"kp()\" onKeyUp=\"ku()\" onMouseDown=\"md()\" "
    "onMouseMove=\"mm()\" onMouseOut=\"window.status = ''\" onMouseOver=\"window.status = 'over'\" "
    "onMouseUp=\"mu()\" STYLE=\"color: red\" TARGET=\"_top\">\r\n"
    "\t<AREA SHAPE=\"Circle\" COORDS=\"100, 60, 20\" HREF=\"b.html\">\r\n"
    "</MAP>";

class AreaPropertiesTest : public MapperWindowTest {
protected:
    void SetUp() override {
        MapperWindowTest::SetUp();
        startWithTheSheet();
    }
    // The editor started on the map, the sheet shown.
    void startWithTheSheet() {
        ASSERT_TRUE(testenv::writeFile(mapPath, kFullArea));
        start(mapPath);
        if (!window->PS()->isVisibleTo(window.get()))
            window->ExecuteCommand("Area Properties");
        window->show();
        activate();
    }

    // A click on row `index` of the area list.
    void selectArea(int index) {
        QTreeWidgetItem* row = window->lvwAreas()->topLevelItem(index - 1);
        window->lvwAreas()->clearSelection();
        row->setSelected(true);
        window->lvwAreas()->setCurrentItem(row);
        window->lvwAreas_ItemClick();
    }

    PropertySheet& sheet() const { return *window->PS(); }
    const clsPropertyItem& item(const QString& caption) const {
        return sheet().model().item(sheet().model().find(caption));
    }
    // A value committed in the sheet as the user commits one.
    void commit(const QString& caption, const QString& value) {
        sheet().setValue(caption, value);
        sheet().RaiseChange();
    }
    MapArea& area(int index) { return window->Model().Area(index); }
    // A click on the name of a row the sheet shows.
    void clickRow(const QString& caption) {
        const clsPropertyItem& row = item(caption);
        QTest::mouseClick(window->PS(), Qt::LeftButton, {}, QPoint(30, (row.Top + row.Bottom) / 2));
    }
    QString message() const { return window->Panel("Message")->text(); }
    // The STYLE row's button on the selected area: its value goes to the
    // editor, and the window goes on until the editor has ended.
    void editStyle(const std::function<void()>& meanwhile = {}) {
        clickRow("Style");
        const PropertySheetButton& button = sheet().paintState().button1;
        QTest::mouseClick(window->PS(), Qt::LeftButton, {},
                          QPoint((button.left + button.right) / 2, (button.top + button.bottom) / 2));
        EXPECT_TRUE(StyleExchange::Editing());
        if (meanwhile)
            meanwhile();
        EXPECT_TRUE(QTest::qWaitFor([] { return !StyleExchange::Editing(); }, testenv::kWaitMs));
    }
};

QString exchangeFile() {
    return StyleExchange::OfRunningProgram({}).ExchangeFile();
}

// A script standing in for the style-sheet editor, in a folder of its own.
QString standInEditor(const QByteArray& body) {
    const QString folder = testenv::makeTempDir("style editor") + "/";
    QFile file(folder + "tqstyleeditor");
    file.open(QIODevice::WriteOnly);
    file.write("#!/bin/sh\nexchange='" + exchangeFile().toUtf8() + "'\n" + body);
    file.close();
    file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
    return folder;
}

} // namespace

TEST_F(AreaPropertiesTest, WithNoAreaSelectedTheSheetIsEmptyAndTheStatusStays) {
    EXPECT_EQ(sheet().Count(), 0);
    window->Panel("Message")->setText("as it was");
    window->FillAreaProperties();
    EXPECT_EQ(sheet().Count(), 0);
    EXPECT_EQ(message(), "as it was");
    EXPECT_EQ(sheet().NoItemsMessage(), "");
}

TEST_F(AreaPropertiesTest, TheFirstFillShowsEveryRowOfTheArea) {
    selectArea(1);
    EXPECT_EQ(message(), window->Model().GetAreaTag(1));
    EXPECT_EQ(sheet().TagName(), "AREA");
    struct Expected {
        const char* caption;
        int type;
        const char* value;
    };
    const Expected expected[] = {
        {"Attributes", ptCategory, ""},
        {"Alt", ptText, "a \"b\" > c"},
        {"Coords", ptReadOnly, "10, 10, 60, 40"},
        {"Id", ptText, "i"},
        {"HREF", ptURL, "a.html"},
        {"Name", ptText, "n"},
        {"NoHREF", ptFlag, "[Specify]"},
        {"Shape", ptReadOnly, "Rect"},
        {"Style", ptStyle, "color: red"},
        {"Target", ptTextSuggest, "_top"},
        {"Events", ptCategory, ""},
        {"onBlur", ptText, "b()"},
        {"onClick", ptText, "if (a > b) go()"},
        {"onDblClick", ptText, "d()"},
        {"onFocus", ptText, "f()"},
        {"onHelp", ptText, "h()"},
        {"onKeyDown", ptText, "kd()"},
        {"onKeyPress", ptText, "kp()"},
        {"onKeyUp", ptText, "ku()"},
        {"onMouseDown", ptText, "md()"},
        {"onMouseMove", ptText, "mm()"},
        {"onMouseOut", ptTextSuggest, "window.status = ''"},
        {"onMouseOver", ptTextSuggest, "window.status = 'over'"},
        {"onMouseUp", ptText, "mu()"},
    };
    ASSERT_EQ(sheet().Count(), int(std::size(expected)));
    for (int n = 1; n <= sheet().Count(); ++n) {
        const clsPropertyItem& row = sheet().model().item(n);
        const Expected& e = expected[n - 1];
        EXPECT_EQ(row.Caption, e.caption);
        EXPECT_EQ(row.PropertyType, e.type) << e.caption;
        EXPECT_EQ(row.Value, e.value) << e.caption;
        EXPECT_FALSE(row.Desc.isEmpty()) << e.caption;
    }
    EXPECT_TRUE(item("Attributes").Expanded);
    EXPECT_FALSE(item("Events").Expanded);
    EXPECT_FALSE(item("onMouseOver").Visible);
    EXPECT_EQ(item("Target").DefaultItems, "_blank|_parent|_self|_top");
    EXPECT_EQ(item("onMouseOver").DefaultItems, "|window.status = 'message'");
    EXPECT_EQ(item("onMouseOut").DefaultItems, "|window.status = ''");

    // Lower-case output reads the same.
    modMain::SaveRegEntry("General", "OutputCase", "Lower");
    selectArea(2);
    selectArea(1);
    EXPECT_TRUE(message().startsWith("<area shape=\"Rect\" coords="));
    EXPECT_EQ(sheet().Value("onClick"), "if (a > b) go()");
    EXPECT_EQ(sheet().Value("NoHREF"), "[Specify]");
}

// Every row the sheet edits, written back and read again: quotes and ">"
// survive, an emptied row empties its field, NoHREF goes on and off.
TEST_F(AreaPropertiesTest, AnEditRewritesEveryFieldAndTheNextFillShowsIt) {
    selectArea(2);
    const int before = window->lvwAreas()->topLevelItemCount();
    struct Edit {
        const char* caption;
        QString value;
    };
    const QString tricky = "say \"hi\" & x > y; '\"'";
    const std::vector<Edit> edits = {
        {"Alt", "a > b"},
        {"Id", "id1"},
        {"HREF", "c d.html?x=\"1\""},
        {"Name", "nm"},
        {"Style", "color: red"},
        {"Target", "frame2"},
        {"onBlur", tricky},
        {"onClick", "if (a > b) go()"},
        {"onDblClick", "x"},
        {"onFocus", "x"},
        {"onHelp", "x"},
        {"onKeyDown", "x"},
        {"onKeyPress", "x"},
        {"onKeyUp", "x"},
        {"onMouseDown", "x"},
        {"onMouseMove", "x"},
        {"onMouseOut", "o"},
        {"onMouseOver", "window.status = 'message'"},
        {"onMouseUp", "x"},
    };
    for (const Edit& e : edits)
        commit(e.caption, e.value);
    for (const AreaProperties::Row& row : AreaProperties::Rows()) {
        if (!row.field)
            continue;
        const auto edit = std::find_if(edits.begin(), edits.end(), [&](const Edit& e) {
            return QLatin1String(e.caption) == row.caption;
        });
        ASSERT_NE(edit, edits.end()) << row.caption;
        EXPECT_EQ(area(2).*row.field, edit->value) << row.caption;
    }
    EXPECT_EQ(message(), window->Model().GetAreaTag(2));
    EXPECT_EQ(window->lvwAreas()->topLevelItem(1)->text(2), "c d.html?x=\"1\"");
    EXPECT_EQ(window->lvwAreas()->topLevelItemCount(), before);

    // Read again from the area's tag, every value is as typed.
    selectArea(1);
    selectArea(2);
    for (const Edit& e : edits)
        EXPECT_EQ(sheet().Value(e.caption), e.value) << e.caption;

    // The flag on and off, the status tag following.
    commit("NoHREF", "[Specify]");
    EXPECT_TRUE(area(2).NoHref);
    EXPECT_TRUE(message().contains(" NOHREF"));
    commit("NoHREF", "");
    EXPECT_FALSE(area(2).NoHref);
    EXPECT_FALSE(message().contains("NOHREF"));

    // An emptied row empties its field; shape and coordinates are the
    // mouse's, whatever their rows say.
    commit("Alt", "");
    EXPECT_EQ(area(2).Alt, "");
    commit("Coords", "1, 2, 3");
    commit("Shape", "Rect");
    EXPECT_EQ(area(2).ShapeType, ShapeCircle);
    EXPECT_EQ(window->Model().GetCoordText(2, false), "100, 60, 20");
}

// Attribute names written inside a script are part of the script.
TEST_F(AreaPropertiesTest, NamesInsideAValueAreNoAttributes) {
    selectArea(2);
    const QString script = "var id=3; nohref = 1; var name=2";
    commit("onClick", script);
    EXPECT_EQ(area(2).OnClick, script);
    EXPECT_EQ(area(2).Id, "");
    EXPECT_EQ(area(2).Name, "");
    EXPECT_FALSE(area(2).NoHref);
    selectArea(1);
    selectArea(2);
    EXPECT_EQ(sheet().Value("Id"), "");
    EXPECT_EQ(sheet().Value("NoHREF"), "");
    EXPECT_EQ(sheet().Value("onClick"), script);
}

TEST_F(AreaPropertiesTest, AnEditEndsADrawingInProgress) {
    selectArea(1);
    window->ExecuteCommand("Polygon");
    window->picImage_MouseDown(1, 200, 200);
    window->picImage_MouseUp(1, 200, 200);
    window->picImage_MouseDown(1, 220, 200);
    window->picImage_MouseUp(1, 220, 200);
    ASSERT_EQ(window->Model().DrawShape, ShapePoly);
    commit("Alt", "changed");
    EXPECT_EQ(window->Model().DrawShape, ShapeNone);
    EXPECT_FALSE(window->Model().IsDrawing);
    EXPECT_EQ(area(1).Alt, "changed");
    EXPECT_EQ(window->Model().AreaCount(), 2);
}

// While the selected area changes, the rows stay: the selected row, the
// folded categories, and the edit box, which shows the new area's value so
// that leaving the row later writes nothing of the old area into the new.
// A value typed into a row without Enter is part of the map that Save
// writes and that an ending (a logout) keeps without a question.
TEST_F(AreaPropertiesTest, AValueTypedWithoutEnterIsSavedAndKept) {
    recorded.clear(); // Save runs
    for (const char* how : {"Save", "ending"}) {
        SCOPED_TRACE(how);
        startWithTheSheet();
        selectArea(1);
        clickRow("HREF");
        QLineEdit* edit = sheet().findChild<QLineEdit*>("txtVisible");
        ASSERT_TRUE(edit->isVisible());
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, "typed.html");
        QByteArray written;
        if (how == std::string("Save")) {
            ui.onDialog([this](QDialog& dialog) {
                dynamic_cast<QFileDialog&>(dialog).selectFile(mapPath);
                return int(QDialog::Accepted);
            });
            ui.answer(platform::vbYes); // overwrite
            window->ExecuteCommand("Save Image Map");
            written = platform::ReadRegularFile(mapPath);
        } else {
            const int asked = int(ui.messages().size());
            EXPECT_TRUE(window->KeepWorkAndClose());
            EXPECT_EQ(int(ui.messages().size()), asked) << "an ending asks nothing";
            const QDir kept(modMain::RecoveryFolder(platform::Program::TQMapper));
            const QStringList copies = kept.entryList(QDir::Files);
            ASSERT_EQ(copies.size(), 1);
            written = platform::ReadRegularFile(kept.filePath(copies[0]));
        }
        EXPECT_TRUE(written.contains("HREF=\"typed.html\"")) << written.toStdString();
    }
}

TEST_F(AreaPropertiesTest, RowsStayWhileTheSelectionChanges) {
    selectArea(1);
    clickRow("HREF");
    ASSERT_EQ(sheet().SelectedItem(), "HREF");
    QLineEdit* edit = sheet().findChild<QLineEdit*>("txtVisible");
    ASSERT_TRUE(edit->isVisible());
    EXPECT_EQ(edit->text(), "a.html");
    const clsPropertyItem* first = &sheet().model().item(1);
    // The user picks the other area in the list, then another row.
    window->lvwAreas()->setFocus();
    selectArea(2);
    EXPECT_EQ(&sheet().model().item(1), first);
    EXPECT_EQ(sheet().SelectedItem(), "HREF");
    EXPECT_FALSE(item("Events").Expanded);
    EXPECT_EQ(sheet().Value("Alt"), "");
    EXPECT_EQ(sheet().Value("NoHREF"), "");
    clickRow("Id");
    EXPECT_EQ(sheet().SelectedItem(), "Id");
    EXPECT_EQ(area(2).Href, "b.html");
    EXPECT_EQ(area(1).Href, "a.html");

    // No selection empties the sheet; the next fill builds the rows again.
    window->lvwAreas()->clearSelection();
    window->FillAreaProperties();
    EXPECT_EQ(sheet().Count(), 0);
    selectArea(1);
    EXPECT_EQ(sheet().Count(), 24);
}

// The last row may show only in part above the description: a click on it
// selects that row, brings it into view, and what is typed next goes there.
TEST_F(AreaPropertiesTest, AClickOnTheHalfShownLastRowEditsThatRow) {
    selectArea(1);
    clickRow("Alt");
    const PropertySheetGeometry before = sheet().geometryOfLastRepaint();
    const int R = before.R;
    sheet().resize(sheet().width(), before.H + 1 - before.D + 9 * R + R / 2);
    QApplication::processEvents();
    const PropertySheetGeometry g = sheet().geometryOfLastRepaint();
    ASSERT_EQ(g.laidOut.size(), 10u);
    const clsPropertyItem& half = sheet().model().item(g.laidOut.back());
    ASSERT_EQ(half.Caption, "Target");
    ASSERT_GT(half.Bottom, g.D);
    QTest::mouseClick(window->PS(), Qt::LeftButton, {}, QPoint(30, half.Top + R / 4));
    EXPECT_EQ(sheet().SelectedItem(), "Target");
    EXPECT_LE(item("Target").Bottom, sheet().geometryOfLastRepaint().D);
    QTest::keyClicks(QApplication::focusWidget(), "_blank");
    press(Qt::Key_Return);
    EXPECT_EQ(area(1).Target, "_blank");
    EXPECT_EQ(area(1).Alt, "a \"b\" > c");
}

// A value far longer than a line edit holds by default comes back whole
// after its row has been selected and left.
TEST_F(AreaPropertiesTest, AHundredThousandCharacterValueIsKeptWhole) {
    selectArea(1);
    const QString longText = QString(100000, u'x');
    commit("Alt", longText);
    EXPECT_EQ(area(1).Alt, longText);
    clickRow("Alt");
    clickRow("Id");
    EXPECT_EQ(area(1).Alt, longText);
    selectArea(2);
    selectArea(1);
    EXPECT_EQ(sheet().Value("Alt"), longText);
}

// The STYLE row's button through stand-in editors: the file is handed over,
// read back when there is something to read, and never left behind.
TEST_F(AreaPropertiesTest, EditStyleTakesWhatTheEditorSaved) {
    selectArea(1);
    struct Case {
        const char* what;
        QByteArray script;
        QString expected;
    };
    const std::vector<Case> cases = {
        {"saves", "cp \"$exchange\" \"$exchange.seen\"\nprintf 'color : blue ; ' > \"$exchange\"\n",
         "color : blue ;"},
        {"closes without saving", "exit 0\n", "color: red"},
        {"deletes the file", "rm -f \"$exchange\"\n", "color: red"},
        {"empties the file", ": > \"$exchange\"\n", ""},
        {"writes no UTF-8", "printf 'font-family: Caf\\351' > \"$exchange\"\n",
         QString::fromUtf8("font-family: Caf\xc3\xa9")},
    };
    const QString exchange = exchangeFile();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        commit("Style", "color: red");
        window->SetStyleEditorFolder(standInEditor(c.script));
        editStyle();
        EXPECT_EQ(area(1).Style, c.expected);
        EXPECT_EQ(sheet().Value("Style"), c.expected);
        EXPECT_FALSE(QFileInfo::exists(exchange));
    }
    QFile seen(exchange + ".seen");
    ASSERT_TRUE(seen.open(QIODevice::ReadOnly));
    EXPECT_EQ(seen.readAll(), "color: red");
    EXPECT_TRUE(ui.messages().empty());
}

// The window stays live while the editor is open: the value goes into the
// area it was edited for wherever that area now stands, or, should the area
// have been changed or deleted, nowhere, the user told with the value.
TEST_F(AreaPropertiesTest, AnEditedStyleGoesIntoItsAreaWhateverWasDoneMeanwhile) {
    struct Case {
        const char* what;
        std::function<void()> meanwhile;
        bool written;
    };
    const auto deleteArea = [this](int index) {
        selectArea(index);
        window->ExecuteCommand("Delete");
        EXPECT_EQ(window->Model().AreaCount(), 1);
    };
    const std::vector<Case> cases = {
        {"nothing", [] {}, true},
        {"another area selected", [this] { selectArea(1); }, true},
        {"the area before it deleted", [&] { deleteArea(1); }, true},
        {"its ALT changed", [this] { commit("Alt", "changed"); }, false},
        {"the area deleted", [&] { deleteArea(2); }, false},
    };
    // The areas by their addresses: a.html has a style, b.html none.
    const auto styleOf = [this](const QString& href) -> std::optional<QString> {
        for (const MapArea& a : window->Model().Areas())
            if (a.Href == href)
                return a.Style;
        return std::nullopt;
    };
    std::erase_if(recorded, [](const char* name) { return QLatin1String(name) == "Delete"; });
    const QString exchange = exchangeFile();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        startWithTheSheet();
        ui.answer(platform::vbOK);
        const size_t told = ui.messages().size();
        window->SetStyleEditorFolder(standInEditor(
            "i=0\nwhile [ ! -e \"$exchange.close\" ] && [ $i -lt 2400 ]; do sleep 0.05; i=$((i+1)); done\n"
            "mv \"$exchange.close\" \"$exchange\"\n"));
        selectArea(2);
        editStyle([&] {
            c.meanwhile();
            EXPECT_TRUE(StyleExchange::Editing()) << "the window went on while the editor was open";
            EXPECT_TRUE(testenv::writeFile(exchange + ".close", "color: green"));
        });
        if (styleOf("a.html")) {
            EXPECT_EQ(styleOf("a.html"), "color: red");
        }
        if (c.written) {
            EXPECT_EQ(styleOf("b.html"), "color: green");
            EXPECT_EQ(area(window->Model().SelectedArea).Href, "b.html");
            EXPECT_EQ(sheet().Value("Style"), "color: green");
            EXPECT_EQ(ui.messages().size(), told);
        } else {
            EXPECT_NE(styleOf("b.html"), "color: green");
            ASSERT_EQ(ui.messages().size(), told + 1);
            EXPECT_EQ(
                ui.messages().back().prompt,
                "The style was not written into the area, as the area was changed or deleted meanwhile. "
                "The style edited was:\n\ncolor: green");
        }
    }
}

TEST_F(AreaPropertiesTest, AnEditorThatCannotStartIsNamedAndTheStyleKept) {
    selectArea(1);
    const QString folder = testenv::makeTempDir("no editor") + "/";
    window->SetStyleEditorFolder(folder);
    ui.answer(platform::vbOK);
    window->PS_EditStyle("color: red");
    EXPECT_FALSE(StyleExchange::Editing());
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].prompt,
              "The style editor (" + folder +
                  "tqstyleeditor) could not be started, so the style is left as it was.");
    EXPECT_FALSE(QFileInfo::exists(exchangeFile()));
    EXPECT_EQ(area(1).Style, "color: red");
}

// The real style-sheet editor, started in single-line mode beside the tests
// and ended without saving: the value comes back as it went.
TEST(RealStyleEditor, ClosedWithoutSavingKeepsTheValue) {
    const QString folder = QCoreApplication::applicationDirPath() + "/";
    ASSERT_TRUE(QFileInfo(folder + "tqstyleeditor").isExecutable());
    bool ranUntilClosed = false;
    const StyleExchange exchange(
        QFileInfo(exchangeFile()).path() + "/", folder,
        [&](const QString& program, const QStringList& arguments, QObject&,
            const std::function<void()>& ended) {
            QProcess editor;
            editor.setProcessChannelMode(QProcess::ForwardedChannels);
            editor.start(program, arguments);
            if (!editor.waitForStarted(-1))
                return false;
            // Still up after a while: it loaded the value and waits for the user.
            ranUntilClosed = !editor.waitForFinished(5000);
            editor.terminate();
            editor.waitForFinished(-1);
            ended();
            return true;
        },
        [](const QString&) {});
    QObject context;
    QString edited;
    EXPECT_TRUE(exchange.EditStyle("color: red; margin: 0", context, [&](const QString& v) { edited = v; }));
    EXPECT_EQ(edited, "color: red; margin: 0");
    EXPECT_TRUE(ranUntilClosed);
    EXPECT_FALSE(QFileInfo::exists(exchange.ExchangeFile()));
}

// Keys typed faster than the editor answers reach the sheet's rows and every
// box of the window in the order typed.
TEST_F(AreaPropertiesTest, KeysTypedAheadArriveInOrder) {
    selectArea(2);
    clickRow("HREF");
    ASSERT_EQ(sheet().SelectedItem(), "HREF");
    TypeAhead(sheet(), "green.html\r");
    EXPECT_EQ(sheet().Value("HREF"), "green.html");
    EXPECT_EQ(area(2).Href, "green.html");
    const TypeAheadReport typed = TypeIntoEveryBox(*window, "gr33n");
    EXPECT_EQ(typed.typedInto, QStringList({"QLineEdit txtFocus"}));
    EXPECT_EQ(typed.outOfOrder, QStringList());
    EXPECT_EQ(typed.emojiLost, QStringList());
}
