// The system's wide string.
//
// A MyString is a MyArray<wchar_t> kept NUL-terminated: its count includes
// the terminator (an empty string has count 1), it grows in steps of 16
// characters and at least by half its capacity at a time (so appending
// character by character costs linear time), and a new string has a block
// of 17 characters. wchar_t holds
// whole code points (UTF-32), so lengths and positions count characters.
//
// One flag per string chooses the narrow encoding for conversions in both
// directions: UTF-8 (1, the default) or the "ANSI" code page 1252 (0). The
// string keeps one cached narrow copy; a pointer from ToUtf8/ToAnsi stays
// valid until the next conversion of the same string or its destruction.
//
// The string knows its length while its own operations change it, so that
// GetLength (and every operation that measures the text) costs no scan of
// the text; the array's own operations, which change the block or the
// count, and a buffer handed out by GetBuffer make it measure the text
// again. Elements are read through the string; they are written through
// its operations (SetAt, GetBuffer and the editing operations).
//
// Results of text operations go into a caller's MyString; positions are
// character indices from 0 and "not found" is -1. Nothing throws. A text
// whose count would pass the largest count of an array (CountWith) is not
// taken: the string stays as it was and the operation says so.
// White space for trimming is exactly tab, line feed, carriage return and
// space. Case operations fold the letters A to Z only.
#pragma once

#include "foundation/MyArray.h"

class MyString : public MyArray<wchar_t> {
public:
    MyString();
    // A copy of a NUL-terminated wide text; null gives the empty string.
    MyString(const wchar_t* text);
    // Copies the other's characters; the UTF-8 flag stays 1.
    MyString(const MyString& other);
    // As the copy; a null pointer, the string itself or a source without a
    // block but with a positive count give the empty string.
    explicit MyString(const MyString* other);
    // Decodes a narrow text: UTF-8 when utf8 is 1, code page 1252 when 0. The
    // flag is kept for later conversions. Null gives the empty string.
    MyString(const char* text, int utf8);
    ~MyString() override;

    MyString& operator=(const MyString& other) { return Assign(other); }

    // Assignment.
    MyString& Assign(const MyString& other);  // copies the UTF-8 flag too
    void Copy(const MyString& other) { Assign(other); }
    void AssignWide(const wchar_t* text);     // null, or a text that does not fit, changes nothing
    void AssignNarrow(const char* text);      // null changes nothing
    void AssignNarrowChar(char c);            // NUL gives the empty string

    // Appending, from the terminator on. -1 when the text was not added (it
    // does not fit, or no block could be had); the string is then unchanged.
    void AppendChar(wchar_t c);  // a NUL character adds an embedded NUL
    int AppendWide(const wchar_t* text);  // start index; 0 for an empty or null text
    int AppendNarrowChar(char c);
    int AppendNarrow(const char* text);
    int Append(const MyString& other);  // the other's count

    // The count of a text of base characters followed by n more, with its
    // terminator; -1 when it passes the largest count of an array
    // (INT_MAX - 1).
    static int CountWith(size_t base, size_t n);

    // Comparison: negative, 0 or positive; 1 when a side is missing.
    int Compare(const MyString& other) const;
    int CompareWide(const wchar_t* text) const;
    int CompareNoCase(const wchar_t* text) const;

    // Extraction into out (count = length + 1).
    void Mid(int start, int n, MyString& out) const;
    void MidFrom(int start, MyString& out);
    void Left(int n, MyString& out);
    void Right(int n, MyString& out);
    int LeftOfChar(wchar_t c, MyString& out) const;   // 0: c absent, out unchanged
    int RightOfChar(wchar_t c, MyString& out) const;  // 0: c absent, out unchanged

    // Trimming, case, search and editing.
    void TrimRight();
    void TrimLeft();
    void Trim();
    wchar_t* MakeLower();
    int FindChar(wchar_t c) const;
    int FindLastChar(wchar_t c) const;
    int FindCharFrom(wchar_t c, int start) const;
    int Find(const wchar_t* text) const;
    int FindFrom(const wchar_t* text, int start) const;
    int FindOneOf(const wchar_t* set) const;
    int ReplaceChar(wchar_t from, wchar_t to);
    // The number of replacements; 0, the text unchanged, when the result
    // would not fit.
    int Replace(const wchar_t* sought, const wchar_t* replacement);
    // The position after the inserted text; the position itself, the text
    // unchanged, for a null text or a result that would not fit.
    int Insert(int position, const wchar_t* text);
    int InsertAt(int position, wchar_t c);
    int Delete(int position, int n);

    // printf-style formatting through the platform formatter (wide format:
    // %s takes a wide string); replaces the text. A format that fails, or
    // whose result would not fit, gives the text "error".
    void Format(const wchar_t* format, ...);

    // Narrow copies held by the string.
    char* ToUtf8();
    char* ToAnsi();

    // Raw access. The elements are read through the string; the array's
    // writable accessors are not the string's.
    const wchar_t& operator[](int i) const { return items[i]; }
    const wchar_t* GetData() const { return items; }
    // The array's copy into the block, keeping the length known.
    int CopyAt(const MyArray<wchar_t>* other, int index);
    int CopyAt(const MyArray<wchar_t>& other, int index) { return CopyAt(&other, index); }
    const wchar_t* GetString() const { return items; }
    // The text, never null: an empty text for a string without a block.
    const wchar_t* Text() const { return items ? items : L""; }
    int GetLength() const;
    int IsEmpty() const;
    wchar_t GetAt(int index) const { return items[index]; }
    int SetAt(int index, wchar_t c);
    wchar_t* GetBuffer(int n);
    int SetCount(int n);
    void Empty();

    int GetUtf8() const { return utf8; }
    void SetUtf8(int flag) { utf8 = flag ? 1 : 0; }

private:
    void InitEmpty();
    // Writes an extracted text into out; into the string itself through a
    // temporary, so the source is not overwritten while it is read.
    void WriteResult(MyString& out, const wchar_t* text, int n) const;
    // Replaces the text by n characters (plus NUL), sized with SetSize;
    // false, the string unchanged, when they do not fit.
    bool SetText(const wchar_t* text, size_t n);
    // Appends n characters at the terminator, growing by the append rule:
    // the start index, or -1 (the string unchanged) when they do not fit.
    int AppendUnits(const wchar_t* text, size_t n);
    char* StoreNarrow(const char* bytes, size_t size);
    bool PointsIntoBlock(const wchar_t* p) const;
    // The kept length, or -1 when the block or the count changed since it
    // was kept (or none is kept).
    int KnownLength() const {
        return knownLength >= 0 && knownItems == items && knownCount == count ? knownLength : -1;
    }
    void KeepLength(int n) {
        knownLength = n;
        knownItems = items;
        knownCount = count;
    }
    // Measures the text and keeps its length.
    void Remeasure();

    // The length kept by the string's own operations, for the block and
    // count it was kept at.
    int knownLength = -1;
    int knownCount = -1;
    const wchar_t* knownItems = nullptr;

    char* narrowCopy = nullptr;
    int narrowSize = 0;  // bytes allocated for narrowCopy
    int utf8 = 1;
};

// Exact, case-sensitive equality; a string without a block is never equal.
int MyStringEquals(const MyString& a, const MyString& b);
int MyStringEqualsWide(const MyString& a, const wchar_t* b);
int MyStringDiffers(const MyString& a, const MyString& b);
int MyStringDiffersWide(const MyString& a, const wchar_t* b);
