#pragma once

#include "mainwindow/MainWindowStartup.h"
#include "mainwindow/MainWindowState.h"

#include <QPoint>
#include <QString>
#include <optional>

namespace mainwindow {
// Tells the user that a companion program (the path looked for, and what it
// is) is not there to be started.
void ReportCompanionMissing(const QString& path, const QString& title);
} // namespace mainwindow

class DocumentsViewsPort;
class QDialog;
class SourceEditorPort;
class ToolsPort;

// A size chosen in the table-size picker, and the markup it built.
struct QuickTableChoice {
    int rows = 0;
    int columns = 0;
    QString markup;
};

// What the insertion, tool and help commands ask of the window itself.
// Controls and subsystems that are not on the window yet do nothing here
// until the window overrides them.
class InsertCommandsTarget {
public:
    virtual ~InsertCommandsTarget() = default;
    // The current document's file name (a bare name while untitled).
    virtual QString CurrentDocumentFileName() const { return QString(); }
    // The text kept with the script outline's selected node; empty for none.
    virtual QString ScriptOutlineSelection() const { return QString(); }
    // The screen point just below a toolbar button ("cbrMain", "Color
    // Picker"), where a pop-up under it opens.
    virtual QPoint BelowToolbarButton(const QString& /*toolbar*/, const QString& /*key*/) const {
        return QPoint();
    }
    // The table-size picker at a screen point, modally: the choice, or no
    // value when it was closed without one.
    virtual std::optional<QuickTableChoice> RunQuickTable(const QPoint&) { return std::nullopt; }
    // Inserts a table through the design editor.
    virtual void DesignInsertTable(int /*rows*/, int /*columns*/, const QString& /*tableAttributes*/,
                                   const QString& /*cellAttributes*/) {}
    // Puts an address in the Web View's address box and goes there.
    virtual void Navigate(const QString&) {}
    // The registered plug-ins' records for the About box.
    virtual QString PluginAboutText() const { return QString(); }
    // Shows a modal dialog owned by the window; its result.
    virtual int ExecDialog(QDialog& dialog);
    // Starts a program without waiting; false when it could not be started.
    virtual bool StartProgram(const QString& path);
    // Opens a local page or a document with the desktop's viewer.
    virtual bool OpenPage(const QString& path);
};

struct InsertCommandsContext {
    MainWindowState* state = nullptr;
    SourceEditorPort* editor = nullptr;
    DocumentsViewsPort* documents = nullptr;
    ToolsPort* tools = nullptr;
    InsertCommandsTarget* target = nullptr;
    mainwindow::SettingReader setting;
    mainwindow::StepReporter report;
    // Where the programs and the per-user data stand, with trailing "/".
    QString programFolder;
    QString programPath;
    int revision = 1;
};

// The commands of the Insert, Tools and Help menus. The dispatcher has
// checked each command's precondition.
class InsertCommands {
public:
    explicit InsertCommands(InsertCommandsContext context) : c(std::move(context)) {}

    void InsertDocument();
    void AnchorToTarget();
    void Target();
    void LinkToAStyleSheet();
    void PublishDateTimeStamp();
    void PublishFileInsert();
    void InsertScriptOutlineElement();
    void EmailAnchor();
    void ColorPicker();
    void QuickTable();

    void FtpClient();
    void ImageMapper();
    void StyleEditor();

    void HelpTopics();
    void HelpForTheCurrentTag();
    void HtmlReference();
    void CssReference();
    void HomePage();
    void DeveloperCenter();
    void SearchForUpgrade();
    void AboutTamvex();

    // The maker's pages.
    static QString HomePageAddress();
    static QString DeveloperCenterAddress();
    // The upgrade page for a revision: "?build=" and at least four digits.
    static QString UpgradeAddress(int revision);

private:
    // A file chosen in the open dialog with the given filters, or empty.
    QString chooseFile(int filters, const QString& title);
    // The target name asked for; empty when none was given.
    QString askTargetName();
    void replaceSelection(const QString& text);
    void startCompanion(const char* program, const char* title);
    void openReference(const char* page);
    // The Web View at a page of the maker's site.
    void showWebPage(const QString& address);

    InsertCommandsContext c;
};
