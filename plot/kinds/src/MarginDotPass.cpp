/*
 * Draws black dots with text labels and records the boxes of what it has placed, so that
 * FindFreeLabelPosition can take them into account for the next label. The constructor selects the
 * font and the destructor puts the old one back, so the font must outlive the pass.
 */
#include "plot/MarginDotPass.h"

#include <cmath>

#include "plot/PointFunctions.h"

MarginDotPass::MarginDotPass(CDC* target, CDC* referenceDC, CFont* font, const MyRect& plotArea, int r)
    : dc(target), textDC(referenceDC ? referenceDC : target), area(plotArea), radius(r) {
    occupied.SetGrowBy(8);
    oldMode = dc->SetBkMode(TRANSPARENT);
    if (font && font->GetSafeHandle()) {
        oldFont = dc->SelectObject(font);
        if (textDC != dc) oldTextFont = textDC->SelectObject(font);
    }
}

MarginDotPass::~MarginDotPass() {
    if (oldFont) dc->SelectObject(oldFont);
    if (oldTextFont) textDC->SelectObject(oldTextFont);
    dc->SetBkMode(OPAQUE);
}

// A nonzero linear gives a plain proportion; otherwise logarithms are used, which need positive
// arguments. In the range 1 to 100, value 10 then gives 0.5.
double MarginDotPass::Fraction(double value, double minimum, double maximum, int linear) {
    if (linear) return (value - minimum) / (maximum - minimum);
    return (std::log10(value) - std::log10(minimum)) / (std::log10(maximum) - std::log10(minimum));
}

void MarginDotPass::Circle(int x, int y) {
    CBrush brush(RGB(0, 0, 0));
    CBrush* old = dc->SelectObject(&brush);
    // Ellipse leaves out its right and bottom edges, so the +1 centres the dot: radius 3 covers
    // x-2 to x+2.
    dc->Ellipse(x - radius + 1, y - radius + 1, x + radius, y + radius);
    dc->SelectObject(old);
}

CSize MarginDotPass::Measure(const wchar_t* text) const { return textDC->GetTextExtent(text); }

int MarginDotPass::Label(MyRect box, const wchar_t* text) {
    if (!FindFreeLabelPosition(occupied, box, area, radius)) return 0;
    dc->TextOut(static_cast<int>(box.left), static_cast<int>(box.top), text);
    occupied.Add(box);
    return 1;
}

int MarginDotPass::Dot(int x, int y, const wchar_t* label) {
    Circle(x, y);
    CSize size = Measure(label);
    occupied.Add(MyRect(x, y, x + radius, y + radius));
    return Label(MyRect(x, y, x + size.cx, y + size.cy), label);
}
