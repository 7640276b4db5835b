// The block game's engine frame by frame: (seed, keys) cases played by the
// engine and by an independent model of the rules (tests/data/block_game.py)
// give the same boards, counters and piece; the keys' use and the shapes'
// turns; the board never read or written outside its cells.

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "PlayedBlockGame.h"
#include "multibody/BlockGame.h"
#include "platform/crt.h"
#include "testing/TempDir.h"
#include "testing/TestData.h"

namespace block_game_test {

using multibody::BlockGame;

// Plays cases written as text on the engine and on a Python model of the rules and compares the
// two answers, then checks single rules on the engine alone. A case is a seed followed by
// operations; PlayCase runs it and prints the final state as one line, and ModelAnswers collects
// the script's line for the same text. Boards travel as strings with one of these digits for each
// cell, row after row, written by BoardText and read back by BoardOf. The pieces depend on the
// process-wide random generator, so a test that counts on a certain piece seeds it before the
// first frame.
const char kBlockDigits[] = "0123456789ab";

std::string BoardText(const BlockGame::Board& board) {
    std::string text;
    for (const auto& row : board)
        for (auto cell : row) text += kBlockDigits[cell];
    return text;
}

// The reverse of BoardText. It needs kRows times kColumns digits, all of them from kBlockDigits,
// because a cell's value is its digit's position in that string: 'b' gives 11.
BlockGame::Board BoardOf(const std::string& digits) {
    BlockGame::Board board{};
    for (int r = 0; r < BlockGame::kRows; ++r)
        for (int c = 0; c < BlockGame::kColumns; ++c)
            board[r][c] = static_cast<std::uint8_t>(std::string(kBlockDigits).find(digits[r * BlockGame::kColumns + c]));
    return board;
}

// A board text whose listed rows are full of 1s and whose listed cells
// (row, column) are 2, the rest empty.
std::string Rows(std::vector<int> fullRows, std::vector<std::pair<int, int>> cells = {},
                 std::vector<std::pair<int, int>> holes = {}) {
    std::string digits(BlockGame::kRows * BlockGame::kColumns, '0');
    for (int r : fullRows) digits.replace(static_cast<size_t>(r * BlockGame::kColumns), BlockGame::kColumns,
                                          BlockGame::kColumns, '1');
    for (auto [r, c] : cells) digits[static_cast<size_t>(r * BlockGame::kColumns + c)] = '2';
    // Holes come last, so they can open a cell in a row that was just filled; a hole at (17, 11)
    // leaves row 17 one cell short of full.
    for (auto [r, c] : holes) digits[static_cast<size_t>(r * BlockGame::kColumns + c)] = '0';
    return digits;
}

// Each copy brings its own leading space, so the result can follow a seed directly: "6" +
// Repeat("k40", 2) is "6 k40 k40".
std::string Repeat(const std::string& op, int times) {
    std::string ops;
    for (int i = 0; i < times; ++i) ops += " " + op;
    return ops;
}

// The engine's account of a case, in the model's output form.
std::string PlayCase(const std::string& line) {
    std::istringstream in(line);
    unsigned seed = 0;
    in >> seed;
    platform::SRand(seed);
    BlockGame game;
    std::string op;
    // Operations: k40 is one frame with key 40, n20 is twenty frames without a key, b and its
    // digits replace the board, and r draws one random number and drops it, which shifts the
    // pieces that follow.
    while (in >> op) {
        if (op[0] == 'k') game.Frame(std::stoi(op.substr(1)));
        else if (op[0] == 'n')
            for (int i = std::stoi(op.substr(1)); i > 0; --i) game.Frame(0);
        else if (op[0] == 'b') game.SetBoard(BoardOf(op.substr(1)));
        else if (op == "r") platform::Rand();
    }
    // The dash keeps the field in place when nothing falls, so the answer still splits into the
    // same number of words.
    std::string piece = "-";
    if (game.HasFallingPiece())
        piece = std::to_string(game.GetPieceX()) + "," + std::to_string(game.GetPieceY()) + "," +
                std::to_string(game.GetPiece().width) + "," + std::to_string(game.GetPiece().height);
    // Field order and spacing must match the script's output exactly, since the two lines are
    // compared as whole strings.
    return std::to_string(game.GetLines()) + " " + std::to_string(game.GetFallInterval()) + " " +
           std::to_string(game.GetFrameCounter()) + " " + std::to_string(game.IsOver() ? 1 : 0) + " " + piece + " " +
           BoardText(game.GetBoard()) + " " + BoardText(game.ShownBoard());
}

std::vector<std::string> ModelAnswers(const std::vector<std::string>& lines) {
    testing_support::TempDir dir;
    std::string cases;
    for (const std::string& line : lines) cases += line + "\n";
    const std::string path = dir.write("cases.txt", cases);
    // Error output is merged into the answers, so when Python fails its first message shows up in
    // the failed size check of the test.
    const std::string command = "/usr/bin/python3 '" + testing_support::TestDataFile(__FILE__, "block_game.py") +
                                "' '" + path + "' 2>&1";
    std::vector<std::string> answers;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        std::string current;
        char buffer[1024];
        while (fgets(buffer, sizeof buffer, pipe)) {
            current += buffer;
            // fgets returns at most 1023 characters at a time, so a longer line arrives in parts;
            // it counts as an answer only once its newline has come.
            if (!current.empty() && current.back() == '\n') {
                current.pop_back();
                answers.push_back(current);
                current.clear();
            }
        }
        pclose(pipe);
    }
    return answers;
}

// The expected values are written by hand, apart from the model. A field can be left unchecked: -1
// for lines and over, 0 for interval.
struct GameCase {
    const char* name;
    std::string line;
    int lines;
    unsigned interval;
    int over;
    std::string piece;  // "x,y,w,h", "-" when none falls, empty: not checked
};

// The played game as the window plays it: one number drawn for the
// pictures, a first frame without a key, then the keys.
std::string PlayedGameLine() {
    std::string line = std::to_string(kPlayedGameSeed) + " r k0";
    for (int key : PlayedGameKeys()) line += " k" + std::to_string(key);
    return line;
}

// Seeds whose first piece is known: 6 gives the bar (4 x 1), 9 the square.
std::vector<GameCase> GameCases() {
    // Two Downs take the bar from row 0 to row 2, where it has room to stand upright on rows 0 to
    // 3. In the three-line case it then moves from column 6 to 11 and needs 17 Downs: 16 bring its
    // foot to row 19 and the last one lands it. It fills the holes in rows 17 to 19, so 3 lines go
    // and the interval drops from 20 to 17.
    const std::string down2 = " k40 k40";
    return {
        {"a turn at the left wall is shifted in", "6" + down2 + " k38" + Repeat("k37", 7) + " k38", 0, 20, 0, "2,2,4,1"},
        {"a turn at the right wall is shifted in", "6" + down2 + " k38" + Repeat("k39", 7) + " k38", 0, 20, 0,
         "10,2,4,1"},
        {"a turn above the top row is refused", "6 k38", 0, 20, 0, "6,0,4,1"},
        {"a turn below the bottom row is refused", "6" + Repeat("k40", 19) + " k38", 0, 20, 0, "6,19,4,1"},
        {"a turn into filled cells is refused", "6 b" + Rows({}, {{3, 6}}) + down2 + " k38", 0, 20, 0, "6,2,4,1"},
        {"a move into filled cells is refused", "9 b" + Rows({}, {{1, 4}}) + " k37", 0, 20, 0, "6,1,2,2"},
        {"three lines in one landing give interval 17",
         "6 b" + Rows({17, 18, 19}, {}, {{17, 11}, {18, 11}, {19, 11}}) + down2 + " k38" + Repeat("k39", 5) +
             Repeat("k40", 17) + " k0",
         3, 17, 0, ""},
        {"a piece that cannot fall from where it came ends the game", "9 b" + Rows({}, {{2, 5}}) + " n20", 0, 20, 1,
         ""},
        {"Down does not advance the frame counter", "6" + Repeat("k40", 5) + " n3", 0, 20, 0, "6,5,4,1"},
        {"40 lines keep the interval at 1",
         "6 b" + Rows({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19}) + " k0 b" +
             Rows({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19}) + " k0 b" + Rows({18, 19}) +
             " k0 n40",
         40, 1, 0, ""},
        {"a game played to its first line", PlayedGameLine(), 1, 20, 0, ""},
        {"a played game", "1" + Repeat("k37 n7 k38 n11 k39 k39 k40 n13 k38 k38 n5", 30) + " n400", -1, 0, -1, ""},
        {"another played game", "2" + Repeat("k39 k39 k39 n17 k38 k37 n9 k40 k40 k40 n3", 40) + " n300", -1, 0, -1,
         ""},
    };
}

TEST(BlockGame, CasesGiveTheSameBoardsCountersAndPieceAsTheModelOfTheRules) {
    const std::vector<GameCase> cases = GameCases();
    std::vector<std::string> lines;
    for (const GameCase& c : cases) lines.push_back(c.line);
    const std::vector<std::string> model = ModelAnswers(lines);
    // Must stop the test on a mismatch, because the loop indexes both lists with the same i.
    ASSERT_EQ(model.size(), cases.size()) << (model.empty() ? "" : model.front());
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        const std::string engine = PlayCase(cases[i].line);
        // Compares everything, both boards included. The checks below read only the first five
        // words and hold them against the hand-written values, which would also catch a mistake
        // that engine and model share.
        EXPECT_EQ(engine, model[i]);
        std::istringstream fields(engine);
        int lines = 0, over = 0;
        unsigned interval = 0, frames = 0;
        std::string piece;
        fields >> lines >> interval >> frames >> over >> piece;
        if (cases[i].lines >= 0) {
            EXPECT_EQ(lines, cases[i].lines);
        }
        if (cases[i].interval) {
            EXPECT_EQ(interval, cases[i].interval);
        }
        if (cases[i].over >= 0) {
            EXPECT_EQ(over, cases[i].over);
        }
        if (!cases[i].piece.empty()) {
            EXPECT_EQ(piece, cases[i].piece);
        }
    }
}

TEST(BlockGame, FallIntervalShrinksEveryThirdLineAndNeverReachesZero) {
    BlockGame game;
    std::vector<unsigned> intervals;
    for (int step = 0; step < 14; ++step) {
        // Replaces only the board: lines and interval carry on from step to step. Each step clears
        // three rows, so 14 steps make 42 lines, and the interval reaches 1 at the tenth step,
        // with 30 lines.
        game.SetBoard(BoardOf(Rows({17, 18, 19})));
        game.Frame(0);
        intervals.push_back(game.GetFallInterval());
    }
    EXPECT_EQ(intervals, (std::vector<unsigned>{17, 14, 11, 9, 7, 5, 4, 3, 2, 1, 1, 1, 1, 1}));
    EXPECT_EQ(game.GetLines(), 42);
}

TEST(BlockGame, SeveralFullRowsGoInOnePassAndTheRowsAboveMoveDown) {
    BlockGame game;
    // Rows 17 and 19 full, a marker on row 18 and one on row 10.
    game.SetBoard(BoardOf(Rows({17, 19}, {{18, 3}, {10, 5}})));
    platform::SRand(6);
    game.Frame(0);
    EXPECT_EQ(game.GetLines(), 2);
    // A row moves down by the number of full rows below it: the marker on row 18 has only row 19
    // below and goes to 19, the one on row 10 has both and goes to 12.
    EXPECT_EQ(game.GetBoard()[19][3], 2);
    EXPECT_EQ(game.GetBoard()[12][5], 2);
    // GetBoard leaves out the falling piece, so the two markers must be all that is filled.
    int filled = 0;
    for (const auto& row : game.GetBoard())
        for (auto cell : row) filled += cell != 0;
    EXPECT_EQ(filled, 2);
}

TEST(BlockGame, TheMovingKeysAreUsedUpAndTheOthersStay) {
    platform::SRand(6);
    BlockGame game;
    EXPECT_EQ(game.Frame(BlockGame::kKeyLeft), 1);
    EXPECT_EQ(game.Frame(BlockGame::kKeyRight), 1);
    EXPECT_EQ(game.Frame(BlockGame::kKeyDown), 1);
    EXPECT_EQ(game.Frame(BlockGame::kKeyUp), 1);
    EXPECT_EQ(game.Frame(65), 0);
    EXPECT_EQ(game.Frame(0), 0);
    // Six frames but a count of 5, because the one with Down does not count.
    EXPECT_EQ(game.GetFrameCounter(), 5u);
}

TEST(BlockGame, ShapesTurnCounterClockwiseAndAFullTurnComesBack) {
    // The L of piece 1 turned once: the right column (top to bottom: 1, 1)
    // becomes the top row read from the right.
    BlockGame game;
    // Placed away from walls and floor, so that no turn is shifted or refused.
    game.SetPiece(BlockGame::ShapeOf(1), 6, 10);
    game.Frame(BlockGame::kKeyUp);
    const BlockGame::Shape& turned = game.GetPiece();
    ASSERT_EQ(turned.width, 2);
    ASSERT_EQ(turned.height, 3);
    // Cells are listed row by row: 111 over 001 becomes 11, 10, 10. The old right column (1, 1) is
    // the new top row, the middle column (1, 0) the second and the left column (1, 0) the third.
    EXPECT_EQ(turned.cells, (std::vector<std::uint8_t>{1, 1, 1, 0, 1, 0}));
    for (int i = 0; i < 3; ++i) game.Frame(BlockGame::kKeyUp);
    EXPECT_EQ(game.GetPiece().cells, BlockGame::ShapeOf(1).cells);
}

TEST(BlockGame, TheShownBoardHoldsTheLandedPieceUntilTheNextFrameTakesIt) {
    platform::SRand(9);  // the square
    BlockGame game;
    game.Frame(0);
    // The square starts at y 1, covering rows 0 and 1, so 18 Downs bring it to y 19, on rows 18
    // and 19, where it still counts as falling.
    for (int i = 0; i < 18; ++i) game.Frame(BlockGame::kKeyDown);
    EXPECT_TRUE(game.HasFallingPiece());
    game.Frame(BlockGame::kKeyDown);  // to row 20: it lands on 18-19
    EXPECT_FALSE(game.HasFallingPiece());
    // Landing alone does not write the piece into the board; the next frame does that and also
    // brings the next piece.
    EXPECT_EQ(game.GetBoard()[19][5], 0);
    game.Frame(0);
    EXPECT_EQ(game.GetBoard()[19][5], 3);
    EXPECT_EQ(game.GetBoard()[18][6], 3);
    EXPECT_TRUE(game.HasFallingPiece());
}

TEST(BlockGame, NothingMovesAfterTheGameIsOver) {
    platform::SRand(9);
    BlockGame game;
    // The filled cell lies right under the square's starting place on rows 0 and 1, so its first
    // step down fails and the game ends.
    game.SetBoard(BoardOf(Rows({}, {{2, 5}})));
    game.Frame(BlockGame::kKeyDown);
    ASSERT_TRUE(game.IsOver());
    const std::string board = BoardText(game.GetBoard());
    EXPECT_EQ(game.Frame(BlockGame::kKeyLeft), 0);
    EXPECT_EQ(BoardText(game.GetBoard()), board);
}

}  // namespace block_game_test
