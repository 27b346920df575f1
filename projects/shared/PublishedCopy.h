#pragma once

#include "platform/Codec.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace modMain {

// Lets the window's messages run between two stretches of work; false when
// the work is to stop.
using BetweenSteps = std::function<bool()>;

// A document's copy as publishing sends it and the preview shows it: its
// publishing tags expanded, with the line ends of a format, in the encoding
// the document was read in.
struct PublishedCopy {
    QString text;                    // expanded, with the format's line ends
    std::optional<QByteArray> bytes; // nothing where the encoder gave none
    platform::TextEncoding encoding; // the one written
    QStringList missingInserts;      // files its tags name that were not found
};

// The text with its publishing tags expanded a stretch at a time, `between`
// called between stretches; empty when it failed or was stopped.
using ExpandInPieces = std::function<QString(const QString& text, const BetweenSteps& between)>;
// The bytes of a text, `encoding` becoming the one written; called on a
// thread of its own, so it asks nothing.
using EncodeAside =
    std::function<std::optional<QByteArray>(const QString& text, platform::TextEncoding& encoding)>;

// Makes the copy of a text read in `encoding`. No step over the whole page
// holds the window's thread for long: the expansion, which reads the files
// it inserts and may warn, runs there a stretch at a time; the line ends
// and the encoding run on a thread of their own (RunAside) while `between`
// is called. Nothing when `between` answered false or the expansion gave an
// empty text for a text that had some.
std::optional<PublishedCopy> MakePublishedCopy(const QString& text, platform::TextEncoding encoding,
                                               int lineFormat, const ExpandInPieces& expand,
                                               const EncodeAside& encode, const BetweenSteps& between);

} // namespace modMain
