/*
 * Plays a falling-block game, one step per call of Frame. The board holds settled cells only; the
 * piece in play is kept apart with an anchor position, and its left column and top row are the
 * anchor minus half its width and height, rounded down. Each frame first composes the picture in
 * `shown`, then settles a landed piece, clears full rows, applies the key and lets the piece drop.
 * Collision tests read the board alone, so a piece never hits itself.
 */
#include "multibody/BlockGame.h"

#include <algorithm>

#include "platform/crt.h"

namespace multibody {

namespace {

// The cells run row by row from the top, so `cells` must hold width * height entries; 0 is an
// empty cell, any other value is written to the board as it stands.
BlockGame::Shape MakeBlockShape(int width, int height, std::vector<std::uint8_t> cells) {
    BlockGame::Shape shape;
    shape.width = width;
    shape.height = height;
    shape.cells = std::move(cells);
    return shape;
}

const std::vector<BlockGame::Shape>& BlockGameShapes() {
    static const std::vector<BlockGame::Shape> shapes = {
        MakeBlockShape(3, 2, {1, 1, 1, 0, 0, 1}),
        MakeBlockShape(3, 2, {2, 2, 2, 2, 0, 0}),
        MakeBlockShape(2, 2, {3, 3, 3, 3}),
        MakeBlockShape(4, 1, {4, 4, 4, 4}),
        MakeBlockShape(3, 2, {5, 5, 0, 0, 5, 5}),
        MakeBlockShape(3, 2, {0, 6, 6, 6, 6, 0}),
        MakeBlockShape(3, 3, {0, 7, 0, 7, 7, 7, 0, 7, 0}),
        MakeBlockShape(2, 1, {8, 8}),
        MakeBlockShape(3, 2, {9, 9, 9, 0, 9, 0}),
        MakeBlockShape(2, 2, {10, 10, 0, 10}),
        MakeBlockShape(3, 1, {11, 11, 11}),
    };
    return shapes;
}

// A quarter turn counter-clockwise on the screen: the new shape is h wide
// and w high, its cell (i, j) the old cell (w - 1 - j, i).
BlockGame::Shape TurnedBlockShape(const BlockGame::Shape& old) {
    // The first shape, 1 1 1 over 0 0 1, comes out 2 wide and 3 high with the rows 1 1, 1 0 and 1
    // 0.
    BlockGame::Shape turned;
    turned.width = old.height;
    turned.height = old.width;
    turned.cells.assign(old.cells.size(), 0);
    for (int j = 0; j < turned.height; ++j)
        for (int i = 0; i < turned.width; ++i)
            turned.cells[static_cast<size_t>(j * turned.width + i)] = old.At(old.width - 1 - j, i);
    return turned;
}

}  // namespace

BlockGame::BlockGame() = default;

const BlockGame::Shape& BlockGame::ShapeOf(int number) {
    const auto& shapes = BlockGameShapes();
    // Numbers count from 1 and are clamped, so 0 gives the first shape; the table needs at least
    // kShapes entries.
    return shapes[static_cast<size_t>(std::clamp(number, 1, kShapes) - 1)];
}

void BlockGame::SetPiece(const Shape& shape, int x, int y) {
    piece = shape;
    pieceX = x;
    pieceY = y;
    hasPiece = falling = true;
}

// Frame refuses a turn by this test: the flat bar enters at y 0, and turned it would be 4 high
// with its top row at 0 - 2 = -2.
bool BlockGame::OutsideRows(int y) const {
    const int top = y - piece.height / 2;
    return top < 0 || top + piece.height - 1 >= kRows;
}

bool BlockGame::Overlaps(int x, int y) const {
    const int left = x - piece.width / 2;
    const int top = y - piece.height / 2;
    for (int j = 0; j < piece.height; ++j)
        for (int i = 0; i < piece.width; ++i) {
            if (!piece.At(i, j)) continue;
            const int c = left + i;
            const int r = top + j;
            // Rows outside the board are the callers' concern; a column
            // outside counts as a wall.
            if (r < 0 || r >= kRows) continue;
            if (c < 0 || c >= kColumns || board[r][c]) return true;
        }
    return false;
}

void BlockGame::WritePiece(Board& target) const {
    const int left = pieceX - piece.width / 2;
    const int top = pieceY - piece.height / 2;
    for (int j = 0; j < piece.height; ++j)
        for (int i = 0; i < piece.width; ++i) {
            const int c = left + i;
            const int r = top + j;
            if (piece.At(i, j) && r >= 0 && r < kRows && c >= 0 && c < kColumns) target[r][c] = piece.At(i, j);
        }
}

void BlockGame::RemoveFullRows() {
    for (int r = 0; r < kRows; ++r) {
        if (std::any_of(board[r].begin(), board[r].end(), [](std::uint8_t cell) { return cell == 0; })) continue;
        for (int above = r; above > 0; --above) board[above] = board[above - 1];
        // At every third line an interval of 10 becomes 8, since 8.5 is cut to a whole number.
        ++lines;
        // Faster every third line, but never below one frame per row (the
        // interval divides the frame counter).
        if (lines % 3 == 0) fallInterval = std::max(1u, static_cast<unsigned>(0.85 * fallInterval));
    }
}

int BlockGame::Frame(int key) {
    if (over) return 0;
    shown = board;
    if (hasPiece) WritePiece(shown);

    if (!falling) {
        // `shown` already contains the landed piece, so this copy is what settles it, one frame
        // after it came to rest.
        board = shown;
        const Shape& next = ShapeOf(platform::Rand() % kShapes + 1);
        SetPiece(next, 6, next.height / 2);
    }
    RemoveFullRows();

    const int rememberedX = pieceX;
    const int rememberedY = pieceY;
    int used = 0;
    bool turned = false;
    Shape before;
    if (key == kKeyUp) {
        before = piece;
        piece = TurnedBlockShape(piece);
        turned = true;
        used = 1;
    } else if (key == kKeyLeft) {
        --pieceX;
        used = 1;
    } else if (key == kKeyRight) {
        ++pieceX;
        used = 1;
    }

    const int w = piece.width;
    // Because the piece is pushed back inside before the overlap test, a turn beside a wall shifts
    // it instead of being refused: a bar 4 wide needs x of at least 2.
    if (pieceX - w / 2 < 0) pieceX = w / 2;
    if (pieceX + (w - 1) / 2 >= kColumns) pieceX = kColumns - 1 - (w - 1) / 2;

    // A move into filled cells, or a turn that would reach above or below
    // the board, is taken back.
    if (Overlaps(pieceX, pieceY) || (turned && OutsideRows(pieceY))) {
        pieceX = rememberedX;
        if (turned) piece = before;
    }

    if (key == kKeyDown && !used) {
        ++pieceY;
        used = 1;
    } else {
        ++frames;
        if (frames % fallInterval == 0) ++pieceY;
    }

    const bool below = pieceY - piece.height / 2 + piece.height - 1 >= kRows;
    const bool hit = Overlaps(pieceX, pieceY);
    if (below || hit) {
        // Taken from the row before this frame's drop: a piece blocked while its top row is still
        // 0 has no room left, which ends the game.
        const bool atTop = rememberedY - piece.height / 2 == 0;
        pieceY = rememberedY;
        falling = false;
        if (hit && atTop) over = true;
    }
    return used;
}

}  // namespace multibody
