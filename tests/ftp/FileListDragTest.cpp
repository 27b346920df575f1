/*
 * Checks the drag state kept between the local and remote file lists. A left press arms the
 * pressed list, and the first move with only the left button held over a list with rows starts a
 * drag. A drop on the other list then yields its transfer command. Other moves and a left release
 * disarm the list, while a drop on the same list, or a drag ended elsewhere, yields nothing.
 */
#include "Dev/TQFtp/FileListDrag.h"

#include "tests/core/QtPrinters.h"

#include <gtest/gtest.h>

using namespace ftp;

namespace {
// Button masks that the moves combine with |, so one move can report several buttons held at once.
constexpr int kLeft = 1, kRight = 2, kMiddle = 4;
}

TEST(FileListDrag, TheFirstLeftMoveStartsADragOfAListWithRows) {
    struct Case {
        const char* what;
        int down;
        int move;
        int rows;
        bool starts;
    };
    const Case cases[] = {
        {"left down, left move", kLeft, kLeft, 3, true},
        {"left down, move over an empty list", kLeft, kLeft, 0, false},
        {"left down, left and right held", kLeft, kLeft | kRight, 3, false},
        {"right down, right move", kRight, kRight, 3, false},
        {"middle down, left move", kMiddle, kLeft, 3, false},
    };
    // Each case gets a fresh drag, so no armed flag carries over from the case before.
    for (const Case& c : cases) {
        FileListDrag drag;
        drag.MouseDown(FileList::Local, c.down);
        EXPECT_EQ(drag.MouseMove(FileList::Local, c.move, c.rows), c.starts) << c.what;
        EXPECT_EQ(drag.Dragging(), c.starts) << c.what;
    }
}

TEST(FileListDrag, AMoveWithoutAButtonOrALeftReleaseDisarms) {
    FileListDrag drag;
    drag.MouseDown(FileList::Remote, kLeft);
    EXPECT_TRUE(drag.Armed(FileList::Remote));
    EXPECT_FALSE(drag.Armed(FileList::Local));
    // A move with no button held, mask 0, disarms the list even though it has rows.
    drag.MouseMove(FileList::Remote, 0, 3);
    EXPECT_FALSE(drag.Armed(FileList::Remote));
    EXPECT_FALSE(drag.MouseMove(FileList::Remote, kLeft, 3)) << "disarmed: the next move starts nothing";
    drag.MouseDown(FileList::Remote, kLeft);
    drag.MouseUp(FileList::Remote, kRight);
    EXPECT_TRUE(drag.Armed(FileList::Remote)) << "only the left button's release disarms";
    drag.MouseUp(FileList::Remote, kLeft);
    EXPECT_FALSE(drag.Armed(FileList::Remote));
}

TEST(FileListDrag, OnlyTheOtherFileListTakesTheDrop) {
    struct Case {
        FileList source;
        FileList target;
        const char* command;
    };
    const Case cases[] = {
        {FileList::Local, FileList::Remote, "Put File(s)"},
        {FileList::Remote, FileList::Local, "Get File(s)"},
        {FileList::Local, FileList::Local, ""},
        {FileList::Remote, FileList::Remote, ""},
    };
    for (const Case& c : cases) {
        FileListDrag drag;
        drag.MouseDown(c.source, kLeft);
        ASSERT_TRUE(drag.MouseMove(c.source, kLeft, 1));
        EXPECT_EQ(drag.Drop(c.target), c.command);
        EXPECT_FALSE(drag.Dragging());
        // Only an accepted drop clears the armed flag: a drop from Local onto Local gives an empty
        // command and leaves the source armed.
        EXPECT_EQ(drag.Armed(c.source), QString(c.command).isEmpty()) << "an accepted drop clears the flags";
    }
    FileListDrag none;
    EXPECT_EQ(none.Drop(FileList::Remote), "") << "no drag under way, no drop";
    none.MouseDown(FileList::Local, kLeft);
    none.MouseMove(FileList::Local, kLeft, 1);
    // DropElsewhere ends the drag with no transfer, so the Drop that follows finds no drag under
    // way.
    none.DropElsewhere();
    EXPECT_EQ(none.Drop(FileList::Remote), "");
    EXPECT_TRUE(none.Armed(FileList::Local)) << "a drag ended elsewhere leaves its list armed";
}
