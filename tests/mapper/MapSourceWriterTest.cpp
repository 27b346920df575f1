/*
 * Tests of the map writer. Small builders make a rectangle, circle or polygon record. The tests
 * then compare the text that MapSource, AreaTag and CoordText return against strings written out
 * in full, in both output cases. The last test puts a written map into a page and passes it to
 * tidy. Each test builds its own records, and the only thing they share is sampleAreas.
 */
#include "Dev/TQMapper/MapSourceWriter.h"

#include "tests/mapper/MapperTestSupport.h"
#include "tests/support/TestEnvironment.h"

#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

using namespace MapSourceWriter;

namespace {

// The corners are stored exactly as given and never reordered, so tests can pass boxes that run
// the wrong way round, such as 10,10 to 7,7.
MapArea rect(qint32 x1, qint32 y1, qint32 x2, qint32 y2) {
    MapArea a;
    a.ShapeType = ShapeRect;
    a.X1 = x1;
    a.Y1 = y1;
    a.X2 = x2;
    a.Y2 = y2;
    return a;
}

MapArea circle(qint32 x1, qint32 y1, qint32 x2, qint32 y2) {
    MapArea a = rect(x1, y1, x2, y2);
    a.ShapeType = ShapeCircle;
    return a;
}

MapArea polygon(std::initializer_list<MapPoint> points) {
    MapArea a;
    a.ShapeType = ShapePoly;
    for (const MapPoint& p : points)
        a.Points[size_t(++a.PointCount)] = p;
    return a;
}

// One area of each kind with attributes that exercise the writer's rules.
std::vector<MapArea> sampleAreas() {
    // The expected output shows how the writer treats these values. The blanks around Href are
    // trimmed away, an Alt made only of blanks is left out, and NOHREF is still written beside
    // HREF.
    MapArea r = rect(10, 20, 110, 70);
    r.Href = "  page one.html ";
    r.Alt = "   ";
    r.Id = "first";
    r.NoHref = true;
    r.Target = "_top";
    // The box 90..110 on each side is written with centre 100,100 and radius 10.
    MapArea c = circle(90, 90, 110, 110);
    c.OnMouseOver = "show('a')";
    c.Style = "color: red";
    MapArea p = polygon({{0, 0}, {-5, 10}, {20, 30}});
    p.Name = "tri";
    p.OnClick = "go()";
    return {r, c, p};
}

} // namespace

TEST(MapSourceWriter, WritesTheMapInEitherCase) {
    // " plan " comes out as NAME="plan". The empty field and the field of blanks write no
    // attribute at all.
    const MapAttributes map{" plan ", "", "m1", "  ", {}, {}};
    const std::vector<MapArea> areas = sampleAreas();
    // In Upper case, tag and attribute names are capitals except the event names, which keep their
    // mixed case. Lower lowers every name. Shape values such as "Rect" are unchanged in both
    // cases. Each area line starts with a tab, and every line but the last ends with CR LF.
    EXPECT_EQ(MapSource(map, areas, OutputCase::Upper),
              "<MAP NAME=\"plan\" ID=\"m1\">\r\n"
              "\t<AREA SHAPE=\"Rect\" COORDS=\"10, 20, 110, 70\" HREF=\"page one.html\" ID=\"first\" NOHREF "
              "TARGET=\"_top\">\r\n"
              "\t<AREA SHAPE=\"Circle\" COORDS=\"100, 100, 10\" onMouseOver=\"show('a')\" STYLE=\"color: "
              "red\">\r\n"
              "\t<AREA SHAPE=\"Poly\" COORDS=\"0, 0, -5, 10, 20, 30\" NAME=\"tri\" onClick=\"go()\">\r\n"
              "</MAP>");
    EXPECT_EQ(MapSource(map, areas, OutputCase::Lower),
              "<map name=\"plan\" id=\"m1\">\r\n"
              "\t<area shape=\"Rect\" coords=\"10, 20, 110, 70\" href=\"page one.html\" id=\"first\" nohref "
              "target=\"_top\">\r\n"
              "\t<area shape=\"Circle\" coords=\"100, 100, 10\" onmouseover=\"show('a')\" style=\"color: "
              "red\">\r\n"
              "\t<area shape=\"Poly\" coords=\"0, 0, -5, 10, 20, 30\" name=\"tri\" onclick=\"go()\">\r\n"
              "</map>");
    EXPECT_EQ(MapSource({}, {}, OutputCase::Upper), "<MAP>\r\n</MAP>");
}

TEST(MapSourceWriter, EveryAttributeHasItsPlaceAndName) {
    MapArea a = rect(1, 2, 3, 4);
    // Each field reached through its member pointer is set to its own lowercased name. The
    // expected tag therefore shows both which name each field is written under and the fixed order
    // they are written in.
    for (const AreaAttribute& attribute : AreaAttributes())
        a.*attribute.field = QString::fromLatin1(attribute.readName).toLower();
    a.NoHref = true;
    EXPECT_EQ(
        AreaTag(a, OutputCase::Upper),
        "<AREA SHAPE=\"Rect\" COORDS=\"1, 2, 3, 4\" HREF=\"href\" ID=\"id\" ALT=\"alt\" NAME=\"name\" NOHREF"
        " onBlur=\"onblur\" onClick=\"onclick\" onDblClick=\"ondblclick\" onFocus=\"onfocus\""
        " onHelp=\"onhelp\" onKeyDown=\"onkeydown\" onKeyPress=\"onkeypress\" onKeyUp=\"onkeyup\""
        " onMouseDown=\"onmousedown\" onMouseMove=\"onmousemove\" onMouseOut=\"onmouseout\""
        " onMouseOver=\"onmouseover\" onMouseUp=\"onmouseup\" STYLE=\"style\" TARGET=\"target\">");
}

TEST(MapSourceWriter, CoordinateTextsInBothForms) {
    struct Case {
        MapArea area;
        const char* attribute;
        const char* list;
    };
    // Circle centres and radii are halved sums and widths, rounded down. For 10,10,21,30 the
    // centre is (31/2, 40/2) = (15, 20) and the radius is 11/2 = 5. For 10,10,7,7 the centre is
    // 17/2 = 8 and the radius is -3/2 = -2. For the widest box the centre is -1/2 = -1 and the
    // radius is (2^32-1)/2 = 2147483647.
    const Case cases[] = {
        {rect(10, 20, 110, 70), "10, 20, 110, 70", "(10,20)-(110,70)"},
        {rect(-3, -4, 0, 0), "-3, -4, 0, 0", "(-3,-4)-(0,0)"},
        // The radius comes from the width alone, rounded down.
        {circle(10, 10, 21, 30), "15, 20, 5", "(15,20), Rad=5"},
        {circle(90, 90, 110, 110), "100, 100, 10", "(100,100), Rad=10"},
        // Rounded towards minus infinity, also when the box is the wrong way round.
        {circle(10, 10, 7, 7), "8, 8, -2", "(8,8), Rad=-2"},
        // The widest box a record can hold: no overflow.
        {circle(-2147483647 - 1, 0, 2147483647, 0), "-1, 0, 2147483647", "(-1,0), Rad=2147483647"},
        {polygon({{1, 2}, {3, 4}, {5, -6}}), "1, 2, 3, 4, 5, -6", "(1,2), (3,4), (5,-6)"},
    };
    for (const Case& c : cases) {
        // false gives the COORDS attribute text; true gives the text shown in the area list's
        // rows.
        EXPECT_EQ(CoordText(c.area, false), c.attribute);
        EXPECT_EQ(CoordText(c.area, true), c.list);
    }
}

TEST(MapSourceWriter, ADoubleQuoteInAValueIsWrittenAsAnEntity) {
    MapArea a = rect(0, 0, 1, 1);
    a.Alt = "say \"hi\"";
    const MapAttributes map{"a\"b", "", "", "", {}, {}};
    EXPECT_EQ(
        MapSource(map, std::vector<MapArea>{a}, OutputCase::Upper),
        "<MAP NAME=\"a&quot;b\">\r\n\t<AREA SHAPE=\"Rect\" COORDS=\"0, 0, 1, 1\" ALT=\"say &quot;hi&quot;\">"
        "\r\n</MAP>");
}

TEST(MapSourceWriter, CaseSettingIsUpperOnlyForExactlyUpper) {
    // Only the exact string "Upper" selects capitals. Other casings, an empty string and a leading
    // blank all fall back to Lower.
    EXPECT_EQ(CaseOf("Upper"), OutputCase::Upper);
    for (const char* other : {"Lower", "upper", "UPPER", "", " Upper"})
        EXPECT_EQ(CaseOf(other), OutputCase::Lower) << other;
}

// The written map, put in a page with a picture that uses it, passes tidy's
// HTML 4.01 check without an error or a warning.
TEST(MapSourceWriter, WrittenMapsPassTidy) {
    const QString tidy = QStandardPaths::findExecutable("tidy");
    // The test fails instead of skipping when tidy cannot be found on the search path.
    ASSERT_FALSE(tidy.isEmpty()) << "tidy is needed to check the written markup";
    std::vector<MapArea> areas = sampleAreas();
    // The second area's ALT holds a double quote and a ">" so that the check covers the &quot;
    // entity and a bare ">" inside a quoted value.
    areas[1].Alt = "a \"quoted\" > word";
    // Before the check, every area is given an HREF and a non-blank ALT ("spot" replaces a blank
    // one), and its NAME is cleared.
    for (MapArea& a : areas) {
        a.Href = "page.html";
        a.Alt = a.Alt.trimmed().isEmpty() ? "spot" : a.Alt;
        a.Name.clear();
    }
    for (OutputCase outputCase : {OutputCase::Upper, OutputCase::Lower}) {
        const QString page =
            "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\" "
            "\"http://www.w3.org/TR/html4/loose.dtd\">\r\n"
            "<html><head><title>map</title></head><body><p><img src=\"a.png\" alt=\"plan\" usemap=\"#plan\">"
            "</p>\r\n" +
            MapSource({"plan", "", "plan", "", {}}, areas, outputCase) + "\r\n</body></html>\r\n";
        QProcess process;
        // With no file named, tidy reads the page from standard input. An exit code of 0 means it
        // reported no errors or warnings.
        process.start(tidy, {"-q", "-e", "--show-warnings", "yes"});
        process.write(page.toUtf8());
        // Closing the write channel ends tidy's input. Without it tidy keeps waiting, and
        // waitForFinished times out.
        process.closeWriteChannel();
        ASSERT_TRUE(process.waitForFinished(testenv::kWaitMs));
        EXPECT_EQ(process.exitCode(), 0)
            << process.readAllStandardError().toStdString() << page.toStdString();
    }
}
