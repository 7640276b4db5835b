// What the primitive shapes of the older scene kind share: the walk of the
// parameter table in the text and XML forms.
#include "legacy_scene/D3DShape.h"

#include <string>

#include "foundation/XMLFunctions.h"
#include "foundation/XMLTree.h"
#include "legacy_scene/LegacyText.h"

// Gives the primitive shapes one reader and writer, steered by the layout each passes in: its
// keywords, its parameter table and optionally one vector. In both forms the shape's own part
// comes first and the mesh part follows, so reading must keep the order of writing.
D3DShape::D3DShape(int kind, D3DObjectScene* scene, D3DBasicObject* parent, const Layout& layout)
    : D3DMesh(kind, scene, parent), layout(layout) {}

void D3DShape::GetDescription(MyString& text) {
    text.AssignWide(layout.heading);
    D3DMesh::GetDescription(text);
}

int D3DShape::WriteText(LegacyTextWriter& out, double version) {
    // A layout with an old keyword uses it below 3.1, so 3.0 gets the old pair and 3.1 the current
    // one; opening and closing lines switch together.
    bool old = layout.oldKeyword && version < 3.1;
    out.WriteLine(old ? layout.oldKeyword : layout.keyword);
    WriteLegacySettings(out, *layout.parameters, *this, version);
    if (layout.vector) {
        out.WriteLine(layout.vectorKey);
        layout.vector(*this).WriteText(out, version);
    }
    out.WriteLine(old ? layout.oldEndKeyword : layout.endKeyword);
    return D3DMesh::WriteText(out, version);
}

int D3DShape::ReadText(LegacyTextReader& in, double version) {
    int result = ReadLegacyBlock(
        in, layout.endKeyword,
        [&](const std::string& line) {
            // The table gets the line first, and only a line it does not claim is tried as the
            // vector's key.
            SettingLineResult read = ReadLegacySetting(*layout.parameters, *this, line);
            if (read != SettingLineResult::NotMine) return LegacyKeyResultOf(read);
            if (layout.vector && FirstLegacyWord(line.c_str()) == layout.vectorKey)
                return layout.vector(*this).ReadText(in, version);
            // The cast gives all returns of the lambda the type int, which its deduced return type
            // needs.
            return (int)kLegacyKeyStop;
        },
        layout.oldEndKeyword);
    if (!result) return 0;
    return D3DMesh::ReadText(in, version);
}

int D3DShape::WriteXML(MyString& out, int& depth) {
    layout.parameters->WriteXml(*this, out, depth);
    if (layout.vector) {
        AppendXmlStartTag(out, layout.vectorElement, depth);
        layout.vector(*this).WriteXML(out, depth);
        AppendXmlEndTag(out, layout.vectorElement, depth);
    }
    return D3DMesh::WriteXML(out, depth);
}

int D3DShape::ReadXML(const XMLSection* section) {
    if (!section) return 0;
    layout.parameters->ReadXml(*this, section);
    // A missing vector element is no failure: the vector keeps what it held.
    if (layout.vector)
        if (const XMLSection* piece = section->FindSection(layout.vectorElement))
            layout.vector(*this).ReadXML(piece);
    return D3DMesh::ReadXML(section);
}
