// Orientations of the older scene kind: their text and XML pieces.
#include <string>

#include "foundation/XMLFunctions.h"
#include "foundation/XMLTree.h"
#include "legacy_scene/D3DOrientation.h"
#include "legacy_scene/LegacyText.h"
#include "platform/text.h"

namespace {

// Saves and restores an orientation in two forms. The text form is positional: three value lines
// for each of four vectors, one for the rotation value, then a line with the type as a number. The
// XML form finds its parts by name and stores the type as one of these strings, whose index is the
// type number. Both readers set the parameters and the type first and call ComputeMatrix
// afterwards, since the matrix itself is not stored.
const wchar_t* const kOrientationTypeNames[5] = {L"Direct3D", L"Bryant", L"Euler", L"EulerParameters", L"Matrix"};

}  // namespace

const wchar_t* OrientationTypeName(int type) { return type >= 0 && type < 5 ? kOrientationTypeNames[type] : nullptr; }

// The comparison is exact, including case; -1 stands for null or an unknown name.
int OrientationTypeOfName(const wchar_t* name) {
    if (!name) return -1;
    for (int i = 0; i < 5; ++i)
        if (std::wstring(name) == kOrientationTypeNames[i]) return i;
    return -1;
}

void D3DOrientation::WriteText(LegacyTextWriter& out, double version) {
    ZAxis.WriteText(out, version);
    YAxis.WriteText(out, version);
    Angles.WriteText(out, version);
    EulerParameter.WriteText(out, version);
    // A line is written even without a rotation value, because the reader counts on its place
    // before the type line.
    if (EulParRotation)
        EulParRotation->WriteText(out, version);
    else
        D3DValue().WriteText(out, version);
    out.WriteKeyInt("OrientationType", type);
}

int D3DOrientation::ReadText(LegacyTextReader& in, double version) {
    // A line that is no value line ends the values early (named by the
    // reader that met it): the values after it keep theirs, and the line is
    // left for the type line or what follows.
    bool early = false;
    for (D3DVector* vector : {&ZAxis, &YAxis, &Angles, &EulerParameter}) {
        if (!vector->ReadText(in, version)) return 0;
        // The vector's reader also returns 1 when it stopped early, so the line it handed back is
        // the sign that tells the two apart.
        if (in.HasHandedBack()) {
            early = true;
            break;
        }
    }
    if (!early) {
        int ended = 0;
        D3DValue* rotation = ReadD3DValueLine(in, EulParRotation, ended);
        // At the end of the input the reader still returns a new value, which belongs to this
        // method and has to be deleted here.
        if (ended) {
            delete rotation;
            return 0;
        }
        // Null means that the line was no value line and was handed back; the ReadLine below then
        // gets that same line.
        if (rotation) {
            delete EulParRotation;
            EulParRotation = rotation;
        }
    }
    std::string line;
    if (!in.ReadLine(line)) return 0;
    const char* rest = nullptr;
    std::string word = FirstLegacyWord(line.c_str(), &rest);
    // The type keeps its value and the line goes back for whoever reads next, so one missing line
    // does not end the reading.
    if (word != "OrientationType") {
        NoteLegacyText(L"The line \"OrientationType\" of " + platform::Utf8ToWide(CurrentLegacyKey()) +
                       L" is missing before the line \"" + platform::Utf8ToWide(line) + L"\"");
        in.HandBack(line);
        return 1;
    }
    int number = 0;
    if (!ScanLegacyInt(rest, number)) {
        NoteLegacyValue(line);
        return 1;
    }
    // A number outside the known types is passed over and the old type stays.
    if (number >= kOrientationAxes && number <= kOrientationMatrix) {
        type = number;
        ComputeMatrix();
    }
    return 1;
}

void D3DOrientation::WriteXML(MyString& out, int& depth) {
    ZAxis.WriteXMLElement(out, L"ZAxis", depth);
    YAxis.WriteXMLElement(out, L"YAxis", depth);
    Angles.WriteXMLElement(out, L"Angles", depth);
    EulerParameter.WriteXMLElement(out, L"EulerParameter", depth);
    AppendXmlStartTag(out, L"EulParRotation", depth);
    if (EulParRotation)
        EulParRotation->WriteXML(out, depth);
    else
        D3DValue().WriteXML(out, depth);
    AppendXmlEndTag(out, L"EulParRotation", depth);
    AppendXmlElement(out, L"OrientationType", OrientationTypeName(type), depth, 0, 1);
}

// A part without a section keeps its value. Within a vector's section that is present, a missing
// component becomes 0 instead.
int D3DOrientation::ReadXML(const XMLSection* section) {
    if (!section) return 0;
    if (const XMLSection* s = section->FindSection(L"ZAxis")) ZAxis.ReadXML(s);
    if (const XMLSection* s = section->FindSection(L"YAxis")) YAxis.ReadXML(s);
    if (const XMLSection* s = section->FindSection(L"Angles")) Angles.ReadXML(s);
    if (const XMLSection* s = section->FindSection(L"EulerParameter")) EulerParameter.ReadXML(s);
    if (const XMLSection* s = section->FindSection(L"EulParRotation")) {
        delete EulParRotation;
        EulParRotation = CreateD3DValueFromXML(s);
    }
    MyString name;
    if (GetXmlChildString(section, L"OrientationType", name)) {
        int found = OrientationTypeOfName(name.GetString());
        // An unknown name leaves the type as it was.
        if (found >= 0) type = found;
    }
    ComputeMatrix();
    return 1;
}
