#pragma once

// Checks generated markup with the tidy program (Debian's "tidy"), as the
// wizards' tests do: a fragment is set in a whole HTML 4.01 page, a page
// without a DOCTYPE gets the HTML 4.01 one, and what tidy reports comes
// back, one message a line ("" when the markup is clean). Tidy's note on an
// ampersand that starts no entity is left out, where typed markup keeps its
// "&", unless ampersandsCount (typed text written as text).
#include <QString>

namespace testenv {

// A text that breaks careless markup and script writers: both quotes, "<",
// ">", "&", a backslash, a line break and the end of a script block.
inline const QString kHostileText = QStringLiteral("a\"b'c<d>e&f\\g\r\nh</SCRIPT>i");

QString TidyMessages(const QString& markup, bool ampersandsCount = false);

// What "tidy -xml" reports of an XML text as it stands ("" when clean);
// nothing is left out.
QString TidyXmlMessages(const QString& xml);

} // namespace testenv
