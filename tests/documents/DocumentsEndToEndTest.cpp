#include "core/Settings.h"
#include "tests/documents/WorkspaceFixture.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <gtest/gtest.h>

using testdocs::readBytes;
using testdocs::Workspace;

// A person's session: a new page typed and saved under a name, closed,
// opened again from the recent list, edited, saved, and everything closed,
// every question answered as a person would.
TEST(DocumentsEndToEnd, TypeSaveCloseReopenEditSaveCloseAll) {
    Workspace w;
    modMain::SaveRegEntry(2000, "SaveFormat", 1);
    w.documents->NewDocument("", false, false);
    w.type("<p>Hello</p>");
    QTest::keyClick(w.editor->textBox(), Qt::Key_Return);
    w.type("bye");
    w.chooseFile(w.folder + "/hello.html");
    ASSERT_TRUE(w.documents->SaveDocumentAs());
    const QString path = w.folder + "/hello.html";
    EXPECT_EQ(readBytes(path), "<p>Hello</p>\nbye");
    ASSERT_TRUE(w.documents->CloseDocument(false, false));
    EXPECT_TRUE(w.ui.messages().empty());

    // The first entry of the File menu's recent documents opens it.
    ASSERT_EQ(w.host.menu[MainMenu::FileMRU][0].Data, path);
    MainMenu::Actions actions;
    actions.openDocument = [&](const QString& file) { w.documents->OpenDocument(file, false, false, false); };
    w.host.menu.Click(MainMenu::FileMRU, 0, actions);
    ASSERT_EQ(w.documents->DocumentCount(), 1);
    EXPECT_EQ(w.item(1).fileName, path);
    EXPECT_EQ(w.editor->Text(), "<p>Hello</p>\r\nbye");
    w.type("Oh, ");
    w.documents->SaveDocument();
    EXPECT_EQ(readBytes(path), "Oh, <p>Hello</p>\nbye");

    w.documents->NewDocument("", false, false);
    w.type("second");
    w.type(" page");
    w.answerCloseAll(6);
    w.chooseFile(w.folder + "/second.html");
    EXPECT_TRUE(w.documents->CloseAllDocuments());
    EXPECT_EQ(w.documents->DocumentCount(), 0);
    EXPECT_EQ(readBytes(w.folder + "/second.html"), "second page");
    EXPECT_EQ(readBytes(path), "Oh, <p>Hello</p>\nbye");
}

TEST(DocumentsEndToEnd, EncodingsSurviveOpenAndSaveByteForByte) {
    Workspace w;
    modMain::SaveRegEntry(2000, "SaveFormat", 0);
    struct Case {
        const char* name;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"utf8.html", "<p>Gr\xc3\xbc\xc3\x9f"
                      "e \xe2\x82\xac 5 \xe6\x97\xa5\xe6\x9c\xac</p>\r\n<p>\xf0\x9f\x98\x80</p>\r\n"},
        {"bom.html", "\xef\xbb\xbf<p>na\xc3\xafve</p>\r\n"},
        {"latin.html", "<p>na\xefve \x80 caf\xe9</p>\r\n"},
        {"utf16.html", QByteArrayLiteral("\xff\xfe<\0p\0>\0\xac \r\0\n\0")},
        {"utf16be.html", QByteArrayLiteral("\xfe\xff\0<\0p\0>\0\xe9\0\r\0\n")},
    };
    for (const Case& c : cases) {
        const QString path = w.file(c.name, c.bytes);
        ASSERT_TRUE(w.documents->OpenDocument(path, false, false, false));
        w.type("x");
        QTest::keyClick(w.editor->textBox(), Qt::Key_Backspace);
        ASSERT_TRUE(w.documents->Current()->Modified);
        w.documents->SaveDocument();
        EXPECT_EQ(readBytes(path), c.bytes) << c.name;
    }
    // A character the old code page cannot carry is not lost, and the page
    // keeps its encoding: the character goes in as a reference.
    w.documents->SelectDocumentTab(3);
    // Typed through the input method, as such characters are.
    QInputMethodEvent typed;
    typed.setCommitString(QString(QChar(0x65e5)));
    QApplication::sendEvent(w.editor->textBox(), &typed);
    ASSERT_TRUE(w.documents->Current()->Modified);
    w.documents->SaveDocument();
    EXPECT_EQ(readBytes(w.folder + "/latin.html"), QByteArray("&#26085;<p>na\xefve \x80 caf\xe9</p>\r\n"));
}
