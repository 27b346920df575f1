// The text conversions in the real main window, offscreen: a text file
// becomes an unmodified page, and stripping the tags is one undoable edit
// that asks first.
#include "core/ProgramPath.h"
#include "core/WorkInFlight.h"
#include "documents/DocumentWorkspace.h"
#include "editor/IconListBox.h"
#include "editor/RTFEditor.h"
#include "mainwindow/frmMain.h"
#include "platform/UiSeam.h"
#include "tests/support/TestEnvironment.h"
#include "tests/tools/ToolsWindow.h"
#include "tools/TextConversions.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QTest>
#include <gtest/gtest.h>

namespace {

struct Window : toolstest::ToolsWindow {
    void chooseFile(const QString& path) {
        ui.onDialog([path](QDialog& d) {
            auto& dialog = static_cast<QFileDialog&>(d);
            dialog.setDirectory(QFileInfo(path).absolutePath());
            dialog.selectFile(QFileInfo(path).fileName());
            return int(QDialog::Accepted);
        });
    }
};

} // namespace

TEST(frmMainConversions, ATextFileOpensAsAnUnmodifiedPage) {
    const QString dir = testenv::makeTempDir("convert");
    const QString path = dir + "/notes.txt";
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("first <line>\nsecond & \"third\"\n");
    file.close();

    Window w;
    const int before = w.documents().DocumentCount();
    w.chooseFile(path);
    w.window.FunctionDispatch("Convert Text File");
    ASSERT_EQ(w.documents().DocumentCount(), before + 1);
    EXPECT_EQ(w.editor().Text(), tools::TextFileToPage("first <line>\nsecond & \"third\"\n"));
    EXPECT_TRUE(
        w.editor().Text().contains("first &lt;line&gt;<BR>\r\nsecond &amp; &quot;third&quot;<BR>\r\n"));
    EXPECT_FALSE(w.documents().Current()->Modified);

    // Cancelling the file dialog makes no document.
    w.ui.onDialog([](QDialog&) { return int(QDialog::Rejected); });
    w.window.FunctionDispatch("Convert Text File");
    EXPECT_EQ(w.documents().DocumentCount(), before + 1);
}

// A large text file's page is made and coloured while the run can still be
// stopped: an ending heard meanwhile leaves no new document. Left to end, the
// page shows the colours a load of it gives.
TEST(frmMainConversions, AnEndingWhileATextFileIsConvertedLeavesNoNewDocument) {
    const QString dir = testenv::makeTempDir("convert-large");
    const QString path = dir + "/notes.txt";
    const QByteArray lines = QByteArray("first <line> & \"quoted\" <!-- not a comment\n").repeated(5000);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(lines);
    file.close();

    Window w;
    const int before = w.documents().DocumentCount();
    w.chooseFile(path);
    bool heard = false;
    QMetaObject::invokeMethod(
        qApp,
        [&] {
            WorkInFlight::StopAll();
            heard = true;
        },
        Qt::QueuedConnection);
    w.window.FunctionDispatch("Convert Text File");
    ASSERT_TRUE(heard) << "the ending was heard while the page was made";
    EXPECT_EQ(w.documents().DocumentCount(), before);

    w.chooseFile(path);
    w.window.FunctionDispatch("Convert Text File");
    ASSERT_EQ(w.documents().DocumentCount(), before + 1);
    const QString page = tools::TextFileToPage(QString::fromUtf8(lines));
    EXPECT_TRUE(w.editor().Text() == page);
    const QString looks = w.editor().TextRTF();
    w.editor().LoadText(page);
    EXPECT_TRUE(w.editor().TextRTF() == looks) << "the colours of a load";
    EXPECT_FALSE(w.documents().Current()->Modified);
}

TEST(frmMainConversions, StripAllTagsAsksAndIsOneEdit) {
    Window w;
    w.window.FunctionDispatch("New");
    w.editor().SetText("<p>Hello <b>world</b></p>");
    const QString before = w.editor().Text();

    w.ui.answer(platform::vbNo);
    w.window.FunctionDispatch("Strip All HTML Tags");
    EXPECT_EQ(w.editor().Text(), before);

    w.ui.answer(platform::vbYes);
    w.window.FunctionDispatch("Strip All HTML Tags");
    EXPECT_EQ(w.editor().Text(), "Hello world");
    EXPECT_EQ(w.editor().SelStart(), 0);
    EXPECT_TRUE(w.documents().Current()->Modified);
    EXPECT_EQ(w.ui.messages().back().prompt, "Do you want to strip all HTML tags from this document?");
}

// A text file of every kind of line end, tabs, characters the box shows by a
// stand-in and lines longer than a piece that goes in at once becomes, byte
// for byte, the page and looks it always became (their digests noted from
// the conversion made in one pass).
TEST(frmMainConversions, ATextFileOfEveryLineEndBecomesThePageItAlwaysBecame) {
    QString text;
    for (int i = 0; i < 400; ++i) {
        text += QStringLiteral("line %1\twith <tags> & \"quotes\"\r\n").arg(i);
        text += QStringLiteral("lf only \u00e9\U0001F600\n");
        text += QStringLiteral("lone cr\r\rtwo crs then lf\r\r\n");
        text += QStringLiteral("\tkept \u2028 and \u2029 and \uFDD0\uFDD1 end\r\n");
    }
    QString longLine;
    for (int i = 0; longLine.size() < 700000; ++i)
        longLine += QStringLiteral("%1<a href=\"x\">\t\u2028&\u2029\U0001F600").arg(i);
    text += longLine + QStringLiteral("\r") + longLine + QStringLiteral("\n\r\n") + longLine;

    const QString path = testenv::makeTempDir("convert-kinds") + "/kinds.txt";
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text.toUtf8());
    file.close();

    Window w;
    w.chooseFile(path);
    w.window.FunctionDispatch("Convert Text File");
    const auto digest = [](const QString& s) {
        return QCryptographicHash::hash(s.toUtf8(), QCryptographicHash::Md5).toHex();
    };
    EXPECT_EQ(w.editor().Text().size(), 4015103);
    EXPECT_EQ(digest(w.editor().Text()), QByteArray("965809628e99a38567a0d3e74efdc182"));
    EXPECT_EQ(digest(w.editor().TextRTF()), QByteArray("f8ae5b70071ef57712fae63bfe4d6a3f"));
    EXPECT_FALSE(w.documents().Current()->Modified);
}
