// Texture records and the scene's texture list.

#include "scene/TextureData.h"

#include <GL/glew.h>

#include <cmath>

#include "platform/wgl.h"
#include "scene/GLColorValue.h"
#include "scene/SceneFilePaths.h"
#include "scene/TextureImage.h"

namespace {

// A key colour's component as a byte: times 255, truncated, modulo 256.
unsigned char KeyByte(double component) {
    // 0.5 gives 127.5 and so 127, 1.0 gives 255, 2.0 gives 510 and wraps to 254, and a negative
    // value wraps as well: -0.5 gives -127, whose low byte is 129.
    const double scaled = std::trunc(component * 255.0);
    // Infinity and NaN have no integer value, so they count as 0 before the cast below; fmod then
    // keeps large finite values inside the range of long long.
    if (!std::isfinite(scaled)) return 0;
    return static_cast<unsigned char>(static_cast<long long>(std::fmod(scaled, 256.0)) & 0xFF);
}

// A missing colour object stands for black, so callers can pass null when they use no transparent
// colour.
GLColor CurrentColour(const GLColorValue* colour) {
    if (!colour) return GLColor(0.0, 0.0, 0.0);
    double r = 0.0, g = 0.0, b = 0.0, a = 1.0;
    colour->GetValues(r, g, b, a);
    return GLColor(r, g, b, a);
}

// The share group of the calling thread's current context; 0 without one.
uint64_t CurrentShareGroup() { return platform::GlShareGroup(wglGetCurrentContext()); }

} // namespace

// Neither reads the file nor calls GL: both wait for CreateGLTexture, so a record can be made
// without a current context. A null file name is stored as an empty one.
TextureData::TextureData(const MyString& fileName, int useTransparentColour, const GLColor& transparentColour,
                         float wrapS, float wrapT)
    : ownerThread(std::this_thread::get_id()), useTransparentColour(useTransparentColour),
      transparentColour(transparentColour), wrapS(wrapS), wrapT(wrapT) {
    this->fileName.AssignWide(fileName.GetString() ? fileName.GetString() : L"");
}

TextureData::~TextureData() {
    TextureData::ReleaseGLTexture();
}

// The record's size, alpha flag and pixels are set together at the end, after the last step that
// can fail. A failed read therefore changes nothing but loadError.
bool TextureData::ReadPixels() {
    platform::Image image;
    if (!LoadTextureImage(fileName, &image, 1, &loadError)) return false;
    const int w = image.Width(), h = image.Height();
    const bool imageAlpha = image.HasTransparency();
    // Either source of transparency makes the block four bytes per pixel; without both, three
    // bytes are enough and the loop skips the alpha byte.
    const bool alpha = useTransparentColour || imageAlpha;
    const size_t bytes = alpha ? 4 : 3;
    const unsigned char key[3] = {KeyByte(transparentColour.red), KeyByte(transparentColour.green),
                                  KeyByte(transparentColour.blue)};
    // The spare bytes lie behind the picture: a 2 x 2 picture without alpha takes 12 of its 22
    // bytes. They also keep the block from being empty, which matters because other methods take
    // an empty pixels for "not read".
    std::vector<unsigned char> block(size_t(w) * size_t(h) * bytes + 10, 0);
    // The picture's top row first: texture coordinate 0 is the top edge, where
    // the shapes' projections put the top of an object and the background
    // quad the window's top.
    size_t at = 0;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const COLORREF c = image.GetPixel(x, y);
            const unsigned char rgb[3] = {GetRValue(c), GetGValue(c), GetBValue(c)};
            block[at++] = rgb[0];
            block[at++] = rgb[1];
            block[at++] = rgb[2];
            if (!alpha) continue;
            // The key colour wins over the picture's own alpha: a matching pixel becomes fully
            // transparent, another keeps its alpha, or gets 255 if the picture has none.
            if (useTransparentColour && rgb[0] == key[0] && rgb[1] == key[1] && rgb[2] == key[2])
                block[at++] = 0;
            else
                block[at++] = imageAlpha ? image.GetAlpha(x, y) : 255;
        }
    }
    width = w;
    height = h;
    hasAlpha = alpha ? 1 : 0;
    pixels = std::move(block);
    loadError.clear();
    return true;
}

// The file is tried once per record. After a failure, later calls return false without touching
// the disk again.
bool TextureData::LoadPixels() {
    if (!pixels.empty()) return true;
    if (readTried) return false;
    readTried = true;
    return ReadPixels();
}

bool TextureData::TakeUntoldLoadError(std::string& reason) {
    if (!readTried || !pixels.empty() || loadError.empty()) return false;
    // The exchange sets the flag and reads its old value in one step, so when several threads ask,
    // one of them gets the reason and the others get false.
    if (loadErrorTold.exchange(true)) return false;
    reason = loadError;
    return true;
}

// Needs a current context and pixels already read. The new texture stays bound to GL_TEXTURE_2D on
// return, so a caller that relies on another binding must set it again.
unsigned TextureData::MakeGLName() {
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glTexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    // This filter samples mipmap levels; the texture is usable with it because the upload below
    // has GL build them.
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrapS);
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrapT);
    UploadMipmappedTexture(GL_TEXTURE_2D, hasAlpha ? 4 : 3, width, height, hasAlpha ? GL_RGBA : GL_RGB,
                           GL_UNSIGNED_BYTE, pixels.data());
    return name;
}

int TextureData::CreateGLTexture() {
    if (!needsCreation) return 1;
    // Cleared before the read, so a picture that cannot be read is not tried again on each call.
    // The result is 1 in that case too, with glName left as it was.
    needsCreation = 0;
    if (!LoadPixels()) return 1;
    // Thread, poster and share group are noted together with the name, because ReleaseGLTexture
    // needs them to delete it where it was made.
    ownerThread = std::this_thread::get_id();
    hasOwner = true;
    namePoster = ownerPoster;
    nameGroup = CurrentShareGroup();
    glName = MakeGLName();
    return 1;
}

// Gives the current context a name of its own when its share group cannot see glName. It does
// nothing before CreateGLTexture has made the first name, without a current context, or when the
// group already has a name.
void TextureData::CreateGLTextureHere(const Poster& poster) {
    if (glName == kNoGLName || pixels.empty()) return;
    const uint64_t group = CurrentShareGroup();
    if (group == 0 || group == nameGroup) return;
    {
        std::lock_guard<std::mutex> lock(groupNamesLock);
        for (const GroupName& g : groupNames)
            if (g.group == group) return;
    }
    const unsigned name = MakeGLName();
    std::lock_guard<std::mutex> lock(groupNamesLock);
    groupNames.push_back(GroupName{group, name, std::this_thread::get_id(), poster});
}

// Picks the name that is valid in the current context. Without a context, or when the first name's
// group is unknown, that is glName; a group that CreateGLTextureHere has not served gets
// kNoGLName.
unsigned TextureData::GetGLNameHere() const {
    if (glName == kNoGLName) return glName;
    const uint64_t group = CurrentShareGroup();
    if (group == 0 || group == nameGroup || nameGroup == 0) return glName;
    std::lock_guard<std::mutex> lock(groupNamesLock);
    for (const GroupName& g : groupNames)
        if (g.group == group) return g.name;
    return kNoGLName;
}

int TextureData::ReleaseGLTexture() {
    std::vector<GroupName> others;
    {
        std::lock_guard<std::mutex> lock(groupNamesLock);
        // Taken out under the lock and worked through after it, so neither GL calls nor posters
        // run while groupNamesLock is held.
        others.swap(groupNames);
    }
    for (const GroupName& g : others) {
        const GLuint name = g.name;
        if (std::this_thread::get_id() == g.thread)
            glDeleteTextures(1, &name);
        else if (g.poster)
            g.poster([name] { glDeleteTextures(1, &name); });
    }
    if (glName == kNoGLName) return 1;
    const GLuint name = glName;
    if (hasOwner && std::this_thread::get_id() == ownerThread) {
        glDeleteTextures(1, &name);
    } else if (namePoster) {
        // The task holds a copy of the name and not the record, so it can still run after the
        // record has been deleted.
        namePoster([name] { glDeleteTextures(1, &name); });
    }
    // The pixels stay in memory, so the next CreateGLTexture uploads them again without reading
    // the file.
    needsCreation = 1;
    glName = kNoGLName;
    nameGroup = 0;
    hasOwner = false;
    namePoster = nullptr;
    return 1;
}

// ---- The list ----

GLTextureList::~GLTextureList() { DeleteAll(); }

// Deletes the records whatever their counts, so indices and pointers handed out earlier are
// invalid afterwards.
void GLTextureList::DeleteAll() {
    std::vector<TextureData*> doomed;
    {
        std::lock_guard<std::mutex> lock(mutex);
        doomed.swap(records);
    }
    for (TextureData* record : doomed)
        delete record;
}

// Returns the index of a matching record with one more count, or of a new one with count 1. Width,
// height and alpha are written on a match only, since a new record has not read its picture yet.
int GLTextureList::FindOrAddTexture(const MyString& fileName, int& width, int& height, int& hasAlpha,
                                    int useTransparentColour, const GLColorValue* colour, float wrapS, float wrapT) {
    const GLColor key = CurrentColour(colour);
    const std::wstring name = fileName.GetString() ? fileName.GetString() : L"";
    std::lock_guard<std::mutex> lock(mutex);
    for (size_t i = 0; i < records.size(); ++i) {
        TextureData* r = records[i];
        // Emptied slots are passed over and not filled again, so an old index does not come to
        // mean another texture.
        if (!r || name != (r->GetFileName().GetString() ? r->GetFileName().GetString() : L"")) continue;
        if (r->GetUseTransparentColour() != useTransparentColour || !r->IsLoaded()) continue;
        const GLColor& k = r->GetTransparentColour();
        // The key colour separates records only if transparency is in use; otherwise two callers
        // with different colours share one.
        if (useTransparentColour && (k.red != key.red || k.green != key.green || k.blue != key.blue)) continue;
        width = r->GetWidth();
        height = r->GetHeight();
        hasAlpha = r->HasAlpha();
        ++r->refCount;
        return int(i);
    }
    // Keeps indices well within the range of int.
    if (records.size() >= size_t(1 << 30)) return -1;
    TextureData* record = new TextureData(fileName, useTransparentColour, key, wrapS, wrapT);
    record->refCount = 1;
    records.push_back(record);
    return int(records.size() - 1);
}

int GLTextureList::LoadTexture(const wchar_t* fileName, const MyString& sceneFilePath, int useTransparentColour,
                               const GLColorValue* colour, float wrapS, float wrapT, TextureData::Poster owner) {
    if (!fileName || !*fileName) return -1;
    MyString name(fileName);
    // Resolved before the search, so that two spellings leading to the same resolved path find one
    // record.
    ResolveFilePath(name, sceneFilePath, SceneFileKind::Textures);
    int width = 0, height = 0, alpha = 0;
    const int index = FindOrAddTexture(name, width, height, alpha, useTransparentColour, colour, wrapS, wrapT);
    if (index < 0) return -1;
    // The caller holds a count: the record stays while it works on it.
    if (TextureData* record = Get(index)) {
        // The poster must be set before CreateGLTexture, which copies it for the name it makes. A
        // record that already has its name keeps the poster it was made with.
        if (owner && record->NeedsCreation()) record->SetOwnerPoster(std::move(owner));
        record->CreateGLTexture();
    }
    return index;
}

void GLTextureList::ReleaseTexture(int index, bool glNameOnly) {
    TextureData* doomed = nullptr;
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (index < 0 || size_t(index) >= records.size() || !records[size_t(index)]) return;
        TextureData* record = records[size_t(index)];
        if (glNameOnly) {
            // Runs under the list's lock, and so may the record's posters: a poster must not call
            // back into the list, as the mutex is not recursive. The count stays as it is.
            record->ReleaseGLTexture();
            return;
        }
        if (--record->refCount > 0) return;
        // The slot is emptied, not erased, so the indices of the records behind it stay valid. The
        // deletion itself follows outside the lock.
        records[size_t(index)] = nullptr;
        doomed = record;
    }
    delete doomed;
}

void GLTextureList::ReleaseAllGLNames() {
    std::lock_guard<std::mutex> lock(mutex);
    for (TextureData* record : records)
        if (record) record->ReleaseGLTexture();
}

// The lock covers the lookup only. The pointer stays good as long as the caller holds a count on
// that index and DeleteAll is not called.
TextureData* GLTextureList::Get(int index) const {
    std::lock_guard<std::mutex> lock(mutex);
    return index >= 0 && size_t(index) < records.size() ? records[size_t(index)] : nullptr;
}

// Counts emptied slots too, so it is the bound for indices and not the number of live textures.
int GLTextureList::GetCount() const {
    std::lock_guard<std::mutex> lock(mutex);
    return int(records.size());
}

int GLTextureList::GetRefCount(int index) const {
    std::lock_guard<std::mutex> lock(mutex);
    return index >= 0 && size_t(index) < records.size() && records[size_t(index)] ? records[size_t(index)]->refCount
                                                                                   : 0;
}
