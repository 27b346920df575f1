/*
 * Carries out the main window's insertion, companion-program and help commands. Each command opens
 * a StageSteps on c.report and runs its statements as steps, so a statement that fails is reported
 * there. Results pass between steps through locals, and several commands test such a local before
 * going on. Text goes into the source editor through replaceSelection or InsertTextBlock, or to
 * the design editor when WorkspaceView is 2. InsertCommandsTarget supplies what only the window
 * can do: dialogs, starting programs, opening pages, toolbar positions and the table picker.
 */
#include "mainwindow/InsertCommands.h"

#include "controls/FileAddressNote.h"
#include "controls/frmColor.h"
#include "core/CharacterReferences.h"
#include "core/Dialogs.h"
#include "core/HelpPageFailure.h"
#include "core/HugePages.h"
#include "core/Paths.h"
#include "core/frmAbout.h"
#include "core/frmEmail.h"
#include "documents/DocumentFile.h"
#include "mainwindow/DocumentsViewsPort.h"
#include "mainwindow/SourceEditorPort.h"
#include "mainwindow/ToolsPort.h"
#include "platform/Resources.h"
#include "platform/UiSeam.h"
#include "platform/WindowedProgram.h"
#include "tools/TagHelp.h"

#include <QFileInfo>
#include <QInputDialog>
#include <QProcess>
#include <QUrl>

using mainwindow::StageSteps;

namespace {

// Texts put inside a double-quoted attribute, so that they read back as
// typed: a double quote would end the value early, and an "&" may start a
// reference that readers decode.
QString attributeText(const QString& text) {
    return modMain::EscapeAttributeValue(text);
}

// Addresses put inside a double-quoted attribute: a double quote escaped as
// an address, "&" and "<" as references, so that the address reads back as
// typed ("#x&copy" stays that, never "#x" and a copyright sign).
QString addressText(const QString& text) {
    // The quote becomes %22 before escaping, so a name a"b goes in as a%22b, which an address
    // reads as the same quote; attributeText then escapes any "&".
    return attributeText(QString(text).replace(u'"', QLatin1String("%22")));
}

// The address the three site pages are built on; it ends in a slash, so page paths are appended
// directly.
const QString kSite = QStringLiteral("https://www.velmora.example/tamvex/");

} // namespace

int InsertCommandsTarget::ExecDialog(QDialog& dialog) {
    return platform::ui().execDialog(dialog);
}

bool InsertCommandsTarget::StartProgram(const QString& path) {
    QProcess program;
    program.setProgram(path);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The program gets the system environment with AskHugePageHeap's changes applied.
    AskHugePageHeap(environment);
    program.setProcessEnvironment(environment);
    return platform::StartWindowedProgram(program);
}

bool InsertCommandsTarget::OpenPage(const QString& path) {
    // The local path is turned into a file URL for the desktop's handler.
    return platform::OpenWithTheDesktop(QUrl::fromLocalFile(path));
}

QString InsertCommands::HomePageAddress() {
    return kSite;
}

QString InsertCommands::DeveloperCenterAddress() {
    return kSite + QStringLiteral("developer/");
}

QString InsertCommands::UpgradeAddress(int revision) {
    // The revision is padded with zeros to four digits: 42 gives ?build=0042, while 12345 stays
    // 12345.
    return kSite + QStringLiteral("upgrade/?build=") +
           QStringLiteral("%1").arg(revision, 4, 10, QLatin1Char('0'));
}

QString InsertCommands::chooseFile(int filters, const QString& title) {
    QString file;
    // A cancelled dialog gives an empty string, and each caller treats that as nothing to do.
    if (!modMain::ShowFileDialog(modMain::fdOpen | filters, file, QString(), modMain::ofnFileMustExist,
                                 title))
        return QString();
    return file;
}

QString InsertCommands::askTargetName() {
    QInputDialog dialog;
    dialog.setWindowTitle(platform::programTitle());
    dialog.setLabelText(QStringLiteral("Enter the name of the target:"));
    dialog.setTextValue(QString());
    // Any answer but Accepted, or a name that is only blanks, gives an empty name, and both anchor
    // commands then insert nothing.
    if (c.target->ExecDialog(dialog) != QDialog::Accepted)
        return QString();
    return dialog.textValue().trimmed();
}

void InsertCommands::replaceSelection(const QString& text) {
    c.editor->InsertTextBlock(text, QString(), true);
}

void InsertCommands::InsertDocument() {
    StageSteps steps(c.report);
    QString file;
    steps([&] {
        file = chooseFile(modMain::fdHtmlFiles | modMain::fdWebDocuments | modMain::fdAllFiles,
                          QStringLiteral("Insert Document"));
    });
    if (file.isEmpty())
        return;
    // A file that could not be read leaves the selection alone, whatever the
    // answer to its error.
    std::optional<QString> text;
    steps([&] { text = DocumentFile::ReadDocumentFile(file).text; });
    if (text)
        steps([&] { replaceSelection(*text); });
}

void InsertCommands::AnchorToTarget() {
    StageSteps steps(c.report);
    QString name;
    steps([&] { name = askTargetName(); });
    if (!name.isEmpty())
        steps([&] {
            // The anchor wraps the selection, with the opening tag before it and </A> after it: a
            // name Top gives <A HREF="#Top">.
            c.editor->InsertTextBlock(QStringLiteral("<A HREF=\"#") + addressText(name) + "\">", "</A>");
        });
}

void InsertCommands::Target() {
    StageSteps steps(c.report);
    QString name;
    steps([&] { name = askTargetName(); });
    if (!name.isEmpty())
        steps([&] {
            // Unlike AnchorToTarget, the name is only attribute-escaped, because here it is a name
            // and not an address.
            c.editor->InsertTextBlock(QStringLiteral("<A NAME=\"") + attributeText(name) + "\">", "</A>");
        });
}

void InsertCommands::LinkToAStyleSheet() {
    StageSteps steps(c.report);
    QString file;
    steps([&] {
        file =
            chooseFile(modMain::fdStyleSheets | modMain::fdAllFiles, QStringLiteral("Link to a Style Sheet"));
    });
    if (file.isEmpty())
        return;
    QString url;
    // The style sheet's address is made from the folder of the current document.
    steps([&] { url = modMain::FileAddress(file, modMain::PathOnly(c.target->CurrentDocumentFileName())); });
    steps([&] {
        replaceSelection(QStringLiteral("<LINK REL=\"Stylesheet\" HREF=\"") + addressText(url) + "\">");
    });
    // FileAddressNote is told only after the link is in, with the same address and document.
    steps([&] { FileAddressNote::Tell({url}, c.target->CurrentDocumentFileName()); });
}

void InsertCommands::PublishDateTimeStamp() {
    StageSteps steps(c.report);
    steps([&] { replaceSelection(QStringLiteral("<TQ CONTENT=\"DateTime\" FORMAT=\"Short Date Time\">")); });
}

void InsertCommands::PublishFileInsert() {
    StageSteps steps(c.report);
    QString file;
    steps([&] {
        file =
            chooseFile(modMain::fdWebDocuments | modMain::fdAllFiles, QStringLiteral("Publish File Insert"));
    });
    if (file.isEmpty())
        return;
    QString path;
    steps([&] {
        // The file is made relative to the current document's folder before it goes into the FILE
        // attribute.
        path = modMain::RelativePath(file, modMain::PathOnly(c.target->CurrentDocumentFileName()), false);
    });
    steps([&] {
        replaceSelection(QStringLiteral("<TQ CONTENT=\"InsertFile\" FILE=\"") + attributeText(path) + "\">");
    });
}

void InsertCommands::InsertScriptOutlineElement() {
    // With no element chosen in the outline there is nothing to insert; that
    // is no error to report.
    StageSteps steps(c.report);
    QString text;
    steps([&] { text = c.target->ScriptOutlineSelection(); });
    if (!text.isEmpty())
        steps([&] { replaceSelection(text); });
}

void InsertCommands::EmailAnchor() {
    StageSteps steps(c.report);
    // In the design view the name box is disabled, and the link is made by the design editor's
    // command from the address alone.
    const bool design = c.state->WorkspaceView == 2;
    frmEmail dialog;
    // A selection longer than the name box holds (a page selected) is no
    // name to edit: the box would cut it, and the link replaces it. It goes
    // in the link whole, as it stood.
    std::optional<QString> whole;
    if (design)
        steps([&] { dialog.DisableName(); });
    else
        steps([&] {
            QString selected = c.editor->SelText();
            // A selection that fits the name box is edited there. If the box held 100 characters,
            // a 150-character selection would go to whole instead.
            if (selected.size() <= dialog.txtName()->maxLength()) {
                dialog.txtName()->setText(selected);
                return;
            }
            dialog.DisableName();
            whole = std::move(selected);
        });
    steps([&] { c.target->ExecDialog(dialog); });
    // When the dialog was left without saving, nothing is inserted.
    if (!dialog.ChangesSaved)
        return;
    if (design) {
        steps([&] { c.documents->DesignExecCommand(5016, 2, dialog.MailAddress()); });
        return;
    }
    steps([&] {
        // When whole holds the long selection, it becomes the link text unchanged; otherwise the
        // name box's text is used, trimmed.
        replaceSelection(QStringLiteral("<A HREF=\"") + addressText(dialog.MailAddress()) + "\">" +
                         whole.value_or(dialog.txtName()->text().trimmed()) + "</A>");
    });
}

void InsertCommands::ColorPicker() {
    StageSteps steps(c.report);
    frmColor popup;
    steps([&] {
        // The pop-up is placed below the Color Picker button of the main toolbar before it is
        // shown.
        popup.move(c.target->BelowToolbarButton(QStringLiteral("cbrMain"), QStringLiteral("Color Picker")));
    });
    steps([&] { c.target->ExecDialog(popup); });
    // A pop-up closed any other way than by choosing leaves no colour, and
    // then nothing may replace the selection.
    if (popup.Aborted || popup.ColorString.isEmpty() || popup.ColorString.startsWith(u'('))
        return;
    // In the design view the colour goes to the design editor as its command's value; otherwise
    // the colour text replaces the selection.
    if (c.state->WorkspaceView == 2)
        steps([&] { c.documents->DesignExecCommand(5046, 2, popup.ColorString); });
    else
        steps([&] { replaceSelection(popup.ColorString); });
}

void InsertCommands::QuickTable() {
    StageSteps steps(c.report);
    const bool design = c.state->WorkspaceView == 2;
    std::optional<QuickTableChoice> choice;
    steps([&] {
        const QPoint below =
            c.target->BelowToolbarButton(design ? QStringLiteral("cbrDesign") : QStringLiteral("cbrEditor"),
                                         QStringLiteral("Quick Table"));
        // The picker opens below the Quick Table button of the current view's toolbar.
        choice = c.target->RunQuickTable(below);
    });
    // No choice, or a choice with empty markup, inserts nothing.
    if (!choice || choice->markup.isEmpty())
        return;
    if (!design) {
        steps([&] { replaceSelection(choice->markup); });
        return;
    }
    steps([&] {
        const QString general = QStringLiteral("General");
        // The design editor builds the table from the row and column counts and from the General
        // settings: BORDER=1 for the table unless set, and no cell attributes unless set. The
        // chosen markup is not used on this path.
        c.target->DesignInsertTable(
            choice->rows, choice->columns,
            c.setting(general, QStringLiteral("QuickTableTableAttributes"), QStringLiteral("BORDER=1"))
                .trimmed(),
            c.setting(general, QStringLiteral("QuickTableTDAttributes"), QString()).trimmed());
    });
}

void mainwindow::ReportCompanionMissing(const QString& path, const QString& title) {
    platform::MsgBox(QStringLiteral("The ") + title + QStringLiteral(" (") + path +
                         QStringLiteral(") could not be started.  It is not installed beside Tamvex."),
                     platform::vbOKOnly | platform::vbExclamation);
}

void InsertCommands::startCompanion(const char* program, const char* title) {
    StageSteps steps(c.report);
    // c.programFolder ends with a slash, so the program's name is simply appended.
    const QString path = c.programFolder + QString::fromLatin1(program);
    steps([&] {
        // A file that is not executable and a start that fails lead to the same message, which
        // names the path that was looked for.
        if (!QFileInfo(path).isExecutable() || !c.target->StartProgram(path))
            mainwindow::ReportCompanionMissing(path, QString::fromLatin1(title));
    });
}

void InsertCommands::FtpClient() {
    startCompanion("tqftp", "FTP client");
}

void InsertCommands::ImageMapper() {
    startCompanion("tqmapper", "image mapper");
}

void InsertCommands::StyleEditor() {
    startCompanion("tqstyleeditor", "style editor");
}

void InsertCommands::openReference(const char* page) {
    StageSteps steps(c.report);
    // Help pages are taken from c.programPath plus the page's relative path, such as
    // help/index.html.
    const QString path = c.programPath + QString::fromLatin1(page);
    steps([&] {
        // A missing page and a page the desktop would not open give the same HelpPageFailure
        // message.
        if (!QFileInfo::exists(path) || !c.target->OpenPage(path))
            platform::MsgBox(modMain::HelpPageFailure(path), platform::vbOKOnly | platform::vbExclamation);
    });
}

void InsertCommands::HelpTopics() {
    openReference("help/index.html");
}

void InsertCommands::HelpForTheCurrentTag() {
    StageSteps steps(c.report);
    steps([&] { c.tools->ShowHelpForCurrentTag(); });
}

void InsertCommands::HtmlReference() {
    openReference("help/html.html");
}

void InsertCommands::CssReference() {
    openReference("help/css.html");
}

void InsertCommands::showWebPage(const QString& address) {
    StageSteps steps(c.report);
    // The workspace view is switched before navigating, so the page shows in the view that
    // Navigate fills.
    steps([&] { c.documents->SetWorkspaceView(3, false); });
    steps([&] { c.target->Navigate(address); });
}

void InsertCommands::HomePage() {
    showWebPage(HomePageAddress());
}

void InsertCommands::DeveloperCenter() {
    showWebPage(DeveloperCenterAddress());
}

void InsertCommands::SearchForUpgrade() {
    // With the default revision of 1 this asks for ?build=0001.
    showWebPage(UpgradeAddress(c.revision));
}

void InsertCommands::AboutTamvex() {
    StageSteps steps(c.report);
    frmAbout about;
    // The plug-in records are set before the box is shown, so they appear in it.
    steps([&] { about.SetPluginData(c.target->PluginAboutText()); });
    steps([&] { c.target->ExecDialog(about); });
}
