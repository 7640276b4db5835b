// What the primitive shapes of the older scene kind share: the walk of the
// parameter table in the text and XML forms.
#include "legacy_scene/D3DShape.h"

#include <string>

#include "foundation/XMLFunctions.h"
#include "foundation/XMLTree.h"
#include "legacy_scene/LegacyText.h"

namespace {

int CornerCode(int value) { return value == 1 || value == 2 ? value : 0; }

const wchar_t* CornerName(int value) {
    switch (CornerCode(value)) {
        case 1: return L"Corner";
        case 2: return L"Center";
        default: return L"Bottom";
    }
}

void WriteParameter(LegacyTextWriter& out, const D3DShapeParameter& p, double version) {
    switch (p.kind) {
        case D3DShapeParameter::kInt:
        case D3DShapeParameter::kBool: out.WriteKeyInt(p.key, *static_cast<int*>(p.field)); break;
        case D3DShapeParameter::kCorner: out.WriteKeyInt(p.key, CornerCode(*static_cast<int*>(p.field))); break;
        case D3DShapeParameter::kFloat: out.WriteKeyFloat(p.key, *static_cast<float*>(p.field)); break;
        case D3DShapeParameter::kDouble: out.WriteKeyFloat(p.key, *static_cast<double*>(p.field)); break;
        case D3DShapeParameter::kVector:
            out.WriteLine(p.key);
            static_cast<D3DVector*>(p.field)->WriteText(out, version);
            break;
    }
}

int ReadParameter(const std::string& line, LegacyTextReader& in, const D3DShapeParameter& p, double version) {
    switch (p.kind) {
        case D3DShapeParameter::kInt:
        case D3DShapeParameter::kBool: return ScanLegacyKeyInt(line, *static_cast<int*>(p.field));
        case D3DShapeParameter::kCorner: {
            int value = 0;
            if (!ScanLegacyKeyInt(line, value)) return kLegacyKeyStop;
            *static_cast<int*>(p.field) = CornerCode(value);
            return kLegacyKeyRead;
        }
        case D3DShapeParameter::kFloat: return ScanLegacyKeyFloat(line, *static_cast<float*>(p.field));
        case D3DShapeParameter::kDouble: return ScanLegacyKeyDouble(line, *static_cast<double*>(p.field));
        case D3DShapeParameter::kVector: return static_cast<D3DVector*>(p.field)->ReadText(in, version);
    }
    return kLegacyKeyStop;
}

void WriteElement(MyString& out, const D3DShapeParameter& p, int& depth) {
    switch (p.kind) {
        case D3DShapeParameter::kInt: AppendXmlIntElement(out, p.element, *static_cast<int*>(p.field), depth); break;
        case D3DShapeParameter::kBool:
            AppendXmlBoolIntElement(out, p.element, *static_cast<int*>(p.field), depth);
            break;
        case D3DShapeParameter::kCorner:
            AppendXmlElement(out, p.element, CornerName(*static_cast<int*>(p.field)), depth, 0, 1);
            break;
        case D3DShapeParameter::kFloat:
            AppendXmlFloatElement(out, p.element, *static_cast<float*>(p.field), depth);
            break;
        case D3DShapeParameter::kDouble:
            AppendXmlDoubleElement(out, p.element, *static_cast<double*>(p.field), depth);
            break;
        case D3DShapeParameter::kVector:
            AppendXmlStartTag(out, p.element, depth);
            static_cast<D3DVector*>(p.field)->WriteXML(out, depth);
            AppendXmlEndTag(out, p.element, depth);
            break;
    }
}

void ReadElement(const XMLSection* section, const D3DShapeParameter& p) {
    switch (p.kind) {
        case D3DShapeParameter::kInt: GetXmlChildInt(section, p.element, *static_cast<int*>(p.field)); break;
        case D3DShapeParameter::kBool: GetXmlChildBoolInt(section, p.element, *static_cast<int*>(p.field)); break;
        case D3DShapeParameter::kCorner: {
            int& field = *static_cast<int*>(p.field);
            field = 0;
            MyString text;
            GetXmlChildString(section, p.element, text);
            for (int code : {0, 1, 2})
                if (text.CompareWide(CornerName(code)) == 0) field = code;
            break;
        }
        case D3DShapeParameter::kFloat: GetXmlChildFloat(section, p.element, *static_cast<float*>(p.field)); break;
        case D3DShapeParameter::kDouble: GetXmlChildDouble(section, p.element, *static_cast<double*>(p.field)); break;
        case D3DShapeParameter::kVector:
            if (const XMLSection* piece = section->FindSection(p.element)) static_cast<D3DVector*>(p.field)->ReadXML(piece);
            break;
    }
}

}  // namespace

D3DShape::D3DShape(int kind, D3DScene* scene, D3DBasicObject* parent, const Layout& layout)
    : D3DMesh(kind, scene, parent), layout(layout) {}

void D3DShape::GetDescription(MyString& text) {
    text.AssignWide(layout.heading);
    D3DMesh::GetDescription(text);
}

int D3DShape::WriteText(LegacyTextWriter& out, double version) {
    bool old = layout.oldKeyword && version < 3.1;
    out.WriteLine(old ? layout.oldKeyword : layout.keyword);
    D3DShapeParameter parameters[kMaxParameters];
    int count = GetParameters(parameters);
    for (int i = 0; i < count; ++i)
        if (version >= parameters[i].fromVersion) WriteParameter(out, parameters[i], version);
    out.WriteLine(old ? layout.oldEndKeyword : layout.endKeyword);
    return D3DMesh::WriteText(out, version);
}

int D3DShape::ReadText(LegacyTextReader& in, double version) {
    D3DShapeParameter parameters[kMaxParameters];
    int count = GetParameters(parameters);
    int result = ReadLegacyBlock(
        in, layout.endKeyword,
        [&](const std::string& line) {
            std::string word = FirstLegacyWord(line.c_str());
            for (int i = 0; i < count; ++i)
                if (word == parameters[i].key) return ReadParameter(line, in, parameters[i], version);
            return (int)kLegacyKeyStop;
        },
        layout.oldEndKeyword);
    if (!result) return 0;
    return D3DMesh::ReadText(in, version);
}

int D3DShape::WriteXML(MyString& out, int& depth) {
    D3DShapeParameter parameters[kMaxParameters];
    int count = GetParameters(parameters);
    for (int i = 0; i < count; ++i) WriteElement(out, parameters[i], depth);
    return D3DMesh::WriteXML(out, depth);
}

int D3DShape::ReadXML(const XMLSection* section) {
    if (!section) return 0;
    D3DShapeParameter parameters[kMaxParameters];
    int count = GetParameters(parameters);
    for (int i = 0; i < count; ++i) ReadElement(section, parameters[i]);
    return D3DMesh::ReadXML(section);
}
