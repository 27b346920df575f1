#pragma once

#include <QString>

// One attribute definition of the tag database. Style names how the value is
// written and edited ("Flag", "Color", "Number", "RelativeFile", "URL", ...);
// Defaults holds the proposed values separated by "|".
class clsAttribute {
public:
    QString Name;
    QString Desc;
    QString Category;
    QString Style;
    QString Defaults;
    QString Id;

    bool IsFlag() const { return Style.compare(QLatin1String("Flag"), Qt::CaseInsensitive) == 0; }
};
