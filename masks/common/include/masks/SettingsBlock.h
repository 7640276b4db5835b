// The settings block of a profile generator's implementation text: a
// comment at the start of the text that holds a "key TAB value" line per row
// of the generator's settings table, numbers with 13 significant digits,
// then "DescriptionEnd":
//
//   /*
//   MotionType	Step
//   Stroke	1
//   DescriptionEnd
//   */
//
// The reader skips the comment's opening and one empty line after it, then
// takes key lines in any order until a line that is no key (an empty one,
// "DescriptionEnd"); a key whose value does not read leaves its field. How
// long a line may be is each generator's own.
#pragma once

#include <sstream>
#include <string>

#include "foundation/MyString.h"
#include "foundation/SettingsTable.h"

namespace masks {

// The form of the block's key lines.
inline constexpr SettingTextStyle kSettingsBlockStyle{13, "\n", false, '\t'};

// A line of a number or an integer of the block.
inline SettingRow SettingsBlockLine(SettingMember member, const char* key) {
    return {.value = member, .text = SettingText::KeyLine, .textKey = key};
}
// A line of a keyword, matched exactly: `keywords` by code, ended by a null,
// `unknown` written for a code outside them.
inline SettingRow SettingsBlockKeywordLine(SettingMember member, const char* key, const wchar_t* const* keywords,
                                           const wchar_t* unknown) {
    return {.value = member, .kind = SettingKind::Choice, .choices = keywords, .choicesMatchCase = true,
            .choicesByNameOnly = true, .choiceUnknown = unknown, .text = SettingText::KeyLine, .textKey = key};
}

// The block's key lines (UTF-8) appended to a text between the comment's
// opening and its end.
void AppendSettingsBlock(MyString& text, const std::string& keyLines);
// Moves the text past the comment's opening and an empty line after it:
// false when the reading ends there (the end of the text, or a line over
// the limit where such a line ends it).
bool SkipSettingsBlockOpening(const char*& text, const SettingLineLimits& limits);

// The block of the owner's settings appended to a text.
template <class Owner> void WriteSettingsBlock(const SettingsTable<Owner>& table, Owner& owner, MyString& text) {
    std::ostringstream lines;
    table.WriteKeyLines(owner, lines, kEverySettingsVersion, kSettingsBlockStyle);
    AppendSettingsBlock(text, lines.str());
}

// The block at the start of a UTF-8 text into the owner.
template <class Owner>
void ReadSettingsBlock(const SettingsTable<Owner>& table, Owner& owner, const char* text,
                       const SettingLineLimits& limits) {
    if (!text || !SkipSettingsBlockOpening(text, limits)) return;
    table.ReadKeyLines(owner, text, limits, kSettingsBlockStyle);
}

}  // namespace masks
