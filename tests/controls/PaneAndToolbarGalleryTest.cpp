// A gallery of the window controls in their states. With TAMVEX_GALLERY_SHOT
// set to a file name (and a real display, e.g. under xvfb-run with
// QT_QPA_PLATFORM=xcb) it saves a picture of the whole screen there.
#include "controls/Coolbar.h"
#include "controls/HotButton.h"
#include "controls/ToolbarDefinition.h"
#include "controls/WindowContainer.h"
#include "controls/frmColor.h"
#include "tests/support/TestEnvironment.h"

#include <QComboBox>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// Only a press reports its button as held. The event is sent synchronously, so the control's state
// changes before the next line runs.
void sendMouse(QWidget* widget, QEvent::Type type, QPoint pos, Qt::MouseButton button = Qt::NoButton) {
    const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::MouseButtons(button) : Qt::NoButton;
    QMouseEvent event(type, pos, widget->mapToGlobal(pos), button, held, {});
    QApplication::sendEvent(widget, &event);
}

// Each toolbar is 26 pixels high at x 10, so the y values passed below stack them without overlap.
Coolbar* toolbar(QWidget* parent, int y, int width = 640) {
    auto* bar = new Coolbar(parent);
    bar->setGeometry(10, y, width, 26);
    return bar;
}

QLabel* label(QWidget* parent, const QString& text, int x, int y) {
    auto* l = new QLabel(text, parent);
    l->move(x, y);
    return l;
}

// The real checks are that pressing a selector's drop part raises ButtonPress, that the colour
// pop-up stays shown and that the types bar holds 13 buttons; the picture is only saved when the
// variable is set.
TEST(ToolbarGallery, EveryControlInItsStates) {
    QWidget window;
    window.setWindowTitle("Window controls");
    window.resize(880, 560);
    window.move(0, 0);

    label(&window, "Main toolbar (hot button)", 10, 4);
    Coolbar* main = toolbar(&window, 20, 700);
    modMain::LoadToolbarResource(*main, 1, false);

    label(&window,
          "Every button type: picture, picture and caption, text, selector, separator, caption, "
          "placed window, space, toggled, disabled, disabled toggled; a selector's drop part pressed",
          10, 50);
    Coolbar* types = toolbar(&window, 66, 700);
    auto* box = new QComboBox;
    box->addItems({"Normal", "Heading 1"});
    box->resize(110, 22);
    types->Add(CB_IMAGE, "New", {}, "new", "New Document");
    types->Add(CB_IMAGETEXT, "Design", "&Design", "htmleditor");
    types->Add(CB_TEXT, "Zoom", " Zoom ");
    types->Add(CB_SELECTOR, "Open", {}, "open", "Open Document");
    types->Add(CB_SEPARATOR, "bar1");
    types->Add(CB_CAPTION, "TypeCap", " Type: ");
    // The placed window is passed as a QWidget pointer in a QVariant; the space button gets 8 in
    // the same position.
    types->Add(CB_OBJECT, "Box", {}, {}, {}, false, false, {}, false, QVariant::fromValue<QWidget*>(box));
    types->Add(CB_SPACE, "Space", {}, {}, {}, false, false, {}, false, 8);
    // Bold, Cut and Lock are the toggled, disabled and disabled toggled buttons the label above
    // names.
    types->Add(CB_IMAGE, "Bold", {}, "bold", {}, true, true);
    types->Add(CB_IMAGE, "Cut", {}, "cut", {}, false, false, {}, true);
    types->Add(CB_IMAGE, "Lock", {}, "lock", {}, true, true, {}, true);
    types->Add(CB_SELECTOR, "Bring Forward", {}, "bringforward");
    types->Add(CB_SELECTOR, "Send Backward", {}, "sendbackward");

    label(&window, "Pressed button; web toolbar with a toggle group", 10, 96);
    Coolbar* web = toolbar(&window, 112);
    modMain::LoadToolbarResource(*web, 2, false);
    label(&window, "Dark style (view bar) and flat border (side-pane toolbar)", 10, 142);
    Coolbar* views = toolbar(&window, 158, 520);
    views->ReadProperties({{"DarkStyle", true}});
    modMain::LoadToolbarResource(*views, 10, false);
    Coolbar* files = toolbar(&window, 188, 300);
    files->ReadProperties({{"FlatBorder", true}});
    modMain::LoadToolbarResource(*files, 3, false);
    Coolbar* design = toolbar(&window, 218, 700);
    modMain::LoadToolbarResource(*design, 9, false);

    auto* framed = new WindowContainer(&window);
    framed->setGeometry(10, 256, 200, 150);
    framed->SetCaption("Attributes", "properties");
    auto* sidePane = new WindowContainer(&window);
    sidePane->setGeometry(220, 256, 200, 150);
    sidePane->setStyle(2);
    sidePane->setDropDown(true);
    sidePane->setCaption("Local Files");
    auto* dark = new WindowContainer(&window);
    dark->setGeometry(430, 256, 200, 150);
    dark->setStyle(1);
    dark->SetCaption("Selectors", "styleeditor");
    dark->Refresh();

    const QStringList captions{"Jump to Tag", "Verify Selected", "Stop"};
    for (int i = 0; i < captions.size(); ++i) {
        auto* plain = new HotButton(&window);
        plain->setGeometry(10 + 110 * i, 420, 104, 24);
        plain->setBorderColor(8421504);
        plain->setCaption(captions[i]);
        plain->Refresh();
    }
    const int colours[] = {255, 0x00FF00, 0x808080, 0x663399, 0xFFFFFF};
    for (int i = 0; i < 5; ++i) {
        auto* colour = new HotButton(&window);
        colour->setGeometry(10 + 130 * i, 456, 120, 24);
        colour->setStyle(1);
        colour->setColor(colours[i]);
    }

    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window, testenv::kWaitMs));
    // The bars are refreshed once the window is active; the item positions used for the mouse
    // events are read only after this.
    for (Coolbar* bar : {main, types, web, views, files, design})
        bar->Refresh();

    // States: a hot button, a pressed button, a pressed drop part, hover on
    // the drop-down caption and on a close box.
    sendMouse(main, QEvent::MouseMove, {main->Item("Find")->Left + 5, 10});
    sendMouse(web, QEvent::MouseMove, {web->Item("WebBack")->Left + 5, 10});
    sendMouse(web, QEvent::MouseButtonPress, {web->Item("WebBack")->Left + 5, 10}, Qt::LeftButton);
    const clsCoolbarItem* open = types->Item("Open");
    bool dropLookSeen = false;
    // Connected before the press, so a shot can be taken while the drop part is still drawn
    // pressed.
    QObject::connect(types, &Coolbar::ButtonPress, types, [&] {
        dropLookSeen = true;
        if (const char* path = getenv("TAMVEX_GALLERY_SHOT"))
            window.screen()->grabWindow(0).save(QString::fromLocal8Bit(path) + ".drop.png");
    });
    // Three pixels in from the selector's right edge, where the test presses its drop part.
    sendMouse(types, QEvent::MouseMove, {open->Right - 3, 10});
    sendMouse(sidePane, QEvent::MouseMove, {20, 12});
    sendMouse(framed, QEvent::MouseMove, {186, 10});

    frmColor popup(&window);
    popup.move(window.mapToGlobal(QPoint(660, 256)));
    popup.show();
    sendMouse(&popup, QEvent::MouseMove, {1 + 11 * 7 + 5, 1 + 11 * 3 + 5});

    sendMouse(types, QEvent::MouseButtonPress, {open->Right - 3, 10}, Qt::LeftButton);
    EXPECT_TRUE(dropLookSeen);
    sendMouse(types, QEvent::MouseButtonPress, {types->Item("Bring Forward")->Left + 5, 10}, Qt::LeftButton);

    // The short wait lets the window repaint in its states before the screen is grabbed.
    QTest::qWait(50);
    if (const char* path = getenv("TAMVEX_GALLERY_SHOT")) {
        const QPixmap screen = window.screen()->grabWindow(0);
        screen.save(QString::fromLocal8Bit(path));
        // The toolbars and the pop-up three times as large, to check pixels by eye.
        screen.copy(0, 0, 440, 250).scaled(1320, 750).save(QString::fromLocal8Bit(path) + ".bars.png");
        screen.copy(420, 250, 450, 200).scaled(1350, 600).save(QString::fromLocal8Bit(path) + ".panes.png");
    }
    EXPECT_TRUE(popup.isVisible());
    // Thirteen is the number of Add calls made on the bar above.
    EXPECT_EQ(types->Count(), 13);
}

} // namespace
