/*
 * Checks the menu model: a clsMenus collection hands out clsMenu objects from Add, and each
 * clsMenu holds items added by key and caption. Keys of menus and items compare without regard to
 * case. A repeated key adds nothing and gives an empty result. Positions count from 1, and 0 means
 * not found. Neither class accepts additions before Initialize, and Clear or Terminate empties the
 * collection and leaves its menus refusing new items.
 */
#include "core/clsMenus.h"

#include <gtest/gtest.h>

TEST(MenuModel, ItemDefaultsAndOptions) {
    clsMenus menus;
    menus.Initialize();
    auto menu = menus.Add();
    ASSERT_TRUE(menu);
    auto plain = menu->Add("TasksAdd", "&Add Task");
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->Hotkey, "");
    EXPECT_EQ(plain->Image, "");
    EXPECT_EQ(plain->Parentkey, "");
    EXPECT_FALSE(plain->Checkable);
    EXPECT_FALSE(plain->Checked);
    EXPECT_TRUE(plain->Enabled);
    EXPECT_TRUE(plain->Visible);
    // The seventh argument given as true leaves the item disabled, so this call checks each
    // optional argument against the field it sets.
    auto full = menu->Add("DT", "Insert Date/Time", "Ctrl+D", "note", true, true, true, "DT");
    ASSERT_TRUE(full);
    EXPECT_EQ(full->Hotkey, "Ctrl+D");
    EXPECT_EQ(full->Image, "note");
    EXPECT_TRUE(full->Checkable && full->Checked);
    EXPECT_FALSE(full->Enabled);
    EXPECT_EQ(full->Parentkey, "DT");
    // A caption of "-" is what makes an item a separator.
    EXPECT_TRUE(menu->Add("Bar1", "-")->isSeparator());
}

TEST(MenuModel, DuplicateKeysAddNothingAndPositionsStay) {
    clsMenus menus;
    menus.Initialize();
    auto menu = menus.Add("");
    menu->Add("A", "a");
    menu->Add("Bar1", "-");
    menu->Add("B", "b");
    // "Bar1" is already held and keys match despite case, so Add returns nothing and the count
    // stays 3.
    EXPECT_FALSE(menu->Add("bar1", "-"));
    EXPECT_EQ(menu->Count(), 3);
    // Positions count from 1 and the separator takes one of them, which puts B at 3.
    EXPECT_EQ(menu->Item(3)->Key, "B");
    EXPECT_EQ(menu->Item("BAR1")->Key, "Bar1");
    EXPECT_EQ(menu->PositionOf("b"), 3);
    EXPECT_EQ(menu->PositionOf("zz"), 0);
    // The first menu was added with the empty key, so a second empty key is a duplicate.
    EXPECT_FALSE(menus.Add(""));
    EXPECT_EQ(menus.Count(), 1);
    EXPECT_TRUE(menus.Add("DT"));
    EXPECT_EQ(menus.Menu("dt")->Key, "DT");
    EXPECT_EQ(menus.Menu(1)->Key, "");
}

TEST(MenuModel, LookupsOutsideTheRangeGiveNothing) {
    clsMenus menus;
    menus.Initialize();
    auto menu = menus.Add();
    menu->Add("A", "a");
    EXPECT_FALSE(menus.Menu(0));
    EXPECT_FALSE(menus.Menu(2));
    EXPECT_FALSE(menus.Menu(-1));
    EXPECT_FALSE(menus.Menu("nope"));
    EXPECT_FALSE(menu->Item(0));
    EXPECT_FALSE(menu->Item(2));
    EXPECT_FALSE(menu->Item("nope"));
}

TEST(MenuModel, LifecycleStates) {
    clsMenus menus;
    EXPECT_EQ(menus.Count(), 0);
    EXPECT_FALSE(menus.Add("x"));
    EXPECT_FALSE(menus.Menu(1));
    menus.Initialize();
    auto first = menus.Add("x");
    first->Add("A", "a");
    menus.Add("y");
    // Clear terminates the menus it held, so the pointer kept in first sees no items and refuses
    // Add, while the collection itself stays usable.
    menus.Clear();
    EXPECT_EQ(menus.Count(), 0);
    EXPECT_EQ(first->Count(), 0) << "a cleared menu is terminated";
    EXPECT_FALSE(first->Add("B", "b"));
    EXPECT_TRUE(menus.Add("x"));
    menus.Terminate();
    EXPECT_EQ(menus.Count(), 0);
    EXPECT_FALSE(menus.Add("z"));

    clsMenu loose;
    EXPECT_FALSE(loose.Add("A", "a"));
    EXPECT_EQ(loose.Count(), 0);
    loose.Initialize();
    EXPECT_TRUE(loose.Add("A", "a"));
    loose.Initialize();
    EXPECT_EQ(loose.Count(), 0) << "initialising again starts a new collection";
}
