#include "Dev/TQMapper/CanvasPainter.h"
#include "core/RecoveryCopies.h"
#include "core/WorkInFlight.h"
#include "core/frmError.h"
#include "tests/mapper/MapperWindowFixture.h"
#include "tests/support/SameBytesChanges.h"

#include <QClipboard>
#include <QFile>
#include <QFileDialog>
#include <QMimeData>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <functional>

namespace {

QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("unreadable");
}

const QStringList kReadRows = {"Rect (10,10)-(60,40) a.html", "Circle (100,60), Rad=20 b.html"};

// The editor with its own commands, each answer scripted.
class MapperCommandsTest : public MapperWindowTest {
protected:
    void SetUp() override {
        MapperWindowTest::SetUp();
        recorded = {"Map Properties"};
    }
    // The next file dialog chooses `path` (empty: it is cancelled).
    void choose(const QString& path) {
        ui.onDialog([path](QDialog& dialog) {
            auto* files = qobject_cast<QFileDialog*>(&dialog);
            if (!files || path.isEmpty())
                return int(QDialog::Rejected);
            files->selectFile(path);
            return int(QDialog::Accepted);
        });
    }
    QStringList prompts() const {
        QStringList out;
        for (const platform::MessageRequest& m : ui.messages())
            out << m.prompt;
        return out;
    }
    void setClipboard(const QString& text, const QByteArray& rtf) {
        auto* data = new QMimeData;
        if (!text.isNull())
            data->setText(text);
        if (!rtf.isNull())
            data->setData("text/rtf", rtf);
        QApplication::clipboard()->setMimeData(data);
    }
};

} // namespace

TEST_F(MapperCommandsTest, NewAsksOnlyOverUnsavedWork) {
    start(mapPath);
    window->Model().Area(1).Href = "changed.html";
    const QString question = mapPath + " has been modified.  Would you like to save it before closing it?";
    ui.answer(platform::vbCancel);
    window->ExecuteCommand("New Image Map");
    EXPECT_EQ(rows(), kReadRows);
    EXPECT_EQ(window->Model().Map.Name, "plan");
    ui.answer(platform::vbNo);
    window->ExecuteCommand("New Image Map");
    EXPECT_EQ(rows(), QStringList());
    EXPECT_EQ(window->Model().Map.Name, "");
    EXPECT_EQ(window->windowTitle(), "Tamvex Image Mapper");
    // A map just opened, or empty, is no unsaved work.
    window->ExecuteCommand("New Image Map");
    start(mapPath);
    window->ExecuteCommand("New Image Map");
    EXPECT_EQ(rows(), QStringList());
    EXPECT_EQ(prompts(), QStringList(2, question));
    EXPECT_EQ(ui.messages()[0].style, platform::vbYesNoCancel | platform::vbQuestion);
}

TEST_F(MapperCommandsTest, OpenKeepsTheMapUntilANewFileHasBeenRead) {
    start(mapPath);
    EXPECT_EQ(window->windowTitle(), "Tamvex Image Mapper - [" + mapPath + "]");
    const QString lastPath = stored("General", "LastPath");
    // A cancelled dialog keeps the map.
    choose("");
    window->ExecuteCommand("Open Image Map");
    EXPECT_EQ(rows(), kReadRows);
    EXPECT_EQ(stored("General", "LastPath"), lastPath);
    // A readable file replaces the areas and is remembered.
    const QString other = folder + "/other.map";
    ASSERT_TRUE(testenv::writeFile(other, "<map name=\"x\"><area shape=\"rect\" coords=\"1,2,3,4\"></map>"));
    choose(other);
    window->ExecuteCommand("Open Image Map");
    EXPECT_EQ(rows(), QStringList({"Rect (1,2)-(3,4) "}));
    EXPECT_EQ(window->Model().Map.Name, "x");
    EXPECT_EQ(stored("General", "LastPath"), folder + "/");
    EXPECT_EQ(window->windowTitle(), "Tamvex Image Mapper - [" + other + "]");
    EXPECT_EQ(prompts(), QStringList()) << "a map as it was read is no unsaved work";
}

// A map in UTF-16 without a byte order mark opens with its areas and is
// saved as it came; a file that is no text is refused by name, and the map
// that the start-up gives is no map of that file.
TEST_F(MapperCommandsTest, AMapInUnmarkedUtf16OpensAndOneThatIsNoTextIsRefused) {
    const auto utf16 = [](const QString& text) {
        return QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    };
    ASSERT_TRUE(testenv::writeFile(mapPath, utf16(kMapSource)));
    start(mapPath);
    EXPECT_EQ(rows(), kReadRows);
    const QString copy = folder + "/copy.map";
    choose(copy);
    window->ExecuteCommand("Save Image Map");
    EXPECT_EQ(fileBytes(copy), utf16(kMapSource));
    window.reset();

    const QString cut = folder + "/cut.map";
    ASSERT_TRUE(testenv::writeFile(cut, utf16(kMapSource).chopped(1)));
    QStringList errors;
    ui.onDialog([&](QDialog& dialog) {
        errors << dynamic_cast<frmError&>(dialog).ErrorLine();
        // Ignore, as Enter answers: the work goes on without the file.
        dialog.findChild<QPushButton*>("cmdOK")->click();
        return dialog.result();
    });
    start(cut);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.front().contains(cut)) << errors.front().toStdString();
    EXPECT_EQ(rows(), QStringList());
    EXPECT_EQ(window->windowTitle(), "Tamvex Image Mapper");
}

// Unsaved areas are never lost without the user's word: closing, Exit, New
// and Open ask; Cancel keeps the window and the map, No drops them, Yes
// saves first (and a save that does not happen keeps everything).
TEST_F(MapperCommandsTest, UnsavedWorkIsSavedDroppedOrKeptAsTheUserSays) {
    struct Case {
        const char* how;
        int answer;
        bool saveDialogConfirmed;
    };
    const Case cases[] = {
        {"close", platform::vbCancel, false},
        {"close", platform::vbNo, false},
        {"close", platform::vbYes, true},
        {"close", platform::vbYes, false},
        {"Exit", platform::vbCancel, false},
        {"Exit", platform::vbYes, true},
        {"New Image Map", platform::vbCancel, false},
        {"New Image Map", platform::vbNo, false},
        {"New Image Map", platform::vbYes, true},
        {"Open Image Map", platform::vbCancel, false},
        {"Open Image Map", platform::vbYes, true},
    };
    const QString target = folder + "/saved.map";
    for (const Case& c : cases) {
        QFile::remove(target);
        start(mapPath);
        window->show();
        window->Model().Area(2).Href = "changed.html";
        const QString edited = window->Model().GetMapSource();
        const size_t asked = ui.messages().size();
        const QString how = QString::fromLatin1(c.how);
        const bool dropped = c.answer == platform::vbNo;
        const bool saved = c.answer == platform::vbYes && c.saveDialogConfirmed;
        const bool goesOn = dropped || saved;
        ui.answer(c.answer);
        if (c.answer == platform::vbYes)
            choose(c.saveDialogConfirmed ? target : QString());
        // Open's own dialog is cancelled, so the map stays to be looked at.
        if (goesOn && how == u"Open Image Map")
            choose("");
        if (how == u"close")
            window->close();
        else
            window->ExecuteCommand(how);
        QApplication::processEvents();
        const std::string label = how.toStdString() + " " + std::to_string(c.answer);
        ASSERT_EQ(ui.messages().size(), asked + 1) << label;
        EXPECT_EQ(QFile::exists(target), saved) << label;
        if (saved) {
            EXPECT_EQ(fileBytes(target), edited.toUtf8()) << label;
        }
        const bool windowGoes = goesOn && (how == u"close" || how == u"Exit");
        EXPECT_EQ(window->isVisible(), !windowGoes) << label;
        // A window that goes empties its map as it goes.
        const bool emptied = goesOn && (how == u"New Image Map" || windowGoes);
        EXPECT_EQ(window->Model().AreaCount(), emptied ? 0 : 2) << label;
        if (!goesOn) {
            EXPECT_TRUE(window->HasUnsavedChanges()) << label;
        }
        if (saved && !emptied) {
            EXPECT_FALSE(window->HasUnsavedChanges()) << label;
        }
    }
}

// Save As starts at the map's own file, or in its picture's folder.
TEST_F(MapperCommandsTest, SaveAsStartsBesideTheMapOrItsPicture) {
    QString startedIn;
    QString proposed;
    const auto look = [&](QDialog& dialog) {
        auto& files = dynamic_cast<QFileDialog&>(dialog);
        startedIn = files.directory().absolutePath();
        proposed = files.selectedFiles().value(0);
        return int(QDialog::Rejected);
    };
    start(mapPath);
    ui.onDialog(look);
    window->ExecuteCommand("Save Image Map");
    EXPECT_EQ(startedIn, folder + "/my maps");
    EXPECT_EQ(proposed, mapPath);

    ASSERT_TRUE(QDir().mkpath(folder + "/pictures"));
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::white);
    ASSERT_TRUE(picture.save(folder + "/pictures/plan.png"));
    start("");
    window->SetImage(folder + "/pictures/plan.png");
    setClipboard(kMapSource, QByteArray());
    window->ExecuteCommand("Paste");
    ui.onDialog(look);
    window->ExecuteCommand("Save Image Map");
    EXPECT_EQ(startedIn, folder + "/pictures");
}

// A map read from a page is offered its own ".map" file, and Save never
// replaces a page with the map alone.
TEST_F(MapperCommandsTest, AMapReadFromAPageNeverReplacesThePage) {
    const QByteArray page = "<!DOCTYPE html>\n<p>Plan</p>\n<IMG SRC=\"plan.png\" USEMAP=\"#plan\">\n" +
                            QByteArray(kMapSource) + "\n<MAP NAME=\"other\"></MAP>\n";
    struct Case {
        const char* name;
        QByteArray text;
        const char* proposed; // relative to the folder
    } cases[] = {
        {"page.html", page, "page.map"},
        {"page.map", page, ""},
        {"commented.map", "<!-- plan -->\n" + QByteArray(kMapSource), "commented.map"},
        {"only.map", "\r\n" + QByteArray(kMapSource) + "\r\n", "only.map"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = folder + "/" + c.name;
        ASSERT_TRUE(testenv::writeFile(path, c.text));
        start(path);
        QString proposed;
        ui.onDialog([&](QDialog& dialog) {
            proposed = dynamic_cast<QFileDialog&>(dialog).selectedFiles().value(0);
            return int(QDialog::Rejected);
        });
        window->ExecuteCommand("Save Image Map");
        EXPECT_EQ(QDir::cleanPath(proposed), QDir::cleanPath(folder + "/" + c.proposed));
    }

    // Chosen by hand, a page is left as it was and the user told why.
    const QString target = folder + "/page.html";
    start(target);
    window->Model().Area(1).Href = "changed.html";
    ui.answer(platform::vbYes);
    choose(target);
    window->ExecuteCommand("Save Image Map");
    EXPECT_EQ(fileBytes(target), page);
    ASSERT_FALSE(ui.messages().empty());
    EXPECT_EQ(ui.messages().back().prompt,
              target + " holds more than an image map; saving the map there would replace all of it.\r\n"
                       "Save the map under another name.");
    EXPECT_TRUE(window->HasUnsavedChanges());
}

TEST_F(MapperCommandsTest, SaveAsksBeforeOverwritingAndKeepsTheOldFileOnFailure) {
    start("");
    window->ExecuteCommand("Save Image Map");
    window->ExecuteCommand("Copy");
    EXPECT_EQ(prompts(), QStringList(2, "There are no areas on this image map."));
    EXPECT_TRUE(ui.dialogNames().isEmpty());

    start(mapPath);
    const QString target = folder + "/out.map";
    ASSERT_TRUE(testenv::writeFile(target, "old"));
    ui.answer(platform::vbNo);
    choose(target);
    window->ExecuteCommand("Save Image Map");
    ASSERT_EQ(ui.messages().size(), 3u);
    EXPECT_EQ(ui.messages()[2].prompt, "Overwrite existing file:\r\n" + target + "?");
    EXPECT_EQ(ui.messages()[2].style, platform::vbYesNo | platform::vbQuestion | platform::vbDefaultButton2);
    EXPECT_EQ(window->windowTitle(), "Tamvex Image Mapper - [" + mapPath + "]");
    EXPECT_EQ(fileBytes(target), "old");

    ui.answer(platform::vbYes);
    choose(target);
    window->ExecuteCommand("Save Image Map");
    EXPECT_EQ(fileBytes(target), window->Model().GetMapSource().toUtf8());
    EXPECT_EQ(stored("General", "LastPath"), folder + "/");
    EXPECT_EQ(window->windowTitle(), "Tamvex Image Mapper - [" + target + "]");

    // A file in the way of the folder: a message, the map and no file lost.
    ASSERT_TRUE(testenv::writeFile(folder + "/blocker", "x"));
    const size_t shown = ui.messages().size();
    choose(folder + "/blocker/new.map");
    window->ExecuteCommand("Save Image Map");
    ASSERT_EQ(ui.messages().size(), shown + 1);
    EXPECT_TRUE(ui.messages().back().style & platform::vbExclamation);
    EXPECT_EQ(stored("General", "LastPath"), folder + "/");
    EXPECT_EQ(rows(), kReadRows);
    EXPECT_EQ(fileBytes(folder + "/blocker"), "x");
}

TEST_F(MapperCommandsTest, CopyAndPasteCarryTheSourceAsTextAndRichText) {
    start(mapPath);
    window->ExecuteCommand("Copy");
    const QMimeData* copied = QApplication::clipboard()->mimeData();
    ASSERT_TRUE(copied);
    EXPECT_EQ(copied->text(), window->Model().GetMapSource());
    EXPECT_EQ(QString::fromUtf8(copied->data("text/rtf")), window->Model().GetMapSource());

    struct Case {
        int answer;
        QStringList expected;
    } cases[] = {
        {platform::vbCancel, kReadRows},
        {platform::vbNo, kReadRows + kReadRows},
        {platform::vbYes, kReadRows},
    };
    for (const Case& c : cases) {
        start(mapPath);
        ui.answer(c.answer);
        window->ExecuteCommand("Paste");
        EXPECT_EQ(rows(), c.expected) << c.answer;
    }
    EXPECT_EQ(prompts().count(
                  "Would you like to erase any existing coordinates before pasting from the clipboard?"),
              3);
}

// The clipboard is read before the question: text without areas, or
// nothing, leaves the map and its changed mark as they were, and says so.
TEST_F(MapperCommandsTest, PasteErasesOnlyForAreasToPaste) {
    const QString erase =
        "Would you like to erase any existing coordinates before pasting from the clipboard?";
    const QString none = "The clipboard holds no image map areas to paste.";
    struct Case {
        const char* name;
        QString text;
        QStringList prompts;
        QStringList rows;
        bool changed;
    } cases[] = {
        {"ordinary text", "Tom & Jerry <b>bold</b>", {none}, kReadRows, true},
        {"a map without usable areas",
         "<map name=\"x\"><area shape=\"rect\"></map>",
         {none},
         kReadRows,
         true},
        {"nothing", QString(), {none}, kReadRows, true},
        {"a map",
         "<map name=\"p\"><area shape=\"rect\" coords=\"1,1,9,9\"></map>",
         {erase},
         {"Rect (1,1)-(9,9) "},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start(mapPath);
        // Unsaved work: a changed area.
        window->Model().Area(1).Href = "changed.html";
        window->Model().Map.Name = "mine";
        setClipboard(c.text, QByteArray());
        const qsizetype shown = prompts().size();
        // Every question answered with its default button, as Enter does.
        window->ExecuteCommand("Paste");
        EXPECT_EQ(prompts().mid(shown), c.prompts);
        EXPECT_EQ(window->Model().AreaCount(), c.rows.size());
        if (c.prompts == QStringList{none}) {
            EXPECT_EQ(window->Model().Area(1).Href, "changed.html");
            EXPECT_EQ(window->Model().Map.Name, "mine");
        } else {
            EXPECT_EQ(rows(), c.rows);
        }
        EXPECT_EQ(window->HasUnsavedChanges(), c.changed);
    }
}

TEST_F(MapperCommandsTest, PasteFallsBackToRichTextAndIgnoresNoise) {
    start("");
    // Rich text alone, as a word processor puts it, and as Copy puts it.
    setClipboard(QString(), "{\\rtf1\\ansi <map name=\"r\"><area shape=\"rect\" coords=\"1,1,9,9\"></map>}");
    window->ExecuteCommand("Paste");
    EXPECT_EQ(rows(), QStringList({"Rect (1,1)-(9,9) "}));
    EXPECT_EQ(window->Model().Map.Name, "r");
    setClipboard(QString(), "<map><area shape=\"circle\" coords=\"5,5,5\"></map>");
    ui.answer(platform::vbNo);
    window->ExecuteCommand("Paste");
    EXPECT_EQ(rows().size(), 2);
    // Neither format: nothing changes, the map's name included.
    window->Model().Map.Name = "kept";
    setClipboard(QString(), QByteArray());
    ui.answer(platform::vbNo);
    window->ExecuteCommand("Paste");
    EXPECT_EQ(rows().size(), 2);
    EXPECT_EQ(window->Model().Map.Name, "kept");
    // Megabytes of noise add no area and do not crash.
    QByteArray noise(3 << 20, '\0');
    for (int i = 0; i < noise.size(); ++i)
        noise[i] = char((i * 7919 + (i >> 5)) & 0x7F);
    setClipboard(QString::fromLatin1(noise), QByteArray());
    ui.answer(platform::vbNo);
    window->ExecuteCommand("Paste");
    EXPECT_GE(rows().size(), 2);
}

TEST_F(MapperCommandsTest, DeleteRenumbersTheAreasAfterIt) {
    start(mapPath);
    ui.answer(platform::vbNo);
    window->ExecuteCommand("Paste"); // clipboard is whatever; rows stay at least two
    window->lvwAreas()->clearSelection();
    window->ExecuteCommand("Delete");
    EXPECT_EQ(ui.messages().back().prompt, "Please select an area.");
    const QStringList before = rows();
    window->lvwAreas()->topLevelItem(0)->setSelected(true);
    window->Model().SelectedArea = 1;
    window->ExecuteCommand("Delete");
    EXPECT_EQ(rows(), before.mid(1));
    EXPECT_EQ(window->Model().AreaCount(), before.size() - 1);
    EXPECT_EQ(window->Model().GetCoordText(1, true), "(100,60), Rad=20");
    EXPECT_EQ(window->Model().SelectedArea, 0);
    while (window->Model().AreaCount() > 0) {
        window->lvwAreas()->topLevelItem(0)->setSelected(true);
        window->ExecuteCommand("Delete");
    }
    EXPECT_EQ(window->lvwAreas()->topLevelItemCount(), 0);
}

// A deletion draws again only where the canvas changes: what it shows is
// what drawing the whole canvas gives, whichever areas were selected and
// highlighted (their outlines lose their colours, the highlighted one may
// lie after the area deleted), over a picture, with areas that overlap.
TEST_F(MapperCommandsTest, ADeletionLeavesTheCanvasAsDrawingItWholeWould) {
    const QString overlapping = folder + "/overlapping.map";
    ASSERT_TRUE(testenv::writeFile(overlapping,
                                   "<MAP NAME=\"o\">"
                                   "<AREA SHAPE=\"Rect\" COORDS=\"10, 10, 90, 70\">"
                                   "<AREA SHAPE=\"Circle\" COORDS=\"80, 60, 30\">"
                                   "<AREA SHAPE=\"Poly\" COORDS=\"20, 50, 140, 20, 120, 110, 60, 130\">"
                                   "<AREA SHAPE=\"Rect\" COORDS=\"100, 40, 101, 41\">"
                                   "<AREA SHAPE=\"Circle\" COORDS=\"150, 120, 45\">"
                                   "</MAP>"));
    QImage picture(200, 160, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb(x, y, (x * y) & 0xFF));
    struct Case {
        int deleted, selected, highlighted;
    };
    const Case cases[] = {{1, 1, 0}, {3, 3, 5}, {2, 4, 0}, {5, 5, 1}, {4, 0, 2}, {1, 1, 1}};
    for (const Case& c : cases) {
        start(overlapping);
        window->show();
        window->resize(700, 600);
        window->imgImage.Picture = picture;
        window->imgImage.Size = picture.size();
        window->Form_Resize();
        ASSERT_EQ(window->Model().AreaCount(), 5);
        window->Model().SelectedArea = c.selected;
        window->Model().HighlightedArea = c.highlighted;
        window->picImage_Refresh();
        window->lvwAreas()->clearSelection();
        window->lvwAreas()->topLevelItem(c.deleted - 1)->setSelected(true);
        window->ExecuteCommand("Delete");
        ASSERT_EQ(window->Model().AreaCount(), 4);
        const QImage shown = window->picImage()->Backing().copy();
        window->picImage_Refresh();
        EXPECT_TRUE(shown == window->picImage()->Backing())
            << "deleted " << c.deleted << ", selected " << c.selected << ", highlighted " << c.highlighted;
        window.reset();
    }
}

// The arrow keys in the area list take the canvas's selection and the
// properties with them, so Delete takes the area the canvas shows.
TEST_F(MapperCommandsTest, ArrowKeysInTheListSelectOnTheCanvasToo) {
    start(mapPath);
    window->show();
    activate();
    QTreeWidget* list = window->lvwAreas();
    const QRect first = list->visualItemRect(list->topLevelItem(0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, first.center());
    ASSERT_EQ(window->Model().SelectedArea, 1);
    press(Qt::Key_Down);
    EXPECT_EQ(window->Model().SelectedArea, 2);
    EXPECT_EQ(window->PS()->Value("HREF"), "b.html");
    press(Qt::Key_Up);
    EXPECT_EQ(window->Model().SelectedArea, 1);
    press(Qt::Key_Down);
    window->ExecuteCommand("Delete");
    EXPECT_EQ(rows(), QStringList{kReadRows[0]});
}

TEST_F(MapperCommandsTest, ZoomAlternatesAndUnknownNamesOnlyEndADrawing) {
    start("");
    window->ExecuteCommand("Zoom");
    EXPECT_EQ(window->Model().ZoomFactor, 2);
    EXPECT_TRUE(window->MenuItem("Zoom")->isChecked());
    EXPECT_TRUE(window->coolbar()->Item("Zoom")->IsToggled);
    window->ExecuteCommand("Zoom");
    EXPECT_EQ(window->Model().ZoomFactor, 1);
    EXPECT_FALSE(window->MenuItem("Zoom")->isChecked());
    EXPECT_FALSE(window->coolbar()->Item("Zoom")->IsToggled);
    for (const char* name : {"zoom", "DELETE", "Nothing"}) {
        window->Model().IsDrawing = true;
        window->Model().DrawShape = ShapeRect;
        window->ExecuteCommand(name);
        EXPECT_FALSE(window->Model().IsDrawing) << name;
        EXPECT_EQ(window->Model().ZoomFactor, 1) << name;
    }
    EXPECT_TRUE(ui.messages().empty());
}

// View Source shows the map's source in a box that scrolls, so that the
// source of a hundred areas leaves its OK on the screen.
TEST_F(MapperCommandsTest, ViewSourceScrollsWithinTheScreen) {
    QString source = "<MAP NAME=\"many\">\r\n";
    for (int i = 0; i < 100; ++i)
        source +=
            QString("<AREA SHAPE=\"Rect\" COORDS=\"%1, 0, %2, 10\" HREF=\"p%1.html\">\r\n").arg(i).arg(i + 5);
    source += "</MAP>";
    const QString path = folder + "/many.map";
    ASSERT_TRUE(testenv::writeFile(path, source.toUtf8()));
    start(path);
    ASSERT_EQ(window->Model().AreaCount(), 100);
    QString shown;
    QSize size;
    QSize room;
    ui.onDialog([&](QDialog& dialog) {
        if (auto* text = dialog.findChild<QPlainTextEdit*>())
            shown = text->toPlainText();
        size = dialog.size();
        room = dialog.screen()->availableGeometry().size();
        return int(QDialog::Accepted);
    });
    window->ExecuteCommand("View Source");
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_EQ(shown.remove(u'\r'), QString(window->Model().GetMapSource()).remove(u'\r'));
    EXPECT_LE(size.height(), room.height());
    EXPECT_LE(size.width(), room.width());
}

// The source of a map of thousands of areas is megabytes: it is written
// beside the window and goes into the box in pieces of whole lines, so the
// box shows it exactly; an ending heard meanwhile shows no box at all.
TEST_F(MapperCommandsTest, ViewSourceOfALargeMapShowsItWholeOrNothingAtAnEnding) {
    QString source = "<MAP NAME=\"large\">\r\n";
    for (int i = 0; i < 3000; ++i)
        source += QString("<AREA SHAPE=\"Rect\" COORDS=\"%1, 0, %2, 10\" HREF=\"p%1.html\" "
                          "ALT=\"area %1 \U0001F600 of the large map's areas\">\r\n")
                      .arg(i % 500)
                      .arg(i % 500 + 5);
    source += "</MAP>";
    const QString path = folder + "/large.map";
    ASSERT_TRUE(testenv::writeFile(path, source.toUtf8()));
    start(path);
    ASSERT_EQ(window->Model().AreaCount(), 3000);
    const QString written = window->Model().GetMapSource();
    ASSERT_GT(written.size(), 200'000);
    int shownBoxes = 0;
    QString shown;
    const auto showing = [&](QDialog& dialog) {
        ++shownBoxes;
        if (auto* text = dialog.findChild<QPlainTextEdit*>())
            shown = text->toPlainText();
        return int(QDialog::Accepted);
    };
    ui.onDialog(showing);
    window->ExecuteCommand("View Source");
    ASSERT_EQ(shownBoxes, 1);
    EXPECT_TRUE(shown == QString(written).remove(u'\r')) << "the box differs from the source";

    QTimer::singleShot(0, [] { WorkInFlight::StopAll(); });
    ui.onDialog(showing);
    window->ExecuteCommand("View Source");
    EXPECT_EQ(shownBoxes, 1) << "a box was shown after the ending";
    EXPECT_TRUE(ui.messages().empty());
}

// A map changed by another program after its work was kept: the next start
// says so, and the first Save asks before it replaces the file; No leaves
// the file as the other program wrote it and the work unsaved.
TEST_F(MapperCommandsTest, AFileChangedSinceItsWorkWasKeptIsReplacedOnlyWhenTheUserSaysSo) {
    start(mapPath);
    window->show();
    window->Model().Area(1).Href = "mine.html";
    ASSERT_TRUE(window->KeepWorkAndClose());
    const QByteArray theirs = "<MAP NAME=\"theirs\">\r\n</MAP>";
    ASSERT_TRUE(testenv::writeFile(mapPath, theirs));

    start("");
    ui.answer(platform::vbYes);
    window->OfferKeptWork();
    ASSERT_EQ(prompts().size(), 1);
    EXPECT_TRUE(prompts()[0].contains(mapPath + " (saved or changed since the copy was kept)"));
    window->show();
    choose(mapPath);
    ui.answer(platform::vbNo);
    window->ExecuteCommand("Save Image Map");
    ASSERT_EQ(prompts().size(), 2);
    EXPECT_TRUE(prompts()[1].startsWith(mapPath + " was changed by another program"));
    EXPECT_EQ(fileBytes(mapPath), theirs);
    EXPECT_TRUE(window->HasUnsavedChanges());
    choose(mapPath);
    ui.answer(platform::vbYes);
    window->ExecuteCommand("Save Image Map");
    EXPECT_TRUE(fileBytes(mapPath).contains("mine.html"));
    EXPECT_FALSE(window->HasUnsavedChanges());
    EXPECT_EQ(prompts().size(), 3) << "asked once, not again as an overwrite";
}

// A map another program changed while it was open, in place or by a new
// file renamed over its name: Save asks before it replaces it (not as an
// overwrite), No leaving the other program's text and the work unsaved.
TEST_F(MapperCommandsTest, AMapChangedByAnotherProgramIsReplacedOnlyWhenTheUserSaysSo) {
    const QByteArray theirs = "<MAP NAME=\"theirs\">\r\n</MAP>";
    const struct {
        const char* what;
        std::function<void(const QString&)> change;
    } cases[] = {
        {"written in place", [&](const QString& path) { ASSERT_TRUE(testenv::writeFile(path, theirs)); }},
        {"a new file renamed over the name",
         [&](const QString& path) {
             ASSERT_TRUE(testenv::writeFile(path + ".tmp", theirs));
             ASSERT_TRUE(QFile::remove(path) && QFile::rename(path + ".tmp", path));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(testenv::writeFile(mapPath, kMapSource));
        start(mapPath);
        window->show();
        window->Model().Area(1).Href = "mine.html";
        c.change(mapPath);
        const size_t before = prompts().size();
        choose(mapPath);
        ui.answer(platform::vbNo);
        window->ExecuteCommand("Save Image Map");
        ASSERT_EQ(prompts().size(), before + 1);
        EXPECT_TRUE(prompts().last().startsWith(mapPath + " was changed by another program"));
        EXPECT_EQ(fileBytes(mapPath), theirs);
        EXPECT_TRUE(window->HasUnsavedChanges());
        choose(mapPath);
        ui.answer(platform::vbYes);
        window->ExecuteCommand("Save Image Map");
        EXPECT_EQ(prompts().size(), before + 2) << "asked once, not again as an overwrite";
        EXPECT_TRUE(fileBytes(mapPath).contains("mine.html"));
        EXPECT_FALSE(window->HasUnsavedChanges());
    }
}

// A map whose bytes are still those read is no map changed by another
// program, whatever happened to its mode, times or name: Save asks only its
// usual overwrite question. One byte other is a change.
TEST_F(MapperCommandsTest, OnlyOtherBytesAreAChangeNotAModeTimeOrRename) {
    for (const testenv::FileChange& change : testenv::sameBytesChanges()) {
        SCOPED_TRACE(change.what);
        ASSERT_TRUE(testenv::writeFile(mapPath, kMapSource));
        start(mapPath);
        window->show();
        window->Model().Area(1).Href = "mine.html";
        change.make(mapPath);
        const qsizetype before = prompts().size();
        choose(mapPath);
        ui.answer(platform::vbYes);
        window->ExecuteCommand("Save Image Map");
        ASSERT_EQ(prompts().size(), before + 1);
        EXPECT_TRUE(prompts().last().startsWith("Overwrite existing file")) << prompts().last().toStdString();
        EXPECT_TRUE(fileBytes(mapPath).contains("mine.html"));
    }
    ASSERT_TRUE(testenv::writeFile(mapPath, kMapSource));
    start(mapPath);
    window->show();
    window->Model().Area(1).Href = "mine.html";
    testenv::changeOneByte(mapPath);
    choose(mapPath);
    ui.answer(platform::vbNo);
    window->ExecuteCommand("Save Image Map");
    EXPECT_TRUE(prompts().last().startsWith(mapPath + " was changed by another program"));
    EXPECT_FALSE(fileBytes(mapPath).contains("mine.html"));
}

// A large map pasted beside the user's own areas lets window messages run
// as it is read: an ending heard meanwhile stops the read and keeps the
// user's work at once (what the program's ending does: stop the runs, keep,
// close), as it stood before the paste.
TEST_F(MapperCommandsTest, AnEndingDuringALargePasteKeepsTheWork) {
    start(mapPath);
    window->show();
    window->Model().Area(1).Href = "mine.html";
    constexpr int kPasted = 20000;
    QString large = QStringLiteral("<MAP NAME=\"large\">\r\n");
    for (int i = 0; i < kPasted; ++i)
        large += QStringLiteral("<AREA SHAPE=\"Rect\" COORDS=\"%1, 1, %2, 9\" HREF=\"p%1.html\">\r\n")
                     .arg(i % 500)
                     .arg(i % 500 + 5);
    QApplication::clipboard()->setText(large + QStringLiteral("</MAP>"));
    ui.answer(platform::vbNo); // the map's own areas stay
    bool kept = false;
    QMetaObject::invokeMethod(
        qApp,
        [&] {
            WorkInFlight::StopAll();
            kept = window->KeepWorkAndClose();
        },
        Qt::QueuedConnection);
    window->ExecuteCommand("Paste");
    ASSERT_TRUE(kept) << "the ending was heard during the read, and the work kept";
    const QDir folder(modMain::RecoveryFolder(platform::Program::TQMapper));
    const QStringList copies = folder.entryList(QDir::Files);
    ASSERT_EQ(copies.size(), 1);
    const QString copy = QString::fromUtf8(fileBytes(folder.filePath(copies[0])));
    EXPECT_TRUE(copy.contains("mine.html"));
    EXPECT_LT(copy.count("<AREA"), kPasted) << "the read stopped at the ending";
    EXPECT_EQ(copy.count("<AREA"), 2) << "no half of the paste";
}

namespace {

// Area `i` of a large map: its line as the editor writes it and its list row.
struct LargeMapArea {
    QString line;
    QString row;
};
LargeMapArea largeMapArea(int i) {
    const int x = i % 700;
    const QString href = QString("p%1.html?a=1&b=2").arg(i);
    QString shape;
    QString row;
    if (i % 3 == 0) {
        shape = QString("Rect\" COORDS=\"%1, 1, %2, 7").arg(x).arg(x + 9);
        row = QString("Rect (%1,1)-(%2,7)").arg(x).arg(x + 9);
    } else if (i % 3 == 1) {
        shape = QString("Circle\" COORDS=\"%1, 20, %2").arg(x + 40).arg(i % 30 + 1);
        row = QString("Circle (%1,20), Rad=%2").arg(x + 40).arg(i % 30 + 1);
    } else {
        shape = QString("Poly\" COORDS=\"%1, 1, %2, 9, %3, 4").arg(x).arg(x + 8).arg(x + 3);
        row = QString("Poly (%1,1), (%2,9), (%3,4)").arg(x).arg(x + 8).arg(x + 3);
    }
    return {QString("\t<AREA SHAPE=\"%1\" HREF=\"p%2.html?a=1&amp;b=2\" ALT=\"area %2 \U0001F600\"%3 "
                    "onClick=\"go(%2)\" TITLE=\"t%2\">\r\n")
                .arg(shape)
                .arg(i)
                .arg(i % 5 ? "" : " NOHREF"),
            row + " " + href};
}

QString largeMap(int count) {
    QString text = "<MAP NAME=\"large\" TITLE=\"t\">\r\n";
    for (int i = 0; i < count; ++i)
        text += largeMapArea(i).line;
    return text + "</MAP>";
}

} // namespace

// A map of thousands of areas read beside the window comes in whole: every
// area in the file's order with all its values, a list row each in that
// order, the map before it gone; saved unchanged it is the file byte for
// byte.
TEST_F(MapperCommandsTest, ALargeMapOpensWholeInOrderAndSavesBackByteForByte) {
    constexpr int kAreas = 4000;
    const QString path = folder + "/large.map";
    ASSERT_TRUE(testenv::writeFile(path, largeMap(kAreas).toUtf8()));
    start(mapPath);
    window->show();
    choose(path);
    window->ExecuteCommand("Open Image Map");
    EXPECT_TRUE(ui.messages().empty());
    ASSERT_EQ(window->Model().AreaCount(), kAreas);
    EXPECT_EQ(window->Model().Map.Name, "large");
    QStringList expected;
    for (int i = 0; i < kAreas; ++i) {
        expected << largeMapArea(i).row;
        const MapArea& area = window->Model().Area(i + 1);
        const std::string at = "at area " + std::to_string(i);
        ASSERT_EQ(area.Alt, QString("area %1 \U0001F600").arg(i)) << at;
        ASSERT_EQ(area.OnClick, QString("go(%1)").arg(i)) << at;
        ASSERT_EQ(area.NoHref, i % 5 == 0) << at;
        ASSERT_EQ(area.Others, OtherAttributes({{"TITLE", QString("t%1").arg(i), true}})) << at;
    }
    EXPECT_EQ(rows(), expected);
    EXPECT_FALSE(window->HasUnsavedChanges());
    const QString copy = folder + "/copy.map";
    choose(copy);
    window->ExecuteCommand("Save Image Map");
    EXPECT_EQ(fileBytes(copy), fileBytes(path));
    EXPECT_EQ(window->MapPath(), copy);
}

// A large map is drawn beside the window: once the open is over the canvas
// shows the whole new map as drawing it here gives, not the map before it.
TEST_F(MapperCommandsTest, ALargeMapOpenedIsDrawnWholeOnTheCanvas) {
    const QString path = folder + "/large.map";
    ASSERT_TRUE(testenv::writeFile(path, largeMap(1500).toUtf8()));
    start(mapPath);
    window->show();
    window->resize(700, 600);
    window->Form_Resize();
    choose(path);
    window->ExecuteCommand("Open Image Map");
    ASSERT_EQ(window->Model().AreaCount(), 1500);
    QImage expected(window->picImage()->size(), QImage::Format_RGB32);
    CanvasPainter::Scene scene;
    scene.h = window->HScroll()->value();
    scene.v = window->VScroll()->value();
    {
        QPainter dc(&expected);
        CanvasPainter::Paint(dc, expected.size(), window->Model(), scene);
    }
    EXPECT_TRUE(window->picImage()->Backing() == expected);
}

// An ending heard while a large map is opened stops the open: the map being
// edited stays as it was, its file's, with nothing to keep, and the window
// closes.
TEST_F(MapperCommandsTest, AnEndingDuringALargeOpenLeavesTheMapAsItWasWithNothingToKeep) {
    const QString path = folder + "/large.map";
    ASSERT_TRUE(testenv::writeFile(path, largeMap(20000).toUtf8()));
    start(mapPath);
    window->show();
    const std::vector<MapArea> before = window->Model().Areas();
    std::vector<MapArea> atTheEnding;
    bool kept = false;
    QMetaObject::invokeMethod(
        qApp,
        [&] {
            WorkInFlight::StopAll();
            atTheEnding = window->Model().Areas();
            kept = window->KeepWorkAndClose();
        },
        Qt::QueuedConnection);
    choose(path);
    window->ExecuteCommand("Open Image Map");
    ASSERT_TRUE(kept) << "the ending was heard during the open";
    EXPECT_TRUE(atTheEnding == before) << "the map was changed by a stopped open";
    EXPECT_EQ(window->MapPath(), mapPath);
    EXPECT_TRUE(QDir(modMain::RecoveryFolder(platform::Program::TQMapper)).entryList(QDir::Files).isEmpty())
        << "a map nobody changed was kept";
    EXPECT_TRUE(ui.messages().empty());
}

// Told to end with an unsaved map (a logout), the editor closes without a
// question and keeps the map; the next start offers it, naming its file,
// and Yes opens it as unsaved work of that file: Save writes it there as
// the file was read, and a close asks first.
TEST_F(MapperCommandsTest, WorkKeptAtALogoutOpensAtTheNextStartAsUnsavedWork) {
    const QString cp1252 = folder + "/caf\u00e9.map";
    ASSERT_TRUE(testenv::writeFile(cp1252, "<MAP NAME=\"caf\xe9\">\r\n"
                                           "\t<AREA SHAPE=\"Rect\" COORDS=\"1, 2, 3, 4\" HREF=\"a.html\">\r\n"
                                           "</MAP>"));
    start(cp1252);
    window->show();
    window->Model().Area(1).Href = "changed.html";
    const QString edited = window->Model().GetMapSource();
    EXPECT_TRUE(window->KeepWorkAndClose());
    EXPECT_EQ(prompts(), QStringList()) << "a logout asks nothing";
    const QDir kept(modMain::RecoveryFolder(platform::Program::TQMapper));
    ASSERT_EQ(kept.entryList(QDir::Files).size(), 1);

    start("");
    ui.answer(platform::vbYes);
    window->OfferKeptWork();
    ASSERT_EQ(prompts().size(), 1);
    EXPECT_TRUE(prompts()[0].contains(cp1252));
    EXPECT_EQ(window->MapPath(), cp1252);
    EXPECT_EQ(window->Model().GetMapSource(), edited);
    EXPECT_TRUE(window->HasUnsavedChanges());
    EXPECT_EQ(kept.entryList(QDir::Files).size(), 1) << "the copy stays until its work is saved";

    window->show();
    ui.answer(platform::vbCancel);
    EXPECT_FALSE(window->close()) << "Close asks about the work";
    choose(cp1252);
    ui.answer(platform::vbYes); // overwrite
    window->ExecuteCommand("Save Image Map");
    EXPECT_EQ(fileBytes(cp1252), platform::toCp1252(edited)) << "Windows-1252 as read";
    EXPECT_TRUE(window->close());
    EXPECT_TRUE(kept.entryList(QDir::Files).isEmpty()) << "a close after a save keeps no copy";
}
