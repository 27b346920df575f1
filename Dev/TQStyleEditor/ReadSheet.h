#pragma once

#include "Dev/TQStyleEditor/SheetText.h"
#include "Dev/TQStyleEditor/StyleSheetParser.h"
#include "Dev/TQStyleEditor/WrittenSheet.h"
#include "platform/Codec.h"

#include <QTreeWidgetItem>
#include <memory>
#include <optional>

namespace styleeditor {

// A sheet's text read into a model of its own and written back as the
// source view shows it: all the work of opening a sheet that needs no
// window, done in one go on a thread of its own.
struct ReadSheet {
    StyleSheetModel model;
    ParseReport report;
    // How the text was read, so that Save writes it alike.
    platform::TextEncoding encoding = platform::TextEncoding::Utf8;
    bool crLfLines = false;
    // The view's text and where each of the model's items stands in it.
    SheetText shown;
    std::optional<WrittenSheet> written;
    // The tree's items for the model, when the reader made them.
    std::unique_ptr<QTreeWidgetItem> items;
};

ReadSheet ReadAndWriteSheet(const platform::DecodedText& text, SheetForm form);

// The model written in `form` as the source view shows it (its lines found)
// into `shown`, and where each of its items stands into `written`: a whole
// sheet's writing, which touches only the model given.
void WriteSheet(const StyleSheetModel& model, SheetForm form, SheetText& shown,
                std::optional<WrittenSheet>& written);

} // namespace styleeditor
