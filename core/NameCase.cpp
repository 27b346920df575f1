/*
 * Decides from a file's extension whether the document's tag and attribute names must keep the
 * case they are written in.
 */
#include "core/NameCase.h"

#include "core/Paths.h"

#include <QStringList>

namespace modMain {

bool NamesKeepCase(const QString& sFile) {
    static const QStringList xml = {"XML", "XHTML", "XHT",  "SVG",  "SVGZ",  "XSL", "XSLT",
                                    "XSD", "RSS",   "ATOM", "RDF",  "CDF",   "MML", "KML",
                                    "GPX", "XUL",   "WSDL", "SMIL", "PLIST", "XBL", "OPML"};
    // QStringList::contains compares case-sensitively here, so only an upper-case extension
    // matches these entries.
    return xml.contains(GetFileExtension(sFile));
}

} // namespace modMain
