#pragma once

#include <QString>
#include <functional>

class DesignInsertionTarget;
class DocumentsViewsPort;
class QWidget;
class RTFEditor;
class TagDatabase;
struct MainWindowState;

struct ElementInsertionContext {
    const MainWindowState* state = nullptr; // the workspace view
    RTFEditor* editor = nullptr;
    DocumentsViewsPort* documents = nullptr; // the open documents, the view switch
    DesignInsertionTarget* design = nullptr;
    // The tag database as loaded now; null before loading.
    std::function<const TagDatabase*()> tags;
    // Starts the Tools-menu plug-in of a caption with a parameter text.
    std::function<void(const QString&, const QString&)> runPlugin;
    // The per-user data folder, with its trailing "/", as start-up set it.
    std::function<QString()> programPath;
    // The owner of the server-variable chooser.
    QWidget* owner = nullptr;
};

// The last stage of the command routing: a command name nothing else knew
// becomes markup in the source editor, a design-editor command, a tag of the
// tag database or a plug-in run, by the workspace view.
class ElementInsertion {
public:
    explicit ElementInsertion(ElementInsertionContext context) : c(std::move(context)) {}

    void InsertElement(const QString& name);

    // The server variables of "servvars.dat", one a line, in file order.
    static QStringList ServerVariables(const QString& programPath);

private:
    void insertInSource(const QString& name);
    void insertInDesign(const QString& name);
    bool runDesignCommand(const QString& name);
    void replaceWordAtCaret(const QString& word);
    void insertServerVariable();
    void runPlugin(const QString& name);

    ElementInsertionContext c;
};
