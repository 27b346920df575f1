#pragma once

#include <QLatin1StringView>
#include <QList>
#include <QStringView>

namespace platform {

// An encoding as the web's Encoding Standard names it, with the system's
// converter (ICU) that holds it.
struct WebEncoding {
    const char* name;
    // ICU's converter; null where the system has none (the page is then read
    // by the bytes) or where the label is opened by its own name: the
    // "replacement" encoding would show a page as one substitute character,
    // which an editor cannot keep, so its labels stay the charsets they name.
    const char* converter;
};

// The encoding a charset label stands for, as browsers read labels (ASCII
// case and blanks at either end ignored); null for a label they do not know.
const WebEncoding* WebEncodingOfLabel(QStringView label);

// Every label browsers know, each with its encoding, in the table's order.
struct WebEncodingLabel {
    QLatin1StringView label;
    const WebEncoding* encoding;
};
QList<WebEncodingLabel> WebEncodingLabels();

} // namespace platform
