// Settings declared once in a table and read and written in every stored
// form by generic code: the text form (values in a row, or "key TAB value"
// lines), the XML form (elements or attributes), the report lines and the
// scripting settings.
//
// A row binds one member of a class (SettingField) and says where it
// appears in each form; a form leaves out the rows that name nothing for
// it. A class collects its rows in a SettingsTable of its own type (a base
// class's rows first, then its own) and calls the table's forms; nested
// objects are written by the object itself between or after them. Adding a
// setting is adding a row.
//
//   static const SettingRow kRows[] = {
//       {.value = SettingField<&Axis::minimum>, .textKey = "Minimum", .xmlName = L"Minimum"},
//       {.value = SettingField<&Axis::linear>, .kind = SettingKind::Flag, .xmlName = L"Linear"},
//       {.value = SettingField<&Axis::label>, .xmlName = L"Label"},
//   };
//   SettingsTable<Axis> table;
//   table.Add(kRows);
//   table.WriteXml(axis, out, depth);
//
// A member is reached through the object as the table's owner type: a row
// for a member of a derived class names the owner (SettingField<&Derived::x,
// Base>), and a member held elsewhere is reached by a function (SettingField<
// +[](Simulator& s) { return &s.continuousSystem->tolerance; }>; a null
// address leaves the row out of writing and stores nothing read). The stored
// type follows from the member: double, float, bool, integers and
// enumerations of any width, MyString, a wchar_t array (a text cut to the
// array's size). A number that is not a member's as it stands is given by a
// load function (SettingLoad) and taken by a store function (SettingStore);
// a row with both needs no member.
//
// Every reader stores a value only when it reads whole: a value that does
// not read leaves the member as it was and is reported (a message naming the
// key and the text). Numbers are read and written in the C locale.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include "foundation/MyArray.h"
#include "foundation/MyString.h"
#include "foundation/SettingsText.h"

class ToolSettings;
class XMLSection;

// How a member is stored.
enum class SettingStorage : uint8_t {
    None,
    Double,
    Float,
    Bool,
    Int8,
    UInt8,
    Int16,
    UInt16,
    Int32,
    UInt32,
    Int64,
    UInt64,
    String,    // MyString
    WideChars, // a wchar_t array holding a text ended by a null
};

// How a value appears in the forms.
enum class SettingKind : uint8_t {
    Value,  // as stored: numbers in the XML form "%.15lg" (double), "%f" (float), "%d", "%lu"
            // (unsigned, such as colours); strings as escaped text
    Flag,   // 0 or 1: the XML form reads "true"/"false" ("true" only for exactly 1); a
            // report's %s reads TRUE or FALSE
    Choice, // an enumeration: its name from `choices` where it has one, else its number;
            // read as a name (case ignored) or a number
};

// Where a row appears in the text form.
enum class SettingText : uint8_t {
    None,
    Value,   // a value of a line of values, in table order (numbers only)
    KeyLine, // a line "key TAB value"
};

namespace settings_detail {

template <class T> constexpr SettingStorage StorageOf() {
    using V = std::remove_cv_t<T>;
    if constexpr (std::is_same_v<V, double>) return SettingStorage::Double;
    else if constexpr (std::is_same_v<V, float>) return SettingStorage::Float;
    else if constexpr (std::is_same_v<V, bool>) return SettingStorage::Bool;
    else if constexpr (std::is_same_v<V, MyString>) return SettingStorage::String;
    else if constexpr (std::is_array_v<V> && std::is_same_v<std::remove_cv_t<std::remove_extent_t<V>>, wchar_t>)
        return SettingStorage::WideChars;
    else if constexpr (std::is_enum_v<V>) return StorageOf<std::underlying_type_t<V>>();
    else if constexpr (std::is_integral_v<V>) {
        constexpr bool s = std::is_signed_v<V>;
        if constexpr (sizeof(V) == 1) return s ? SettingStorage::Int8 : SettingStorage::UInt8;
        else if constexpr (sizeof(V) == 2) return s ? SettingStorage::Int16 : SettingStorage::UInt16;
        else if constexpr (sizeof(V) == 4) return s ? SettingStorage::Int32 : SettingStorage::UInt32;
        else return s ? SettingStorage::Int64 : SettingStorage::UInt64;
    } else {
        static_assert(sizeof(V) == 0, "a setting is a number, an enumeration, bool, MyString or a wchar_t array");
    }
}

// The characters a wchar_t array member holds (0 for any other member).
template <class T> constexpr uint32_t CapacityOf() {
    if constexpr (std::is_array_v<T>) return static_cast<uint32_t>(std::extent_v<T>);
    else return 0;
}

// One address per owner type, so that a table refuses rows of another type.
template <class Owner> inline constexpr char kOwnerTag = 0;

// A function pointer of any type, called back as its own type.
using AnyFunction = void (*)();

template <class Owner, auto M> struct Access;
template <class Owner, class C, class T, T C::*M> struct Access<Owner, M> {
    using Value = T;
    static void* Address(AnyFunction, void* owner) {
        return &(static_cast<C&>(*static_cast<Owner*>(owner)).*M);
    }
    static bool Test(AnyFunction, const void* owner) {
        return static_cast<const C&>(*static_cast<const Owner*>(owner)).*M == 1;
    }
};
template <class Owner, class T, T* (*F)(Owner&)> struct Access<Owner, F> {
    using Value = T;
    static void* Address(AnyFunction, void* owner) { return F(*static_cast<Owner*>(owner)); }
};

template <auto M> struct OwnerOf;
template <class C, class T, T C::*M> struct OwnerOf<M> {
    using Type = C;
};
template <class O, class T, T* (*F)(O&)> struct OwnerOf<F> {
    using Type = O;
};

template <class Owner, class T> void* CallAddress(AnyFunction f, void* owner) {
    return reinterpret_cast<T* (*)(Owner&)>(f)(*static_cast<Owner*>(owner));
}
template <class Owner> bool CallTest(AnyFunction f, const void* owner) {
    return reinterpret_cast<bool (*)(const Owner&)>(f)(*static_cast<const Owner*>(owner));
}
template <class Owner, class R> bool CallStore(AnyFunction f, void* owner, double value) {
    auto store = reinterpret_cast<R (*)(Owner&, double)>(f);
    if constexpr (std::is_void_v<R>) {
        store(*static_cast<Owner*>(owner), value);
        return true;
    } else {
        return store(*static_cast<Owner*>(owner), value);
    }
}

template <class Owner, class R> double CallLoad(AnyFunction f, const void* owner) {
    const R value = reinterpret_cast<R (*)(const Owner&)>(f)(*static_cast<const Owner*>(owner));
    if constexpr (std::is_enum_v<R>) return static_cast<double>(static_cast<std::underlying_type_t<R>>(value));
    else return static_cast<double>(value);
}

template <class Owner> void CallWriteObject(AnyFunction f, void* owner, MyString& out, int& depth) {
    reinterpret_cast<void (*)(Owner&, MyString&, int&)>(f)(*static_cast<Owner*>(owner), out, depth);
}
template <class Owner> int CallReadObject(AnyFunction f, void* owner, const XMLSection* element, void* context) {
    return reinterpret_cast<int (*)(Owner&, const XMLSection*, void*)>(f)(*static_cast<Owner*>(owner), element,
                                                                         context);
}
template <class Owner>
void CallWriteTextObject(AnyFunction f, void* owner, std::ostream& out, double version) {
    reinterpret_cast<void (*)(Owner&, std::ostream&, double)>(f)(*static_cast<Owner*>(owner), out, version);
}
template <class Owner> int CallReadTextObject(AnyFunction f, void* owner, void* reader, double version) {
    return reinterpret_cast<int (*)(Owner&, void*, double)>(f)(*static_cast<Owner*>(owner), reader, version);
}

template <class Signature> struct MemberFrom;

} // namespace settings_detail

// A member reached from the table's owner.
struct SettingMember {
    void* (*reach)(settings_detail::AnyFunction, void* owner) = nullptr;
    settings_detail::AnyFunction function = nullptr; // the accessor of SettingAt
    SettingStorage storage = SettingStorage::None;
    const void* owner = nullptr;
    uint32_t capacity = 0; // WideChars: the array's size
    constexpr explicit operator bool() const { return reach != nullptr; }
    void* At(void* object) const { return reach && object ? reach(function, object) : nullptr; }
};

// A condition on the owner (the report's `reportWhen`).
struct SettingCondition {
    bool (*test)(settings_detail::AnyFunction, const void* owner) = nullptr;
    settings_detail::AnyFunction function = nullptr;
    const void* owner = nullptr;
    constexpr explicit operator bool() const { return test != nullptr; }
    bool Holds(const void* object) const { return test(function, object); }
};

// Stores a number read in any form in place of the plain assignment (limits,
// several members); false refuses the value.
struct SettingStorer {
    bool (*store)(settings_detail::AnyFunction, void* owner, double value) = nullptr;
    settings_detail::AnyFunction function = nullptr;
    const void* owner = nullptr;
    constexpr explicit operator bool() const { return store != nullptr; }
    bool Store(void* object, double value) const { return store(function, object, value); }
};

// Gives the number every form writes in place of the member's value (a
// mapping of codes, a value held elsewhere).
struct SettingLoader {
    double (*load)(settings_detail::AnyFunction, const void* owner) = nullptr;
    settings_detail::AnyFunction function = nullptr;
    SettingStorage storage = SettingStorage::None; // of the number given
    const void* owner = nullptr;
    constexpr explicit operator bool() const { return load != nullptr; }
    double Load(const void* object) const { return load(function, object); }
};

// An object nested in the XML form: an element holding an object that writes
// and reads its own elements (a vector of animated values, a colour).
struct SettingObject {
    void (*write)(settings_detail::AnyFunction, void* owner, MyString& out, int& depth) = nullptr;
    int (*read)(settings_detail::AnyFunction, void* owner, const XMLSection* element, void* context) = nullptr;
    settings_detail::AnyFunction writeFunction = nullptr;
    settings_detail::AnyFunction readFunction = nullptr;
    const void* owner = nullptr;
    constexpr explicit operator bool() const { return write != nullptr; }
};

// An object nested in the text form: the row's key on a line of its own,
// then the lines the object writes; read from the reader that the table's
// key line reader is given (after the key's line), in the owner's own terms.
struct SettingTextObject {
    void (*write)(settings_detail::AnyFunction, void* owner, std::ostream& out, double version) = nullptr;
    int (*read)(settings_detail::AnyFunction, void* owner, void* reader, double version) = nullptr;
    settings_detail::AnyFunction writeFunction = nullptr;
    settings_detail::AnyFunction readFunction = nullptr;
    const void* owner = nullptr;
    constexpr explicit operator bool() const { return write != nullptr; }
};

// The member M (a pointer to a data member, or a function `T* (Owner&)` at
// namespace scope) reached from an object of type Owner.
template <auto M, class Owner = typename settings_detail::OwnerOf<M>::Type>
inline constexpr SettingMember SettingField{
    &settings_detail::Access<Owner, M>::Address, nullptr,
    settings_detail::StorageOf<typename settings_detail::Access<Owner, M>::Value>(),
    &settings_detail::kOwnerTag<Owner>,
    settings_detail::CapacityOf<typename settings_detail::Access<Owner, M>::Value>()};

namespace settings_detail {
template <class Owner, class T> struct MemberFrom<T*(Owner&)> {
    static SettingMember Make(T* (*reach)(Owner&)) {
        return {&CallAddress<Owner, T>, reinterpret_cast<AnyFunction>(reach), StorageOf<T>(), &kOwnerTag<Owner>,
                CapacityOf<T>()};
    }
};
} // namespace settings_detail

// The member that a function `T* (Owner&)` gives (a lambda without captures
// too, also one declared inside a member function).
template <class F> SettingMember SettingAt(F reach) {
    return [](auto* function) {
        using Signature = std::remove_pointer_t<decltype(function)>;
        return settings_detail::MemberFrom<Signature>::Make(function);
    }(+reach);
}

// True while the flag member M (a pointer to a data member) is 1.
template <auto M, class Owner = typename settings_detail::OwnerOf<M>::Type>
inline constexpr SettingCondition SettingFlagIsOn{&settings_detail::Access<Owner, M>::Test, nullptr,
                                                  &settings_detail::kOwnerTag<Owner>};

// What a function `bool (const Owner&)` answers.
template <class Owner> SettingCondition SettingIf(bool (*test)(const Owner&)) {
    return {&settings_detail::CallTest<Owner>, reinterpret_cast<settings_detail::AnyFunction>(test),
            &settings_detail::kOwnerTag<Owner>};
}
template <class F> SettingCondition SettingIf(F test) {
    return SettingIf(+test);
}

// A function `void (Owner&, double)` or `bool (Owner&, double)` that stores.
template <class Owner, class R> SettingStorer SettingStore(R (*store)(Owner&, double)) {
    return {&settings_detail::CallStore<Owner, R>, reinterpret_cast<settings_detail::AnyFunction>(store),
            &settings_detail::kOwnerTag<Owner>};
}
template <class F> SettingStorer SettingStore(F store) {
    return SettingStore(+store);
}

// A function `T (const Owner&)` whose number is written (T a number, bool or
// an enumeration).
template <class Owner, class R> SettingLoader SettingLoad(R (*load)(const Owner&)) {
    return {&settings_detail::CallLoad<Owner, R>, reinterpret_cast<settings_detail::AnyFunction>(load),
            settings_detail::StorageOf<R>(), &settings_detail::kOwnerTag<Owner>};
}
template <class F> SettingLoader SettingLoad(F load) {
    return SettingLoad(+load);
}

// A nested object written by `void (Owner&, MyString& out, int& depth)` inside
// the row's element and read from it by `int (Owner&, const XMLSection*
// element, void* context)`, the context being the one the table's reader is
// given.
template <class Owner>
SettingObject SettingNested(void (*write)(Owner&, MyString&, int&), int (*read)(Owner&, const XMLSection*, void*)) {
    return {&settings_detail::CallWriteObject<Owner>, &settings_detail::CallReadObject<Owner>,
            reinterpret_cast<settings_detail::AnyFunction>(write), reinterpret_cast<settings_detail::AnyFunction>(read),
            &settings_detail::kOwnerTag<Owner>};
}
template <class W, class R> SettingObject SettingNested(W write, R read) {
    return SettingNested(+write, +read);
}

// A nested object of the text form written by `void (Owner&, std::ostream&
// out, double version)` after the row's key line and read by `int (Owner&,
// void* reader, double version)` (0: not read), the reader being the one the
// table's key line reader is given.
template <class Owner>
SettingTextObject SettingTextNested(void (*write)(Owner&, std::ostream&, double),
                                    int (*read)(Owner&, void*, double)) {
    return {&settings_detail::CallWriteTextObject<Owner>, &settings_detail::CallReadTextObject<Owner>,
            reinterpret_cast<settings_detail::AnyFunction>(write),
            reinterpret_cast<settings_detail::AnyFunction>(read), &settings_detail::kOwnerTag<Owner>};
}
template <class W, class R> SettingTextObject SettingTextNested(W write, R read) {
    return SettingTextNested(+write, +read);
}

// The versions of a file that every row exists in.
constexpr double kEverySettingsVersion = std::numeric_limits<double>::infinity();
// For readers that take a key whatever the version: every row, also those
// that later versions no longer have.
constexpr double kAnySettingsVersion = -std::numeric_limits<double>::infinity();

struct SettingRow {
    SettingMember value{};
    SettingKind kind = SettingKind::Value;
    // Choice: the names by number, ended by a null.
    const wchar_t* const* choices = nullptr;
    // A name read must match a choice's case too (else case is ignored).
    bool choicesMatchCase = false;
    // A choice is read by its name only (the first word of the value), never
    // by its number.
    bool choicesByNameOnly = false;
    // The name written for a number that no choice names (null: the number).
    const wchar_t* choiceUnknown = nullptr;
    // The first file version that has the key: written and read only from
    // that version on; and, when not 0, the first version without it.
    double since = 0.0;
    double until = 0.0;
    // The condition for writing the row in the text and XML forms (reading
    // takes the key whenever it is there).
    SettingCondition writeWhen{};

    // ---- Text form ----
    SettingText text = SettingText::None;
    const char* textKey = nullptr; // the key of a KeyLine
    // Another key read into the row (never written).
    const char* textAlias = nullptr;
    // For an owner's reader that takes its key lines in order: the line may
    // be missing, and a line of another key is then the next row's.
    bool textOptional = false;
    // The message when a key line's value does not read; null: a message
    // naming the key and the text.
    const wchar_t* textError = nullptr;
    // An older line form, read only: "key value", or with lineFlag
    // "key flag value" (both stored only when both read).
    const char* lineKey = nullptr;
    SettingMember lineFlag{};
    // A KeyLine row holding a nested object instead of a value (a row that
    // needs no member).
    SettingTextObject textObject{};

    // ---- XML form ----
    const wchar_t* xmlName = nullptr;
    bool xmlAttribute = false;        // an attribute of the object's element, not an element
    bool xmlCData = false;            // a string as a CDATA section
    const wchar_t* xmlFormat = nullptr; // a number's printf format instead of the kind's own
    // Read as `absentValue` (a string as empty) when the element is absent;
    // with xmlOmitAbsent the element is written only while the value differs
    // from it.
    bool resetWhenAbsent = false;
    double absentValue = 0.0;
    bool xmlOmitAbsent = false;
    // An int member: the element is written only while it is not 0; reading
    // sets it to whether the element was read (a nested object's element to
    // whether it is there).
    SettingMember xmlPresence{};
    // The element holds a nested object instead of a value (a row that needs
    // no member).
    SettingObject object{};

    // ---- Report ----
    // The line's format: %lg for a number (%d for an integer), %s for a flag
    // (TRUE or FALSE), a choice's name or a string; a line before it; the
    // condition for both.
    const wchar_t* reportFormat = nullptr;
    // Instead of a format, the line's text by the value: a flag's text for
    // 0, then for any other value; a choice's by its number (no line for a
    // number without a text). Ended by a null.
    const wchar_t* const* reportTexts = nullptr;
    const wchar_t* reportHeading = nullptr;
    SettingCondition reportWhen{};

    // ---- Scripting ----
    // The name, the position in the list (stable by that number, then by
    // table order) and the lower bound shown.
    const wchar_t* scriptName = nullptr;
    int scriptOrder = 0;
    const wchar_t* lowerBound = L"0.0";
    // A value with a use flag: the scripting value reads 0 unless the flag is
    // 1, and a value set turns the flag on exactly when it is not 0 (unless
    // the row's store does the storing).
    SettingMember useFlag{};

    // Stores a number read in any form in place of the assignment.
    SettingStorer store{};
    // Gives the number written in every form in place of the member's.
    SettingLoader load{};

    // Whether the key exists in a file of the version (every key at
    // kAnySettingsVersion).
    bool ExistsAt(double version) const {
        return version == kAnySettingsVersion || (since <= version && (until == 0.0 || version < until));
    }
};

// The answer of a key line reader.
enum class SettingLineResult : uint8_t {
    NotMine, // no row has the line's key
    Read,    // stored
    Bad,     // a row's key with a value that does not read: nothing stored, error set
};

// How a text is cut into key lines (ReadKeyLines).
struct SettingLineLimits {
    // The longest line in bytes, its line feed left out.
    size_t maxLine = std::numeric_limits<size_t>::max();
    // A longer line is cut there and read (else it ends the reading).
    bool cutLongLines = false;
    // A carriage return before the line feed goes with it.
    bool dropCarriageReturn = true;
};

// How the text form writes and reads numbers.
struct SettingTextStyle {
    // Significant digits of doubles and floats; -1: the stream's own format
    // (precision and flags), 6 where there is no stream. A double asked for
    // with 15 or more takes the shortest of 15, 16 and 17 digits that reads
    // back as the same double.
    int precision = -1;
    const char* lineEnd = "\r\n";
    // Reading a key line: a number is the first word after the key, read
    // only when it reads whole ("2x" does not read).
    bool wholeWords = false;
    // What a key line writes between its key and its value.
    char keySeparator = '\t';
};

// The untyped rows and forms; SettingsTable<Owner> is the way in.
class SettingsTableBase {
public:
    using Rows = std::vector<const SettingRow*>;

    const Rows& GetRows() const { return rows; }
    Rows::const_iterator begin() const { return rows.begin(); }
    Rows::const_iterator end() const { return rows.end(); }
    size_t size() const { return rows.size(); }
    bool empty() const { return rows.empty(); }
    const SettingRow* operator[](size_t i) const { return rows[i]; }
    // The first row with an XML name (compared exactly); null when none.
    const SettingRow* FindXmlRow(const wchar_t* xmlName) const;

protected:
    explicit SettingsTableBase(const void* ownerTag) : ownerTag(ownerTag) {}
    // Appends a row whose members are reached from this table's owner type;
    // a row of another owner type, or without a member, is a programming
    // error that throws std::logic_error in every build.
    void AddRow(const SettingRow& row);

    void WriteValues(void* owner, std::ostream& out, double version) const;
    void ReadValues(void* owner, std::istream& in, double version, std::vector<std::wstring>* errors) const;
    void WriteKeyLines(void* owner, std::ostream& out, double version, const SettingTextStyle& style) const;
    SettingLineResult ReadKeyLine(void* owner, const char* line, double version, std::wstring* error,
                                  const SettingTextStyle& style, void* reader) const;
    SettingLineResult ReadKeyLineOf(const SettingRow& row, void* owner, const char* line, std::wstring* error,
                                    const SettingTextStyle& style) const;
    SettingLineResult ReadOldLine(void* owner, const char* line) const;
    size_t ReadKeyLines(void* owner, const char*& text, const SettingLineLimits& limits,
                        const SettingTextStyle& style) const;
    void WriteXml(void* owner, MyString& out, int depth, double version) const;
    void WriteXmlAttributes(void* owner, MyString& out, double version) const;
    int ReadXml(void* owner, const XMLSection* section, double version, std::vector<std::wstring>* errors,
                void* context) const;
    void WriteReport(void* owner, MyArray<MyString*>& lines) const;
    int ListSettings(void* owner, ToolSettings* group) const;
    int GetOrSetSetting(void* owner, const wchar_t* name, MyString& value, int unknownAnswer) const;

    Rows rows;
    const void* ownerTag;
};

// The rows of one owner type with their forms. Writers and readers of the
// text form take a version and leave out the rows from later versions.
template <class Owner> class SettingsTable : public SettingsTableBase {
public:
    SettingsTable() : SettingsTableBase(&settings_detail::kOwnerTag<Owner>) {}
    // A table of the rows, in order.
    template <size_t N> explicit SettingsTable(const SettingRow (&table)[N]) : SettingsTable() { Add(table); }

    template <size_t N> SettingsTable& Add(const SettingRow (&table)[N]) {
        for (const SettingRow& row : table)
            AddRow(row);
        return *this;
    }
    SettingsTable& Add(const SettingRow& row) {
        AddRow(row);
        return *this;
    }

    // ---- Text form ----
    // A tab and the value of each Value row, in the stream's number format.
    void WriteValues(Owner& owner, std::ostream& out, double version = kEverySettingsVersion) const {
        SettingsTableBase::WriteValues(&owner, out, version);
    }
    // The next white-space separated word for each Value row; a word that
    // does not read is used up and leaves its member unchanged.
    void ReadValues(Owner& owner, std::istream& in, double version = kEverySettingsVersion,
                    std::vector<std::wstring>* errors = nullptr) const {
        SettingsTableBase::ReadValues(&owner, in, version, errors);
    }
    // "key TAB value" and the line end for each KeyLine row; strings quoted.
    void WriteKeyLines(Owner& owner, std::ostream& out, double version = kEverySettingsVersion,
                       const SettingTextStyle& style = {}) const {
        SettingsTableBase::WriteKeyLines(&owner, out, version, style);
    }
    // A line "key value" of any KeyLine row; a nested object's row reads the
    // object from `reader` (Bad without one, or when the object does not
    // read).
    SettingLineResult ReadKeyLine(Owner& owner, const char* line, double version = kEverySettingsVersion,
                                  std::wstring* error = nullptr, const SettingTextStyle& style = {},
                                  void* reader = nullptr) const {
        return SettingsTableBase::ReadKeyLine(&owner, line, version, error, style, reader);
    }
    // A line "key value" of one row of this table, for readers that take the
    // key lines in order: NotMine when the line's key is not the row's.
    SettingLineResult ReadKeyLineOf(const SettingRow& row, Owner& owner, const char* line,
                                    const SettingTextStyle& style = {}, std::wstring* error = nullptr) const {
        return SettingsTableBase::ReadKeyLineOf(row, &owner, line, error, style);
    }
    // A line of the older line form (lineKey): every row of the key reads
    // the line; a value that does not read is skipped.
    SettingLineResult ReadOldLine(Owner& owner, const char* line) const {
        return SettingsTableBase::ReadOldLine(&owner, line);
    }

    // The key lines of a text, one after the other from its start, until a
    // line that no row has (an empty one too), a line the limits end on, or
    // the end of the text; a value that does not read leaves its member as it
    // was and the reading goes on. `text` moves past the lines read and the
    // line that ended the reading; the number of lines read.
    size_t ReadKeyLines(Owner& owner, const char*& text, const SettingLineLimits& limits = {},
                        const SettingTextStyle& style = {}) const {
        return SettingsTableBase::ReadKeyLines(&owner, text, limits, style);
    }

    // ---- XML form ----
    // An element per row with an XML name (attributes left out), at depth.
    void WriteXml(Owner& owner, MyString& out, int depth, double version = kEverySettingsVersion) const {
        SettingsTableBase::WriteXml(&owner, out, depth, version);
    }
    // " name=\"value\"" per attribute row, to go inside the object's start tag.
    void WriteXmlAttributes(Owner& owner, MyString& out, double version = kEverySettingsVersion) const {
        SettingsTableBase::WriteXmlAttributes(&owner, out, version);
    }
    // The elements and attributes of the section; the number of values that
    // did not read (each with its message in `errors`: the row's text-form
    // message, when it has one, followed by the key and the text). Nested
    // objects are read with the context.
    int ReadXml(Owner& owner, const XMLSection* section, double version = kEverySettingsVersion,
                std::vector<std::wstring>* errors = nullptr, void* context = nullptr) const {
        return SettingsTableBase::ReadXml(&owner, section, version, errors, context);
    }

    // ---- Report ----
    void WriteReport(Owner& owner, MyArray<MyString*>& lines) const { SettingsTableBase::WriteReport(&owner, lines); }

    // ---- Scripting ----
    // A "double" setting per scripting row (value "%.15lg", "lowerbound"
    // property); 1, or 0 without a group.
    int ListSettings(Owner& owner, ToolSettings* group) const { return SettingsTableBase::ListSettings(&owner, group); }
    // An empty value gets the setting's value, else the value is set (a text
    // that is no number changes nothing): 1; 0 when the row's store refuses
    // the value; unknownAnswer when no row has the name.
    int GetOrSetSetting(Owner& owner, const wchar_t* name, MyString& value, int unknownAnswer = 0) const {
        return SettingsTableBase::GetOrSetSetting(&owner, name, value, unknownAnswer);
    }
};

// The value of a row's member as a number (a string reads 0) and storing a
// number into it (through the row's store when it has one; false when
// refused or the member is a string).
double GetSettingNumber(const SettingRow& row, void* owner);
bool SetSettingNumber(const SettingRow& row, void* owner, double value);
template <class Owner> double GetSettingNumber(const SettingRow& row, Owner& owner) {
    return GetSettingNumber(row, static_cast<void*>(&owner));
}
template <class Owner> bool SetSettingNumber(const SettingRow& row, Owner& owner, double value) {
    return SetSettingNumber(row, static_cast<void*>(&owner), value);
}

// "Cannot read "<text>" as the value of <name>": the message of a value that
// does not read, for readers that check a value themselves.
std::wstring SettingValueError(const std::wstring& name, const std::wstring& text);

// Adds a line to a report; the list takes it, or it is deleted when the list
// cannot grow.
void AddReportLine(MyArray<MyString*>& lines, MyString* line);
