// The editor's hidden falling-block game. BlockGame is its engine without
// pictures or clock: a board of 12 x 20 cells, eleven shapes, the falling
// piece and the counters, advanced one frame at a time by Frame with the
// last key pressed. PlayBlockGame shows it in a window of its own, one frame
// every 20 ms, until the game ends, and returns 0.
//
// Threads: the user-interface thread only (the pieces come from the calling
// thread's pseudo-random sequence, platform::Rand).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace multibody {

class BlockGame {
public:
    static constexpr int kColumns = 12;
    static constexpr int kRows = 20;
    static constexpr int kShapes = 11;
    // The keys the game knows, as virtual-key codes.
    static constexpr int kKeyEscape = 27;
    static constexpr int kKeyLeft = 37;
    static constexpr int kKeyUp = 38;
    static constexpr int kKeyRight = 39;
    static constexpr int kKeyDown = 40;
    static constexpr int kKeyQ = 81;

    using Board = std::array<std::array<std::uint8_t, kColumns>, kRows>;

    // A shape: its cells row by row from the top, each 0 or its number.
    struct Shape {
        int width = 0;
        int height = 0;
        std::vector<std::uint8_t> cells;
        std::uint8_t At(int column, int row) const { return cells[static_cast<std::size_t>(row * width + column)]; }
    };

    BlockGame();

    // The shape of a number 1-11 as it starts.
    static const Shape& ShapeOf(int number);

    // One frame with the last key pressed (0: none): the board as it is
    // shown this frame is made first (ShownBoard), then a new piece comes
    // when none falls, full rows go, the key moves or turns the piece, and
    // the piece falls or lands. 1 when the key was used up (Up, Left,
    // Right, Down), else 0. Nothing happens once the game is over.
    int Frame(int key);

    // The board with the falling piece written in, as of the last frame.
    const Board& ShownBoard() const { return shown; }
    const Board& GetBoard() const { return board; }
    int GetLines() const { return lines; }
    unsigned GetFallInterval() const { return fallInterval; }
    unsigned GetFrameCounter() const { return frames; }
    bool IsOver() const { return over; }
    // Whether a piece is falling (false before the first piece and between
    // a landing and the next frame).
    bool HasFallingPiece() const { return falling; }
    const Shape& GetPiece() const { return piece; }
    int GetPieceX() const { return pieceX; }
    int GetPieceY() const { return pieceY; }

    // For tests and set-ups: replaces the board, or the piece and its
    // centre, as they are.
    void SetBoard(const Board& cells) { board = cells; }
    void SetPiece(const Shape& shape, int x, int y);

private:
    // Whether the piece at (x, y) leaves the board's rows or meets a filled
    // cell; columns are kept inside by the caller.
    bool OutsideRows(int y) const;
    bool Overlaps(int x, int y) const;
    void WritePiece(Board& target) const;
    void RemoveFullRows();

    Board board{};
    Board shown{};
    Shape piece;
    bool hasPiece = false;  // a piece exists (falling or just landed)
    bool falling = false;
    int pieceX = 0;
    int pieceY = 0;
    int lines = 0;
    unsigned frames = 0;
    unsigned fallInterval = 20;
    bool over = false;
};

// How many games were started in this process.
int BlockGameStarts();
// Plays one game in its window with the calling thread's pseudo-random
// sequence as it stands (the pieces, and the seed of the pictures' noise
// and colours); 0. Without a display the game runs only while a UI driver
// acts as the player (platform/uidriver.h): the driver is asked once per
// frame with the game's window, and closing it ends the game.
int RunBlockGame();

}  // namespace multibody

// Runs the game in its window until it ends; 0. The pieces' sequence is
// seeded from the clock at the first game of the program.
int PlayBlockGame();
