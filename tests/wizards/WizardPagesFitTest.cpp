// Every wizard as the program ships it, started from the live main window
// the way a user starts it: on every page, every text of a label, option,
// check box, tab or button shows whole at the default fonts, as Qt measures
// it for that control at its size.
#include "documents/DocumentWorkspace.h"
#include "mainwindow/SidePanesPort.h"
#include "mainwindow/frmMain.h"
#include "projects/PluginLibrary.h"
#include "projects/ProjectsTree.h"
#include "projects/shared/ProjectFile.h"
#include "tests/pagewizards/PageWizardRun.h"
#include "tests/support/LoadedMainWindow.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TypeAhead.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

QString named(const QWidget& w) {
    return w.objectName().isEmpty() ? QString::fromLatin1(w.metaObject()->className()) : w.objectName();
}

// The widest piece of the text that cannot be broken across lines.
int widestWord(const QFontMetrics& metrics, const QString& text) {
    int widest = 0;
    for (const QString& word : text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
        widest = std::max(widest, metrics.horizontalAdvance(word));
    return widest;
}

// What does not fit, as "control 'text': needs WxH, has WxH"; "" when it fits.
QString misfit(QWidget& w) {
    const auto report = [&w](const QString& text, QSize need) {
        return named(w) + " '" + text + "': needs " + QString::number(need.width()) + 'x' +
               QString::number(need.height()) + ", has " + QString::number(w.width()) + 'x' +
               QString::number(w.height());
    };
    if (auto* label = qobject_cast<QLabel*>(&w)) {
        if (label->text().isEmpty() || label->textFormat() == Qt::RichText)
            return {};
        if (label->wordWrap()) {
            const QSize need(widestWord(label->fontMetrics(), label->text()) + 2 * label->margin(),
                             label->heightForWidth(label->width()));
            // What stands beyond the page's edge is cut off there.
            const QRect page(label->mapFromParent(QPoint(0, 0)), label->parentWidget()->size());
            const QRect room = label->contentsRect() & page;
            return need.width() <= room.width() && need.height() <= label->height()
                       ? QString()
                       : report(label->text(), need);
        }
        const QSize need = label->sizeHint();
        return need.width() <= label->width() && need.height() <= label->height()
                   ? QString()
                   : report(label->text(), need);
    }
    if (qobject_cast<QRadioButton*>(&w) || qobject_cast<QCheckBox*>(&w)) {
        // Indicator, spacing and text side by side; the text's lines one
        // under the other (the indicator may overhang a short box, the
        // text may not).
        auto* option = static_cast<QAbstractButton*>(&w);
        if (option->text().isEmpty())
            return {};
        const QSize need(option->sizeHint().width(),
                         int(option->text().count(u'\n') + 1) * option->fontMetrics().height());
        return need.width() <= option->width() && need.height() <= option->height()
                   ? QString()
                   : report(option->text(), need);
    }
    if (auto* push = qobject_cast<QPushButton*>(&w)) {
        // The style's least button width is no part of the text: the text
        // with the frame's padding on either side is what must fit.
        QString text = push->text();
        text.remove(QRegularExpression(QStringLiteral("&(?!&)")));
        if (text.isEmpty())
            return {};
        const QSize need(push->fontMetrics().horizontalAdvance(text) + 8, push->fontMetrics().height() + 4);
        return need.width() <= push->width() && need.height() <= push->height() ? QString()
                                                                                : report(push->text(), need);
    }
    if (auto* tabs = qobject_cast<QTabBar*>(&w)) {
        // A bar that cuts no caption short may scroll; one that does must
        // hold every tab at its whole width.
        QStringList captions;
        for (int i = 0; i < tabs->count(); ++i)
            captions << tabs->tabText(i);
        const QSize need = tabs->sizeHint();
        return tabs->elideMode() == Qt::ElideNone || need.width() <= tabs->width()
                   ? QString()
                   : report(captions.join('|'), need);
    }
    if (auto* group = qobject_cast<QGroupBox*>(&w)) {
        if (group->title().isEmpty())
            return {};
        const QSize need(group->fontMetrics().horizontalAdvance(group->title()) + 16, 0);
        return need.width() <= group->width() ? QString() : report(group->title(), need);
    }
    return {};
}

// The misfits of the window's controls, the frame's header (sized to its
// text by the frame) and what the web engine shows left aside.
QStringList misfits(QDialog& window, const QString& where) {
    QStringList found;
    for (QWidget* w : window.findChildren<QWidget*>()) {
        if (w->objectName() == u"Label1" && w->parentWidget() == &window)
            continue;
        bool inPreview = false;
        for (QWidget* p = w->parentWidget(); p && p != &window; p = p->parentWidget())
            inPreview = inPreview || p->inherits("QWebEngineView") || p->inherits("QAbstractItemView");
        if (inPreview)
            continue;
        const QString problem = misfit(*w);
        if (!problem.isEmpty())
            found << where + ": " + problem;
    }
    return found;
}

QPushButton* buttonOf(QDialog& window, QStringView caption) {
    for (QPushButton* b : window.findChildren<QPushButton*>())
        if (b->text() == caption)
            return b;
    return nullptr;
}

bool usable(const QPushButton* button) {
    return button && button->isEnabled() && button->isVisible();
}

// Goes to the next page: the Next button pressed, and what else the caller
// does there.
using NextStep = std::function<void(QPushButton& next)>;

void pressNext(QPushButton& next) {
    next.click();
}

// Looks at the window as it stands, at every page as it stands, then at
// each step Next reaches.
void visitPages(QDialog& window, const std::function<void()>& look, const NextStep& goNext) {
    look();
    QList<QWidget*> pages;
    for (int i = 0; QWidget* page = window.findChild<QWidget*>(QStringLiteral("picFrame%1").arg(i)); ++i)
        pages << page;
    for (QWidget* shown : pages) {
        for (QWidget* page : pages)
            page->setVisible(page == shown);
        look();
    }
    QPushButton* next = buttonOf(window, u"&Next >");
    for (int step = 1; step < 15 && usable(next); ++step) {
        goNext(*next);
        look();
    }
}

// The page a wizard shows: its heading and its frame.
QString pageOf(QDialog& window) {
    QString shown = window.findChild<QLabel*>(QStringLiteral("Label1"))->text();
    for (int i = 0; QWidget* page = window.findChild<QWidget*>(QStringLiteral("picFrame%1").arg(i)); ++i)
        if (page->isVisible())
            shown += QStringLiteral(" #%1").arg(i);
    return shown;
}

// The choices on a wizard's first page that lead to pages of their own,
// each made on the window as it stands on that page.
std::vector<std::function<void(QDialog&)>> choicesOf(QDialog& window) {
    std::vector<std::function<void(QDialog&)>> choices;
    // The script wizard's effects, each with a page of its options.
    if (auto* effects = window.findChild<QListWidget*>(QStringLiteral("lvwScripts")))
        for (int row = 0; row < effects->count(); ++row)
            choices.emplace_back([row](QDialog& w) {
                w.findChild<QListWidget*>(QStringLiteral("lvwScripts"))->setCurrentRow(row);
            });
    // The publish wizard's local folder, asked for when publishing there.
    if (window.findChild<QLineEdit*>(QStringLiteral("txtFolder")) &&
        window.findChild<QRadioButton*>(QStringLiteral("opgPublishTo1")))
        choices.emplace_back([](QDialog& w) {
            w.findChild<QRadioButton*>(QStringLiteral("opgPublishTo1"))->click();
            w.findChild<QLineEdit*>(QStringLiteral("txtFolder"))
                ->setText(testenv::makeTempDir(QStringLiteral("published")) + u'/');
        });
    return choices;
}

// Every page as the window opens, then again after each choice its first
// page offers, from that page.
void visitEveryPage(QDialog& window, const std::function<void()>& look, const NextStep& goNext) {
    visitPages(window, look, goNext);
    for (const auto& choose : choicesOf(window)) {
        QPushButton* previous = buttonOf(window, u"< &Previous");
        for (int step = 1; step < 15 && usable(previous); ++step)
            previous->click();
        choose(window);
        visitPages(window, look, goNext);
    }
}

// What does not fit on any page, each misfit once.
QStringList pagesOf(QDialog& window, const QString& wizard) {
    window.show();
    QStringList found;
    visitEveryPage(
        window,
        [&] {
            QApplication::processEvents();
            for (const QString& problem : misfits(window, wizard))
                if (!found.contains(problem))
                    found << problem;
        },
        pressNext);
    return found;
}

// A project with one page, opened and selected in the projects tree, as
// the project wizards want it.
void openProject(testenv::LoadedMainWindow& main) {
    const QString site = testenv::makeTempDir("site") + u'/';
    EXPECT_TRUE(testenv::writeFile(site + "index.html", "<P>Home</P>"));
    ProjectHeader header;
    header.Version = "4.0";
    header.Name = "Site";
    header.RemoteServer = "(None)";
    const std::optional<ProjectFileEntry> page = projectfile::EntryFor(site + "index.html", site);
    ASSERT_TRUE(page.has_value());
    ASSERT_TRUE(testenv::writeFile(site + "Site.tqp",
                                   projectfile::EncodeHeader(header) + projectfile::EncodeEntry(*page)));
    const QString key = main->seams().projects->OpenProject(site + "Site.tqp", false, false);
    ASSERT_FALSE(key.isEmpty());
    main->seams().panes->SetSidePaneView(3);
    auto& tree = static_cast<ProjectsTree&>(*main->projectTree());
    tree.Select(key);
    tree.ClickSelected();
}

// Starts a wizard; the handler takes the wizard's window (any dialog on the
// way to it, as the New Document chooser, is answered first).
using WizardStart =
    std::function<void(testenv::LoadedMainWindow&, const platform::ScriptedUi::DialogHandler&)>;

// Every wizard the program ships, with how a user starts it.
std::vector<std::pair<const char*, WizardStart>> allWizards() {
    using Handler = platform::ScriptedUi::DialogHandler;
    const auto command = [](const char* name) -> WizardStart {
        return [name](testenv::LoadedMainWindow& main, const Handler& wizard) {
            main.ui.onDialog(wizard);
            main->FunctionDispatch(name);
        };
    };
    const auto newDocument = [](const char* caption) -> WizardStart {
        return [caption](testenv::LoadedMainWindow& main, const Handler& wizard) {
            pagewizards::chooseNewDocumentEntry(main.ui, caption);
            main.ui.onDialog(wizard);
            main->documents().ShowNewDocumentDialog();
        };
    };
    const auto inProject = [](const char* name) -> WizardStart {
        return [name](testenv::LoadedMainWindow& main, const Handler& wizard) {
            openProject(main);
            main.ui.onDialog(wizard);
            main->FunctionDispatch(name);
        };
    };
    return {
        {"Button Wizard", command("Button Wizard")},
        {"Calendar Wizard", command("Calendar Wizard")},
        {"Channel Wizard", command("Channel Wizard")},
        {"Form Wizard", command("Form Wizard")},
        {"Frame Wizard", command("Frame Wizard")},
        {"Glossary of Terms Wizard", newDocument("Glossary of Terms Wizard")},
        {"Gradient Text Color Wizard", command("Gradient Text Color Wizard")},
        {"Internet Ratings Wizard", command("Internet Ratings Wizard")},
        {"List Wizard", command("List Wizard")},
        {"Meta Tag Wizard", command("Meta Tag Wizard")},
        {"Photo Album Wizard", command("Photo Album Wizard")},
        {"Project Wizard", command("New Project")},
        {"Publish Wizard", inProject("Publish Project")},
        {"Quick Start Wizard", newDocument("Quick Start Wizard")},
        {"Script Wizard", command("Script Wizard")},
        {"Synchronization Wizard", inProject("Synchronize Project")},
        {"Table Wizard", command("Table Wizard")},
    };
}

class WizardPagesFitTest : public ::testing::Test {
protected:
    void SetUp() override { PluginLibrary::SetFolder(TAMVEX_PLUGIN_DIR); }
    void TearDown() override { PluginLibrary::SetFolder(QString()); }
};

} // namespace

TEST_F(WizardPagesFitTest, EveryTextOfEveryPageShowsWhole) {
    const auto wizards = allWizards();
    QStringList found;
    for (const auto& [wizard, start] : wizards) {
        testenv::LoadedMainWindow main;
        bool shown = false;
        start(main, [&, wizard = wizard](QDialog& window) {
            shown = true;
            found << pagesOf(window, wizard);
            window.reject();
            return int(QDialog::Rejected);
        });
        EXPECT_TRUE(shown) << wizard;
    }
    EXPECT_TRUE(found.isEmpty()) << found.join('\n').toStdString();
}

// Keys typed faster than a wizard answers reach every box of every page in
// the order typed, as they do typed slowly, the pages reached by a choice
// included; the wizards whose pages have boxes that take text were each
// typed into. Keys typed right behind the window's opening or Next's letter
// reach what the new page gives the focus as they reach it once the page
// settled.
TEST_F(WizardPagesFitTest, KeysTypedAheadReachEveryBoxInOrder) {
    QStringList found;
    QStringList typedInto;
    const QString keys = QStringLiteral("gr33n");
    const auto note = [&found](const char* wizard, const QString& where, const QString& fault) {
        const QString line = QString::fromLatin1(wizard) + u' ' + where + QStringLiteral(": ") + fault;
        if (!fault.isEmpty() && !found.contains(line))
            found << line;
    };
    for (const auto& [wizard, start] : allWizards()) {
        testenv::LoadedMainWindow main;
        start(main, [&, wizard = wizard](QDialog& window) {
            note(wizard, QStringLiteral("opening"),
                 TypeBehind(
                     window, OpensWindow(window), [&window] { window.hide(); }, keys));
            EXPECT_TRUE(QTest::qWaitForWindowActive(&window, testenv::kWaitMs)) << wizard;
            const auto look = [&] {
                const TypeAheadReport typed = TypeIntoEveryBox(window, keys);
                for (const QString& fault : typed.outOfOrder + typed.emojiLost)
                    note(wizard, QString(), fault);
                if (!typed.typedInto.isEmpty() && !typedInto.contains(QLatin1String(wizard)))
                    typedInto << QLatin1String(wizard);
            };
            const auto goNext = [&](QPushButton& next) {
                QPushButton* previous = buttonOf(window, u"< &Previous");
                const QString from = pageOf(window);
                next.click();
                QApplication::processEvents();
                // Where the page can be left and come to again.
                const QString to = pageOf(window);
                if (to == from || !usable(previous))
                    return;
                previous->click();
                // Typed slowly after a click on Next; ahead, behind its letter.
                note(wizard, QStringLiteral("after Next to ") + to,
                     TypeBehind(
                         window, [&next] { next.click(); }, [previous] { previous->click(); }, keys,
                         typeahead::ChordSteps(window, Qt::Key_N, Qt::AltModifier)));
            };
            visitEveryPage(window, look, goNext);
            window.reject();
            return int(QDialog::Rejected);
        });
    }
    EXPECT_EQ(typedInto.join(", ").toStdString(),
              "Button Wizard, Channel Wizard, Form Wizard, Frame Wizard, Glossary of Terms Wizard, "
              "Gradient Text Color Wizard, List Wizard, Meta Tag Wizard, Photo Album Wizard, Project Wizard, "
              "Publish Wizard, Quick Start Wizard, Script Wizard, Synchronization Wizard, Table Wizard");
    EXPECT_TRUE(found.isEmpty()) << found.join('\n').toStdString();
}
