// The Design view's status message, format boxes, toolbar states and keys,
// against a stand-in surface.
#include "documents/DesignViewEvents.h"

#include "controls/Coolbar.h"
#include "controls/CoolbarItem.h"
#include "documents/UnavailableDesignSurface.h"
#include "editor/clsTag.h"
#include "mainwindow/TagDatabase.h"

#include <QComboBox>
#include <QLabel>
#include <gtest/gtest.h>

namespace {

class StatusSurface : public UnavailableDesignSurface {
public:
    QMap<int, int> status;
    QMap<int, QVariant> results;
    QStringList executed;
    QString tag;
    bool element = false;

    int QueryStatus(int id) override { return status.value(id, 0); }
    QVariant ExecCommand(int id, int option, const QVariant& parameter) override {
        executed << QString("%1/%2/%3").arg(id).arg(option).arg(parameter.toString());
        return results.value(id);
    }
    QStringList GetBlockFmtNames() override { return {"Normal", "Heading 1", "Heading 2"}; }
    QString SelectionTagName() const override { return tag; }
    // element switches the selection between a whole element ("Control") and text.
    QString SelectionType() const override { return element ? "Control" : "Text"; }
};

struct Fixture {
    Fixture() {
        // The only tag definition, so a selection in P can show a long name and description while
        // other tags have none.
        auto p = std::make_shared<clsTag>();
        p->LongName = "Paragraph";
        p->Desc = "A block of text.";
        tags.TagDefinitions.Add(p, "P");
        for (const char* key : {"Bold Text", "Line Break"})
            editorBar.Add(0, key);
        for (const char* key : {"Horizontal Rule", "Insert Row"})
            designBar.Add(0, key);
        DesignViewEventsContext c;
        // The view number is read through this on every call, so a test can change view after
        // construction.
        c.workspaceView = [this] { return view; };
        c.tags = [this]() -> const TagDatabase* { return &tags; };
        // Only "Message" names a panel; any other key gets no label.
        c.panel = [this](const QString& key) { return key == "Message" ? &message : nullptr; };
        c.cboBlockFormat = &block;
        c.cboFontName = &font;
        c.cboFontSize = &size;
        c.cbrEditor = &editorBar;
        c.cbrDesign = &designBar;
        // Logs the key as it arrived, then zeroes key 13 so the emitter sees it taken; every other
        // key passes through unchanged.
        c.dispatchHotkey = [this](int& key, int shift) {
            keys << QString("%1/%2").arg(key).arg(shift);
            if (key == 13)
                key = 0;
        };
        events = std::make_unique<DesignViewEvents>(std::move(c));
        events->Connect(surface);
    }
    // The boxes as filled when a load ends, with two font families in place of the system's.
    void fill() {
        // Cleared before the load ends, so the first test can check that filling the boxes sent
        // nothing.
        surface.executed.clear();
        emit surface.DocumentComplete();
        // The font list is swapped with UpdatingFormatBoxes set; the first test expects this
        // refill to send no command to the surface.
        events->UpdatingFormatBoxes = true;
        font.clear();
        font.addItems({"Arial", "Courier"});
        events->UpdatingFormatBoxes = false;
    }

    StatusSurface surface;
    TagDatabase tags;
    QLabel message;
    QComboBox block, font, size;
    Coolbar editorBar, designBar;
    int view = 2;
    QStringList keys;
    // Declared last, so it is destroyed first, before the surface, boxes and bars it was handed.
    std::unique_ptr<DesignViewEvents> events;
};

} // namespace

TEST(DesignViewEvents, TheSelectionSetsTheMessageTheBoxesAndTheToolbars) {
    Fixture f;
    f.fill();
    ASSERT_EQ(f.block.count(), 3);
    ASSERT_EQ(f.size.count(), 7);
    EXPECT_TRUE(f.surface.executed.isEmpty()) << "filling the boxes sends nothing";

    f.surface.tag = "P";
    // One display change reads both maps: the block and size boxes take their text from
    // ExecCommand results, so those reads show up in executed with option 0.
    f.surface.status = {{5011, 3}, {5013, 11}, {5014, 3}, {5000, 7}, {5021, 1}};
    f.surface.results = {{5011, "Heading 1"}, {5014, 3}};
    emit f.surface.DisplayChanged();
    EXPECT_EQ(f.message.text(), "P (Paragraph) - A block of text.");
    EXPECT_EQ(f.block.currentText(), "Heading 1");
    EXPECT_TRUE(f.font.isEnabled()) << "mixed fonts";
    // The font box stays enabled but shows no entry.
    EXPECT_EQ(f.font.currentIndex(), -1);
    EXPECT_EQ(f.size.currentText(), "3");
    EXPECT_TRUE(f.editorBar.Item("Bold Text")->IsToggled);
    EXPECT_FALSE(f.designBar.Item("Insert Row")->Enabled);
    EXPECT_TRUE(f.editorBar.Item("Line Break")->Enabled);
    EXPECT_EQ(f.surface.executed, QStringList({"5011/0/", "5014/0/"})) << "only the reads, nothing set";

    // An image selected whole; a size the box does not list keeps the entry.
    f.surface.tag = "IMG";
    f.surface.element = true;
    // Status 1 for 5011 is expected to disable the block box and clear its entry.
    f.surface.status = {{5011, 1}, {5013, 0}, {5014, 3}};
    f.surface.results = {{5014, 9}};
    emit f.surface.DisplayChanged();
    EXPECT_EQ(f.message.text(), "IMG") << "a tag without a definition";
    EXPECT_FALSE(f.block.isEnabled());
    EXPECT_EQ(f.block.currentIndex(), -1);
    EXPECT_FALSE(f.font.isEnabled());
    // 9 is not among the seven sizes, so the box keeps "3" from the previous change.
    EXPECT_EQ(f.size.currentText(), "3");
    EXPECT_FALSE(f.editorBar.Item("Line Break")->Enabled);
    EXPECT_FALSE(f.designBar.Item("Horizontal Rule")->Enabled);
}

TEST(DesignViewEvents, ToolbarsFollowOnlyInDesignAndUserChoicesReachTheSurface) {
    Fixture f;
    f.fill();
    // Outside view 2 the toolbars are left alone, so status 7 for 5000 does not toggle Bold Text
    // here.
    f.view = 1;
    f.surface.status = {{5000, 7}};
    emit f.surface.DisplayChanged();
    EXPECT_FALSE(f.editorBar.Item("Bold Text")->IsToggled) << "no toolbar outside Design";

    f.surface.executed.clear();
    f.block.setCurrentIndex(2);
    // Index 4 of the size box sends "5". Each choice is sent with option 2 and the chosen text, in
    // the order the boxes were changed.
    f.size.setCurrentIndex(4);
    f.font.setCurrentIndex(1);
    EXPECT_EQ(f.surface.executed, QStringList({"5043/2/Heading 2", "5045/2/5", "5044/2/Courier"}));
}

TEST(DesignViewEvents, BoundKeysAreKeptFromTheDocument) {
    Fixture f;
    int key = 13, shift = 2;
    // KeyDown passes key by reference, so the zero written by dispatchHotkey reaches the emitter,
    // while the log keeps the value from before it was cleared.
    emit f.surface.KeyDown(key, shift);
    EXPECT_EQ(key, 0);
    key = 65;
    shift = 0;
    emit f.surface.KeyDown(key, shift);
    EXPECT_EQ(key, 65);
    EXPECT_EQ(f.keys, QStringList({"13/2", "65/0"}));
}
