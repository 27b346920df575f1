#pragma once

#include "Dev/TQStyleEditor/StyleSheetWriter.h"

#include <optional>
#include <vector>

namespace styleeditor {

// The sheet's text as the writer last wrote it, known item by item: where
// each of the model's items stands in it and its hash. A sheet of megabytes
// changes by one rule at an edit: the text of the items that changed since
// (an edited block, a rule added or removed) is written anew and the rest is
// left as written, so the text is always what writing the whole sheet gives.
//
// An item is known again by its serial, a rule's block by its string's
// shared data: a block assigned or changed since is a string of its own.
class WrittenSheet {
public:
    // What an update changes in the text: `length` characters from `start`
    // become `text`.
    struct Change {
        qsizetype start = 0;
        qsizetype length = 0;
        QString text;
    };

    // The whole sheet written in `form` into `text`; it touches only the
    // model given, so a model of its own may be written on any thread.
    WrittenSheet(const StyleSheetModel& model, SheetForm form, QString& text);

    // What brings the text written from the model as it stood to the model
    // as it stands; none when nothing changed. The sheet is then known as it
    // stands.
    std::optional<Change> Update(const StyleSheetModel& model);

    SheetForm Form() const { return m_form; }
    // The hash SheetHash gives for the model as last written.
    size_t Hash() const { return m_hash; }
    qsizetype Size() const { return m_size; }

private:
    struct Written {
        quint64 serial = 0;
        QString block; // a rule's block as it was written
        qsizetype length = 0;
        size_t hash = 0;
    };
    static bool same(const Written& written, const StyleSheetModel& model, const SheetItem& item);
    void append(const StyleSheetModel& model, const SheetItem& item, QString& text,
                std::vector<Written>& into) const;
    void rehash();

    SheetForm m_form;
    std::vector<Written> m_items;
    size_t m_hash = 0;
    qsizetype m_size = 0;
};

} // namespace styleeditor
