// A mesh of the older scene kind: an arrow whose length follows a value.
#include "legacy_scene/D3DVectorArrow.h"

#include <cmath>
#include <string>

#include "foundation/XMLFunctions.h"
#include "foundation/XMLTree.h"
#include "legacy_scene/D3DCilinder.h"
#include "legacy_scene/D3DCone.h"
#include "legacy_scene/LegacyText.h"

namespace {

// A part of the arrow: neither stored nor listed as a child, oriented by
// its axes.
template <class Part>
Part* MakePart(D3DObjectScene* scene, D3DBasicObject* arrow) {
    Part* part = new Part(scene, arrow);
    // The arrow writes both parts inside its own block, so they must not be stored again among its
    // children.
    part->IsStored = 0;
    part->IsListed = 0;
    part->Orientation.SetOrientationType(kOrientationAxes);
    return part;
}

// The arrow's plain settings in both forms.
const SettingRow kArrowRows[] = {
    LegacySetting<&D3DVectorArrow::CircleElements>("CircleElements", L"CircleElements"),
    LegacySetting<&D3DVectorArrow::CylinderDiameter>("CylinderDiameter", L"CylinderDiameter"),
    LegacySetting<&D3DVectorArrow::ConeDiameter>("ConeDiameter", L"ConeDiameter"),
    LegacySetting<&D3DVectorArrow::ConeHeight>("ConeHeight", L"ConeHeight"),
    LegacySetting<&D3DVectorArrow::VectorOffset>("VectorOffset", L"VectorOffset"),
    LegacySetting<&D3DVectorArrow::VectorScale>("VectorScale", L"VectorScale"),
};

const SettingsTable<D3DVectorArrow> kArrowSettings(kArrowRows);

// The element, or the element of the same name inside it.
const XMLSection* PartSection(const XMLSection* section, const wchar_t* name) {
    const XMLSection* part = section->FindSection(name);
    if (!part) return nullptr;
    const XMLSection* inner = part->FindSection(name);
    return inner ? inner : part;
}

}  // namespace

// The base is built before the parts, so they can take this arrow as their parent. The value
// starts as the constant 1.
D3DVectorArrow::D3DVectorArrow(D3DObjectScene* scene, D3DBasicObject* parent)
    : D3DMesh(kD3DKindVectorArrow, scene, parent),
      Cylinder(MakePart<D3DCilinder>(scene, this)),
      Cone(MakePart<D3DCone>(scene, this)),
      VectorValue(new D3DValue(1.0f)) {
    Name.AssignWide(L"Vector");
}

// Only the value is deleted here; the cylinder and cone are children of the arrow, and the base
// deletes its children.
D3DVectorArrow::~D3DVectorArrow() { delete VectorValue; }

// Takes ownership of the value, which must come from new and have no other owner. Null keeps the
// present value, and passing the held one again must do nothing, or it would be deleted and then
// kept.
void D3DVectorArrow::SetVectorValue(D3DValue* value) {
    if (!value || value == VectorValue) return;
    delete VectorValue;
    VectorValue = value;
}

void D3DVectorArrow::GetDescription(MyString& text) {
    text.AssignWide(L"Vector:\r\n");
    D3DMesh::GetDescription(text);
}

int D3DVectorArrow::CollectVariables(D3DValueList& values, D3DObjectList& objects) {
    int result = D3DMesh::CollectVariables(values, objects);
    result |= VectorValue->CollectIfVariable(values);
    return result ? 1 : 0;
}

void D3DVectorArrow::UpdateFromVariables(int force) {
    D3DMesh::UpdateFromVariables(force);
    // The offset is added before scaling: value 3, offset -5 and scale 2 give x = -4, so the
    // cylinder gets length 4, both Z axes get -1 and the cone sits at z = -4. Zero counts as
    // positive.
    float x = (VectorValue->GetValue() + VectorOffset) * VectorScale;
    float sign = x >= 0.0f ? 1.0f : -1.0f;
    // The scale takes the length without its sign; the direction is carried by the Z axis alone.
    Cylinder->ScaleValue.GetZ()->SetValue(std::fabs(x));
    Cylinder->Orientation.ZAxis.GetZ()->SetValue(sign);
    Cylinder->Orientation.ComputeMatrix();
    Cone->Position.GetZ()->SetValue(x);
    Cone->Orientation.ZAxis.GetZ()->SetValue(sign);
    Cone->Orientation.ComputeMatrix();
    // The parts are forced when the caller forces or when the value is a variable, since their
    // scale, position and axes were just set from it.
    int f = force ? 1 : VectorValue->IsVariable();
    Cylinder->UpdateFromVariables(f);
    Cone->UpdateFromVariables(f);
}

void D3DVectorArrow::RenameVariables(const MyString& from, const MyString& to) {
    D3DMesh::RenameVariables(from, to);
    VectorValue->RenameVariable(from, to);
}

int D3DVectorArrow::WriteText(LegacyTextWriter& out, double version) {
    // Older versions know no arrow.
    if (version <= 3.1) return 1;
    out.WriteLine("D3DVectorArrow");
    WriteLegacySettings(out, kArrowSettings, *this, version);
    out.WriteLine("VectorValue");
    VectorValue->WriteText(out, version);
    // Each part writes its complete block, opening keyword and mesh part included, before the
    // arrow's end line; ReadArrowKey finds them again by those keywords.
    Cylinder->WriteText(out, version);
    Cone->WriteText(out, version);
    out.WriteLine("VectorArrowEnd");
    return D3DMesh::WriteText(out, version);
}

int D3DVectorArrow::ReadArrowKey(const std::string& line, LegacyTextReader& in, double version) {
    std::string word = FirstLegacyWord(line.c_str());
    if (word.empty()) return kLegacyKeyStop;
    // The plain settings are tried first; the value and the two parts are matched by keyword only
    // when no row claims the line.
    SettingLineResult read = ReadLegacySetting(kArrowSettings, *this, line);
    if (read != SettingLineResult::NotMine) return LegacyKeyResultOf(read);
    if (word == "VectorValue") {
        int ended = 0;
        D3DValue* value = ReadD3DValueLine(in, VectorValue, ended);
        // When ended is set, the value just read is dropped and the held one stays, but the read
        // as a whole fails.
        if (ended) {
            delete value;
            return kLegacyKeyFailed;
        }
        // A missing value line keeps the value.
        if (value) SetVectorValue(value);
        return kLegacyKeyRead;
    }
    // The keyword line is already consumed, which is what the part's ReadText expects: it starts
    // with the line after it. Both spellings are taken, as in CreateD3DObject.
    if (word == "D3DCylinder" || word == "D3DCilinder") return Cylinder->ReadText(in, version) ? kLegacyKeyRead : kLegacyKeyStop;
    if (word == "D3DCone") return Cone->ReadText(in, version) ? kLegacyKeyRead : kLegacyKeyStop;
    return kLegacyKeyStop;
}

int D3DVectorArrow::ReadText(LegacyTextReader& in, double version) {
    // The mesh part stands after VectorArrowEnd, so it is read only once the arrow's own block has
    // succeeded.
    if (!ReadLegacyBlock(in, "VectorArrowEnd",
                         [&](const std::string& line) { return ReadArrowKey(line, in, version); }))
        return 0;
    return D3DMesh::ReadText(in, version);
}

int D3DVectorArrow::WriteXML(MyString& out, int& depth) {
    kArrowSettings.WriteXml(*this, out, depth);
    AppendXmlStartTag(out, L"VectorValue", depth);
    VectorValue->WriteXML(out, depth);
    AppendXmlEndTag(out, L"VectorValue", depth);
    Cylinder->WriteXMLTree(out, depth);
    Cone->WriteXMLTree(out, depth);
    return D3DMesh::WriteXML(out, depth);
}

int D3DVectorArrow::ReadXML(const XMLSection* section) {
    if (!section) return 0;
    // Set before the table is read, so that a section without these two elements gives an
    // unshifted, unscaled arrow and not the values from before.
    VectorOffset = 0.0f;
    VectorScale = 1.0f;
    kArrowSettings.ReadXml(*this, section);
    // SetVectorValue ignores null, so if no value is made from the XML the arrow keeps the one it
    // has, and VectorValue is never null.
    SetVectorValue(CreateD3DValueFromXML(section->FindSection(L"VectorValue")));
    if (const XMLSection* part = PartSection(section, L"Cylinder")) Cylinder->ReadXML(part);
    if (const XMLSection* part = PartSection(section, L"Cone")) Cone->ReadXML(part);
    return D3DMesh::ReadXML(section);
}
