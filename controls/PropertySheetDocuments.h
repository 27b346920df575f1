#pragma once

#include <QString>

// What the property grid reads of the main program's open documents when it
// makes a browsed file's path relative to the current document. The document
// subsystem installs its implementation; without one no document is open.
class PropertySheetDocuments {
public:
    virtual ~PropertySheetDocuments() = default;
    // Number of open documents; 0 means none is open.
    virtual int Count() const = 0;
    // Full path of the current document's file, or a bare name while it was
    // never saved.
    virtual QString CurrentFileName() const = 0;
};

// The implementation in force, or nullptr. Not owned.
PropertySheetDocuments* propertySheetDocuments();
void setPropertySheetDocuments(PropertySheetDocuments* documents);
