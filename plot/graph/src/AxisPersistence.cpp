// The axis's text lines and XML elements in plot specifications.
#include <istream>
#include <ostream>
#include <string>

#include "foundation/XMLFunctions.h"
#include "platform/text.h"
#include "plot/Axis.h"
#include "plot/PlotText.h"

namespace {

// Scaling modes other than 0, 2 and 3 are stored and read as Post.
int MapScaling(int value) { return value == Manual || value == Automatic || value == ClipToBounds ? value : Post; }

// The rest of a line after its first word, as the readers take values.
std::string AfterKey(const std::string& line) {
    size_t i = line.find_first_not_of(" \t");
    if (i == std::string::npos) return std::string();
    i = line.find_first_of(" \t", i);
    return i == std::string::npos ? std::string() : line.substr(i);
}

}  // namespace

void Axis::WriteText(std::ostream& out) {
    WritePlotLine(out, "Minimum\t" + FormatPlotDouble(storedMinimum));
    WritePlotLine(out, "Maximum\t" + FormatPlotDouble(storedMaximum));
    WritePlotLine(out, "Linear\t" + std::to_string(linear));
    WritePlotLine(out, "Scaling\t" + std::to_string(MapScaling(scaling)));
    WritePlotLine(out, "Label\t\"" + platform::WideToUtf8(label.GetString()) + "\"");
}

void Axis::ReadText(std::istream& in) {
    std::string line;
    // Each line is taken only when its key is the one expected there; a
    // damaged value leaves its field unchanged.
    auto next = [&](const char* key) {
        if (!ReadPlotLine(in, line, 8095 + 64)) return false;
        return PlotLineWord(line, 0) == key;
    };
    if (next("Minimum")) ParsePlotDouble(PlotLineWord(line, 1), minimum);
    if (next("Maximum")) ParsePlotDouble(PlotLineWord(line, 1), maximum);
    StoreRange();
    if (next("Linear")) ParsePlotInt(PlotLineWord(line, 1), linear);
    int mode = scaling;
    if (next("Scaling") && ParsePlotInt(PlotLineWord(line, 1), mode)) scaling = MapScaling(mode);
    if (next("Label")) {
        std::string rest = AfterKey(line).substr(0, 8095);
        size_t open = rest.find('"');
        size_t close = open == std::string::npos ? open : rest.find('"', open + 1);
        if (close != std::string::npos)
            label.AssignWide(platform::Utf8ToWide(rest.substr(open + 1, close - open - 1)).c_str());
    }
}

int Axis::WriteXML(MyString& out, int& depth) {
    AppendXmlDoubleElement(out, L"Minimum", storedMinimum, depth);
    AppendXmlDoubleElement(out, L"Maximum", storedMaximum, depth);
    AppendXmlBoolIntElement(out, L"Linear", linear, depth);
    AppendXmlIntElement(out, L"Scaling", MapScaling(scaling), depth);
    AppendXmlElement(out, L"Label", label.GetString(), depth, 0, 1);
    return 1;
}

int Axis::ReadXML(XMLSection* section) {
    if (!section) return 1;
    GetXmlChildDouble(section, L"Minimum", minimum);
    GetXmlChildDouble(section, L"Maximum", maximum);
    MyString text;
    if (GetXmlChildString(section, L"Linear", text)) linear = text.CompareNoCase(L"true") == 0 ? 1 : 0;
    StoreRange();
    int mode = Automatic;
    GetXmlChildInt(section, L"Scaling", mode);
    scaling = MapScaling(mode);
    if (GetXmlChildString(section, L"Label", text)) label.Assign(text);
    else if (section->FindSection(L"Label")) label.AssignWide(L"");  // an empty element
    return 1;
}
