#pragma once

#include <QString>
#include <functional>

// Help on the tag at the caret: the keyword the HTML reference is asked for,
// and the reference page that answers it.
namespace tools {

// The tag name of the Design view's status text ("B (Bold) - ..."): the text
// before its first "(", trimmed; the whole text, trimmed, without one.
QString DesignStatusTagName(const QString& message);

// The help keyword of a tag name as the editor gives it (upper case, "/" for
// an end tag, "!" for a declaration). longName answers the tag database's
// long name of a tag, empty for a tag it does not know.
QString HelpKeyword(QString tagName, const std::function<QString(const QString&)>& longName);

// The page of the reference in refsFolder ("<ProgramPath>refs/html/") that
// its keyword index gives for the keyword (letter case aside); the index
// page for a keyword the index lacks.
QString HelpPageForKeyword(const QString& refsFolder, const QString& keyword);

} // namespace tools
