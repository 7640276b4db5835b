// Reader of STL files, text or binary: one normal per facet and three corners
// per facet (normal k belongs to vertices 3k, 3k + 1 and 3k + 2), prepared by
// NormalizeAndCenter, with the bounding box of the prepared corners. One
// reader is one entry of the 3D-file objects' reader cache.
//
// Telling the two forms apart: a file whose first word is "solid" (any case)
// is read as text unless the next word on its line is "binary" (the solid's
// name may be missing: the facets start on the next line); a text reading that
// finds no facet, or whose first line never ends (a binary file whose
// header starts with "solid"), reads the file again as binary, where the
// facet count must agree with the file size.
//
// Limits: a file is read whole (at most 1 GiB) and never holds more than
// kMaxSurfaceTriangles facets, counting each four-corner text facet as two.
// A binary file whose facet count promises more records than the file holds
// fails with both arrays empty; the count is checked against the file size
// before anything is allocated. A text facet that breaks off is dropped
// whole, so the arrays always hold whole facets.
//
// No GL: the reader only fills arrays, so libraries without a rendering
// context link it (scene_geometry). Messages are not shown.
#pragma once

#include <cstddef>
#include <string>

#include "foundation/MyArray.h"
#include "foundation/MyString.h"
#include "scene/GLVectorMath.h"

class GLSTL3DReader {
public:
    GLSTL3DReader();
    ~GLSTL3DReader();
    GLSTL3DReader(const GLSTL3DReader&) = delete;
    GLSTL3DReader& operator=(const GLSTL3DReader&) = delete;

    // 1 on success; 0 for a path whose extension is not "stl" (any case;
    // nothing changes then), a file that cannot be read, and a file that
    // reads neither as text with facets nor as binary.
    int Load(const wchar_t* path);
    // The same reading over the bytes of a file already in memory.
    int LoadFromMemory(const unsigned char* data, size_t size);

    // Centres the corners on the middle of their box (centre 1) and divides
    // them by the largest extent (normalise 1), then stores the box. Normals
    // stay. Without corners, or for a zero extent with normalise 1, the box
    // keeps its previous values.
    void NormalizeAndCenter(int normalise, int centre);

    // Copies the arrays into a caller's array (sized to the same count,
    // keeping its grow step); nothing for the reader's own array.
    void GetVertices(MyArray<GLVECTOR>& out) const;
    // The copy both use: to sized to from's count (keeping its grow step),
    // nothing when both are the same array.
    static void CopyVectors(const MyArray<GLVECTOR>& from, MyArray<GLVECTOR>& to);
    void GetNormals(MyArray<GLVECTOR>& out) const;
    int GetFacetCount() const { return normals.GetCount(); }

    const MyString& GetPath() const { return path; }
    int GetNormalizeFlag() const { return normaliseFlag; }
    int GetCenterFlag() const { return centreFlag; }
    // min x, min y, min z, max x, max y, max z.
    const double* GetBoundingBox() const { return boundingBox; }
    int GetReferenceCount() const { return referenceCount; }
    void SetReferenceCount(int value) { referenceCount = value; }

    // Whitespace-separated words and numbers of a text held in memory, read
    // as a formatted reader would: a word is at most 1023 characters (a
    // longer one goes on as the next word); words compare without case.
    class WordReader {
    public:
        WordReader(const unsigned char* data, size_t size) : data(data), size(size) {}
        // The next word; false at the end.
        bool Word(std::string& out);
        // The next word when it stands on the current line; false (out
        // empty, the reader at the line end) when the line or the text ends
        // first.
        bool WordOnLine(std::string& out);
        // The next word equals the expected one (any case).
        bool WordIs(const char* expected);
        // One number as "%lg" reads it.
        bool Number(double& out);
        bool Vector(GLVECTOR& v);
        // Past the next line feed or carriage return; false at the end.
        bool SkipLine();
        bool AtEnd() const { return pos >= size; }

    private:
        void SkipSpace();

        const unsigned char* data;
        size_t size;
        size_t pos = 0;
    };

    // One text facet appended to the arrays (a four-corner facet as two
    // triangles (1, 2, 3) and (1, 3, 4) with the same normal); 0 at
    // "endsolid", at any other word than "facet" and at a facet that breaks
    // off, which is then dropped whole so that normal k always belongs to
    // vertices 3k .. 3k + 2. Never takes the arrays past
    // kMaxSurfaceTriangles facets.
    static int ReadTextFacet(WordReader& words, MyArray<GLVECTOR>& normals, MyArray<GLVECTOR>& vertices);

private:
    int ReadBinary(const unsigned char* data, size_t size);
    void Empty();

    MyArray<GLVECTOR> normals;
    MyArray<GLVECTOR> vertices;
    MyString path;
    int normaliseFlag = 0;
    int centreFlag = 0;
    double boundingBox[6] = {0, 0, 0, 0, 0, 0};
    int referenceCount = 0;
};
