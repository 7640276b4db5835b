// The process-wide caches of geometry readers that 3D-file objects share.
// Objects that show the same file prepared with the same flags (normalise,
// centre) hold one reader between them and the file is read once; the
// reader goes with its last holder. The same file with other flags is
// another entry, since a reader changes its geometry in place when it is
// prepared. Paths compare exactly (letter case counts).
//
// Threads: objects of different scenes load, reload and release readers on
// their own threads. Each cache has one mutex (`mutex`) over its entries
// and the reference counts of its readers; a file is read while that mutex
// is held, so that two threads asking for the same file at once read it
// once. A reader is prepared before it is listed and only read afterwards,
// so its holders use it without the lock.
#pragma once

#include <algorithm>
#include <cwchar>
#include <memory>
#include <mutex>
#include <vector>

#include "foundation/MyString.h"

class GLCLWOReader;
class GLDXFReader;
class GLSTL3DReader;

template <class Reader>
class GeometryReaderCache {
public:
    // keepFailed: a reader whose file could not be read is listed all the
    // same (without geometry); otherwise it is dropped and Acquire answers
    // null.
    explicit GeometryReaderCache(bool keepFailed) : keepFailed(keepFailed) {}
    GeometryReaderCache(const GeometryReaderCache&) = delete;
    GeometryReaderCache& operator=(const GeometryReaderCache&) = delete;

    // A reader of the file prepared with the flags, of which the caller now
    // holds one count: the listed one when there is one, else a new one
    // read from the file, prepared and appended. created (may be null) says
    // whether this call read the file.
    Reader* Acquire(const MyString& path, int normalise, int centre, bool* created = nullptr) {
        if (created) *created = false;
        std::lock_guard<std::mutex> hold(mutex);
        const wchar_t* wanted = path.GetString() ? path.GetString() : L"";
        for (Reader* reader : entries) {
            const wchar_t* listed = reader->GetPath().GetString() ? reader->GetPath().GetString() : L"";
            if (std::wcscmp(listed, wanted) == 0 && reader->GetNormalizeFlag() == normalise &&
                reader->GetCenterFlag() == centre) {
                reader->SetReferenceCount(reader->GetReferenceCount() + 1);
                return reader;
            }
        }
        auto reader = std::make_unique<Reader>();
        if (reader->Load(wanted) != 1 && !keepFailed) return nullptr;
        reader->NormalizeAndCenter(normalise, centre);
        reader->SetReferenceCount(1);
        entries.push_back(reader.get());
        if (created) *created = true;
        return reader.release();
    }

    // Drops one count of the reader; the last deletes it and closes its gap
    // (the later entries keep their order). Null and readers that are not
    // listed are ignored.
    void Release(Reader* reader) {
        if (!reader) return;
        Reader* doomed = nullptr;
        {
            std::lock_guard<std::mutex> hold(mutex);
            auto at = std::find(entries.begin(), entries.end(), reader);
            if (at == entries.end()) return;
            const int count = reader->GetReferenceCount();
            reader->SetReferenceCount(count - 1);
            if (count > 1) return;
            entries.erase(at);
            doomed = reader;
        }
        delete doomed;
    }

    int GetCount() const {
        std::lock_guard<std::mutex> hold(mutex);
        return static_cast<int>(entries.size());
    }
    // The holders of a listed reader; 0 when it is not listed.
    int GetReferenceCount(const Reader* reader) const {
        std::lock_guard<std::mutex> hold(mutex);
        return std::find(entries.begin(), entries.end(), reader) == entries.end() ? 0
                                                                                   : reader->GetReferenceCount();
    }

private:
    const bool keepFailed;
    mutable std::mutex mutex; // guards `entries` and the reference count of every listed reader
    std::vector<Reader*> entries;
};

// The three caches: STL readers whose file failed are not kept; LWO and DXF
// readers are kept without geometry, so such a file is not read again until
// its holders let it go.
GeometryReaderCache<GLSTL3DReader>& STLReaderCache();
GeometryReaderCache<GLCLWOReader>& LWOReaderCache();
GeometryReaderCache<GLDXFReader>& DXFReaderCache();

GLSTL3DReader* AcquireSTLReader(const MyString& path, int normalise, int centre);
// created (may be null): this call read the file (its error is new).
GLCLWOReader* AcquireLWOReader(const MyString& path, int normalise, int centre, bool* created = nullptr);
GLDXFReader* AcquireDXFReader(const MyString& path, int normalise, int centre, bool* created = nullptr);
void ReleaseSTLReader(GLSTL3DReader* reader);
void ReleaseLWOReader(GLCLWOReader* reader);
void ReleaseDXFReader(GLDXFReader* reader);
