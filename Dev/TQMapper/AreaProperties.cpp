/*
 * Describes the Area Properties sheet's rows in one static table and moves values between that
 * table and AREA tag text. Fill and ValueShown read each row's attribute from a tag with
 * MapSourceReader::ReadTagAttribute, looked up under the row's caption in upper case. Apply reads
 * the same way from the sheet's generated text and writes each result into the MapArea member the
 * row points at. Rows without a field are skipped by Apply, except the NoHREF flag, which sets
 * NoHref instead.
 */
#include "Dev/TQMapper/AreaProperties.h"

#include "Dev/TQMapper/MapSourceReader.h"
#include "controls/PropertySheet.h"
#include "platform/Resources.h"

namespace AreaProperties {

namespace {

// Category string resource ids, turned into category names by platform::LoadResString when the
// rows are first added to the sheet.
constexpr int kAttributes = 1021;
constexpr int kEvents = 1025;
// What the NoHREF row shows when the flag is in the tag, whatever text follows it.
const QString kSpecify = QStringLiteral("[Specify]");
// Third argument to ReadTagAttribute for the NoHREF row; ValueShown only tests whether the result
// is empty.
const QString kFlag = QStringLiteral("FLAG");

// NoHREF is the only ptFlag row in the table, so this picks out that row alone.
bool isNoHref(const Row& row) {
    return row.type == ptFlag;
}

} // namespace

const std::array<Row, 22>& Rows() {
    // Built once on first call and returned by reference. The entries' order is the sheet's order,
    // and each caption is also the attribute name ValueShown looks up.
    static const std::array<Row, 22> rows{{
        {ptText, "Alt", kAttributes,
         "Alternate text to be displayed if a browser is not capable of graphics.", "", &MapArea::Alt},
        {ptReadOnly, "Coords", kAttributes, "Coordinates which define the hot-spot's shape.", "", nullptr},
        {ptText, "Id", kAttributes, "Specifies a unique value for the element throughout the document.", "",
         &MapArea::Id},
        {ptURL, "HREF", kAttributes, "Defines the destination URL.", "", &MapArea::Href},
        {ptText, "Name", kAttributes, "Specifies the name of the object.", "", &MapArea::Name},
        {ptFlag, "NoHREF", kAttributes, "Specified if clicks in this area should cause no action.", "",
         nullptr},
        {ptReadOnly, "Shape", kAttributes, "The type of shape of the area.", "Rect|Circle|Poly", nullptr},
        {ptStyle, "Style", kAttributes, "Style sheet specifications for the tag.", "", &MapArea::Style},
        {ptTextSuggest, "Target", kAttributes, "The window or frame to target the destination at.",
         "_blank|_parent|_self|_top", &MapArea::Target},
        {ptText, "onBlur", kEvents, "Executes when the object loses focus.", "", &MapArea::OnBlur},
        {ptText, "onClick", kEvents,
         "Occurs when the user presses and then releases a mouse button over an object.", "",
         &MapArea::OnClick},
        {ptText, "onDblClick", kEvents, "Occurs when the user clicks twice over an object.", "",
         &MapArea::OnDblClick},
        {ptText, "onFocus", kEvents, "Occurs when the object receives focus.", "", &MapArea::OnFocus},
        {ptText, "onHelp", kEvents,
         "This event is fired when the user hits the F1 or help key on the browser.", "", &MapArea::OnHelp},
        {ptText, "onKeyDown", kEvents, "Occurs when the user presses a key down.", "", &MapArea::OnKeyDown},
        {ptText, "onKeyPress", kEvents, "Occurs when the user presses a key.", "", &MapArea::OnKeyPress},
        {ptText, "onKeyUp", kEvents, "Occurs when the user releases a key.", "", &MapArea::OnKeyUp},
        {ptText, "onMouseDown", kEvents, "Occurs when the user presses a mouse button down.", "",
         &MapArea::OnMouseDown},
        {ptText, "onMouseMove", kEvents, "Occurs when the user moves the mouse.", "", &MapArea::OnMouseMove},
        {ptTextSuggest, "onMouseOut", kEvents, "Fired when the mouse leaves the object.",
         "|window.status = ''", &MapArea::OnMouseOut},
        {ptTextSuggest, "onMouseOver", kEvents, "Fired when the mouse first enters the element.",
         "|window.status = 'message'", &MapArea::OnMouseOver},
        {ptText, "onMouseUp", kEvents, "Occurs when the user releases a mouse button.", "",
         &MapArea::OnMouseUp},
    }};
    return rows;
}

QString ValueShown(const Row& row, const QString& areaTag) {
    // Captions are mixed case, so for example "onMouseOver" is searched for in the tag as
    // "ONMOUSEOVER".
    const QString name = QString::fromLatin1(row.caption).toUpper();
    if (isNoHref(row))
        return MapSourceReader::ReadTagAttribute(name, areaTag, kFlag).isEmpty() ? QString() : kSpecify;
    return MapSourceReader::ReadTagAttribute(name, areaTag);
}

void Fill(PropertySheet& sheet, const QString& areaTag) {
    // Values are set by caption, one per table row; no row is added or removed on this path.
    if (sheet.Count() > 0) {
        for (const Row& row : Rows())
            sheet.setValue(QString::fromLatin1(row.caption), ValueShown(row, areaTag));
        return;
    }
    sheet.Clear();
    for (const Row& row : Rows())
        sheet.Add(row.type, QString::fromLatin1(row.caption), QString::fromLatin1(row.description),
                  platform::LoadResString(row.categoryId), QString::fromLatin1(row.defaultItems),
                  ValueShown(row, areaTag));
}

void Apply(MapArea& area, const QString& output) {
    // Every row is visited. A row with a field always overwrites it, so an attribute missing from
    // `output` leaves that field empty. Coords and Shape have no field and are not flags, so they
    // are left untouched.
    for (const Row& row : Rows()) {
        if (row.field)
            area.*row.field = ValueShown(row, output);
        else if (isNoHref(row))
            area.NoHref = !ValueShown(row, output).isEmpty();
    }
}

} // namespace AreaProperties
