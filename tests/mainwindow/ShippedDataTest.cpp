// The data files the program ships: they load without a report and keep the
// rules the menus, the dispatcher and the customise dialog rely on.
#include "ScriptedReporter.h"
#include "mainwindow/FunctionDispatchVocabulary.h"
#include "mainwindow/Hotkeys.h"
#include "mainwindow/SpecialCharacters.h"
#include "mainwindow/TagDatabase.h"
#include "tests/support/TestEnvironment.h"

#include <QFile>
#include <QSet>
#include <gtest/gtest.h>

namespace {

// Joins a relative path onto the shipped data folder with '/', so "config/Tags.dat" becomes
// "<shipped dir>/config/Tags.dat".
QString shipped(const char* relative) {
    return testenv::shippedDataDir() + QLatin1Char('/') + relative;
}

// Checks the byte-level line-end rule before splitting. The failures are EXPECTs, so the test goes
// on. A file that does not open reads as empty, also fails the ending check and yields no lines.
QStringList rawLines(const char* relative) {
    QFile file(shipped(relative));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << relative;
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.endsWith("\r\n")) << relative;
    // Every LF must belong to a CR LF. For "a\r\nb\n" there are 2 LFs but 1 CR LF, so it fails.
    EXPECT_EQ(bytes.count("\n"), bytes.count("\r\n")) << relative << " has line ends other than CR LF";
    // Decoded as Latin-1 and split on CR LF with empty parts dropped. Blank lines vanish, so later
    // comparisons of two files ignore them.
    return QString::fromLatin1(bytes).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
}

// The reporter's answer queue is empty, so every error is answered with "go on" and recorded
// rather than stopping the load. The expectation then demands that no error at all was recorded.
TagDatabase loadTags() {
    TagDatabase db;
    ScriptedReporter reporter;
    db.LoadTagDefinitions(shipped("config/Tags.dat"), reporter.reporter());
    EXPECT_TRUE(reporter.numbers.empty());
    return db;
}

} // namespace

TEST(ShippedData, TagDatabaseIsCompleteAndConsistent) {
    const TagDatabase db = loadTags();
    // Lower bounds only, so the data may grow without breaking the test.
    EXPECT_GE(db.TagDefinitions.Count(), 91);
    EXPECT_GE(db.AttributeDefinitions.Count(), 120);
    // These sets must equal the used categories exactly (checked after the loop): every category
    // appears and no other does.
    const QSet<QString> categories = {"Page Definition", "Block",         "Logical Font", "Physical Font",
                                      "Headings",        "Miscellaneous", "List",         "Table"};
    const QSet<QString> styles = {"Text", "Number", "Font", "Color", "RelativeFile", "URL", "Flag", "Style"};
    const QSet<QString> attributeCategories = {"Appearance",    "Attributes", "Data Binding",
                                               "Miscellaneous", "Object",     "Events"};
    QSet<QString> usedCategories;
    QSet<QString> longNames;
    for (const auto& tag : db.TagDefinitions) {
        const std::string name = tag->Name.toStdString();
        usedCategories.insert(tag->Category);
        EXPECT_FALSE(tag->LongName.trimmed().isEmpty()) << name;
        EXPECT_FALSE(longNames.contains(tag->LongName)) << name;
        longNames.insert(tag->LongName);
        // A long name must not equal any exact command name or begin with any routing prefix from
        // the dispatcher's vocabulary.
        EXPECT_FALSE(mainwindow::ExactCommandNames().contains(tag->LongName)) << name;
        for (const QString& prefix : mainwindow::RoutingPrefixes())
            EXPECT_FALSE(tag->LongName.startsWith(prefix)) << name;
        // Long names carry neither the "&" nor the "..." that captions such as "&Find..." use.
        EXPECT_FALSE(tag->LongName.contains("&") || tag->LongName.contains("...")) << name;
        EXPECT_FALSE(tag->Group.isEmpty()) << name;
        EXPECT_FALSE(tag->Desc.isEmpty() || tag->W3C.isEmpty()) << name;
        EXPECT_GT(tag->Attributes.Count() + tag->Events.Count(), 0) << name;
        for (const QString& id : tag->Attributes.Items())
            EXPECT_TRUE(db.AttributeDefinitions.Contains(id)) << name << " " << id.toStdString();
        for (const QString& id : tag->Events.Items()) {
            // ASSERT rather than EXPECT, so a missing event id stops the test before Item(id) is
            // dereferenced on the next line.
            ASSERT_TRUE(db.AttributeDefinitions.Contains(id)) << name << " " << id.toStdString();
            EXPECT_EQ(db.AttributeDefinitions.Item(id)->Category, "Events");
        }
    }
    EXPECT_EQ(usedCategories, categories);
    for (const auto& attribute : db.AttributeDefinitions) {
        EXPECT_TRUE(styles.contains(attribute->Style)) << attribute->Id.toStdString();
        EXPECT_TRUE(attributeCategories.contains(attribute->Category)) << attribute->Id.toStdString();
        EXPECT_FALSE(attribute->Desc.isEmpty()) << attribute->Id.toStdString();
    }
    // Spot checks of the end-tag flags: P takes an optional end tag, TABLE requires one, and IMG
    // has none.
    EXPECT_TRUE(db.TagDefinitions.Item("P")->EndTag);
    EXPECT_FALSE(db.TagDefinitions.Item("P")->EndTagRequired);
    EXPECT_TRUE(db.TagDefinitions.Item("TABLE")->EndTagRequired);
    EXPECT_FALSE(db.TagDefinitions.Item("IMG")->EndTag);
}

TEST(ShippedData, TagDatabaseValuesHoldNoQuoteOrAngleAndNoStrayFlagWords) {
    // Only tag lines, those holding '<', are checked. Each must hold exactly one '<' and one '>',
    // end with '>', and have an even count of quotes.
    for (const QString& line : rawLines("config/Tags.dat")) {
        if (!line.contains(QLatin1Char('<')))
            continue;
        const std::string text = line.toStdString();
        EXPECT_EQ(line.count(QLatin1Char('<')), 1) << text;
        EXPECT_EQ(line.count(QLatin1Char('>')), 1) << text;
        EXPECT_TRUE(line.trimmed().endsWith(QLatin1Char('>'))) << text;
        EXPECT_EQ(line.count(QLatin1Char('"')) % 2, 0) << text;
        // Values are quoted, so every quote pair encloses one whole value: no
        // "=" or flag word may hide inside a description.
        const QString description =
            line.section(QStringLiteral("DESCRIPTION=\""), 1).section(QLatin1Char('"'), 0, 0);
        EXPECT_FALSE(description.contains(QLatin1Char('='))) << text;
        // A flag word inside the description would mean a quote had swallowed the rest of the
        // line.
        EXPECT_FALSE(description.contains(QStringLiteral(" endtag"), Qt::CaseInsensitive)) << text;
    }
}

TEST(ShippedData, SpecialCharactersLoadWithACaptionEach) {
    ScriptedReporter reporter;
    QSet<QString> codes;
    int count = 0;
    mainwindow::LoadSpecialCharacters(
        shipped("data/specchar.dat"), reporter.reporter(), [&](const clsSpecialCharacter& c) {
            ++count;
            EXPECT_EQ(c.Caption.size(), 1);
            EXPECT_TRUE(c.CharacterCode.startsWith('&') && c.CharacterCode.endsWith(';'));
            EXPECT_FALSE(c.Description.isEmpty());
            codes.insert(c.ASCIICode);
        });
    EXPECT_TRUE(reporter.numbers.empty());
    EXPECT_GE(count, 100);
    // The set of codes is as large as the count only if no ASCIICode repeats.
    EXPECT_EQ(codes.size(), count);
    EXPECT_TRUE(codes.contains("160") && codes.contains("38") && codes.contains("128"));
}

TEST(ShippedData, HotkeyFilesAgreeAndAreSortedByCommand) {
    const QStringList dat = rawLines("config/Hotkeys.dat");
    // The two hotkey files must match line for line, and the table must hold one record per
    // non-blank line.
    EXPECT_EQ(dat, rawLines("data/Hotkeys.def"));
    ScriptedReporter reporter;
    Hotkeys keys;
    keys.LoadHotkeys(shipped("config/Hotkeys.dat"), reporter.reporter());
    EXPECT_TRUE(reporter.numbers.empty());
    ASSERT_EQ(keys.Table().Count(), dat.size());
    const QStringList offered = rawLines("data/keystrok.dat");
    EXPECT_EQ(offered.first(), "(None)");
    // The table is read 1-based from At(1) to At(Count()). The strict case-blind order also rules
    // out two records for the same action.
    for (int i = 1; i <= keys.Table().Count(); ++i) {
        const clsHotkey* record = keys.Table().At(i);
        if (i > 1) {
            EXPECT_LT(keys.Table().At(i - 1)->action.toUpper(), record->action.toUpper());
        }
        EXPECT_TRUE(offered.contains(record->KeyCode)) << record->KeyCode.toStdString();
        // With true, the caption is only the key text, or empty for the no-key marker.
        EXPECT_EQ(keys.CaptionWithHotkey(record->action, true),
                  record->KeyCode == Hotkeys::NoKey() ? QString() : record->KeyCode);
    }
    // With false, the key is appended after a tab, so "&Find..." becomes "&Find...\tCtrl+F".
    EXPECT_EQ(keys.CaptionWithHotkey("&Find...", false), "&Find...\tCtrl+F");
    // The desktop's standard keys run the commands they name everywhere else.
    const std::pair<const char*, const char*> desktop[] = {
        {"Ctrl+Q", "Exit"}, {"Ctrl+Shift+S", "Save As"}, {"Ctrl+W", "Close"}, {"F1", "Help Topics"}};
    for (const auto& [key, command] : desktop) {
        ASSERT_NE(keys.Binding(key), nullptr) << key;
        EXPECT_EQ(keys.Binding(key)->action, command);
    }
    EXPECT_EQ(keys.CaptionWithHotkey("Save All", true), "Ctrl+Alt+S");
}

TEST(ShippedData, EveryOfferedKeyTextIsOneThatAKeyPressBuilds) {
    QSet<QString> pressable;
    // Builds every text KeyText can give for codes 0..255 and masks 0..7, which is 2048
    // combinations.
    for (int code = 0; code <= 255; ++code) {
        for (int mask = 0; mask <= 7; ++mask)
            pressable.insert(Hotkeys::KeyText(code, mask));
    }
    const QStringList offered = rawLines("data/keystrok.dat");
    // The first offered entry, "(None)", is skipped, since no key press builds it.
    for (const QString& key : offered.mid(1))
        EXPECT_TRUE(pressable.contains(key)) << key.toStdString();
}
