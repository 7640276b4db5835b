// CString over std::wstring.
#include "platform/cstring.h"

#include <algorithm>
#include <cwctype>

#include "platform/format.h"
#include "platform/modules.h"
#include "platform/resources.h"
#include "platform/text.h"

namespace {

bool InSet(wchar_t c, const wchar_t* set) { return set && c && std::wcschr(set, c) != nullptr; }

int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }

}  // namespace

CString::CString(const wchar_t* text, int length) {
    if (text && length > 0) s_.assign(text, static_cast<size_t>(length));
}

CString::CString(const char* text) {
    if (text) s_ = platform::Utf8ToWide(text);
}

CString::CString(wchar_t c, int repeat) {
    if (repeat > 0 && c) s_.assign(static_cast<size_t>(repeat), c);
}

CString& CString::operator=(const wchar_t* text) {
    s_ = text ? text : L"";
    return *this;
}

CString& CString::operator=(const char* text) {
    s_ = text ? platform::Utf8ToWide(text) : std::wstring();
    return *this;
}

CString& CString::operator=(wchar_t c) {
    s_.assign(c ? 1 : 0, c);
    return *this;
}

wchar_t CString::GetAt(int index) const {
    return index >= 0 && index < GetLength() ? s_[static_cast<size_t>(index)] : L'\0';
}

void CString::SetAt(int index, wchar_t c) {
    if (index >= 0 && index < GetLength()) s_[static_cast<size_t>(index)] = c;
}

std::string CString::ToUtf8() const { return platform::WideToUtf8(s_); }

CString& CString::operator+=(const CString& other) {
    s_ += other.s_;
    return *this;
}
CString& CString::operator+=(const wchar_t* text) {
    if (text) s_ += text;
    return *this;
}
CString& CString::operator+=(wchar_t c) {
    if (c) s_ += c;
    return *this;
}
CString& CString::operator+=(const char* text) {
    if (text) s_ += platform::Utf8ToWide(text);
    return *this;
}

CString operator+(const CString& a, const CString& b) { return CString(a.s_ + b.s_); }
CString operator+(const CString& a, const wchar_t* b) {
    CString r(a);
    r += b;
    return r;
}
CString operator+(const wchar_t* a, const CString& b) {
    CString r(a);
    r += b;
    return r;
}
CString operator+(const CString& a, wchar_t b) {
    CString r(a);
    r += b;
    return r;
}
CString operator+(wchar_t a, const CString& b) {
    CString r(a);
    r += b;
    return r;
}

int CString::Compare(const wchar_t* text) const { return std::wcscmp(s_.c_str(), text ? text : L""); }

int CString::CompareNoCase(const wchar_t* text) const {
    return platform::CompareNoCase(s_, text ? text : L"");
}

CString CString::Mid(int first) const { return Mid(first, GetLength()); }

CString CString::Mid(int first, int count) const {
    first = Clamp(first, 0, GetLength());
    count = Clamp(count, 0, GetLength() - first);
    return CString(s_.substr(static_cast<size_t>(first), static_cast<size_t>(count)));
}

CString CString::Left(int count) const { return Mid(0, count); }

CString CString::Right(int count) const {
    count = Clamp(count, 0, GetLength());
    return Mid(GetLength() - count, count);
}

CString CString::SpanIncluding(const wchar_t* set) const {
    int n = 0;
    while (n < GetLength() && InSet(s_[static_cast<size_t>(n)], set)) ++n;
    return Left(n);
}

CString CString::SpanExcluding(const wchar_t* set) const {
    int n = 0;
    while (n < GetLength() && !InSet(s_[static_cast<size_t>(n)], set)) ++n;
    return Left(n);
}

CString CString::Tokenize(const wchar_t* delimiters, int& start) const {
    if (start < 0) return CString();
    int i = start;
    while (i < GetLength() && InSet(s_[static_cast<size_t>(i)], delimiters)) ++i;
    if (i >= GetLength()) {
        start = -1;
        return CString();
    }
    int j = i;
    while (j < GetLength() && !InSet(s_[static_cast<size_t>(j)], delimiters)) ++j;
    start = j + 1;
    return Mid(i, j - i);
}

int CString::Find(wchar_t c, int start) const {
    if (start < 0 || start >= GetLength()) return -1;
    size_t p = s_.find(c, static_cast<size_t>(start));
    return p == std::wstring::npos ? -1 : static_cast<int>(p);
}

int CString::Find(const wchar_t* text, int start) const {
    if (!text || start < 0 || start > GetLength()) return -1;
    size_t p = s_.find(text, static_cast<size_t>(start));
    return p == std::wstring::npos ? -1 : static_cast<int>(p);
}

int CString::ReverseFind(wchar_t c) const {
    size_t p = s_.rfind(c);
    return p == std::wstring::npos ? -1 : static_cast<int>(p);
}

int CString::FindOneOf(const wchar_t* set) const {
    for (int i = 0; i < GetLength(); ++i)
        if (InSet(s_[static_cast<size_t>(i)], set)) return i;
    return -1;
}

int CString::Replace(wchar_t from, wchar_t to) {
    int n = 0;
    for (auto& c : s_)
        if (c == from) {
            c = to;
            ++n;
        }
    return n;
}

int CString::Replace(const wchar_t* from, const wchar_t* to) {
    if (!from || !*from) return 0;
    std::wstring sought(from), repl(to ? to : L"");
    int n = 0;
    size_t p = 0;
    while ((p = s_.find(sought, p)) != std::wstring::npos) {
        s_.replace(p, sought.size(), repl);
        p += repl.size();
        ++n;
    }
    return n;
}

int CString::Remove(wchar_t c) {
    size_t before = s_.size();
    s_.erase(std::remove(s_.begin(), s_.end(), c), s_.end());
    return static_cast<int>(before - s_.size());
}

int CString::Insert(int index, wchar_t c) {
    if (c) s_.insert(static_cast<size_t>(Clamp(index, 0, GetLength())), 1, c);
    return GetLength();
}

int CString::Insert(int index, const wchar_t* text) {
    if (text) s_.insert(static_cast<size_t>(Clamp(index, 0, GetLength())), text);
    return GetLength();
}

int CString::Delete(int index, int count) {
    if (index >= 0 && index < GetLength() && count > 0)
        s_.erase(static_cast<size_t>(index), static_cast<size_t>(std::min(count, GetLength() - index)));
    return GetLength();
}

CString& CString::MakeUpper() {
    s_ = platform::UpperCase(s_);
    return *this;
}

CString& CString::MakeLower() {
    s_ = platform::FoldCase(s_);
    return *this;
}

CString& CString::MakeReverse() {
    std::reverse(s_.begin(), s_.end());
    return *this;
}

CString& CString::TrimLeft() {
    size_t i = 0;
    while (i < s_.size() && std::iswspace(static_cast<wint_t>(s_[i]))) ++i;
    s_.erase(0, i);
    return *this;
}
CString& CString::TrimLeft(wchar_t c) {
    wchar_t set[2] = {c, 0};
    return TrimLeft(set);
}
CString& CString::TrimLeft(const wchar_t* set) {
    size_t i = 0;
    while (i < s_.size() && InSet(s_[i], set)) ++i;
    s_.erase(0, i);
    return *this;
}
CString& CString::TrimRight() {
    while (!s_.empty() && std::iswspace(static_cast<wint_t>(s_.back()))) s_.pop_back();
    return *this;
}
CString& CString::TrimRight(wchar_t c) {
    wchar_t set[2] = {c, 0};
    return TrimRight(set);
}
CString& CString::TrimRight(const wchar_t* set) {
    while (!s_.empty() && InSet(s_.back(), set)) s_.pop_back();
    return *this;
}
CString& CString::Trim() { return TrimRight().TrimLeft(); }
CString& CString::Trim(wchar_t c) { return TrimRight(c).TrimLeft(c); }
CString& CString::Trim(const wchar_t* set) { return TrimRight(set).TrimLeft(set); }

void CString::Format(const wchar_t* format, ...) {
    va_list args;
    va_start(args, format);
    FormatV(format, args);
    va_end(args);
}

void CString::FormatV(const wchar_t* format, va_list args) { s_ = platform::VFormatW(format ? format : L"", args); }

void CString::AppendFormat(const wchar_t* format, ...) {
    va_list args;
    va_start(args, format);
    s_ += platform::VFormatW(format ? format : L"", args);
    va_end(args);
}

void CString::FormatMessage(const wchar_t* format, ...) {
    // Collect as many inserts as the format names (%1 .. %9).
    int highest = 0;
    for (const wchar_t* p = format; p && *p; ++p)
        if (p[0] == L'%' && p[1] >= L'1' && p[1] <= L'9') highest = std::max(highest, p[1] - L'0');
    std::vector<const wchar_t*> inserts;
    va_list args;
    va_start(args, format);
    for (int i = 0; i < highest; ++i) inserts.push_back(va_arg(args, const wchar_t*));
    va_end(args);
    std::wstring out;
    for (const wchar_t* p = format; p && *p; ++p) {
        if (p[0] == L'%' && p[1] >= L'1' && p[1] <= L'9') {
            const wchar_t* ins = inserts[static_cast<size_t>(p[1] - L'1')];
            out += ins ? ins : L"";
            ++p;
        } else if (p[0] == L'%' && p[1] == L'%') {
            out += L'%';
            ++p;
        } else {
            out += *p;
        }
    }
    s_ = out;
}

bool CString::LoadString(UINT id) { return LoadString(nullptr, id); }

bool CString::LoadString(HINSTANCE module, UINT id) {
    const wchar_t* text = nullptr;
    int n = LoadStringW(module, id, reinterpret_cast<LPWSTR>(&text), 0);
    if (n <= 0 || !text) return false;
    s_.assign(text, static_cast<size_t>(n));
    return true;
}

wchar_t* CString::GetBuffer(int minLength) {
    if (minLength > GetLength()) s_.resize(static_cast<size_t>(minLength));
    return s_.data();
}

wchar_t* CString::GetBufferSetLength(int length) {
    s_.resize(static_cast<size_t>(std::max(0, length)));
    return s_.data();
}

void CString::ReleaseBuffer(int newLength) {
    if (newLength < 0) {
        size_t n = std::wcslen(s_.c_str());  // c_str is terminated past the buffer's end
        s_.resize(n);
    } else {
        s_.resize(static_cast<size_t>(std::min(newLength, GetLength())));
    }
}

bool operator==(const CString& a, const CString& b) { return a.str() == b.str(); }
bool operator==(const CString& a, const wchar_t* b) { return a.Compare(b) == 0; }
bool operator==(const wchar_t* a, const CString& b) { return b.Compare(a) == 0; }
bool operator!=(const CString& a, const CString& b) { return !(a == b); }
bool operator!=(const CString& a, const wchar_t* b) { return !(a == b); }
bool operator!=(const wchar_t* a, const CString& b) { return !(a == b); }
bool operator<(const CString& a, const CString& b) { return a.str() < b.str(); }
bool operator>(const CString& a, const CString& b) { return b < a; }
bool operator<=(const CString& a, const CString& b) { return !(b < a); }
bool operator>=(const CString& a, const CString& b) { return !(a < b); }

void CStringArray::SetSize(int size) { items_.resize(static_cast<size_t>(std::max(0, size))); }

CString CStringArray::GetAt(int index) const {
    return index >= 0 && index < GetSize() ? items_[static_cast<size_t>(index)] : CString();
}

CString& CStringArray::ElementAt(int index) {
    if (index >= GetSize()) SetSize(index + 1);
    return items_[static_cast<size_t>(std::max(0, index))];
}

void CStringArray::SetAt(int index, const CString& text) {
    if (index >= 0 && index < GetSize()) items_[static_cast<size_t>(index)] = text;
}

void CStringArray::SetAtGrow(int index, const CString& text) {
    if (index < 0) return;
    if (index >= GetSize()) SetSize(index + 1);
    items_[static_cast<size_t>(index)] = text;
}

int CStringArray::Add(const CString& text) {
    items_.push_back(text);
    return GetSize() - 1;
}

void CStringArray::InsertAt(int index, const CString& text, int count) {
    if (index < 0 || count <= 0) return;
    if (index > GetSize()) SetSize(index);
    items_.insert(items_.begin() + index, static_cast<size_t>(count), text);
}

void CStringArray::RemoveAt(int index, int count) {
    if (index < 0 || index >= GetSize() || count <= 0) return;
    count = std::min(count, GetSize() - index);
    items_.erase(items_.begin() + index, items_.begin() + index + count);
}

int CStringArray::Append(const CStringArray& other) {
    int first = GetSize();
    items_.insert(items_.end(), other.items_.begin(), other.items_.end());
    return first;
}
