// The grouping node of the older scene kind.
#include "legacy_scene/D3DFrame.h"

#include <string>

#include "foundation/XMLFunctions.h"
#include "foundation/XMLTree.h"
#include "legacy_scene/LegacyText.h"
#include "platform/format.h"

// Adds a scale to what the basic object already holds. The constructor creates one scale
// transformation and registers it with the base, and the text and XML methods handle that scale
// first and then pass on to D3DBasicObject for the rest. The frame stays the owner of the
// transformation, which is why its destructor takes it off the base's list before deleting it.
D3DFrame::D3DFrame(D3DObjectScene* scene, D3DBasicObject* parent) : D3DBasicObject(kD3DKindFrame, scene, parent) {
    ScaleTransformation = new D3DScaleTransformation();
    AddTransformation(ScaleTransformation);
    ShowReferenceFrame = 1;
    Name.AssignWide(L"Reference Frame");
}

D3DFrame::~D3DFrame() {
    // The base deletes the other transformations; the scale is deleted here,
    // once.
    RemoveTransformation(ScaleTransformation);
    delete ScaleTransformation;
}

void D3DFrame::GetDescription(MyString& text) {
    text.AssignWide(L"Reference Frame\r\n");
    D3DBasicObject::GetDescription(text);
    text.AppendWide(L"Scale Values :\r\n");
    D3DValue* components[3] = {ScaleValue().GetX(), ScaleValue().GetY(), ScaleValue().GetZ()};
    const wchar_t* formats[3] = {L"\tx: %s\t%g\r\n", L"\ty: %s\t%g\r\n", L"\tz: %s\t%g\r\n"};
    for (int i = 0; i < 3; ++i) {
        MyString name;
        components[i]->GetVariableName(name);
        MyString line;
        // The name can be null, which %s must not receive, so an empty string takes its place.
        line.Format(formats[i], name.GetString() ? name.GetString() : L"", (double)components[i]->GetValue());
        text.Append(line);
    }
}

int D3DFrame::WriteText(LegacyTextWriter& out, double version) {
    out.WriteLine("D3DFrame");
    out.WriteLine("ScaleValue");
    ScaleValue().WriteText(out, version);
    out.WriteLine("FrameEnd");
    return D3DBasicObject::WriteText(out, version);
}

int D3DFrame::ReadText(LegacyTextReader& in, double version) {
    int result = ReadLegacyBlock(in, "FrameEnd", [&](const std::string& line) {
        if (FirstLegacyWord(line.c_str()) != "ScaleValue") return (int)kLegacyKeyStop;
        return ScaleValue().ReadText(in, version);
    });
    // The base's lines come after FrameEnd, so they can be read only once the frame's own block
    // has been read to its end.
    if (!result) return 0;
    return D3DBasicObject::ReadText(in, version);
}

int D3DFrame::WriteXML(MyString& out, int& depth) {
    AppendXmlStartTag(out, L"ScaleValue", depth);
    ScaleValue().WriteXML(out, depth);
    AppendXmlEndTag(out, L"ScaleValue", depth);
    return D3DBasicObject::WriteXML(out, depth);
}

int D3DFrame::ReadXML(const XMLSection* section) {
    if (!section) return 0;
    // A missing element leaves the scale as it was, and the base is still read.
    if (const XMLSection* scale = section->FindSection(L"ScaleValue")) ScaleValue().ReadXML(scale);
    return D3DBasicObject::ReadXML(section);
}
