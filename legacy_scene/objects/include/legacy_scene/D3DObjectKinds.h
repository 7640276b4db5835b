// Type codes of the objects of the older scene kind, their XML element names
// and their keywords in the text form, and the render quality codes.
//
// These codes belong to the older scene kind only; the 3D scene's object
// kinds are numbered differently and are never converted by number.
#pragma once

enum D3DObjectKind {
    kD3DKindFrame = 0,
    kD3DKindXFile = 1,
    kD3DKindXFileChild = 2,  // a sub-object of a geometry file
    kD3DKindCube = 3,
    kD3DKindCylinder = 4,
    kD3DKindCone = 5,
    kD3DKindSquare = 6,
    kD3DKindCircle = 7,
    kD3DKindSphere = 8,
    kD3DKindTorus = 9,
    kD3DKindSpiral = 10,
    kD3DKindBeam = 11,
    kD3DKindVectorArrow = 12,
    kD3DKindLine = 13,
    kD3DKindCamera = 14,
    kD3DKindLight = 15,
    kD3DKindCount = 16,
};

// Kinds 1 to 13 have a surface (a mesh).
inline int IsD3DMeshKind(int kind) { return kind >= kD3DKindXFile && kind <= kD3DKindLine; }

// The XML element of a kind ("Frame", "File", "FileChild", "Cube",
// "Cylinder", ...); null outside 0..15.
const wchar_t* D3DKindXmlTag(int kind);
// The keyword a kind writes in the text form ("D3DFrame", "D3DXFile", ...,
// "D3DCylinder"); null for the geometry-file sub-object (written inside its
// file's block) and outside 0..15.
const char* D3DKindKeyword(int kind);

// Render quality codes: a fill (64 wire frame, 128 solid), plus 8 when lit,
// plus a shading (0 flat, 1 Gouraud, 2 Phong).
enum D3DRenderQuality {
    kD3DRenderWireFrame = 64,
    kD3DRenderUnlitFlat = 128,
    kD3DRenderFlat = 136,
    kD3DRenderGouraud = 137,
    kD3DRenderPhong = 138,
};
