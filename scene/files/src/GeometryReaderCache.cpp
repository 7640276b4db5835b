// The three process-wide reader caches of the 3D-file objects. They are
// never destroyed: objects that live to the end of the process still
// release their readers into them.

#include "scene/GeometryReaderCache.h"

#include "scene/GLCLWOReader.h"
#include "scene/GLDXFReader.h"
#include "scene/GLSTL3DReader.h"

GeometryReaderCache<GLSTL3DReader>& STLReaderCache() {
    static auto* cache = new GeometryReaderCache<GLSTL3DReader>(false);
    return *cache;
}

GeometryReaderCache<GLCLWOReader>& LWOReaderCache() {
    static auto* cache = new GeometryReaderCache<GLCLWOReader>(true);
    return *cache;
}

GeometryReaderCache<GLDXFReader>& DXFReaderCache() {
    static auto* cache = new GeometryReaderCache<GLDXFReader>(true);
    return *cache;
}

GLSTL3DReader* AcquireSTLReader(const MyString& path, int normalise, int centre) {
    return STLReaderCache().Acquire(path, normalise, centre);
}

GLCLWOReader* AcquireLWOReader(const MyString& path, int normalise, int centre, bool* created) {
    return LWOReaderCache().Acquire(path, normalise, centre, created);
}

GLDXFReader* AcquireDXFReader(const MyString& path, int normalise, int centre, bool* created) {
    return DXFReaderCache().Acquire(path, normalise, centre, created);
}

void ReleaseSTLReader(GLSTL3DReader* reader) { STLReaderCache().Release(reader); }

void ReleaseLWOReader(GLCLWOReader* reader) { LWOReaderCache().Release(reader); }

void ReleaseDXFReader(GLDXFReader* reader) { DXFReaderCache().Release(reader); }
