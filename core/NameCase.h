#pragma once

#include <QString>

namespace modMain {

// Whether a document of this name is XML (XML, XHTML, SVG, MathML, XSL,
// feeds and the other XML formats), whose tag and attribute names are read
// in the case they are written, so that no tag case may change them.
bool NamesKeepCase(const QString& sFile);

} // namespace modMain
