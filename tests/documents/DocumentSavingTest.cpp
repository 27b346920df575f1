#include "core/ProgramPath.h"
#include "core/Settings.h"
#include "core/WorkInFlight.h"
#include "documents/KeptDocuments.h"
#include "tests/documents/WorkspaceFixture.h"
#include "tests/support/TestEnvironment.h"

#include <QDir>
#include <QInputDialog>
#include <QKeyEvent>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using testdocs::readBytes;
using testdocs::Workspace;

namespace {

void answerTemplateName(Workspace& w, const QString& name) {
    w.ui.onDialog([name](QDialog& d) {
        auto& box = static_cast<QInputDialog&>(d);
        EXPECT_EQ(box.labelText(), "Enter the name for this template:");
        box.setTextValue(name);
        return int(QDialog::Accepted);
    });
}

} // namespace

TEST(SaveDocument, WritesTheEditorTextWithTheChosenLineEnds) {
    Workspace w;
    const QString path = w.file("page.html", "old");
    ASSERT_TRUE(w.documents->OpenDocument(path, false, false, false));
    w.editor->SetText("A\r\nB");
    EXPECT_TRUE(w.item(1).Modified);
    EXPECT_EQ(w.tabs->Caption(1), "page.html *");
    EXPECT_EQ(w.host.caption, "Tamvex 4.0 - [" + path + "] *");
    modMain::SaveRegEntry(2000, "SaveFormat", 1);
    w.documents->SaveDocument();
    EXPECT_EQ(readBytes(path), "A\nB");
    EXPECT_FALSE(w.item(1).Modified);
    EXPECT_EQ(w.tabs->Caption(1), "page.html");
    EXPECT_EQ(w.host.caption, "Tamvex 4.0 - [" + path + "]");
    modMain::SaveRegEntry(2000, "SaveFormat", 2);
    w.documents->SaveDocument();
    EXPECT_EQ(readBytes(path), "A\rB");
}

// Save works aside with the window live (drawn, an ending heard), and the
// file gets the text the page held when Save was chosen: a key typed
// meanwhile goes into the page once the save is over, which leaves it
// changed since the save; an ending meanwhile lets the save end whole.
TEST(SaveDocument, WhatComesWhileItWritesLeavesTheFileAsThePageWasAtSave) {
    QString keptIn;
    const struct {
        const char* name;
        std::function<void(Workspace&)> meanwhile;
        bool changedSince;
    } cases[] = {
        {"nothing", {}, false},
        {"a key", [](Workspace& w) { QTest::keyClick(w.editor->textBox(), Qt::Key_Z); }, true},
        {"an ending",
         [&keptIn](Workspace& w) {
             // As the program's ending does: the runs are stopped and the
             // work is kept.
             WorkInFlight::StopAll();
             ASSERT_TRUE(KeptDocuments::Keep(*w.documents));
             keptIn = w.item(1).KeptIn;
             ASSERT_TRUE(QFile::exists(keptIn));
         },
         false},
    };
    QString page;
    for (int i = 0; i < 100000; ++i)
        page += QString("<p>line %1</p>\r\n").arg(i);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Workspace w;
        const QString path = w.file("page.html", "old");
        ASSERT_TRUE(w.documents->OpenDocument(path, false, false, false));
        w.editor->SetText(page);
        w.editor->textBox()->setFocus();
        w.editor->SetSelStart(0);
        modMain::SaveRegEntry(2000, "SaveFormat", 0);
        // What comes meanwhile comes once the save holds the window.
        bool came = !c.meanwhile;
        QTimer during;
        QObject::connect(&during, &QTimer::timeout, [&] {
            if (came || !WorkInFlight::WindowHeld())
                return;
            came = true;
            c.meanwhile(w);
        });
        during.start(0);
        w.documents->SaveDocument();
        during.stop();
        ASSERT_TRUE(came);
        const QString expected = c.changedSince ? "z" + page : page;
        EXPECT_TRUE(QTest::qWaitFor([&] { return w.editor->Text() == expected; }, testenv::kWaitMs));
        EXPECT_TRUE(readBytes(path) == page.toUtf8());
        EXPECT_EQ(w.item(1).Modified, c.changedSince);
        // The copy the ending kept holds what the file now holds: it goes.
        if (!keptIn.isEmpty())
            EXPECT_FALSE(QFile::exists(keptIn));
    }
}

// Characters the text box could take for line breaks, and spaces its
// document could turn into blanks, come back from an unedited open and save
// byte for byte, and the positions after them stay right.
TEST(SaveDocument, AnUneditedDocumentIsWrittenBackByteForByte) {
    Workspace w;
    const QByteArray bytes = QString::fromUtf16(u"<p>a\u2028b\u2029c\uFDD0d\uFDD1e\u00A0f</p>\r\n"
                                                u"<p title=\"\u2029\">g</p>\r\n")
                                 .toUtf8();
    const QString path = w.file("page.html", bytes);
    ASSERT_TRUE(w.documents->OpenDocument(path, false, false, false));
    const QString text = QString::fromUtf8(bytes);
    EXPECT_EQ(w.editor->Text(), text);
    const int secondLine = text.indexOf("<p title");
    w.editor->SetSelStart(text.indexOf('g'));
    EXPECT_EQ(w.editor->SelStart(), text.indexOf('g'));
    EXPECT_EQ(w.editor->LineFromChar(text.indexOf('g')), w.editor->LineFromChar(secondLine));
    EXPECT_GT(w.editor->LineFromChar(secondLine), w.editor->LineFromChar(text.indexOf('f')));
    modMain::SaveRegEntry(2000, "SaveFormat", 0); // the file's own CR LF
    w.documents->SaveDocument();
    EXPECT_EQ(readBytes(path), bytes);
}

TEST(SaveDocument, ANeverSavedDocumentGoesThroughSaveAs) {
    Workspace w;
    w.documents->NewDocument("", false, false);
    w.type("<p>");
    QString proposed, title;
    w.ui.onDialog([&](QDialog& d) {
        auto& dialog = static_cast<QFileDialog&>(d);
        proposed = dialog.selectedFiles().value(0);
        title = dialog.windowTitle();
        EXPECT_EQ(dialog.defaultSuffix(), "html");
        dialog.selectFile(w.folder + "/first");
        return int(QDialog::Accepted);
    });
    w.documents->SaveDocument();
    EXPECT_TRUE(proposed.endsWith("document1.html"));
    EXPECT_EQ(title, "Save document1.html As");
    EXPECT_EQ(w.item(1).fileName, w.folder + "/first.html");
    EXPECT_EQ(readBytes(w.folder + "/first.html"), "<p>");
    EXPECT_EQ(w.tabs->Caption(1), "first.html");
    EXPECT_EQ(w.tabs->ToolTip(1), w.folder + "/first.html");
    EXPECT_EQ(RecentLists::Stored("File").first(), w.folder + "/first.html");
}

TEST(SaveDocumentAs, AnExistingFileIsOverwrittenOnlyWhenTheUserSaysYes) {
    Workspace w;
    const QString path = w.file("page.html", "original");
    const QString other = w.file("other.html", "other");
    ASSERT_TRUE(w.documents->OpenDocument(path, false, false, false));
    w.editor->SetText("new text");

    w.chooseFile(other);
    w.ui.answer(platform::vbNo);
    EXPECT_FALSE(w.documents->SaveDocumentAs());
    EXPECT_EQ(w.ui.messages().back().prompt, "Overwrite existing file:\r\n" + other + "?");
    EXPECT_EQ(w.ui.messages().back().style,
              platform::vbYesNo | platform::vbQuestion | platform::vbDefaultButton2);
    EXPECT_EQ(readBytes(other), "other");
    EXPECT_EQ(w.item(1).fileName, path);

    // Its own file is asked about too.
    w.chooseFile(path);
    w.ui.answer(platform::vbYes);
    EXPECT_TRUE(w.documents->SaveDocumentAs());
    EXPECT_EQ(readBytes(path), "new text");
    EXPECT_EQ(w.ui.messages().size(), 2u);
}

TEST(SaveDocumentAs, AFileOpenInAnotherTabIsRefused) {
    Workspace w;
    const QString first = w.file("first.html", "one");
    const QString second = w.file("second.html", "two");
    ASSERT_TRUE(w.documents->OpenDocument(first, false, false, false));
    ASSERT_TRUE(w.documents->OpenDocument(second, false, false, false));
    w.type("changed ");
    w.chooseFile(first);
    EXPECT_FALSE(w.documents->SaveDocumentAs());
    EXPECT_EQ(w.ui.messages().back().prompt, "The document " + first + " is already open in the workspace.");
    EXPECT_EQ(readBytes(first), "one");
    EXPECT_EQ(w.item(2).fileName, second);
    EXPECT_TRUE(w.item(2).Modified);
}

TEST(SaveDocumentAs, ANewKindChangesTheMessageAndTheColouring) {
    Workspace w;
    w.documents->NewDocument("", false, false);
    w.type("p { color: red }");
    w.chooseFile(w.folder + "/style.css");
    ASSERT_TRUE(w.documents->SaveDocumentAs());
    EXPECT_EQ(w.item(1).DocType, 3);
    EXPECT_EQ(w.editor->DocType, 3);
    EXPECT_EQ(w.host.noItemsMessage, "The current document is not an HTML document.");
    EXPECT_FALSE(w.item(1).Modified) << "recolouring is not an edit";
    EXPECT_FALSE(w.item(1).Busy);
}

TEST(SaveDocument, AFailedWriteKeepsTheDocumentModifiedAndTheFileAsItWas) {
    // Tests run as root, whom permissions do not stop: the target's folder
    // is a plain file instead, which no one can write into.
    Workspace w;
    const QString path = w.file("page.html", "on disk");
    ASSERT_TRUE(w.documents->OpenDocument(path, false, false, false));
    w.type("typed ");
    const QString notAFolder = w.file("plain", "not a folder");
    w.chooseFile(notAFolder + "/page.html");
    EXPECT_FALSE(w.documents->SaveDocumentAs());
    ASSERT_FALSE(w.ui.messages().empty()) << "the failure is reported";
    EXPECT_EQ(w.item(1).fileName, path);
    EXPECT_TRUE(w.item(1).Modified);
    EXPECT_EQ(w.tabs->Caption(1), "page.html *");
    EXPECT_EQ(readBytes(notAFolder), "not a folder");
    EXPECT_EQ(RecentLists::Stored("File").first(), path);

    // A failing Save (its file's folder replaced by a file) keeps it too.
    w.item(1).fileName = notAFolder + "/page.html";
    w.documents->SaveDocument();
    EXPECT_TRUE(w.item(1).Modified);
    EXPECT_EQ(readBytes(path), "on disk");
    EXPECT_EQ(w.editor->Text(), "typed on disk");
}

TEST(SaveDocumentAsTemplate, AsksUntilTheNameHasNoRefusedCharacter) {
    Workspace w;
    w.documents->NewDocument("", false, false);
    w.type("<html>");
    answerTemplateName(w, "page1.2");
    answerTemplateName(w, "  my page ");
    EXPECT_TRUE(w.documents->SaveDocumentAsTemplate());
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_EQ(w.ui.messages()[0].prompt,
              "Please enter a template name without any special characters, including periods.");
    const QString templateFile = modMain::ProgramPath() + "template/my page.html";
    EXPECT_EQ(readBytes(templateFile), "<html>");
    EXPECT_EQ(RecentLists::Stored("File").first(), templateFile);
    // The document itself is untouched.
    EXPECT_EQ(w.item(1).fileName, "document1.html");
    EXPECT_TRUE(w.item(1).Modified);
    EXPECT_EQ(w.host.caption, "Tamvex 4.0 - [document1.html] *");

    answerTemplateName(w, "");
    EXPECT_FALSE(w.documents->SaveDocumentAsTemplate());
}

// A template of the name already there is replaced only when the user says
// so, with Save As's question.
TEST(SaveDocumentAsTemplate, AsksBeforeReplacingATemplateOfThatName) {
    Workspace w;
    const QString templateFile = modMain::ProgramPath() + "template/mine.html";
    QDir().mkpath(modMain::ProgramPath() + "template");
    QFile old(templateFile);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("the user's template");
    old.close();
    w.documents->NewDocument("", false, false);
    w.type("<p>new</p>");
    for (const int answer : {platform::vbNo, platform::vbYes}) {
        answerTemplateName(w, "mine");
        w.ui.answer(answer);
        EXPECT_EQ(w.documents->SaveDocumentAsTemplate(), answer == platform::vbYes);
        ASSERT_FALSE(w.ui.messages().empty());
        EXPECT_EQ(w.ui.messages().back().prompt, "Overwrite existing file:\r\n" + templateFile + "?");
        EXPECT_EQ(readBytes(templateFile), answer == platform::vbYes ? "<p>new</p>" : "the user's template");
    }
    EXPECT_EQ(w.ui.messages().size(), 2u);
}

TEST(SaveAllDocuments, WritesEveryDocumentAndComesBackToTheSelectedTab) {
    Workspace w;
    const QString a = w.file("a.html", "a"), c = w.file("c.html", "c");
    ASSERT_TRUE(w.documents->OpenDocument(a, false, false, false));
    w.documents->NewDocument("", false, false);
    w.type("untitled");
    ASSERT_TRUE(w.documents->OpenDocument(c, false, false, false));
    w.type("C");
    w.documents->SelectDocumentTab(1);
    w.type("A");
    w.chooseFile(w.folder + "/b.html");
    w.documents->SaveAllDocuments();
    EXPECT_EQ(w.ui.dialogNames().size(), 1);
    EXPECT_EQ(readBytes(a), "Aa");
    EXPECT_EQ(readBytes(w.folder + "/b.html"), "untitled");
    EXPECT_EQ(readBytes(c), "Cc");
    EXPECT_EQ(w.tabs->SelectedItem(), 1);
    EXPECT_EQ(w.editor->Text(), "Aa");
    for (int i = 1; i <= 3; ++i)
        EXPECT_FALSE(w.item(i).Modified) << i;
}

// A file another program renamed, moved or deleted while it was open is not
// made again under its old name: the user is told and chooses where to save.
TEST(SaveDocument, AFileGoneFromItsNameIsSavedWhereTheUserChooses) {
    struct GoneCase {
        const char* what;
        // The name opened, and the file that then goes from its name.
        const char* opened;
        const char* file;
        const char* renamedTo; // nullptr: deleted
    };
    const GoneCase cases[] = {
        {"renamed", "page.html", "page.html", "renamed.html"},
        {"deleted", "page.html", "page.html", nullptr},
        {"the file a link leads to renamed", "link.html", "target.html", "moved.html"},
    };
    for (const GoneCase& c : cases) {
        SCOPED_TRACE(c.what);
        Workspace w;
        const QString file = w.file(c.file, "old");
        const QString opened = w.folder + "/" + c.opened;
        if (opened != file)
            QFile::link(file, opened);
        ASSERT_TRUE(w.documents->OpenDocument(opened, false, false, false));
        if (c.renamedTo)
            QFile::rename(file, w.folder + "/" + c.renamedTo);
        else
            QFile::remove(file);
        w.editor->SetText("edited");
        const QString chosen = w.folder + "/chosen.html";
        w.chooseFile(chosen);
        w.documents->SaveDocument();
        ASSERT_FALSE(w.ui.messages().empty());
        EXPECT_TRUE(w.ui.messages().front().prompt.contains(opened + " is no longer there"));
        EXPECT_EQ(readBytes(chosen), "edited");
        EXPECT_EQ(w.item(1).fileName, chosen);
        EXPECT_FALSE(QFileInfo::exists(file)) << "nothing made under the old name";
        if (c.renamedTo) {
            EXPECT_EQ(readBytes(w.folder + "/" + c.renamedTo), "old");
        }
    }
}

// An all-ASCII page that declares Windows-1252 (or ISO-8859-1) opens in it,
// so the accented letter typed next is saved as the page says, one byte.
TEST(SaveDocument, AnAsciiPageKeepsTheEncodingItDeclares) {
    const QByteArray declarations[] = {
        "<meta charset=\"windows-1252\">",
        "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=iso-8859-1\">",
    };
    for (const QByteArray& declaration : declarations) {
        SCOPED_TRACE(declaration.toStdString());
        Workspace w;
        const QByteArray start = "<html><head>" + declaration + "</head><body>caf";
        const QString path = w.file("page.html", start + "</body></html>");
        ASSERT_TRUE(w.documents->OpenDocument(path, false, false, false));
        EXPECT_EQ(w.item(1).Encoding, platform::TextEncoding::Cp1252);
        w.editor->SetSelStart(start.size());
        const QString eAcute(QChar(0xE9));
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Eacute, Qt::NoModifier, eAcute);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Eacute, Qt::NoModifier, eAcute);
        QCoreApplication::sendEvent(w.editor->textBox(), &press);
        QCoreApplication::sendEvent(w.editor->textBox(), &release);
        modMain::SaveRegEntry(2000, "SaveFormat", 1);
        w.documents->SaveDocument();
        EXPECT_EQ(readBytes(path), start + "\xE9</body></html>");
    }
}

// A save chosen from the menu or the toolbar while the Design view loads
// its page waits for the load (which the surface ends in its own time) and
// then saves, as Ctrl+S typed then does: it is never dropped unheard. The
// text the editor holds when the load has ended is what is written.
TEST(SaveDocument, ChosenWhileTheDesignViewLoadsSavesOnceLoaded) {
    Workspace w;
    const QString path = w.file("page.html", "old");
    ASSERT_TRUE(w.documents->OpenDocument(path, false, false, false));
    w.editor->SetText("typed before the save");
    w.host.designBusy = true;
    QTimer::singleShot(0, [&] { w.host.designBusy = false; });
    w.documents->SaveDocument();
    EXPECT_FALSE(w.host.designBusy);
    EXPECT_EQ(readBytes(path), "typed before the save");
    EXPECT_FALSE(w.item(1).Modified);
}
