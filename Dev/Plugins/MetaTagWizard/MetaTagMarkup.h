#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QStringList>

// The META tags of the META tag wizard, one builder a kind. Typed values are
// trimmed of blanks and otherwise kept, but for a double quote, which is
// written as "&quot;" so that it cannot end the attribute early.
namespace MetaTagMarkup {

// The expiry periods in the order the wizard lists them, and their days.
QStringList ExpiryItems();
int ExpiryDays(int item);
// The four transition events and the 25 transition effects, in list order.
QStringList TransitionEvents();
QStringList TransitionEffects();

// NAME and HTTP-EQUIV only when given; CONTENT always.
QString Custom(const QString& name, const QString& httpEquiv, const QString& content);
// CONTENT is the delay, then "; URL=" and the address when one is given.
QString Refresh(const QString& delay, const QString& url);
// `item` indexes ExpiryItems; any other index gives an empty CONTENT.
QString Expiration(int item, const QDateTime& now);
QString Keywords(const QString& keywords);
QString Description(const QString& description);
// `effect` indexes TransitionEffects: 0 the blend, the others the reveal
// transition numbered one below their place.
QString Transition(const QString& event, const QString& duration, int effect, const QLocale& locale);
QString Generator();

// `now` plus the days, as the moment reads at UTC-05:00 with English day and
// month names, followed by " EST" (which that offset makes true).
QString ExpiryText(const QDateTime& now, int days);
// The duration to one decimal with "." (halves away from zero, on the
// digits as typed). Read with the locale's decimal separator or ".", blanks
// around it allowed; a text that is no number is kept as typed.
QString DurationText(const QString& text, const QLocale& locale);

} // namespace MetaTagMarkup
