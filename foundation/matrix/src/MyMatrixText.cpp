// The matrix written in the model language.
#include <string>

#include "foundation/MyMatrix.h"
#include "platform/format.h"

namespace {

// Writes a matrix as bracketed text, with commas between columns, semicolons between rows and up
// to 15 significant digits a number.
std::wstring Number(double v) {
    return platform::FormatW(L"%.15lg", v);
}

} // namespace

void MyMatrix::WriteText(MyString& text, int indent) const {
    std::wstring out;
    // A matrix without a block counts as empty and comes out as [].
    int n = values ? GetElementCount() : 0;
    std::wstring tabs(indent > 0 ? (size_t)indent : 0, L'\t');
    if (n == 1) {
        out = Number(values[0]);
    } else if (columns == 1) {
        out = L"[";
        for (int i = 0; i < n; ++i) {
            if (i > 0) out += L"; ";
            out += Number(values[i]);
        }
        out += L"]";
    } else {
        out = L"[";
        // At indent 1 a 2 x 2 matrix opens with a line break and a tab; at indent 0 its first row
        // follows the bracket directly.
        if (n > 0 && rows > 1 && indent > 0) out += L"\n" + tabs;
        for (int i = 0; n > 0 && i < rows; ++i) {
            if (i > 0) out += L";\n" + tabs;
            for (int j = 0; j < columns; ++j) {
                if (j > 0) out += L", ";
                out += Number(values[(size_t)i * columns + j]);
            }
        }
        out += L"]";
    }
    text.Empty();
    text.AssignWide(out.c_str());
}
