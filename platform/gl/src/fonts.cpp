// Font display lists and character widths: glyphs from FreeType, faces found
// through fontconfig in the DejaVu family the selected font maps to.
#include <algorithm>
#include <cmath>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "gl_internal.h"
#include "platform/dc.h"
#include "platform/lasterror.h"
#include "platform/log.h"
#include "platform/wgl.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H
#include <GL/gl.h>
#include <GL/glu.h>

namespace {

// The font lock: guards the FreeType library and fontconfig, which are
// shared by every thread that builds lists or measures.
std::mutex& FontLock() {
    // Allocated with new and not deleted, so the mutex stays valid even for a thread still
    // building lists while static objects are destroyed at exit.
    static auto* lock = new std::mutex;
    return *lock;
}

// Starts FreeType on the first call and keeps the result for the life of the process. A failed
// start is kept too: later calls return null again instead of retrying.
FT_Library Library() {
    static FT_Library library = [] {
        FT_Library made = nullptr;
        if (FT_Init_FreeType(&made) != 0) made = nullptr;
        return made;
    }();
    return library;
}

// A FreeType face of the device context's font at its size; closes itself.
// Used under FontLock().
class Face {
public:
    // Takes the font selected in the device context, opens a matching file, then works out the em
    // size in pixels. Failure is signalled by get() returning null, which callers must test before
    // using the face. With no selected font the zeroed LOGFONTW goes on to Open() and the em stays
    // 16.
    explicit Face(HDC dc) {
        LOGFONTW font{};
        CDC* cdc = CDC::FromHandle(dc);
        CFont* selected = cdc ? cdc->GetCurrentFont() : nullptr;
        if (!selected || !selected->GetLogFont(&font)) font.lfHeight = 0;
        // Library() is tested first because Open() hands it straight to FT_New_Face. The height
        // calculation below reads the open face, so it can't come earlier.
        if (!Library() || !Open(font)) return;
        // A negative height is the character (em) height; a positive one the
        // cell height, ascent plus descent.
        double em = 16;
        if (font.lfHeight < 0) {
            em = -font.lfHeight;
        } else if (font.lfHeight > 0) {
            // Sums the ascent and descent of the OS/2 table in font units, falling back to the
            // face's own pair if the table is missing or sums to zero. There the descender is
            // normally negative, so subtracting it adds its depth.
            const TT_OS2* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face_, FT_SFNT_OS2));
            const double cell = os2 && os2->usWinAscent + os2->usWinDescent > 0
                                    ? os2->usWinAscent + os2->usWinDescent
                                    : face_->ascender - face_->descender;
            // Scales cell height to em height. For lfHeight 20, 2048 units per em and a cell of
            // 2560 units, em = 20 * 2048 / 2560 = 16. The floor of 1.0 prevents a division by
            // zero.
            em = font.lfHeight * face_->units_per_EM / std::max(1.0, cell);
        }
        em_ = em;
        // FreeType takes the size in 1/64 points. At 72 dpi a point is a pixel, so an em of 16 is
        // passed as 1024 and means 16 pixels. The width of 0 means same as the height.
        if (FT_Set_Char_Size(face_, 0, static_cast<FT_F26Dot6>(std::lround(em * 64)), 72, 72) != 0) {
            FT_Done_Face(face_);
            face_ = nullptr;
        }
    }
    ~Face() {
        if (face_) FT_Done_Face(face_);
    }
    // The destructor releases face_, so a copy would release the same face twice.
    Face(const Face&) = delete;
    Face& operator=(const Face&) = delete;

    FT_Face get() const { return face_; }
    // The character (em) height in pixels the face is set to.
    double em() const { return em_; }

private:
    // Describes the font as a fontconfig pattern, asks for the nearest installed match and opens
    // its file. Fontconfig picks the closest candidate rather than insisting on an exact one, so
    // the face may differ from the request in family, weight or slant.
    bool Open(const LOGFONTW& font) {
        const std::string family = platform::FontFamilyFor(font.lfFaceName);
        FcPattern* pattern = FcPatternCreate();
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
        // A weight of 0 means "don't care" in a LOGFONTW and is treated as regular, 400.
        // Fontconfig has its own weight scale, hence the conversion: 700 becomes its bold, 200.
        FcPatternAddInteger(pattern, FC_WEIGHT, FcWeightFromOpenType(font.lfWeight > 0 ? font.lfWeight : 400));
        FcPatternAddInteger(pattern, FC_SLANT, font.lfItalic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
        FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
        // FcFontMatch expects both substitutions to have been applied to the pattern, so they have
        // to come before it.
        FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result;
        FcPattern* match = FcFontMatch(nullptr, pattern, &result);
        FcPatternDestroy(pattern);
        FcChar8* file = nullptr;
        int index = 0;
        bool opened = false;
        if (match && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
            // The index picks one face in a file that holds several, such as a .ttc collection. It
            // stays 0 if the match carries none.
            FcPatternGetInteger(match, FC_INDEX, 0, &index);
            opened = FT_New_Face(Library(), reinterpret_cast<const char*>(file), index, &face_) == 0;
        }
        // The file string belongs to match, so match can be released only after FT_New_Face has
        // used the path.
        if (match) FcPatternDestroy(match);
        if (!opened) {
            face_ = nullptr;
            platform::Log(platform::LogLevel::Error, "GL: no font file for the family " + family);
        }
        return opened;
    }

    FT_Face face_ = nullptr;
    double em_ = 16;
};

// A character's advance in whole pixels, as the bitmap lists move.
int HintedAdvance(FT_Face face, FT_ULong code) {
    // Loads with the same monochrome hinting target as the bitmap lists, so measured widths agree
    // with how far those lists move. The advance is in 1/64 pixels; adding 32 before the shift
    // rounds to nearest: 480 (7.5 pixels) gives 512 >> 6 = 8. A character that can't be loaded
    // counts as 0 wide.
    if (FT_Load_Char(face, code, FT_LOAD_TARGET_MONO) != 0) return 0;
    return static_cast<int>((face->glyph->advance.x + 32) >> 6);
}

// --- Outlines ---------------------------------------------------------------

struct Point {
    double x, y;
};

// Flattens an outline into closed contours of points (pixels), no point
// farther than `deviation` from the curves.
class Flattener {
public:
    explicit Flattener(double deviation) : deviation_(deviation) {}

    // FT_Outline_Decompose walks the outline and calls the functions below with this object as
    // user data; each appends points to contours_. The result is returned by value, so the caller
    // may alter it and call Run() again for the next glyph.
    std::vector<std::vector<Point>> Run(FT_Outline* outline) {
        FT_Outline_Funcs funcs{};
        // Decomposition begins each contour with a move, so this opens the list that Add() and
        // Last() work on. Without it they would call back() on an empty vector.
        funcs.move_to = [](const FT_Vector* to, void* user) {
            auto* self = static_cast<Flattener*>(user);
            self->contours_.emplace_back();
            self->Add(Of(to));
            return 0;
        };
        funcs.line_to = [](const FT_Vector* to, void* user) {
            static_cast<Flattener*>(user)->Add(Of(to));
            return 0;
        };
        funcs.conic_to = [](const FT_Vector* control, const FT_Vector* to, void* user) {
            auto* self = static_cast<Flattener*>(user);
            const Point p0 = self->Last(), p1 = Of(control), p2 = Of(to);
            const double bend = std::hypot(p0.x - 2 * p1.x + p2.x, p0.y - 2 * p1.y + p2.y);
            const int n = self->Segments(bend / 8);
            // Starts at 1 because the curve's start point is already stored as the last point; i =
            // n lands on the end point.
            for (int i = 1; i <= n; ++i) {
                const double t = double(i) / n, u = 1 - t;
                self->Add({u * u * p0.x + 2 * u * t * p1.x + t * t * p2.x, u * u * p0.y + 2 * u * t * p1.y + t * t * p2.y});
            }
            return 0;
        };
        funcs.cubic_to = [](const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* user) {
            auto* self = static_cast<Flattener*>(user);
            const Point p0 = self->Last(), p1 = Of(c1), p2 = Of(c2), p3 = Of(to);
            const double bend = std::max(std::hypot(p0.x - 2 * p1.x + p2.x, p0.y - 2 * p1.y + p2.y),
                                         std::hypot(p1.x - 2 * p2.x + p3.x, p1.y - 2 * p2.y + p3.y));
            // A cubic's second derivative is at most 6 times the larger bend, and a chord strays
            // by at most an eighth of that, so 6/8 = 3/4 of the bend.
            const int n = self->Segments(bend * 3 / 4);
            for (int i = 1; i <= n; ++i) {
                const double t = double(i) / n, u = 1 - t;
                const double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
                self->Add({a * p0.x + b * p1.x + c * p2.x + d * p3.x, a * p0.y + b * p1.y + c * p2.y + d * p3.y});
            }
            return 0;
        };
        contours_.clear();
        FT_Outline_Decompose(outline, &funcs, this);
        // A contour is closed: a last point on the first is dropped.
        for (auto& c : contours_)
            if (c.size() > 1 && c.front().x == c.back().x && c.front().y == c.back().y) c.pop_back();
        return contours_;
    }

private:
    // Outline coordinates are in 1/64 pixels: 96 becomes 1.5.
    static Point Of(const FT_Vector* v) { return {v->x / 64.0, v->y / 64.0}; }
    Point Last() const { return contours_.back().back(); }
    void Add(Point p) { contours_.back().push_back(p); }
    // Segments for a curve whose distance from its chord shrinks as
    // bend / n^2.
    int Segments(double bend) const {
        // Solves bend / n^2 <= deviation for n and rounds up: a bend of 3 with a deviation of 0.5
        // gives sqrt(6) = 2.45, so 3 segments. A straight curve still gets 1, which adds its end
        // point, and 64 caps the points spent on one curve.
        return std::clamp(static_cast<int>(std::ceil(std::sqrt(bend / deviation_))), 1, 64);
    }

    double deviation_;
    std::vector<std::vector<Point>> contours_;
};

// Tessellates contours into the display list being compiled.
class Tessellator {
public:
    // The begin, vertex, end and edge-flag callbacks are the GL functions themselves, so triangles
    // go directly into whichever list is open when Run() is called. If gluNewTess fails, tess_ is
    // null and Run() returns false.
    Tessellator() : tess_(gluNewTess()) {
        if (!tess_) return;
        gluTessCallback(tess_, GLU_TESS_BEGIN, reinterpret_cast<void (*)()>(&glBegin));
        gluTessCallback(tess_, GLU_TESS_VERTEX, reinterpret_cast<void (*)()>(&glVertex3dv));
        gluTessCallback(tess_, GLU_TESS_END, reinterpret_cast<void (*)()>(&glEnd));
        // With an edge-flag callback the tessellator hands out separate
        // triangles only: lists of fans and strips crashed the software
        // rasteriser's selection and feedback modes.
        gluTessCallback(tess_, GLU_TESS_EDGE_FLAG, reinterpret_cast<void (*)()>(&glEdgeFlag));
        gluTessCallback(tess_, GLU_TESS_COMBINE_DATA, reinterpret_cast<void (*)()>(&Combine));
        gluTessCallback(tess_, GLU_TESS_ERROR_DATA, reinterpret_cast<void (*)()>(&Error));
        // Glyphs lie in the z = 0 plane. Giving the normal saves GLU from deriving it from the
        // points and fixes the orientation of the triangles.
        gluTessNormal(tess_, 0, 0, 1);
    }
    ~Tessellator() {
        if (tess_) gluDeleteTess(tess_);
    }
    Tessellator(const Tessellator&) = delete;
    Tessellator& operator=(const Tessellator&) = delete;

    // Must be called between glNewList and glEndList for the triangles to be recorded. Returns
    // false if GLU reported an error, though the list may by then hold part of the glyph. No
    // contours at all is a success that draws nothing.
    bool Run(const std::vector<std::vector<Point>>& contours, bool evenOdd) {
        if (!tess_) return false;
        failed_ = false;
        vertices_.clear();
        gluTessProperty(tess_, GLU_TESS_WINDING_RULE, evenOdd ? GLU_TESS_WINDING_ODD : GLU_TESS_WINDING_NONZERO);
        // Passing this makes it the user argument of Combine() and Error(), the two callbacks
        // registered in their _DATA form.
        gluTessBeginPolygon(tess_, this);
        for (const auto& contour : contours) {
            // Fewer than three points enclose no area.
            if (contour.size() < 3) continue;
            gluTessBeginContour(tess_);
            for (const Point& p : contour) {
                vertices_.push_back({p.x, p.y, 0});
                // The first pointer is the position to tessellate, the second is what the vertex
                // callback receives later. GLU may hold on to it until gluTessEndPolygon, so
                // vertices_ is cleared only at the start of a run.
                gluTessVertex(tess_, vertices_.back().data(), vertices_.back().data());
            }
            gluTessEndContour(tess_);
        }
        gluTessEndPolygon(tess_);
        return !failed_;
    }

private:
    // Called where contours cross or points coincide and GLU needs a vertex that wasn't supplied.
    // The new one is stored beside the others so that its address lasts as long; the neighbours
    // and weights are unused because a vertex carries only its position.
    static void Combine(GLdouble coords[3], void*[4], GLfloat[4], void** out, void* user) {
        auto* self = static_cast<Tessellator*>(user);
        self->vertices_.push_back({coords[0], coords[1], coords[2]});
        *out = self->vertices_.back().data();
    }
    static void Error(GLenum, void* user) { static_cast<Tessellator*>(user)->failed_ = true; }

    GLUtesselator* tess_;
    std::deque<std::array<GLdouble, 3>> vertices_;  // stable addresses while tessellating
    bool failed_ = false;
};

bool HasCurrentContext() {
    if (platform::gl::CurrentWindow()) return true;
    platform::Log(platform::LogLevel::Error, "GL: font lists need a current context");
    return false;
}

}  // namespace

// Builds one list per character code: with first 65 and listBase 1000, code 67 goes into list
// 1002. Each list draws its glyph at the raster position and then moves that position by the
// advance, so calling lists in sequence sets a line of text.
BOOL wglUseFontBitmapsW(HDC dc, DWORD first, DWORD count, DWORD listBase) {
    if (!HasCurrentContext()) return FALSE;
    std::lock_guard<std::mutex> lock(FontLock());
    // Declared after the lock so that it is destroyed before the lock is released; closing a face
    // touches the shared library.
    Face face(dc);
    if (!face.get()) return FALSE;
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    // Rows in bits are packed to whole bytes, so a glyph 10 pixels wide has 2-byte rows. The
    // default alignment of 4 would make GL step 4 bytes per row. The caller's settings return with
    // glPopClientAttrib, so a new exit from the loop must pass through it.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
    glPixelStorei(GL_UNPACK_LSB_FIRST, GL_FALSE);
    glPixelStorei(GL_UNPACK_SWAP_BYTES, GL_FALSE);
    std::vector<GLubyte> bits;
    for (DWORD i = 0; i < count; ++i) {
        const FT_ULong code = first + i;
        // Taken by value before the rendering load below, which reuses the face's single glyph
        // slot.
        const int advance = HintedAdvance(face.get(), code);
        glNewList(listBase + i, GL_COMPILE);
        if (FT_Load_Char(face.get(), code, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) == 0 &&
            face.get()->glyph->bitmap.pixel_mode == FT_PIXEL_MODE_MONO && face.get()->glyph->bitmap.rows > 0) {
            const FT_GlyphSlot g = face.get()->glyph;
            const int width = static_cast<int>(g->bitmap.width), rows = static_cast<int>(g->bitmap.rows);
            const int rowBytes = (width + 7) / 8;
            bits.assign(static_cast<size_t>(rowBytes) * static_cast<size_t>(rows), 0);
            // Bitmap rows run top-down (pitch may be negative); GL's bottom-up.
            for (int y = 0; y < rows; ++y) {
                const unsigned char* source = g->bitmap.buffer + static_cast<ptrdiff_t>(y) * g->bitmap.pitch;
                // Copies only the bytes that hold pixels, since FreeType's pitch may include
                // padding. With 12 rows, source row 0 lands in row 11.
                std::copy(source, source + rowBytes, bits.begin() + static_cast<ptrdiff_t>(rows - 1 - y) * rowBytes);
            }
            // The origin is measured from the bitmap's lower left corner. A glyph with 12 rows
            // whose top is 9 above the baseline gets 12 - 9 = 3, so 3 rows hang below it. GL
            // copies the pixels while compiling, so bits can be reused for the next glyph.
            glBitmap(width, rows, static_cast<GLfloat>(-g->bitmap_left), static_cast<GLfloat>(rows - g->bitmap_top),
                     static_cast<GLfloat>(advance), 0, bits.data());
        } else {
            // An empty bitmap draws nothing but still moves the raster position, which is how a
            // space works. A failed load also ends here, so its list exists too.
            glBitmap(0, 0, 0, 0, static_cast<GLfloat>(advance), 0, nullptr);
        }
        glEndList();
    }
    glPopClientAttrib();
    return TRUE;
}

// Flattens each glyph in pixels, scales it to ems and compiles it as filled triangles or line
// loops. If metrics is given, it must have room for count entries. A tessellation error makes the
// result FALSE, but the remaining lists and metrics are still produced.
BOOL wglUseFontOutlinesW(HDC dc, DWORD first, DWORD count, DWORD listBase, float deviation, float extrusion,
                         int format, LPGLYPHMETRICSFLOAT metrics) {
    if ((format != WGL_FONT_POLYGONS && format != WGL_FONT_LINES) || extrusion != 0 || deviation < 0) {
        ::SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    if (!HasCurrentContext()) return FALSE;
    std::lock_guard<std::mutex> lock(FontLock());
    Face face(dc);
    if (!face.get()) return FALSE;
    // Outlines and metrics are in ems: the font's character height maps to
    // 1.0, whatever size the font was made with. The deviation is in ems too.
    const double em = std::max(face.em(), 1.0);
    // The flattener works in pixels, so the deviation is multiplied by em: 0.01 at an em of 50 is
    // 0.5 pixels. Zero selects 0.05 pixels.
    Flattener flattener(deviation > 0 ? deviation * em : 0.05);
    Tessellator tessellator;
    bool ok = true;
    for (DWORD i = 0; i < count; ++i) {
        const FT_ULong code = first + i;
        GLYPHMETRICSFLOAT m{};
        std::vector<std::vector<Point>> contours;
        bool evenOdd = false;
        if (FT_Load_Char(face.get(), code, FT_LOAD_NO_BITMAP | FT_LOAD_NO_HINTING) == 0 &&
            face.get()->glyph->format == FT_GLYPH_FORMAT_OUTLINE) {
            FT_GlyphSlot g = face.get()->glyph;
            contours = flattener.Run(&g->outline);
            for (auto& contour : contours)
                for (Point& p : contour) {
                    // Done after flattening, because the flattener's tolerance is in pixels. At an
                    // em of 48, x = 24 becomes 0.5.
                    p.x /= em;
                    p.y /= em;
                }
            evenOdd = (g->outline.flags & FT_OUTLINE_EVEN_ODD_FILL) != 0;
            FT_BBox box;
            // The control box spans the outline's control points as well as the points on it, in
            // 1/64 pixels. The glyph origin in the metrics is its upper left corner, hence xMin
            // with yMax.
            FT_Outline_Get_CBox(&g->outline, &box);
            if (g->outline.n_points > 0) {
                m.gmfBlackBoxX = static_cast<float>((box.xMax - box.xMin) / 64.0 / em);
                m.gmfBlackBoxY = static_cast<float>((box.yMax - box.yMin) / 64.0 / em);
                m.gmfptGlyphOrigin = {static_cast<float>(box.xMin / 64.0 / em),
                                      static_cast<float>(box.yMax / 64.0 / em)};
            }
            // The linear advance is unhinted and in 1/65536 pixels, so spacing isn't rounded to
            // whole pixels as in the bitmap lists.
            m.gmfCellIncX = static_cast<float>(g->linearHoriAdvance / 65536.0 / em);
        }
        glNewList(listBase + i, GL_COMPILE);
        if (format == WGL_FONT_POLYGONS) {
            glNormal3f(0, 0, 1);
            // Run() stands before && so that it is still called after an earlier glyph has failed;
            // swapped, the later lists would have no triangles.
            ok = tessellator.Run(contours, evenOdd) && ok;
        } else {
            for (const auto& contour : contours) {
                glBegin(GL_LINE_LOOP);
                for (const Point& p : contour)
                    glVertex2d(p.x, p.y);
                glEnd();
            }
        }
        // Moves the matrix to the next character's origin, so lists called in sequence line up.
        // Nothing restores the matrix here: the shift stays after the list ends. A glyph that
        // failed to load shifts by 0.
        glTranslatef(m.gmfCellIncX, m.gmfCellIncY, 0);
        glEndList();
        if (metrics) metrics[i] = m;
    }
    return ok ? TRUE : FALSE;
}

// Both ends are included: first 65 and last 67 fill widths[0] to widths[2], so the caller's array
// needs last - first + 1 entries. Unlike the list builders, it needs no current GL context.
BOOL GetCharWidth32W(HDC dc, UINT first, UINT last, INT* widths) {
    if (!widths || last < first) {
        ::SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::lock_guard<std::mutex> lock(FontLock());
    Face face(dc);
    if (!face.get()) return FALSE;
    for (UINT c = first; c <= last; ++c)
        widths[c - first] = HintedAdvance(face.get(), c);
    return TRUE;
}
