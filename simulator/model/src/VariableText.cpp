// The text forms of a variable: the report line and the experiment reader.

#include <cctype>
#include <climits>
#include <cstring>
#include <cwchar>
#include <ostream>
#include <string>
#include <vector>

#include "base/QuantitiesAndUnits.h"
#include "foundation/XMLEntities.h"
#include "foundation/XMLFunctions.h"
#include "model/Variable.h"
#include "model/VariableLookup.h"
#include "platform/format.h"
#include "platform/text.h"

void Variable::WriteToString(MyString& out) {
    std::vector<MyString> names = GetAliasNames();
    int indent = 0;
    for (const MyString& n : names) {
        out.Append(n);
        out.AppendWide(L"\t");
        indent += n.GetLength();
    }
    const bool isMatrix = rows > 1 || columns > 1;
    if (isMatrix) out.AppendWide(L"[");
    int firstRow = 0, lastRow = rows - 1, firstColumn = 0, lastColumn = columns - 1;
    if (elementFlag) {
        if (rowIndex >= 0) firstRow = lastRow = rowIndex;
        if (columnIndex >= 0) firstColumn = lastColumn = columnIndex;
    }
    for (int r = firstRow; r <= lastRow; ++r) {
        for (int c = firstColumn; c <= lastColumn; ++c) {
            const double* p = values ? GetValuePointer(r, c) : nullptr;
            MyString element;
            switch (arithmeticType) {
                case kArithmeticInteger:
                    element.Format(L"%d", p ? static_cast<int>(ToDisplay(*p)) : 0);
                    break;
                case kArithmeticBoolean:
                    element.AssignWide(p && ToDisplay(*p) > 0.0 ? L"TRUE" : L"FALSE");
                    break;
                case kArithmeticString: {
                    const char* text = p ? GetText(r, c) : nullptr;
                    std::wstring wide = p ? platform::Utf8ToWide(text ? text : "") : L"NoName";
                    element.AssignWide((L"\"" + wide + L"\"").c_str());
                    break;
                }
                default:
                    if (p)
                        element.Format(L"%.15lg", ToDisplay(*p));
                    else
                        element.AssignWide(L"0.0");
                    break;
            }
            out.Append(element);
            if (isMatrix && c < lastColumn) out.AppendWide(L",\t");
        }
        if (isMatrix && r < lastRow) {
            if (columns == 1) {
                out.AppendWide(L";\t");
            } else {
                out.AppendWide(L";\r\n");
                for (int i = 0; i < indent; ++i) out.AppendWide(L" ");
                out.AppendWide(L"\t ");
            }
        }
    }
    if (isMatrix) out.AppendWide(L"]");
    if (unit) {
        out.AppendWide(L" ");
        AppendUnitText(out);
    }
}

int Variable::ReadFromString(const MyString& elementName, const char* line) {
    if (!line) return 0;
    // The element the name selects.
    int element = 0;
    if (!HasName(elementName) && EndsWithClosingBracket(elementName)) {
        MyString base;
        int row = 0, column = 0;
        SplitElementName(elementName, base, &row, &column);
        if (std::wcschr(elementName.Text(), L',') == nullptr) column = 0;
        if (row < 0 || column < 0) return 1;
        element = row * columns + column;
    }
    if (element >= GetSize()) return 1;

    // The value text follows the name's quotes (a string value keeps its own).
    const std::string text(line);
    size_t quotes = 0;
    for (char ch : text) quotes += ch == '"';
    size_t skip = arithmeticType == kArithmeticString ? (quotes >= 2 ? quotes - 2 : 0) : quotes;
    size_t start = 0;
    for (size_t seen = 0; seen < skip && start < text.size(); ++start) seen += text[start] == '"';
    const std::string value = text.substr(start);
    if (value.empty()) return 0;

    double* target = values ? values + element : nullptr;
    switch (arithmeticType) {
        case kArithmeticReal:
        case kArithmeticInteger: {
            const char* begin = value.c_str();
            while (*begin && std::isspace(static_cast<unsigned char>(*begin))) ++begin;
            const char* end = nullptr;
            double number = platform::StrToDouble(begin, &end);
            if (end == begin) return 0;
            if (target) *target = number;
            break;
        }
        case kArithmeticBoolean: {
            size_t b = value.find_first_not_of(" \t\r\n");
            if (b == std::string::npos) return 0;
            size_t e = value.find_first_of(" \t\r\n", b);
            std::string word = value.substr(b, e == std::string::npos ? std::string::npos : e - b);
            if (word.size() > 255) word.resize(255);
            if (target) *target = word == "TRUE" ? 1.0 : 0.0;
            break;
        }
        case kArithmeticString: {
            size_t open = value.find('"');
            size_t close = open == std::string::npos ? std::string::npos : value.find('"', open + 1);
            if (close == std::string::npos) return 0;
            if (!target) return 1;
            std::string between = value.substr(open + 1, close - open - 1);
            SetText(element / columns, element % columns, between.c_str());
            break;
        }
        default:
            break;
    }
    return 1;
}

namespace {

// A stored value as an integer, truncated; values beyond the range of int
// (and NaN) are held at its ends rather than converted undefined.
int IntegerOf(double value) {
    if (!(value > -2147483648.0)) return value != value ? 0 : INT_MIN;
    if (!(value < 2147483648.0)) return INT_MAX;
    return static_cast<int>(value);
}

}  // namespace

int Variable::WriteToStream(std::ostream& out) {
    MyString first;
    GetName(first);
    const std::string name8 = platform::WideToUtf8(first.Text());
    int firstRow = 0, lastRow = rows - 1, firstColumn = 0, lastColumn = columns - 1;
    if (elementFlag) {
        firstRow = lastRow = rowIndex;
        firstColumn = lastColumn = columnIndex;
    }
    const bool isMatrix = rows > 1 || columns > 1;
    std::string lines;
    for (int r = firstRow; r <= lastRow; ++r) {
        for (int c = firstColumn; c <= lastColumn; ++c) {
            std::string line = "\"" + name8;
            if (isMatrix) {
                MyString index;
                AppendElementIndex(index, r, c, columns);
                line += platform::WideToUtf8(index.Text());
            }
            line += "\"\t";
            const double* p = values ? GetValuePointer(r, c) : nullptr;
            switch (arithmeticType) {
                case kArithmeticInteger:
                    line += platform::FormatA("%d", p ? IntegerOf(*p) : 0);
                    break;
                case kArithmeticBoolean:
                    line += p && *p > 0.0 ? "TRUE" : "FALSE";
                    break;
                case kArithmeticString: {
                    if (!p) {
                        line += "\"NoName\"";
                        break;
                    }
                    const char* text = GetText(r, c);
                    const std::string value = text ? text : "";
                    // The reader takes the text up to the next quote, and a
                    // line break would end the line.
                    if (value.find_first_of("\"\r\n") != std::string::npos) return 0;
                    line += "\"" + value + "\"";
                    break;
                }
                default:
                    line += p ? platform::FormatRoundTrip(*p) : std::string("0.0");
                    break;
            }
            lines += line + "\r\n";
        }
    }
    out << lines;
    return 1;
}

void Variable::WriteUnitInfoToStream(std::ostream& out) {
    if (!unit || !showUnit || showUnit == unit || (!namesListed && name.IsEmpty())) return;
    const MyString& unitText = showUnit->GetSymbol().IsEmpty() ? showUnit->GetName() : showUnit->GetSymbol();
    if (unitText.IsEmpty()) return;
    MyString first;
    GetName(first);
    out << '"' << platform::WideToUtf8(first.Text()) << "\"\t\"" << platform::WideToUtf8(unitText.Text())
        << "\"\r\n";
}

void Variable::WriteUnitInfoXML(MyString& out, int& depth) {
    if (!unit || !showUnit || showUnit == unit || (!namesListed && name.IsEmpty())) return;
    const MyString& unitText = showUnit->GetSymbol().IsEmpty() ? showUnit->GetName() : showUnit->GetSymbol();
    if (unitText.IsEmpty()) return;
    // The indentation of an element at this depth, as the XML writers make it.
    MyString tag;
    int probe = depth;
    AppendXmlStartTag(tag, L"UnitInfo", probe);
    std::wstring line = tag.Text();
    line = line.substr(0, line.find(L'<'));
    line += L"<UnitInfo varname=\"" + EscapeXmlText(name.Text()) + L"\" unit=\"" + EscapeXmlText(unitText.Text()) +
            L"\"/>";
    if (depth >= 0) line += L"\n";
    out.AppendWide(line.c_str());
}
