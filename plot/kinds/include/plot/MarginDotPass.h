// One drawing pass of the labelled dots that mark margins, peaks and the
// characteristic values of a response on a graph plot.
#pragma once

#include "foundation/Geometry.h"
#include "foundation/MyArray.h"
#include "platform/dc.h"

// One drawing pass of dots and labels: selects the label font into the
// drawing and the text context (the reference context, or the drawing
// context without one) with a transparent background, and restores both
// when it ends. Every dot's square and every placed label are kept, so a
// later label never overlaps them.
class MarginDotPass {
public:
    MarginDotPass(CDC* dc, CDC* referenceDC, CFont* font, const MyRect& area, int radius);
    ~MarginDotPass();
    MarginDotPass(const MarginDotPass&) = delete;
    MarginDotPass& operator=(const MarginDotPass&) = delete;

    // A filled black dot at the pixel (the square (x, y, x + r, y + r) kept)
    // and its label with its top-left corner there, moved to a free place
    // or left out; 1 when the label was written.
    int Dot(int x, int y, const wchar_t* label);
    // The filled black circle of the radius around the pixel, nothing kept.
    void Circle(int x, int y);
    void Occupy(const MyRect& box) { occupied.Add(box); }
    // The text's size on the text context.
    CSize Measure(const wchar_t* text) const;
    // Places the box (moved when needed) and writes the text at its
    // truncated top-left corner; 1 when placed, 0 when left out.
    int Label(MyRect box, const wchar_t* text);
    const MyArray<MyRect>& Occupied() const { return occupied; }

    // The nearest integer, halves away from zero.
    static int Round(double value) { return static_cast<int>(value >= 0 ? value + 0.5 : value - 0.5); }
    // A pixel coordinate: the value held within +-1e6 (NaN at the lower end),
    // then rounded.
    static int Pixel(double value) {
        if (!(value > -1e6)) value = -1e6;
        if (value > 1e6) value = 1e6;
        return Round(value);
    }
    // The relative position of a value on [minimum, maximum], in decades
    // when not linear.
    static double Fraction(double value, double minimum, double maximum, int linear);

private:
    CDC* dc;
    CDC* textDC;
    MyRect area;
    int radius;
    CFont* oldFont = nullptr;
    CFont* oldTextFont = nullptr;
    int oldMode = 0;
    MyArray<MyRect> occupied;
};
