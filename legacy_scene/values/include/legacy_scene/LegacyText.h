// The line stream of the older scene's text form: narrow UTF-8 text, one
// keyword or value per line.
//
// The writer ends every line with CR LF and keeps every line to what the
// reader takes: a longer line loses the end of its quoted text (a name, a
// path) at a whole UTF-8 character, and a line break inside a line becomes a
// blank. The reader takes lines ended by LF
// or CR LF (and a last line without an end); a line is at most
// kMaxLineLength characters. A longer line, or reading past the end, puts
// the reader into its failed state: that read and every later one give 0, so
// a damaged text always ends a reader's loop.
#pragma once

#include <functional>
#include <iosfwd>
#include <ostream>
#include <sstream>
#include <string>
#include <type_traits>

#include "foundation/MyString.h"
#include "foundation/SettingsTable.h"

class LegacyTextWriter {
public:
    // The line and CR LF.
    void WriteLine(const std::string& line);
    // keyword, TAB, number ("%g", C locale), CR LF.
    void WriteKeyFloat(const char* keyword, double value);
    void WriteKeyInt(const char* keyword, int value);
    // Whole lines, each already ended by CR LF.
    void WriteLines(const std::string& lines);

    const std::string& GetText() const { return text; }

private:
    std::string text;
};

// Six significant digits ("%g") in the C locale, whatever the process's
// locale is.
std::string FormatLegacyFloat(double value);

class LegacyTextReader {
public:
    static constexpr size_t kMaxLineLength = 1023;

    explicit LegacyTextReader(std::string text) : text(std::move(text)) {}
    // Takes its lines from the stream, one at a time, so the stream stands
    // right after the last line read: a block embedded in a longer text
    // leaves the rest of it to the next reader. The stream must outlive the
    // reader.
    explicit LegacyTextReader(std::istream& stream) : stream(&stream) {}

    // The next line without its end: 1, or 0 at the end of the text, for a
    // line longer than kMaxLineLength or after an earlier failure (line is
    // then empty).
    int ReadLine(std::string& line);
    // Gives a line read back: the next ReadLine delivers it again. A reader
    // that met a line belonging to what follows it leaves the line to that.
    // One line at a time; nothing after a failure.
    void HandBack(const std::string& line);
    // Whether a line handed back waits for the next ReadLine.
    int HasHandedBack() const { return hasHandedBack; }
    int Failed() const { return failed; }
    int AtEnd() const;

private:
    // The next line of the stream into line (without its end): 1, or 0 at
    // the end of the stream or for a line longer than kMaxLineLength.
    int ReadStreamLine(std::string& line);

    std::istream* stream = nullptr;
    std::string text;
    size_t position = 0;
    int failed = 0;
    std::string handedBack;
    bool hasHandedBack = false;
};

// Helpers of the line readers.
// The first blank-delimited word of the text (at most 255 characters; a
// longer word is cut); where the text after it starts goes to *rest.
std::string FirstLegacyWord(const char* text, const char** rest = nullptr);
// A number as "%f" scans it in the C locale (leading blanks skipped): 1 and
// the value, else 0 with the value unchanged.
int ScanLegacyFloat(const char* text, float& value, const char** end = nullptr);
int ScanLegacyInt(const char* text, int& value);

// The text between the first and the last double quote of the line: 1, or 0
// (out unchanged) when the line holds fewer than two double quotes.
int QuotedLegacyText(const std::string& line, std::string& out);
// A path's key line ("key", a tab, the path in double quotes): the path runs
// from the first double quote to the last, so that a quote inside it stays
// (a settings table's string ends at the second quote). True, and the path
// in `into`, when the line is the key's and holds two double quotes.
bool ReadLegacyPathKey(const std::string& line, const char* key, MyString& into);
// A key line "<key> <int>" ("%s %d"): 1 and the number, else 0 with the
// value unchanged.
int ScanLegacyKeyInt(const std::string& line, int& value);
// "<key> <float>" and "<key> <float> <float> <float>" in the same way; the
// three numbers are stored only when all three read.
int ScanLegacyKeyFloat(const std::string& line, float& value);
int ScanLegacyKeyFloats(const std::string& line, float values[3]);
int ScanLegacyKeyDouble(const std::string& line, double& value);
// "<key> <number>" into an unsigned 32-bit value: a number beyond 32 bits
// or a negative one wraps as the C run time's "%u" does.
int ScanLegacyKeyUnsigned(const std::string& line, unsigned int& value);

// Results of a key parser of a text block.
enum LegacyKeyResult {
    kLegacyKeyFailed = -1,  // the read fails at once (the stream is spent)
    kLegacyKeyStop = 0,     // not a key of the block
    kLegacyKeyRead = 1,     // a key read completely
    kLegacyKeyNamed = 2,    // a key whose value does not read: named, the member kept
};

// What a reader of the text passes over or cannot read is named to the
// reader's caller: a note of the innermost XmlValueProblems scope (the plot
// settings' readers open one), nothing without a scope.
void NoteLegacyText(const std::wstring& text);
// "Cannot read "<text>" as the value of <key>": `key` is the first word of
// the key line being read (the innermost ReadLegacyBlock's), or of `line`
// when that is a key line itself; `text` is what follows the key on its
// line. Gives kLegacyKeyNamed.
int NoteLegacyValue(const std::string& line);
// The same for a value line of a piece (a vector's "value\tx" line): named
// as a value of the key whose piece it belongs to.
void NoteLegacyPieceValue(const std::string& text);
// The first word of the key line the innermost ReadLegacyBlock is reading.
std::string CurrentLegacyKey();
// Whether the line is a value line ("value" or "variable" first).
bool IsLegacyValueLine(const std::string& line);
// Notes that a value line of the current key's piece is missing before
// `line`, which is handed back to the reader for what follows.
void HandBackMissingLegacyValue(LegacyTextReader& in, const std::string& line);

// Key lines of a settings table in this text's form: "key TAB number",
// numbers with six significant digits ("%g"), strings in double quotes.
inline constexpr SettingTextStyle kLegacySettingStyle{6, "\r\n"};

// A row of a setting in both forms: the member M (of Owner or a class
// derived from it), its text key, its XML element, the first text version
// that writes it and its kind (a Flag is "true"/"false" in XML).
template <auto M, class Owner = typename settings_detail::OwnerOf<M>::Type>
constexpr SettingRow LegacySetting(const char* key, const wchar_t* element, double since = 0.0,
                                   SettingKind kind = SettingKind::Value) {
    return {.value = SettingField<M, Owner>,
            .kind = kind,
            .since = since,
            .text = SettingText::KeyLine,
            .textKey = key,
            .xmlName = element};
}

// What a nested row's text reader is handed: the lines after the key's line
// and the version of the text.
struct LegacyPieceReader {
    LegacyTextReader& in;
    double version;
};

namespace legacy_detail {

// The object a member holds: the member itself, or what a pointer member
// points to (an owned value).
template <auto M, class Owner> decltype(auto) PieceOf(Owner& owner) {
    using Class = typename settings_detail::OwnerOf<M>::Type;
    auto& member = static_cast<Class&>(owner).*M;
    if constexpr (std::is_pointer_v<std::remove_reference_t<decltype(member)>>)
        return *member;
    else
        return member;
}

// A value reads its one line; vectors, rotations and orientations their
// block.
template <class T> int ReadPiece(T& piece, LegacyTextReader& in, double version) {
    if constexpr (requires { piece.ReadValueLine(in, version); })
        return piece.ReadValueLine(in, version);
    else
        return piece.ReadText(in, version);
}

} // namespace legacy_detail

// A row of a nested object (a vector, rotation, orientation or value; a
// pointer member reaches the value it owns) in both forms: its text key on a
// line of its own followed by the object's lines, its XML element holding
// the object's elements. A null key or element leaves that form out.
template <auto M, class Owner = typename settings_detail::OwnerOf<M>::Type>
SettingRow LegacyPiece(const char* key, const wchar_t* element, double since = 0.0) {
    return {.since = since,
            .text = key ? SettingText::KeyLine : SettingText::None,
            .textKey = key,
            .textObject = SettingTextNested(
                [](Owner& owner, std::ostream& out, double version) {
                    LegacyTextWriter lines;
                    legacy_detail::PieceOf<M>(owner).WriteText(lines, version);
                    out << lines.GetText();
                },
                [](Owner& owner, void* reader, double) {
                    LegacyPieceReader& from = *static_cast<LegacyPieceReader*>(reader);
                    return legacy_detail::ReadPiece(legacy_detail::PieceOf<M>(owner), from.in, from.version);
                }),
            .xmlName = element,
            .object = SettingNested([](Owner& owner, MyString& out,
                                       int& depth) { legacy_detail::PieceOf<M>(owner).WriteXML(out, depth); },
                                    [](Owner& owner, const XMLSection* piece, void*) {
                                        return legacy_detail::PieceOf<M>(owner).ReadXML(piece);
                                    })};
}

// The row, written (in both forms) only while the condition holds.
inline SettingRow WrittenWhen(SettingRow row, SettingCondition when) {
    row.writeWhen = when;
    return row;
}

// The table's key lines of the rows that the version has.
template <class Owner>
void WriteLegacySettings(LegacyTextWriter& out, const SettingsTable<Owner>& table, Owner& owner, double version) {
    std::ostringstream lines;
    table.WriteKeyLines(owner, lines, version, kLegacySettingStyle);
    out.WriteLines(lines.str());
}

// A key line of any of the table's rows, whatever the version (readers take
// every key at every version); NotMine leaves the line to the caller. A
// nested object's row reads the object's lines from `in` at the version. A
// value that does not read (Bad) leaves the member and is named.
template <class Owner>
SettingLineResult ReadLegacySetting(const SettingsTable<Owner>& table, Owner& owner, const std::string& line) {
    std::wstring error;
    SettingLineResult read = table.ReadKeyLine(owner, line.c_str(), kAnySettingsVersion, &error);
    if (read == SettingLineResult::Bad) NoteLegacyText(error);
    return read;
}
// A piece names what it cannot read itself and fails only where the lines
// end, which fails the whole read: that is not named.
template <class Owner>
SettingLineResult ReadLegacySetting(const SettingsTable<Owner>& table, Owner& owner, const std::string& line,
                                    LegacyTextReader& in, double version) {
    LegacyPieceReader reader{in, version};
    std::wstring error;
    SettingLineResult read = table.ReadKeyLine(owner, line.c_str(), kAnySettingsVersion, &error, {}, &reader);
    if (read == SettingLineResult::Bad && !in.Failed()) NoteLegacyText(error);
    return read;
}
// kLegacyKeyRead for a line read and stored, kLegacyKeyNamed for a value
// that does not read (already named by ReadLegacySetting), else
// kLegacyKeyStop.
inline int LegacyKeyResultOf(SettingLineResult result) {
    if (result == SettingLineResult::Read) return kLegacyKeyRead;
    return result == SettingLineResult::Bad ? kLegacyKeyNamed : kLegacyKeyStop;
}

// Reads one block part: each line is offered to the key parser. A line it
// does not take (kLegacyKeyStop) that is exactly the end keyword ends the
// part with 1. A line that begins a later part of the object ("ObjectName",
// "MeshEnd", "BasicObjectEnd") while another part's end keyword is due ends
// the part too, named as the missing end keyword, and is left to that part.
// Any other line is passed over, named, and the keys after it are read; so
// is a value that does not read (kLegacyKeyNamed). The part fails (0) when
// the reader delivers no more lines before its end, and at once on
// kLegacyKeyFailed. A block that an older version closed with another word
// names it as the other end keyword.
int ReadLegacyBlock(LegacyTextReader& in, const char* endKeyword,
                    const std::function<int(const std::string& line)>& parseKey,
                    const char* otherEndKeyword = nullptr);
