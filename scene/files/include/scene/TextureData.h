// A texture of a scene: the picture file it comes from, its pixels converted
// once into the bytes OpenGL takes, the GL texture made from them and the
// number of holders. The pixels outlive the GL name, so a texture goes to a
// new rendering context without reading the file again.
//
// GL names are made and deleted only on the thread whose context made them
// (a window's render thread). A release on another thread forgets the name;
// when the owner's poster is set, the deletion is posted to that thread.
// Windows' contexts share their objects, so one name serves every window; a
// context that shares nothing with the one that made the name (sharing was
// refused) gets a name of its own from the kept pixels.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "foundation/MyString.h"
#include "scene/GLColor.h"

class GLColorValue;

class TextureData {
public:
    // No GL texture.
    static constexpr unsigned kNoGLName = ~0u;
    // GL_REPEAT as the wrap modes are stored.
    static constexpr float kRepeat = 10497.0f;

    TextureData(const MyString& fileName, int useTransparentColour, const GLColor& transparentColour, float wrapS,
                float wrapT);
    // Releases the GL name as ReleaseGLTexture does and frees the pixels.
    virtual ~TextureData();
    TextureData(const TextureData&) = delete;
    TextureData& operator=(const TextureData&) = delete;

    // Reads and converts the file once (on the calling thread; no GL): true
    // when the record has its pixels. A failed read is not tried again.
    bool LoadPixels();
    // Reads and converts the file when there are no pixels yet, then makes
    // and binds the GL texture (mipmapped) on the calling thread, which
    // becomes its owner; nothing when nothing is to be done. A failed read
    // leaves the record without pixels and GL name, and is not retried. 1.
    virtual int CreateGLTexture();
    // Deletes the GL name on its owner's thread (posted there through the
    // owner's poster when called elsewhere, else only forgotten); the pixels
    // stay for the next CreateGLTexture. 1.
    virtual int ReleaseGLTexture();
    virtual unsigned char NeedsCreation() const { return needsCreation; }
    virtual int HasAlpha() const { return hasAlpha == 1 ? 1 : 0; }
    virtual int IsLoaded() const { return pixels.empty() ? 0 : 1; }

    // Runs a task on the thread that owns the GL names made by the next
    // CreateGLTexture (a window's render thread); empty: none.
    using Poster = std::function<void(std::function<void()>)>;
    void SetOwnerPoster(Poster poster) { ownerPoster = std::move(poster); }

    // The names of contexts that share no objects with the one that made
    // the record's name: made from the kept pixels for the context current
    // on the calling thread when the record has a name and that context's
    // share group has none yet; the poster runs its deletion on this thread
    // when it is released elsewhere. Nothing without a current context.
    void CreateGLTextureHere(const Poster& poster);

    const MyString& GetFileName() const { return fileName; }
    // The record's name (made by the owner's context).
    unsigned GetGLName() const { return glName; }
    // The name to bind with the calling thread's current context: the
    // record's name, or the one made for the context's share group where it
    // does not share the record's (kNoGLName while there is none).
    unsigned GetGLNameHere() const;
    int GetWidth() const { return width; }
    int GetHeight() const { return height; }
    // 3 or 4 bytes a pixel, the picture's top row first.
    const std::vector<unsigned char>& GetPixels() const { return pixels; }
    int GetUseTransparentColour() const { return useTransparentColour; }
    const GLColor& GetTransparentColour() const { return transparentColour; }
    float GetWrapS() const { return wrapS; }
    float GetWrapT() const { return wrapT; }
    // Why the file gave no pixels ("" when it did or was not read yet).
    const std::string& GetLoadError() const { return loadError; }
    // The reason of a failed read, handed out once (to whichever holder
    // asks first, on any thread): true with the reason the first time.
    bool TakeUntoldLoadError(std::string& reason);

    // Holders (changed by the texture list).
    int refCount = 0;

private:
    // Reads the file into `pixels`; false with the reason kept.
    bool ReadPixels();
    // A new GL name of the pixels, made and bound with the current context.
    unsigned MakeGLName();

    // A name made for another share group than the record's name.
    struct GroupName {
        uint64_t group;
        unsigned name;
        std::thread::id thread;
        Poster poster;
    };

    std::thread::id ownerThread;
    bool hasOwner = true;
    unsigned glName = kNoGLName;
    uint64_t nameGroup = 0;  // the share group glName belongs to (0: unknown)
    mutable std::mutex groupNamesLock;  // guards groupNames
    std::vector<GroupName> groupNames;
    unsigned char needsCreation = 1;
    std::vector<unsigned char> pixels;
    int width = -1;
    int height = -1;
    int hasAlpha = 0;
    int useTransparentColour;
    GLColor transparentColour;
    float wrapS;
    float wrapT;
    MyString fileName;
    std::string loadError;
    bool readTried = false;
    std::atomic<bool> loadErrorTold{false};
    Poster ownerPoster;
    Poster namePoster; // the poster of the thread that made the present name
};

// The textures of a scene, shared by file name and transparency. A texture
// is addressed by its index, valid while it is listed; a released texture
// leaves an empty entry (the list does not close gaps). The list's own lock
// (`mutex`) guards the entries and counts, so threads that look up, add and
// release never meet; GL work happens outside it on the caller's thread.
class GLTextureList {
public:
    GLTextureList() = default;
    // Deletes every listed texture, whatever its count.
    ~GLTextureList();
    GLTextureList(const GLTextureList&) = delete;
    GLTextureList& operator=(const GLTextureList&) = delete;

    // The index of the loaded texture of that name, transparency flag and
    // (with the flag) key colour, its count raised and its size and alpha
    // given; otherwise a new record (count 1, not loaded, outs untouched).
    // The wrap modes do not take part. -1 when the list cannot grow.
    int FindOrAddTexture(const MyString& fileName, int& width, int& height, int& hasAlpha, int useTransparentColour,
                         const GLColorValue* colour, float wrapS, float wrapT);
    // Finds the file (SceneFileKind::Textures next to the scene file or in
    // the installation), then FindOrAddTexture and CreateGLTexture on the
    // calling thread (the render thread of the window whose context is
    // current). A record that gets its GL name here takes the owner poster
    // (when one is given): releases on other threads post the deletion
    // through it. The index, also of a record whose file could not be read;
    // -1 for an empty name.
    int LoadTexture(const wchar_t* fileName, const MyString& sceneFilePath, int useTransparentColour,
                    const GLColorValue* colour, float wrapS, float wrapT, TextureData::Poster owner = {});
    // Drops one holder (the record is deleted with its last), or with
    // glNameOnly releases only its GL name.
    void ReleaseTexture(int index, bool glNameOnly);
    // Releases every texture's GL name (the pixels stay).
    void ReleaseAllGLNames();
    // Deletes every record, whatever its count, and empties the list.
    void DeleteAll();

    // The record at the index (null for an empty entry or a bad index); it
    // stays valid while the caller holds one of its counts.
    TextureData* Get(int index) const;
    int GetCount() const;
    int GetRefCount(int index) const;

private:
    mutable std::mutex mutex; // guards `records` and every record's refCount
    std::vector<TextureData*> records;
};
