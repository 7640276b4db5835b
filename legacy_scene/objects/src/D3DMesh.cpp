// The base of every object of the older scene kind that has a surface:
// defaults, taking values, variable collection, renaming and the
// description.
#include "legacy_scene/D3DMesh.h"

#include "legacy_scene/D3DObjectScene.h"

namespace {

// Keeps what a surface adds to a basic object: scale, colours, texture and material. The
// constructor sets the defaults and creates four single values, which the destructor deletes.
// Variable collection, renaming and the description call the base's version first and then add the
// mesh's own part. The scale exists twice: ScaleValue is the setting, which may depend on
// variables, and CurrentScale holds the plain numbers that UpdateScale last took from it.
const float kSmallestScale = 1e-10f;

void AppendValueLine(MyString& text, const wchar_t* format, const D3DValue* value) {
    MyString name;
    value->GetVariableName(name);
    MyString line;
    line.Format(format, name.GetString() ? name.GetString() : L"", (double)value->GetValue());
    text.Append(line);
}

}  // namespace

// The render quality is copied from the scene once, at creation, and a mesh without a scene starts
// with Gouraud. The four values created here belong to the mesh.
D3DMesh::D3DMesh(int kind, D3DObjectScene* scene, D3DBasicObject* parent)
    : D3DBasicObject(kind, scene, parent),
      Alpha(new D3DValue(1.0f)),
      RenderQuality(scene ? (int)scene->GetRenderQuality() : kD3DRenderGouraud),
      TextureXOrigin(new D3DValue(0.5f)),
      TextureYOrigin(new D3DValue(0.5f)),
      MaterialPower(new D3DValue(5.0f)) {
    CurrentScale.SetValues(1.0f, 1.0f, 1.0f);
    ScaleValue.SetValues(1.0f, 1.0f, 1.0f);
    MeshColor.SetValues(1.0f, 1.0f, 1.0f);
    MeshColorMultipliers.SetValues(1.0f, 1.0f, 1.0f);
    TextureYAxisWrap.SetValues(0.0f, 1.0f, 0.0f);
    TextureZAxisWrap.SetValues(0.0f, 0.0f, 1.0f);
    MaterialSpecularColor.SetValues(1.0f, 1.0f, 1.0f);
}

D3DMesh::~D3DMesh() {
    delete Alpha;
    delete TextureXOrigin;
    delete TextureYOrigin;
    delete MaterialPower;
}

void D3DMesh::ApplyVariableValues(int mode) {
    if (IsGeneratedCopy) return;
    // Mode 1 always takes the scale again, mode 0 only if it depends on a variable. CurrentScale
    // keeps its old numbers in other modes.
    if (mode == 1 || (mode == 0 && ScaleValue.IsVariable())) UpdateScale();
    if (OverrideColor == 0) AlphaChanged = 0;
}

void D3DMesh::UpdateScale() {
    D3DValue* components[3] = {ScaleValue.GetX(), ScaleValue.GetY(), ScaleValue.GetZ()};
    // A zero is replaced in ScaleValue itself, not just in the copy, so a scale of (2, 0, 1)
    // becomes (2, 1e-10, 1) and is described and saved that way. Negative numbers pass unchanged.
    for (D3DValue* component : components)
        if (component->GetValue() == 0.0f) component->SetValue(kSmallestScale);
    float numbers[3];
    ScaleValue.GetValues(numbers);
    CurrentScale.SetValues(numbers[0], numbers[1], numbers[2]);
}

void D3DMesh::PropagateToChildren(int value) {
    // Mode 1 forces the refresh, so CurrentScale is up to date before the base's propagation
    // starts, unless the mesh is a generated copy.
    ApplyVariableValues(1);
    D3DBasicObject::PropagateToChildren(value);
}

int D3DMesh::UpdateObject() { return 1; }

// The result is 0 whatever the base returns.
int D3DMesh::PropagateSetting(int value) {
    D3DBasicObject::PropagateSetting(value);
    return 0;
}

int D3DMesh::CollectVariables(D3DValueList& values, D3DObjectList& objects) {
    int result = D3DBasicObject::CollectVariables(values, objects);
    result |= ScaleValue.CollectVariables(values);
    // A colour bound to a variable counts only while the mesh overrides its colour; otherwise it
    // is left out of the list.
    if (OverrideColor == 1) result |= MeshColor.CollectVariables(values);
    // A mesh with chrome wrapping reports 1 even if no variable was added, so a caller can't take
    // 1 to mean that the list has grown.
    if (TextureWrapStyle == kWrapChrome) {
        UpdateObject();
        result = 1;
    }
    return result ? 1 : 0;
}

void D3DMesh::CollectFileNames(D3DFileNameList& names) {
    // The name of a texture that is switched off stays stored but is not listed. The list gets a
    // new string, separate from the mesh's own.
    if (ApplyTexture != 0 && !TextureFileName.IsEmpty()) names.Add(new MyString(TextureFileName));
    D3DBasicObject::CollectFileNames(names);
}

// Everything that can be bound is renamed, including colours, texture and material values that are
// switched off at the moment, so switching them on later finds the right names.
void D3DMesh::RenameVariables(const MyString& from, const MyString& to) {
    D3DBasicObject::RenameVariables(from, to);
    ScaleValue.RenameVariables(from, to);
    MeshColor.RenameVariables(from, to);
    Alpha->RenameVariable(from, to);
    MeshColorMultipliers.RenameVariables(from, to);
    MeshColorOffsets.RenameVariables(from, to);
    TextureWrapOrigin.RenameVariables(from, to);
    TextureYAxisWrap.RenameVariables(from, to);
    TextureZAxisWrap.RenameVariables(from, to);
    TextureXOrigin->RenameVariable(from, to);
    TextureYOrigin->RenameVariable(from, to);
    // A binding left on a renamed variable would stop following it.
    TextureTransparentColor.RenameVariables(from, to);
    MaterialSpecularColor.RenameVariables(from, to);
    MaterialPower->RenameVariable(from, to);
    MaterialEmissiveColor.RenameVariables(from, to);
}

void D3DMesh::GetDescription(MyString& text) {
    D3DBasicObject::GetDescription(text);
    text.AppendWide(L"\r\nColor :");
    AppendValueLine(text, L"\r\n\tRed : %s\t%g", MeshColor.GetX());
    AppendValueLine(text, L"\r\n\tGreen : %s\t%g", MeshColor.GetY());
    AppendValueLine(text, L"\r\n\tBlue : %s\t%g", MeshColor.GetZ());
    text.AppendWide(L"\r\nScale Values :\r\n");
    AppendValueLine(text, L"\tx: %s\t%g\r\n", ScaleValue.GetX());
    AppendValueLine(text, L"\ty: %s\t%g\r\n", ScaleValue.GetY());
    AppendValueLine(text, L"\tz: %s\t%g\r\n", ScaleValue.GetZ());
    if (ApplyTexture != 0) {
        static const wchar_t* const kWrapNames[4] = {L"Flat", L"Cylinder", L"Sphere", L"Chrome"};
        MyString line;
        text.AppendWide(L"\r\nTexture Settings :\r\n");
        line.Format(L"\tTexture filename : %s\r\n", TextureFileName.GetString() ? TextureFileName.GetString() : L"");
        text.Append(line);
        // The range test keeps an unexpected style number from indexing outside the four names.
        const wchar_t* wrap = TextureWrapStyle >= 0 && TextureWrapStyle <= 3 ? kWrapNames[TextureWrapStyle] : L"Unknown";
        line.Format(L"\tWrap type :%s\r\n", wrap);
        text.Append(line);
        if (TextureHasTransparentColor != 0) {
            float color[3];
            TextureTransparentColor.GetValues(color);
            text.AppendWide(L"\tTransparent Color :\r\n");
            const wchar_t* formats[3] = {L"\t\tRead : %g\r\n", L"\t\tGreen : %g\r\n", L"\t\tBlue : %g\r\n"};
            for (int i = 0; i < 3; ++i) {
                line.Format(formats[i], (double)color[i]);
                text.Append(line);
            }
        }
    }
    if (OverrideRenderQuality != 0) {
        text.AppendWide(L"\r\nObject Render Quality :\r\n");
        switch (RenderQuality) {
            case kD3DRenderUnlitFlat: text.AppendWide(L"\tUnlit Flat\r\n"); break;
            case kD3DRenderFlat: text.AppendWide(L"\tFlat\r\n"); break;
            case kD3DRenderGouraud: text.AppendWide(L"\tGouraud\n"); break;
            case kD3DRenderPhong: text.AppendWide(L"\tPhong\r\n"); break;
            case kD3DRenderWireFrame: text.AppendWide(L"\tWireFrame\r\n"); break;
            default: text.AppendWide(L"\tUnknown\r\n"); break;
        }
    }
}
