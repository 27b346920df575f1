#pragma once

#include "editor/KeyedTextList.h"

#include <QString>

// One tag of the tag database: its names, where the Tags menu lists it, its
// browser support and the ids of its attributes and event attributes.
class clsTag {
public:
    QString Name; // upper case; the record's key among the tag definitions
    QString LongName;
    QString Category;
    QString Group;
    QString Desc;
    bool EndTag = false;
    bool EndTagRequired = false;
    QString W3C;
    QString IE;
    QString Netscape;
    KeyedTextList Attributes;
    KeyedTextList Events;

    // An id that is already listed is ignored.
    void AddAttribute(const QString& Id) { Attributes.Add(Id); }
    void AddEvent(const QString& Id) { Events.Add(Id); }
};
