#pragma once

#include "core/RunProgress.h"

#include <QString>
#include <QVector>
#include <functional>

class clsTag;

namespace tools {

// One problem the syntax check found: the tag as written (upper case, an end
// tag keeps its "/"), the problem code (1, 2, 4, 8 or 16) and the tag's place
// from its "<" to its ">" inclusive.
struct SyntaxProblem {
    QString name;
    int code = 0;
    int start = 0;
    int length = 0;

    QString description() const;
    QString icon() const;
    // "start,length": what a results row keeps to select the tag again.
    QString tagText() const;
    bool operator==(const SyntaxProblem&) const = default;
};

using TagLookup = std::function<const clsTag*(const QString& upperName)>;

// Walks the text tag by tag, matches end tags against the open start tags
// and returns the problems in the order their tags stand in the text. Only
// tag names and the two end-tag flags of their definitions are looked at.
// Stopped by its progress, it gives no problems.
QVector<SyntaxProblem> CheckSyntaxText(const QString& text, const TagLookup& lookup,
                                       const modMain::RunProgress& progress = {});

} // namespace tools
