/*
 * Exercises MapModel: committing and cancelling drawn shapes, the area limit, reading HTML map
 * source into areas and map attributes with warnings, and writing source back. The fixture binds
 * the mapper's settings and records the model's view calls in order through RecordingView. It
 * collects message boxes through a ScriptedUi. Cases that need their own model make a fresh
 * ScriptedUi and MapModel together and read that ui's messages. ListRows gives each area as the
 * one-line text the checks compare. Broken and enormous inputs check that reading drops bad areas
 * under one combined warning and keeps the rest.
 */
#include "Dev/TQMapper/MapModel.h"

#include "core/Settings.h"
#include "platform/UiSeam.h"
#include "tests/mapper/MapperTestSupport.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace {

class MapModelTest : public ::testing::Test {
protected:
    // Bound before each test, so the OutputCase entries that later tests store go to the mapper's
    // settings.
    void SetUp() override { modMain::BindSettings(platform::Program::TQMapper); }

    // Turns drawing on while the points are set and off again, so CommitArea sees a finished shape
    // with drawing already off.
    void drawRect(MapPoint a, MapPoint b) {
        model.IsDrawing = true;
        model.DrawShape = ShapeRect;
        model.DrawPoints[1] = a;
        model.DrawPoints[2] = b;
        model.IsDrawing = false;
        model.CommitArea();
    }

    QStringList warnings() const {
        QStringList out;
        for (const platform::MessageRequest& m : ui.messages())
            out << m.prompt;
        return out;
    }

    platform::ScriptedUi ui;
    RecordingView view;
    // Declared after view and ui, so both exist before the model is built with a pointer to the
    // view.
    MapModel model{&view};
};

} // namespace

TEST_F(MapModelTest, CommitOrdersCornersAddsARowAndLeavesTheSelection) {
    model.SelectedArea = 0;
    // Reversed corners are committed as (10,20)-(110,70).
    drawRect({110, 70}, {10, 20});
    model.SelectedArea = 1;
    // A zero-width rectangle is still committed, with its y values ordered.
    drawRect({5, 9}, {5, 3});
    EXPECT_EQ(ListRows(model), QStringList({"Rect (10,20)-(110,70)", "Rect (5,3)-(5,9)"}));
    EXPECT_EQ(model.SelectedArea, 1);
    EXPECT_EQ(model.DrawShape, ShapeNone);
    // Each commit sets the pointer and refreshes, reports the new area's number, then repaints.
    EXPECT_EQ(view.calls, QStringList({"pointer+refresh", "added 1", "repaint", "pointer+refresh", "added 2",
                                       "repaint"}));
    // A new area starts with no link.
    EXPECT_TRUE(model.Area(2).Href.isEmpty());
}

TEST_F(MapModelTest, PolygonTakesTheBufferWithoutThePointerPoint) {
    model.DrawShape = ShapePoly;
    model.DrawPoints[1] = {1, 1};
    model.DrawPoints[2] = {9, 1};
    model.DrawPoints[3] = {5, 7};
    model.DrawPoints[4] = {100, 100};
    // Four buffered points with a count of 4: the fourth is the pointer point and is not part of
    // the area.
    model.PolyPointCount = 4;
    model.CommitArea();
    ASSERT_EQ(model.AreaCount(), 1);
    EXPECT_EQ(model.Area(1).PointCount, 3);
    EXPECT_EQ(ListRows(model), QStringList({"Poly (1,1), (9,1), (5,7)"}));
    // The box fields are not filled from the polygon's points, whose x values 1 to 9 would give a
    // positive sum.
    EXPECT_EQ(model.Area(1).X1 + model.Area(1).X2, 0);
}

TEST_F(MapModelTest, CancelOnlyActsWhileDrawing) {
    model.DrawShape = ShapeCircle;
    // Not drawing: no view call is made, and the chosen shape stays.
    model.CancelDrawing();
    EXPECT_TRUE(view.calls.isEmpty());
    EXPECT_EQ(model.DrawShape, ShapeCircle);
    model.IsDrawing = true;
    model.DrawPoints[1] = {3, 4};
    model.CancelDrawing();
    EXPECT_FALSE(model.IsDrawing);
    EXPECT_EQ(model.DrawShape, ShapeNone);
    // The points buffer is left as it was; only the drawing state and the shape are reset.
    EXPECT_EQ(model.DrawPoints[1], (MapPoint{3, 4}));
    EXPECT_EQ(view.calls, QStringList({"idle", "pointer", "repaint"}));
    EXPECT_EQ(model.AreaCount(), 0);
}

// kMaxAreas one-pixel rectangles fill the map. The next commit must refuse, clear the shape and
// warn once with an exclamation box.
TEST_F(MapModelTest, TheAreaLimitIsAWarningNotAnOverflow) {
    for (int i = 0; i < kMaxAreas; ++i)
        drawRect({i, 0}, {i + 1, 1});
    ASSERT_EQ(model.AreaCount(), kMaxAreas);
    view.calls.clear();
    model.IsDrawing = false;
    model.DrawShape = ShapeRect;
    EXPECT_FALSE(model.CommitArea());
    EXPECT_EQ(model.AreaCount(), kMaxAreas);
    EXPECT_EQ(model.DrawShape, ShapeNone);
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].style, platform::vbExclamation);
    // Reading stops at the full map with that one warning.
    model.ParseMapSource("<area shape=rect coords=1,2,3,4><area shape=rect coords=1,2,3,4>");
    // Parsing two more areas into the full map adds no area and only one more warning.
    EXPECT_EQ(model.AreaCount(), kMaxAreas);
    EXPECT_EQ(ui.messages().size(), 2u);
}

// Each case gives a source, the rows it must produce and the exact warnings shown.
TEST_F(MapModelTest, ReaderAcceptsWhatItCanAndWarnsAboutTheRest) {
    struct Case {
        const char* source;
        QStringList rows;
        QStringList warnings;
    };
    // Shape words and attribute names match in any case, and circ, Rectangle and POLYGON are taken
    // too. An unquoted COORDS value ends at the first space, so 1, 2, 3, 4 leaves too few numbers.
    // A negative radius is read as its size, and surplus numbers are ignored. A polygon with a
    // lone trailing x keeps its full pairs but warns. The shape word is not trimmed, so "Rect " is
    // unrecognised, while one of only spaces counts as missing.
    const Case cases[] = {
        {"<map><area shape=\"rect\" coords=\"110, 70, 10, 20\"></map>", {"Rect (10,20)-(110,70)"}, {}},
        {"<AREA SHAPE=circle COORDS=100,100,10>", {"Circle (100,100), Rad=10"}, {}},
        {"<AREA SHAPE=circ COORDS=100,100,-10>", {"Circle (100,100), Rad=10"}, {}},
        {"<area shape=Rectangle coords=1,2,3,4,5,6><area Shape=POLYGON coords=0,0,4,0,4,4>",
         {"Rect (1,2)-(3,4)", "Poly (0,0), (4,0), (4,4)"},
         {}},
        {"<AREA SHAPE=RECT COORDS=1,2,3>", {}, {"Too few coordinates in RECT shape."}},
        {"<AREA SHAPE=RECT COORDS=\"1, 2, 3, 4\">", {"Rect (1,2)-(3,4)"}, {}},
        {"<AREA SHAPE=RECT COORDS=1, 2, 3, 4>", {}, {"Too few coordinates in RECT shape."}},
        {"<AREA SHAPE=CIRCLE COORDS=\"1,2\">", {}, {"Too few coordinates in CIRCLE shape."}},
        {"<AREA SHAPE=POLY COORDS=\"1,2,3,4,5\">", {}, {"Too few coordinates in POLY shape."}},
        {"<AREA SHAPE=POLY COORDS=\"1,2,3,4,5,6,\">",
         {"Poly (1,2), (3,4), (5,6)"},
         {"Need another Y-coordinate in POLY shape."}},
        {"<AREA SHAPE=POLY COORDS=\"1,2,3,4,5,6,7\">",
         {"Poly (1,2), (3,4), (5,6)"},
         {"Need another Y-coordinate in POLY shape."}},
        {"<AREA SHAPE=\"Rect \" COORDS=1,2,3,4>", {}, {"Unrecognized shape: Rect "}},
        {"<AREA SHAPE=oval COORDS=1,2,3,4>", {}, {"Unrecognized shape: oval"}},
        {"<AREA COORDS=1,2,3,4>", {}, {"No SHAPE attribute specified:\r\n<AREA COORDS=1,2,3,4>"}},
        {"<AREA SHAPE=\"  \">", {}, {"No SHAPE attribute specified:\r\n<AREA SHAPE=\"  \">"}},
        // An empty piece counts as 0.
        {"<AREA SHAPE=RECT COORDS=\"10.5,11.5,,3.49\">", {"Rect (0,3)-(10,12)"}, {}},
        // Whole numbers up to 2^24 either way are held exactly.
        {"<AREA SHAPE=RECT COORDS=\"16777216,-16777216,16777215,0\">",
         {"Rect (16777215,-16777216)-(16777216,0)"},
         {}},
        {"<AREA SHAPE=default HREF=x><area shape=DEFAULT coords=1,2>", {"Default ", "Default "}, {}},
        // Areas before the MAP tag, in a second block and outside all are read.
        {"<AREA SHAPE=RECT COORDS=1,1,2,2><MAP NAME=a></MAP><map name=b><area shape=rect "
         "coords=3,3,4,4></map><AREA SHAPE=RECT COORDS=5,5,6,6>",
         {"Rect (1,1)-(2,2)", "Rect (3,3)-(4,4)", "Rect (5,5)-(6,6)"},
         {}},
        {"no map here", {}, {}},
    };
    // In the decimal case, halves go to the even neighbour: 10.5 becomes 10 and 11.5 becomes 12,
    // and 3.49 becomes 3. The corners are then ordered into (0,3)-(10,12).
    for (const Case& c : cases) {
        // Each case has its own ui and model, so its rows and warnings come from that source
        // alone.
        platform::ScriptedUi caseUi;
        MapModel fresh;
        fresh.ParseMapSource(c.source);
        EXPECT_EQ(ListRows(fresh), c.rows) << c.source;
        QStringList shown;
        for (const platform::MessageRequest& m : caseUi.messages()) {
            shown << m.prompt;
            EXPECT_EQ(m.style, platform::vbExclamation);
        }
        EXPECT_EQ(shown, c.warnings) << c.source;
        // Reading never leaves the model in drawing mode, whatever the source.
        EXPECT_FALSE(fresh.IsDrawing);
    }
}

// Thirty AREA tags that cannot be used give one message naming them all,
// not thirty to click away.
TEST_F(MapModelTest, ManyUnusableTagsGiveOneMessageNamingThemAll) {
    // Thirty tags, each with a shape word the reader does not know.
    QString source;
    QStringList expected;
    for (int i = 0; i < 30; ++i) {
        source += QString("<AREA SHAPE=shape%1 COORDS=1,2,3,4>").arg(i);
        expected << QString("Unrecognized shape: shape%1").arg(i);
    }
    model.ParseMapSource(source);
    ASSERT_EQ(warnings().size(), 1);
    // One box: a heading, then each tag's own warning in source order, joined by CRLF.
    EXPECT_EQ(warnings()[0], "These AREA tags could not be read as written:\r\n" + expected.join("\r\n"));
    EXPECT_EQ(ui.messages()[0].style, platform::vbOKOnly | platform::vbExclamation);
}

TEST_F(MapModelTest, ReaderTakesTheFirstMapTagsAttributesAndEachAreasValuesAsWritten) {
    // Every map attribute starts as "old", to show that reading replaces them all.
    model.Map = {"old", "old", "old", "old", {}, {}};
    model.ParseMapSource("<map name=\"first\" class = \"c\" style=\"a > b\" id=x>"
                         "<area shape=rect coords=0,0,1,1 href=\" b.html \" alt=\"a > b\" nohref "
                         "onclick=\"f(&quot;x&quot;)\" TARGET=_blank></map><MAP NAME=second>");
    // Only the first MAP tag's attributes are taken. A '>' inside a quoted value does not end the
    // tag, and spaces around '=' are allowed.
    EXPECT_EQ(model.Map, (MapAttributes{"first", "c", "x", "a > b", {}, {}}));
    ASSERT_EQ(model.AreaCount(), 1);
    const MapArea& a = model.Area(1);
    // Area values keep their spaces, a bare nohref sets NoHref, and &quot; reads as a quote
    // character.
    EXPECT_EQ(a.Href, " b.html ");
    EXPECT_EQ(a.Alt, "a > b");
    EXPECT_TRUE(a.NoHref);
    EXPECT_EQ(a.OnClick, "f(\"x\")");
    EXPECT_EQ(a.Target, "_blank");
    // Reading reports busy and idle around the work, then refreshes and repaints before reporting
    // the added area.
    EXPECT_EQ(view.calls, QStringList({"busy", "idle", "pointer+refresh", "repaint", "added 1"}));
    // Source with no MAP tag resets the map attributes but adds to the areas already there rather
    // than replacing them.
    model.ParseMapSource("nothing");
    EXPECT_EQ(model.Map, MapAttributes());
    EXPECT_EQ(model.AreaCount(), 1);
}

TEST_F(MapModelTest, PolygonsBeyondSixtyFourPointsKeepTheFirstSixtyFour) {
    // Exactly 64 points, one over and far over. The area keeps points 1 to 64, the next area is
    // still read, and only the over-long ones warn.
    for (int points : {64, 65, 10000}) {
        QString coords;
        // Pair i is (i,-i), so point 64 is (64,-64).
        for (int i = 1; i <= points; ++i)
            coords += QStringLiteral("%1,%2,").arg(i).arg(-i);
        coords.chop(1);
        platform::ScriptedUi caseUi;
        MapModel fresh;
        fresh.ParseMapSource("<area shape=poly coords=\"" + coords + "\"><area shape=rect coords=1,2,3,4>");
        ASSERT_EQ(fresh.AreaCount(), 2) << points;
        EXPECT_EQ(fresh.Area(1).PointCount, 64);
        EXPECT_EQ(fresh.Area(1).Points[64], (MapPoint{64, -64}));
        EXPECT_EQ(caseUi.messages().size(), points > 64 ? 1u : 0u) << points;
    }
}

// Coordinates that are no number, or beyond what a coordinate holds: the
// area is left out and named in a warning, never handed to the error
// reporter, and no number comes back with its sign turned or cut short.
TEST_F(MapModelTest, HostileCoordinatesLeaveTheirAreaOutWithAWarning) {
    // Values that are no number, pass 32 bits, pass 2^24 as 16777217 does, or are written as
    // &H7FFFFFFF or --5.
    const char* const values[] = {"1e9",        "-1e9",        "99999999999999999999",
                                  "4294967296", "-4294967296", "1e308",
                                  "-1e308",     "1e400",       "NaN",
                                  "Infinity",   "-Infinity",   "x",
                                  "16777217",   "&H7FFFFFFF",  "--5"};
    // Each bad value goes once into a first coordinate and once into a later one, for each shape.
    const struct {
        const char* shape;
        const char* coords; // %1 is the value
        const char* word;
    } shapes[] = {
        {"rect", "%1,2,30,40", "RECT"},     {"rect", "1,2,30,%1", "RECT"},
        {"circle", "50,60,%1", "CIRCLE"},   {"circle", "%1,60,7", "CIRCLE"},
        {"poly", "0,0,10,0,%1,10", "POLY"}, {"poly", "0,0,10,0,10,10,%1,5", "POLY"},
    };
    for (const char* value : values) {
        for (const auto& shape : shapes) {
            // %1 in the coordinate pattern takes the value.
            const QString coords = QString::fromLatin1(shape.coords).arg(QLatin1StringView(value));
            platform::ScriptedUi caseUi;
            MapModel fresh;
            fresh.ParseMapSource(
                QStringLiteral("<area shape=rect coords=1,1,2,2><area shape=%1 coords=\"%2\">"
                               "<area shape=rect coords=3,3,4,4>")
                    .arg(QLatin1StringView(shape.shape), coords));
            // The good rectangles before and after survive, so one bad area does not stop the
            // reading.
            EXPECT_EQ(ListRows(fresh), QStringList({"Rect (1,1)-(2,2)", "Rect (3,3)-(4,4)"}))
                << coords.toStdString();
            EXPECT_TRUE(caseUi.dialogNames().isEmpty()) << "no error box for " << coords.toStdString();
            // No dialog opens, only one message box, and its prompt names the shape word and the
            // trimmed value.
            ASSERT_EQ(caseUi.messages().size(), 1u) << coords.toStdString();
            EXPECT_EQ(caseUi.messages()[0].style, platform::vbOKOnly | platform::vbExclamation);
            EXPECT_TRUE(caseUi.messages()[0].prompt.contains(
                QStringLiteral(" in %1 shape: %2")
                    .arg(QLatin1StringView(shape.word), QString::fromLatin1(value).trimmed())))
                << caseUi.messages()[0].prompt.toStdString();
        }
    }
    // A circle whose box would reach beyond the range is named whole.
    platform::ScriptedUi edgeUi;
    MapModel edge;
    // Each number fits, but the centre plus the radius, 16777000 + 1000, passes 16777216, and the
    // warning quotes all three coordinates.
    edge.ParseMapSource("<area shape=circle coords=\"16777000,0,1000\">");
    EXPECT_EQ(edge.AreaCount(), 0);
    ASSERT_EQ(edgeUi.messages().size(), 1u);
    EXPECT_TRUE(
        edgeUi.messages()[0].prompt.endsWith("Coordinate out of range in CIRCLE shape: 16777000,0,1000"));
}

// However many areas a text leaves out, the user clicks one box.
TEST_F(MapModelTest, CoordinateWarningsOfOneTextShareOneBox) {
    QString source;
    // Each of these 25 rectangles has 1e9 as its third coordinate; with the NaN polygon, 26 areas
    // are left out.
    for (int i = 0; i < 25; ++i)
        source += QStringLiteral("<area shape=rect coords=\"%1,0,1e9,1\">").arg(i);
    source += "<area shape=poly coords=\"NaN,0,1,1,2,2\"><area shape=rect coords=5,5,6,6>";
    model.ParseMapSource(source);
    EXPECT_EQ(ListRows(model), QStringList({"Rect (5,5)-(6,6)"}));
    ASSERT_EQ(ui.messages().size(), 1u);
    const QStringList lines = ui.messages()[0].prompt.split("\r\n");
    EXPECT_EQ(lines.first(), "These areas were left out, as a coordinate could not be used:");
    // The first entry names only the bad value, not the whole coordinate list.
    EXPECT_EQ(lines.value(1), "Coordinate out of range in RECT shape: 1e9");
    // 26 areas are left out and the last line counts 6 more, so the box lists 20 by name.
    EXPECT_EQ(lines.last(), "... and 6 more.");
}

TEST_F(MapModelTest, WrittenSourceReadsBackToTheSameMapInEitherCase) {
    // Quoted and single-quoted values, a '>' and &quot; inside values, a bare nohref and
    // attributes with no field of their own, across all three shapes.
    model.ParseMapSource("<map name=\" plan \" class=k id=m style=\"x: y\">"
                         "<area shape=rect coords=\"1,2,30,40\" href=\"a b.html\" alt='q' nohref "
                         "onclick=\"if (a > b) say(&quot;hi&quot;)\" onhelp=h style=\"color: red\">"
                         "<area shape=circle coords=\"50,60,7\" target=_top onmouseup=u>"
                         "<area shape=poly coords=\"0,0,-10,5,7,-3,9,9\" id=p name=n onblur=b></map>");
    ASSERT_EQ(model.AreaCount(), 3);
    // Written source must read back into a model that writes the same text, in upper and lower
    // case alike.
    for (const char* outputCase : {"Upper", "Lower"}) {
        modMain::SaveRegEntry(2000, "OutputCase", outputCase);
        const QString written = model.GetMapSource();
        MapModel reread;
        reread.ParseMapSource(written);
        EXPECT_EQ(reread.GetMapSource(), written);
        // The map name written as " plan " comes back trimmed.
        EXPECT_EQ(reread.Map, (MapAttributes{"plan", "k", "m", "x: y", {}, {}}));
        EXPECT_EQ(reread.Area(1).OnClick, "if (a > b) say(\"hi\")");
        EXPECT_EQ(ListRows(reread), ListRows(model));
    }
}

// A value read shows the characters its references stand for; written
// back unchanged it is the text it was read from, byte for byte, and changed
// it has "&", "<" and '"' as references, so that it reads back as typed.
TEST_F(MapModelTest, ReferencesReadAsCharactersAndUnchangedValuesGoBackAsRead) {
    // written is the source form, value what reading shows, typed a new value as entered, and
    // rewritten how that typed value must be written.
    struct Case {
        const char* written;
        const char* value;
        const char* typed;
        const char* rewritten;
    } cases[] = {
        {"a.html?x=1&amp;y=2", "a.html?x=1&y=2", "b.html?x=1&y=2", "b.html?x=1&amp;y=2"},
        {"Tom &amp; Jerry", "Tom & Jerry", "Tom & \"Jerry\" <b>", "Tom &amp; &quot;Jerry&quot; &lt;b>"},
        {"&#22259; &copy; &gt;", "\u56f3 \u00a9 >", "&#22259;", "&amp;#22259;"},
        {"a.html?x=1&y=2", "a.html?x=1&y=2", "a.html?x=1&y=3", "a.html?x=1&amp;y=3"},
    };
    // Fixed upper case so the expected source text holds.
    modMain::SaveRegEntry(2000, "OutputCase", "Upper");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.written);
        const QString written = QString::fromUtf8(c.written);
        const QString value = QString::fromUtf8(c.value);
        const QString typed = QString::fromUtf8(c.typed);
        const QString rewritten = QString::fromUtf8(c.rewritten);
        MapModel read;
        // The same text goes into the map name, HREF and TITLE. TITLE has no field of its own and
        // lands in Others.
        read.ParseMapSource(
            QStringLiteral("<MAP NAME=\"%1\">\r\n\t<AREA SHAPE=\"Rect\" COORDS=\"1, 2, 3, 4\" "
                           "HREF=\"%1\" TITLE=\"%1\">\r\n</MAP>")
                .arg(written));
        ASSERT_EQ(read.AreaCount(), 1);
        EXPECT_EQ(read.Map.Name, value);
        EXPECT_EQ(read.Area(1).Href, value);
        ASSERT_EQ(read.Area(1).Others.size(), 1);
        EXPECT_EQ(read.Area(1).Others[0].value, value);
        const QString asRead =
            QStringLiteral("<MAP NAME=\"%1\">\r\n\t<AREA SHAPE=\"Rect\" COORDS=\"1, 2, 3, 4\" "
                           "HREF=\"%1\" TITLE=\"%1\">\r\n</MAP>");
        // Unchanged values go back exactly as read, even the bare & of the last case.
        EXPECT_EQ(read.GetMapSource(), asRead.arg(written));
        read.Map.Name = typed;
        read.Area(1).Href = typed;
        read.Area(1).Others[0].value = typed;
        // Changed values escape &, < and " but leave >. A typed &#22259; gets its & escaped, so it
        // reads back literally.
        EXPECT_EQ(read.GetMapSource(), asRead.arg(rewritten));
        MapModel again;
        again.ParseMapSource(read.GetMapSource());
        EXPECT_EQ(again.Map.Name, typed);
        EXPECT_EQ(again.Area(1).Href, typed);
        EXPECT_EQ(again.Area(1).Others[0].value, typed);
    }
}

TEST_F(MapModelTest, HostileSourceNeverCrashesAndKeepsWhatWasRead) {
    const QString good = "<map name=m><area shape=rect coords=1,2,3,4 href=a.html>"
                         "<area shape=poly coords=\"0,0,5,0,5,5\" alt=\"tri\"></map>";
    QStringList texts;
    // Every prefix of a good source, from empty to whole.
    for (int cut = 0; cut <= good.size(); ++cut)
        texts << good.left(cut);
    // An unclosed quote, tags that never close, a 100000-digit number and 5000 opening brackets.
    texts << "<area shape=\"rect coords=1,2,3,4>"
          << "<area<area<area shape=rect coords=1,1,1,1"
          << "<AREA SHAPE=RECT COORDS=\"" + QString(100000, u'9') + "\">" << QString(5000, u'<') + "AREA";
    // Fixed seed: the 200 random texts are the same on every run.
    QRandomGenerator random(45);
    const QString alphabet = "<>=\", &quot;AREASHPCODmap0123456789-.ercity\t\r\n";
    for (int i = 0; i < 200; ++i) {
        QString text;
        for (int n = int(random.bounded(400)); n > 0; --n)
            text += alphabet[int(random.bounded(alphabet.size()))];
        texts << text;
    }
    // Whatever the text, the model must not be left drawing. Every area read must have a real
    // shape and at most kMaxPolyPoints points.
    for (const QString& text : texts) {
        platform::ScriptedUi caseUi;
        MapModel fresh;
        fresh.ParseMapSource(text);
        EXPECT_FALSE(fresh.IsDrawing);
        for (int i = 1; i <= fresh.AreaCount(); ++i) {
            EXPECT_GE(fresh.Area(i).ShapeType, ShapeRect);
            EXPECT_LE(fresh.Area(i).PointCount, kMaxPolyPoints);
        }
    }
    platform::ScriptedUi caseUi;
    MapModel whole;
    // A last area cut off inside its coordinates is dropped, while the areas read before it stay.
    whole.ParseMapSource(good + "<area shape=rect coords=\"1,2");
    EXPECT_EQ(ListRows(whole), QStringList({"Rect (1,2)-(3,4)", "Poly (0,0), (5,0), (5,5)"}));
}
