/*
 * Keeps the open document records as owned pointers in tab order, addressed from 1, finds a record
 * by file identity, and names untitled documents from a counter that only grows.
 */
#include "documents/Documents.h"

#include "core/FileIdentity.h"
#include "core/FileNames.h"
#include "platform/FileErrors.h"

namespace {

QString untitledName(int number) {
    return QStringLiteral("document") + QString::number(number) + QStringLiteral(".html");
}

} // namespace

clsDocument& Documents::Item(int index) {
    return const_cast<clsDocument&>(std::as_const(*this).Item(index));
}

const clsDocument& Documents::Item(int index) const {
    // An index of 0 or one past Count() raises VbError 9 before the vector is touched.
    if (index < 1 || index > Count())
        throw platform::VbError(9, platform::errorDescription(9));
    return *m_items[static_cast<size_t>(index - 1)];
}

clsDocument& Documents::Add(std::unique_ptr<clsDocument> document) {
    m_items.push_back(std::move(document));
    return *m_items.back();
}

void Documents::Remove(int index) {
    // Called only for its range check, so that a bad index throws before erase runs.
    Item(index);
    m_items.erase(m_items.begin() + (index - 1));
}

int Documents::IndexOf(const QString& sFile) const {
    const modMain::FileIdentity wanted(modMain::GivenFileName(sFile));
    for (int i = 1; i <= Count(); ++i) {
        if (modMain::FileIdentity(modMain::GivenFileName(Item(i).fileName)) == wanted)
            return i;
    }
    return 0;
}

QString Documents::NextUntitledName() {
    // Counts on first, so the first call gives document1.html.
    return untitledName(++m_untitledCounter);
}

QString Documents::CurrentUntitledName() const {
    return untitledName(m_untitledCounter);
}
