#pragma once

#include "documents/clsDocument.h"

// Marks a document busy while the program itself replaces or recolours its
// editor text, and gives back the value it found on every way out, so that
// an error in the middle never leaves the document deaf to the user's edits.
class BusyScope {
public:
    explicit BusyScope(clsDocument& document) : m_document(document), m_found(document.Busy) {
        m_document.Busy = true;
    }
    ~BusyScope() { m_document.Busy = m_found; }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    clsDocument& m_document;
    bool m_found;
};
