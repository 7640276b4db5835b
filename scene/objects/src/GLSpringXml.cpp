// The spring in both XML forms (the same keys in each, after the mesh's) and
// the keyword/tab text (the mesh lines only).
#include <string>

#include "foundation/XMLFunctions.h"
#include "foundation/XMLTree.h"
#include "platform/format.h"
#include "scene/GLPrimitive.h"
#include "scene/GLSpring.h"

namespace {

// A value bound to element (row, column) of a 4x4 matrix variable, holding
// the number it has now.
GLValue* SpringMatrixElement(const MyString& variable, int row, int column, double number) {
    const std::wstring name = platform::FormatW(L"%s[%d,%d]", variable.GetString(), row, column);
    auto* value = new GLVariableValue(name.c_str(), 0.0);
    value->SetValue(number);
    return value;
}

} // namespace

// The keys after the end frame, the same in both forms.
const SettingsTable<GLSpring>& GLSpring::SpringKeys() {
    static const SettingRow rows[] = {
        PrimitiveKeyRow<&GLSpring::CircleElements>(L"CircleElements"),
        PrimitiveKeyRow<&GLSpring::Thickness>(L"Thickness"),
        PrimitiveKeyRow<&GLSpring::Closed>(L"Closed", SettingKind::Flag),
        PrimitiveKeyRow<&GLSpring::SpringAccuracy>(L"SpringAccuracy"),
        PrimitiveKeyRow<&GLSpring::SpringType>(L"SpringType"),
        PrimitiveKeyRow<&GLSpring::SpringRepresentation>(L"SpringRepresentation"),
        PrimitiveKeyRow<&GLSpring::DynamicSizing>(L"DynamicSizing", SettingKind::Flag),
        PrimitiveKeyRow<&GLSpring::NrTurns>(L"NrTurns"),
        PrimitiveKeyRow<&GLSpring::WireRadius>(L"WireRadius"),
        PrimitiveKeyRow<&GLSpring::RestRadius>(L"RestRadius"),
    };
    static const SettingsTable<GLSpring> table(rows);
    return table;
}

void GLSpring::WriteEndFrame(MyString& out, int& depth) {
    AppendXmlStartTag(out, L"EndPosition", depth);
    if (EndMatrixVariable.IsEmpty()) {
        EndPosition.WriteXML(out, depth);
    } else {
        GLPosition bound;
        bound.SetValues(SpringMatrixElement(EndMatrixVariable, 1, 4, EndPosition.GetX()),
                        SpringMatrixElement(EndMatrixVariable, 2, 4, EndPosition.GetY()),
                        SpringMatrixElement(EndMatrixVariable, 3, 4, EndPosition.GetZ()));
        bound.WriteXML(out, depth);
    }
    AppendXmlEndTag(out, L"EndPosition", depth);
    AppendXmlStartTag(out, L"EndOrientation", depth);
    if (EndMatrixVariable.IsEmpty()) {
        EndOrientation.WriteXMLD3D(out, depth);
    } else {
        // The matrix form, its Z and Y axes bound to columns 3 and 2.
        GLOrientation bound;
        bound.Copy(EndOrientation);
        bound.SetOrientationType(4);
        double m[16];
        bound.GetMatrix(m);
        bound.GetDirection().SetValues(SpringMatrixElement(EndMatrixVariable, 1, 3, m[8]),
                                       SpringMatrixElement(EndMatrixVariable, 2, 3, m[9]),
                                       SpringMatrixElement(EndMatrixVariable, 3, 3, m[10]));
        bound.GetUp().SetValues(SpringMatrixElement(EndMatrixVariable, 1, 2, m[4]),
                                SpringMatrixElement(EndMatrixVariable, 2, 2, m[5]),
                                SpringMatrixElement(EndMatrixVariable, 3, 2, m[6]));
        bound.WriteXMLD3D(out, depth);
    }
    AppendXmlEndTag(out, L"EndOrientation", depth);
    SpringKeys().WriteXml(*this, out, depth);
}

int GLSpring::WriteXML(MyString& out, int& depth) {
    if (!StartMatrixVariable.IsEmpty()) SetMatrixVariable(StartMatrixVariable, 2);
    const int result = GLMesh::WriteXML(out, depth);
    WriteEndFrame(out, depth);
    return result | 1;
}

int GLSpring::WriteXMLOld(MyString& out, int& depth) {
    if (!StartMatrixVariable.IsEmpty()) SetMatrixVariable(StartMatrixVariable, 2);
    const int result = GLMesh::WriteXMLOld(out, depth);
    WriteEndFrame(out, depth);
    return result | 1;
}

int GLSpring::ReadSpring(GLReadContext context, const XMLSection* section) {
    if (const XMLSection* end = section->FindSection(L"EndPosition"))
        EndPosition.ReadXML(context, end);
    else
        EndPosition.Set(0, 0, 1);
    if (const XMLSection* end = section->FindSection(L"EndOrientation")) {
        EndOrientation.ReadXMLD3D(context, end);
    } else {
        EndOrientation.SetOrientationType(1);
        EndOrientation.GetAngles().Set(0, 0, 0);
        EndOrientation.ComputeMatrix();
    }
    // Counts whose tube would pass the work bound are refused before the
    // arrays are sized: the spring keeps the counts it had.
    const int accuracy = SpringAccuracy, elements = CircleElements;
    const double wireRadius = WireRadius;
    SpringKeys().ReadXml(*this, section);
    ClosedCopy = Closed;
    if (!AcceptSpringWork(SpringShapeWork(SpringAccuracy, CircleElements))) {
        SpringAccuracy = accuracy;
        CircleElements = elements;
    }
    // A new wire radius makes a new ring even when its count stays.
    const int newRing = wireRadius != WireRadius;
    PrepareSpringArrays(newRing);
    return 1;
}

int GLSpring::ReadXML(GLReadContext context, const XMLSection* section) {
    if (!section || !GLMesh::ReadXML(context, section)) return 0;
    return ReadSpring(context, section);
}

int GLSpring::ReadXMLOld(GLReadContext context, const XMLSection* section) {
    if (!section || !GLMesh::ReadXMLOld(context, section)) return 0;
    return ReadSpring(context, section);
}

int GLSpring::WriteD3DText(MyString& out, const MyString& prefix, int relative, GLObjectList* list,
                           GLBasicObject* reference) {
    return GLMesh::WriteD3DText(out, prefix, relative, list, reference);
}
