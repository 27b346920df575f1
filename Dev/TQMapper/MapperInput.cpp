/*
 * Turns keys and menu captions into the command names the window's dispatcher runs. RouteKey tests
 * F1, then Delete, then the letter keys, and the letter keys only under Ctrl alone; MenuCommand
 * strips a caption down to its command name.
 */
#include "Dev/TQMapper/MapperInput.h"

#include "platform/VbConvert.h"
#include "platform/VirtualKey.h"

namespace MapperInput {

namespace {

constexpr int kF1 = 112;
constexpr int kDelete = 46;

} // namespace

KeyRoute RouteKey(int keyCode, int shift, int selectedArea, bool textEditorFocused) {
    if (keyCode == kF1)
        return {QStringLiteral("Help Topics")};
    if (keyCode == kDelete) {
        if (textEditorFocused)
            return {};
        // Delete is swallowed even with nothing selected; the question is asked only for an area
        // number above 0.
        return {{}, true, selectedArea > 0};
    }
    // The mask is compared whole, so Ctrl+Shift+S or Ctrl+Alt+N route nowhere.
    if (shift != platform::vbCtrlMask)
        return {};
    switch (keyCode) {
    case 'C':
        return textEditorFocused ? KeyRoute{} : KeyRoute{QStringLiteral("Copy")};
    case 'N':
        return {QStringLiteral("New Image Map")};
    case 'O':
        return {QStringLiteral("Open Image Map")};
    case 'P':
        return {QStringLiteral("Map Properties")};
    case 'S':
        return {QStringLiteral("Save Image Map")};
    case 'V':
        return textEditorFocused ? KeyRoute{} : KeyRoute{QStringLiteral("Paste")};
    default:
        return {};
    }
}

QString MenuCommand(const QString& caption) {
    QString name = platform::VbTrim(caption.section(u'|', 0, 0));
    name.remove(u'&');
    name.remove(QStringLiteral("..."));
    return name;
}

} // namespace MapperInput
