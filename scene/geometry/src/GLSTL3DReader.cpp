/*
 * Reads a triangle surface in either form of STL, text or binary, into two parallel lists: one
 * normal per triangle and three vertices per triangle. Loading a file hands its bytes to the
 * in-memory loader, which tries the text form when the first word is "solid" and falls back to the
 * binary form when that yields no facet. Both forms keep vertex entries 3k to 3k + 2 belonging to
 * normal k, and each load replaces what was there. Centring and scaling then change the stored
 * vertices in place, so copies taken before and after differ.
 */
#include "scene/GLSTL3DReader.h"

#include <cstring>
#include <string>

#include "foundation/PathHelpers.h"
#include "platform/files.h"
#include "platform/format.h"
#include "platform/text.h"
#include "scene/GLSurface.h"
#include "scene/PointBounds.h"

namespace {

constexpr int kGrowStep = 1024;
constexpr size_t kHeaderBytes = 80;
// 12 bytes of normal, three corners of 12 bytes each and 2 closing bytes that are not read.
constexpr size_t kRecordBytes = 50;

// A fixed set of characters, so that the process's locale cannot change how a file is split.
bool IsSpace(unsigned char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// Words are compared without case.
bool WordEquals(const std::string& a, const char* b) {
    return platform::EqualsNoCase(platform::Utf8ToWide(a), platform::Utf8ToWide(b));
}

// Shifts make the result independent of the host's byte order, and memcpy allows any alignment,
// which 50-byte records need. Example: bytes 00 00 80 3F give 0x3F800000, which is 1.0.
float LittleEndianFloat(const unsigned char* p) {
    const uint32_t bits =
        (uint32_t)p[0] | ((uint32_t)p[1] << 8) | ((uint32_t)p[2] << 16) | ((uint32_t)p[3] << 24);
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

GLVECTOR VectorAt(const unsigned char* p) {
    return {LittleEndianFloat(p), LittleEndianFloat(p + 4), LittleEndianFloat(p + 8)};
}

} // namespace

// A true answer means at least one character. A run longer than 1023 characters comes out in
// pieces, the rest as the next word.
bool GLSTL3DReader::WordReader::Word(std::string& out) {
    out.clear();
    SkipSpace();
    if (pos >= size) return false;
    while (pos < size && !IsSpace(data[pos]) && out.size() < 1023)
        out.push_back((char)data[pos++]);
    return true;
}

// Stops before a line end instead of passing it, so that a following SkipLine ends the same line
// and not the next one.
bool GLSTL3DReader::WordReader::WordOnLine(std::string& out) {
    out.clear();
    while (pos < size && (data[pos] == ' ' || data[pos] == '\t' || data[pos] == '\v' || data[pos] == '\f'))
        ++pos;
    if (pos >= size || data[pos] == '\n' || data[pos] == '\r') return false;
    return Word(out);
}

// The word is consumed even when it differs; there is no way back, so callers give up on a
// mismatch.
bool GLSTL3DReader::WordReader::WordIs(const char* expected) {
    std::string word;
    return Word(word) && WordEquals(word, expected);
}

bool GLSTL3DReader::WordReader::Number(double& out) {
    SkipSpace();
    if (pos >= size) return false;
    // The number's text, at most up to the next white space, copied so that
    // the conversion never runs past the data.
    size_t end = pos;
    while (end < size && !IsSpace(data[end]) && end - pos < 511)
        ++end;
    std::string text((const char*)data + pos, end - pos);
    const char* stop = nullptr;
    out = platform::StrToDouble(text.c_str(), &stop);
    if (stop == text.c_str()) return false;
    // Advances only over what was converted: "1.5abc" gives 1.5 and leaves "abc" as the next word.
    pos += (size_t)(stop - text.c_str());
    return true;
}

bool GLSTL3DReader::WordReader::Vector(GLVECTOR& v) {
    return Number(v.x) && Number(v.y) && Number(v.z);
}

// Of a CR LF pair only the CR is taken here; the LF is passed later as white space.
bool GLSTL3DReader::WordReader::SkipLine() {
    while (pos < size) {
        const unsigned char c = data[pos++];
        if (c == '\n' || c == '\r') return true;
    }
    return false;
}

void GLSTL3DReader::WordReader::SkipSpace() {
    while (pos < size && IsSpace(data[pos]))
        ++pos;
}

GLSTL3DReader::GLSTL3DReader() {
    normals.SetGrowBy(kGrowStep);
    vertices.SetGrowBy(kGrowStep);
    normals.EnsureCapacity(kGrowStep - 1);
    vertices.EnsureCapacity(kGrowStep - 1);
}

GLSTL3DReader::~GLSTL3DReader() = default;

void GLSTL3DReader::Empty() {
    normals.RemoveAll();
    vertices.RemoveAll();
}

int GLSTL3DReader::Load(const wchar_t* filePath) {
    if (!filePath) return 0;
    MyString extension;
    GetPathExtension(filePath, extension);
    // A null path or another extension leaves the earlier surface and path in place; from here on
    // a failure leaves the lists empty.
    if (extension.CompareNoCase(L"stl") != 0) return 0;
    path.AssignWide(filePath);
    Empty();
    std::string bytes;
    if (!platform::ReadWholeFile(ToNativePath(filePath), &bytes)) return 0;
    return LoadFromMemory(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

int GLSTL3DReader::LoadFromMemory(const unsigned char* data, size_t size) {
    Empty();
    if (!data && size > 0) return 0;
    WordReader words(data, size);
    std::string word;
    // The whole word must match, so a first word such as "solid_part" also leads to the binary
    // reading.
    if (!words.Word(word) || !WordEquals(word, "solid")) return ReadBinary(data, size);
    // The solid's name, when its line holds one: "binary" there reads the
    // file as binary. The rest of the header line is skipped; a line of
    // "solid" alone is the header line too, so its first facet is read.
    if (words.WordOnLine(word) && WordEquals(word, "binary")) return ReadBinary(data, size);
    // A header line that never ends is either a text file cut short or a
    // binary file whose header starts with "solid" and whose data hold no
    // line end: the binary reading tells them apart by the facet count.
    if (!words.SkipLine()) return ReadBinary(data, size);
    // Ends at "endsolid", at the end of the data or at the first malformed facet; facets completed
    // before that are kept.
    while (ReadTextFacet(words, normals, vertices)) {
    }
    if (normals.GetCount() > 0 && vertices.GetCount() > 0) return 1;
    return ReadBinary(data, size);
}

int GLSTL3DReader::ReadTextFacet(WordReader& words, MyArray<GLVECTOR>& normals, MyArray<GLVECTOR>& vertices) {
    const int normalCount = normals.GetCount();
    const int vertexCount = vertices.GetCount();
    // Takes back whatever this facet added, so that a failure half way cannot break the three
    // vertices per normal.
    auto fail = [&] {
        normals.SetSize(normalCount);
        vertices.SetSize(vertexCount);
        return 0;
    };
    // Two facets at most (a four-corner facet) within the limit.
    if (normalCount + 2LL > kMaxSurfaceTriangles) return 0;
    std::string word;
    if (!words.Word(word) || WordEquals(word, "endsolid") || !WordEquals(word, "facet")) return 0;
    GLVECTOR normal;
    if (!words.WordIs("normal") || !words.Vector(normal)) return fail();
    if (!words.WordIs("outer") || !words.WordIs("loop")) return fail();
    GLVECTOR p[4];
    for (int k = 0; k < 3; ++k)
        if (!words.WordIs("vertex") || !words.Vector(p[k])) return fail();
    if (!words.Word(word)) return fail();
    const bool quad = WordEquals(word, "vertex");
    if (quad) {
        if (!words.Vector(p[3]) || !words.Word(word)) return fail();
    }
    if (!WordEquals(word, "endloop") || !words.WordIs("endfacet")) return fail();
    // Nothing is stored until "endfacet" has been read, so only a list that cannot grow can fail
    // from here on.
    if (normals.Add(normal) < 0) return fail();
    for (int k = 0; k < 3; ++k)
        if (vertices.Add(p[k]) < 0) return fail();
    if (quad) {
        // (p1, p2, p3) and (p1, p3, p4).
        if (normals.Add(normal) < 0 || vertices.Add(p[0]) < 0 || vertices.Add(p[2]) < 0 ||
            vertices.Add(p[3]) < 0)
            return fail();
    }
    return 1;
}

int GLSTL3DReader::ReadBinary(const unsigned char* data, size_t size) {
    Empty();
    if (size < kHeaderBytes + 4) return 0;
    const unsigned char* c = data + kHeaderBytes;
    const uint32_t count =
        (uint32_t)c[0] | ((uint32_t)c[1] << 8) | ((uint32_t)c[2] << 16) | ((uint32_t)c[3] << 24);
    // The count is checked against the records the file holds before
    // anything is allocated.
    const size_t records = (size - kHeaderBytes - 4) / kRecordBytes;
    // Example: 184 bytes hold (184 - 84) / 50 = 2 records, so a count of 2 passes and 3 is
    // refused. Text reaching this point is normally refused too: four spaces read as a count give
    // 538976288. Bytes beyond the counted records are ignored, and a count of 0 succeeds with
    // empty lists.
    if ((size_t)count > records || count > (uint32_t)kMaxSurfaceTriangles) return 0;
    if (!normals.EnsureCapacity((int)count) || !vertices.EnsureCapacity((int)count * 3)) {
        Empty();
        return 0;
    }
    for (uint32_t k = 0; k < count; ++k) {
        const unsigned char* r = data + kHeaderBytes + 4 + (size_t)k * kRecordBytes;
        GLVECTOR normal = VectorAt(r);
        const GLVECTOR p1 = VectorAt(r + 12), p2 = VectorAt(r + 24), p3 = VectorAt(r + 36);
        // A zero normal is replaced by one computed from the edges p1 to p2 and p1 to p3. The text
        // form keeps a zero normal as written.
        if (normal.x == 0 && normal.y == 0 && normal.z == 0) {
            const GLVECTOR a = {p2.x - p1.x, p2.y - p1.y, p2.z - p1.z};
            const GLVECTOR b = {p3.x - p1.x, p3.y - p1.y, p3.z - p1.z};
            GLCrossProduct(&normal, &a, &b);
            NormalizeGLVector(&normal);
        }
        if (normals.Add(normal) < 0 || vertices.Add(p1) < 0 || vertices.Add(p2) < 0 || vertices.Add(p3) < 0) {
            Empty();
            return 0;
        }
    }
    return 1;
}

void GLSTL3DReader::NormalizeAndCenter(int normalise, int centre) {
    normaliseFlag = normalise;
    centreFlag = centre;
    scene_files::CentreAndNormalisePoints(vertices.GetData(), size_t(vertices.GetCount()), normalise, centre,
                                          boundingBox);
}

void GLSTL3DReader::CopyVectors(const MyArray<GLVECTOR>& from, MyArray<GLVECTOR>& to) {
    // Copying a list onto itself needs no work.
    if (&from == &to) return;
    if (!to.SetSize(from.GetCount())) return;
    for (int i = 0; i < from.GetCount(); ++i)
        to[i] = from[i];
}

void GLSTL3DReader::GetVertices(MyArray<GLVECTOR>& out) const {
    CopyVectors(vertices, out);
}

void GLSTL3DReader::GetNormals(MyArray<GLVECTOR>& out) const {
    CopyVectors(normals, out);
}
