// Text helpers: enclosing quotes, cutting a text into lines or at separator
// characters. The strings the splitters append are new objects owned by the
// caller's array (delete them with DeleteAll or keep them in a
// MyDeepDeleteArray).
#pragma once

#include <string>
#include <string_view>

#include "foundation/MyArray.h"
#include "foundation/MyString.h"

// A text that starts and ends with a double quote becomes the text between
// them; a text that is one double quote becomes empty; others are unchanged.
void StripQuotes(MyString& text);

// Appends one new string per line. CR, LF and the pair CR LF each end a line;
// a text ending with a line break gives no trailing empty line. keepEmpty 0
// drops empty lines; trim 1 trims every line at both ends.
void SplitIntoLines(const wchar_t* text, MyArray<MyString*>& lines, int keepEmpty, int trim);

// Appends one new string per part between any of the separator characters.
// Leading and doubled separators give empty parts; a trailing separator gives
// no empty last part. Nothing happens for an empty text or separator set.
void SplitAtSeparators(const wchar_t* text, MyArray<MyString*>& parts, const wchar_t* separators,
                       int unused = 0);

// A copy of a wide text in a new[] block of its length plus the terminator,
// which the caller frees with delete[]; a null text gives an empty copy.
wchar_t* NewWideCopy(const wchar_t* text);

// The text without the white space MyString trims (tab, line feed, carriage
// return, space) at both ends.
std::wstring TrimmedText(const std::wstring& text);

// A text as a message quotes it: its first `most` characters, and "..." after
// them when it is longer, so a fault never echoes a huge input whole.
std::wstring ShortenedForMessage(std::wstring_view text, size_t most = 200);

// A field of a comma-separated file as the system writes one: between
// double quotes, each double quote in it doubled, so that a separator, a
// line break or a quote inside stays part of the field.
std::string QuotedCsvField(std::string_view field);

// Replaces every non-overlapping occurrence of `sought` in `text`, left to
// right, into `out`. The result's length is worked out before it is built:
// when it would pass `limit` characters, false and `out` is left as it was.
// An empty `sought` replaces nothing.
bool ReplaceAllWithin(const std::wstring& text, const std::wstring& sought, const std::wstring& value,
                      size_t limit, std::wstring& out);

// 1 when a line holds at least one token between spaces, commas, semicolons,
// tabs and line feeds and every token begins with a number (as "%lg" reads
// one, in the C locale); else 0 (an empty line gives 0). The narrow form
// takes UTF-8 bytes.
int IsNumberLine(const MyString& line);
bool IsNumberLine(std::string_view line);
