// The hidden brick game: its images, board and frame loop, and the entry that
// plays one game in the window the installed factory makes.
//
// The image library is compiled here without a display of its own (its X11
// window lives in BrickGameWindow.cpp alone) and without OpenMP, so that its
// noise does not depend on the number of threads.

#define cimg_display 0
// Must stand before the include: at 0 the library prints no messages of its own, and its faults
// arrive as exceptions only.
#define cimg_verbosity 0
#include <CImg.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstring>
#include <mutex>

#include "app/BrickGame.h"
#include "platform/crt.h"
#include "platform/format.h"
#include "platform/log.h"

using cimg_library::CImg;

namespace {

constexpr int W = BrickGame::kWidth, H = BrickGame::kHeight;

// u = r / 32767 from the platform's generator.
float Uniform() { return static_cast<float>(platform::Rand()) / static_cast<float>(PLATFORM_RAND_MAX); }

// The library stores an image plane by plane, so a colour picture comes out as all red samples,
// then all green, then all blue. The result is a copy and stays as it is when the image changes
// later.
std::vector<unsigned char> Samples(const CImg<unsigned char>& image) {
    return std::vector<unsigned char>(image.data(), image.data() + image.size());
}

// A grey relief that NewBoard multiplies by a brick's colour: 255 keeps the colour, 0 makes it
// black. The top and right edges are 255, the left and bottom ones 128, and the inside brightens
// towards the lower right.
CImg<unsigned char> MakeBrickMask() {
    CImg<unsigned char> small(16, 16, 1, 1, 0);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            const bool border = x == 0 || y == 0 || x == 15 || y == 15;
            // From x + y = 24 on the sum is 256 or more, which would wrap to dark values in a byte
            // without the limit.
            small(x, y) = border ? (x > y ? 255 : 128) : static_cast<unsigned char>(std::min(255, 64 + 8 * (x + y)));
        }
    }
    // Nearest-neighbour to 31 x 15, then a black column and row: they
    // separate neighbouring bricks.
    CImg<unsigned char> mask(32, 16, 1, 1, 0);
    // The integer quotients stay inside the small image: i = 30 reads column 480 / 31 = 15, j = 14
    // reads row 224 / 15 = 14.
    for (int j = 0; j < 15; ++j) {
        for (int i = 0; i < 31; ++i) mask(i, j) = small(16 * i / 31, 16 * j / 15);
    }
    return mask;
}

CImg<unsigned char> MakeBall() {
    CImg<unsigned char> ball(8, 8, 1, 3, 0);
    const unsigned char white[] = {255, 255, 255};
    ball.draw_circle(4, 4, 3, white);
    // Each sample less a third of two of its 3 x 3 neighbourhood's minimum:
    // the rim stays 255, the inside becomes 85.
    const CImg<unsigned char> drawn(ball);
    for (int c = 0; c < 3; ++c) {
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) {
                // The sample itself is in its neighbourhood, so e never exceeds it and the
                // subtraction below cannot go under 0. The minimum is taken from the copy because
                // the ball is overwritten on the way.
                int e = 255;
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = x + dx, ny = y + dy;
                        if (nx >= 0 && nx < 8 && ny >= 0 && ny < 8) e = std::min<int>(e, drawn(nx, ny, 0, c));
                    }
                }
                ball(x, y, 0, c) = static_cast<unsigned char>(drawn(x, y, 0, c) - e / 1.5);
            }
        }
    }
    return ball;
}

CImg<unsigned char> MakePaddle() {
    CImg<unsigned char> paddle(64, 8, 1, 3, 0);
    const unsigned char green[] = {60, 150, 30}, grey[] = {130, 130, 130};
    paddle.draw_circle(4, 3, static_cast<int>(3.7f), green);
    paddle.draw_circle(3, 2, static_cast<int>(1.8f), grey);
    // Rows fade from (0, 255, 255) at the top to (28, 31, 80) at the bottom. The lines cover the
    // discs from column 4 on, which leaves the discs visible only as the rounded left end.
    for (int y = 0; y < 8; ++y) {
        const unsigned char colour[] = {static_cast<unsigned char>(4 * y), static_cast<unsigned char>(255 - 32 * y),
                                        static_cast<unsigned char>(255 - 25 * y)};
        paddle.draw_line(4, y, 57, y, colour);
    }
    // The left half is mirrored onto the right, column 0 to 63 and 31 to 32, so both ends look
    // alike. This has to follow all the drawing.
    for (int c = 0; c < 3; ++c) {
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 32; ++x) paddle(63 - x, y, 0, c) = paddle(x, y, 0, c);
        }
    }
    return paddle;
}

// Noise and plasma draw from the image library's own generator, not from Uniform, which is why the
// constructor seeds both.
CImg<unsigned char> MakeBackground() {
    CImg<unsigned char> background(W, H, 1, 3, 0);
    background.noise(20, 1);
    background.draw_plasma(1, 1);
    // Recursive Gaussian, border samples repeated: vertical streaks.
    background.blur(1, 8, 0, 1, false);
    return background;
}

// Each sample halved (integer division).
CImg<unsigned char> Halved(const CImg<unsigned char>& image) {
    CImg<unsigned char> out(image);
    cimg_for(out, sample, unsigned char) * sample = static_cast<unsigned char>(*sample / 2);
    return out;
}

std::atomic<int> brickGameStarts{0};

std::mutex factoryMutex;  // guards installedFactory
BrickGameDisplayFactory installedFactory;

}  // namespace

// The desktop's window (BrickGameWindow.cpp).
std::unique_ptr<BrickGameDisplay> MakeDesktopBrickGameDisplay(const unsigned char* planes, int width, int height,
                                                              const std::string& title, std::wstring& why);

// `background` stays unchanged once made and serves to wipe out bricks; `playfield` is the
// background with the bricks still standing; `frame` is the picture handed to the display, rebuilt
// from the playfield each time.
struct BrickGame::Images {
    CImg<unsigned char> background, playfield, frame, mask, ball, paddle;
};

// Seeding comes before MakeBackground, the first user of random numbers, so equal seeds give equal
// games. Without a seed both generators carry on from where they are. The frame is filled here
// too, since RunBrickGame opens the window with it before any step.
BrickGame::BrickGame(std::optional<unsigned> seed) : images(std::make_unique<Images>()) {
    cimg_library::cimg::exception_mode(0);
    if (seed) {
        platform::SRand(*seed);
        cimg_library::cimg::srand(static_cast<cimg_uint64>(*seed));
    }
    images->background = MakeBackground();
    images->playfield = Halved(images->background);
    images->frame = images->playfield;
    images->mask = MakeBrickMask();
    images->ball = MakeBall();
    images->paddle = MakePaddle();
}

// Defined here because the unique_ptr can delete Images only where the type is complete.
BrickGame::~BrickGame() = default;

int BrickGame::Play(BrickGameDisplay& display) {
    while (Step(display)) {
    }
    return 0;
}

// One turn of the loop; false ends the game. A brickCount of 0 means that no board is laid: the
// ball is not moved, and as a score of 0 equals it, EndOfBoard runs and lays one. Otherwise the
// board ends when the ball is below the picture or every brick is hit.
bool BrickGame::Step(BrickGameDisplay& display) {
    const unsigned key = display.Key();
    if (key == kEscape || key == kLetterQ) return false;
    if (state.brickCount != 0) PlayFrame(display);
    if (state.ballY > H || state.score == state.brickCount) {
        EndOfBoard(display);
    } else {
        ComposeFrame();
        display.Show(images->frame.data(), W, H);
    }
    Pace(display);
    // The window is put back to W x H because the frames and the pointer arithmetic in PlayFrame
    // rely on that size.
    if (display.IsResized()) display.Resize(W, H);
    return !display.IsClosed();
}

void BrickGame::PlayFrame(BrickGameDisplay& display) {
    // The paddle follows the pointer at twice its distance from the middle.
    int X = 0;
    const int px = display.PointerX(), py = display.PointerY();
    // A negative coordinate means that the pointer is outside the window. The paddle then keeps
    // its place, and the pointer is brought back on the paddle's side.
    if (px < 0 || py < 0) {
        if (state.paddleX <= W / 2)
            display.MovePointer(80, H / 2);
        else
            display.MovePointer(W - 81, H / 2);
        X = static_cast<int>(state.paddleX);
    } else {
        X = W / 2 + 2 * (px - W / 2);
    }
    // The paddle is 64 wide and X is its middle, so 32 to W - 33 keeps it whole inside the
    // picture.
    if (X < 32) {
        display.MovePointer(80, H / 2);
        X = 32;
    } else if (X >= W - 32) {
        display.MovePointer(W - 81, H / 2);
        X = W - 33;
    }
    const float previousPaddleX = state.paddleX;
    state.paddleX = static_cast<float>(X);

    // The place before the move is kept to tell below through which side the ball entered a brick.
    const float ox = state.ballX, oy = state.ballY;
    float nx = state.ballX + state.speedX, ny = state.ballY + state.speedY;
    // A side wall takes the frame's move back: the ball stands for a frame.
    if (nx >= W - 4 || nx < 4) {
        nx -= state.speedX;
        ny -= state.speedY;
        state.speedX = -state.speedX;
    }
    if (ny < 4) {
        ny = 4;
        state.speedY = -state.speedY;
    }
    // The band is 8 high while speedY, set to 3 by EndOfBoard, only changes its sign, so the ball
    // cannot jump over it. On a hit ballX stays and ballY becomes 340, from where a step of -3
    // leads to 337, out of the band.
    if (ny >= 340 && ny < 348 && nx >= state.paddleX - 32 && nx <= state.paddleX + 32) {
        state.ballY = 340;
        state.speedY = -state.speedY;
        // A quarter of the paddle's own movement goes into the ball: with speedX 2, a paddle moved
        // by 8 gives 4, and one moved by 40 gives 12, cut to 8.
        state.speedX += 0.25f * (state.paddleX - previousPaddleX);
        if (std::fabs(state.speedX) > 8) state.speedX = state.speedX > 0 ? 8.0f : -8.0f;
    } else {
        state.ballX = nx;
        state.ballY = ny;
    }

    // At most one brick a frame.
    if (state.ballY < kRows * kCellHeight) {
        const int c = static_cast<int>(state.ballX) / kCellWidth, r = static_cast<int>(state.ballY) / kCellHeight;
        if (c >= 0 && c < kColumns && r >= 0 && r < kRows && state.board[r][c]) {
            ++state.score;
            state.board[r][c] = 0;
            colours[r][c] = Colour{};
            const int x0 = kCellWidth * c, y0 = kCellHeight * r;
            // The crop's corners are inclusive, hence the - 1. Copying the untouched background
            // over the cell erases the brick from all later frames.
            images->playfield.draw_image(
                x0, y0, images->background.get_crop(x0, y0, x0 + kCellWidth - 1, y0 + kCellHeight - 1));
            // A ball that came from another column bounces sideways, even if it changed the row as
            // well; only one from the same column bounces up or down.
            if (ox < x0 || ox >= x0 + kCellWidth)
                state.speedX = -state.speedX;
            else if (oy < y0 || oy >= y0 + kCellHeight)
                state.speedY = -state.speedY;
        }
    }
    display.SetTitle(platform::FormatA("Score : %u/%u", state.score, state.brickCount));
}

void BrickGame::EndOfBoard(BrickGameDisplay& display) {
    display.ShowPointer(true);
    const unsigned char white[] = {255, 255, 255};
    const char* text = state.brickCount == 0 ? "Get Ready ?" : "Game Over !";
    // Waits for a key, a button or the closing of the window, blocking between events. Each pass
    // halves the playfield afresh, so the picture does not darken further. After a close a board
    // is still laid, and Step then ends the game.
    while (display.Key() == 0 && display.Buttons() == 0 && !display.IsClosed()) {
        images->frame = Halved(images->playfield);
        images->frame.draw_text(50, H / 2 - 10, "%s", white, 0, 1.0f, 25, text);
        display.Show(images->frame.data(), W, H);
        display.WaitForEvent();
        if (display.IsResized()) display.Resize(W, H);
    }
    NewBoard();
    state.ballX = W / 2;
    state.ballY = kRows * kCellHeight + 8;
    state.score = 0;
    state.speedX = 2;
    state.speedY = 3;
    display.ShowPointer(false);
}

void BrickGame::NewBoard() {
    std::memset(state.board, 0, sizeof state.board);
    images->playfield = images->background;
    unsigned laid = 0;
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kColumns; ++c) {
            colours[r][c] = Colour{};
            // The cell stays empty when u exceeds 0.6, so about 60 % of the cells get a brick. An
            // empty cell takes one random number and a brick four, so the order of the draws
            // decides the board for a given seed.
            if (1.0f - 2.0f * Uniform() + 0.2f < 0.0f) continue;
            Colour colour;
            colour.red = 100 + 155 * Uniform();
            colour.green = 100 + 155 * Uniform();
            colour.blue = 100 + 155 * Uniform();
            const float rgb[] = {colour.red, colour.green, colour.blue};
            CImg<unsigned char> brick(kCellWidth, kCellHeight, 1, 3, 0);
            for (int k = 0; k < 3; ++k) {
                // Colours run from 100 to 255 and are scaled by the mask: 200 under a mask value
                // of 128 gives 100. The mask is read without a bounds check, so a cell must not be
                // larger than its 32 x 16.
                cimg_forXY(brick, x, y) brick(x, y, 0, k) = static_cast<unsigned char>(rgb[k] * images->mask(x, y) / 255);
            }
            images->playfield.draw_image(kCellWidth * c, kCellHeight * r, brick);
            colours[r][c] = colour;
            state.board[r][c] = 1;
            ++laid;
        }
    }
    // Should no brick be laid, the 0 makes the next Step ask for a new board.
    state.brickCount = laid;
}

void BrickGame::ComposeFrame() {
    images->frame = images->playfield;
    images->frame.draw_image(static_cast<int>(state.paddleX - 32), kPaddleTop, images->paddle);
    images->frame.draw_image(static_cast<int>(state.ballX - 4), static_cast<int>(state.ballY - 4), images->ball);
}

void BrickGame::Pace(BrickGameDisplay& display) {
    // Frames 20 ms apart; a late frame starts a new schedule.
    const uint64_t now = display.Milliseconds();
    // With a deadline of 1000, a frame ready at 1012 sleeps 8 ms and sets 1020; one ready at 1025
    // does not sleep and sets 1025. Adding on the left avoids an unsigned difference below zero.
    if (deadline + 20 > now) {
        display.Sleep(deadline + 20 - now);
        deadline += 20;
    } else {
        deadline = now;
    }
}

std::vector<unsigned char> BrickGame::Background() const { return Samples(images->background); }
std::vector<unsigned char> BrickGame::Playfield() const { return Samples(images->playfield); }
std::vector<unsigned char> BrickGame::Frame() const { return Samples(images->frame); }
std::vector<unsigned char> BrickGame::Ball() const { return Samples(images->ball); }
std::vector<unsigned char> BrickGame::Paddle() const { return Samples(images->paddle); }
std::vector<unsigned char> BrickGame::BrickMask() const { return Samples(images->mask); }

BrickGameDisplayFactory SetBrickGameDisplayFactory(BrickGameDisplayFactory factory) {
    std::lock_guard<std::mutex> lock(factoryMutex);
    // After the swap the parameter holds the previous factory, which the caller gets back and can
    // install again later.
    std::swap(installedFactory, factory);
    return factory;
}

int RunBrickGame() {
    brickGameStarts.fetch_add(1);
    // The generators are seeded from the clock once per process, before the
    // first game's first draw.
    static std::once_flag seeded;
    // Stays empty in every game after the first, which therefore continues the random sequence
    // instead of repeating it.
    std::optional<unsigned> seed;
    std::call_once(seeded, [&] {
        seed = static_cast<unsigned>(
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
                .count());
    });
    BrickGameDisplayFactory factory;
    {
        std::lock_guard<std::mutex> lock(factoryMutex);
        // Copied so that the factory runs without the lock and a replacement meanwhile does not
        // affect this game.
        factory = installedFactory;
    }
    // The game never takes the process down: the image library's faults end
    // it with a log line, and its window goes with it on every path.
    try {
        BrickGame game(seed);
        const std::vector<unsigned char> first = game.Frame();
        std::unique_ptr<BrickGameDisplay> display;
        std::wstring why;
        if (factory)
            display = factory(first.data(), BrickGame::kWidth, BrickGame::kHeight, BrickGame::kTitle);
        else
            display = MakeDesktopBrickGameDisplay(first.data(), BrickGame::kWidth, BrickGame::kHeight,
                                                  BrickGame::kTitle, why);
        if (!display) {
            platform::Log(platform::LogLevel::Info,
                          L"The brick game needs a window on a display: " + (why.empty() ? L"none was made" : why));
            return 0;
        }
        return game.Play(*display);
    } catch (const cimg_library::CImgException& fault) {
        platform::Log(platform::LogLevel::Error, std::string("The brick game ended: ") + fault.what());
    } catch (const std::exception& fault) {
        // Also takes the faults of the desktop window: its copy of the image library lives in
        // another namespace, so its exception class is not the one caught above.
        platform::Log(platform::LogLevel::Error, std::string("The brick game ended: ") + fault.what());
    }
    return 0;
}

int GetBrickGameStartCount() { return brickGameStarts.load(); }
