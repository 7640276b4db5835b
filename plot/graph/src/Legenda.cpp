// The legend: placing and drawing its box, dragging, and its text and XML
// forms.
#include "plot/Legenda.h"

#include <algorithm>
#include <cmath>
#include <istream>
#include <ostream>
#include <string>
#include <utility>

#include "foundation/XMLFunctions.h"
#include "foundation/XMLValueProblems.h"
#include "platform/dc.h"
#include "platform/format.h"
#include "platform/text.h"
#include "plot/CurveData.h"
#include "plot/GraphPlot.h"
#include "plot/PlotText.h"

int Legenda::Move(double dx, double dy) {
    rect.Offset(dx, dy);
    return 1;
}

// Writes an empty block. GraphPlotLegenda::WriteText nests it in its own block, and its ReadText
// expects that nesting.
int Legenda::WriteText(std::ostream& out, double) {
    WritePlotLine(out, "Begin Legenda");
    WritePlotLine(out, "End Legenda");
    return 1;
}

namespace {

// One line, an empty one replaced by the next.
bool NextLine(std::istream& in, std::string& line) {
    if (!ReadPlotLine(in, line, 1023)) return false;
    // Skips a single empty line only. After two in a row the caller gets an empty line and stops
    // on its missing first word.
    if (line.empty()) return ReadPlotLine(in, line, 1023);
    return true;
}

}  // namespace

// Expects the Begin line to have been read already, with its block name passed in name. Returns 1
// at once for an empty block; other content is skipped up to the block's end.
int Legenda::ReadText(std::istream& in, const char* name, double) {
    if (!name || std::string(name) != "Legenda") return 0;
    std::string line;
    NextLine(in, line);
    std::string first = PlotLineWord(line, 0);
    if (first.empty()) return 0;
    if (first == "End" && PlotLineWord(line, 1) == "Legenda") return 1;
    return SkipToEndOfBlock(in, "Legenda");
}

int Legenda::WriteXML(MyString&, int&) { return 1; }

int Legenda::ReadXML(XMLSection*) { return 1; }

GraphPlotLegenda::GraphPlotLegenda(GraphPlot* owner) : plot(owner) {}

GraphPlotLegenda::~GraphPlotLegenda() {
    // The font and the frame pen belong to the legend; the plot is only referred to.
    delete font;
    delete framePen;
}

int GraphPlotLegenda::Move(double dx, double dy) {
    rect.Offset(dx, dy);
    if (plot) {
        const MyRect& area = plot->GetPlotArea();
        double w = area.Width(), h = area.Height();
        // The centre is kept as a fraction of the plot area, so the legend holds its place when
        // the area changes size. In an area 100..500 a box 400..480 has its centre at 440 and
        // gives 0.85. An area without width or height keeps the old fraction.
        if (w > 0) relativeX = ((rect.left + rect.right) * 0.5 - area.left) / w;
        if (h > 0) relativeY = ((rect.top + rect.bottom) * 0.5 - area.top) / h;
    }
    // From now on Draw places the legend by these fractions and not in its default corner.
    positionSet = 1;
    return 1;
}

// Has to run before Draw, which does nothing without a font. It can be repeated: font and pen are
// replaced, so changed colours, sizes or devices are picked up.
void GraphPlotLegenda::PrepareFont(CDC* dc, CDC* attribDC) {
    delete font;
    font = new CFont();
    delete framePen;
    framePen = nullptr;
    double ratio = 1.0;
    if (dc && dc->IsPrinting()) {
        CDC* reference = attribDC ? attribDC : dc;
        int r = reference->GetDeviceCaps(LOGPIXELSX);
        // Keeps the frame visible on a printer: 600 dots per inch against a reference of 96 give
        // 6.25, and a pen 6 pixels wide. A ratio below 1 still gives a width of 1.
        if (r > 0) ratio = static_cast<double>(dc->GetDeviceCaps(LOGPIXELSX)) / r;
    }
    COLORREF frame = plot ? plot->GetGrid()->GetGridColor() : 0;
    framePen = new CPen(PS_SOLID, ratio < 1 ? 1 : static_cast<int>(ratio), frame);
    if (!plot) return;
    textColor = plot->GetLabelColor();
    // The height is scaled in a copy, which leaves the plot's own label font unchanged.
    LOGFONTW copy = plot->GetLabelLogFont();
    copy.lfHeight = static_cast<LONG>(copy.lfHeight * plot->GetLineScale());
    plot->CreateScaledFont(dc, attribDC, font, &copy, 1.0, 0);
}

// Works in two passes over the curves: the first measures the entries and sizes the box, the
// second draws them. Both use entryText, so the lines counted are the lines drawn.
void GraphPlotLegenda::Draw(CDC* dc, CDC* attribDC) {
    if (!plot || !font || !dc || plot->GetNrOfCurves() == 0) return;
    // Text is measured on the attribute device when there is one. The font is therefore selected
    // in both devices, and each exit after this has to call restoreFonts.
    CDC* measure = attribDC ? attribDC : dc;
    CFont* oldFont = dc->SelectObject(font);
    CFont* oldMeasureFont = attribDC ? attribDC->SelectObject(font) : nullptr;
    auto restoreFonts = [&] {
        dc->SelectObject(oldFont);
        if (attribDC) attribDC->SelectObject(oldMeasureFont);
    };
    MyString heading;
    double headingWidth = 0;
    bool hasHeading = plot->IsStripChartMember() && plot->GetShowTitle();
    if (hasHeading) {
        plot->GetTitle(heading);
        headingWidth = measure->GetTextExtent(heading.GetString()).cx;
    }
    // The entries: drawn curves whose Y label (with its unit) is not empty.
    auto entryText = [&](int i, std::wstring& text) {
        Curve* curve = plot->GetCurve(i);
        Axis* axis = plot->GetYAxis(i);
        if (!curve || !axis || !curve->IsDrawn()) return false;
        // A label "Speed" with the unit "m/s" becomes "Speed {m/s}".
        text = axis->GetLabel() ? axis->GetLabel() : L"";
        MyString unit;
        if (curve->GetYData() && curve->GetYData()->GetUnit(unit) && !unit.IsEmpty())
            text += std::wstring(L" {") + unit.GetString() + L"}";
        return !text.empty();
    };
    int count = 0, symbols = 0;
    double maxW = 0, maxH = 0;
    for (int i = 0; i < plot->GetNrOfCurves(); ++i) {
        std::wstring text;
        if (!entryText(i, text)) continue;
        ++count;
        CSize size = measure->GetTextExtent(text.c_str());
        if (size.cx > maxW) maxW = size.cx;
        if (size.cy > maxH) maxH = size.cy;
        // One such curve widens the sample column for all entries, so the texts stay aligned.
        if (plot->GetCurve(i)->GetTickStyle() != 11) symbols = 1;
    }
    if (hasHeading) ++count;
    if (count == 0) {
        restoreFonts();
        return;
    }
    double h = plot->GetPixelScaleX() * plot->GetLineScale();
    int sampleW = static_cast<int>((symbols ? 13 : 8) * h);
    int m5 = static_cast<int>(5 * h);
    int v4 = static_cast<int>(4 * plot->GetPixelScaleY() * plot->GetFontScale());
    // The heading starts at the left margin and may run over the sample and the gap beside it, so
    // only the rest widens the text column. A heading of 200 with a sample of 13 and a margin of 5
    // needs a column of 182.
    if (hasHeading && headingWidth - sampleW - m5 > maxW) maxW = headingWidth - sampleW - m5;
    // Three margins across: left, between sample and text, and right. With margin 5, sample 13 and
    // text 100 the width is 128; three lines of 16 give a height of 58.
    double width = 3.0 * m5 + sampleW + maxW, height = 2.0 * m5 + count * maxH;
    const MyRect& area = plot->GetPlotArea();
    MyPoint corner;
    // The default place is the top right corner, one margin inside the area. positionSet stays 0,
    // so the corner is worked out again at each drawing until the legend is moved or a position is
    // read.
    if (!positionSet) {
        corner.Set(area.right - width - m5, area.top + m5);
        if (area.Width() > 0) relativeX = (corner.x + width * 0.5 - area.left) / area.Width();
        if (area.Height() > 0) relativeY = (corner.y + height * 0.5 - area.top) / area.Height();
    } else {
        corner.Set(area.left + relativeX * area.Width() - width * 0.5,
                   area.top + relativeY * area.Height() - height * 0.5);
    }
    MyRect box(corner, MyPoint(width, height));
    // Inside the plot's rectangle: right, left, bottom, top in that order.
    const MyRect& bounds = plot->GetRect();
    // The later shift wins when the box is larger than the plot: its left and top edges stay
    // visible. The stored fractions are not changed, so the legend returns to its chosen place
    // once there is room.
    if (box.right > bounds.right) box.Offset(bounds.right - box.right, 0);
    if (box.left < bounds.left) box.Offset(bounds.left - box.left, 0);
    if (box.bottom > bounds.bottom) box.Offset(0, bounds.bottom - box.bottom);
    if (box.top < bounds.top) box.Offset(0, bounds.top - box.top);
    // The drawing uses box, while rect is what Move shifts. Once a position is set, differences of
    // up to 4 pixels do not disturb rect.
    if (!positionSet || std::fabs(box.left - rect.left) > 4 || std::fabs(box.top - rect.top) > 4 ||
        std::fabs(box.right - rect.right) > 4 || std::fabs(box.bottom - rect.bottom) > 4)
        rect = box;

    COLORREF background = plot->GetPlotBGColor();
    COLORREF oldBk = dc->SetBkColor(background);
    CPen* oldPen = dc->SelectObject(framePen);
    RECT r;
    box.ToRECT(r);
    dc->FillSolidRect(&r, background);
    CBrush brush(background);
    CBrush* oldBrush = dc->SelectObject(&brush);
    dc->Rectangle(&r);
    // The brush is local and must leave the device before it is destroyed.
    dc->SelectObject(oldBrush);
    dc->SelectObject(oldPen);

    COLORREF oldText = dc->SetTextColor(textColor);
    int oldMode = dc->SetBkMode(TRANSPARENT);
    double k = 0;
    bool first = true;
    for (int i = 0; i < plot->GetNrOfCurves(); ++i) {
        std::wstring text;
        if (!entryText(i, text)) continue;
        double x = box.left + m5, y = box.top + m5 + k;
        // The heading takes the first line, so the first entry moves down by one line height.
        if (first && hasHeading) {
            dc->TextOut(static_cast<int>(x), static_cast<int>(y), heading.GetString());
            k += maxH;
            y = box.top + m5 + k;
        }
        first = false;
        Curve* curve = plot->GetCurve(i);
        // The sample line gets a band of height v4 in the middle of the text line: with maxH 16
        // and v4 4 it runs from 6 to 10.
        int half = static_cast<int>((maxH - v4) / 2), halfBelow = static_cast<int>((v4 + maxH) / 2);
        curve->DrawLegendLine(MyRect(x, y + half, x + sampleW, y + halfBelow), dc, attribDC);
        curve->DrawLegendSymbol(MyPoint(x + sampleW / 2, y + static_cast<int>(maxH / 2)), dc, attribDC);
        x += sampleW + m5;
        dc->TextOut(static_cast<int>(x), static_cast<int>(y), text.c_str());
        k += maxH;
    }
    dc->SetBkMode(oldMode);
    dc->SetTextColor(oldText);
    dc->SetBkColor(oldBk);
    restoreFonts();
}

int GraphPlotLegenda::WriteText(std::ostream& out, double version) {
    WritePlotLine(out, "Begin GraphPlotLegenda");
    Legenda::WriteText(out, version);
    // Written only for a chosen position; a text without this line brings back the default corner.
    // %g keeps six significant digits.
    if (positionSet) WritePlotLine(out, "Position\t" + platform::FormatA("%g\t%g", relativeX, relativeY));
    WritePlotLine(out, "End GraphPlotLegenda");
    return 1;
}

// Reads after the Begin line. The loop takes the nested block and the position; any other line
// ends it and is judged below, the End line included.
int GraphPlotLegenda::ReadText(std::istream& in, const char* name, double version) {
    if (!name || std::string(name) != "GraphPlotLegenda") return 0;
    positionSet = 0;
    std::string line;
    for (;;) {
        if (!NextLine(in, line)) break;
        std::string first = PlotLineWord(line, 0);
        if (first.empty()) break;
        if (first == "Begin") {
            if (PlotLineWord(line, 1) != "Legenda" || !Legenda::ReadText(in, "Legenda", version)) break;
        } else if (first == "Position") {
            // Parsed into copies, so either both fractions are replaced or neither is.
            double x = relativeX, y = relativeY;
            // A position of NaN or an infinity puts the legend nowhere: it is
            // refused as a damaged value is.
            if (ParsePlotDouble(PlotLineWord(line, 1), x) && ParsePlotDouble(PlotLineWord(line, 2), y) &&
                std::isfinite(x) && std::isfinite(y)) {
                relativeX = x;
                relativeY = y;
                positionSet = 1;
            } else {
                // The legend keeps its own place; the line is noted.
                const std::string rest = line.substr(std::min(line.find("Position") + 8, line.size()));
                const size_t from = rest.find_first_not_of(" \t");
                XmlValueProblems::NoteText(SettingValueError(
                    L"Position of the legend", platform::Utf8ToWide(from == std::string::npos ? "" : rest.substr(from))));
            }
        } else {
            break;
        }
        if (in.eof()) break;
    }
    std::string first = PlotLineWord(line, 0);
    if (first.empty()) return 0;
    // Reached with the line that ended the loop. Unknown content is not an error in itself: the
    // rest of the block is skipped, so reading can go on behind it.
    if (first == "End" && PlotLineWord(line, 1) == name) return 1;
    return SkipToEndOfBlock(in, "GraphPlotLegenda");
}

int GraphPlotLegenda::WriteXML(MyString& out, int& depth) {
    if (positionSet) {
        AppendXmlStartTag(out, L"Position", depth);
        AppendXmlDoubleElement(out, L"X", relativeX, depth);
        AppendXmlDoubleElement(out, L"Y", relativeY, depth);
        AppendXmlEndTag(out, L"Position", depth);
    }
    return 0;
}

// Without a Position section the legend goes back to its default corner. With one, a missing
// coordinate keeps its present value and the other is still taken.
int GraphPlotLegenda::ReadXML(XMLSection* section) {
    positionSet = 0;
    XMLSection* position = section ? section->FindSection(L"Position") : nullptr;
    if (position) {
        positionSet = 1;
        // A coordinate of NaN or an infinity puts the legend nowhere: it is
        // refused as a damaged value is, and the coordinate kept.
        for (auto [name, field] : {std::pair{L"X", &relativeX}, std::pair{L"Y", &relativeY}}) {
            // Read into a copy first, so a value that is not finite does not reach the field.
            double value = *field;
            if (!GetXmlChildDouble(position, name, value)) continue;
            if (std::isfinite(value)) *field = value;
            else XmlValueProblems::Note(position, name, platform::FormatW(L"%g", value).c_str());
        }
    }
    return 0;
}
