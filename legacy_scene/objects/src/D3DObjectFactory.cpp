// The kind table of the older scene kind and the factory that makes an
// object from its keyword.
#include <cwchar>
#include <new>

#include "legacy_scene/D3DBasicObject.h"
#include "legacy_scene/D3DBeam.h"
#include "legacy_scene/D3DCamera.h"
#include "legacy_scene/D3DCilinder.h"
#include "legacy_scene/D3DCircle.h"
#include "legacy_scene/D3DCone.h"
#include "legacy_scene/D3DCube.h"
#include "legacy_scene/D3DFrame.h"
#include "legacy_scene/D3DLight.h"
#include "legacy_scene/D3DLine.h"
#include "legacy_scene/D3DSphere.h"
#include "legacy_scene/D3DSpiral.h"
#include "legacy_scene/D3DSquare.h"
#include "legacy_scene/D3DTorus.h"
#include "legacy_scene/D3DVectorArrow.h"
#include "legacy_scene/D3DXFile.h"

namespace {

// Ties each kind of scene object to its XML tag and its text keyword, and builds objects from a
// keyword. The two lookups index one constant table by kind number, while the factory compares the
// keyword with its own list of wide literals and never consults the table. A new kind therefore
// needs a table entry and, if it can be created by keyword, a branch in the factory too.
struct KindEntry {
    const wchar_t* tag;
    const char* keyword;
};

// The position is the kind number, so the entries must stand in the order of the kD3DKind
// constants. FileChild has no keyword because a geometry file object makes its sub-objects itself,
// through AddChildObject.
const KindEntry kKinds[kD3DKindCount] = {
    {L"Frame", "D3DFrame"},   {L"File", "D3DXFile"},       {L"FileChild", nullptr},
    {L"Cube", "D3DCube"},     {L"Cylinder", "D3DCylinder"}, {L"Cone", "D3DCone"},
    {L"Square", "D3DSquare"}, {L"Circle", "D3DCircle"},     {L"Sphere", "D3DSphere"},
    {L"Torus", "D3DTorus"},   {L"Spiral", "D3DSpiral"},     {L"Beam", "D3DBeam"},
    {L"VectorArrow", "D3DVectorArrow"},                     {L"Line", "D3DLine"},
    {L"Camera", "D3DCamera"}, {L"Light", "D3DLight"},
};

bool Is(const wchar_t* keyword, const wchar_t* name) { return std::wcscmp(keyword, name) == 0; }

}  // namespace

const wchar_t* D3DKindXmlTag(int kind) { return kind >= 0 && kind < kD3DKindCount ? kKinds[kind].tag : nullptr; }

// Null has two meanings here: a kind out of range, or a valid kind without a keyword, as
// FileChild.
const char* D3DKindKeyword(int kind) { return kind >= 0 && kind < kD3DKindCount ? kKinds[kind].keyword : nullptr; }

// The match is exact, including case. Null comes back for a null or unknown keyword and when the
// object's own memory cannot be had; nothrow does not cover allocations made inside a constructor.
D3DBasicObject* CreateD3DObject(const wchar_t* keyword, D3DObjectScene* scene, D3DBasicObject* parent) {
    if (!keyword) return nullptr;
    if (Is(keyword, L"D3DFrame")) return new (std::nothrow) D3DFrame(scene, parent);
    if (Is(keyword, L"D3DXFile") || Is(keyword, L"D3DFile")) return new (std::nothrow) D3DXFile(scene, parent);
    if (Is(keyword, L"D3DCube")) return new (std::nothrow) D3DCube(scene, parent);
    // Both spellings make the same class.
    if (Is(keyword, L"D3DCylinder") || Is(keyword, L"D3DCilinder")) return new (std::nothrow) D3DCilinder(scene, parent);
    if (Is(keyword, L"D3DCone")) return new (std::nothrow) D3DCone(scene, parent);
    if (Is(keyword, L"D3DSquare")) return new (std::nothrow) D3DSquare(scene, parent);
    if (Is(keyword, L"D3DCircle")) return new (std::nothrow) D3DCircle(scene, parent);
    if (Is(keyword, L"D3DSphere")) return new (std::nothrow) D3DSphere(scene, parent);
    if (Is(keyword, L"D3DTorus")) return new (std::nothrow) D3DTorus(scene, parent);
    if (Is(keyword, L"D3DSpiral")) return new (std::nothrow) D3DSpiral(scene, parent);
    if (Is(keyword, L"D3DBeam")) return new (std::nothrow) D3DBeam(scene, parent);
    if (Is(keyword, L"D3DVectorArrow")) return new (std::nothrow) D3DVectorArrow(scene, parent);
    if (Is(keyword, L"D3DLine")) return new (std::nothrow) D3DLine(scene, parent);
    if (Is(keyword, L"D3DCamera")) return new (std::nothrow) D3DCamera(scene, parent);
    if (Is(keyword, L"D3DLight")) return new (std::nothrow) D3DLight(scene, parent);
    return nullptr;
}
