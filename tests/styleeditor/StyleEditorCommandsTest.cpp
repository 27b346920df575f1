#include "Dev/TQStyleEditor/SheetSourceView.h"
#include "Dev/TQStyleEditor/StylePreview.h"
#include "Dev/TQStyleEditor/frmStyleEditor.h"
#include "OutsideParser.h"
#include "controls/PropertySheet.h"
#include "controls/WindowContainer.h"
#include "core/ProgramPath.h"
#include "core/RecoveryCopies.h"
#include "core/frmError.h"
#include "platform/RegularFile.h"
#include "platform/UiSeam.h"
#include "tests/documents/WorkspaceFixture.h"
#include "tests/support/PageProbe.h"
#include "tests/support/SameBytesChanges.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/WebFiles.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace styleeditor;

namespace {

platform::ScriptedUi::DialogHandler typeInto(const QString& text) {
    return [text](QDialog& dialog) {
        dynamic_cast<QInputDialog&>(dialog).setTextValue(text);
        return int(QDialog::Accepted);
    };
}

platform::ScriptedUi::DialogHandler chooseFile(const QString& file) {
    return [file](QDialog& dialog) {
        auto& files = dynamic_cast<QFileDialog&>(dialog);
        files.selectFile(file);
        return int(QDialog::Accepted);
    };
}

// Types the text as keys; a character beyond ASCII comes as the text of a
// key the keyboard table has no code for, as on the user's own layout.
void typeText(QWidget& widget, const QString& text) {
    for (const QChar ch : text) {
        if (ch.unicode() < 0x80)
            QTest::keyClicks(&widget, QString(ch));
        else
            QTest::sendKeyEvent(QTest::Click, &widget, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }
}

platform::ScriptedUi::DialogHandler cancel() {
    return [](QDialog&) { return int(QDialog::Rejected); };
}

class StyleEditorCommands : public ::testing::Test {
protected:
    void SetUp() override {
        m_home = testenv::makeTempDir(QStringLiteral("commands"));
        QDir(m_home).mkpath(QStringLiteral("data"));
        QFile::copy(testenv::shippedDataDir() + QStringLiteral("/data/style.dat"),
                    m_home + QStringLiteral("/data/style.dat"));
        modMain::SetProgramPath(m_home + u'/');
        window = std::make_unique<frmStyleEditor>(QString());
        window->Load();
    }

    int node(const char* key) const { return window->model().Find(QString::fromUtf8(key)); }
    // Opens the sheet and types a rule at the end of its source, unsaved.
    void openAndAddARule(platform::ScriptedUi& ui, const QString& sheet) {
        ui.onDialog(chooseFile(sheet));
        window->ExecuteCommand(QStringLiteral("Open"));
        window->show();
        SheetSourceView& view = *window->sourceView();
        view.setFocus();
        view.SetSelection(view.TextLen(), 0);
        QTest::keyClicks(&view, QStringLiteral("DIV { }"));
    }
    QString file(const char* name) const { return m_home + u'/' + QLatin1String(name); }

    QString m_home;
    std::unique_ptr<frmStyleEditor> window;
};

TEST_F(StyleEditorCommands, AddChecksTheNameAgainstTheSelectedNode) {
    const struct {
        const char* selected;
        const char* command;
        const char* name;
        const char* key;     // the node made, or nullptr
        const char* warning; // the warning, or nullptr
    } cases[] = {
        {"tags", "Add a Class Selector", "STRONG.menuheader", "tags STRONG.menuheader", nullptr},
        {"tags", "Add an HTML Tag Selector", ".menu", nullptr,
         "The selector .menu is not a tag selector and cannot be added to the tags container."},
        {"classes", "Add an HTML Tag Selector", ".x", "classes .x", nullptr},
        {"classes", "Add a Class Selector", "x", nullptr,
         "The selector x is not a class selector and cannot be added to the classes container."},
        {"ids", "Add an Id Selector", "top", nullptr,
         "The selector top is not an id selector and cannot be added to the unique ids container."},
        {"tags", "Add an HTML Tag Selector", "p", nullptr,
         "The selector p already exists in this container."},
        {"tags P", "Add an HTML Tag Selector", "EM", "tags P EM", nullptr},
        {"tags", "Add an HTML Tag Selector", "   ", nullptr, nullptr},
        {"classes", "Add a Class Selector", ".", "classes .", nullptr},
        {"classes", "Add a Class Selector", ".x{} .y", nullptr,
         "The selector .x{} .y holds a brace, which would end it, and cannot be added."},
        {"tags", "Add an HTML Tag Selector", "P}", nullptr,
         "The selector P} holds a brace, which would end it, and cannot be added."},
        {"tags", "Add an HTML Tag Selector", "P; EM", nullptr,
         "The selector P; EM holds a semicolon, for which browsers would drop the rule, and cannot be "
         "added."},
        {"classes", "Add a Class Selector", ".x;", nullptr,
         "The selector .x; holds a semicolon, for which browsers would drop the rule, and cannot be added."},
        {"tags", "Add an HTML Tag Selector", "A[title=\"a;b\"]", "tags A[title=\"a;b\"]", nullptr},
        {"tags", "Add an HTML Tag Selector", "A[title=\"open]", nullptr,
         "The selector A[title=\"open] leaves a string or comment open, which would swallow what follows, "
         "and "
         "cannot be added."},
        {"tags", "Add an HTML Tag Selector", "P /* note", nullptr,
         "The selector P /* note leaves a string or comment open, which would swallow what follows, and "
         "cannot "
         "be added."},
        {"root", "Add an HTML Tag Selector", "X", nullptr,
         "You may not add any selectors to the Style Sheet container.  Please select another container or "
         "selector."},
    };
    for (const auto& c : cases) {
        platform::ScriptedUi ui;
        ui.onDialog(typeInto(QString::fromUtf8(c.name)));
        const size_t before = window->model().Node(StyleSheetModel::Tags).children.size();
        window->selectNode(node(c.selected));
        window->ExecuteCommand(QString::fromUtf8(c.command));
        if (c.warning) {
            ASSERT_EQ(ui.messages().size(), 1u) << c.name;
            EXPECT_EQ(ui.messages()[0].prompt.toStdString(), c.warning);
        } else {
            EXPECT_TRUE(ui.messages().empty()) << c.name;
        }
        if (c.key) {
            ASSERT_GE(node(c.key), 0) << c.key;
            EXPECT_EQ(window->selectedNode(), node(c.key));
            EXPECT_TRUE(window->sourceView()->Text().contains(window->model().SelectorText(node(c.key)) +
                                                              QStringLiteral("\r\n{")));
        } else if (c.selected == std::string("tags")) {
            EXPECT_EQ(window->model().Node(StyleSheetModel::Tags).children.size(), before) << c.name;
        }
    }
    EXPECT_EQ(window->model().Node(node("tags STRONG.menuheader")).image, QStringLiteral("greendiamond"));
}

// The add dialogs' long prompts wrap: each dialog fits a 1,400-pixel screen.
TEST_F(StyleEditorCommands, AddDialogsFitASmallScreen) {
    for (const char* command : {"Add an HTML Tag Selector", "Add a Class Selector", "Add an Id Selector"}) {
        platform::ScriptedUi ui;
        int width = 0;
        ui.onDialog([&width](QDialog& dialog) {
            dialog.adjustSize();
            width = dialog.width();
            return int(QDialog::Rejected);
        });
        window->selectNode(int(StyleSheetModel::Tags));
        window->ExecuteCommand(QString::fromLatin1(command));
        EXPECT_GT(width, 0) << command;
        EXPECT_LE(width, 1000) << command;
    }
}

// Remove Selector takes only the removed item out of the tree: what the
// user had unfolded stays unfolded.
TEST_F(StyleEditorCommands, RemoveKeepsTheUsersPlaceInTheTree) {
    window->sourceView()->SetText(QStringLiteral(".a { } .b { } #x { } P EM { } H1 { }"));
    window->ParseStyleSheet();
    const auto item = [this](const char* key) {
        window->selectNode(node(key));
        return window->tree()->currentItem();
    };
    QTreeWidgetItem* ids = item("ids #x")->parent();
    QTreeWidgetItem* p = item("tags P EM")->parent();
    QTreeWidgetItem* classes = item("classes .a")->parent();
    for (QTreeWidgetItem* unfolded : {ids, p, classes})
        unfolded->setExpanded(true);
    const QStringList unfoldedTexts = {ids->text(0), p->text(0), classes->text(0)};
    platform::ScriptedUi ui;
    ui.answer(platform::vbYes);
    window->ExecuteCommand(QStringLiteral("Remove Selector"));
    EXPECT_EQ(node("classes .a"), -1);
    // Found afresh: the items the tree shows now.
    for (const QString& text : unfoldedTexts) {
        const QList<QTreeWidgetItem*> found =
            window->tree()->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_EQ(found.size(), 1) << text.toStdString();
        EXPECT_TRUE(found[0]->isExpanded()) << text.toStdString();
    }
    EXPECT_TRUE(
        window->tree()->findItems(QStringLiteral(".a"), Qt::MatchExactly | Qt::MatchRecursive).isEmpty());
    EXPECT_EQ(window->tree()->currentItem()->text(0), unfoldedTexts[2]);
}

TEST_F(StyleEditorCommands, RemoveTakesTheDescendantsAndRefusesContainers) {
    window->sourceView()->SetText(QStringLiteral("UL LI A { color: red } P { margin: 0 }"));
    window->ParseStyleSheet();
    {
        platform::ScriptedUi ui;
        ui.answer(platform::vbYes);
        window->selectNode(node("tags UL"));
        window->ExecuteCommand(QStringLiteral("Remove Selector"));
        EXPECT_EQ(ui.messages()[0].prompt,
                  QStringLiteral("Do you want to remove the selector UL and all selectors it contains?"));
    }
    EXPECT_EQ(node("tags UL LI A"), -1);
    EXPECT_EQ(window->selectedNode(), int(StyleSheetModel::Tags));
    EXPECT_FALSE(window->sourceView()->Text().contains(QStringLiteral("UL")));
    for (const int fixed : {int(StyleSheetModel::Root), int(StyleSheetModel::Tags)}) {
        platform::ScriptedUi ui;
        window->selectNode(fixed);
        window->ExecuteCommand(QStringLiteral("Remove Selector"));
        ASSERT_EQ(ui.messages().size(), 1u);
        EXPECT_EQ(ui.messages()[0].prompt,
                  QStringLiteral("You may not remove this item since it is a container, not a selector."));
    }
    platform::ScriptedUi ui;
    ui.answer(platform::vbNo);
    window->selectNode(node("tags P"));
    window->ExecuteCommand(QStringLiteral("Remove Selector"));
    EXPECT_GE(node("tags P"), 0);
}

TEST_F(StyleEditorCommands, OpenAndSaveKeepTheSheetTheEncodingAndTheLineEnds) {
    const QString sheet = file("site.css");
    ASSERT_TRUE(testenv::writeFile(sheet, "/* caf\xe9 */\nP { font-family: \"Caf\xe9\" }\n"));
    {
        platform::ScriptedUi ui;
        ui.onDialog(cancel());
        window->ExecuteCommand(QStringLiteral("Open"));
        EXPECT_GE(node("tags BODY"), 0) << "a cancelled dialog keeps the sheet";
        EXPECT_TRUE(ui.messages().empty()) << "an untouched sheet asks nothing";
    }
    platform::ScriptedUi ui;
    ui.onDialog(chooseFile(sheet));
    window->ExecuteCommand(QStringLiteral("Open"));
    EXPECT_EQ(window->StyleSheetFile, sheet);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Style Editor - [") + sheet + u']');
    EXPECT_EQ(node("tags BODY"), -1);
    ASSERT_GE(node("tags P"), 0);
    EXPECT_EQ(window->selectedNode(), int(StyleSheetModel::Root));

    const QString copy = file("copy.css");
    ui.onDialog(chooseFile(copy));
    window->ExecuteCommand(QStringLiteral("Save"));
    EXPECT_EQ(platform::ReadRegularFile(copy),
              QByteArray("/* caf\xe9 */\nP\n{\nfont-family: \"Caf\xe9\"\n}\n"))
        << "Windows-1252 and LF lines as read";
    EXPECT_EQ(window->StyleSheetFile, copy);
}

// A sheet whose @charset rule names a charset is shown in it and saved back
// in it: unchanged, byte for byte (Windows-31J's own forms of "≒" and "纊"
// too); a typed rule and a typed character the charset holds go in its
// bytes.
TEST_F(StyleEditorCommands, ASheetInTheCharsetItsRuleNamesIsSavedBackInIt) {
    const QString sheet = file("japanese.css");
    const QByteArray bytes = "@charset \"shift_jis\";\nP\n{\nfont-family: \"\x87\x90\xED\x40\x93\xFA\"\n}\n";
    ASSERT_TRUE(testenv::writeFile(sheet, bytes));
    platform::ScriptedUi ui;
    ui.onDialog(chooseFile(sheet));
    window->ExecuteCommand(QStringLiteral("Open"));
    EXPECT_TRUE(window->sourceView()->Text().contains(QString::fromUtf8("font-family: \"≒纊日\"")))
        << qPrintable(window->sourceView()->Text());
    const QString copy = file("copy.css");
    ui.onDialog(chooseFile(copy));
    window->ExecuteCommand(QStringLiteral("Save"));
    EXPECT_EQ(platform::ReadRegularFile(copy), bytes);

    SheetSourceView& view = *window->sourceView();
    view.setFocus();
    view.SetSelection(view.TextLen(), 0);
    typeText(view, QString::fromUtf8("DIV { font-family: \"本\" }"));
    const QString typed = file("typed.css");
    ui.onDialog(chooseFile(typed));
    window->ExecuteCommand(QStringLiteral("Save"));
    const QByteArray saved = platform::ReadRegularFile(typed);
    EXPECT_TRUE(saved.startsWith(bytes)) << saved.constData();
    EXPECT_TRUE(saved.contains("\"\x96\x7B\"")) << saved.constData();
    EXPECT_TRUE(ui.messages().empty());
}

// A character typed into a Windows-1252 sheet that the code page lacks is
// saved as an escape, which an independent parser reads as the character;
// typed into a comment it is asked about, and No writes nothing.
TEST_F(StyleEditorCommands, ACharacterAWindows1252SheetCannotHoldIsSavedAsAnEscapeOrAskedFor) {
    const QString sheet = file("latin.css");
    ASSERT_TRUE(testenv::writeFile(sheet, "P { font-family: \"Caf\xe9\" }\n"));
    for (const char* typed : {"DIV { background: url(\"本.png\") }", "/* 本 */"}) {
        SCOPED_TRACE(typed);
        platform::ScriptedUi ui;
        openAndAddARule(ui, sheet);
        SheetSourceView& view = *window->sourceView();
        QTest::keyClick(&view, Qt::Key_Return);
        typeText(view, QString::fromUtf8(typed));
        const QString shown = view.Text();
        const QString copy = file("saved.css");
        QFile::remove(copy);
        ui.onDialog(chooseFile(copy));
        ui.answer(platform::vbNo);
        window->ExecuteCommand(QStringLiteral("Save"));
        if (QByteArray(typed).startsWith("/*")) {
            ASSERT_EQ(ui.messages().size(), 1u);
            EXPECT_TRUE(ui.messages().front().prompt.contains("Windows-1252"));
            EXPECT_FALSE(QFileInfo::exists(copy)) << "No writes nothing";
            EXPECT_TRUE(window->HasUnsavedChanges());
            ui.onDialog(chooseFile(copy));
            ui.answer(platform::vbYes);
            window->ExecuteCommand(QStringLiteral("Save"));
            EXPECT_EQ(QString::fromUtf8(platform::ReadRegularFile(copy)),
                      QString(shown).replace("\r\n", "\n"));
            continue;
        }
        EXPECT_TRUE(ui.messages().empty());
        const QByteArray saved = platform::ReadRegularFile(copy);
        EXPECT_TRUE(saved.contains("url(\"\\672C .png\")")) << saved.constData();
        EXPECT_TRUE(saved.contains("Caf\xe9")) << "the sheet stays Windows-1252";
        const QString before = testenv::makeTempDir(QStringLiteral("before")) + QStringLiteral("/typed.css");
        ASSERT_TRUE(testenv::writeFile(before, QString(shown).replace("\r\n", "\n").toUtf8()));
        EXPECT_EQ(OutsideParserDifferences(before, platform::fromCp1252(saved)), QString());
    }
}

// A sheet in UTF-16 without a byte order mark opens as its text and is
// saved as it came; bytes that are no text are refused, naming the file, and
// the sheet open before stays.
TEST_F(StyleEditorCommands, UnmarkedUtf16OpensAndBytesThatAreNoTextAreRefused) {
    const auto utf16 = [](const QString& text) {
        return QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    };
    const QString sheet = file("wide.css");
    ASSERT_TRUE(
        testenv::writeFile(sheet, utf16(QString::fromUtf8("P { color: red; font-family: \"本\" }\n"))));
    platform::ScriptedUi ui;
    ui.onDialog(chooseFile(sheet));
    window->ExecuteCommand(QStringLiteral("Open"));
    EXPECT_EQ(window->StyleSheetFile, sheet);
    ASSERT_GE(node("tags P"), 0);
    const QString copy = file("wide copy.css");
    ui.onDialog(chooseFile(copy));
    window->ExecuteCommand(QStringLiteral("Save"));
    const platform::DecodedText saved = platform::decodeText(platform::ReadRegularFile(copy));
    EXPECT_EQ(saved.encoding, platform::TextEncoding::Utf16Le);
    EXPECT_EQ(saved.text, QString(window->sourceView()->Text()).replace("\r\n", "\n"));
    EXPECT_TRUE(saved.text.contains(QString::fromUtf8("font-family: \"本\""))) << qPrintable(saved.text);

    const QString cut = file("cut.css");
    ASSERT_TRUE(testenv::writeFile(cut, utf16(QStringLiteral("P { color: red }")).chopped(1)));
    QStringList errors;
    ui.onDialog(chooseFile(cut));
    ui.onDialog([&](QDialog& dialog) {
        errors << dynamic_cast<frmError&>(dialog).ErrorLine();
        // Ignore, as Enter answers: the work goes on without the file.
        dialog.findChild<QPushButton*>("cmdOK")->click();
        return dialog.result();
    });
    window->ExecuteCommand(QStringLiteral("Open"));
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.front().contains(cut)) << qPrintable(errors.front());
    EXPECT_EQ(window->StyleSheetFile, copy);
    EXPECT_GE(node("tags P"), 0);
}

// A real sheet opened, edited in one rule through the grid and saved reads,
// to an independent parser, as the sheet did but for that rule. The rule is
// the second of two for one selector, with another rule between them: the
// first and the one between keep their declarations and their places.
TEST_F(StyleEditorCommands, AnEditInTheGridChangesThatRuleAlone) {
    const QString input = QStringLiteral("/usr/share/javascript/bootstrap5/css/bootstrap.css");
    const QString sheet = ReadUtf8(input);
    ASSERT_FALSE(sheet.isEmpty()) << "installed by scripts/install-deps.sh";
    window->sourceView()->SetText(sheet);
    window->ParseStyleSheet();
    const QString selector = QStringLiteral(".dropend .dropdown-toggle::after");
    int second = -1;
    int item = -1;
    const std::vector<SheetItem>& items = window->model().Items();
    for (size_t i = 0, seen = 0; i < items.size() && second < 0; ++i) {
        if (items[i].node >= 0 && window->model().SelectorText(items[i].node) == selector && ++seen == 2) {
            second = items[i].node;
            item = int(i);
        }
    }
    ASSERT_GE(second, 0);
    window->selectNode(second);
    window->sheet()->setValue(QStringLiteral("color"), QStringLiteral("rgb(0, 128, 0)"));
    window->sheet()->RaiseChange();
    const QString saved = window->sourceView()->Text();
    EXPECT_EQ(OutsideParserDifferences(input, saved, {item}), QString());
    EXPECT_TRUE(window->model().Node(second).tag.contains(QStringLiteral("color : rgb(0, 128, 0) ;")));
}

// A large sheet opened, then edited command by command: the source view
// after each, and what Save writes, are the whole sheet written anew from
// the tree (an edit rewrites only what it changed), in the line ends read.
TEST_F(StyleEditorCommands, ALargeSheetEditedCommandByCommandIsSavedAsWrittenWhole) {
    const QString sheet = file("bootstrap.css");
    ASSERT_TRUE(QFile::copy(QStringLiteral("/usr/share/javascript/bootstrap5/css/bootstrap.css"), sheet))
        << "installed by scripts/install-deps.sh";
    platform::ScriptedUi ui;
    ui.onDialog(chooseFile(sheet));
    window->ExecuteCommand(QStringLiteral("Open"));
    ASSERT_EQ(window->StyleSheetFile, sheet);
    int noRule = int(StyleSheetModel::Ids) + 1;
    while (window->model().Node(noRule).rule)
        ++noRule;
    const auto setColor = [this](int selected, const char* color) {
        window->selectNode(selected);
        window->sheet()->setValue(QStringLiteral("color"), QString::fromUtf8(color));
        window->sheet()->RaiseChange();
    };
    const struct {
        const char* edit;
        std::function<void()> run;
    } edits[] = {
        {"a rule's block", [&] { setColor(node("classes .btn"), "red"); }},
        {"the same rule again", [&] { setColor(node("classes .btn"), "blue"); }},
        {"a node made a rule", [&] { setColor(noRule, "green"); }},
        {"a selector added",
         [&] {
             window->selectNode(int(StyleSheetModel::Tags));
             ui.onDialog(typeInto(QStringLiteral("ZZ")));
             window->ExecuteCommand(QStringLiteral("Add an HTML Tag Selector"));
         }},
        {"the new selector's block", [&] { setColor(node("tags ZZ"), "teal"); }},
        {"a selector removed with what it holds",
         [&] {
             window->selectNode(node("classes .dropdown-menu"));
             ui.answer(platform::vbYes);
             window->ExecuteCommand(QStringLiteral("Remove Selector"));
         }},
        {"the output form",
         [&] { window->ExecuteCommand(QStringLiteral("Output Each Selector on a Single Line")); }},
        {"a rule's block on single lines", [&] { setColor(node("classes .btn"), "navy"); }},
        {"a rule typed into the source view and taken in",
         [&] {
             SheetSourceView& view = *window->sourceView();
             view.SetSelection(view.TextLen(), 0);
             view.setFocus();
             QTest::keyClick(&view, Qt::Key_Return);
             QTest::keyClicks(&view, QStringLiteral(".typed { color: olive }"));
             emit window->tabs()->tabBarClicked(window->tabs()->currentIndex());
             ASSERT_NE(node("classes .typed"), -1);
         }},
        {"a rule's block after the typing", [&] { setColor(node("classes .typed"), "lime"); }},
        {"the output form back",
         [&] { window->ExecuteCommand(QStringLiteral("Output Each Selector on a Single Line")); }},
    };
    bool singleLine = false;
    for (const auto& edit : edits) {
        edit.run();
        const std::string name = edit.edit;
        if (name.starts_with("the output form"))
            singleLine = !singleLine;
        // Text typed stays as typed until the sheet is written again.
        if (name.starts_with("a rule typed")) {
            EXPECT_TRUE(window->sourceView()->Text().endsWith(QStringLiteral(".typed { color: olive }")));
            continue;
        }
        EXPECT_EQ(window->sourceView()->Text(),
                  SheetText::NormalBreaks(WriteSheetText(window->model(), SourceForm(singleLine))))
            << edit.edit;
        EXPECT_TRUE(window->HasUnsavedChanges()) << edit.edit;
    }
    const QString copy = file("copy.css");
    ui.onDialog(chooseFile(copy));
    window->ExecuteCommand(QStringLiteral("Save"));
    EXPECT_EQ(platform::ReadRegularFile(copy),
              SheetText::NormalBreaks(WriteSheetText(window->model(), SourceForm(singleLine)))
                  .replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
                  .toUtf8());
    EXPECT_FALSE(window->HasUnsavedChanges());
}

TEST_F(StyleEditorCommands, NewAsksOnceLoadedAndTheToggleComesBack) {
    const QString multi = window->sourceView()->Text();
    window->ExecuteCommand(QStringLiteral("Output Each Selector on a Single Line"));
    EXPECT_TRUE(window->sourceView()->Text().startsWith(QStringLiteral("BODY { }\r\nP { }\r\n")));
    window->ExecuteCommand(QStringLiteral("Output Each Selector on a Single Line"));
    EXPECT_EQ(window->sourceView()->Text(), multi);

    platform::ScriptedUi ui;
    window->selectNode(node("tags P"));
    window->ExecuteCommand(QStringLiteral("New"));
    EXPECT_TRUE(ui.messages().empty()) << "the output form is no change to the sheet";
    EXPECT_EQ(window->selectedNode(), node("tags BODY"));
}

// Only a sheet with unsaved changes asks before it goes, in the main
// program's words; Cancel keeps the window and the sheet, No drops the
// changes, Yes saves them first (a save that does not happen keeps them).
TEST_F(StyleEditorCommands, UnsavedChangesAreSavedDroppedOrKeptAsTheUserSays) {
    const QString target = file("saved.css");
    const auto edit = [this] {
        window->selectNode(node("tags H1"));
        window->sheet()->setValue(QStringLiteral("color"), QStringLiteral("red"));
        window->sheet()->RaiseChange();
    };
    struct Case {
        const char* how;
        int answer;
        bool saveConfirmed;
    };
    const Case cases[] = {
        {"close", platform::vbCancel, false}, {"close", platform::vbNo, false},
        {"close", platform::vbYes, true},     {"close", platform::vbYes, false},
        {"Exit", platform::vbCancel, false},  {"New", platform::vbCancel, false},
        {"New", platform::vbNo, false},       {"New", platform::vbYes, true},
        {"Open", platform::vbCancel, false},  {"Open", platform::vbNo, false},
    };
    for (const Case& c : cases) {
        QFile::remove(target);
        window = std::make_unique<frmStyleEditor>(QString());
        window->Load();
        window->show();
        platform::ScriptedUi ui;
        // Untouched, nothing is asked.
        window->ExecuteCommand(QStringLiteral("New"));
        EXPECT_TRUE(ui.messages().empty());
        edit();
        const QString edited = window->sourceView()->Text();
        ui.answer(c.answer);
        if (c.answer == platform::vbYes)
            ui.onDialog(c.saveConfirmed ? chooseFile(target) : cancel());
        const bool goesOn = c.answer == platform::vbNo || (c.answer == platform::vbYes && c.saveConfirmed);
        if (goesOn && QLatin1String(c.how) == QLatin1String("Open"))
            ui.onDialog(cancel());
        const QString how = QString::fromLatin1(c.how);
        if (how == QLatin1String("close"))
            window->close();
        else
            window->ExecuteCommand(how);
        QApplication::processEvents();
        const std::string label = how.toStdString() + " " + std::to_string(c.answer);
        ASSERT_EQ(ui.messages().size(), 1u) << label;
        EXPECT_EQ(ui.messages()[0].prompt,
                  QStringLiteral("The style sheet has been modified.  Would you like to save it before "
                                 "closing it?"));
        EXPECT_EQ(ui.messages()[0].style, platform::vbYesNoCancel | platform::vbQuestion);
        const bool saved = c.answer == platform::vbYes && c.saveConfirmed;
        EXPECT_EQ(QFileInfo::exists(target), saved) << label;
        if (saved) {
            EXPECT_EQ(QString::fromUtf8(platform::ReadRegularFile(target)),
                      QString(edited).replace("\r\n", "\n"))
                << label;
        }
        const bool windowGoes = goesOn && (how == QLatin1String("close") || how == QLatin1String("Exit"));
        EXPECT_EQ(window->isVisible(), !windowGoes) << label;
        if (!goesOn) {
            EXPECT_TRUE(window->HasUnsavedChanges()) << label;
        }
        // Right after a save, nothing is asked.
        if (saved && !windowGoes) {
            window->ExecuteCommand(QStringLiteral("New"));
            EXPECT_EQ(ui.messages().size(), 1u) << label;
        }
    }
}

// A value typed into the grid without Enter is part of the sheet that close,
// exit, new, open and save act on, and of the copy an ending (a logout)
// keeps without a question.
TEST_F(StyleEditorCommands, AValueTypedWithoutEnterIsKeptOrAskedFor) {
    const QString target = file("pending.css");
    for (const char* how : {"close", "Exit", "New", "Open", "Save", "ending"}) {
        SCOPED_TRACE(how);
        QFile::remove(target);
        window = std::make_unique<frmStyleEditor>(QString());
        window->Load();
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get(), testenv::kWaitMs));
        window->selectNode(node("tags H1"));
        PropertySheet& grid = *window->sheet();
        // The user unfolds the colour's category and picks the row.
        const int color = grid.model().find(QStringLiteral("color"));
        const clsPropertyItem& category = grid.model().item(grid.model().categoryOf(color));
        QTest::mouseClick(&grid, Qt::LeftButton, {}, QPoint(5, (category.Top + category.Bottom) / 2));
        ASSERT_TRUE(grid.model().item(color).Visible);
        grid.SelectRow(color);
        const QString typed = QStringLiteral("color : navy ;");
        grid.setFocus();
        QApplication::processEvents();
        auto* box = grid.findChild<QLineEdit*>(QStringLiteral("txtVisible"));
        ASSERT_TRUE(box->isVisible());
        QTest::keyClicks(box, QStringLiteral("navy"));
        platform::ScriptedUi ui;
        if (how == std::string("Save")) {
            ui.onDialog(chooseFile(target));
            window->ExecuteCommand(QStringLiteral("Save"));
            EXPECT_TRUE(QString::fromUtf8(platform::ReadRegularFile(target)).contains(typed));
            continue;
        }
        if (how == std::string("ending")) {
            EXPECT_TRUE(window->KeepWorkAndClose());
            EXPECT_TRUE(ui.messages().empty());
            const QDir kept(modMain::RecoveryFolder(platform::Program::TQStyleEditor));
            const QStringList copies = kept.entryList(QDir::Files);
            ASSERT_EQ(copies.size(), 1);
            EXPECT_TRUE(
                QString::fromUtf8(platform::ReadRegularFile(kept.filePath(copies[0]))).contains(typed));
            continue;
        }
        ui.answer(platform::vbCancel);
        if (how == std::string("close"))
            window->close();
        else
            window->ExecuteCommand(QString::fromLatin1(how));
        QApplication::processEvents();
        ASSERT_EQ(ui.messages().size(), 1u);
        EXPECT_TRUE(ui.messages()[0].prompt.startsWith(QStringLiteral("The style sheet has been modified.")));
        EXPECT_TRUE(window->isVisible());
        EXPECT_TRUE(window->model().Node(node("tags H1")).tag.contains(typed));
    }
}

// Save writes what the source view shows, so text typed into it is a change
// that is asked about and saved like one made in the grid.
TEST_F(StyleEditorCommands, TextTypedIntoTheSourceViewIsSavedOrAskedFor) {
    window->show();
    SheetSourceView& view = *window->sourceView();
    view.setFocus();
    view.SetSelection(view.TextLen(), 0);
    QTest::keyClick(&view, Qt::Key_Return);
    QTest::keyClicks(&view, QStringLiteral("DIV { }"));
    EXPECT_TRUE(window->HasUnsavedChanges());

    platform::ScriptedUi ui;
    ui.answer(platform::vbCancel);
    window->ExecuteCommand(QStringLiteral("New"));
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_TRUE(view.Text().endsWith(QStringLiteral("\r\nDIV { }"))) << "Cancel keeps the typing";

    const QString target = file("typed.css");
    ui.onDialog(chooseFile(target));
    window->ExecuteCommand(QStringLiteral("Save"));
    EXPECT_TRUE(QString::fromUtf8(platform::ReadRegularFile(target)).endsWith(QStringLiteral("\nDIV { }")));
    EXPECT_FALSE(window->HasUnsavedChanges());
    window->ExecuteCommand(QStringLiteral("New"));
    EXPECT_EQ(ui.messages().size(), 1u) << "nothing asked after the save";
}

// Text typed into the source view is part of the sheet before anything
// reads or rewrites it: whatever the user does next, the typing reaches the
// file, and Close asks about it.
TEST_F(StyleEditorCommands, TextTypedIntoTheSourceViewStaysThroughWhatComesNext) {
    const auto clickTreeItem = [](frmStyleEditor& w, const QString& text) {
        QTreeWidgetItem* tags = w.tree()->topLevelItem(0)->child(0);
        tags->setExpanded(true);
        w.tree()->setFocus();
        for (int i = 0; i < tags->childCount(); ++i) {
            if (tags->child(i)->text(0) == text)
                w.tree()->setCurrentItem(tags->child(i));
        }
        QApplication::processEvents();
    };
    const auto editH1 = [&](frmStyleEditor& w) {
        clickTreeItem(w, QStringLiteral("H1"));
        w.tabs()->tabBarClicked(0);
        w.sheet()->setValue(QStringLiteral("color"), QStringLiteral("red"));
        w.sheet()->RaiseChange();
    };
    const struct {
        const char* name;
        std::function<void(frmStyleEditor&)> then;
        const char* alsoSaved;
    } cases[] = {
        {"grid edit of another rule", editH1, "H1\n{\n\tcolor : red ;\n}"},
        {"output toggle",
         [](frmStyleEditor& w) { w.ExecuteCommand("Output Each Selector on a Single Line"); },
         "DIV.typed { color: green }"},
        {"tree click",
         [&](frmStyleEditor& w) {
             clickTreeItem(w, QStringLiteral("P"));
             EXPECT_EQ(w.model().Node(w.selectedNode()).text, QStringLiteral("P"));
         },
         ""},
        {"focus to the preview file box", [](frmStyleEditor& w) { w.previewFileBox()->setFocus(); }, ""},
        {"preview looked at",
         [](frmStyleEditor& w) {
             w.tabs()->tabBarClicked(2);
             EXPECT_TRUE(w.previewHtml().contains(QStringLiteral("DIV.typed")));
         },
         ""},
        {"selector added",
         [](frmStyleEditor& w) {
             platform::ScriptedUi ui;
             ui.onDialog(typeInto(QStringLiteral("EM.x")));
             w.selectNode(StyleSheetModel::Tags);
             w.ExecuteCommand("Add an HTML Tag Selector");
         },
         "EM.x\n{\n}"},
    };
    for (const auto& c : cases) {
        window = std::make_unique<frmStyleEditor>(QString());
        window->Load();
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get(), testenv::kWaitMs));
        SheetSourceView& view = *window->sourceView();
        window->tabs()->tabBarClicked(1);
        view.setFocus();
        view.SetSelection(view.TextLen(), 0);
        QTest::keyClick(&view, Qt::Key_Return);
        QTest::keyClicks(&view, QStringLiteral("DIV.typed { color: green }"));
        c.then(*window);
        QApplication::processEvents();
        EXPECT_NE(window->model().Find(QStringLiteral("tags DIV.typed")), -1) << c.name;
        EXPECT_TRUE(view.Text().contains(QStringLiteral("DIV.typed"))) << c.name;
        EXPECT_TRUE(window->HasUnsavedChanges()) << c.name;
        platform::ScriptedUi ui;
        const QString target = file("typed.css");
        QFile::remove(target);
        ui.onDialog(chooseFile(target));
        window->ExecuteCommand(QStringLiteral("Save"));
        const QString saved = QString::fromUtf8(platform::ReadRegularFile(target));
        EXPECT_TRUE(saved.contains(QStringLiteral("color: green"))) << c.name << "\n" << saved.toStdString();
        EXPECT_TRUE(saved.contains(QString::fromUtf8(c.alsoSaved))) << c.name << "\n" << saved.toStdString();
        EXPECT_TRUE(ui.messages().empty()) << c.name;
    }
}

// Typing a browser skips (here a string cut off by its line end, which takes
// the next rule with it) is told, kept as typed, and never becomes a rule.
TEST_F(StyleEditorCommands, TypingWithSyntaxErrorsIsToldAndKeptAsTyped) {
    window->show();
    SheetSourceView& view = *window->sourceView();
    view.setFocus();
    view.SetSelection(view.TextLen(), 0);
    const QString typed = QStringLiteral("\"\r\nB.gone { color: blue }");
    QTest::keyClick(&view, Qt::Key_Return);
    QTest::keyClicks(&view, QStringLiteral("\""));
    QTest::keyClick(&view, Qt::Key_Return);
    QTest::keyClicks(&view, QStringLiteral("B.gone { color: blue }"));
    const QString asTyped = view.Text();
    platform::ScriptedUi ui;
    window->ExecuteCommand(QStringLiteral("Output Each Selector on a Single Line"));
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_TRUE(ui.messages()[0].prompt.contains(QStringLiteral("kept as typed")));
    EXPECT_EQ(window->model().Find(QStringLiteral("tags B.gone")), -1);
    EXPECT_TRUE(view.Text().endsWith(typed + QStringLiteral("\r\n"))) << view.Text().toStdString();
    const QString target = file("typed.css");
    ui.onDialog(chooseFile(target));
    window->ExecuteCommand(QStringLiteral("Save"));
    EXPECT_TRUE(QString::fromUtf8(platform::ReadRegularFile(target))
                    .contains(QStringLiteral("\"\nB.gone { color: blue }")));
    EXPECT_EQ(asTyped.right(typed.size()), typed);
}

TEST_F(StyleEditorCommands, TheSelectedRuleIsBoldInTheSourceView) {
    window->sourceView()->SetText(QStringLiteral("UL LI { color: red }\nLI { margin: 0 }"));
    window->ParseStyleSheet();
    window->selectNode(node("tags LI"));
    styleeditor::SheetSourceView& view = *window->sourceView();
    const QString text = view.Text();
    const long start = long(text.indexOf(QStringLiteral("\r\nLI\r\n")) + 2);
    view.SetSelection(start, 2);
    EXPECT_TRUE(view.SelBold());
    view.SetSelection(long(text.indexOf(QStringLiteral("UL LI"))), 5);
    EXPECT_FALSE(view.SelBold());
    window->selectNode(StyleSheetModel::Root);
    view.SetSelection(start, 2);
    EXPECT_FALSE(view.SelBold());

    // Of two rules for one selector, the one selected is marked.
    view.SetText(QStringLiteral("P { a: 1 }\nH1 { b: 2 }\nP { c: 3 }"));
    window->ParseStyleSheet();
    window->selectNode(window->model().Node(StyleSheetModel::Tags).children[2]);
    const QString two = view.Text();
    view.SetSelection(long(two.indexOf(QStringLiteral("c: 3"))), 4);
    EXPECT_TRUE(view.SelBold());
    view.SetSelection(long(two.indexOf(QStringLiteral("a: 1"))), 4);
    EXPECT_FALSE(view.SelBold());
}

TEST_F(StyleEditorCommands, PreviewFileBoxTakesOnlyFilesThatExist) {
    QComboBox* box = window->previewFileBox();
    EXPECT_EQ(box->currentText(), DefaultPreviewEntry());
    const QString page = file("page.html");
    ASSERT_TRUE(
        testenv::writeFile(page, "<html><HEAD><title>x</title></HEAD><body><h1>x</h1></body></html>"));
    auto leave = [&](const QString& text) {
        QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
        QCoreApplication::sendEvent(box, &in);
        box->setCurrentText(text);
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(box, &out);
    };
    leave(page);
    EXPECT_TRUE(window->previewHtml().contains(QStringLiteral("</HEAD><STYLE TYPE=\"text/css\">")));
    EXPECT_EQ(window->previewBase(), QUrl::fromLocalFile(m_home + u'/'));
    EXPECT_FALSE(QFileInfo::exists(file("~tqtemp.html"))) << "nothing written beside the user's page";

    platform::ScriptedUi ui;
    leave(file("missing.html"));
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_TRUE(ui.messages()[0].prompt.startsWith(QStringLiteral("The file ") + file("missing.html") +
                                                   QStringLiteral(" does not exist.")));
    EXPECT_EQ(box->currentText(), page);
    leave(QStringLiteral("  "));
    EXPECT_EQ(box->currentText(), DefaultPreviewEntry());
    EXPECT_TRUE(window->previewHtml().contains(QStringLiteral("Style Preview Page")));

    // A page is read in the charset it declares, as a browser reads it.
    const QString japanese = file("jp.html");
    ASSERT_TRUE(
        testenv::writeFile(japanese, "<HEAD><meta charset=\"shift_jis\"></HEAD><h1>\x93\xFA\x96\x7B</h1>"));
    leave(japanese);
    EXPECT_TRUE(window->previewHtml().contains(QString::fromUtf8("<h1>日本</h1>")))
        << window->previewHtml().toStdString();
}

// The preview applies a rule the moment the grid changes it.
TEST_F(StyleEditorCommands, PreviewShowsTheRuleJustEdited) {
    window->selectNode(node("tags H1"));
    window->tabs()->tabBarClicked(2);
    ASSERT_NE(window->browser(), nullptr);
    window->sheet()->setValue(QStringLiteral("color"), QStringLiteral("rgb(0, 128, 0)"));
    QSignalSpy loaded(window->browser(), &QWebEngineView::loadFinished);
    window->sheet()->RaiseChange();
    ASSERT_TRUE(loaded.wait(testenv::kWaitMs));
    QString color;
    window->browser()->page()->runJavaScript(
        QStringLiteral("getComputedStyle(document.querySelector('h1')).color"),
        [&](const QVariant& result) { color = result.toString(); });
    EXPECT_TRUE(QTest::qWaitFor([&] { return !color.isEmpty(); }, testenv::kWaitMs));
    EXPECT_EQ(color, QStringLiteral("rgb(0, 128, 0)"));
}

// A page built on files from the web (a CDN's style sheet with its font, a
// picture, a script) shows them in the preview beside the sheet being edited.
TEST_F(StyleEditorCommands, PreviewShowsWhatThePageTakesFromTheWeb) {
    testenv::WebFiles web;
    ASSERT_TRUE(web.Ready());
    const QString title = QStringLiteral("built on the web");
    const QString userPage = testenv::makeTempDir(QStringLiteral("cdn site")) + QStringLiteral("/page.html");
    ASSERT_TRUE(testenv::writeFile(userPage, web.Page(title)));
    window->selectNode(node("tags H1"));
    window->tabs()->tabBarClicked(2);
    ASSERT_NE(window->browser(), nullptr);
    window->previewFileBox()->setCurrentText(userPage);
    window->sheet()->setValue(QStringLiteral("color"), QStringLiteral("rgb(0, 128, 0)"));
    QSignalSpy loaded(window->browser(), &QWebEngineView::loadFinished);
    window->sheet()->RaiseChange();
    ASSERT_TRUE(loaded.wait(testenv::kWaitMs));
    EXPECT_EQ(testenv::WebFilesShown(*window->browser()->page(), title).toStdString(),
              testenv::kAllWebFilesShown);
}

// The preview is put together when it is looked at, from the sheet as it
// stands then: edits made while it is hidden, before and after it was first
// seen, show the next time it is.
TEST_F(StyleEditorCommands, PreviewLookedAtShowsTheEditsMadeWhileHidden) {
    const auto editH1 = [&](const char* color) {
        window->sheet()->setValue(QStringLiteral("color"), QLatin1String(color));
        window->sheet()->RaiseChange();
    };
    const auto h1Color = [&] {
        QString color;
        window->browser()->page()->runJavaScript(
            QStringLiteral("getComputedStyle(document.querySelector('h1')).color"),
            [&color](const QVariant& result) { color = result.toString(); });
        EXPECT_TRUE(QTest::qWaitFor([&] { return !color.isEmpty(); }, testenv::kWaitMs));
        return color;
    };
    window->selectNode(node("tags H1"));
    editH1("rgb(0, 0, 255)");
    EXPECT_EQ(window->browser(), nullptr) << "the engine starts only for a preview looked at";
    EXPECT_TRUE(window->previewHtml().contains(QStringLiteral("rgb(0, 0, 255)")));
    window->tabs()->tabBarClicked(2);
    ASSERT_NE(window->browser(), nullptr);
    QSignalSpy loaded(window->browser(), &QWebEngineView::loadFinished);
    ASSERT_TRUE(loaded.wait(testenv::kWaitMs));
    EXPECT_EQ(h1Color(), QStringLiteral("rgb(0, 0, 255)"));

    window->tabs()->tabBarClicked(0);
    editH1("rgb(0, 128, 0)");
    loaded.clear();
    window->tabs()->tabBarClicked(2);
    ASSERT_TRUE(loaded.wait(testenv::kWaitMs));
    EXPECT_EQ(h1Color(), QStringLiteral("rgb(0, 128, 0)"));
}

// The tree makes its items as they are shown, and every selector is there:
// expanding every item shows the sheet's nodes in their order, and a
// selector selected deep in an unexpanded tree is shown, its rule marked.
// Every item the tree made stands for its node, in the model's order:
// its text, its node and its fold mark, and, once any child of it is made,
// all of its node's children.
void expectTreeShowsModel(frmStyleEditor& w, const char* after) {
    const StyleSheetModel& model = w.model();
    std::function<void(QTreeWidgetItem*, int)> check = [&](QTreeWidgetItem* item, int node) {
        const StyleNode& data = model.Node(node);
        EXPECT_EQ(item->text(0), data.text) << after;
        EXPECT_EQ(item->data(0, kNodeRole).toInt(), node) << after << " " << data.text.toStdString();
        EXPECT_EQ(item->childIndicatorPolicy() == QTreeWidgetItem::ShowIndicator, !data.children.empty())
            << after << " " << data.text.toStdString();
        if (item->childCount() == 0)
            return;
        ASSERT_EQ(item->childCount(), int(data.children.size())) << after << " " << data.text.toStdString();
        for (int i = 0; i < item->childCount(); ++i)
            check(item->child(i), data.children[size_t(i)]);
    };
    ASSERT_EQ(w.tree()->topLevelItemCount(), 1) << after;
    check(w.tree()->topLevelItem(0), StyleSheetModel::Root);
    QTreeWidgetItem* current = w.tree()->currentItem();
    ASSERT_NE(current, nullptr) << after;
    EXPECT_EQ(current->data(0, kNodeRole).toInt(), w.selectedNode()) << after;
    for (QTreeWidgetItem* up = current->parent(); up; up = up->parent())
        EXPECT_TRUE(up->isExpanded()) << after;
}

// A sheet read anew (opened, typed into, parsed) or written in another form
// gives a tree of the model's nodes with the user's node still selected; a
// selector added joins its unfolded parent as its last item.
TEST_F(StyleEditorCommands, TheTreeShowsTheSheetAfterEachWholeSheetCommand) {
    QString text;
    for (int i = 0; i < 300; ++i)
        text += QStringLiteral(".c%1 { color: red }\nUL LI.x%1 A { margin: 0 }\n#i%1 B { x: y }\n").arg(i);
    const QString sheet = file("many.css");
    QFile out(sheet);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(text.toUtf8());
    out.close();
    platform::ScriptedUi ui;
    ui.onDialog(chooseFile(sheet));
    window->ExecuteCommand(QStringLiteral("Open"));
    window->show();
    expectTreeShowsModel(*window, "open");

    window->selectNode(node("ids #i150 B"));
    SheetSourceView& view = *window->sourceView();
    view.SetSelection(view.TextLen(), 0);
    view.setFocus();
    QTest::keyClicks(&view, QStringLiteral(".added { a: b }"));
    emit window->tabs()->tabBarClicked(window->tabs()->currentIndex());
    EXPECT_EQ(window->model().Key(window->selectedNode()), QStringLiteral("ids #i150 B"));
    expectTreeShowsModel(*window, "typed and taken in");

    window->ExecuteCommand(QStringLiteral("Output Each Selector on a Single Line"));
    EXPECT_EQ(window->model().Key(window->selectedNode()), QStringLiteral("ids #i150 B"));
    expectTreeShowsModel(*window, "the output form");

    QTreeWidgetItem* classes = window->tree()->topLevelItem(0)->child(1);
    QTreeWidgetItem* tags = window->tree()->topLevelItem(0)->child(0);
    tags->setExpanded(true);
    window->selectNode(int(StyleSheetModel::Classes));
    ui.onDialog(typeInto(QStringLiteral(".zz")));
    window->ExecuteCommand(QStringLiteral("Add a Class Selector"));
    EXPECT_EQ(window->model().Key(window->selectedNode()), QStringLiteral("classes .zz"));
    EXPECT_EQ(classes->child(classes->childCount() - 1)->text(0), QStringLiteral(".zz"));
    EXPECT_TRUE(tags->isExpanded());
    expectTreeShowsModel(*window, "a selector added");

    window->selectNode(node("tags UL LI.x7 A"));
    window->ParseStyleSheet();
    expectTreeShowsModel(*window, "parsed");
}

TEST_F(StyleEditorCommands, EverySelectorIsInTheTreeAndCanBeSelected) {
    styleeditor::SheetSourceView& view = *window->sourceView();
    view.SetText(QStringLiteral("UL LI A { color: red }\nUL B { x: y }\n.menu .item { a: b }\n#top { c: d }\n"
                                "P { e: f }\nUL LI { g: h }"));
    window->ParseStyleSheet();
    QTreeWidget* tree = window->tree();
    ASSERT_EQ(tree->topLevelItemCount(), 1);
    const StyleSheetModel& model = window->model();
    std::function<void(QTreeWidgetItem*, int)> expandAll = [&](QTreeWidgetItem* item, int node) {
        const StyleNode& data = model.Node(node);
        EXPECT_EQ(item->text(0), data.text);
        EXPECT_EQ(item->childIndicatorPolicy() == QTreeWidgetItem::ShowIndicator, !data.children.empty())
            << data.text.toStdString();
        item->setExpanded(true);
        ASSERT_EQ(item->childCount(), int(data.children.size())) << data.text.toStdString();
        for (int i = 0; i < item->childCount(); ++i)
            expandAll(item->child(i), data.children[size_t(i)]);
    };
    expandAll(tree->topLevelItem(0), StyleSheetModel::Root);

    window->ParseStyleSheet();
    window->selectNode(node("tags UL LI A"));
    QTreeWidgetItem* selected = tree->currentItem();
    ASSERT_NE(selected, nullptr);
    EXPECT_EQ(selected->text(0), QStringLiteral("A"));
    ASSERT_NE(selected->parent(), nullptr);
    EXPECT_EQ(selected->parent()->text(0), QStringLiteral("LI"));
    EXPECT_TRUE(selected->parent()->isExpanded());
    const QString text = view.Text();
    view.SetSelection(long(text.indexOf(QStringLiteral("color: red"))), 4);
    EXPECT_TRUE(view.SelBold());
    // A selector that also leads a longer one, its rule written later.
    window->selectNode(node("tags UL LI"));
    EXPECT_EQ(tree->currentItem(), selected->parent());
    view.SetSelection(long(text.indexOf(QStringLiteral("g: h"))), 4);
    EXPECT_TRUE(view.SelBold());
    view.SetSelection(long(text.indexOf(QStringLiteral("color: red"))), 4);
    EXPECT_FALSE(view.SelBold());
}

} // namespace

namespace {

// Hostile preview pages and a sheet that cannot be written: a message, and
// the sheet and the files as they were.
TEST_F(StyleEditorCommands, BadPagesAndFailedSavesKeepEverything) {
    QComboBox* box = window->previewFileBox();
    const QString fifo = file("pipe.html");
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    {
        platform::ScriptedUi ui;
        ui.answer(platform::vbCancel);
        box->setCurrentText(fifo);
        window->RefreshOutput();
        EXPECT_EQ(ui.messages().size(), 1u) << "a FIFO is refused, not waited on";
    }
    const QString big = file("big.html");
    QByteArray page = "<html><head></head><body>";
    page += QByteArray(10 * 1000 * 1000, 'x');
    ASSERT_TRUE(testenv::writeFile(big, page + "</body></html>"));
    box->setCurrentText(big);
    window->selectNode(node("tags H1"));
    window->tabs()->tabBarClicked(2);
    window->RefreshOutput();
    // The engine takes the page from memory at any size: no file is written for it.
    EXPECT_EQ(window->TempPreviewFile, QString());
    ASSERT_NE(window->browser(), nullptr);
    const QString shown = m_home + QStringLiteral("/~tqpreview.html");
    EXPECT_TRUE(QTest::qWaitFor([&] { return window->browser()->url().path() == shown; }, testenv::kWaitMs));

    platform::ScriptedUi ui;
    ui.onDialog(chooseFile(m_home + QStringLiteral("/no such folder/out.css")));
    ui.answer(platform::vbCancel);
    const QString before = window->StyleSheetFile;
    window->ExecuteCommand(QStringLiteral("Save"));
    EXPECT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(window->StyleSheetFile, before);
    window->close();
    EXPECT_TRUE(window->TempPreviewFile.isEmpty());
}

// The preview's scripts read what the user's page could read in the main
// program's preview (its site), never the data folder with the saved
// passwords nor anything beyond, and nothing of the home folder that it was
// saved straight into; the built-in page reads no local file but
// its own picture; a sheet's text cannot end its STYLE block and run a script
// of its own; and no preview leaves its page.
TEST_F(StyleEditorCommands, PreviewScriptsReadOnlyThePagesSiteAndStay) {
    const QString site = testenv::makeTempDir(QStringLiteral("my site"));
    const QString outside = testenv::makeTempDir(QStringLiteral("private"));
    testenv::WriteSite(site);
    ASSERT_TRUE(testenv::writeFile(outside + QStringLiteral("/secret.txt"), "secret text"));
    const QString passwords = file("config/servers.dat");
    ASSERT_TRUE(testenv::writeFile(passwords, "saved password"));
    ASSERT_TRUE(QDir(m_home).mkpath(QStringLiteral("images")));
    ASSERT_TRUE(QFile::copy(testenv::shippedDataDir() + QStringLiteral("/images/about.jpg"),
                            file("images/about.jpg")));
    // Files are named by their paths on the preview's own address.
    const QByteArray probe = testenv::ProbeScript(
        {outside + QStringLiteral("/secret.txt"), passwords, site + QStringLiteral("/inside.txt")},
        testenv::AwayPage(site));
    const QString userPage = site + QStringLiteral("/page.html");
    ASSERT_TRUE(testenv::writeFile(userPage, "<html><head><title>waiting</title></head><body><script>" +
                                                 probe + "</script></body></html>"));
    // The same page saved straight into the home folder asks for a file
    // beside it and one below.
    const QString home = testenv::WriteHomeFiles();
    const QString homePage = home + QStringLiteral("/page.html");
    ASSERT_TRUE(
        testenv::writeFile(homePage, "<html><head><title>waiting</title></head><body><script>" +
                                         testenv::ProbeScript({home + QStringLiteral("/inside.txt"),
                                                               home + QStringLiteral("/sub/inside.txt")},
                                                              testenv::AwayPage(site)) +
                                         "</script></body></html>"));
    // A value the grid takes (no ";" or "}") that would close the page's
    // STYLE element and run a script if written into it as it is.
    const QString hostile = QStringLiteral("red </style><script>document.title = 'ran|'</script><style>");
    struct Case {
        const char* preview;
        QString entry;
        QString color;
        std::string answer;
        int scripts; // the page's own
    };
    const Case cases[] = {
        {"the user's page", userPage, QStringLiteral("rgb(0, 128, 0)"), "refused|refused|read:site text", 1},
        {"the built-in page", DefaultPreviewEntry(), QStringLiteral("blue"), "refused|refused|refused", 0},
        {"the built-in page with a hostile sheet", DefaultPreviewEntry(), hostile, "refused|refused|refused",
         0},
        {"the user's page with a hostile sheet", userPage, QString(hostile).replace("</style>", "</STYLE >"),
         "refused|refused|read:site text", 1},
        {"the user's page in the home folder", homePage, QStringLiteral("green"), "refused|refused", 1},
    };
    window->selectNode(node("tags H1"));
    window->tabs()->tabBarClicked(2);
    ASSERT_NE(window->browser(), nullptr);
    QWebEnginePage& page = *window->browser()->page();
    const auto evaluate = [&page](const QString& script) {
        QVariant result;
        page.runJavaScript(script, [&result](const QVariant& value) { result = value; });
        EXPECT_TRUE(QTest::qWaitFor([&result] { return result.isValid(); }, testenv::kWaitMs));
        return result;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.preview);
        window->previewFileBox()->setCurrentText(c.entry);
        window->sheet()->setValue(QStringLiteral("color"), c.color);
        QSignalSpy loaded(window->browser(), &QWebEngineView::loadFinished);
        window->sheet()->RaiseChange();
        ASSERT_TRUE(loaded.wait(testenv::kWaitMs));
        EXPECT_EQ(evaluate(QStringLiteral("document.scripts.length")).toInt(), c.scripts);
        if (c.scripts == 0) {
            EXPECT_GT(evaluate(QStringLiteral("document.images[0].naturalWidth")).toInt(), 0)
                << "its picture shows";
            page.runJavaScript(QString::fromUtf8(probe));
        }
        EXPECT_EQ(testenv::ProbedTitle(page).toStdString(), c.answer);
    }
}

} // namespace

// Told to end with a sheet edited and not saved (a logout), the editor
// closes without a question and keeps the sheet; the next start offers it,
// naming its file, and Yes opens it as unsaved work of that file: Save
// writes it there as the file was read, and a close asks first.
TEST_F(StyleEditorCommands, WorkKeptAtALogoutOpensAtTheNextStartAsUnsavedWork) {
    const QString sheet = file("site.css");
    ASSERT_TRUE(testenv::writeFile(sheet, "/* caf\xe9 */\nP { color: red }\n"));
    platform::ScriptedUi ui;
    openAndAddARule(ui, sheet);

    EXPECT_TRUE(window->KeepWorkAndClose());
    EXPECT_TRUE(ui.messages().empty()) << "a logout asks nothing";
    const QDir kept(modMain::RecoveryFolder(platform::Program::TQStyleEditor));
    ASSERT_EQ(kept.entryList(QDir::Files).size(), 1);

    window = std::make_unique<frmStyleEditor>(QString());
    window->Load();
    ui.answer(platform::vbYes);
    window->OfferKeptWork();
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_TRUE(ui.messages()[0].prompt.contains(sheet));
    EXPECT_EQ(window->StyleSheetFile, sheet);
    EXPECT_GE(node("tags DIV"), 0) << "the typing is in the sheet";
    EXPECT_TRUE(window->HasUnsavedChanges());
    EXPECT_EQ(kept.entryList(QDir::Files).size(), 1) << "the copy stays until its work is saved";

    ui.answer(platform::vbCancel);
    EXPECT_FALSE(window->close()) << "Close asks about the work";
    ui.onDialog(chooseFile(sheet));
    window->ExecuteCommand(QStringLiteral("Save"));
    const QByteArray saved = platform::ReadRegularFile(sheet);
    EXPECT_TRUE(saved.startsWith("/* caf\xe9 */\n")) << "Windows-1252 and LF lines as read";
    EXPECT_TRUE(saved.contains("\nDIV"));
    EXPECT_TRUE(window->close());
    EXPECT_TRUE(kept.entryList(QDir::Files).isEmpty()) << "a close after a save keeps no copy";
}

// Work that cannot be kept (no folder can be made for the copy) stays open
// in the window, still unsaved, and the ending asks nothing.
TEST_F(StyleEditorCommands, WorkThatCannotBeKeptStaysOpenWithoutAQuestion) {
    const QString sheet = file("site.css");
    ASSERT_TRUE(testenv::writeFile(sheet, "P { color: red }\n"));
    platform::ScriptedUi ui;
    openAndAddARule(ui, sheet);
    const QString folder = modMain::RecoveryFolder(platform::Program::TQStyleEditor);
    ASSERT_TRUE(QDir().mkpath(QFileInfo(folder).path()));
    ASSERT_TRUE(testenv::writeFile(folder, "a file where the folder would be"));

    EXPECT_FALSE(window->KeepWorkAndClose());
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->HasUnsavedChanges());
}

// A sheet changed by another program after its work was kept: the next
// start says so, and the first Save asks before it replaces the file; No
// leaves the file as the other program wrote it and the work unsaved. Kept
// again at another ending, the work still tells of the change.
TEST_F(StyleEditorCommands, AFileChangedSinceItsWorkWasKeptIsReplacedOnlyWhenTheUserSaysSo) {
    const QString sheet = file("site.css");
    ASSERT_TRUE(testenv::writeFile(sheet, "P { color: red }\n"));
    platform::ScriptedUi ui;
    openAndAddARule(ui, sheet);
    ASSERT_TRUE(window->KeepWorkAndClose());
    ASSERT_TRUE(testenv::writeFile(sheet, "P { color: green }\n"));
    // The next start, the copy taken: the offer tells of the change.
    const auto nextStart = [&] {
        window = std::make_unique<frmStyleEditor>(QString());
        window->Load();
        ui.answer(platform::vbYes);
        window->OfferKeptWork();
        ASSERT_FALSE(ui.messages().empty());
        EXPECT_TRUE(ui.messages().back().prompt.contains(
            sheet + QStringLiteral(" (saved or changed since the copy was kept)")));
    };

    nextStart();
    ASSERT_EQ(ui.messages().size(), 1u);
    ui.onDialog(chooseFile(sheet));
    ui.answer(platform::vbNo);
    window->ExecuteCommand(QStringLiteral("Save"));
    ASSERT_EQ(ui.messages().size(), 2u);
    EXPECT_TRUE(
        ui.messages()[1].prompt.startsWith(sheet + QStringLiteral(" was changed by another program")));
    EXPECT_EQ(platform::ReadRegularFile(sheet), "P { color: green }\n");
    EXPECT_TRUE(window->HasUnsavedChanges());

    ASSERT_TRUE(window->KeepWorkAndClose());
    nextStart();
    ASSERT_EQ(ui.messages().size(), 3u);
    ui.onDialog(chooseFile(sheet));
    ui.answer(platform::vbYes);
    window->ExecuteCommand(QStringLiteral("Save"));
    EXPECT_TRUE(platform::ReadRegularFile(sheet).contains("\nDIV"));
    EXPECT_FALSE(window->HasUnsavedChanges());
    ui.onDialog(chooseFile(sheet));
    window->ExecuteCommand(QStringLiteral("Save"));
    EXPECT_EQ(ui.messages().size(), 4u) << "only the first save asks";
}

// A sheet whose bytes are still those read is no sheet changed by another
// program, whatever happened to its mode, times or name: Save asks nothing
// of it. One byte other is a change, asked about once: the Save dialog's own
// "replace?" for the sheet's file is that question, never a second one.
TEST_F(StyleEditorCommands, OnlyOtherBytesAreAChangeAskedAboutOnce) {
    const QString sheet = file("site.css");
    for (const testenv::FileChange& change : testenv::sameBytesChanges()) {
        SCOPED_TRACE(change.what);
        ASSERT_TRUE(testenv::writeFile(sheet, "P { color: red }\n"));
        platform::ScriptedUi ui;
        openAndAddARule(ui, sheet);
        change.make(sheet);
        ui.onDialog(chooseFile(sheet));
        window->ExecuteCommand(QStringLiteral("Save"));
        EXPECT_TRUE(ui.messages().empty()) << ui.messages().front().prompt.toStdString();
        EXPECT_TRUE(platform::ReadRegularFile(sheet).contains("DIV"));
    }
    ASSERT_TRUE(testenv::writeFile(sheet, "P { color: red }\n"));
    platform::ScriptedUi ui;
    openAndAddARule(ui, sheet);
    testenv::changeOneByte(sheet);
    // The dialog itself is accepted as a user's OK is: its check of an
    // existing file runs.
    ui.onDialog([&](QDialog& dialog) {
        dynamic_cast<QFileDialog&>(dialog).selectFile(sheet);
        QMetaObject::invokeMethod(&dialog, "accept");
        return dialog.result();
    });
    ui.answer(platform::vbYes);
    window->ExecuteCommand(QStringLiteral("Save"));
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_TRUE(
        ui.messages()[0].prompt.startsWith(sheet + QStringLiteral(" was changed by another program")));
    EXPECT_TRUE(platform::ReadRegularFile(sheet).contains("DIV"));
}

// Kept copies are removed only when the user says so; a copy that is
// damaged or cut short is named in a message and left where it is.
TEST_F(StyleEditorCommands, KeptWorkStaysUnlessTheUserRemovesIt) {
    const QString folder = modMain::RecoveryFolder(platform::Program::TQStyleEditor);
    const struct {
        const char* name;
        QByteArray damaged; // a copy's file beside a whole one, or empty
        std::vector<int> answers;
        int kept;         // copies in the folder afterwards
        const char* told; // text of the last message
    } cases[] = {
        {"No, then keep", {}, {platform::vbNo, platform::vbNo}, 1, "Remove the copies"},
        {"No, then remove", {}, {platform::vbNo, platform::vbYes}, 0, "Remove the copies"},
        {"cut short",
         "Tamvex recovery copy 1\n%2Fx.css\n100\nP { }",
         {platform::vbOK, platform::vbNo, platform::vbNo},
         2,
         "Remove the copies"},
        {"not a copy", "P { }", {platform::vbOK, platform::vbYes}, 2, "Open them now?"},
    };
    for (const auto& c : cases) {
        QDir(folder).removeRecursively();
        ASSERT_TRUE(modMain::WriteRecoveryCopies(folder, {{QString(), "P { color: blue }"}}));
        if (!c.damaged.isEmpty()) {
            ASSERT_TRUE(testenv::writeFile(folder + QStringLiteral("/damaged.recovery"), c.damaged));
        }
        platform::ScriptedUi ui;
        for (int answer : c.answers)
            ui.answer(answer);
        window->OfferKeptWork();
        EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), c.kept) << c.name;
        ASSERT_FALSE(ui.messages().empty()) << c.name;
        EXPECT_TRUE(ui.messages().back().prompt.contains(QLatin1String(c.told))) << c.name;
        if (!c.damaged.isEmpty()) {
            EXPECT_TRUE(ui.messages()[0].prompt.contains(QStringLiteral("damaged.recovery"))) << c.name;
        }
        EXPECT_TRUE(ui.messages()[c.damaged.isEmpty() ? 0 : 1].prompt.contains(QStringLiteral("(untitled)")))
            << c.name;
    }
}

// One style sheet open in the main program and in the style editor: the
// second save does not silently undo the first. Whichever program saves
// second is told the file was changed by another program; No leaves the
// other's text, Yes writes its own. A new file renamed over the name is
// caught alike.
TEST_F(StyleEditorCommands, ASheetChangedByAnotherProgramIsReplacedOnlyWhenTheUserSaysSo) {
    const QString sheet = file("site.css");
    ASSERT_TRUE(testenv::writeFile(sheet, "P { color: red }\n"));
    testdocs::Workspace main;
    ASSERT_TRUE(main.documents->OpenDocument(sheet, false, false, false));
    platform::ScriptedUi& ui = main.ui;
    openAndAddARule(ui, sheet);

    // The main program saves first.
    main.editor->SetSelStart(0);
    main.type("H1 { } ");
    main.documents->SaveDocument();
    const QByteArray mains = platform::ReadRegularFile(sheet);
    ASSERT_TRUE(mains.startsWith("H1 { } P"));
    const size_t before = ui.messages().size();
    ui.onDialog(chooseFile(sheet));
    ui.answer(platform::vbNo);
    window->ExecuteCommand(QStringLiteral("Save"));
    ASSERT_EQ(ui.messages().size(), before + 1);
    EXPECT_TRUE(ui.messages().back().prompt.startsWith(sheet + " was changed by another program"));
    EXPECT_EQ(platform::ReadRegularFile(sheet), mains);
    EXPECT_TRUE(window->HasUnsavedChanges());

    // A new file renamed over the sheet's name, then the style editor's
    // save, told and confirmed; the main program's next save is asked.
    ASSERT_TRUE(testenv::writeFile(sheet + ".tmp", "EM { }\n"));
    ASSERT_EQ(::rename(QFile::encodeName(sheet + ".tmp").constData(), QFile::encodeName(sheet).constData()),
              0);
    ui.onDialog(chooseFile(sheet));
    ui.answer(platform::vbYes);
    window->ExecuteCommand(QStringLiteral("Save"));
    EXPECT_TRUE(ui.messages().back().prompt.startsWith(sheet + " was changed by another program"));
    const QByteArray editors = platform::ReadRegularFile(sheet);
    EXPECT_TRUE(editors.contains("DIV")) << "the style editor's text";
    EXPECT_FALSE(window->HasUnsavedChanges());

    ui.answer(platform::vbNo);
    main.documents->SaveDocument();
    EXPECT_TRUE(ui.messages().back().prompt.startsWith(sheet + " was changed by another program"));
    EXPECT_EQ(platform::ReadRegularFile(sheet), editors);
}
