// The background structure of a graph plot's plot area: grid lines (or,
// with the grid off, short ticks at the edges), the lines through zero and
// the frame, flat or as a sunken 3D border. Tick positions come from the
// axes; the grid turns them into pixels. No lock: drawn under the plot's
// drawing.
#pragma once

#include "foundation/Geometry.h"
#include "platform/types.h"

class Axis;
class CDC;
class CPen;

class Grid {
public:
    Grid();
    Grid(const Grid&) = delete;
    Grid& operator=(const Grid&) = delete;

    virtual void SetGridColor(COLORREF color);
    virtual void SetAxisColor(COLORREF color);
    virtual void SetFrameColor(COLORREF color);
    virtual COLORREF GetFrameColor() const { return frameColor; }
    // Draws lines or ticks, the zero axes (with drawZeroAxes) and the frame;
    // leaves the pen it found selected.
    virtual void Draw(const MyRect& area, CDC* dc, void* unused, int drawZeroAxes, Axis* xAxis, Axis* yAxis,
                      int unused2);
    virtual void SetDrawGrid(int value) { drawGrid = value; }
    // Counts below 1 are stored as 1; 1.
    virtual int SetXTicks(int value);
    virtual int SetYTicks(int value);
    virtual int SetZTicks(int value);
    virtual ~Grid();

    COLORREF GetGridColor() const { return gridColor; }
    COLORREF GetAxisColor() const { return axisColor; }
    COLORREF GetMinorGridColor() const;
    int GetDrawGrid() const { return drawGrid; }
    int GetXTicks() const { return xTicks; }
    int GetYTicks() const { return yTicks; }
    int GetZTicks() const { return zTicks; }
    void SetUse3DLook(int value) { use3DLook = value; }
    int GetUse3DLook() const { return use3DLook; }
    void SetScale(double x, double y) {
        scaleX = x;
        scaleY = y;
    }
    // The 3D border colours for a background: the system colours for the
    // button face, else derived from the background.
    void SetBackgroundColor(COLORREF background);
    COLORREF GetShadowColor() const { return shadowColor; }
    COLORREF GetDarkShadowColor() const { return darkShadowColor; }
    COLORREF GetHighlightColor() const { return highlightColor; }
    COLORREF GetLightColor() const { return lightColor; }

private:
    void MakePens();
    void DeletePens();
    int TickLength(double scale, int base) const;
    void DrawXGridLinear(Axis* axis, const MyRect& area, CDC* dc);
    void DrawYGridLinear(Axis* axis, const MyRect& area, CDC* dc);
    void DrawXGridLog(Axis* axis, const MyRect& area, CDC* dc);
    void DrawYGridLog(Axis* axis, const MyRect& area, CDC* dc);
    void DrawZeroAxes(Axis* xAxis, Axis* yAxis, const MyRect& area, CDC* dc);

    COLORREF gridColor = RGB(166, 202, 240);
    COLORREF axisColor = 0;
    COLORREF frameColor = 0;
    COLORREF shadowColor = 0;
    COLORREF darkShadowColor = 0;
    COLORREF highlightColor = 0;
    COLORREF lightColor = 0;
    CPen* gridPen = nullptr;
    CPen* axisPen = nullptr;
    CPen* framePen = nullptr;
    CPen* minorGridPen = nullptr;
    int drawGrid = 1;
    int xTicks = 10;
    int yTicks = 10;
    int zTicks = 10;
    int use3DLook = 0;
    int penWidth = 1;
    double scaleX = 1.0;
    double scaleY = 1.0;
};
