// The part of a DXF drawing (the line-oriented text form) that carries
// three-dimensional surfaces: 3DFACE entities and POLYLINE polygon meshes of
// the BLOCKS and ENTITIES sections, grouped by block and, within a block, by
// layer. Every face becomes a mesh surface of one or two flat triangles.
//
// The file is read as pairs of a group-code line and a value line; keywords
// match only when code and whole text are equal (case and blanks count).
// Every other section is passed over pair by pair; INSERT and its ATTRIBs
// are consumed without effect (a block's faces appear once, in the block's
// own coordinates); other entities are skipped. Reading stops quietly at the
// first line that cannot be read (a line of 255 or more characters, the end
// of the input, a 3DFACE group code that is not a number), and what was read
// stays.
//
// Names (blocks, layers) are decoded as code page 1252, or as UTF-8 when the
// header says so ($ACADVER AC1021 or later, or a $DWGCODEPAGE naming UTF-8);
// numbers are read in the C locale.
//
// Bounds: a polygon mesh's M x N vertex list is sized in 64 bits and never
// past the VERTEX records the rest of the file can hold; a larger one is
// dropped with a warning (GetWarnings). Every vertex write and every grid
// corner is checked against the list. A face or name met while no block or
// layer is current goes to the block "Entities" or the layer "0".
//
// No GL and no messages: the caller reports what the model collects.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "foundation/MyArray.h"
#include "foundation/MyString.h"
#include "scene/GLSurface.h"

class TDXFModel {
public:
    struct VECTOR {
        double x, y, z;
    };
    struct TFace {
        MyArray<int> corners;
        int AddIndex(int index) { return corners.Add(index); }
    };
    class TMeshMaker {
    public:
        explicit TMeshMaker(const std::string& layer, int utf8);
        int AddVertex(double x, double y, double z);
        void AddFace(std::unique_ptr<TFace> face);
        // Nothing for a layer mesh without faces; else grows min and max.
        void GetBoundingBox(double min[3], double max[3], bool& any) const;
        void ScaleAndTranslate(double scale, const double offset[3], int doScale, int doOffset);
        int CreateSurfaces(MyArray<GLSurface*>& list) const;
        const MyString& GetLayerName() const { return layerName; }
        const std::string& GetLayerBytes() const { return layerBytes; }
        size_t GetFaceCount() const { return faces.size(); }
        const TFace& GetFace(size_t i) const { return *faces[i]; }
        const VECTOR& GetVertex(int i) const { return vertices[(size_t)i]; }

    private:
        std::vector<VECTOR> vertices;
        std::vector<std::unique_ptr<TFace>> faces;
        MyString layerName;
        std::string layerBytes;
    };
    class TBlock {
    public:
        TBlock(const std::string& name, int utf8);
        TMeshMaker* GetMeshMaker(const std::string& layer, int utf8);
        const MyString& GetName() const { return name; }
        const std::string& GetNameBytes() const { return nameBytes; }
        size_t GetLayerCount() const { return layers.size(); }
        const TMeshMaker& GetLayer(size_t i) const { return *layers[i]; }
        void GetBoundingBox(double min[3], double max[3], bool& any) const;
        void ScaleAndTranslate(double scale, const double offset[3], int doScale, int doOffset);
        int CreateSurfaces(MyArray<GLSurface*>& list) const;

    private:
        std::vector<std::unique_ptr<TMeshMaker>> layers;
        std::unordered_map<std::string, size_t> index;
        MyString name;
        std::string nameBytes;
    };

    TDXFModel();
    ~TDXFModel();
    TDXFModel(const TDXFModel&) = delete;
    TDXFModel& operator=(const TDXFModel&) = delete;

    // Clears the model and reads the file; a file that cannot be read leaves
    // the model empty. 1 when the file was read, 0 when it could not be
    // opened (error then says why).
    int Load(const wchar_t* path, MyString* error = nullptr);
    // The same reading over the bytes of a file in memory.
    void LoadFromMemory(const char* data, size_t size);
    void Clear();

    // One new surface per face, blocks and layers in order of creation,
    // faces in order of reading; the model is not changed. 1; 0 when the
    // faces would pass kMaxSurfaceTriangles (nothing appended then).
    int CreateSurfaces(MyArray<GLSurface*>& list) const;
    // Componentwise min and max over the vertices of all faces; unchanged
    // when the model has no face.
    void GetBoundingBox(double min[3], double max[3]) const;
    // Every vertex: v - offset when doOffset, then v * scale when doScale.
    void ScaleAndTranslate(double scale, const double offset[3], int doScale, int doOffset);

    size_t GetBlockCount() const { return blocks.size(); }
    const TBlock& GetBlock(size_t i) const { return *blocks[i]; }
    size_t GetFaceCount() const { return faceCount; }
    // Warnings about dropped geometry, one line each.
    const MyString& GetWarnings() const { return warnings; }
    int IsUtf8() const { return utf8; }

    // The most faces a model takes; further faces are dropped with a warning.
    static constexpr size_t kMaxFaces = (size_t)kMaxSurfaceTriangles / 2;

private:
    struct Pair {
        int code = 0;
        std::string text;
    };
    class Reader;

    bool PairIs(int code, const char* text) const;
    void ReadPair();
    void SkipEntity();
    void ReadBlocksSection();
    void ReadEntitiesSection();
    void Read3DFace();
    void ReadPolyline();
    void ReadInsert();
    void NoteHeaderPair();
    TBlock* GetBlock(const std::string& name);
    void SelectLayer(const std::string& layer);
    // Adds the face (3 corners, a 4th when it differs from the 3rd) to the
    // current layer mesh.
    void FinishFace(const VECTOR corners[4]);
    // The faces of a polyline's vertex list: the cells of an M x N mesh
    // (each corner checked against the list), or one face of three or four
    // vertices for a polyline without counts.
    void MakePolylineFaces(const std::vector<VECTOR>& list, int m, int n, bool closedM, bool closedN,
                           bool countsGiven);
    void Warn(const wchar_t* text);

    Pair pair;
    TBlock* currentBlock = nullptr;
    TMeshMaker* currentLayer = nullptr;
    std::unique_ptr<Reader> reader;
    std::vector<std::unique_ptr<TBlock>> blocks;
    std::unordered_map<std::string, size_t> blockIndex;
    size_t faceCount = 0;
    // The vertices the polygon meshes read so far promised (M x N each).
    long long meshVerticesClaimed = 0;
    bool droppedFaces = false;
    int utf8 = 0;
    int headerVariable = 0; // 1 after $ACADVER, 2 after $DWGCODEPAGE
    MyString warnings;
};
