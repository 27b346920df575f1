#include "Dev/TQMapper/MapModel.h"
#include "core/Settings.h"
#include "platform/UiSeam.h"
#include "tests/mapper/MapperTestSupport.h"
#include "tests/support/TestEnvironment.h"

#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

class RealMapTest : public ::testing::Test {
protected:
    void SetUp() override { modMain::BindSettings(platform::Program::TQMapper); }

    static void addRect(MapModel& model, MapPoint a, MapPoint b) {
        model.DrawShape = ShapeRect;
        model.DrawPoints[1] = a;
        model.DrawPoints[2] = b;
        model.CommitArea();
    }

    platform::ScriptedUi ui;
};

// A page's MAP as people write them (TITLE, CLASS and data attributes,
// single quotes, attributes on lines of their own, a default area) is read
// and written back with nothing lost, as an outside HTML parser reads both.
TEST_F(RealMapTest, APagesMapComesBackWithEverythingItHeld) {
    const QString input = testenv::sourceDir() + QStringLiteral("/mapper/fixtures/campus.html");
    QFile file(input);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    MapModel model;
    model.ParseMapSource(QString::fromUtf8(file.readAll()));
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_EQ(ListRows(model),
              QStringList({"Rect (10,10)-(120,80)", "Circle (300,200), Rad=45",
                           "Poly (400,50), (480,60), (460,140), (390,120)", "Rect (500,300)-(590,390)",
                           "Rect (0,300)-(80,390)", "Default "}));
    for (const char* outputCase : {"Upper", "Lower"}) {
        modMain::SaveRegEntry(2000, "OutputCase", outputCase);
        const QString written = model.GetMapSource();
        const QString output = testenv::makeTempDir(QStringLiteral("written")) + QStringLiteral("/out.html");
        ASSERT_TRUE(testenv::writeFile(output, written.toUtf8()));
        QProcess compare;
        compare.start(QStringLiteral("/usr/bin/python3"),
                      {testenv::sourceDir() + QStringLiteral("/mapper/map_attributes.py"), input, output});
        ASSERT_TRUE(compare.waitForFinished(testenv::kWaitMs));
        EXPECT_EQ(compare.exitCode(), 0)
            << compare.readAllStandardOutput().toStdString() << written.toStdString();
        MapModel again;
        again.ParseMapSource(written);
        EXPECT_EQ(again.GetMapSource(), written) << "a second round changes nothing";
    }
}

// A "<" in a value is written so that it cannot start a tag: text holding
// "<AREA" comes back as text, and the real areas after it stay.
TEST_F(RealMapTest, ValuesHoldingTagsComeBackAsValues) {
    MapModel model;
    model.Map.Name = "m";
    model.Map.Others = {{"title", "see <AREA SHAPE=rect COORDS=\"0,0,9,9\" HREF=x>", true}};
    addRect(model, {1, 2}, {3, 4});
    model.Area(1).Alt = "a <AREA shape=circle coords='1,1,1'> b";
    model.Area(1).OnClick = "if (a<b) go()";
    addRect(model, {5, 6}, {7, 8});
    model.Area(2).Href = "real.html";
    const QString written = model.GetMapSource();
    MapModel again;
    again.ParseMapSource(written);
    EXPECT_EQ(ListRows(again), ListRows(model)) << written.toStdString();
    EXPECT_EQ(again.Map.Name, "m");
    ASSERT_EQ(again.Map.Others.size(), 1);
    EXPECT_EQ(again.Map.Others[0].value, model.Map.Others[0].value);
    EXPECT_EQ(again.Area(1).Alt, model.Area(1).Alt);
    EXPECT_EQ(again.Area(1).OnClick, model.Area(1).OnClick);
    EXPECT_EQ(again.Area(2).Href, "real.html");
    EXPECT_TRUE(ui.messages().empty());

    // Another program's map with a raw "<AREA" inside a quoted value.
    MapModel other;
    other.ParseMapSource("<map name=m title=\"<AREA shape=rect coords=0,0,9,9>\">"
                         "<area shape=rect coords=1,2,3,4 href=real.html></map>");
    EXPECT_EQ(ListRows(other), QStringList({"Rect (1,2)-(3,4)"}));
    EXPECT_EQ(other.Area(1).Href, "real.html");
    EXPECT_EQ(other.Map.Others, (OtherAttributes{{"title", "<AREA shape=rect coords=0,0,9,9>", true}}));
}

// HTML folds the ASCII letters of a name alone: names that differ in other
// letters stay apart through a save and a reading, and none turns into
// another attribute the map knows.
TEST_F(RealMapTest, NamesFoldTheirAsciiLettersOnly) {
    for (const MapSourceWriter::OutputCase outputCase :
         {MapSourceWriter::OutputCase::Upper, MapSourceWriter::OutputCase::Lower}) {
        MapModel model;
        model.Map.Name = "m";
        model.Map.Others = {{QStringLiteral("data-café"), "1", true},
                            {QStringLiteral("data-cafÉ"), "2", true}};
        addRect(model, {1, 2}, {3, 4});
        model.Area(1).Others = {{QStringLiteral("ıd"), "x", true}};
        const QString written = MapSourceWriter::MapSource(model.Map, model.Areas(), outputCase);
        MapModel again;
        again.ParseMapSource(written);
        ASSERT_EQ(again.Map.Others.size(), 2) << written.toStdString();
        EXPECT_EQ(again.Map.Others[0].value, "1");
        EXPECT_EQ(again.Map.Others[1].value, "2");
        EXPECT_EQ(again.Area(1).Id, QString()) << written.toStdString();
        ASSERT_EQ(again.Area(1).Others.size(), 1) << written.toStdString();
        EXPECT_EQ(again.Area(1).Others[0].value, "x");
    }
}

} // namespace
