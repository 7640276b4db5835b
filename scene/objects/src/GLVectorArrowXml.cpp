// The vector arrow in the current and the older XML form, and its block of
// the keyword/tab text.
#include <algorithm>
#include <string>

#include "foundation/XMLFunctions.h"
#include "foundation/XMLTree.h"
#include "platform/format.h"
#include "platform/log.h"
#include "scene/GLCylinder.h"
#include "scene/GLVectorArrow.h"

namespace {

// The current form's keys (the cone's radius is stored so spelled).
const SettingRow kArrowKeysRows[] = {
    PrimitiveKeyRow<&GLVectorArrow::Accuracy>(L"Accuracy"),
    PrimitiveKeyRow<&GLVectorArrow::CylinderRadius>(L"CylinderRadius"),
    PrimitiveKeyRow<&GLVectorArrow::ConeRadius>(L"COneRadius"),
    PrimitiveKeyRow<&GLVectorArrow::ConeHeight>(L"ConeHeight"),
    PrimitiveKeyRow<&GLVectorArrow::VectorOffset>(L"VectorOffset"),
    PrimitiveKeyRow<&GLVectorArrow::VectorScale>(L"VectorScale"),
};
// One table serves both WriteXML and ReadXML, so a row added above is written and read back under
// the same key.
const SettingsTable<GLVectorArrow> kArrowKeys(kArrowKeysRows);

// The older form stores the two radii as diameters: its keys are written
// from and read into these sizes.
struct OlderArrowSizes {
    // Takes a copy of the arrow's sizes, so later changes to this object reach the arrow only
    // through StoreInto. A radius of 0.15 becomes a diameter of 0.3.
    explicit OlderArrowSizes(const GLVectorArrow& arrow)
        : accuracy(arrow.Accuracy), cylinderDiameter(2 * arrow.CylinderRadius), coneDiameter(2 * arrow.ConeRadius),
          coneHeight(arrow.ConeHeight), vectorOffset(arrow.VectorOffset), vectorScale(arrow.VectorScale) {}
    // Inverse of the constructor: a stored cone diameter of 0.5 gives back a radius of 0.25. The
    // two must change together, or a written arrow would come back in another size.
    void StoreInto(GLVectorArrow& arrow) const {
        arrow.Accuracy = accuracy;
        arrow.CylinderRadius = cylinderDiameter / 2;
        arrow.ConeRadius = coneDiameter / 2;
        arrow.ConeHeight = coneHeight;
        arrow.VectorOffset = vectorOffset;
        arrow.VectorScale = vectorScale;
    }
    int accuracy;
    double cylinderDiameter, coneDiameter, coneHeight, vectorOffset, vectorScale;
};

// The keys share their names with the lines of WriteD3DText; the segment count is called
// CircleElements here and Accuracy in the current form.
const SettingRow kOlderArrowKeysRows[] = {
    PrimitiveKeyRow<&OlderArrowSizes::accuracy>(L"CircleElements"),
    PrimitiveKeyRow<&OlderArrowSizes::cylinderDiameter>(L"CylinderDiameter"),
    PrimitiveKeyRow<&OlderArrowSizes::coneDiameter>(L"ConeDiameter"),
    PrimitiveKeyRow<&OlderArrowSizes::coneHeight>(L"ConeHeight"),
    PrimitiveKeyRow<&OlderArrowSizes::vectorOffset>(L"VectorOffset"),
    PrimitiveKeyRow<&OlderArrowSizes::vectorScale>(L"VectorScale"),
};
const SettingsTable<OlderArrowSizes> kOlderArrowKeys(kOlderArrowKeysRows);

// A part's element: the shaft's or the cone's own element, or (as files
// also hold them) one "Cylinder" element inside it.
const XMLSection* ArrowPartElement(const XMLSection* section, const wchar_t* name) {
    const XMLSection* part = section->FindSection(name);
    // Null tells ReadValueAndParts to skip this part's reader, so a file without the element is
    // still accepted.
    if (!part) return nullptr;
    const XMLSection* inner = part->FindSection(L"Cylinder");
    return inner ? inner : part;
}

}  // namespace

// Shared tail of both XML writers; olderForm only selects the parts' writer. VectorValue is
// dereferenced unchecked, so it must be set by now.
void GLVectorArrow::WriteValueAndParts(MyString& out, int& depth, bool olderForm) {
    AppendXmlStartTag(out, L"VectorValue", depth);
    VectorValue->WriteXML(out, depth);
    AppendXmlEndTag(out, L"VectorValue", depth);
    // Has to run before the table below copies the two part pointers.
    PrepareParts();
    const struct {
        const wchar_t* element;
        GLCylinder* part;
    } parts[] = {{L"Cylinder", ShaftCylinder}, {L"Cone", ConeCylinder}};
    for (const auto& p : parts) {
        AppendXmlStartTag(out, p.element, depth);
        if (olderForm)
            p.part->WriteXMLOld(out, depth);
        else
            p.part->WriteXML(out, depth);
        AppendXmlEndTag(out, p.element, depth);
    }
}

// Puts the arrow back to defaults between the base class's read and its own keys, so that nothing
// of its earlier sizes or value mixes with what the file holds.
void GLVectorArrow::ResetBeforeArrowRead() {
    CylinderRadius = 0.15;
    ConeRadius = 0.25;
    ConeHeight = 0.5;
    Accuracy = 16;
    PrepareParts();
    CopyParameters(true);
    // Dropping the old value lets ReadValueAndParts tell by a null VectorValue that the file
    // brought none.
    SetVectorValue(nullptr);
    VectorScale = 1.0;
    VectorOffset = 0.0;
    ShaftCylinder->GetOrientation().SetOrientationType(0);
    ConeCylinder->GetOrientation().SetOrientationType(0);
}

// The base part comes first, and if it fails nothing of the arrow is appended.
int GLVectorArrow::WriteXML(MyString& out, int& depth) {
    if (!GLMesh::WriteXML(out, depth)) return 0;
    kArrowKeys.WriteXml(*this, out, depth);
    WriteValueAndParts(out, depth, false);
    return 1;
}

// Here the arrow's keys come before the base part, whose result is returned; on its failure the
// arrow's text is already in out.
int GLVectorArrow::WriteXMLOld(MyString& out, int& depth) {
    OlderArrowSizes sizes(*this);
    kOlderArrowKeys.WriteXml(sizes, out, depth);
    WriteValueAndParts(out, depth, true);
    return GLMesh::WriteXMLOld(out, depth);
}

void GLVectorArrow::ReadValueAndParts(GLReadContext context, const XMLSection* section, int accuracyBefore,
                                      bool olderForm) {
    if (const XMLSection* value = section->FindSection(L"VectorValue")) ReadGLValue(context, value, &VectorValue);
    // Keeps VectorValue non-null after a read, as the writers need it.
    if (!VectorValue) VectorValue = new GLValue(1.0);
    const XMLSection* shaft = ArrowPartElement(section, L"Cylinder");
    const XMLSection* cone = ArrowPartElement(section, L"Cone");
    if (olderForm) {
        if (shaft) ShaftCylinder->ReadXMLOld(context, shaft);
        if (cone) ConeCylinder->ReadXMLOld(context, cone);
    } else {
        if (shaft) ShaftCylinder->ReadXML(context, shaft);
        if (cone) ConeCylinder->ReadXML(context, cone);
    }
    // The parts' own readers may have read list and save flags of their own:
    // they stay parts of the arrow.
    for (GLCylinder* part : {ShaftCylinder, ConeCylinder}) {
        part->SetPickName(GetObjectId());
        part->SetListed(0);
        part->SetSaved(0, false);
    }
    // Repeated after the parts' own readers, so that the arrow's sizes prevail over those stored
    // in the part elements.
    CopyParameters(true);
    // A segment count from the file that would build too many triangles is
    // refused; the arrow keeps the one it had.
    MyString error;
    // The larger of the two counts is tested, not their sum: 1000 and 3000 are checked as 3000.
    if (!CheckTriangleCount(std::max(ShaftCylinder->GetShapeTriangleCount(), ConeCylinder->GetShapeTriangleCount()),
                            error)) {
        Accuracy = accuracyBefore;
        // The parts still carry the refused count until the parameters are copied again. The read
        // itself goes on and succeeds.
        CopyParameters(true);
        platform::Log(platform::LogLevel::Error,
                      std::wstring(name.GetString()) + L": " + error.GetString() + L" The subdivision read is refused.");
    }
    // Must follow ReadXMLOld of the parts, since it overrides any centring and scale read there.
    if (olderForm) {
        for (GLCylinder* part : {ShaftCylinder, ConeCylinder}) {
            part->CenterInOrigin = 0;
            part->GetMeshScale().Set(1.0, 1.0, 1.0);
        }
    }
    // Requested only once sizes, centring and scale are final.
    for (GLCylinder* part : {ShaftCylinder, ConeCylinder}) part->RequestRebuild();
    UpdateOrientation(true);
}

int GLVectorArrow::ReadXML(GLReadContext context, const XMLSection* section) {
    if (!section) return 0;
    if (!GLMesh::ReadXML(context, section)) return 0;
    // Saved ahead of the reset, which sets 16: an arrow with 32 segments whose file asks for too
    // many returns to 32.
    const int accuracyBefore = Accuracy;
    ResetBeforeArrowRead();
    kArrowKeys.ReadXml(*this, section);
    ReadValueAndParts(context, section, accuracyBefore, false);
    return 1;
}

int GLVectorArrow::ReadXMLOld(GLReadContext context, const XMLSection* section) {
    if (!section) return 0;
    if (!GLMesh::ReadXMLOld(context, section)) return 0;
    const int accuracyBefore = Accuracy;
    ResetBeforeArrowRead();
    // Built after the reset, so it starts from the defaults, with diameters 0.3 and 0.5.
    OlderArrowSizes sizes(*this);
    kOlderArrowKeys.ReadXml(sizes, section);
    // The sizes must be in the arrow before ReadValueAndParts copies its parameters to the parts.
    sizes.StoreInto(*this);
    ReadValueAndParts(context, section, accuracyBefore, true);
    return 1;
}

int GLVectorArrow::WriteD3DText(MyString& out, const MyString& prefix, int relative, GLObjectList* list,
                                GLBasicObject* reference) {
    out.AppendWide(L"D3DVectorArrow\n");
    AppendPrimitiveLine(out, L"CircleElements\t%d\n", Accuracy);
    // Six significant digits are written, so a radius of 0.12345678 appears as the diameter
    // 0.246914.
    AppendPrimitiveLine(out, L"CylinderDiameter\t%lg\n", 2 * CylinderRadius);
    AppendPrimitiveLine(out, L"ConeDiameter\t%lg\n", 2 * ConeRadius);
    AppendPrimitiveLine(out, L"ConeHeight\t%lg\n", ConeHeight);
    AppendPrimitiveLine(out, L"VectorOffset\t%lg\n", VectorOffset);
    AppendPrimitiveLine(out, L"VectorScale\t%lg\n", VectorScale);
    out.AppendWide(L"VectorValue\n");
    // With a prefix, the VectorValue heading stands without a number from this method.
    if (prefix.IsEmpty()) AppendPrimitiveLine(out, L"value\t%g\n", VectorValue->GetValue());
    PrepareParts();
    ShaftCylinder->WriteD3DText(out, prefix, relative, list, reference);
    ConeCylinder->WriteD3DText(out, prefix, relative, list, reference);
    out.AppendWide(L"VectorArrowEnd\n");
    // The base block follows the VectorArrowEnd line, outside the arrow's own block.
    return GLMesh::WriteD3DText(out, prefix, relative, list, reference);
}
