// The 3D-file object in the current and the older XML form of scene objects,
// and its block of the keyword/tab text of the older scene kind.
#include <string>

#include "foundation/Configuration.h"
#include "foundation/PathHelpers.h"
#include "foundation/SettingsTable.h"
#include "foundation/XMLFunctions.h"
#include "foundation/XMLTree.h"
#include "platform/format.h"
#include "scene/GLObjectScene.h"
#include "scene/GLSTLFile.h"
#include "scene/SceneFilePaths.h"

// The stored name is the fallback set first, and each early return leaves it in place. A file that
// is found is written relative to the scene's folder if it lies there, else relative to the
// installation's 3D-file folder, so that a scene can be moved together with its files.
void GLSTLFile::GetRelativeFileName(MyString& out) const {
    out.AssignWide(fileName.GetString());
    if (!scene || scene->GetFilePath().IsEmpty() || fileName.IsEmpty()) return;
    MyString found(fileName.GetString());
    // A file that is not found keeps its name as stored, folder and all.
    if (!ResolveFilePath(found, scene->GetFilePath(), SceneFileKind::ThreeDFiles)) return;
    MyString folder;
    if (GetPathDirectory(scene->GetFilePath().GetString(), folder, 1) && RemoveDirectoryPrefix(found, folder)) {
        out.AssignWide(found.GetString());
        return;
    }
    MyString installation;
    if (!GetInstallationDirectory(installation)) return;
    MyString files(installation.GetString());
    files.AppendWide(L"/");
    files.AppendWide(SceneFileFolderName(SceneFileKind::ThreeDFiles));
    if (RemoveDirectoryPrefix(found, files)) out.AssignWide(found.GetString());
}

// Tells whether the scene's version is one for which ToCenter counts only together with
// NormalizeMesh. Without a scene or a version the answer is false. The two forms can disagree:
// 4.2.5 gives false in the current form, because 5 is above 1, but true in the older one, because
// minor 2 is below 3.
bool GLSTLFile::ToCenterFollowsNormalize(bool older) const {
    int major, minor, release, build;
    if (!scene || !scene->GetVersion(major, minor, release, build)) return false;
    // The current form compares each number by itself; the older one asks for
    // versions before 4.3.2.
    if (!older) return major <= 4 && minor <= 3 && release <= 1;
    // Compared from the major number down, so a later number matters only when those before it are
    // equal: 3.9.9 and 4.3.1 give true, 4.3.2 gives false.
    if (major != 4) return major < 4;
    if (minor != 3) return minor < 3;
    return release < 2;
}

namespace {

// The keys after the file's name (the current form names the normalising
// flag "NormalizeMesh", the older one "NormalizeSize"), all flags.
template <auto M> constexpr SettingRow STLFileFlagRow(const wchar_t* name) {
    // The member is a template argument, so each row is bound to its flag at compile time.
    return {.value = SettingField<M, GLSTLFile>, .kind = SettingKind::Flag, .xmlName = name};
}
const SettingRow kSTLFileKeysRows[] = {
    STLFileFlagRow<&GLSTLFile::NormalizeMesh>(L"NormalizeMesh"),
    STLFileFlagRow<&GLSTLFile::ToCenter>(L"ToCenter"),
    STLFileFlagRow<&GLSTLFile::SmoothNormals>(L"SmoothNormals"),
    STLFileFlagRow<&GLSTLFile::ShowInnerSide>(L"ShowInnerSide"),
    STLFileFlagRow<&GLSTLFile::Tesselate>(L"Tesselate"),
};
const SettingRow kOlderSTLFileKeysRows[] = {
    STLFileFlagRow<&GLSTLFile::NormalizeMesh>(L"NormalizeSize"),
    STLFileFlagRow<&GLSTLFile::ToCenter>(L"ToCenter"),
    STLFileFlagRow<&GLSTLFile::SmoothNormals>(L"SmoothNormals"),
    STLFileFlagRow<&GLSTLFile::ShowInnerSide>(L"ShowInnerSide"),
    STLFileFlagRow<&GLSTLFile::Tesselate>(L"Tesselate"),
};
// The tables stand after their rows because objects of one file are initialised in the order of
// their definitions.
const SettingsTable<GLSTLFile> kSTLFileKeys(kSTLFileKeysRows);
const SettingsTable<GLSTLFile> kOlderSTLFileKeys(kOlderSTLFileKeysRows);

}  // namespace

// The key of the file's name is passed in because the forms spell it differently, "FileName" and
// "Filename".
void GLSTLFile::WriteFileKeys(MyString& out, int depth, const wchar_t* nameKey, bool older) {
    MyString name;
    GetRelativeFileName(name);
    AppendXmlElement(out, nameKey, name.GetString(), depth, 1, 0);
    (older ? kOlderSTLFileKeys : kSTLFileKeys).WriteXml(*this, out, depth);
}

int GLSTLFile::WriteXML(MyString& out, int& depth) {
    if (!GLMesh::WriteXML(out, depth)) return 0;
    WriteFileKeys(out, depth, L"FileName", false);
    return 1;
}

int GLSTLFile::ReadXML(GLReadContext context, const XMLSection* section) {
    if (!GLMesh::ReadXML(context, section)) return 0;
    GetXmlChildString(section, L"FileName", fileName);
    kSTLFileKeys.ReadXml(*this, section);
    // Must follow the reading of the keys, as it needs the NormalizeMesh just read. With version
    // 4.3.1, NormalizeMesh 0 and ToCenter 1, ToCenter becomes 0.
    if (ToCenterFollowsNormalize(false) && NormalizeMesh != 1) ToCenter = 0;
    return 1;
}

// Here the file's keys come before those of GLMesh, the reverse of WriteXML.
int GLSTLFile::WriteXMLOld(MyString& out, int& depth) {
    WriteFileKeys(out, depth, L"Filename", true);
    return GLMesh::WriteXMLOld(out, depth);
}

int GLSTLFile::ReadXMLOld(GLReadContext context, const XMLSection* section) {
    if (!GLMesh::ReadXMLOld(context, section)) return 0;
    GetXmlChildString(section, L"Filename", fileName);
    // Files from before these keys show the inner side and smooth normals.
    SmoothNormals = 1;
    ShowInnerSide = 1;
    // Read after the two defaults are set, so that a key present in the file overrides them.
    kOlderSTLFileKeys.ReadXml(*this, section);
    if (ToCenterFollowsNormalize(true) && NormalizeMesh != 1) ToCenter = 0;
    return 1;
}

// Writes the name as stored, not made relative as in the XML forms, and the flags as numbers. The
// whole block, from D3DXFile to XFileEnd, comes before the text of GLMesh.
int GLSTLFile::WriteD3DText(MyString& out, const MyString& prefix, int relative, GLObjectList* list,
                            GLBasicObject* reference) {
    out.AppendWide(L"D3DXFile\n");
    out.AppendWide(L"XFileName\t\"");
    out.Append(fileName);
    out.AppendWide(L"\"\n");
    out.AppendWide(platform::FormatW(L"NormalizeSize\t%d\n", NormalizeMesh).c_str());
    out.AppendWide(platform::FormatW(L"ToCenter\t%d\n", ToCenter).c_str());
    out.AppendWide(platform::FormatW(L"ShowInnerSide\t%d\n", ShowInnerSide).c_str());
    out.AppendWide(L"XFileEnd\n");
    return GLMesh::WriteD3DText(out, prefix, relative, list, reference);
}
