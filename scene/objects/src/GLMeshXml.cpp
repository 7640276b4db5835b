// Meshes in the current and the older XML form of scene objects, and their
// block of the keyword/tab text of the older scene kind.
#include <string>

#include "foundation/SettingsTable.h"
#include "foundation/XMLFunctions.h"
#include "foundation/XMLTree.h"
#include "platform/format.h"
#include "scene/GLMesh.h"
#include "scene/GLObjectScene.h"

namespace {

// Reads an optional value. Without the child element the holder is left alone, so the caller's
// earlier value stands. The address of the pointer is passed on, which lets ReadGLValue put
// another object in its place.
void ReadValue(GLReadContext context, const XMLSection* section, const wchar_t* name, GLValue** holder) {
    if (const XMLSection* child = section->FindSection(name)) ReadGLValue(context, child, holder);
}

// Tells a value tied to a variable from a plain number. The writers ask this before leaving out a
// default, because a bound value that happens to equal the default would otherwise lose its
// binding on saving.
bool IsBound(const GLValue* v) {
    return v->IsVariable() || v->IsLiveVariable();
}

bool AllZero(const GLVector& v) {
    return v.GetX() == 0 && v.GetY() == 0 && v.GetZ() == 0;
}

// Negates every nonzero component (the stored form of the third wrap axis).
void NegateNonzero(GLVector& v) {
    // Zeros are skipped because negating 0.0 gives -0.0, which could then turn up in the written
    // text.
    for (GLValue* value : {v.GetXValue(), v.GetYValue(), v.GetZValue()})
        if (value->GetValue() != 0) value->SetValue(-value->GetValue());
}

// The quality keys at the end of both forms: the quality override (the
// current form writes it only when set, the older one as it stands), the
// environment map and the wireframe as render quality 64, each written only
// when set. Read alike in both forms, after the environment map and the
// wireframe were switched off.
constexpr int kMeshSolidQuality = 137;
// The comparison on reading is exact: 64 gives a wireframe, while 137 or any other number stored
// gives a solid mesh.
constexpr int kMeshWireframeQuality = 64;
// Stores strictly 0 or 1, so any nonzero number that is read counts as set.
const SettingRow kMeshQualityRow = {
    .kind = SettingKind::Flag,
    .xmlName = L"OverrideQuality",
    .absentValue = 0.0,
    .xmlOmitAbsent = true,
    .store = SettingStore([](GLMesh& mesh, double on) { mesh.OverrideQuality = on != 0.0; }),
    .load = SettingLoad([](const GLMesh& mesh) { return mesh.OverrideQuality != 0 ? 1 : 0; })};
const SettingRow kOlderMeshQualityRow = {
    .value = SettingField<&GLMesh::OverrideQuality>, .kind = SettingKind::Flag, .xmlName = L"OverrideQuality"};
const SettingRow kMeshLookRows[] = {
    {.kind = SettingKind::Flag,
     .xmlName = L"MeshEnvironmentMap",
     .absentValue = 0.0,
     .xmlOmitAbsent = true,
     .store = SettingStore([](GLMesh& mesh, double on) { mesh.MeshEnvironmentMap = on != 0.0; }),
     .load = SettingLoad([](const GLMesh& mesh) { return mesh.MeshEnvironmentMap != 0 ? 1 : 0; })},
    {.xmlName = L"RenderQuality",
     .absentValue = kMeshSolidQuality,
     .xmlOmitAbsent = true,
     .store = SettingStore([](GLMesh& mesh, double quality) { mesh.Wireframe = quality == kMeshWireframeQuality; }),
     .load = SettingLoad(
         [](const GLMesh& mesh) { return mesh.Wireframe ? kMeshWireframeQuality : kMeshSolidQuality; })},
};
const SettingsTable<GLMesh> kMeshQualityKeys = SettingsTable<GLMesh>().Add(kMeshQualityRow).Add(kMeshLookRows);
// Used only by WriteXMLOld. Both readers go through kMeshQualityKeys, so a change to the look rows
// reaches both forms, but a change to one override row does not.
const SettingsTable<GLMesh> kOlderMeshQualityKeys =
    SettingsTable<GLMesh>().Add(kOlderMeshQualityRow).Add(kMeshLookRows);

} // namespace

// Gives the fields that the writers may leave out their defaults, so a missing key means the
// default and not the value of an earlier read. It has to run before the mesh's keys are read. The
// defaults must match the omission tests in WriteXML: OverrideColor, for example, is written there
// only when it is 0. Alpha is not reset.
void GLMesh::ResetBeforeRead() {
    MeshScale.Set(1, 1, 1);
    OverrideColor = 1;
    ColorValue.GetRed()->SetValue(1);
    ColorValue.GetGreen()->SetValue(1);
    ColorValue.GetBlue()->SetValue(1);
    ColorMultipliers.Set(1, 1, 1);
    ColorOffsets.Set(0, 0, 0);
    ColorRange01 = 1;
    Textured = 0;
    OverrideQuality = 0;
}

// The mere presence of the ColorMap element switches the map on. If it has no Name, the map keeps
// the type it had.
void GLMesh::ReadColorMapAndQuality(const XMLSection* section) {
    UseColorMap = 0;
    if (const XMLSection* map = section->FindSection(L"ColorMap")) {
        UseColorMap = 1;
        MyString name;
        if (GetXmlChildString(map, L"Name", name)) ColorMap.SetTypeByName(name);
    }
}

void GLMesh::ReadRangeAndQuality(const XMLSection* section) {
    // In the current form this runs after the ColorRange01 key was read into the same field, so an
    // element that carries both ends up with this one.
    GetXmlChildBoolInt(section, L"Direct3DColorRange", ColorRange01);
    MeshEnvironmentMap = 0;
    Wireframe = 0;
    kMeshQualityKeys.ReadXml(*this, section);
}

// Reads the texture block, whose presence alone makes the mesh textured. The wrap axes are
// completed after both have been read, since the default of one depends on the other.
void GLMesh::ReadTextureElement(GLReadContext context, const XMLSection* section) {
    const XMLSection* texture = section->FindSection(L"Texture");
    // Only the flag is cleared; the file name, axes and scale stay as they were, unused while
    // Textured is 0.
    if (!texture) {
        Textured = 0;
        return;
    }
    Textured = 1;
    GetXmlChildString(texture, L"Filename", TextureFile);
    int style = WrapStyle;
    // Styles 1 to 3 are kept and everything else becomes 0, so 4 or -1 reads as 0. A missing key
    // leaves the present style.
    if (GetXmlChildInt(texture, L"WrapStyle", style)) WrapStyle = style >= 1 && style <= 3 ? style : 0;
    YWrap.ReadXMLElement(context, texture, L"YWrap");
    if (const XMLSection* z = texture->FindSection(L"ZWrap")) {
        ZWrap.ReadXML(context, z);
        // Undoes the sign change made by WriteTextureElement: a stored (0, 0, -1) becomes (0, 0,
        // 1) in memory. This comes before the defaults below, which are already in the memory form
        // and must not be negated.
        NegateNonzero(ZWrap);
    }
    // Axis defaults for axes stored as zero.
    if (AllZero(ZWrap)) {
        // Picks a third axis that is never parallel to YWrap. With both at zero they become Y (0,
        // 1, 0) and Z (0, 0, 1). A YWrap of (0, 0, 1) gives ZWrap (1, 0, 0), and (1, 0, 1) gives
        // (0, 1, 0). Without a z component in YWrap, the z axis itself is free.
        if (AllZero(YWrap)) {
            ZWrap.GetZValue()->SetValue(1);
            YWrap.GetYValue()->SetValue(1);
        } else if (YWrap.GetZ() != 0) {
            (YWrap.GetX() != 0 ? ZWrap.GetYValue() : ZWrap.GetXValue())->SetValue(1);
        } else {
            ZWrap.GetZValue()->SetValue(1);
        }
    }
    // Can hold only when ZWrap was given, as the case of two zero axes is settled above. The
    // choice mirrors that one: a ZWrap of (0, 1, 0) gives YWrap (1, 0, 0), (1, 1, 0) gives (0, 0,
    // 1), and one without a y component gives (0, 1, 0).
    if (AllZero(YWrap)) {
        if (ZWrap.GetY() != 0)
            (ZWrap.GetX() != 0 ? YWrap.GetZValue() : YWrap.GetXValue())->SetValue(1);
        else
            YWrap.GetYValue()->SetValue(1);
    }
    ReadValue(context, texture, L"XOrigin", &XOrigin);
    ReadValue(context, texture, L"YOrigin", &YOrigin);
    // A missing scale has to be set to 1 explicitly, because WriteTextureElement leaves out an
    // unbound scale of 1 and ResetBeforeRead does not touch it.
    if (texture->FindSection(L"TextureScale"))
        ReadValue(context, texture, L"TextureScale", &TextureScale);
    else
        TextureScale->SetValue(1);
    HasTransparency = 0;
    if (const XMLSection* key = texture->FindSection(L"Transparency")) {
        HasTransparency = 1;
        Transparency.ReadXML(context, key);
    }
}

// Writes nothing when no map is in use, because ReadColorMapAndQuality takes an empty element as a
// map switched on.
void GLMesh::WriteColorMap(MyString& out, int& depth) {
    if (!UseColorMap) return;
    AppendXmlStartTag(out, L"ColorMap", depth);
    MyString name;
    ColorMap.GetTypeName(name);
    AppendXmlElement(out, L"Name", name.GetString(), depth, 0, 1);
    AppendXmlEndTag(out, L"ColorMap", depth);
}

void GLMesh::WriteTextureElement(MyString& out, int& depth) {
    if (!Textured) return;
    AppendXmlStartTag(out, L"Texture", depth);
    if (scene) scene->MakeRelativeFileName(TextureFile, 0);
    AppendXmlElement(out, L"Filename", TextureFile.GetString(), depth, 1, 0);
    AppendXmlIntElement(out, L"WrapStyle", WrapStyle >= 0 && WrapStyle <= 3 ? WrapStyle : 0, depth);
    YWrap.WriteXMLElement(out, L"YWrap", depth);
    // The axis is negated in the object itself for writing and negated back right after. The two
    // calls belong together: an exit between them would leave the mesh with a flipped axis.
    NegateNonzero(ZWrap);
    ZWrap.WriteXMLElement(out, L"ZWrap", depth);
    NegateNonzero(ZWrap);
    XOrigin->WriteXMLElement(out, L"XOrigin", depth);
    YOrigin->WriteXMLElement(out, L"YOrigin", depth);
    if (IsBound(TextureScale) || TextureScale->GetValue() != 1)
        TextureScale->WriteXMLElement(out, L"TextureScale", depth);
    if (HasTransparency) Transparency.WriteXMLElement(out, L"Transparency", depth);
    AppendXmlEndTag(out, L"Texture", depth);
}

// Writes the base object's part first and stops with 0 if that fails. Most mesh keys are left out
// when they hold the default that ResetBeforeRead restores, so a change to a default must be made
// in both places.
int GLMesh::WriteXML(MyString& out, int& depth) {
    if (!GLBasicObject::WriteXML(out, depth)) return 0;
    if (MeshScale.DiffersFrom(1)) MeshScale.WriteXMLElement(out, L"MeshScale", depth);
    // With the override off only the flag is written; colour, shine and colour map are left out
    // altogether. With it on the flag itself is left out, since reading starts from 1.
    if (OverrideColor == 0) {
        AppendXmlBoolIntElement(out, L"OverrideColor", 0, depth);
    } else {
        // While highlighted the stored alpha is the saved one.
        GLValue* alpha = ColorValue.GetAlpha();
        if (Highlighted) alpha->SetValue(SavedAlpha);
        AppendXmlStartTag(out, L"ColorValue", depth);
        ColorValue.WriteXML(out, depth);
        AppendXmlEndTag(out, L"ColorValue", depth);
        // Puts the highlight's alpha back after writing. With a SavedAlpha of 0.7 the text gets
        // 0.7, and the mesh on the screen stays at 0.2.
        if (Highlighted) alpha->SetValue(0.2);
        if (ColorMultipliers.DiffersFrom(1)) ColorMultipliers.WriteXMLElement(out, L"ColorMultipliers", depth);
        if (ColorOffsets.DiffersFrom(0)) ColorOffsets.WriteXMLElement(out, L"ColorOffsets", depth);
        if (ColorRange01 == 0) AppendXmlBoolIntElement(out, L"ColorRange01", 0, depth);
        SpecularColor.WriteXMLElement(out, L"SpecularColor", depth);
        EmissiveColor.WriteXMLElement(out, L"EmissiveColor", depth);
        ShininessPower->WriteXMLElement(out, L"ShininessPower", depth);
        WriteColorMap(out, depth);
    }
    kMeshQualityKeys.WriteXml(*this, out, depth);
    WriteTextureElement(out, depth);
    return 1;
}

// The order matters: the base object first, then the reset, then the keys that overwrite the
// defaults. A reset placed later would wipe out values just read. If the base object fails, the
// mesh's fields are left untouched here.
int GLMesh::ReadXML(GLReadContext context, const XMLSection* section) {
    if (!GLBasicObject::ReadXML(context, section)) return 0;
    ResetBeforeRead();
    MeshScale.ReadXMLElement(context, section, L"MeshScale");
    GetXmlChildBoolInt(section, L"OverrideColor", OverrideColor);
    if (const XMLSection* color = section->FindSection(L"ColorValue")) ColorValue.ReadXML(context, color);
    ColorMultipliers.ReadXMLElement(context, section, L"ColorMultipliers");
    ColorOffsets.ReadXMLElement(context, section, L"ColorOffsets");
    SpecularColor.ReadXMLElement(context, section, L"SpecularColor");
    EmissiveColor.ReadXMLElement(context, section, L"EmissiveColor");
    ReadValue(context, section, L"ShininessPower", &ShininessPower);
    GetXmlChildBoolInt(section, L"ColorRange01", ColorRange01);
    ReadColorMapAndQuality(section);
    ReadRangeAndQuality(section);
    ReadTextureElement(context, section);
    return 1;
}

// Follows the steps of ReadXML with the older key names. The colour element carries no alpha of
// its own here, so alpha is read from separate keys.
int GLMesh::ReadXMLOld(GLReadContext context, const XMLSection* section) {
    if (!GLBasicObject::ReadXMLOld(context, section)) return 0;
    ResetBeforeRead();
    MeshScale.ReadXMLElement(context, section, L"ScaleValue");
    GetXmlChildBoolInt(section, L"OverrideColor", OverrideColor);
    if (const XMLSection* color = section->FindSection(L"MeshColor"))
        ColorValue.ReadXMLFromXYZ(context, color);
    double alpha = GetAlpha();
    // The alpha is stored only if the key was read, so a missing one leaves the present value.
    if (GetXmlChildDouble(section, L"Alpha", alpha)) ColorValue.GetAlpha()->SetValue(alpha);
    // Read after the plain Alpha so that it wins: the plain key holds just the number, while this
    // one can hold a binding as well.
    if (const XMLSection* alphaValue = section->FindSection(L"AlphaValue")) {
        GLValue* value = ColorValue.GetAlpha();
        // Reads into a separate value, so a failed read leaves the current alpha as it was. On
        // success the value is handed over to ColorValue and must not be deleted here; on failure
        // it is deleted.
        GLValue* holder = new GLValue(value->GetValue());
        if (ReadGLValue(context, alphaValue, &holder))
            ColorValue.SetAlpha(holder);
        else
            delete holder;
    }
    ColorMultipliers.ReadXMLElement(context, section, L"MeshColorMultipliers");
    ColorOffsets.ReadXMLElement(context, section, L"MeshColorOffsets");
    SpecularColor.ReadXMLElement(context, section, L"SpecularColor");
    EmissiveColor.ReadXMLElement(context, section, L"EmissiveColor");
    ReadValue(context, section, L"ShininessPower", &ShininessPower);
    ReadRangeAndQuality(section);
    ReadColorMapAndQuality(section);
    ReadTextureElement(context, section);
    return 1;
}

// Unlike WriteXML, this puts the mesh's keys before those of the base object and returns the base
// object's result. It also writes scale, colours and flags even at their defaults.
int GLMesh::WriteXMLOld(MyString& out, int& depth) {
    MeshScale.WriteXMLElement(out, L"ScaleValue", depth);
    AppendXmlBoolIntElement(out, L"OverrideColor", OverrideColor, depth);
    AppendXmlStartTag(out, L"MeshColor", depth);
    ColorValue.WriteXMLAsXYZ(out, depth);
    AppendXmlEndTag(out, L"MeshColor", depth);
    // While highlighted the stored alpha is the saved one, as in the
    // current form, so that saving never keeps the highlight's 0.2.
    const double storedAlpha = Highlighted ? SavedAlpha : GetAlpha();
    // Fifteen significant digits keep a decimal such as 0.1 readable as 0.1, without the tail of
    // its binary form.
    const std::wstring alpha = platform::FormatW(L"%.15lg", storedAlpha);
    AppendXmlElement(out, L"Alpha", alpha.c_str(), depth, 0, 0);
    // Added only for a bound alpha; for a plain number the Alpha key above already says
    // everything.
    if (IsBound(ColorValue.GetAlpha())) ColorValue.GetAlpha()->WriteXMLElement(out, L"AlphaValue", depth);
    ColorMultipliers.WriteXMLElement(out, L"MeshColorMultipliers", depth);
    ColorOffsets.WriteXMLElement(out, L"MeshColorOffsets", depth);
    AppendXmlBoolIntElement(out, L"Direct3DColorRange", ColorRange01, depth);
    SpecularColor.WriteXMLElement(out, L"SpecularColor", depth);
    EmissiveColor.WriteXMLElement(out, L"EmissiveColor", depth);
    ShininessPower->WriteXMLElement(out, L"ShininessPower", depth);
    kOlderMeshQualityKeys.WriteXml(*this, out, depth);
    WriteColorMap(out, depth);
    WriteTextureElement(out, depth);
    return GLBasicObject::WriteXMLOld(out, depth);
}

// Writes the mesh block of the keyword text, closed by MeshEnd, and then lets the base object add
// its part. Only present numbers go out: bindings, texture, shine and colour map have no line
// here. The %g format keeps six significant digits, so 0.123456789 is written as 0.123457.
int GLMesh::WriteD3DText(MyString& out, const MyString& prefix, int relative, GLObjectList* list,
                         GLBasicObject* reference) {
    auto line = [&out](const wchar_t* format, double value) {
        out.AppendWide(platform::FormatW(format, value).c_str());
    };
    out.AppendWide(L"ScaleValue\n");
    line(L"value\t%g\n", MeshScale.GetX());
    line(L"value\t%g\n", MeshScale.GetY());
    line(L"value\t%g\n", MeshScale.GetZ());
    out.AppendWide(platform::FormatW(L"OverrideColor %d\n", OverrideColor).c_str());
    out.AppendWide(L"MeshColor\n");
    line(L"value\t%g\n", ColorValue.GetRed()->GetValue());
    line(L"value\t%g\n", ColorValue.GetGreen()->GetValue());
    line(L"value\t%g\n", ColorValue.GetBlue()->GetValue());
    // Multipliers and offsets go out as the neutral 1 and 0, whatever the mesh holds, and the
    // colour range below is likewise always 1.
    out.AppendWide(L"MeshColorMultipliers\nvalue\t1\nvalue\t1\nvalue\t1\n");
    out.AppendWide(L"MeshColorOffsets\nvalue\t0\nvalue\t0\nvalue\t0\n");
    line(L"Alpha\t%g\n", Highlighted ? SavedAlpha : GetAlpha());
    out.AppendWide(L"Direct3DColorRange\t1\nMeshEnd\n");
    return GLBasicObject::WriteD3DText(out, prefix, relative, list, reference);
}
