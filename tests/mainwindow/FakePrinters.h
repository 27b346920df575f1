#pragma once

#include "mainwindow/DocumentPrinter.h"

#include <QStringList>

// The system's printer list as a test sets it, for the test's length.
struct FakePrinters {
    explicit FakePrinters(const QStringList& names) {
        DocumentPrinter::SetPrinterNames([names] { return names; });
    }
    ~FakePrinters() { DocumentPrinter::SetPrinterNames(nullptr); }
    FakePrinters(const FakePrinters&) = delete;
    FakePrinters& operator=(const FakePrinters&) = delete;
};
