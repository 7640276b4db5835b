// The overlay drawn over a viewport after the scene: the error text or a
// transient message, the info text, the frame rate and the grid scale, in
// the small label font, each text outlined.
#include <GL/gl.h>

#include <cmath>
#include <sstream>

#include "platform/format.h"
#include "scene/GLFont.h"
#include "scene/GLScene.h"

namespace {

// Characters past the font's 256 lists are drawn as '?'.
unsigned short FontCode(wchar_t c) { return static_cast<unsigned int>(c) > 255 ? L'?' : static_cast<unsigned short>(c); }

// Uses the same FontCode mapping as the drawing, so a character shown as '?' is also measured as
// '?'.
int TextWidth(const GLFont& font, const std::wstring& text) {
    int width = 0;
    for (wchar_t c : text)
        width += font.advances[FontCode(c)];
    return width;
}

// The lines of a text, each trimmed, empty ones dropped.
std::vector<std::wstring> BareLines(const wchar_t* text) {
    std::vector<std::wstring> lines;
    // A null text reads as an empty one and yields no lines.
    std::wistringstream in(text ? text : L"");
    std::wstring line;
    while (std::getline(in, line)) {
        // getline splits at the newline only, so a text with CR LF endings leaves a '\r' on each
        // line, which is trimmed here.
        const size_t first = line.find_first_not_of(L" \t\r");
        if (first == std::wstring::npos) continue;
        const size_t last = line.find_last_not_of(L" \t\r");
        lines.push_back(line.substr(first, last - first + 1));
    }
    return lines;
}

const GLColor kWhite(1.0, 1.0, 1.0);
const GLColor kBlack(0.0, 0.0, 0.0);

// Draws the text four times in the outline colour, one unit off along each diagonal, then once in
// its own colour at the exact place. The depth test is off, so later drawing covers earlier: the
// fill has to come last.
void DrawOutlinedText(const GLFont& font, const GLOverlayText& item) {
    std::vector<GLushort> codes;
    codes.reserve(item.text.size());
    for (wchar_t c : item.text)
        codes.push_back(FontCode(c));
    const GLsizei count = static_cast<GLsizei>(codes.size());
    glDisable(GL_DEPTH_TEST);
    // Saves the display list base, which glPopAttrib restores. glCallLists adds each code to that
    // base, so the font's lists must start at listBase.
    glPushAttrib(GL_LIST_BIT);
    glListBase(font.listBase);
    glPushMatrix();
    // glRasterPos2d latches the current colour for the bitmaps that follow, so the colour must be
    // set before the position, here and for the fill.
    glColor3d(item.outline.red, item.outline.green, item.outline.blue);
    for (int dx : {-1, 1}) {
        for (int dy : {-1, 1}) {
            glRasterPos2d(item.x + dx, item.y + dy);
            glCallLists(count, GL_UNSIGNED_SHORT, codes.data());
        }
    }
    glColor3d(item.color.red, item.color.green, item.color.blue);
    glRasterPos2d(item.x, item.y);
    glCallLists(count, GL_UNSIGNED_SHORT, codes.data());
    glPopMatrix();
    glPopAttrib();
    glEnable(GL_DEPTH_TEST);
}

// Fills a rectangle and frames it in opaque black. The fifth vertex repeats the first because a
// line strip does not close itself. The fill's alpha shows only if blending is enabled, which is
// not done here.
void DrawSegment(double x0, double x1, double y0, double y1, const GLColor& fill) {
    glColor4d(fill.red, fill.green, fill.blue, fill.alpha);
    glBegin(GL_POLYGON);
    glVertex2d(x0, y0);
    glVertex2d(x1, y0);
    glVertex2d(x1, y1);
    glVertex2d(x0, y1);
    glEnd();
    glColor4d(0.0, 0.0, 0.0, 1.0);
    glBegin(GL_LINE_STRIP);
    glVertex2d(x0, y0);
    glVertex2d(x1, y0);
    glVertex2d(x1, y1);
    glVertex2d(x0, y1);
    glVertex2d(x0, y0);
    glEnd();
}

}  // namespace

// Places the labels 0, one and two grid sizes centred on the ends and middle of a two-part bar, so
// that the last label and the unit end 3 short of the right edge. With right = 800, widths 8, 16,
// 16 and no unit, the gap is 7, the segment 23 and x0 = 800 - 3 - 48 - 14 + 8 = 743. The last
// label is then centred on 789 and ends at 797.
void GLScene::LayoutGridScale(const MyRect& rect, const GLFont& font, std::vector<GLOverlayText>& out) {
    const std::wstring labels[3] = {platform::FormatW(L"%g", 0.0), platform::FormatW(L"%g", gridSize),
                                    platform::FormatW(L"%g", 2.0 * gridSize)};
    int widths[3];
    int widest = 0;
    for (int i = 0; i < 3; ++i) {
        widths[i] = TextWidth(font, labels[i]);
        if (widths[i] > widest) widest = widths[i];
    }
    const std::wstring unit = showScaleUnit ? L" {m}" : L"";
    const double unitWidth = showScaleUnit ? TextWidth(font, unit) : 0.0;
    const double gap = widest < 10 ? 10.0 : 7.0;
    const double segment = gap + widest;
    const double x0 = std::floor(rect.right - 3.0 - unitWidth - 3.0 * widest - 2.0 * gap + widest / 2.0);
    const double y = rect.bottom - 5.0;
    for (int i = 0; i < 3; ++i)
        out.push_back({labels[i], x0 + i * segment - widths[i] / 2.0, y, kWhite, kBlack});
    if (!unit.empty()) out.push_back({unit, x0 + 2.0 * segment + widths[2] / 2.0, y, kWhite, kBlack});
    // Kept for GetScaleBar, as start, segment length and base line. With bottom = 600 and a line
    // height of 12 the base line is 600 - 5 - 6 - 5 = 584, above the labels.
    scaleBarLaidOut = true;
    scaleBar[0] = x0;
    scaleBar[1] = segment;
    scaleBar[2] = std::floor(rect.bottom - 5.0 - font.lineHeight / 2 - 5.0);
}

// Not a pure query: each call counts the message and info texts down, and with showFPS set it also
// records a time sample. An extra call in a frame shortens those texts' display and distorts the
// frame rate.
std::vector<GLOverlayText> GLScene::LayoutOverlay(const MyRect& rect) {
    std::vector<GLOverlayText> out;
    // Reset before any return, so a frame without a font, without the grid or with an error does
    // not offer the bar of an earlier frame.
    scaleBarLaidOut = false;
    const GLFont* font = GetFont(false);
    if (!font) return out;
    const int h = font->lineHeight;

    if (GetError()) {
        out.push_back({errorText.GetString() ? errorText.GetString() : L"", rect.left + 5.0,
                       rect.bottom - (rect.bottom - rect.top) / 2.0, kWhite, kBlack});
        // A pending message goes on expiring behind the error: one with 3 frames left shows for
        // just 1 more after an error of 2 frames. The count may fall below zero, which the test
        // for at least 1 treats as expired.
        --messageCountdown;
    } else if (messageCountdown >= 1) {
        --messageCountdown;
        out.push_back({messageText.GetString() ? messageText.GetString() : L"", rect.left + 5.0, rect.bottom - 8.0,
                       kWhite, kBlack});
    }

    if (infoCountdown > 0) {
        --infoCountdown;
        const std::vector<std::wstring> lines = BareLines(infoText.GetString());
        // h / 2 is an integer division: with h = 13 and top = 0 the lines stand at 16, 29 and 42.
        for (size_t i = 0; i < lines.size(); ++i)
            out.push_back({lines[i], rect.left + 5.0, rect.top + static_cast<double>(i) * h + h / 2 + 10.0, kWhite,
                           GLColor(0.25, 0.0, 0.0)});
    }

    if (showFPS) {
        noteLines = BareLines(noteText.GetString());
        const double t = SecondsSinceStart();
        frameTimes[frameRingIndex] = t;
        frameRingIndex = (frameRingIndex + 1) % 50;
        if (frameSamples < 50) ++frameSamples;
        // The slot the index now points at holds the oldest sample: 49 frame
        // intervals back once the ring is full; before that the start (time
        // 0), as many intervals back as there are samples.
        // Times are whole microseconds: the rate is taken in them, so that
        // frames an exact number of microseconds apart give an exact rate.
        const long long dt = std::llround((t - frameTimes[frameRingIndex]) * 1e6);
        const long long intervals = frameSamples < 50 ? frameSamples : 49;
        // Guards the division; two samples in the same microsecond give no text for that frame.
        // With a full ring spanning 980000 microseconds the rate is 49 * 1000000 / 980000 = 50,
        // and fractions are cut off.
        if (dt > 0) {
            const std::wstring text = platform::FormatW(L"fps = %d", static_cast<int>(intervals * 1000000 / dt));
            out.push_back({text, rect.right - TextWidth(*font, text) - 5.0, rect.top + h / 2 + 10.0, kWhite, kBlack});
        }
    }

    if (showGrid && !GetError()) LayoutGridScale(rect, *font, out);
    return out;
}

// On false the three outputs are left unset, so the result must be tested first. On true they
// describe the latest LayoutOverlay.
bool GLScene::GetScaleBar(double& x0, double& segment, double& y) const {
    if (!scaleBarLaidOut) return false;
    x0 = scaleBar[0];
    segment = scaleBar[1];
    y = scaleBar[2];
    return true;
}

// The layout has to run before GetScaleBar, because it decides whether there is a bar and where.
// The result is 1 even without a font.
int GLScene::DrawOverlay(const MyRect& rect) {
    const std::vector<GLOverlayText> items = LayoutOverlay(rect);
    const GLFont* font = GetFont(false);
    if (!font) return 1;
    for (const GLOverlayText& item : items)
        DrawOutlinedText(*font, item);
    double x0, segment, y;
    if (GetScaleBar(x0, segment, y)) {
        glDisable(GL_DEPTH_TEST);
        glLineWidth(1.0f);
        DrawSegment(x0, x0 + segment, y - 7.0, y, GLColor(0.0, 0.0, 0.0, 0.25));
        DrawSegment(x0 + segment, x0 + 2.0 * segment, y - 7.0, y, GLColor(1.0, 1.0, 1.0, 0.5));
        glEnable(GL_DEPTH_TEST);
    }
    return 1;
}
