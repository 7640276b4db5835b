// Object files of the older IFF layout with many surfaces, read from memory
// and turned into surfaces: s surface names, p triangles spread over them in
// turn and one "SURF" colour chunk per name (last name first).
//
//     build/bin/veltra-bench-scene-lwo-surfaces [s [p]]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "scene/GLCLWOReader.h"

namespace {

// High byte first, and bits above the low 16 are dropped: 258 gives the bytes 1 and 2. The braces
// make a string of exactly two characters, so zero bytes are kept.
std::string Be16(unsigned v) { return {char(v >> 8), char(v & 0xff)}; }
std::string Be32(uint32_t v) { return Be16(v >> 16) + Be16(v & 0xffff); }
// The size field leaves out the padding byte: a body of 5 bytes is stored with size 5 but takes 14
// bytes with tag, size and padding.
std::string Chunk(const char* tag, const std::string& body) {
    return std::string(tag, 4) + Be32((uint32_t)body.size()) + body + (body.size() % 2 ? std::string(1, '\0') : "");
}

struct Surfaces : MyArray<GLSurface*> {
    ~Surfaces() override { DeleteAll(); }
};

}  // namespace

int main(int argc, char** argv) {
    const int s = argc > 1 ? std::atoi(argv[1]) : 32000;
    const int p = argc > 2 ? std::atoi(argv[2]) : 100000;
    // Three points of three floats each, (0,0,0), (1,0,0) and (0,1,0); 0x3f800000 is the bit
    // pattern of 1.0f.
    std::string points = Be32(0) + Be32(0) + Be32(0) + Be32(0x3f800000u) + Be32(0) + Be32(0) + Be32(0) +
                         Be32(0x3f800000u) + Be32(0);
    std::string names, colours, polygons;
    for (int i = 0; i < s; ++i) {
        std::string name = "s" + std::to_string(i);
        // Name and terminator together fill an even number of bytes: s0 takes 3 and gets one more
        // zero, s10 takes 4 and gets none.
        names += name + '\0' + (name.size() % 2 == 0 ? std::string(1, '\0') : "");
    }
    // The explicit length 10 is needed because the literal holds zero bytes, at the first of which
    // it would otherwise end.
    for (int i = s - 1; i >= 0; --i)
        colours += Chunk("SURF", "s" + std::to_string(i) + '\0' + std::string("COLR\0\x04\x10\x20\x30\0", 10));
    // Corner count, three point indices, then the surface number counted from 1: with 32000
    // surfaces, triangle 31999 gets 32000 and the next one gets 1 again.
    for (int i = 0; i < p; ++i) polygons += Be16(3) + Be16(0) + Be16(1) + Be16(2) + Be16((unsigned)(i % s) + 1);
    const std::string chunks = Chunk("PNTS", points) + Chunk("SRFS", names) + colours + Chunk("POLS", polygons);
    // The outer size counts the four bytes of LWOB and the chunks, but not FORM or the size
    // itself.
    const std::string file = "FORM" + Be32((uint32_t)(4 + chunks.size())) + "LWOB" + chunks;

    const auto start = std::chrono::steady_clock::now();
    GLCLWOReader reader;
    const int loaded = reader.LoadFromMemory(reinterpret_cast<const unsigned char*>(file.data()), file.size());
    const double read = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    Surfaces surfaces;
    const int made = reader.CreateSurfaces(surfaces);
    // Measured from the same start as the read time, so it includes it.
    const double all = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%d surfaces, %d triangles, %zu bytes: read %d in %.3f s, %d surfaces made, %.3f s in all\n", s, p,
                file.size(), loaded, read, made ? surfaces.GetCount() : -1, all);
    return loaded && made ? 0 : 1;
}
