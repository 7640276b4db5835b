/*
 * Reads a big-endian chunked object file into points, polygons, surface names and colours, and
 * turns these into triangle surfaces. Loading from a path fetches the bytes and goes on through
 * loading from memory, which walks the chunks and fills the shared lists. Points must therefore
 * come before the polygons that use them, and names before their colours. NormalizeAndCenter then
 * works out the vertex normals and passes the points on for centring and scaling, and
 * CreateSurfaces builds one surface per name, or a single white one without names. A failed load
 * leaves the lists empty and a reason in the error text.
 */
#include "scene/GLCLWOReader.h"

#include <cstring>
#include <string>

#include "foundation/PathHelpers.h"
#include "platform/files.h"
#include "platform/format.h"
#include "platform/text.h"
#include "scene/PointBounds.h"

namespace {

// The bytes are widened before the shift, because a first byte of 0x80 or more shifted by 24 would
// not fit a signed int. The bytes 00 00 01 02 give 258.
uint32_t BigEndian32(const unsigned char* p) {
    return ((uint32_t)p[0] << 24) | ((uint32_t)p[1] << 16) | ((uint32_t)p[2] << 8) | (uint32_t)p[3];
}

uint16_t BigEndian16(const unsigned char* p) {
    return (uint16_t)((p[0] << 8) | p[1]);
}

// The bits are copied rather than read through a cast pointer, which would break the aliasing
// rules; 3F 80 00 00 becomes 1.0.
float BigEndianFloat(const unsigned char* p) {
    const uint32_t bits = BigEndian32(p);
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

GLVECTOR ToVector(const GLCLWOReader::Point& p) {
    return {p.x, p.y, p.z};
}

} // namespace

GLCLWOReader::GLCLWOReader() = default;

GLCLWOReader::~GLCLWOReader() = default;

// Path, error text, flags and bounding box stay as they are; what goes is the file's content and
// the normals derived from it.
void GLCLWOReader::Clear() {
    points.clear();
    polygons.clear();
    indices.clear();
    surfaceNames.clear();
    surfaceNameBytes.clear();
    surfaceByName.clear();
    surfaceColors.clear();
    vertexNormals.RemoveAll();
}

// Drops what was read so far, so that a failed load cannot leave polygons without their points.
// The result is false in every case, which lets a chunk reader fail in its return statement.
bool GLCLWOReader::Fail(const wchar_t* reason) {
    Clear();
    error.AssignWide(reason);
    return false;
}

int GLCLWOReader::Load(const wchar_t* filePath) {
    path.AssignWide(filePath ? filePath : L"");
    Clear();
    error.AssignWide(L"");
    std::string bytes;
    if (!filePath || !platform::ReadWholeFile(ToNativePath(filePath), &bytes)) {
        error.AssignWide(L"The file cannot be read.");
        return 0;
    }
    return LoadFromMemory(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

int GLCLWOReader::LoadFromMemory(const unsigned char* data, size_t size) {
    Clear();
    error.AssignWide(L"");
    if (!data || size < 12) return 1; // only a header, or less: an empty object
    size_t pos = 12;
    // One to three bytes left over end the walk quietly, while four to seven count as a broken
    // chunk header.
    while (pos + 4 <= size) {
        const unsigned char* tag = data + pos;
        if (pos + 8 > size) {
            Fail(L"A chunk of the object file breaks off in its header.");
            return 0;
        }
        const uint32_t chunkSize = BigEndian32(data + pos + 4);
        pos += 8;
        // Compared by subtraction, since pos is at most size here and cannot wrap; pos plus a huge
        // chunk size could, where size_t has 32 bits.
        if (chunkSize > size - pos) {
            Fail(L"A chunk of the object file runs past the end of the file.");
            return 0;
        }
        const unsigned char* body = data + pos;
        if (std::memcmp(tag, "PNTS", 4) == 0) {
            // A remainder under 12 bytes is ignored: 30 bytes give two points.
            const size_t count = chunkSize / 12;
            points.resize(count);
            for (size_t i = 0; i < count; ++i) {
                points[i].x = BigEndianFloat(body + 12 * i);
                points[i].y = BigEndianFloat(body + 12 * i + 4);
                points[i].z = BigEndianFloat(body + 12 * i + 8);
            }
            // A later point list replaces the earlier one: polygons read
            // before it must still find their corners in it.
            for (uint16_t index : indices)
                if (index >= count) {
                    Fail(L"A polygon of the object file uses a point that the file does not hold.");
                    return 0;
                }
        } else if (std::memcmp(tag, "POLS", 4) == 0) {
            if (!ReadPolygons(body, chunkSize)) return 0;
        } else if (std::memcmp(tag, "SRFS", 4) == 0) {
            if (!ReadSurfaceNames(body, chunkSize)) return 0;
        } else if (std::memcmp(tag, "SURF", 4) == 0) {
            ReadSurface(body, chunkSize);
        }
        pos += chunkSize;
        // An odd size is followed by a pad byte (missing at the very end is
        // tolerated).
        if (chunkSize % 2 == 1 && pos < size) ++pos;
    }
    return 1;
}

// Stores each polygon as a range in the shared index list and replaces those of an earlier chunk.
// Every index is checked against the points read so far, which is what lets the later methods use
// the indices without a test of their own.
bool GLCLWOReader::ReadPolygons(const unsigned char* data, size_t size) {
    polygons.clear();
    indices.clear();
    // "FACE" and a zero byte (any case): polygons without surface numbers.
    const bool faceForm = size >= 5 && data[4] == 0 && platform::EqualsNoCase(std::wstring(data, data + 4), L"FACE");
    size_t pos = faceForm ? 4 : 0;
    while (pos + 1 < size) {
        const uint16_t n = BigEndian16(data + pos);
        pos += 2;
        if ((size_t)n * 2 > size - pos)
            return Fail(L"A polygon of the object file runs past the end of its chunk.");
        if (polygons.size() >= kMaxPolygons) return Fail(L"The object file holds too many polygons.");
        Polygon polygon;
        // A position and not a pointer, as the index list may move while it grows.
        polygon.first = indices.size();
        polygon.count = n;
        for (uint16_t k = 0; k < n; ++k) {
            const uint16_t index = BigEndian16(data + pos + 2 * (size_t)k);
            if (index >= points.size())
                return Fail(L"A polygon of the object file uses a point that the file does not hold.");
            indices.push_back(index);
        }
        pos += 2 * (size_t)n;
        // The surface number; in the form without surface numbers the next
        // polygon's corner count stands here.
        if (pos + 2 <= size) {
            polygon.surface = (int16_t)BigEndian16(data + pos);
        } else if (!faceForm) {
            return Fail(L"A polygon of the object file runs past the end of its chunk.");
        }
        // Without surface numbers the position stays, so the two bytes just looked at are read
        // again as the next corner count.
        if (!faceForm) pos += 2;
        if (n > 2) {
            // Taken after this polygon's last push_back, which could have moved the buffer. The
            // first three corners stand for the whole polygon, so it is treated as flat.
            const uint16_t* corners = indices.data() + polygon.first;
            const GLVECTOR p0 = ToVector(points[corners[0]]);
            const GLVECTOR p1 = ToVector(points[corners[1]]);
            const GLVECTOR p2 = ToVector(points[corners[2]]);
            const GLVECTOR a = {p1.x - p0.x, p1.y - p0.y, p1.z - p0.z};
            const GLVECTOR b = {p2.x - p0.x, p2.y - p0.y, p2.z - p0.z};
            GLCrossProduct(&polygon.normal, &a, &b);
            NormalizeGLVector(&polygon.normal);
        }
        polygons.push_back(polygon);
    }
    return true;
}

bool GLCLWOReader::ReadSurfaceNames(const unsigned char* data, size_t size) {
    surfaceNames.clear();
    surfaceNameBytes.clear();
    surfaceByName.clear();
    size_t pos = 0;
    while (pos < size) {
        size_t end = pos;
        while (end < size && data[end] != 0)
            ++end;
        if (surfaceNames.size() >= kMaxSurfaceNames) return Fail(L"The object file names too many surfaces.");
        std::string name((const char*)data + pos, end - pos);
        surfaceNames.emplace_back(name.c_str(), 1);
        // emplace keeps the first entry of a repeated name, so a colour found by name goes to the
        // first surface that bears it.
        surfaceByName.emplace(name, surfaceNameBytes.size());
        surfaceNameBytes.push_back(name);
        // Past the terminating zero, and one more byte after a name of even
        // length, so that name and zero make an even count.
        pos = end + 1 + (name.size() % 2 == 0 ? 1 : 0);
        // An empty name ends the list, but it has been entered by now and takes a surface number
        // like the others.
        if (name.empty()) break;
    }
    // Opaque black holds until a SURF chunk sets a colour; a second name list resets the colours
    // already read.
    surfaceColors.assign(surfaceNames.size(), GLColor(0, 0, 0, 1));
    return true;
}

void GLCLWOReader::ReadSurface(const unsigned char* data, size_t size) {
    size_t end = 0;
    while (end < size && data[end] != 0)
        ++end;
    const auto found = surfaceByName.find(std::string((const char*)data, end));
    if (found == surfaceByName.end()) return;
    const size_t index = found->second;
    for (size_t p = end + 1; p + 5 <= size;) {
        // Searches byte by byte for the tag and the high byte of its two-byte length, so the
        // lengths of other entries are not needed. With several matches the last one sets the
        // colour.
        if (std::memcmp(data + p, "COLR\0", 5) != 0) {
            ++p;
            continue;
        }
        if (p + 8 >= size) break;
        // Tag and length take six bytes, so the colour begins at offset 6. A byte of 51 gives 0.2
        // and 255 gives 1.
        surfaceColors[index].Set(data[p + 6] / 255.0, data[p + 7] / 255.0, data[p + 8] / 255.0, 1.0);
        p += 10;
    }
}

void GLCLWOReader::NormalizeAndCenter(int normalise, int centre) {
    normaliseFlag = normalise;
    centreFlag = centre;
    // Vertex normals: the sum of the face normals of the polygons that use a
    // point (each polygon once), made unit length; (1, 0, 0) for a point no
    // polygon uses. Summed over the polygons in file order.
    const size_t n = points.size();
    std::vector<GLVECTOR> sums(n, GLVECTOR{0, 0, 0});
    std::vector<char> used(n, 0);
    // The last polygon that added to each point. The start value is no polygon's number, so
    // polygon 0 is counted too.
    std::vector<size_t> lastPolygon(n, (size_t)-1);
    for (size_t p = 0; p < polygons.size(); ++p) {
        for (size_t k = 0; k < polygons[p].count; ++k) {
            const uint16_t index = indices[polygons[p].first + k];
            if (lastPolygon[index] == p) continue;
            lastPolygon[index] = p;
            used[index] = 1;
            sums[index].x += polygons[p].normal.x;
            sums[index].y += polygons[p].normal.y;
            sums[index].z += polygons[p].normal.z;
        }
    }
    vertexNormals.RemoveAll();
    vertexNormals.SetSize((int)n);
    // The count is tested again in case the array could not be sized; CreateSurfaces then sees the
    // mismatch and uses (1, 0, 0) for every corner.
    for (size_t i = 0; i < n && vertexNormals.GetCount() == (int)n; ++i) {
        GLVECTOR v = used[i] ? sums[i] : GLVECTOR{1, 0, 0};
        if (used[i]) NormalizeGLVector(&v);
        vertexNormals[(int)i] = v;
    }
    scene_files::CentreAndNormalisePoints(points.data(), n, normalise, centre, boundingBox);
}

// Appends the surfaces in name order, including names without polygons. On 0, surfaces added
// before the failure remain in the list.
int GLCLWOReader::CreateSurfaces(MyArray<GLSurface*>& list) const {
    const bool named = !surfaceNames.empty();
    if (!named && polygons.empty()) return 1;
    const size_t surfaceCount = named ? surfaceNames.size() : 1;
    // The triangles of each surface, counted before anything is allocated.
    std::vector<long long> triangles(surfaceCount, 0);
    for (const Polygon& polygon : polygons) {
        if (polygon.count < 3) continue;
        if (named) {
            if (polygon.surface < 1 || (size_t)polygon.surface > surfaceCount) continue;
            // A fan over n corners has n - 2 triangles: five corners give three. Surface numbers
            // start at 1, hence the shift to entry 0.
            triangles[(size_t)polygon.surface - 1] += polygon.count - 2;
        } else {
            triangles[0] += polygon.count - 2;
        }
    }
    for (long long count : triangles)
        if (count > kMaxSurfaceTriangles) return 0;
    // The polygons of each surface in file order, sorted once by surface
    // (counting sort), so that each surface walks its own polygons only.
    std::vector<size_t> start(surfaceCount + 1, 0);
    for (const Polygon& polygon : polygons) {
        if (!named) {
            ++start[1];
        } else if (polygon.surface >= 1 && (size_t)polygon.surface <= surfaceCount) {
            ++start[(size_t)polygon.surface];
        }
    }
    // Turns counts into start positions. With 2, 0 and 1 polygons on three surfaces, start goes
    // from 0, 2, 0, 1 to 0, 2, 2, 3, and the second surface gets an empty range.
    for (size_t s = 0; s < surfaceCount; ++s)
        start[s + 1] += start[s];
    std::vector<size_t> order(start[surfaceCount]);
    {
        // Write positions, kept apart from start, which is still needed for the ranges. The test
        // in this pass must match the counting pass, or one surface would write into the range of
        // the next.
        std::vector<size_t> next(start.begin(), start.end() - 1);
        for (size_t p = 0; p < polygons.size(); ++p) {
            const Polygon& polygon = polygons[p];
            if (!named)
                order[next[0]++] = p;
            else if (polygon.surface >= 1 && (size_t)polygon.surface <= surfaceCount)
                order[next[(size_t)polygon.surface - 1]++] = p;
        }
    }
    const bool haveNormals = vertexNormals.GetCount() == (int)points.size();
    auto corner = [&](GLTriangle& t, int k, uint16_t index) {
        const Point& p = points[index];
        t.Vertices[k][0] = p.x;
        t.Vertices[k][1] = p.y;
        t.Vertices[k][2] = p.z;
        const GLVECTOR n = haveNormals ? vertexNormals[index] : GLVECTOR{1, 0, 0};
        t.Normals[k][0] = n.x;
        t.Normals[k][1] = n.y;
        t.Normals[k][2] = n.z;
        t.TexCoords[k][0] = 0;
        t.TexCoords[k][1] = 0;
    };
    for (size_t s = 0; s < surfaceCount; ++s) {
        // Room for exactly the surface's triangles: a file of many small
        // surfaces costs what it holds, not a grow step per surface.
        GLSurface* surface = new GLSurface(1024);
        if (!ReserveTriangles(surface, triangles[s])) {
            delete surface;
            return 0;
        }
        if (named) {
            surface->SurfaceColors[0] = surfaceColors[s];
            surface->SurfaceColors[1] = surfaceColors[s];
            surface->HasOwnColor = 1;
        } else {
            surface->SurfaceColors[0].Set(1, 1, 1, 1);
            surface->SurfaceColors[1].Set(1, 1, 1, 1);
            surface->HasOwnColor = 0;
        }
        for (size_t at = start[s]; at < start[s + 1]; ++at) {
            const Polygon& polygon = polygons[order[at]];
            const uint16_t* c = indices.data() + polygon.first;
            // Fans out from corner 0: (0, 1, 2), (0, 2, 3) and so on. Adding 2 to k, instead of
            // taking it from the count, keeps counts of 0 and 1 from wrapping.
            for (size_t k = 0; k + 2 < polygon.count; ++k) {
                GLTriangle t;
                corner(t, 0, c[0]);
                corner(t, 1, c[k + 1]);
                corner(t, 2, c[k + 2]);
                surface->Add(t);
            }
        }
        // Until Add succeeds the surface belongs to this method and must be deleted here.
        if (list.Add(surface) < 0) {
            delete surface;
            return 0;
        }
    }
    return 1;
}
