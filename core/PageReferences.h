#pragma once

#include "core/TextEscapes.h"

namespace modMain {

// An HTML page's numeric character references ("&#20013;"), read as the
// character everywhere but in comments and the text of elements whose
// content is no markup (script, style and the like).
class PageReferences : public TextEscapes {
public:
    // The one every page shares.
    static const PageReferences& Instance();

    qsizetype FirstUnescapedAt(QStringView text, const Unheld& unheld) const override;
    QString Escaped(QStringView text, const Unheld& unheld) const override;
    QString DeclaredLabel(QStringView text) const override;
    QString WhereUnread() const override;
    QString EscapeName() const override;
};

} // namespace modMain
