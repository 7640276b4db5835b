// The hidden brick game of the rename dialogs: a ball bounces between the
// walls of a window, a paddle steered with the pointer and a board of randomly
// coloured bricks. `RunBrickGame` plays it in a window of its own on the
// calling thread until the player quits.
//
// The game's state and frame logic (`BrickGame`) are written against a small
// display interface (`BrickGameDisplay`); the window of the desktop is one
// such display, a test installs a scripted one through the factory.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/export.h"

// What the game needs of its window. Frames are 8-bit RGB, plane by plane
// (all red samples row by row, then green, then blue).
class BrickGameDisplay {
public:
    virtual ~BrickGameDisplay() = default;
    virtual void Show(const unsigned char* planes, int width, int height) = 0;
    // The pointer's position in the drawing area; negative when outside.
    virtual int PointerX() = 0;
    virtual int PointerY() = 0;
    // The mouse buttons held down (0: none).
    virtual unsigned Buttons() = 0;
    // The code of the key last pressed and still down (0: none); Esc is 27,
    // the letter Q 81.
    virtual unsigned Key() = 0;
    virtual bool IsClosed() = 0;
    virtual bool IsResized() = 0;
    virtual void Resize(int width, int height) = 0;
    virtual void SetTitle(const std::string& title) = 0;
    virtual void MovePointer(int x, int y) = 0;
    virtual void ShowPointer(bool shown) = 0;
    // Blocks until the window reports any event.
    virtual void WaitForEvent() = 0;
    // A millisecond clock of the day, and a sleep on it.
    virtual uint64_t Milliseconds() = 0;
    virtual void Sleep(uint64_t milliseconds) = 0;
};

// Makes the window of one game from its first frame and its title, or gives
// none (the game then logs why and ends at once).
using BrickGameDisplayFactory =
    std::function<std::unique_ptr<BrickGameDisplay>(const unsigned char* planes, int width, int height,
                                                    const std::string& title)>;

// Installs the factory of the games' windows (an empty one goes back to the
// desktop's window) and returns the previous one.
VELTRA_EXPORT BrickGameDisplayFactory SetBrickGameDisplayFactory(BrickGameDisplayFactory factory);

// Plays one game; returns 0 once the player has ended it and its window is
// gone, or at once (after a log line) when there is no window to play in.
VELTRA_EXPORT int RunBrickGame();
// How often RunBrickGame was called in this process.
VELTRA_EXPORT int GetBrickGameStartCount();

// One game: its images, its board and its frame loop.
class VELTRA_EXPORT BrickGame {
public:
    static constexpr int kColumns = 8, kRows = 10;
    static constexpr int kCellWidth = 32, kCellHeight = 16;
    static constexpr int kWidth = kColumns * kCellWidth;                // 256
    static constexpr int kHeight = kRows * kCellHeight + 200;           // 360
    static constexpr int kPaddleTop = kHeight - 8 - 8;                  // 344
    static constexpr unsigned kEscape = 27, kLetterQ = 81;
    static constexpr const char* kTitle = "Veltra Bricks";

    // The scalar state of a game and its board (1 where a brick stands, row
    // by row).
    struct State {
        float paddleX = kWidth - 32;
        float ballX = 0, ballY = 0;
        float speedX = 0, speedY = 0;
        unsigned score = 0;
        unsigned brickCount = 0;
        unsigned char board[kRows][kColumns] = {};
    };

    // Builds the background, the sprites and the first frame. With a seed,
    // the platform's generator (of this thread) and the image library's are
    // seeded with it first; without, both go on from where they are.
    explicit BrickGame(std::optional<unsigned> seed);
    ~BrickGame();
    BrickGame(const BrickGame&) = delete;
    BrickGame& operator=(const BrickGame&) = delete;

    // Plays on `display` until the player ends the game; returns 0.
    int Play(BrickGameDisplay& display);
    // One pass of the frame loop; false when the loop ends (Esc or Q at the
    // quit test, or the window closed).
    bool Step(BrickGameDisplay& display);

    State& GetState() { return state; }
    const State& GetState() const { return state; }
    // The images, plane by plane: the background and the playfield (256 x 360
    // RGB), the frame last composed, the ball (8 x 8 RGB), the paddle (64 x 8
    // RGB) and the brick mask (32 x 16, one channel).
    std::vector<unsigned char> Background() const;
    std::vector<unsigned char> Playfield() const;
    std::vector<unsigned char> Frame() const;
    std::vector<unsigned char> Ball() const;
    std::vector<unsigned char> Paddle() const;
    std::vector<unsigned char> BrickMask() const;
    // The colour (red, green, blue) each brick of the current board was laid
    // with, row by row; 0 where none.
    struct Colour {
        float red = 0, green = 0, blue = 0;
    };
    const Colour& BrickColour(int row, int column) const { return colours[row][column]; }

private:
    void PlayFrame(BrickGameDisplay& display);
    void EndOfBoard(BrickGameDisplay& display);
    void NewBoard();
    void ComposeFrame();
    void Pace(BrickGameDisplay& display);

    struct Images;
    std::unique_ptr<Images> images;
    State state;
    Colour colours[kRows][kColumns] = {};
    uint64_t deadline = 0;
};
