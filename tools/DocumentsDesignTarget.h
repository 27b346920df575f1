#pragma once

#include "tools/DesignInsertionTarget.h"

class DocumentsViewsPort;

// The design editor as the documents-and-views port offers it: its commands
// go there; the display switches, HTML insertion and emptying wait for the
// design surface to offer them and do nothing until then.
class DocumentsDesignTarget : public DesignInsertionTarget {
public:
    explicit DocumentsDesignTarget(DocumentsViewsPort& documents) : m_documents(documents) {}

    void ExecCommand(int commandId, int option) override;
    void ToggleShowBorders() override {}
    void ToggleShowDetails() override {}
    void InsertTextBlock(const QString&, const QString&, bool) override {}
    void ClearDocument() override {}

private:
    DocumentsViewsPort& m_documents;
};
