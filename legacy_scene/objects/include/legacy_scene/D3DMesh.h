// The base of every object of the older scene kind that has a surface: three
// scale values, a colour (constant or bound to variables) with its range,
// multipliers and offsets, an opacity, texture wrapping, a material, an
// override of the scene's render quality and a colour map. A mesh holds
// settings only; nothing here builds vertices.
//
// Text section (after the class's own block, before the object part):
//   ScaleValue, OverrideColor, MeshColor, MeshColorMultipliers,
//   MeshColorOffsets, Alpha (3.2 and later), Direct3DColorRange; from 3.1
//   the texture keys (when a texture is applied), the material keys (when
//   applied), OverrideRenderQuality and RenderQuality; from 3.4 UseColorMap
//   and ColorMapName; then "MeshEnd". Readers accept every key at every
//   version; the transparent-colour flag is written "TextrueHasTransparentColor"
//   below 3.2 and read under both spellings.
// XML: "ScaleValue", "OverrideColor", the colour vectors, "Alpha",
//   "Direct3DColorRange", "Texture", "Material", "OverrideQuality",
//   "RenderQuality", "ColorMap", then the object part.
//
// No lock: the callers hold the model's simulation lock.
#pragma once

#include "legacy_scene/D3DBasicObject.h"
#include "scene/GLColorMap.h"

// The colour map of a mesh is the 3D scene's colour map.
using ColorMap = GLColorMap;

class D3DMesh : public D3DBasicObject {
public:
    // Texture wrap styles; any other number is stored as flat.
    enum WrapStyle { kWrapFlat = 0, kWrapCylinder = 1, kWrapSphere = 2, kWrapChrome = 3 };

    // The defaults of every field; the render quality is the scene's.
    D3DMesh(int kind, D3DObjectScene* scene, D3DBasicObject* parent);
    ~D3DMesh() override;

    // ApplyVariableValues(1), then every child's.
    void PropagateToChildren(int value) override;
    // Nothing to rebuild: 1, the children are not visited.
    int UpdateObject() override;
    // Appends the colour, the scale values, the texture settings and the
    // render quality override.
    void GetDescription(MyString& text) override;
    // The object's part, the scale values and, with OverrideColor 1, the
    // colour; a chrome-wrapped mesh always counts as animated.
    int CollectVariables(D3DValueList& values, D3DObjectList& objects) override;
    void UpdateFromVariables(int mode) override { ApplyVariableValues(mode); }
    // Every child's; 0.
    int PropagateSetting(int value) override;
    // The mesh section, "MeshEnd", the object part.
    int WriteText(LegacyTextWriter& out, double version) override;
    // The mesh section up to "MeshEnd", then the object part; 0 when the
    // stream ends first.
    int ReadText(LegacyTextReader& in, double version) override;
    int WriteXML(MyString& out, int& depth) override;
    // 1 at once, reading nothing, for an element holding "MeshbuilderIndex".
    int ReadXML(const XMLSection* section) override;
    // The texture's file name (when applied and not empty), then the
    // children's.
    void CollectFileNames(D3DFileNameList& names) override;
    // The object's values, then every value of the mesh.
    void RenameVariables(const MyString& from, const MyString& to) override;

    // Mode 1 refreshes everything, mode 0 only what is bound to variables:
    // a scale number of exactly 0 becomes 1e-10 and CurrentScale takes the
    // scale. With OverrideColor 0, AlphaChanged is cleared. Nothing for a
    // generated copy.
    void ApplyVariableValues(int mode);
    // The scale's zero numbers become 1e-10; CurrentScale takes the scale.
    void UpdateScale();
    // The wrap style as stored: 1, 2 and 3 stay, any other number is 0.
    static int StoredWrapStyle(int style) { return style >= 1 && style <= 3 ? style : 0; }

    D3DVector CurrentScale;
    D3DVector ScaleValue;
    int OverrideColor = 1;
    int UseColorMap = 0;
    D3DVector MeshColor;
    D3DValue* Alpha;  // owned, always a constant
    int AlphaChanged = 0;
    GLColorMap ColorMap;  // the ColorMap of the mesh
    int OverrideRenderQuality = 0;
    int RenderQuality;
    D3DVector MeshColorMultipliers;
    D3DVector MeshColorOffsets;
    int Direct3DColorRange = 1;
    int ApplyTexture = 0;
    MyString TextureFileName;
    int TextureWrapStyle = kWrapFlat;
    D3DVector TextureWrapOrigin;
    D3DVector TextureYAxisWrap;
    D3DVector TextureZAxisWrap;
    D3DValue* TextureXOrigin;  // owned, always a constant
    D3DValue* TextureYOrigin;  // owned, always a constant
    int TextureHasTransparentColor = 0;
    D3DVector TextureTransparentColor;
    int ApplyMaterial = 0;
    D3DVector MaterialSpecularColor;
    D3DValue* MaterialPower;  // owned, always a constant
    D3DVector MaterialEmissiveColor;

protected:
    // The key parser of the mesh section (LegacyKeyResult).
    int ReadMeshKey(const std::string& line, LegacyTextReader& in, double version);
};
