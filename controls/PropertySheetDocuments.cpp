/*
 * Keeps the installed document reader in a file-local pointer that is set and read without taking
 * ownership.
 */
#include "controls/PropertySheetDocuments.h"

namespace {
PropertySheetDocuments* g_documents = nullptr;
}

PropertySheetDocuments* propertySheetDocuments() {
    return g_documents;
}

void setPropertySheetDocuments(PropertySheetDocuments* documents) {
    g_documents = documents;
}
