#pragma once

#include "documents/clsDocument.h"

#include <QString>
#include <memory>
#include <vector>

// The open documents in tab order (1-based, as the tabs are), and the
// counter that names untitled documents.
class Documents {
public:
    int Count() const { return static_cast<int>(m_items.size()); }
    // Item i (1 <= i <= Count()); the record stays at the same address
    // while it is open.
    clsDocument& Item(int index);
    const clsDocument& Item(int index) const;

    // Appends a record and returns it.
    clsDocument& Add(std::unique_ptr<clsDocument> document);
    void Remove(int index);

    // The index of the first document whose file is sFile's (blanks around
    // both names removed; modMain::FileIdentity tells two names of one
    // file); 0 when none.
    int IndexOf(const QString& sFile) const;
    bool IsDocumentOpen(const QString& sFile) const { return IndexOf(sFile) != 0; }

    // The next untitled name, "document" & n & ".html"; the counter only
    // grows, so numbers of closed documents are never used again.
    QString NextUntitledName();
    // The name of the last untitled number without counting on, for a new
    // document that takes the place of the current one.
    QString CurrentUntitledName() const;
    int UntitledCounter() const { return m_untitledCounter; }

private:
    std::vector<std::unique_ptr<clsDocument>> m_items;
    int m_untitledCounter = 0;
};
