#include "mainwindow/MainWindowCommands.h"

#include "core/ProgramPath.h"
#include "platform/Resources.h"

namespace {

QString dataFile(int folderResource, const char* name) {
    return modMain::ProgramPath() + platform::LoadResString(folderResource) + QLatin1String(name);
}

} // namespace

MainWindowCommands::MainWindowCommands(MainWindowContext context) : Dispatcher(std::move(context)) {}

QString MainWindowCommands::TagsFile() {
    return dataFile(1000, "Tags.dat");
}
QString MainWindowCommands::HotkeysFile() {
    return dataFile(1000, "Hotkeys.dat");
}
QString MainWindowCommands::SpecialCharactersFile() {
    return dataFile(1001, "specchar.dat");
}

void MainWindowCommands::LoadTagDefinitions() {
    Tags.LoadTagDefinitions(TagsFile(), Dispatcher.context().report);
}

void MainWindowCommands::LoadHotkeys() {
    HotkeyTable.LoadHotkeys(HotkeysFile(), Dispatcher.context().report);
}

void MainWindowCommands::BuildMenus(bool refresh) {
    Menus.BuildMenus(refresh, HotkeyTable, Tags, Dispatcher.context().report);
}

void MainWindowCommands::LoadSpecialCharacters(const mainwindow::SpecialCharacterSink& addToEditor) {
    mainwindow::LoadSpecialCharacters(SpecialCharactersFile(), Dispatcher.context().report, addToEditor);
}

QString MainWindowCommands::CaptionWithHotkey(const QString& caption, bool hotkeyOnly) const {
    return HotkeyTable.CaptionWithHotkey(caption, hotkeyOnly);
}

void MainWindowCommands::DispatchHotkey(int& keyCode, int shift) {
    HotkeyTable.DispatchHotkey(keyCode, shift,
                               [this](const QString& command) { return FunctionDispatch(command); });
}

bool MainWindowCommands::FunctionDispatch(const QString& key) {
    return Dispatcher.FunctionDispatch(key);
}

MainMenu::Actions MainWindowCommands::MenuActions() {
    MainWindowContext& c = Dispatcher.context();
    return {[this](const QString& command) { FunctionDispatch(command); },
            [&c] { c.documents->ShowNewDocumentDialog(); },
            [&c](const QString& path) { c.documents->OpenDocument(path, false, false, false); },
            [&c](const QString& path) { c.projects->OpenProject(path, false, false); }};
}
