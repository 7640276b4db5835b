// The block game's window: the engine's board drawn with CImg onto a noisy
// background, copied into the window's bitmap once per frame (every 20 ms
// by the window's timer), the keys taken from the window's key messages.
// CImg runs without a display of its own (cimg_display 0), so the game
// draws the same pictures headless and on a desktop.
#include "multibody/BlockGame.h"

#include <algorithm>
#include <string>
#include <vector>

#include "foundation/LanguageToggle.h"
#include "platform/crt.h"
#include "platform/dc.h"
#include "platform/display.h"
#include "platform/log.h"
#include "platform/messages.h"
#include "platform/timing.h"
#include "platform/uidriver.h"
#include "platform/winconst.h"
#include "platform/wnd.h"

// CImg reads these settings while its header is being compiled, so they must stand before the
// include. The second one keeps the library from printing its error messages.
#define cimg_display 0
#define cimg_verbosity 0
#include <CImg.h>

namespace multibody {

namespace {

using BlockPicture = cimg_library::CImg<unsigned char>;

// Counts every entry into RunBlockGame, including one whose window could not be created.
int g_blockGameStarts = 0;
bool g_blockGameSeeded = false;

constexpr int kBlockCell = 32;
constexpr int kBlockPictureWidth = BlockGame::kColumns * kBlockCell;  // 384
constexpr int kBlockPictureHeight = BlockGame::kRows * kBlockCell;    // 640
constexpr UINT_PTR kBlockFrameTimer = 1;
constexpr UINT kBlockFrameMilliseconds = 20;
const wchar_t kBlockGameTitle[] = L"Gyrant Blocks";

// A random colour (each part at least 100) with a dark left and bottom
// edge and a bright top and right edge.
BlockPicture MakeBlockPicture() {
    unsigned char colour[3];
    // The low byte of a random number, raised to 100 when smaller: 37 becomes 100, while 200
    // stays.
    for (unsigned char& part : colour)
        part = static_cast<unsigned char>(std::max(100u, cimg_library::cimg::_rand() & 0xFFu));
    unsigned char dark[3];
    unsigned char bright[3];
    for (int i = 0; i < 3; ++i) {
        dark[i] = static_cast<unsigned char>(colour[i] / 2);
        // Capped before the cast, which would otherwise wrap: a part of 200 doubles to 400 and
        // would be stored as 144 instead of 255.
        bright[i] = static_cast<unsigned char>(std::min(255, colour[i] * 2));
    }
    BlockPicture block(kBlockCell, kBlockCell, 1, 3, 0);
    const int last = kBlockCell - 1;
    block.draw_rectangle(0, 0, last, last, colour);
    block.draw_line(0, 0, 0, last, dark);
    block.draw_line(0, last, last, last, dark);
    // The bright lines come last, so they own the top left and bottom right corners they share
    // with the dark ones.
    block.draw_line(0, 0, last, 0, bright);
    block.draw_line(last, 0, last, last, bright);
    return block;
}

BlockPicture MakeBlockBackground() {
    BlockPicture background(kBlockPictureWidth, kBlockPictureHeight, 1, 3, 0);
    background.noise(30);
    background.draw_plasma();
    background.noise(30);
    // Smoothing along y only turns the grain into vertical streaks.
    background.deriche(10, 0, 'y');
    // Leaves no channel above 85, so the block faces, at least 100 in each, stand out.
    background /= 3;
    return background;
}

// The text for CImg's font, one byte per character (Latin-1; others '?').
std::string BlockGameText(const std::wstring& text) {
    std::string bytes;
    for (wchar_t c : text) bytes += c < 256 ? static_cast<char>(c) : '?';
    return bytes;
}

std::string BlockGameLinesText(int lines) {
    return BlockGameText(g_languageToggle.GetMessageOr(L"IDS_LINES_STRING", L"Lines")) + " : " +
           std::to_string(lines);
}

std::string BlockGameOverText(int lines) {
    return BlockGameText(g_languageToggle.GetMessageOr(L"IDS_GAME_OVER_AND_SCORE", L"Game Over\nYour score", 1)) +
           " : " + std::to_string(lines);
}

// The handlers only record what happened; RunBlockGame and WaitForBlockFrame read the fields and
// act on them. A key of 0 means none is waiting, and a newer key replaces an older one.
class CBlockGameWindow : public CWnd {
public:
    int key = 0;
    bool closed = false;
    unsigned ticks = 0;
    CBitmap picture;

    // The picture becomes the window's content.
    void Show(const BlockPicture& image) {
        // Four bytes per pixel, so the rows need no padding.
        std::vector<unsigned char> bits(static_cast<size_t>(image.width() * image.height() * 4), 0);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                unsigned char* pixel = &bits[static_cast<size_t>((y * image.width() + x) * 4)];
                // CImg keeps red, green and blue as channels 0, 1 and 2, while the bitmap wants
                // blue first. The fourth byte stays 0.
                pixel[0] = image(x, y, 0, 2);
                pixel[1] = image(x, y, 0, 1);
                pixel[2] = image(x, y, 0, 0);
            }
        // A CBitmap holds one handle at a time, so the last frame's bitmap must go before a new
        // one is created.
        picture.DeleteObject();
        picture.CreateBitmap(image.width(), image.height(), 1, 32, bits.data());
        Invalidate(FALSE);
        // Paints at once instead of waiting for the message loop, so the frame is on the window
        // when Show returns.
        UpdateWindow();
    }

protected:
    void OnPaint() {
        // Constructed before the early return, because it marks the window as painted; without it
        // the paint message would keep coming back.
        CPaintDC dc(this);
        if (!picture.GetSafeHandle()) return;
        CDC memory;
        memory.CreateCompatibleDC(&dc);
        CBitmap* old = memory.SelectObject(&picture);
        const CSize size = picture.GetSize();
        dc.BitBlt(0, 0, size.cx, size.cy, &memory, 0, 0, SRCCOPY);
        // Takes the picture out of the memory context, so that the next Show can delete it.
        memory.SelectObject(old);
    }
    void OnKeyDown(UINT virtualKey, UINT, UINT) { key = static_cast<int>(virtualKey); }
    // The base handler is not called, since it would destroy the window. RunBlockGame destroys it
    // after its loops.
    void OnClose() { closed = true; }
    void OnTimer(UINT_PTR id) {
        if (id == kBlockFrameTimer) ++ticks;
    }
    // Reports the background as erased, which avoids flicker: the picture covers the client area
    // anyway.
    BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CBlockGameWindow, CWnd)
    ON_WM_PAINT()
    ON_WM_KEYDOWN()
    ON_WM_CLOSE()
    ON_WM_TIMER()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

bool IsBlockGameEndKey(int key) { return key == BlockGame::kKeyEscape || key == BlockGame::kKeyQ; }

// Handles the window's messages until its next timer tick; the UI driver
// (when one is installed) is asked once meanwhile, and its closing ends the
// game as closing the window does.
void WaitForBlockFrame(CBlockGameWindow& window) {
    const unsigned start = window.ticks;
    bool asked = false;
    for (;;) {
        MSG msg;
        // No window filter, so the thread's other windows get their messages too while the game
        // runs.
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) {
                // The quit message has been taken off the queue here; it is posted again so that
                // the outer message loop also ends.
                PostQuitMessage(static_cast<int>(msg.wParam));
                window.closed = true;
                return;
            }
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        // A dispatched message may have destroyed the window; setting the flag ends the caller's
        // loop as well.
        if (window.closed || !::IsWindow(window.GetSafeHwnd())) {
            window.closed = true;
            return;
        }
        if (!asked) {
            asked = true;
            if (platform::UiDriver* driver = platform::GetUiDriver()) {
                if (driver->OnModalIdle(window.GetSafeHwnd()) == platform::ModalAction::Close) window.closed = true;
                // Goes round again before any waiting, so that messages the driver caused are
                // handled and a close is noticed.
                continue;
            }
        }
        // Compared for difference, not order, so a wrapped counter does no harm. Several ticks
        // handled in one pass still give one frame.
        if (window.ticks != start) return;
        // Sleeps until a message arrives, but no longer than one frame, so the checks above are
        // repeated.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, kBlockFrameMilliseconds, QS_ALLINPUT);
    }
}

BlockPicture DrawBlockFrame(const BlockPicture& background, const std::vector<BlockPicture>& blocks,
                            const BlockGame::Board& board, int lines) {
    static const unsigned char white[3] = {255, 255, 255};
    // Draws on a copy, since the same background serves every frame.
    BlockPicture frame(background);
    for (int r = 0; r < BlockGame::kRows; ++r)
        for (int c = 0; c < BlockGame::kColumns; ++c)
            if (const int number = board[r][c]) frame.draw_image(kBlockCell * c, kBlockCell * r, blocks[number - 1]);
    // The "%s" keeps a percent sign in a translated text from being read as a format. The 0 after
    // the colour leaves the text's background transparent.
    frame.draw_text(5, 5, "%s", white, 0, 1.0f, 13, BlockGameLinesText(lines).c_str());
    return frame;
}

}  // namespace

int BlockGameStarts() { return g_blockGameStarts; }

int RunBlockGame() {
    ++g_blockGameStarts;
    // CImg has its own generator. Seeding it from the platform's ties the colours to the seed set
    // in PlayBlockGame, and draws one number from that sequence.
    cimg_library::cimg::srand(static_cast<cimg_uint64>(platform::Rand()));
    std::vector<BlockPicture> blocks;
    // One picture per shape: a board cell holding n is drawn with blocks[n - 1], and 0 is an empty
    // cell.
    for (int i = 0; i < BlockGame::kShapes; ++i) blocks.push_back(MakeBlockPicture());
    const BlockPicture background = MakeBlockBackground();

    CBlockGameWindow window;
    if (!window.CreateEx(0, nullptr, kBlockGameTitle, WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX,
                         CRect(0, 0, kBlockPictureWidth, kBlockPictureHeight), nullptr, 0))
        return 0;
    // The client area is the picture's size.
    CRect client;
    CRect outer;
    window.GetClientRect(&client);
    window.GetWindowRect(&outer);
    // Adds what the client area lacks to the outer size: a client width of 378 makes the window 6
    // pixels wider.
    window.MoveWindow(outer.left, outer.top, outer.Width() + kBlockPictureWidth - client.Width(),
                      outer.Height() + kBlockPictureHeight - client.Height());
    window.ShowWindow(SW_SHOW);
    if (!platform::GetUiDriver() && platform::CurrentDisplay() == platform::DisplayKind::Headless) {
        // Nobody can play without a desktop or a driver acting as the player.
        platform::Log(platform::LogLevel::Warning, L"the block game ended: no display and no UI driver");
        // Both loops below are then skipped: the closing picture is drawn once and the window
        // destroyed.
        window.closed = true;
    }
    // WaitForBlockFrame returns on this timer's ticks; without it only closing the window would
    // end a wait.
    window.SetTimer(kBlockFrameTimer, kBlockFrameMilliseconds);

    BlockGame game;
    while (!window.closed && !IsBlockGameEndKey(window.key) && !game.IsOver()) {
        // Read before the frame is played, so lines completed in this frame are counted in the
        // next picture.
        const int shownLines = game.GetLines();
        // The key is cleared only once Frame reports it taken; until then it is offered again on
        // each frame.
        if (game.Frame(window.key)) window.key = 0;
        window.Show(DrawBlockFrame(background, blocks, game.ShownBoard(), shownLines));
        WaitForBlockFrame(window);
    }

    static const unsigned char white[3] = {255, 255, 255};
    BlockPicture last(background);
    // For a 384 by 640 picture the text starts at 142, 310, roughly centred.
    last.draw_text(kBlockPictureWidth / 2 - 50, kBlockPictureHeight / 2 - 10, "%s", white, 0, 1.0f, 13,
                   BlockGameOverText(game.GetLines()).c_str());
    window.Show(last);
    // Forgets the key that ended the game, or the score would vanish at once; a new Escape or Q
    // closes it.
    window.key = 0;
    while (!window.closed && !IsBlockGameEndKey(window.key)) WaitForBlockFrame(window);

    // The window may already be gone if a message destroyed it during a wait.
    if (::IsWindow(window.GetSafeHwnd())) {
        window.KillTimer(kBlockFrameTimer);
        window.DestroyWindow();
    }
    return 0;
}

}  // namespace multibody

int PlayBlockGame() {
    // The pieces' sequence starts from the clock once per run of the program.
    if (!multibody::g_blockGameSeeded) {
        multibody::g_blockGameSeeded = true;
        // Must come before RunBlockGame, which draws from this generator straight away.
        // RunBlockGame does not seed it, so calling that directly continues from the generator's
        // present state.
        platform::SRand(static_cast<unsigned>(GetTickCount64()));
    }
    return multibody::RunBlockGame();
}
