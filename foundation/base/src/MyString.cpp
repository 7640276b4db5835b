// The wide string: construction, assignment, appending, comparison,
// extraction, search, editing, formatting and narrow conversions.
#include "foundation/MyString.h"

#include <cstdarg>
#include <climits>
#include <cwchar>
#include <functional>
#include <string>

#include "platform/format.h"
#include "platform/text.h"

namespace {

constexpr int kStringGrowBy = 16;

bool IsWhite(wchar_t c) { return c == L'\t' || c == L'\n' || c == L'\r' || c == L' '; }

// The string's own case rule (CompareNoCase, MakeLower): A to Z only, as the
// C run time's wide functions fold in the C locale. Names compared elsewhere
// use the platform's one rule (platform::CompareNoCase).
wchar_t FoldCase(wchar_t c) { return (c >= L'A' && c <= L'Z') ? wchar_t(c - L'A' + L'a') : c; }

// A nonzero utf8 selects UTF-8, zero selects code page 1252. The length is passed in, so the bytes
// need no terminator.
std::wstring DecodeNarrow(const char* text, size_t bytes, int utf8) {
    std::string_view view(text, bytes);
    return utf8 ? platform::Utf8ToWide(view) : platform::Cp1252ToWide(view);
}

// Returned by StoreNarrow when it has no block to give, so that callers get an empty text instead
// of null. All strings share it: it must stay zero and must not be freed.
char g_emptyNarrow[1] = {0};

}  // namespace

// ---------------------------------------------------------------------------
// Construction

void MyString::InitEmpty() {
    growBy = kStringGrowBy;
    growGeometrically = true;
    // count includes the terminator, so an empty text has count 1 and length 0. The code below
    // relies on this when it takes count - 1 as the terminator's index.
    if (Reallocate(kStringGrowBy)) {
        items[0] = 0;
        count = 1;
    }
    KeepLength(0);
}

MyString::MyString() { InitEmpty(); }

MyString::MyString(const wchar_t* text) {
    InitEmpty();
    AssignWide(text);
}

MyString::MyString(const MyString& other) : MyArray<wchar_t>() {
    InitEmpty();
    if (other.items && other.count > 0) CopyAt(&other, 0);
}

MyString::MyString(const MyString* other) {
    InitEmpty();
    if (other && other != this && other->items && other->count > 0) CopyAt(other, 0);
}

// The flag is set in the initializer list because AssignNarrow decodes by it.
MyString::MyString(const char* text, int utf8Flag) : utf8(utf8Flag ? 1 : 0) {
    InitEmpty();
    AssignNarrow(text);
}

MyString::~MyString() {
    std::free(narrowCopy);
    narrowCopy = nullptr;
}

// ---------------------------------------------------------------------------
// Helpers

void MyString::Remeasure() {
    // The scan stops at count, so a block whose terminator was overwritten is not read past its
    // elements.
    KeepLength(items && count > 0 ? (int)::wcsnlen(items, (size_t)count) : 0);
}

// The array copy moves raw elements and the text may end before the last of them, so the length is
// measured afresh.
int MyString::CopyAt(const MyArray<wchar_t>* other, int index) {
    const int copied = MyArray<wchar_t>::CopyAt(other, index);
    Remeasure();
    return copied;
}

int MyString::SetCount(int n) {
    const int result = SetSize(n);
    Remeasure();
    return result;
}

// Tells whether a text handed in is part of this string's own block, which a resize could free.
// The std::less function objects give a defined order even for pointers into unrelated blocks,
// where the plain operators do not.
bool MyString::PointsIntoBlock(const wchar_t* p) const {
    if (!items || !p) return false;
    std::less_equal<const wchar_t*> le;
    std::less<const wchar_t*> lt;
    return le(items, p) && lt(p, items + capacity + 1);
}

// Gives the element count for base characters plus n more plus the terminator, so 3 and 4 give 8,
// or -1 when that would not fit an int. base is tested first, so the subtraction cannot wrap.
int MyString::CountWith(size_t base, size_t n) {
    constexpr size_t kMostCount = (size_t)INT_MAX - 1;
    if (base >= kMostCount || n >= kMostCount - base) return -1;
    return (int)(base + n + 1);
}

bool MyString::SetText(const wchar_t* text, size_t n) {
    if (CountWith(0, n) < 0) return false;
    // Resizing may move or free the block the text lies in, so such a text is copied out first.
    // The copy lies outside the block, so the second call goes straight through.
    if (PointsIntoBlock(text)) {
        std::wstring copy(text, n);
        return SetText(copy.data(), n);
    }
    if (!SetSize((int)n + 1)) {
        Remeasure();
        return false;
    }
    if (n > 0) std::wmemcpy(items, text, n);
    items[n] = 0;
    Remeasure();
    return true;
}

// Returns the index where the new characters start, or -1 on failure. They overwrite the old
// terminator: "abc" has count 4, so two more go to indexes 3 and 4, the new terminator to 5, and
// count becomes 6.
int MyString::AppendUnits(const wchar_t* text, size_t n) {
    const int base = count > 0 ? count - 1 : 0;
    const int newCount = CountWith((size_t)base, n);
    if (newCount < 0) return -1;
    if (PointsIntoBlock(text)) {
        std::wstring copy(text, n);
        return AppendUnits(copy.data(), n);
    }
    // Read before the block changes, since it decides below whether the text really ended at the
    // old terminator.
    int length = KnownLength();
    if (!EnsureCapacity(newCount)) {
        Remeasure();
        return -1;
    }
    if (n > 0) std::wmemcpy(items + base, text, n);
    items[base + n] = 0;
    count = newCount;
    // The text grows only when it ended at the old terminator; an embedded
    // NUL before it still ends it.
    if (length == base)
        KeepLength(base + (int)::wcsnlen(text, n));
    else if (length >= 0)
        KeepLength(length);
    else
        Remeasure();
    return base;
}

// ---------------------------------------------------------------------------
// Assignment

MyString& MyString::Assign(const MyString& other) {
    // Assigning from itself or from a string without a block leaves this text as it is. The narrow
    // encoding is taken over only once the copy has succeeded.
    if (&other == this || !other.items || other.count <= 0) return *this;
    if (CopyAt(&other, 0)) utf8 = other.utf8;
    return *this;
}

void MyString::AssignWide(const wchar_t* text) {
    // A null text changes nothing; it does not clear the string.
    if (!text) return;
    SetText(text, std::wcslen(text));
}

void MyString::AssignNarrow(const char* text) {
    if (!text) return;
    size_t bytes = std::strlen(text);
    if (bytes > (size_t)INT_MAX - 2) return;
    std::wstring wide = DecodeNarrow(text, bytes, utf8);
    // Room is made for one unit per byte, as neither encoding decodes to more units than bytes.
    // The count is then cut to what was decoded: the two UTF-8 bytes of an accented letter give
    // count 3 here and 2 at the end.
    if (!SetSize((int)bytes + 1)) {
        Remeasure();
        return;
    }
    int units = (int)wide.size();
    if (units > (int)bytes) units = (int)bytes;  // never happens for UTF-8 or 1252
    if (units > 0) std::wmemcpy(items, wide.data(), units);
    items[units] = 0;
    SetSize(units + 1);
    Remeasure();
}

void MyString::AssignNarrowChar(char c) {
    if (c == 0) {
        SetText(L"", 0);
        return;
    }
    // The byte is decoded on its own, so with utf8 set only an ASCII byte is a complete character.
    char text[2] = {c, 0};
    AssignNarrow(text);
}

// ---------------------------------------------------------------------------
// Appending

void MyString::AppendChar(wchar_t c) {
    // Without a block there is no terminator to overwrite, so the character and a new terminator
    // are both added.
    if (count <= 0 || !items) {
        if (Add(c) >= 0) Add(0);
        Remeasure();
        return;
    }
    int length = KnownLength();
    if (length < 0) {
        Remeasure();
        length = knownLength;
    }
    const int base = count - 1;
    // Room for the new terminator is secured before the old one is overwritten. If it cannot be
    // had, the text is still whole and terminated.
    if (count == capacity && !Reallocate(Target(count + 1))) {
        KeepLength(length);
        return;
    }
    items[count - 1] = c;
    if (Add(0) < 0) {
        Remeasure();
        return;
    }
    // A NUL appended is embedded: the text ends where it did.
    KeepLength(length == base && c != 0 ? length + 1 : length);
}

// Returns the index where the appended text starts, or -1 on failure. 0 means either that there
// was nothing to append or that the text went into an empty string.
int MyString::AppendWide(const wchar_t* text) {
    if (!text || !*text) return 0;
    return AppendUnits(text, std::wcslen(text));
}

int MyString::AppendNarrowChar(char c) {
    char text[2] = {c, 0};
    std::wstring wide = DecodeNarrow(text, c ? 1 : 0, utf8);
    if (wide.empty()) return 0;
    return AppendWide(wide.c_str());
}

int MyString::AppendNarrow(const char* text) {
    if (!text) return 0;
    // Decoded with this string's own flag, so Append changes no encoding even where it takes over
    // the flag of the other string.
    MyString converted(text, utf8);
    return Append(converted);
}

// Returns the other string's count with its terminator, so appending "ab" gives 3; 0 when the
// other has no block, -1 on failure.
int MyString::Append(const MyString& other) {
    if (!other.items || other.count <= 0) return 0;
    int n = other.count;
    if (count <= 0 || !items) {
        // A copy of the other; a string that cannot take it keeps no block.
        const int flag = other.utf8;
        if (!CopyAt(&other, 0)) return -1;
        utf8 = flag;
        return n;
    }
    // Every element before the last is passed on, embedded NULs included. Appending a string to
    // itself works because AppendUnits copies a text from its own block first.
    return AppendUnits(other.items, (size_t)n - 1) < 0 ? -1 : n;
}

// ---------------------------------------------------------------------------
// Comparison

int MyString::Compare(const MyString& other) const {
    // A string without a block compares as 1 with everything, even with another such string, so
    // this order is not symmetric there.
    if (!items || !other.items) return 1;
    return std::wcscmp(items, other.items);
}

int MyString::CompareWide(const wchar_t* text) const {
    if (!items || !text) return 1;
    return std::wcscmp(items, text);
}

int MyString::CompareNoCase(const wchar_t* text) const {
    if (!items || !text) return 1;
    const wchar_t* a = items;
    const wchar_t* b = text;
    for (;; ++a, ++b) {
        wchar_t ca = FoldCase(*a);
        wchar_t cb = FoldCase(*b);
        if (ca != cb) return ca < cb ? -1 : 1;
        if (ca == 0) return 0;
    }
}

// A text that is null equals nothing, not even another null one, and MyStringDiffers then gives 1.
int MyStringEquals(const MyString& a, const MyString& b) {
    if (!a.GetString() || !b.GetString()) return 0;
    return std::wcscmp(a.GetString(), b.GetString()) == 0 ? 1 : 0;
}

int MyStringEqualsWide(const MyString& a, const wchar_t* b) {
    if (!a.GetString() || !b) return 0;
    return std::wcscmp(a.GetString(), b) == 0 ? 1 : 0;
}

int MyStringDiffers(const MyString& a, const MyString& b) { return MyStringEquals(a, b) ? 0 : 1; }

int MyStringDiffersWide(const MyString& a, const wchar_t* b) { return MyStringEqualsWide(a, b) ? 0 : 1; }

// ---------------------------------------------------------------------------
// Extraction. A result written into the string itself is built in a
// temporary first, so the source text is never overwritten while it is read.

void MyString::WriteResult(MyString& out, const wchar_t* text, int n) const {
    // The text usually points into this string's block, hence the temporary. Assign also brings
    // the temporary's encoding flag along, so the string's own flag is saved and put back.
    if (&out == this) {
        MyString result;
        result.SetText(text, n);
        MyString& self = const_cast<MyString&>(*this);
        int flag = utf8;
        self.Assign(result);
        self.utf8 = flag;  // the string keeps its own narrow encoding
        return;
    }
    out.SetText(text, n);
}

// A negative start becomes 0 without shortening n, so Mid(-2, 3) gives the first three characters.
// A range past the end is cut: start 4 and n 10 on "abcdef" give "ef".
void MyString::Mid(int start, int n, MyString& out) const {
    int len = GetLength();
    if (start < 0) start = 0;
    if (start >= len || n <= 0) {
        WriteResult(out, L"", 0);
        return;
    }
    // Added in 64 bits, so that a huge n meaning "to the end" does not overflow.
    long long end = (long long)start + n;
    if (end > len) end = len;
    WriteResult(out, items + start, (int)(end - start));
}

void MyString::MidFrom(int start, MyString& out) {
    int len = GetLength();
    if (start < 0) start = 0;
    if (start >= len) {
        WriteResult(out, L"", 0);
        return;
    }
    WriteResult(out, items + start, len - start);
}

void MyString::Left(int n, MyString& out) {
    int len = GetLength();
    if (n < 0) n = 0;
    if (n > len) n = len;
    // Without a block the length is 0, so n is 0 as well and the empty literal is enough.
    WriteResult(out, items ? items : L"", n);
}

void MyString::Right(int n, MyString& out) {
    int len = GetLength();
    if (n < 0) n = 0;
    if (n > len) n = len;
    // For "abcde" and n 2 the copy starts at index 3 and gives "de".
    WriteResult(out, items ? items + len - n : L"", n);
}

// When the character is absent, returns 0 and leaves out untouched. A NUL is found at the end of
// the text, so it gives the whole text and 1.
int MyString::LeftOfChar(wchar_t c, MyString& out) const {
    int i = FindChar(c);
    if (i < 0) return 0;
    WriteResult(out, items, i);
    return 1;
}

int MyString::RightOfChar(wchar_t c, MyString& out) const {
    int i = FindChar(c);
    if (i < 0) return 0;
    int len = GetLength();
    // A search for NUL finds the index after the last character; from then stays there instead of
    // stepping past the terminator, and the result is empty.
    int from = i < len ? i + 1 : len;
    WriteResult(out, items + from, len - from);
    return 1;
}

// ---------------------------------------------------------------------------
// Trimming and case

void MyString::TrimRight() {
    if (!items || count <= 0) return;
    int len = GetLength();
    while (len > 0 && IsWhite(items[len - 1])) --len;
    // The text is cut in place by moving the terminator and the count; the block is kept. Elements
    // behind an embedded NUL are dropped too.
    items[len] = 0;
    count = len + 1;
    KeepLength(len);
}

void MyString::TrimLeft() {
    int len = GetLength();
    int i = 0;
    while (i < len && IsWhite(items[i])) ++i;
    if (i == len) {
        // Nothing but white space is left, so the string gets a new block here; pointers into the
        // old one are no longer valid.
        Empty();
        return;
    }
    if (i == 0) return;
    WriteResult(*this, items + i, len - i);
}

void MyString::Trim() {
    // Cutting the right end first spares TrimLeft from copying white space that would be dropped
    // anyway.
    TrimRight();
    TrimLeft();
}

// Folds in place and returns the string's own block, not a copy. No character folds to NUL, so the
// length stays valid.
wchar_t* MyString::MakeLower() {
    if (!items) return nullptr;
    int len = GetLength();
    for (int i = 0; i < len; ++i) items[i] = FoldCase(items[i]);
    return items;
}

// ---------------------------------------------------------------------------
// Search

int MyString::FindChar(wchar_t c) const {
    if (!items) return -1;
    int len = GetLength();
    // A NUL counts as found at the terminator, as with wcschr. LeftOfChar and RightOfChar build on
    // this.
    if (c == 0) return len;
    for (int i = 0; i < len; ++i) {
        if (items[i] == c) return i;
    }
    return -1;
}

// There is no special case for NUL here: unlike FindChar, this gives -1 for it.
int MyString::FindLastChar(wchar_t c) const {
    if (!items) return -1;
    int len = GetLength();
    for (int i = len - 1; i >= 0; --i) {
        if (items[i] == c) return i;
    }
    return -1;
}

int MyString::FindCharFrom(wchar_t c, int start) const {
    int len = GetLength();
    if (!items || start >= len) return -1;
    if (start < 0) start = 0;
    for (int i = start; i < len; ++i) {
        if (items[i] == c) return i;
    }
    return -1;
}

int MyString::Find(const wchar_t* text) const { return FindFrom(text, 0); }

int MyString::FindFrom(const wchar_t* text, int start) const {
    if (!items || !text) return -1;
    int len = GetLength();
    if (start < 0) start = 0;
    // An empty text is found at start itself, up to and including the end: in "abc" start 3 gives
    // 3 and start 4 gives -1.
    if (!*text) return start <= len ? start : -1;
    if (start >= len) return -1;
    std::wstring_view hay(items, len);
    size_t at = hay.find(text, (size_t)start);
    return at == std::wstring_view::npos ? -1 : (int)at;
}

int MyString::FindOneOf(const wchar_t* set) const {
    if (!items || !set) return -1;
    int len = GetLength();
    // The loop stops before the terminator, because wcschr would match a NUL with the end of the
    // set.
    for (int i = 0; i < len; ++i) {
        if (std::wcschr(set, items[i])) return i;
    }
    return -1;
}

// ---------------------------------------------------------------------------
// Editing

int MyString::ReplaceChar(wchar_t from, wchar_t to) {
    if (!items) return 0;
    int len = GetLength();
    int replaced = 0;
    for (int i = 0; i < len; ++i) {
        if (items[i] == from) {
            items[i] = to;
            ++replaced;
        }
    }
    // Writing NULs shortens the text to the first of them while count stays. Replacing the commas
    // of "a,b,c" by NUL returns 2 and leaves length 1.
    if (to == 0 && replaced > 0) Remeasure();
    return replaced;
}

// Returns the number of replacements, or 0 with the text unchanged when nothing matches or the
// result does not fit. A null replacement deletes each match.
int MyString::Replace(const wchar_t* sought, const wchar_t* replacement) {
    if (!items || !sought || !*sought) return 0;
    int len = GetLength();
    if (len == 0) return 0;
    std::wstring_view text(items, len);
    std::wstring_view s(sought);
    std::wstring_view r(replacement ? replacement : L"");
    size_t at = text.find(s);
    if (at == std::wstring_view::npos) return 0;
    // The result is built apart from the block, so both arguments may point into this string.
    std::wstring result;
    size_t from = 0;
    int replaced = 0;
    while (at != std::wstring_view::npos) {
        result.append(text.substr(from, at - from));
        result.append(r);
        ++replaced;
        // The search goes on behind the match in the old text, so inserted text is never searched:
        // replacing "aa" by "b" in "aaa" gives "ba" and 1.
        from = at + s.size();
        at = from < text.size() ? text.find(s, from) : std::wstring_view::npos;
    }
    result.append(text.substr(from));
    if (CountWith(0, result.size()) < 0) return 0;
    // The result replaces the text without giving back memory.
    MyString temp;
    if (!temp.SetText(result.data(), result.size()) || !CopyAt(&temp, 0)) return 0;
    return replaced;
}

// Returns the position as passed plus the number of characters inserted, or just the position when
// nothing was inserted. Only the place of insertion is clamped to the text.
int MyString::Insert(int position, const wchar_t* text) {
    if (!text) return position;
    int len = GetLength();
    int p = position < 0 ? 0 : (position > len ? len : position);
    const size_t n = std::wcslen(text);
    if (CountWith((size_t)len, n) < 0) return position;
    std::wstring result(items ? items : L"", p);
    result.append(text, n);
    if (items) result.append(items + p, len - p);
    if (!SetText(result.data(), result.size())) return position;
    return position + (int)n;
}

int MyString::InsertAt(int position, wchar_t c) {
    wchar_t text[2] = {c, 0};
    // A NUL would make an empty text for Insert, so it inserts nothing.
    if (c == 0) return position;
    return Insert(position, text);
}

int MyString::Delete(int position, int n) {
    if (n < 0 || !items) return position;
    int len = GetLength();
    int p = position < 0 ? 0 : (position > len ? len : position);
    // The end is formed in 64 bits and then cut to the length. For "abcdef", position 2 and n 3
    // keep "ab" and "f".
    long long e = (long long)p + n;
    if (e > len) e = len;
    std::wstring result(items, p);
    result.append(items + e, len - (int)e);
    SetText(result.data(), result.size());
    return position;
}

// ---------------------------------------------------------------------------
// Formatting

void MyString::Format(const wchar_t* format, ...) {
    if (!format) return;
    va_list args;
    va_start(args, format);
    try {
        // The whole text is formatted before the block is touched, so an argument may be this
        // string's own text.
        std::wstring text = platform::VFormatW(format, args);
        // The text ends at its first NUL, as an assigned text does.
        const size_t n = std::wcslen(text.c_str());
        if (CountWith(0, n) < 0)
            AssignWide(L"error");
        else
            SetText(text.c_str(), n);
    } catch (const std::exception&) {
        // A formatting that throws leaves the word "error" as the text instead of letting the
        // exception out. Control then still reaches va_end.
        AssignWide(L"error");
    }
    va_end(args);
}

// ---------------------------------------------------------------------------
// Narrow conversions

char* MyString::StoreNarrow(const char* bytes, size_t size) {
    // The returned block belongs to the string and is shared by ToUtf8 and ToAnsi: the next
    // conversion overwrites or frees it, and the destructor frees it. Callers must copy what they
    // want to keep.
    size_t len = (size_t)GetLength();
    // Four bytes per character are reserved, so length 10 asks for 41 bytes, and more if the
    // result needs it. The block only grows, so repeated conversions of similar texts reuse it.
    size_t needed = 4 * len + 1;
    if (size + 1 > needed) needed = size + 1;
    if (needed > (size_t)INT_MAX) return g_emptyNarrow;
    if (!narrowCopy || (size_t)narrowSize < needed) {
        std::free(narrowCopy);
        // Set to 0 before the allocation, so that a failure leaves a null block with size 0 and
        // the next call tries again.
        narrowSize = 0;
        narrowCopy = static_cast<char*>(std::malloc(needed));
        if (!narrowCopy) return g_emptyNarrow;
        narrowSize = (int)needed;
    }
    if (size > 0) std::memcpy(narrowCopy, bytes, size);
    narrowCopy[size] = 0;
    return narrowCopy;
}

char* MyString::ToUtf8() {
    std::string bytes = platform::WideToUtf8(std::wstring_view(items ? items : L"", GetLength()));
    return StoreNarrow(bytes.data(), bytes.size());
}

char* MyString::ToAnsi() {
    std::string bytes = platform::WideToCp1252(std::wstring_view(items ? items : L"", GetLength()));
    return StoreNarrow(bytes.data(), bytes.size());
}

// ---------------------------------------------------------------------------
// Raw access

int MyString::GetLength() const {
    if (!items || count <= 0) return 0;
    // A negative value means the length is not known, as after GetBuffer, and the text is then
    // measured.
    const int length = KnownLength();
    if (length >= 0) return length;
    // The text ends at its first NUL; a terminator overwritten by SetAt ends
    // it at the count, never beyond the block.
    return (int)::wcsnlen(items, (size_t)count);
}

int MyString::IsEmpty() const { return (!items || GetLength() == 0) ? 1 : 0; }

int MyString::SetAt(int index, wchar_t c) {
    // An index outside the elements changes nothing and returns the last index. The terminator's
    // own index is allowed.
    if (index < 0 || index > count - 1 || !items) return count - 1;
    const int length = KnownLength();
    items[index] = c;
    if (length < 0 || (c == 0 && index < length)) {
        // A NUL inside the text ends it there, but count and the characters behind it stay. In
        // "hello", SetAt(2, 0) gives length 2; writing an l back at 2 finds the rest again and
        // gives length 5.
        KeepLength(length < 0 ? (int)::wcsnlen(items, (size_t)count) : index);
    } else if (c != 0 && index == length) {
        // The terminator is overwritten: the text runs on to the next NUL.
        KeepLength(index + (int)::wcsnlen(items + index, (size_t)(count - index)));
    }
    return index;
}

wchar_t* MyString::GetBuffer(int n) {
    if (!items) return nullptr;
    // The caller writes the text: it is measured again until the string's
    // own operations set it.
    knownLength = -1;
    // The present block is large enough in elements, counting the terminator, and is handed out as
    // it is.
    if (count >= n) return items;
    wchar_t* block = static_cast<wchar_t*>(std::malloc(sizeof(wchar_t) * ((size_t)n + 1)));
    if (!block) return nullptr;
    std::wmemcpy(block, items, count);
    // Everything behind the old text is zeroed, including the extra element at index n. With "abc"
    // and n 10, four elements are copied and seven cleared, so the text is terminated before the
    // caller writes.
    std::wmemset(block + count, 0, (size_t)n + 1 - count);
    // A block the string does not own is left to its owner; the new one is always owned.
    if (ownsItems) std::free(items);
    items = block;
    ownsItems = 1;
    count = n;
    capacity = n;
    return items;
}

void MyString::Empty() {
    if (ownsItems && items) std::free(items);
    items = nullptr;
    ownsItems = 1;
    // Cleared before Reallocate, so the new block starts with nothing to carry over. If no memory
    // is had, the string stays without a block, which GetLength and IsEmpty treat as empty.
    capacity = 0;
    count = 0;
    if (Reallocate(Target(1))) {
        items[0] = 0;
        count = 1;
    }
    Remeasure();
}
