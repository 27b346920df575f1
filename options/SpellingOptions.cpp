/*
 * Keeps the spell checker's ignore options in the "Spell Checker" settings section, one named
 * entry per option flag. SpellingRules pairs each flag value with its entry name, default and
 * caption. GetOption and SetOption find the rule for a flag by linear search and read or write its
 * entry, reducing any value to 0 or 1.
 */
#include "options/SpellingOptions.h"

#include "core/Settings.h"
#include "platform/VbConvert.h"

namespace options {

namespace {

const QString kSection = QStringLiteral("Spell Checker");

// Returns the first rule whose flag matches, or nullptr for a flag no rule has.
const SpellingRule* ruleOf(int option) {
    for (const SpellingRule& rule : SpellingRules()) {
        if (rule.Option == option)
            return &rule;
    }
    return nullptr;
}

} // namespace

const std::array<SpellingRule, 6>& SpellingRules() {
    static const std::array<SpellingRule, 6> rules = {{
        {8, "IgnoreAllCapsWords", 0, "Ignore words consisting entirely of capital letters"},
        {2, "IgnoreMixedCase", 0, "Ignore words containing a mixture of upper- and lower-case letters"},
        {1, "IgnoreCappedWords", 0, "Ignore words beginning with a capital letter"},
        {0x40000, "IgnoreDomainNames", 0,
         "Ignore words that appear to be domain names (such as example.com)"},
        {4, "IgnoreMixedDigits", 0, "Ignore words containing a mixture of letters and numeric digits"},
        {0x20000, "IgnoreNonAlphaWords", 1, "Ignore words containing no alphabetic characters"},
    }};
    return rules;
}

// The first parameter is ignored. An unknown flag reads as 0, and a missing entry reads as the
// rule's default.
int StoredSpellingOptions::GetOption(int, int option) const {
    const SpellingRule* rule = ruleOf(option);
    if (!rule)
        return 0;
    const QString stored =
        modMain::GetRegEntry(kSection, QString::fromLatin1(rule->Name), QString::number(rule->Default));
    return platform::Val(stored) != 0 ? 1 : 0;
}

void StoredSpellingOptions::SetOption(int, int option, int value) {
    // An unknown flag writes nothing; any nonzero value is stored as 1.
    if (const SpellingRule* rule = ruleOf(option))
        modMain::SaveRegEntry(kSection, QString::fromLatin1(rule->Name), value != 0 ? 1 : 0);
}

} // namespace options
