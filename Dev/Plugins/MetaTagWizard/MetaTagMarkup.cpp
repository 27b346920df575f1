/*
 * Builds each META tag the wizard offers as text, from the typed values and list positions the
 * window passes in. Shared helpers escape quotes, trim blanks and wrap attributes in a META tag,
 * so every builder writes its values the same way. The expiry and transition lists live here next
 * to the numbers they map to, which keeps each list position in step with its days or its effect
 * number. ExpiryText and DurationText turn the clock and the typed duration into the text those
 * tags carry.
 */
#include "Dev/Plugins/MetaTagWizard/MetaTagMarkup.h"

#include "Dev/Plugins/common/MarkupEscape.h"
#include "platform/VbConvert.h"

#include <QRegularExpression>
#include <array>

namespace MetaTagMarkup {

namespace {

// Days of each ExpiryItems entry, index for index: item 0, "1 Week", is 7 and item 6, "3 Years",
// is 1095.
constexpr std::array<int, 7> kExpiryDays{7, 30, 90, 180, 365, 730, 1095};
// Eastern standard time, the zone the expiry text names.
constexpr int kEstOffsetSeconds = -5 * 3600;

QString quoted(const QString& value) {
    return MarkupEscape::QuotedValue(value);
}

QString trimmed(const QString& value) {
    return quoted(platform::VbTrim(value));
}

QString tag(const QString& attributes) {
    return QStringLiteral("<META") + attributes + u'>';
}

QString named(const QString& name, const QString& content) {
    return tag(QStringLiteral(" NAME=\"") + name + QStringLiteral("\" CONTENT=\"") + content + u'"');
}

// Adds one to the decimal digit string, carrying leftwards ("99" -> "100").
QString increment(QString digits) {
    // Example: for "129" the 9 becomes 0 and the 2 becomes 3, giving "130"; only when every digit
    // is 9 does the loop run off the left end.
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        if (digits[i] != u'9') {
            digits[i] = QChar(digits[i].unicode() + 1);
            return digits;
        }
        digits[i] = u'0';
    }
    return u'1' + digits;
}

} // namespace

QStringList ExpiryItems() {
    return {"1 Week", "30 Days", "90 Days", "180 Days", "1 Year", "2 Years", "3 Years"};
}

int ExpiryDays(int item) {
    // Any index outside 0..6, such as -1 when nothing is chosen, gives 0 days.
    return item >= 0 && item < int(kExpiryDays.size()) ? kExpiryDays[item] : 0;
}

QStringList TransitionEvents() {
    return {"Page-Enter", "Page-Exit", "Site-Enter", "Site-Exit"};
}

QStringList TransitionEffects() {
    return {"Blend",
            "Box in",
            "Box out",
            "Circle in",
            "Circle out",
            "Wipe up",
            "Wipe down",
            "Wipe right",
            "Wipe left",
            "Vertical blinds",
            "Horizontal blinds",
            "Checkerboard across",
            "Checkerboard down",
            "Random dissolve",
            "Split vertical in",
            "Split vertical out",
            "Split horizontal in",
            "Split horizontal out",
            "Strips left down",
            "Strips left up",
            "Strips right down",
            "Strips right up",
            "Random bars horizontal",
            "Random bars vertical",
            "Random"};
}

// Example: name " author ", a blank HTTP-EQUIV and content A "B" give <META NAME="author"
// CONTENT="A &quot;B&quot;">.
QString Custom(const QString& name, const QString& httpEquiv, const QString& content) {
    QString attributes;
    if (!platform::VbTrim(name).isEmpty())
        attributes += QStringLiteral(" NAME=\"") + trimmed(name) + u'"';
    if (!platform::VbTrim(httpEquiv).isEmpty())
        attributes += QStringLiteral(" HTTP-EQUIV=\"") + trimmed(httpEquiv) + u'"';
    return tag(attributes + QStringLiteral(" CONTENT=\"") + trimmed(content) + u'"');
}

// Example: delay " 5 " and URL "next.html" give <META HTTP-EQUIV="Refresh" CONTENT="5;
// URL=next.html">.
QString Refresh(const QString& delay, const QString& url) {
    QString content = trimmed(delay);
    if (!platform::VbTrim(url).isEmpty())
        content += QStringLiteral("; URL=") + trimmed(url);
    return tag(QStringLiteral(" HTTP-EQUIV=\"Refresh\" CONTENT=\"") + content + u'"');
}

QString Expiration(int item, const QDateTime& now) {
    const int days = ExpiryDays(item);
    // Zero days means no valid item, so CONTENT is left empty rather than dated today.
    return named(QStringLiteral("expires"), days > 0 ? ExpiryText(now, days) : QString());
}

QString Keywords(const QString& keywords) {
    return named(QStringLiteral("keywords"), trimmed(keywords));
}

QString Description(const QString& description) {
    return named(QStringLiteral("description"), trimmed(description));
}

// An effect of 0 or less, including -1 for no row, gives the blend. Effect 3, "Circle in", gives
// revealTrans(Duration=1.0,Transition=2). The event is quoted but not trimmed.
QString Transition(const QString& event, const QString& duration, int effect, const QLocale& locale) {
    QString content =
        effect <= 0 ? QStringLiteral("blendTrans(Duration=") : QStringLiteral("revealTrans(Duration=");
    content += quoted(DurationText(duration, locale));
    if (effect > 0)
        content += QStringLiteral(",Transition=") + QString::number(effect - 1);
    return tag(QStringLiteral(" HTTP-EQUIV=\"") + quoted(event) + QStringLiteral("\" CONTENT=\"") + content +
               QStringLiteral(")\""));
}

QString Generator() {
    return named(QStringLiteral("generator"), QStringLiteral("Tamvex HTML Editor"));
}

QString ExpiryText(const QDateTime& now, int days) {
    // The days are added to the moment before it is shown at the fixed offset, so the result does
    // not depend on the machine's time zone.
    const QDateTime eastern = now.addDays(days).toOffsetFromUtc(kEstOffsetSeconds);
    return QLocale::c().toString(eastern, QStringLiteral("ddd, dd MMM yyyy hh:mm:ss")) +
           QStringLiteral(" EST");
}

// With neither a whole part nor a fraction, as in "." or "-", the text comes back unchanged. The
// fraction is padded with "00" so its first two digits always exist. Example: "2,36" in a comma
// locale gives fraction "3600" and tenths "23"; the 6 rounds that up to "24", and the result is
// "2.4".
QString DurationText(const QString& text, const QLocale& locale) {
    const QString separators = QRegularExpression::escape(locale.decimalPoint() + u'.');
    const QRegularExpression number(QStringLiteral("^\\s*([+-]?)(\\d*)(?:[%1](\\d*))?\\s*$").arg(separators));
    const QRegularExpressionMatch m = number.match(text);
    if (!m.hasMatch() || (m.captured(2).isEmpty() && m.captured(3).isEmpty()))
        return text;
    // Rounded on the digits themselves, so 1.15 and 1.25 both go up as typed.
    const QString fraction = m.captured(3) + QStringLiteral("00");
    QString tenths = (m.captured(2).isEmpty() ? QStringLiteral("0") : m.captured(2)) + fraction[0];
    if (fraction[1] >= u'5')
        tenths = increment(tenths);
    // Leading zeros are dropped, but two digits always remain so there is a whole digit before the
    // point: "007" becomes "07", which reads as 0.7.
    while (tenths.size() > 2 && tenths[0] == u'0')
        tenths.remove(0, 1);
    // A value that rounds to zero loses its sign, so "-0.04" gives "0.0".
    const bool zero = tenths.count(u'0') == tenths.size();
    const QString sign = m.captured(1) == u"-" && !zero ? QStringLiteral("-") : QString();
    return sign + tenths.left(tenths.size() - 1) + u'.' + tenths.right(1);
}

} // namespace MetaTagMarkup
