/*
 * Works out the one source replacement that carries the user's Design view edits. The engine's
 * text as loaded and its text now are cut into markup units and matched. Unmatched runs become
 * regions; each is trimmed of the source's layout blanks, then pinned to a source range or widened
 * to an enclosing element the source still holds. LineUp does the costly source matching once and
 * shares it, and each DesignWriteBack borrows those vectors by reference while m_page keeps them
 * alive. Result fills the now-side units and maps that every later step reads; trees and the
 * source's tag style are built only on first need.
 */
#include "documents/DesignWriteBack.h"

#include "core/ChangedSpan.h"
#include "documents/UnitMatching.h"

#include <QRegularExpression>
#include <algorithm>

using design::MarkupUnit;
using design::UnitKind;

namespace {

// Reverses a map from one unit list into another, over size units; units nothing maps to stay -1,
// and where two units map to the same one the later wins.
std::vector<int> inverse(const std::vector<int>& match, size_t size) {
    std::vector<int> back(size, -1);
    for (int i = 0; i < int(match.size()); ++i)
        if (match[i] >= 0)
            back[match[i]] = i;
    return back;
}

// Only these four characters count here; the non-breaking space counts only in isBlank.
bool isSpace(const MarkupUnit& unit) {
    return unit.kind == UnitKind::Char &&
           (unit.key == ' ' || unit.key == '\n' || unit.key == '\t' || unit.key == '\f');
}

// A blank of the text the engine holds now: it writes a space it keeps
// visible while editing as a non-breaking one.
bool isBlank(const MarkupUnit& unit) {
    return isSpace(unit) || (unit.kind == UnitKind::Char && unit.key == 0xA0);
}

bool isTag(const MarkupUnit& unit) {
    return unit.kind == UnitKind::StartTag || unit.kind == UnitKind::EndTag;
}

QStringView spanOf(QStringView text, const MarkupUnit& unit) {
    return text.mid(unit.begin, unit.end - unit.begin);
}

// How many tags a style guess reads: the first ones tell the writer's habits.
constexpr int kStyleSample = 4000;

} // namespace

// Matches the loaded text to the source unit by unit in both directions; the result is immutable
// and shared, so every write-back of the same load reuses it.
std::shared_ptr<const DesignWriteBack::LinedUp> DesignWriteBack::LineUp(const QString& source,
                                                                        const QString& loaded) {
    auto page = std::make_shared<LinedUp>();
    page->source = source;
    page->loaded = loaded;
    page->sourceUnits = design::MarkupUnitsOf(source);
    page->loadedUnits = design::MarkupUnitsOf(loaded);
    page->loadedToSource = design::MatchUnits(page->loadedUnits, page->sourceUnits);
    page->sourceToLoaded = inverse(page->loadedToSource, page->sourceUnits.size());
    return page;
}

// Member order matters: m_page is set first, so the views and references into its strings and
// vectors stay valid for as long as this object holds it.
DesignWriteBack::DesignWriteBack(std::shared_ptr<const LinedUp> page, const QString& now, int tagCase)
    : m_page(std::move(page)), m_source(m_page->source), m_loaded(m_page->loaded), m_now(now),
      m_tagCase(tagCase), m_us(m_page->sourceUnits), m_u0(m_page->loadedUnits),
      m_0toS(m_page->loadedToSource), m_Sto0(m_page->sourceToLoaded) {}

DesignWriteBack::DesignWriteBack(const QString& source, const QString& loaded, const QString& now,
                                 int tagCase)
    : DesignWriteBack(LineUp(source, loaded), now, tagCase) {}

std::optional<DesignWriteBack::Edit> DesignWriteBack::Result() {
    if (m_loaded == m_now)
        return std::nullopt;
    m_u1 = design::MarkupUnitsOf(m_now);
    m_0to1 = design::MatchUnits(m_u0, m_u1);
    // Unmatched runs of units, less the blanks that only lay the source out; none left means the
    // edit touched only such blanks.
    const std::vector<Region> changes = sparingBlanks(hunks());
    if (changes.empty())
        return std::nullopt;
    m_1to0 = inverse(m_0to1, m_u1.size());

    std::vector<Region> regions;
    for (const Region& change : changes) {
        Region region = settle(change);
        // Regions that came to overlap are written as one.
        while (!regions.empty() && (region.a0 < regions.back().a1 || region.s0 < regions.back().s1)) {
            const Region& last = regions.back();
            // The union is settled afresh, since sourceRange may fail for it where it held for the
            // parts and push it up to an enclosing element. E.g. kept loaded [3,5) and new [4,7)
            // settle again as [3,7).
            region = settle({std::min(last.a0, region.a0), std::max(last.a1, region.a1),
                             std::min(last.b0, region.b0), std::max(last.b1, region.b1), 0, 0});
            regions.pop_back();
        }
        regions.push_back(region);
    }
    Edit edit;
    // The edit runs from the first region's source start to the last one's end; source text
    // between regions is copied unchanged, so only the regions themselves are rewritten.
    edit.start = regions.front().s0;
    edit.length = regions.back().s1 - edit.start;
    for (size_t r = 0; r < regions.size(); ++r) {
        if (r)
            edit.text += m_source.mid(regions[r - 1].s1, regions[r].s0 - regions[r - 1].s1);
        edit.text += render(regions[r]);
    }
    return edit;
}

// Applies Result to the page's source; with no change the source comes back as it is.
QString DesignWriteBack::Written() {
    QString written = m_page->source;
    if (const std::optional<Edit> edit = Result())
        written.replace(edit->start, edit->length, edit->text);
    return written;
}

// The change is cut down to ChangedSpanOf's start, count of characters removed and replacement
// text.
std::optional<DesignWriteBack::Edit> DesignWriteBack::Between(const QString& text, const QString& wanted) {
    if (text == wanted)
        return std::nullopt;
    const modMain::ChangedSpan span = modMain::ChangedSpanOf(text, wanted);
    return Edit{int(span.start), int(span.removed), span.text};
}

// Rebuilds nesting from the flat units with a stack of open start tags, matched to end tags by
// name. parent[i] is the innermost element open before unit i is read, and an end tag's parent is
// its own start tag. A stray end tag with no open match is passed over and keeps close -1.
DesignWriteBack::Tree DesignWriteBack::treeOf(const std::vector<MarkupUnit>& units, QStringView text) {
    const int n = int(units.size());
    Tree tree{std::vector<int>(units.size(), -1), std::vector<int>(units.size(), -1)};
    std::vector<std::pair<int, QString>> open;
    for (int i = 0; i < n; ++i) {
        const MarkupUnit& unit = units[i];
        tree.parent[i] = open.empty() ? -1 : open.back().first;
        if (!isTag(unit))
            continue;
        const design::ParsedTag tag = design::ParseTag(spanOf(text, unit));
        if (unit.kind == UnitKind::StartTag) {
            // Close starts at the tag itself; a non-void tag has it moved on when its end tag or
            // the end of the units is reached.
            tree.close[i] = i;
            if (!design::IsVoidElement(tag.name))
                open.emplace_back(i, tag.name);
            continue;
        }
        auto found =
            std::find_if(open.rbegin(), open.rend(), [&](const auto& e) { return e.second == tag.name; });
        if (found == open.rend())
            continue;
        const int start = found->first;
        // Elements left open inside it end where it ends.
        for (auto it = open.rbegin(); it != found; ++it)
            tree.close[it->first] = i - 1;
        // E.g. units <b>, <i>, x, </b> as 0 to 3: at 3 the open <i> closes at 2 and <b> at 3.
        tree.close[start] = i;
        tree.parent[i] = start;
        // Pops the matched element and everything opened inside it.
        open.erase(std::next(found).base(), open.end());
    }
    // Elements never closed end past the last unit, at n; users cap close+1 at n.
    for (const auto& [start, name] : open)
        tree.close[start] = n;
    return tree;
}

// Takes matched pairs in loaded order as anchors and records each gap between consecutive anchors
// where either side skips units. With loaded units 0, 1, 3, 4 matched to 0, 1, 4, 5, the anchor at
// 3 gives loaded [2,3) against now [2,4).
std::vector<DesignWriteBack::Region> DesignWriteBack::hunks() const {
    std::vector<Region> found;
    int lastA = -1, lastB = -1;
    auto gap = [&](int a, int b) {
        if (a > lastA + 1 || b > lastB + 1)
            found.push_back({lastA + 1, a, lastB + 1, b, 0, 0});
    };
    for (int i = 0; i < int(m_u0.size()); ++i) {
        if (m_0to1[i] < 0)
            continue;
        gap(i, m_0to1[i]);
        lastA = i;
        lastB = m_0to1[i];
    }
    // The tail after the last anchor, up to the end of both unit lists.
    gap(int(m_u0.size()), int(m_u1.size()));
    return found;
}

// Typing beside blanks that only lay the source out (a line break and indent
// before a tag), the engine deletes them or writes them as a non-breaking
// space; none of that is the user's. Each change of text is taken with the
// blanks around it lined up on both sides, so that the lining up of single
// spaces does not split it, and the source's blanks are then left out of it.
std::vector<DesignWriteBack::Region>
DesignWriteBack::sparingBlanks(const std::vector<Region>& changes) const {
    const int n = int(m_u0.size()), m = int(m_u1.size());
    // A loaded blank that the match pairs with exactly the now unit at the same offset from the
    // change.
    auto pairedBlank = [this](int a, int b) { return m_0to1[a] == b && isSpace(m_u0[a]); };
    std::vector<Region> out;
    for (size_t first = 0; first < changes.size();) {
        Region wide = changes[first];
        size_t last = first;
        for (;;) {
            // Widens over paired blanks on both sides; when the widened change reaches the next
            // change (that change starts at or before the current end), the next one is taken in
            // and widening goes on.
            while (wide.a0 > 0 && wide.b0 > 0 && pairedBlank(wide.a0 - 1, wide.b0 - 1))
                --wide.a0, --wide.b0;
            while (wide.a1 < n && wide.b1 < m && pairedBlank(wide.a1, wide.b1))
                ++wide.a1, ++wide.b1;
            if (last + 1 == changes.size() || changes[last + 1].a0 > wide.a1)
                break;
            ++last;
            wide.a1 = changes[last].a1;
            wide.b1 = changes[last].b1;
        }
        const Region spared = spareBlanks(wide);
        // When sparing moved neither end of the loaded side, no source blank was spared and the
        // original, unwidened changes are kept; a spared region left empty on both sides is
        // dropped, being only the engine's handling of layout blanks.
        if (spared.a0 == wide.a0 && spared.a1 == wide.a1) {
            out.insert(out.end(), changes.begin() + first, changes.begin() + last + 1);
        } else if (spared.a0 < spared.a1 || spared.b0 < spared.b1) {
            out.push_back(spared);
        }
        first = last + 1;
    }
    return out;
}

// Trims only a change of plain characters on both sides, and only when the typed side is not all
// blanks and no enclosing element keeps spaces; otherwise the region comes back as it was.
DesignWriteBack::Region DesignWriteBack::spareBlanks(Region region) const {
    auto isText = [](const MarkupUnit& unit) { return unit.kind == UnitKind::Char; };
    if (!std::all_of(m_u0.begin() + region.a0, m_u0.begin() + region.a1, isText) ||
        !std::all_of(m_u1.begin() + region.b0, m_u1.begin() + region.b1, isText) ||
        std::all_of(m_u1.begin() + region.b0, m_u1.begin() + region.b1, isBlank) ||
        keepsSpaces(region.a0, region.a1))
        return region;
    const int n = int(m_u0.size());
    // Whether the loaded text right after the region is a tag or the end.
    auto beforeTag = [&] { return region.a1 == n || !isText(m_u0[region.a1]); };
    auto trailing = [&] {
        int blanks = 0;
        while (region.a1 - blanks > region.a0 && isSpace(m_u0[region.a1 - blanks - 1]))
            ++blanks;
        return blanks;
    };
    auto leading = [&] {
        int blanks = 0;
        while (region.a0 + blanks < region.a1 && isSpace(m_u0[region.a0 + blanks]))
            ++blanks;
        return blanks;
    };
    // The engine writes text typed beside blanks with one space of its own
    // there: the source's blanks stand for it.
    auto oneBlankAt = [&](int b, int inward) {
        // b+inward stays inside the region because the typed side then holds at least two units.
        return region.b1 - region.b0 > 1 && isBlank(m_u1[b]) && !isBlank(m_u1[b + inward]);
    };
    // The layout before a tag that follows text stays after what was typed.
    int blanks = trailing();
    // Something other than trailing blanks lies in the region, or a non-blank character stands
    // just before it.
    const bool afterText = blanks < region.a1 - region.a0 ||
                           (region.a0 > 0 && isText(m_u0[region.a0 - 1]) && !isSpace(m_u0[region.a0 - 1]));
    // E.g. after text x, with two layout blanks before a tag on the loaded side and a, b, space
    // typed: both blanks leave the region, so the source keeps them after the inserted text.
    if (blanks && beforeTag() && afterText)
        region.a1 -= blanks;
    // The caret stands before the blanks it types beside.
    if ((blanks = trailing()) && oneBlankAt(region.b1 - 1, -1)) {
        region.a1 -= blanks;
        --region.b1;
    }
    if ((blanks = leading()) && oneBlankAt(region.b0, 1)) {
        region.a0 += blanks;
        ++region.b0;
    }
    // Blanks still ending the loaded side before a tag are layout too, and stay in the source.
    if ((blanks = trailing()) && beforeTag())
        region.a1 -= blanks;
    return region;
}

// Climbs from the innermost enclosing element of the loaded text; a pre-like element or an inline
// style naming white-space makes the blanks content. With no enclosing element the answer is
// false.
bool DesignWriteBack::keepsSpaces(int a0, int a1) const {
    for (int c = container(a0, a1); c >= 0; c = tree0().parent[c]) {
        const design::ParsedTag tag = design::ParseTag(spanOf(m_loaded, m_u0[c]));
        static const QStringList preserving = {"pre", "textarea", "listing", "xmp", "plaintext"};
        if (preserving.contains(tag.name))
            return true;
        for (const design::TagAttribute& attribute : tag.attributes)
            if (attribute.name == u"style" && attribute.value.contains(u"white-space"))
                return true;
    }
    return false;
}

// Finds the first and last loaded units in range that the source holds; unmatched tags and blanks
// are the engine's own and are let through.
std::optional<std::pair<int, int>> DesignWriteBack::sourceRange(int a0, int a1) const {
    int first = -1, last = -1;
    for (int i = a0; i < a1; ++i) {
        if (m_0toS[i] >= 0) {
            if (first < 0)
                first = i;
            last = i;
        } else if (!isTag(m_u0[i]) && !isSpace(m_u0[i])) {
            // Text the source holds elsewhere (the engine moved it): writing
            // here would leave the old copy there.
            return std::nullopt;
        }
    }
    // Nothing in range is in the source: the range becomes an empty point just after the nearest
    // matched unit to its left, else just before the nearest one to its right, else the source's
    // start.
    if (first < 0) {
        int left = a0 - 1;
        while (left >= 0 && m_0toS[left] < 0)
            --left;
        if (left >= 0)
            return std::pair(m_us[m_0toS[left]].end, m_us[m_0toS[left]].end);
        int right = a1;
        while (right < int(m_u0.size()) && m_0toS[right] < 0)
            ++right;
        const int at = right < int(m_u0.size()) ? m_us[m_0toS[right]].begin : 0;
        return std::pair(at, at);
    }
    // Source the engine dropped inside the range goes with it only when it
    // holds nothing but blanks and end tags.
    for (int k = m_0toS[first] + 1; k < m_0toS[last]; ++k) {
        if (m_Sto0[k] < 0 && !isSpace(m_us[k]) && m_us[k].kind != UnitKind::EndTag)
            return std::nullopt;
    }
    // Runs from the first matched unit's source start to the last one's end, so all source between
    // them is replaced too.
    return std::pair(m_us[m_0toS[first]].begin, m_us[m_0toS[last]].end);
}

// Starts from the parent of a0; if a0 is that parent's own end tag, the element it closes does not
// hold the range and climbing starts one level up. An element holds [a0, a1) when it starts before
// a0 and its end tag comes at or after a1.
int DesignWriteBack::container(int a0, int a1) const {
    const int n = int(m_u0.size());
    if (a0 >= n)
        return -1;
    int c = tree0().parent[a0];
    if (m_u0[a0].kind == UnitKind::EndTag && c >= 0 && tree0().close[c] == a0)
        c = tree0().parent[c];
    while (c >= 0 && !(c < a0 && a1 <= tree0().close[c]))
        c = tree0().parent[c];
    return c;
}

// Tries the region itself, then each enclosing element that both the now text and the source hold,
// taken from its start tag to its end tag on both sides.
DesignWriteBack::Region DesignWriteBack::settle(Region region) const {
    if (const auto range = sourceRange(region.a0, region.a1)) {
        region.s0 = range->first;
        region.s1 = range->second;
        return region;
    }
    const int n = int(m_u0.size()), m = int(m_u1.size());
    for (int c = container(region.a0, region.a1); c >= 0; c = tree0().parent[c]) {
        const int b = m_0to1[c];
        if (b < 0 || m_0toS[c] < 0)
            continue;
        // close+1 is capped because an unclosed element's close is n.
        Region element{c, std::min(tree0().close[c] + 1, n), b, std::min(tree1().close[b] + 1, m), 0, 0};
        // The element must cover the whole change on the now side and reach past its end on the
        // loaded side; its start is before a0 since it comes from container.
        if (element.a1 < region.a1 || element.b0 > region.b0 || element.b1 < region.b1)
            continue;
        if (const auto range = sourceRange(element.a0, element.a1)) {
            element.s0 = range->first;
            element.s1 = range->second;
            return element;
        }
    }
    // Last resort: the page as the engine holds it now, which keeps all its text.
    return {0, n, 0, m, 0, int(m_source.size())};
}

// Writes a region's now-side units: those with a source counterpart are copied from the source,
// the others are written afresh in the source's style.
QString DesignWriteBack::render(const Region& region) const {
    if (const auto retouched = retouchedTag(region))
        return *retouched;
    QString out;
    int previous = -1; // the source unit written last, when copied from the source
    for (int j = region.b0; j < region.b1; ++j) {
        const int i = m_1to0[j];
        const int k = i >= 0 ? m_0toS[i] : -1;
        if (k >= 0) {
            // What the engine dropped between two units kept as written stays too.
            bool dropped = previous >= 0 && previous < k;
            // Holds only when every source unit between previous and k is unmatched, since one the
            // loaded text holds elsewhere must not be copied twice. E.g. previous 5, k 7 and unit
            // 6 unmatched: the source from the end of 5 to the start of 7 is written.
            for (int between = previous + 1; dropped && between < k; ++between)
                dropped = m_Sto0[between] < 0;
            if (dropped)
                out += m_source.mid(m_us[previous].end, m_us[k].begin - m_us[previous].end);
            out += spanOf(m_source, m_us[k]);
            previous = k;
            continue;
        }
        // A unit written afresh breaks the run, so no source gap is copied across it.
        previous = -1;
        const MarkupUnit& unit = m_u1[j];
        out += isTag(unit) ? renderTag(unit) : withLineEnds(spanOf(m_now, unit));
    }
    return out;
}

// Rebuilds a tag from the engine's text with the source's case, quoting and void-tag slash.
QString DesignWriteBack::renderTag(const MarkupUnit& unit) const {
    if (!m_styleLearnt)
        learnStyle();
    const QStringView text = spanOf(m_now, unit);
    const design::ParsedTag tag = design::ParseTag(text);
    auto cased = [this](const QString& name) { return m_upperCase ? name.toUpper() : name; };
    if (tag.endTag)
        return QStringLiteral("</") + cased(tag.name) + u'>';
    QString out = u'<' + cased(tag.name);
    for (const design::TagAttribute& attribute : tag.attributes) {
        // The engine writes names as they must be (viewBox in a drawing).
        const QString name = text.mid(attribute.begin, attribute.name.size()).toString();
        out += u' ' + (m_upperCase ? name.toUpper() : name);
        // An attribute with an empty value is written as its name alone.
        if (!attribute.value.isEmpty())
            out += u'=' + quoted(attribute.value);
    }
    out += m_slashVoids && design::IsVoidElement(tag.name) ? QStringLiteral(" />") : QStringLiteral(">");
    return out;
}

// A start tag whose attributes alone changed keeps the source's own text for
// everything else: values changed in place, attributes added at its end and
// removed ones taken out.
std::optional<QString> DesignWriteBack::retouchedTag(const Region& region) const {
    // Applies only to one start tag replacing one start tag of the same name, and only when the
    // source holds the loaded tag.
    if (region.a1 - region.a0 != 1 || region.b1 - region.b0 != 1 || m_0toS[region.a0] < 0)
        return std::nullopt;
    const MarkupUnit& was = m_u0[region.a0];
    const MarkupUnit& now = m_u1[region.b0];
    const MarkupUnit& source = m_us[m_0toS[region.a0]];
    if (was.kind != UnitKind::StartTag || now.kind != UnitKind::StartTag)
        return std::nullopt;
    const QStringView written = spanOf(m_source, source);
    const design::ParsedTag before = design::ParseTag(written);
    const design::ParsedTag after = design::ParseTag(spanOf(m_now, now));
    if (before.name != after.name)
        return std::nullopt;
    if (!m_styleLearnt)
        learnStyle();
    auto valueOf = [](const design::ParsedTag& tag, const QString& name) -> std::optional<QString> {
        for (const design::TagAttribute& attribute : tag.attributes)
            if (attribute.name == name)
                return attribute.value;
        return std::nullopt;
    };
    auto attributeText = [this](const QString& name, const QString& value) {
        const QString cased = m_upperCase ? name.toUpper() : name;
        return value.isEmpty() ? cased : cased + u'=' + quoted(value);
    };
    // Edits on the written tag, from its end backwards so the spans hold.
    QString out = written.toString();
    QString added;
    for (const design::TagAttribute& attribute : after.attributes)
        if (!valueOf(before, attribute.name))
            added += u' ' + attributeText(attribute.name, attribute.value);
    // New attributes go after every existing one, before the closing > and any slash or blanks
    // before it, so the offsets used below still hold. E.g. with alt added to <img src=a />, alt
    // lands after src=a and before the slash.
    if (!added.isEmpty()) {
        qsizetype end = out.endsWith(u'>') ? out.size() - 1 : out.size();
        while (end > 0 && (out[end - 1] == u'/' || out[end - 1].isSpace()))
            --end;
        out.insert(end, added);
    }
    // A repeat of a removed attribute goes with it: the reader passed over
    // it, and left alone it would take the removed one's place.
    QList<design::TagAttribute> inTag = before.attributes;
    for (const design::TagAttribute& repeat : before.repeated)
        if (!valueOf(after, repeat.name))
            inTag.append(repeat);
    // Ordered by place so that the backward walk edits later spans first.
    std::sort(inTag.begin(), inTag.end(), [](const auto& a, const auto& b) { return a.begin < b.begin; });
    // A removed attribute is cut together with the blanks before it; a changed value is rewritten,
    // keeping the source's spelling of the name.
    for (auto it = inTag.crbegin(); it != inTag.crend(); ++it) {
        const std::optional<QString> value = valueOf(after, it->name);
        if (!value) {
            qsizetype from = it->begin;
            while (from > 0 && out[from - 1].isSpace())
                --from;
            out.remove(from, it->end - from);
        } else if (*value != it->value) {
            const QString name = written.mid(it->begin, it->name.size()).toString();
            out.replace(it->begin, it->end - it->begin,
                        value->isEmpty() ? name : name + u'=' + quoted(*value));
        }
    }
    return out;
}

// Bare only when the source mostly writes values bare and the value holds only plain characters.
// Ampersands are escaped first, so the entities added after them are not escaped again.
QString DesignWriteBack::quoted(const QString& value) const {
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9._:#%-]+$"));
    if (m_unquoted && plain.match(value).hasMatch())
        return value;
    QString escaped = value;
    escaped.replace(u'&', QStringLiteral("&amp;"))
        .replace(u'"', QStringLiteral("&quot;"))
        .replace(QChar(0xA0), QStringLiteral("&nbsp;"));
    return u'"' + withLineEnds(escaped) + u'"';
}

// If the source holds a CRLF anywhere, every line feed of the written text becomes CRLF.
QString DesignWriteBack::withLineEnds(QStringView text) const {
    QString out = text.toString();
    if (m_source.contains(u"\r\n"))
        out.replace(u'\n', QStringLiteral("\r\n"));
    return out;
}

// The trees are needed only where a change does not line up.
const DesignWriteBack::Tree& DesignWriteBack::tree0() const {
    // Built on first use; the trees are mutable caches so that const members can fill them.
    if (!m_tree0)
        m_tree0 = treeOf(m_u0, m_loaded);
    return *m_tree0;
}

const DesignWriteBack::Tree& DesignWriteBack::tree1() const {
    if (!m_tree1)
        m_tree1 = treeOf(m_u1, m_now);
    return *m_tree1;
}

// Reads at most kStyleSample start tags of the source, and case counts only a letter right after
// <. Each choice needs a strict majority, so ties give lower case, quoted values and no slash.
void DesignWriteBack::learnStyle() const {
    m_styleLearnt = true;
    int upper = 0, lower = 0, quotedValues = 0, bareValues = 0, slashed = 0, plain = 0, tags = 0;
    for (const MarkupUnit& unit : m_us) {
        if (unit.kind != UnitKind::StartTag)
            continue;
        if (++tags > kStyleSample)
            break;
        const QStringView text = spanOf(m_source, unit);
        const design::ParsedTag tag = design::ParseTag(text);
        const QChar first = text.size() > 1 ? text[1] : QChar();
        (first.isUpper() ? upper : lower) += first.isLetter() ? 1 : 0;
        if (design::IsVoidElement(tag.name))
            ++(tag.selfClosing ? slashed : plain);
        for (const design::TagAttribute& attribute : tag.attributes) {
            const QStringView written = text.mid(attribute.begin, attribute.end - attribute.begin);
            const qsizetype equals = written.indexOf(u'=');
            if (equals < 0)
                continue;
            const QStringView value = written.mid(equals + 1).trimmed();
            ++(value.startsWith(u'"') || value.startsWith(u'\'') ? quotedValues : bareValues);
        }
    }
    // tagCase 0 follows the source, 1 forces lower case, any other value upper case.
    m_upperCase = m_tagCase == 0 ? upper > lower : m_tagCase != 1;
    m_unquoted = bareValues > quotedValues;
    m_slashVoids = slashed > plain;
}
