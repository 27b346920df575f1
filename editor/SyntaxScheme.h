#pragma once

#include <QString>
#include <array>
#include <cstdint>

// The look of one kind of text in the source editor. RTFPrefix is the RTF
// switch that starts a piece in this look ("\b0\i0\cf0 "); it always matches
// Bold, Italic and the entry's own index.
struct SyntaxSchemeEntry {
    QString RTFPrefix;
    bool Bold = false;
    bool Italic = false;
    std::int32_t Color = 0; // red + 256 * green + 65536 * blue
};

// The thirteen-entry syntax colour scheme shared by the colouriser and the
// editor, and its stored form (the setting "SyntaxSchemes": bold, italic and
// colour of each entry in index order, separated by ";").
class SyntaxScheme {
public:
    static constexpr int EntryCount = 13;
    enum Entry : int {
        Text = 0,
        Tags = 1,
        AnchorTags = 2,
        ImageTags = 3,
        TableTags = 4,
        ListTags = 5,
        FormTags = 6,
        StyleTags = 7,
        Comments = 8,
        StyleSheetDelimiters = 9,
        StyleSheetKeywords = 10,
        StyleSheetValues = 11,
        ServerScript = 12,
    };

    // The stored text used when the setting is missing.
    static const QString DefaultText;

    // The default scheme.
    SyntaxScheme();

    // An index outside 0 to 12 throws platform::VbError 9 (subscript out of range).
    const SyntaxSchemeEntry& operator[](int index) const;
    // Changes an entry's look and builds its prefix again.
    void SetEntry(int index, bool bold, bool italic, std::int32_t color);

    // Reads a stored text: three items per entry, cut off the front at ";" and
    // trimmed; an item that is missing or not a number reads as 0.
    static SyntaxScheme FromStoredText(const QString& stored);
    // The stored form of this scheme; FromStoredText gives it back.
    QString ToStoredText() const;

    static QString BuildPrefix(int index, bool bold, bool italic);

    bool operator==(const SyntaxScheme& other) const;

private:
    void Fill(const QString& stored);

    std::array<SyntaxSchemeEntry, EntryCount> m_entries;
};

namespace modMain {

// The scheme in force for this run of the program (the defaults until start-up
// or the settings dialog fills it).
SyntaxScheme& CurrentSyntaxScheme();

// The tag-case mode: 0 tag text as typed, 1 lower case, any other value upper case.
int& TagCaseMode();

// Fills the scheme in force from the setting "SyntaxSchemes" of section
// "General" (the default text when it is missing).
void LoadSyntaxScheme();
// Stores the scheme in force in that setting; true when written.
bool SaveSyntaxScheme();

} // namespace modMain
