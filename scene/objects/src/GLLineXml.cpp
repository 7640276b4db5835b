// The line in the current and the older XML form, and its block of the
// keyword/tab text.
#include "foundation/SettingsTable.h"
#include "foundation/XMLFunctions.h"
#include "foundation/XMLTree.h"
#include "platform/format.h"
#include "scene/GLLine.h"
#include "scene/GLShapeLimits.h"

namespace {

// The keys after the end position. The first "Closed" is written only: a
// line reads its closed ends from the cylinder's keys.
const SettingRow kLineKeysRows[] = {
    {.value = SettingField<&GLLine::circleElements>, .xmlName = L"CircleElements"},
    {.kind = SettingKind::Flag, .xmlName = L"Closed", .load = SettingLoad([](const GLLine& line) {
         return line.closed;
     })},
    {.value = SettingField<&GLLine::useCylinder>, .kind = SettingKind::Flag, .xmlName = L"UseCylinder"},
};
// Written and read only when the line is drawn as a cylinder: its closed
// ends set both of the cylinder's.
const SettingRow kLineCylinderKeysRows[] = {
    {.value = SettingField<&GLLine::cylinderThickness>, .xmlName = L"CylinderThickness"},
    {.value = SettingField<&GLLine::circleElements>, .xmlName = L"CylinderAccuracy"},
    {.value = SettingField<&GLLine::closed>,
     .kind = SettingKind::Flag,
     .xmlName = L"Closed",
     .store = SettingStore([](GLLine& line, double closed) { line.closed = line.lowerClosed = closed != 0.0; })},
};
const SettingsTable<GLLine> kLineKeys(kLineKeysRows);
const SettingsTable<GLLine> kLineCylinderKeys(kLineCylinderKeysRows);

}  // namespace

void GLLine::WriteLineKeys(MyString& out, int& depth) {
    kLineKeys.WriteXml(*this, out, depth);
    if (useCylinder == 1) kLineCylinderKeys.WriteXml(*this, out, depth);
}

int GLLine::WriteXML(MyString& out, int& depth) {
    if (!GLMesh::WriteXML(out, depth)) return 0;
    AppendXmlDoubleElement(out, L"LineThickness", lineThickness, depth);
    AppendXmlStartTag(out, L"EndPosition", depth);
    endPosition.WriteXML(out, depth);
    AppendXmlEndTag(out, L"EndPosition", depth);
    WriteLineKeys(out, depth);
    return 1;
}

void GLLine::ReadLineKeys(GLReadContext context, const XMLSection* section) {
    if (const XMLSection* end = section->FindSection(L"EndPosition"))
        endPosition.ReadXML(context, end);
    else
        endPosition.Set(0, 0, 1);
    // A segment count past the work bound is refused: the line keeps its own.
    const int elements = circleElements;
    kLineKeys.ReadXml(*this, section);
    // The older key of the cylinder's thickness, read only.
    GetXmlChildDouble(section, L"Thickness", cylinderThickness);
    if (useCylinder == 1) kLineCylinderKeys.ReadXml(*this, section);
    if (!AcceptShapeWork({CylinderFormTriangleCount(), 0}, name.GetString(), L"The subdivision read is refused."))
        circleElements = elements;
}

int GLLine::ReadXML(GLReadContext context, const XMLSection* section) {
    if (!section) return 0;
    if (!GLMesh::ReadXML(context, section)) return 0;
    GetXmlChildDouble(section, L"LineThickness", lineThickness);
    ReadLineKeys(context, section);
    return 1;
}

int GLLine::ReadXMLOld(GLReadContext context, const XMLSection* section) {
    if (!section) return 0;
    // Lines of this form are cylinders unless they say otherwise.
    useCylinder = 1;
    if (!GLMesh::ReadXMLOld(context, section)) return 0;
    GetXmlChildDouble(section, L"Thickness", lineThickness);
    ReadLineKeys(context, section);
    return 1;
}

int GLLine::WriteXMLOld(MyString& out, int& depth) {
    AppendXmlDoubleElement(out, L"Thickness", lineThickness, depth);
    AppendXmlStartTag(out, L"EndPosition", depth);
    if (endMatrixName.IsEmpty()) {
        endPosition.WriteXML(out, depth);
    } else {
        // The end as references into the translation column of the end
        // point's matrix variable.
        GLVector references;
        const double numbers[3] = {endPosition.GetX(), endPosition.GetY(), endPosition.GetZ()};
        for (int row = 1; row <= 3; ++row) {
            MyString variable;
            variable.Format(L"%s[%d,4]", endMatrixName.GetString(), row);
            auto* value = new GLVariableValue(variable.GetString(), numbers[row - 1]);
            if (row == 1) references.SetX(value);
            if (row == 2) references.SetY(value);
            if (row == 3) references.SetZ(value);
        }
        references.WriteXML(out, depth);
    }
    AppendXmlEndTag(out, L"EndPosition", depth);
    WriteLineKeys(out, depth);
    if (!startMatrixName.IsEmpty()) SetMatrixVariable(startMatrixName, 0);
    return GLMesh::WriteXMLOld(out, depth);
}

int GLLine::WriteD3DText(MyString& out, const MyString& prefix, int relative, GLObjectList* list,
                         GLBasicObject* reference) {
    auto line = [&out](const std::wstring& text) { out.AppendWide(text.c_str()); };
    out.AppendWide(L"D3DLine\n");
    if (useCylinder) {
        line(platform::FormatW(L"CircleElements\t%d\n", circleElements));
        line(platform::FormatW(L"ClosedCircle\t%d\n", closed));
        line(platform::FormatW(L"LineThickness\t%g\n", cylinderThickness));
    } else {
        out.AppendWide(L"CircleElements\t15\n");
        out.AppendWide(L"ClosedCircle\t1\n");
        line(platform::FormatW(L"LineThickness\t%g\n", lineThickness * 10));
    }
    out.AppendWide(L"EndPosition\n");
    line(platform::FormatW(L"value\t%g\n", endPosition.GetX()));
    line(platform::FormatW(L"value\t%g\n", endPosition.GetY()));
    line(platform::FormatW(L"value\t%g\n", endPosition.GetZ()));
    out.AppendWide(L"LineEnd\n");
    return GLMesh::WriteD3DText(out, prefix, relative, list, reference);
}
