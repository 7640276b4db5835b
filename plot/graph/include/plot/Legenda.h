// The legend of a graph plot: a framed box inside the plot with one entry
// per labelled curve (line sample, tick symbol, Y label with its unit). Its
// place is kept relative to the plot area, so it follows the plot when that
// is resized; a dragged legend keeps the place it was dragged to.
#pragma once

#include <iosfwd>

#include "foundation/Geometry.h"
#include "platform/types.h"

class CDC;
class CFont;
class CPen;
class GraphPlot;
class MyString;
class XMLSection;

class Legenda {
public:
    Legenda() = default;
    Legenda(const Legenda&) = delete;
    Legenda& operator=(const Legenda&) = delete;
    // Deleted through the base by the plot that owns it.
    virtual ~Legenda() = default;

    virtual int Move(double dx, double dy);
    virtual int WriteText(std::ostream& out, double version);
    virtual int ReadText(std::istream& in, const char* name, double version);
    virtual int WriteXML(MyString& out, int& depth);
    virtual int ReadXML(XMLSection* section);

    MyRect& GetRect(MyRect& out) const {
        out = rect;
        return out;
    }
    int ContainsPoint(const MyPoint& p) const { return rect.ContainsPoint(p.x, p.y); }
    int Contains(double x, double y) const { return rect.ContainsPoint(x, y); }
    int dragging = 0;

protected:
    MyRect rect{0, 50, 0, 50};
};

class GraphPlotLegenda : public Legenda {
public:
    explicit GraphPlotLegenda(GraphPlot* plot);
    ~GraphPlotLegenda() override;

    int Move(double dx, double dy) override;
    int WriteText(std::ostream& out, double version) override;
    int ReadText(std::istream& in, const char* name, double version) override;
    int WriteXML(MyString& out, int& depth) override;
    int ReadXML(XMLSection* section) override;

    void PrepareFont(CDC* dc, CDC* attribDC);
    void Draw(CDC* dc, CDC* attribDC);

    int IsPositionSet() const { return positionSet; }
    double GetRelativeX() const { return relativeX; }
    double GetRelativeY() const { return relativeY; }

private:
    GraphPlot* plot;
    COLORREF textColor = 0;
    CFont* font = nullptr;   // owned
    CPen* framePen = nullptr;  // owned
    double relativeX = 0.8;
    double relativeY = 0.05;
    int positionSet = 0;
};
