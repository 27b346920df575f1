#pragma once

#include <QHash>
#include <QString>
#include <array>

// The spelling engine's word rules as the settings dialog sees them: six options read and set by number on
// the main window's spelling session.
class SpellingOptions {
public:
    virtual ~SpellingOptions() = default;
    virtual int GetOption(int session, int option) const = 0;
    virtual void SetOption(int session, int option, int value) = 0;
};

namespace options {

struct SpellingRule {
    int Option;
    const char* Name; // how the spell checker stores it in "Spell Checker"
    int Default;
    const char* Caption;
};

// The six rules in the order of the Spell Checker page.
const std::array<SpellingRule, 6>& SpellingRules();

// The rules kept for the program while no spell checker owns them: read from "Spell Checker" at first use
// (defaults where missing), and written back there the moment one is set, so a change outlives the run.
class StoredSpellingOptions : public SpellingOptions {
public:
    int GetOption(int session, int option) const override;
    void SetOption(int session, int option, int value) override;
};

} // namespace options
