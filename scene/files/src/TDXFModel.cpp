// Reading a DXF drawing into blocks of per-layer face lists.
#include "scene/TDXFModel.h"

#include <cmath>
#include <cstring>
#include <new>

#include "foundation/PathHelpers.h"
#include "platform/files.h"
#include "platform/format.h"
#include "platform/text.h"
#include "scene/GLVectorMath.h"

// The input as a text stream: lines (LF or CR LF) of at most 254 characters
// and formatted extraction of integers and doubles. Once a read fails (a
// longer line, a number that is not one, the end of the input) every further
// read fails too.
class TDXFModel::Reader {
public:
    // Keeps a pointer to the caller's bytes and copies nothing, so they must outlive the reader.
    Reader(const char* data, size_t size) : data(data), size(size) {}

    bool Good() const { return !failed; }
    size_t Remaining() const { return size - pos; }
    size_t Size() const { return size; }

    bool Line(std::string& out) {
        out.clear();
        if (failed) return false;
        // Reading at the end of the input is what sets the failed state, and with it ends the
        // loops that run while Good() holds.
        if (pos >= size) return Fail();
        while (pos < size) {
            const char c = data[pos];
            if (c == '\n') {
                ++pos;
                return true;
            }
            if (c == '\r' && pos + 1 < size && data[pos + 1] == '\n') {
                pos += 2;
                return true;
            }
            // A line of exactly 254 characters still passes; it is the next character that fails.
            // A carriage return without a line feed after it counts as an ordinary character.
            if (out.size() == 254) return Fail();
            out.push_back(c);
            ++pos;
        }
        return true; // a last line without a line end
    }

    // Stops behind the last digit and leaves the line end unread, which RestOrNextLine relies on.
    // On failure out keeps its value.
    bool Int(int& out) {
        if (failed) return false;
        SkipSpace();
        size_t p = pos;
        bool negative = false;
        if (p < size && (data[p] == '+' || data[p] == '-')) negative = data[p++] == '-';
        if (p >= size || data[p] < '0' || data[p] > '9') return Fail();
        long long value = 0;
        while (p < size && data[p] >= '0' && data[p] <= '9') {
            value = value * 10 + (data[p++] - '0');
            // Tested after each digit, so the 64-bit value cannot overflow however long the number
            // is. 2147483648 gets through here because it is valid with a minus sign; the test
            // after the sign is applied rejects it without one.
            if (value > 2147483648LL) return Fail();
        }
        if (negative) value = -value;
        if (value > 2147483647LL) return Fail();
        out = (int)value;
        pos = p;
        return true;
    }

    bool Double(double& out) {
        if (failed) return false;
        SkipSpace();
        size_t end = pos;
        while (end < size && !IsSpace(data[end]) && end - pos < 511)
            ++end;
        // Copied because the conversion needs a terminating zero, which the input does not
        // promise. The position then moves by the part that was a number: for "1.5abc" by three
        // characters.
        const std::string text(data + pos, end - pos);
        const char* stop = nullptr;
        out = platform::StrToDouble(text.c_str(), &stop);
        if (stop == text.c_str()) return Fail();
        pos += (size_t)(stop - text.c_str());
        return true;
    }

    // The rest of the current line, or the next line when that is empty.
    bool RestOrNextLine(std::string& out) {
        if (!Line(out)) return false;
        // After Int has read the 8 of "8", line end, "WALLS", the rest of the line is empty and
        // the value is the next line, "WALLS".
        if (out.empty()) return Line(out);
        return true;
    }

private:
    static bool IsSpace(char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
    }
    void SkipSpace() {
        while (pos < size && IsSpace(data[pos]))
            ++pos;
    }
    bool Fail() {
        failed = true;
        return false;
    }

    const char* data;
    size_t size;
    size_t pos = 0;
    bool failed = false;
};

namespace {

// The fewest bytes one VERTEX entity of a polyline takes: "0", "VERTEX".
constexpr size_t kMinVertexBytes = 9;

} // namespace

// Layer meshes.

TDXFModel::TMeshMaker::TMeshMaker(const std::string& layer, int utf8)
    : layerName(layer.c_str(), utf8), layerBytes(layer) {}

// Returns the index that a face stores for this corner. Equal positions are not merged.
int TDXFModel::TMeshMaker::AddVertex(double x, double y, double z) {
    vertices.push_back({x, y, z});
    return (int)vertices.size() - 1;
}

void TDXFModel::TMeshMaker::AddFace(std::unique_ptr<TFace> face) {
    faces.push_back(std::move(face));
}

// Widens the box handed in, so one box can be passed through all layers and blocks. While any is
// false, min and max hold no real bounds and the first vertex sets both; otherwise a drawing from
// 5 to 7 would get a box from 0 to 7.
void TDXFModel::TMeshMaker::GetBoundingBox(double min[3], double max[3], bool& any) const {
    if (faces.empty()) return;
    for (const VECTOR& v : vertices) {
        const double c[3] = {v.x, v.y, v.z};
        for (int a = 0; a < 3; ++a) {
            if (!any || c[a] < min[a]) min[a] = c[a];
            if (!any || c[a] > max[a]) max[a] = c[a];
        }
        any = true;
    }
}

// Computes (v - offset) * scale, so the offset is in the units before scaling. The vertices change
// in place, and a second call works on the result of the first.
void TDXFModel::TMeshMaker::ScaleAndTranslate(double scale, const double offset[3], int doScale,
                                              int doOffset) {
    if (faces.empty()) return;
    for (VECTOR& v : vertices) {
        if (doOffset) {
            v.x -= offset[0];
            v.y -= offset[1];
            v.z -= offset[2];
        }
        if (doScale) {
            v.x *= scale;
            v.y *= scale;
            v.z *= scale;
        }
    }
}

// Makes one surface per face, all corners sharing the face's normal. On 0, surfaces already added
// stay in the list.
int TDXFModel::TMeshMaker::CreateSurfaces(MyArray<GLSurface*>& list) const {
    for (const std::unique_ptr<TFace>& face : faces) {
        const int n = face->corners.GetCount();
        if (n < 3) continue;
        const VECTOR& c0 = vertices[(size_t)face->corners[0]];
        const VECTOR& c1 = vertices[(size_t)face->corners[1]];
        const VECTOR& c2 = vertices[(size_t)face->corners[2]];
        // Both edges point towards the first corner. The two reversed signs cancel in the cross
        // product, so the normal is the same as with edges leading away from it.
        const GLVECTOR a = {c0.x - c1.x, c0.y - c1.y, c0.z - c1.z};
        const GLVECTOR b = {c0.x - c2.x, c0.y - c2.y, c0.z - c2.z};
        GLVECTOR normal;
        GLCrossProduct(&normal, &a, &b);
        NormalizeGLVectorByReciprocal(&normal);
        const double nv[3] = {normal.x, normal.y, normal.z};
        GLSurface* surface = new (std::nothrow) GLSurface(2);
        // The allocation gives null instead of throwing, and deleting null does nothing, so one
        // branch serves both failures.
        if (!surface || !surface->EnsureCapacity(1)) {
            delete surface;
            return 0;
        }
        const double p0[3] = {c0.x, c0.y, c0.z}, p1[3] = {c1.x, c1.y, c1.z}, p2[3] = {c2.x, c2.y, c2.z};
        surface->Add(MakeFlatTriangle(p0, p1, p2, nv));
        // A four-cornered face is split along the line from corner 0 to corner 2, and the second
        // triangle takes over the normal of the first.
        if (n > 3) {
            const VECTOR& c3 = vertices[(size_t)face->corners[3]];
            const double p3[3] = {c3.x, c3.y, c3.z};
            surface->Add(MakeFlatTriangle(p0, p2, p3, nv));
        }
        if (list.Add(surface) < 0) {
            delete surface;
            return 0;
        }
    }
    return 1;
}

// Blocks.

TDXFModel::TBlock::TBlock(const std::string& blockName, int utf8)
    : name(blockName.c_str(), utf8), nameBytes(blockName) {}

// Finds the layer by its undecoded name bytes, or creates it; the utf8 flag matters just at
// creation. Layers are held by unique_ptr, so the returned pointer stays valid when the vector
// grows.
TDXFModel::TMeshMaker* TDXFModel::TBlock::GetMeshMaker(const std::string& layer, int utf8) {
    auto found = index.find(layer);
    if (found != index.end()) return layers[found->second].get();
    layers.push_back(std::make_unique<TMeshMaker>(layer, utf8));
    index.emplace(layer, layers.size() - 1);
    return layers.back().get();
}

void TDXFModel::TBlock::GetBoundingBox(double min[3], double max[3], bool& any) const {
    for (const auto& layer : layers)
        layer->GetBoundingBox(min, max, any);
}

void TDXFModel::TBlock::ScaleAndTranslate(double scale, const double offset[3], int doScale, int doOffset) {
    for (const auto& layer : layers)
        layer->ScaleAndTranslate(scale, offset, doScale, doOffset);
}

int TDXFModel::TBlock::CreateSurfaces(MyArray<GLSurface*>& list) const {
    for (const auto& layer : layers)
        if (!layer->CreateSurfaces(list)) return 0;
    return 1;
}

// The model.

TDXFModel::TDXFModel() = default;

TDXFModel::~TDXFModel() = default;

// The current block and layer point into blocks and have to be reset together with it. The face
// count and the claimed vertices are budgets for one drawing and start again at zero.
void TDXFModel::Clear() {
    reader.reset();
    blocks.clear();
    blockIndex.clear();
    currentBlock = nullptr;
    currentLayer = nullptr;
    faceCount = 0;
    meshVerticesClaimed = 0;
    utf8 = 0;
    headerVariable = 0;
    warnings.AssignWide(L"");
    droppedFaces = false;
}

// Returns 0 just when the file cannot be read. Trouble in the content does not fail the load: the
// faces read so far stay, and dropped meshes or faces are noted in the warnings.
int TDXFModel::Load(const wchar_t* path, MyString* error) {
    Clear();
    std::string bytes;
    if (!path || !platform::ReadWholeFile(ToNativePath(path), &bytes)) {
        if (error) {
            error->AssignWide(L"The file cannot be read: ");
            error->AppendWide(path ? path : L"");
        }
        return 0;
    }
    LoadFromMemory(bytes.data(), bytes.size());
    return 1;
}

void TDXFModel::LoadFromMemory(const char* data, size_t size) {
    Clear();
    reader = std::make_unique<Reader>(data ? data : "", data ? size : 0);
    // The section readers consume their pairs up to the section's end; pairs outside those
    // sections are looked at for the text encoding.
    while (reader->Good()) {
        ReadPair();
        if (PairIs(0, "EOF")) break;
        if (PairIs(2, "BLOCKS"))
            ReadBlocksSection();
        else if (PairIs(2, "ENTITIES"))
            ReadEntitiesSection();
        else
            NoteHeaderPair();
    }
    // The reader points into the caller's bytes, which need not exist after this call.
    reader.reset();
    currentBlock = nullptr;
    currentLayer = nullptr;
}

// An exact match, letter case and blanks included.
bool TDXFModel::PairIs(int code, const char* text) const {
    return pair.code == code && pair.text == text;
}

void TDXFModel::ReadPair() {
    // If either line cannot be read, the pair stays code 0 with empty text, which matches none of
    // the names tested for. A half-read pair is thus not acted on.
    pair.code = 0;
    pair.text.clear();
    std::string line;
    if (!reader->Line(line)) return;
    const int code = platform::StrToInt(line.c_str());
    if (!reader->Line(line)) return;
    pair.code = code;
    pair.text = line;
}

// Starts on the entity's own code 0 pair, hence the read before the test. The next entity's pair
// is left in place for the caller to act on.
void TDXFModel::SkipEntity() {
    do {
        ReadPair();
    } while (reader->Good() && pair.code != 0);
}

// Names are decoded as UTF-8 from drawing version AC1021 on, or when the
// header names UTF-8 as the drawing's code page.
void TDXFModel::NoteHeaderPair() {
    if (pair.code == 9) {
        // Remembers which variable was named, because its value comes in the following pair:
        // "$ACADVER" with code 9, then for instance "AC1027" with code 1.
        headerVariable = pair.text == "$ACADVER" ? 1 : pair.text == "$DWGCODEPAGE" ? 2 : 0;
        return;
    }
    if (headerVariable == 1 && pair.code == 1) {
        // With six characters and the same two letters in front, comparing as text orders the
        // versions: AC1027 passes, AC1015 does not.
        if (pair.text.size() == 6 && pair.text.compare(0, 2, "AC") == 0 && pair.text >= "AC1021") utf8 = 1;
    } else if (headerVariable == 2 && pair.code == 3) {
        std::string page;
        // Without dashes and underscores, "UTF-8" and "utf_8" both match.
        for (char c : pair.text)
            if (c != '-' && c != '_') page.push_back(c);
        if (platform::EqualsNoCaseUtf8(page, "UTF8")) utf8 = 1;
    }
    // Just the pair directly after the variable's name counts as its value.
    headerVariable = 0;
}

void TDXFModel::ReadBlocksSection() {
    while (reader->Good()) {
        ReadPair();
        if (PairIs(0, "EOF") || PairIs(0, "ENDSEC")) return;
        if (!PairIs(0, "BLOCK")) continue;
        ReadPair();
        // Each branch that goes on has to leave the next unhandled pair in place, as the loop
        // itself reads none. The entity readers keep to this too.
        while (reader->Good()) {
            if (pair.code == 2) {
                currentBlock = GetBlock(pair.text);
                ReadPair();
            } else if (pair.code == 10 || pair.code == 20 || pair.code == 30) {
                // The block's base point is read past; the vertices keep the coordinates written
                // in the drawing.
                ReadPair();
            } else if (PairIs(0, "3DFACE")) {
                Read3DFace();
            } else if (PairIs(0, "POLYLINE")) {
                ReadPolyline();
            } else if (PairIs(0, "INSERT")) {
                ReadInsert();
            } else if (PairIs(0, "ENDSEC") || PairIs(0, "ENDBLK")) {
                break;
            } else if (pair.code == 0) {
                SkipEntity();
            } else {
                ReadPair();
            }
        }
    }
}

void TDXFModel::ReadEntitiesSection() {
    // Faces outside named blocks are gathered in a block of this name. SelectLayer falls back on
    // the same one when no block is current.
    currentBlock = GetBlock("Entities");
    ReadPair();
    while (reader->Good()) {
        if (PairIs(0, "EOF") || PairIs(0, "ENDSEC")) return;
        if (PairIs(0, "INSERT"))
            ReadInsert();
        else if (PairIs(0, "3DFACE"))
            Read3DFace();
        else if (PairIs(0, "POLYLINE"))
            ReadPolyline();
        else
            ReadPair();
    }
}

// A repeated name returns the existing block, so its faces are added to those already there. The
// pointer stays valid as more blocks are added, since the vector holds unique_ptr.
TDXFModel::TBlock* TDXFModel::GetBlock(const std::string& name) {
    auto found = blockIndex.find(name);
    if (found != blockIndex.end()) return blocks[found->second].get();
    blocks.push_back(std::make_unique<TBlock>(name, utf8));
    blockIndex.emplace(name, blocks.size() - 1);
    return blocks.back().get();
}

void TDXFModel::SelectLayer(const std::string& layer) {
    if (!currentBlock) currentBlock = GetBlock("Entities");
    currentLayer = currentBlock->GetMeshMaker(layer, utf8);
}

void TDXFModel::Warn(const wchar_t* text) {
    warnings.AppendWide(text);
    warnings.AppendWide(L"\n");
}

void TDXFModel::FinishFace(const VECTOR corners[4]) {
    // The limit holds for the whole drawing. The flag keeps the warning to one line however many
    // faces follow.
    if (faceCount >= kMaxFaces) {
        if (!droppedFaces) Warn(L"The drawing holds more faces than a model takes; the rest are dropped.");
        droppedFaces = true;
        return;
    }
    if (!currentLayer) SelectLayer("0");
    auto face = std::make_unique<TFace>();
    // A fourth corner equal to the third marks a triangle: (0,0,0), (1,0,0), (1,1,0), (1,1,0) is
    // stored with three corners. The comparison is exact.
    const bool fourth =
        corners[3].x != corners[2].x || corners[3].y != corners[2].y || corners[3].z != corners[2].z;
    for (int k = 0; k < (fourth ? 4 : 3); ++k)
        face->AddIndex(currentLayer->AddVertex(corners[k].x, corners[k].y, corners[k].z));
    currentLayer->AddFace(std::move(face));
    // Counts just the faces that were stored, as CreateSurfaces reserves one list entry for each.
    ++faceCount;
}

// Reads codes and values straight from the reader instead of through ReadPair. The face is
// finished when the next entity begins, so its layer may stand before or after its corners.
void TDXFModel::Read3DFace() {
    VECTOR corners[4] = {};
    while (reader->Good()) {
        int code;
        if (!reader->Int(code)) break;
        // The tens digit selects the axis and the units digit the corner: code 21 is y of corner
        // 1. Codes such as 14 or 25 fall outside and are skipped as unknown.
        if (code >= 10 && code <= 33 && code % 10 <= 3) {
            double value;
            if (!reader->Double(value)) break;
            VECTOR& corner = corners[code % 10];
            (code < 20 ? corner.x : code < 30 ? corner.y : corner.z) = value;
        } else if (code == 8) {
            std::string layer;
            if (!reader->RestOrNextLine(layer)) break;
            SelectLayer(layer);
        } else if (code == 0) {
            std::string text;
            if (!reader->RestOrNextLine(text)) break;
            FinishFace(corners);
            // The next entity's name has been consumed already, so it is put into pair as ReadPair
            // would have done.
            pair.code = 0;
            pair.text = text;
            return;
        } else {
            std::string ignored;
            if (!reader->RestOrNextLine(ignored)) break;
        }
    }
    // The input ended or broke off: the face is finished from what it has,
    // and no pair is left to act on.
    FinishFace(corners);
    // An empty pair keeps the caller from taking the old 3DFACE pair for another face.
    pair.code = 0;
    pair.text.clear();
}

void TDXFModel::ReadPolyline() {
    std::vector<VECTOR> list;
    // Index of the VERTEX being read, and -1 while still in the polyline's own data. Coordinates
    // found there are ignored, and flags count just there, so a vertex's own code 70 changes
    // nothing.
    long long k = -1;
    int m = 0, n = 0;
    bool closedM = false, closedN = false;
    while (reader->Good()) {
        ReadPair();
        if (!reader->Good()) break;
        if (PairIs(0, "SEQEND")) break;
        if (PairIs(0, "VERTEX")) {
            ++k;
            continue;
        }
        const int code = pair.code;
        if (code == 10 || code == 20 || code == 30) {
            if (m == 0 && n == 0 && (long long)list.size() <= k) {
                // One element per VERTEX at most, so the list never grows
                // past the vertex records read.
                list.resize((size_t)k + 1, VECTOR{0, 0, 0});
            }
            if (k >= 0 && k < (long long)list.size()) {
                // Rounded to single precision, unlike the corners of a 3DFACE: 0.1 becomes about
                // 0.1000000015.
                const double value = (double)(float)platform::StrToDouble(pair.text.c_str());
                VECTOR& v = list[(size_t)k];
                (code == 10 ? v.x : code == 20 ? v.y : v.z) = value;
            }
        } else if (code == 70 && k == -1) {
            // Bit 16 marks a polygon mesh, bit 1 closes it in the m direction and bit 32 in the n
            // direction, so 49 is a mesh closed both ways. With neither 16 nor 1 there is no
            // surface to build, and the caller's loop passes over the remaining records.
            const int flags = platform::StrToInt(pair.text.c_str());
            if (flags & 16) {
                closedM = (flags & 1) != 0;
                closedN = (flags & 32) != 0;
            } else if (flags & 1) {
                closedM = true;
                closedN = (flags & 32) != 0;
            } else {
                return;
            }
        } else if (code == 71) {
            m = platform::StrToInt(pair.text.c_str());
            if (m < 0) return;
        } else if (code == 72) {
            n = platform::StrToInt(pair.text.c_str());
            if (n < 0) return;
            // The list is sized in 64 bits and never past the VERTEX records
            // the rest of the file can hold; and all meshes together never
            // claim more vertices than the whole drawing can hold, so that
            // meshes that promise vertices and end early cannot claim the
            // same bytes again and again.
            const long long wanted = (long long)m * (long long)n;
            // With 900 bytes left and no VERTEX read yet, 100 vertices are possible: a 10 x 10
            // mesh passes and an 11 x 10 mesh is dropped.
            const long long possible = (long long)(reader->Remaining() / kMinVertexBytes) + k + 1;
            const long long drawing = (long long)(reader->Size() / kMinVertexBytes);
            if (wanted > possible || wanted > (long long)kMaxSurfaceTriangles ||
                wanted > drawing - meshVerticesClaimed) {
                Warn(L"A polygon mesh promises more vertices than the drawing holds; it is dropped.");
                return;
            }
            meshVerticesClaimed += wanted;
            // From here on the size is fixed. Further vertices are ignored, and missing ones stay
            // at the origin.
            list.resize((size_t)wanted, VECTOR{0, 0, 0});
        } else if (code == 8) {
            SelectLayer(pair.text);
        }
    }
    // Also reached when the input breaks off, so the vertices read up to then can still give
    // faces.
    MakePolylineFaces(list, m, n, closedM, closedN, m != 0 || n != 0);
}

void TDXFModel::MakePolylineFaces(const std::vector<VECTOR>& list, int m, int n, bool closedM, bool closedN,
                                  bool countsGiven) {
    if (!countsGiven) {
        // A polyline without mesh counts is a surface only when it closes
        // three or four vertices.
        if (list.size() == 3 || list.size() == 4) {
            // With three vertices the last one repeats the third, which FinishFace stores as a
            // triangle.
            VECTOR corners[4] = {list[0], list[1], list[2], list[list.size() - 1]};
            FinishFace(corners);
        }
        return;
    }
    if (m < 1 || n < 1) return;
    // Keeps the index in at() inside the list. The product is formed in 64 bits, as two large
    // counts would overflow an int.
    if ((long long)m * n > (long long)list.size()) {
        Warn(L"A polygon mesh has fewer vertices than its counts say; it is dropped.");
        return;
    }
    // Vertices lie row by row with n in each: in a mesh of m = 3 and n = 4, row 2, column 1 is
    // entry 9.
    auto at = [&](long long r, long long c) { return list[(size_t)(r * n + c)]; };
    auto cell = [&](long long r0, long long c0, long long r1, long long c1, long long r2, long long c2,
                    long long r3, long long c3) {
        const VECTOR corners[4] = {at(r0, c0), at(r1, c1), at(r2, c2), at(r3, c3)};
        FinishFace(corners);
    };
    // The inner cells, (m - 1) * (n - 1) of them: six for m = 3 and n = 4. Closing in m adds
    // three, closing in n adds two, and closing both ways one more, which makes twelve, or m * n.
    if (m > 1 && n > 1)
        for (long long r = 1; r < m; ++r)
            for (long long c = 1; c < n; ++c)
                cell(r - 1, c - 1, r, c - 1, r, c, r - 1, c);
    // Joins the last row to the first.
    if (closedM && n > 1)
        for (long long c = 1; c < n; ++c)
            cell(m - 1, c - 1, 0, c - 1, 0, c, m - 1, c);
    // Joins the last column to the first.
    if (closedN && m > 1)
        for (long long r = 1; r < m; ++r)
            cell(r - 1, n - 1, r, n - 1, r, 0, r - 1, 0);
    // The cell between the last and first row and the last and first column, which neither loop
    // above reaches.
    if (closedM && closedN) cell(m - 1, n - 1, 0, n - 1, 0, 0, m - 1, 0);
}

// Keeps nothing of the entity and stops at the next code 0 pair. If that is an ATTRIB, the
// attributes are passed over up to their SEQEND, which the caller then skips as an unknown entity.
void TDXFModel::ReadInsert() {
    do {
        ReadPair();
    } while (reader->Good() && pair.code != 0);
    if (!PairIs(0, "ATTRIB")) return;
    while (reader->Good() && !PairIs(0, "SEQEND"))
        ReadPair();
}

int TDXFModel::CreateSurfaces(MyArray<GLSurface*>& list) const {
    // Each stored face becomes one surface, so the face count is the room needed on top of what
    // the list already holds.
    if (!list.EnsureCapacity((int)(list.GetCount() + faceCount))) return 0;
    for (const auto& block : blocks)
        if (!block->CreateSurfaces(list)) return 0;
    return 1;
}

void TDXFModel::GetBoundingBox(double min[3], double max[3]) const {
    double lo[3] = {0, 0, 0}, hi[3] = {0, 0, 0};
    bool any = false;
    for (const auto& block : blocks)
        block->GetBoundingBox(lo, hi, any);
    // Without a face min and max are left untouched, so the caller has to set them beforehand.
    if (!any) return;
    for (int a = 0; a < 3; ++a) {
        min[a] = lo[a];
        max[a] = hi[a];
    }
}

void TDXFModel::ScaleAndTranslate(double scale, const double offset[3], int doScale, int doOffset) {
    for (const auto& block : blocks)
        block->ScaleAndTranslate(scale, offset, doScale, doOffset);
}
