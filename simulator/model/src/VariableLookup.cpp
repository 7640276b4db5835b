// Element names and list look-up.

#include "model/VariableLookup.h"

#include <climits>
#include <cwchar>
#include <string>

#include "model/Variable.h"
#include "model/VariableNameIndex.h"

namespace {

// The value of the leading decimal digits; 0 without any. A number past
// the range of int reads as the largest int, so that it lies outside every
// variable rather than wrapping round onto one of its elements.
int LeadingNumber(const std::wstring& text) {
    long long value = 0;
    for (wchar_t c : text) {
        if (c < L'0' || c > L'9') break;
        value = value * 10 + (c - L'0');
        if (value > INT_MAX) return INT_MAX;
    }
    return static_cast<int>(value);
}

// The position of the first variable in first..last answering to the name.
int FirstAnswering(const VariableList& list, const MyString& name, int first, int last) {
    for (int i = first; i <= last; ++i) {
        Variable* v = list[i];
        if (v && v->HasName(name)) return i;
    }
    return -1;
}

// Splits as SplitElementName, but a non-digit row text gives (0, 0) with
// result 1 when `lenient`.
int Split(const MyString& name, MyString& base, int* row, int* column, bool lenient) {
    std::wstring text = name.Text();
    size_t open = text.find(L'[');
    if (open == std::wstring::npos) {
        base.AssignWide(text.c_str());
        *row = 0;
        *column = 0;
        return 0;
    }
    base.AssignWide(text.substr(0, open).c_str());
    size_t end = text.find_first_of(L"],", open + 1);
    std::wstring first = text.substr(open + 1, end == std::wstring::npos ? std::wstring::npos : end - open - 1);
    for (wchar_t c : first) {
        if (c < L'0' || c > L'9') {
            if (!lenient) return 0;
            *row = 0;
            *column = 0;
            return 1;
        }
    }
    *row = (first.empty() ? 0 : LeadingNumber(first)) - 1;
    if (end != std::wstring::npos && text[end] == L']') {
        *column = 0;
        return 1;
    }
    std::wstring second;
    if (end != std::wstring::npos) {
        size_t stop = text.find_first_of(L"],", end + 1);
        second = text.substr(end + 1, stop == std::wstring::npos ? std::wstring::npos : stop - end - 1);
    }
    *column = LeadingNumber(second) - 1;
    return 1;
}

bool Inside(const Variable* v, int row, int column) {
    return row >= 0 && row < v->rows && column >= 0 && column < v->columns;
}

}  // namespace

int EndsWithClosingBracket(const MyString& name) {
    const wchar_t* text = name.Text();
    size_t n = std::wcslen(text);
    return n > 0 && text[n - 1] == L']' ? 1 : 0;
}

int SplitElementName(const MyString& name, MyString& base, int* row, int* column) {
    int r = row ? *row : 0, c = column ? *column : 0;
    int result = Split(name, base, &r, &c, false);
    if (result || std::wcschr(name.Text(), L'[') == nullptr) {
        if (row) *row = r;
        if (column) *column = c;
    }
    return result;
}

namespace {

// The look-up of FindVariableInRange over `first`, which gives the position
// of the first variable answering to a name, -1 when none.
template <class FirstOf>
int FindVariableWithLookup(const VariableList& list, const MyString& name, int* row, int* column, int zeroDefaults, FirstOf first) {
    int r = zeroDefaults ? 0 : -1, c = r;
    int found = -1;
    if (!EndsWithClosingBracket(name)) {
        found = first(name);
    } else {
        MyString base;
        r = 0;
        c = 0;
        bool parsed = std::wcschr(name.Text(), L'[') == nullptr || Split(name, base, &r, &c, false);
        if (std::wcschr(name.Text(), L'[') == nullptr) base.Assign(name);
        if (parsed) {
            int p = first(base);
            if (p >= 0) {
                found = Inside(list[p], r, c) ? p : -1;
            } else {
                found = first(name);
            }
        }
    }
    if (row) *row = r;
    if (column) *column = c;
    return found;
}

// The look-up of FindValuePointerInList over `first` as for FindVariableWithLookup.
template <class FirstOf>
double* FindValuePointerWithLookup(const VariableList& list, const MyString& name, UnitConversion* conversion,
                                   FirstOf first) {
    double* result = nullptr;
    UnitConversion f;
    if (!EndsWithClosingBracket(name)) {
        int p = first(name);
        if (p >= 0) {
            list[p]->UpdateDisplayFactor();
            f = list[p]->GetDisplayConversion();
            result = list[p]->GetValueStorage();
        }
    } else {
        MyString base;
        int r = 0, c = 0;
        if (std::wcschr(name.Text(), L'[') == nullptr)
            base.Assign(name);
        else
            Split(name, base, &r, &c, true);
        int p = first(base);
        if (p >= 0) {
            if (Inside(list[p], r, c)) {
                list[p]->UpdateDisplayFactor();
                f = list[p]->GetDisplayConversion();
                result = list[p]->GetValuePointer(r, c);
            }
        } else {
            p = first(name);
            if (p >= 0) {
                list[p]->UpdateDisplayFactor();
                f = list[p]->GetDisplayConversion();
                result = list[p]->GetValueStorage();
            }
        }
    }
    if (conversion) *conversion = result ? f : UnitConversion();
    return result;
}

}  // namespace

int FindVariableInRange(const VariableList& list, const MyString& name, int* row, int* column, int zeroDefaults,
                        int first, int last) {
    if (list.GetCount() > 0 && first >= 0 && first <= last && last < list.GetCount())
        return FindVariableWithLookup(list, name, row, column, zeroDefaults,
                        [&](const MyString& text) { return FirstAnswering(list, text, first, last); });
    const int r = zeroDefaults ? 0 : -1;
    if (row) *row = r;
    if (column) *column = r;
    return -1;
}

int FindVariableInIndex(VariableNameIndex& index, int list, const VariableList& variables, const MyString& name,
                        int* row, int* column, int zeroDefaults) {
    return FindVariableWithLookup(variables, name, row, column, zeroDefaults,
                    [&](const MyString& text) { return index.Find(list, text); });
}

int FindVariableIndexInList(VariableLookupCache& cache, const VariableList& list, const MyString& name, int* row,
                            int* column, int zeroDefaults) {
    const int count = list.GetCount();
    if (count == 0) return -1;
    int found = -1;
    if (cache.list == &list && cache.position >= 0 && cache.position < count) {
        found = FindVariableInRange(list, name, row, column, zeroDefaults, cache.position, count - 1);
        if (found < 0 && cache.position > 0)
            found = FindVariableInRange(list, name, row, column, zeroDefaults, 0, cache.position - 1);
    } else {
        found = FindVariableInRange(list, name, row, column, zeroDefaults, 0, count - 1);
    }
    if (found >= 0) {
        cache.list = &list;
        cache.position = found;
    } else {
        cache.list = nullptr;
        cache.position = -1;
    }
    return found;
}

double* FindValuePointerInList(const VariableList& list, const MyString& name, UnitConversion* conversion) {
    const int count = list.GetCount();
    if (count == 0) {
        if (conversion) *conversion = UnitConversion();
        return nullptr;
    }
    return FindValuePointerWithLookup(list, name, conversion,
                            [&](const MyString& text) { return FirstAnswering(list, text, 0, count - 1); });
}

double* FindValuePointerInIndex(VariableNameIndex& index, int list, const VariableList& variables,
                                const MyString& name, UnitConversion* conversion) {
    return FindValuePointerWithLookup(variables, name, conversion, [&](const MyString& text) { return index.Find(list, text); });
}
