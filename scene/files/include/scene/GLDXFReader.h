// One entry of the 3D-file objects' DXF reader cache: the DXF model of one
// file with the path and flags it was prepared with and its bounding box.
//
// Failures are returned, never shown: Load answers 0 and GetError holds the
// text, which the 3D-file object logs and shows as its scene's message once
// per new cache entry (a message box on a render thread would block every
// thread that posts to it). Warnings of the model (dropped geometry) go to the platform log.
#pragma once

#include <memory>

#include "foundation/MyArray.h"
#include "foundation/MyString.h"
#include "scene/GLSurface.h"
#include "scene/TDXFModel.h"

class GLDXFReader {
public:
    GLDXFReader();
    ~GLDXFReader();
    GLDXFReader(const GLDXFReader&) = delete;
    GLDXFReader& operator=(const GLDXFReader&) = delete;

    // 1 when the model was built; 0 when the file cannot be read or memory
    // ran out (no model then; GetError says why).
    int Load(const wchar_t* path);
    // The same over the bytes of a file in memory.
    int LoadFromMemory(const char* data, size_t size);
    const MyString& GetError() const { return error; }

    // Centres the model on the middle of its box (centre 1) and divides it by
    // the largest extent (normalise 1; a zero extent scales by 1), and keeps
    // the box the same way. Without a model the box stays all 0.
    void NormalizeAndCenter(int normalise, int centre);
    // The model's surfaces; 0 without a model.
    int CreateSurfaces(MyArray<GLSurface*>& list) const;

    const TDXFModel* GetModel() const { return model.get(); }
    const MyString& GetPath() const { return path; }
    int GetNormalizeFlag() const { return normaliseFlag; }
    int GetCenterFlag() const { return centreFlag; }
    // min x, min y, min z, max x, max y, max z.
    const double* GetBoundingBox() const { return boundingBox; }
    int GetReferenceCount() const { return referenceCount; }
    void SetReferenceCount(int value) { referenceCount = value; }

private:
    int Finish(bool read);

    std::unique_ptr<TDXFModel> model;
    MyString path;
    MyString error;
    int normaliseFlag = 0;
    int centreFlag = 0;
    double boundingBox[6] = {0, 0, 0, 0, 0, 0};
    int referenceCount = 0;
};
