// The hidden brick game on a scripted display: the first board, the sprites
// and the ball's path against data/brick_game_seed1.txt (from the game's rules
// in data/brick_game_reference.py), the frame loop's edge cases, the ways a
// game ends, the pacing, and the entry without a window.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include "app/BrickGame.h"
#include "platform/log.h"
#include "platform/uidriver.h"
#include "testing/ScriptedUiDriver.h"

namespace brick_game_test {

constexpr int W = BrickGame::kWidth, H = BrickGame::kHeight;

// The player's inputs; a script changes them at the end of every frame (the
// game reads the clock once a frame) and whenever the game waits for an
// event.
struct Input {
    int x = 175, y = 180;
    unsigned key = 0, buttons = 0;
    bool closed = false, resized = false;
};

class ScriptedDisplay : public BrickGameDisplay {
public:
    // Called with the number of frames ended so far (or, inside the pause
    // screen's wait, of events delivered) and the inputs to change.
    std::function<void(ScriptedDisplay&, Input&)> onFrameEnd, onWait;
    // A press in every wait, released at the frame's end: the pause screen
    // ends after one showing.
    static void PressOnWait(ScriptedDisplay&, Input& in) { in.buttons = 1; }

    void Show(const unsigned char* planes, int width, int height) override {
        EXPECT_EQ(width, W);
        EXPECT_EQ(height, H);
        lastFrame.assign(planes, planes + (size_t)width * height * 3);
        ++shown;
    }
    int PointerX() override { return input.x; }
    int PointerY() override { return input.y; }
    unsigned Buttons() override { return input.buttons; }
    unsigned Key() override { return input.key; }
    bool IsClosed() override { return input.closed; }
    bool IsResized() override { return input.resized; }
    void Resize(int width, int height) override {
        resizes.emplace_back(width, height);
        input.resized = false;
    }
    void SetTitle(const std::string& title) override { titles.push_back(title); }
    void MovePointer(int x, int y) override {
        moves.emplace_back(x, y);
        input.x = x;
        input.y = y;
    }
    void ShowPointer(bool shown) override { pointerShown.push_back(shown); }
    void WaitForEvent() override {
        ++waits;
        if (onWait) onWait(*this, input);
    }
    uint64_t Milliseconds() override {
        clock += frameCost;
        const uint64_t now = clock;
        input.buttons = 0;
        ++frames;
        if (onFrameEnd) onFrameEnd(*this, input);
        return now;
    }
    void Sleep(uint64_t milliseconds) override {
        sleeps.push_back(milliseconds);
        clock += milliseconds;
    }

    Input input;
    uint64_t clock = 1000000, frameCost = 5;
    int frames = 0, waits = 0, shown = 0;
    std::vector<unsigned char> lastFrame;
    std::vector<std::string> titles;
    std::vector<std::pair<int, int>> moves, resizes;
    std::vector<bool> pointerShown;
    std::vector<uint64_t> sleeps;
};

// The stored reference: the first board, its colours and 200 frames.
struct Reference {
    std::vector<std::string> board;
    std::map<std::pair<int, int>, std::vector<double>> colours;
    std::vector<std::vector<double>> frames;  // ball x, y, speed x, y, score
};

Reference ReadReference() {
    Reference ref;
    std::ifstream file(std::string(APP_TEST_DATA_DIR) + "/brick_game_seed1.txt");
    std::string line;
    while (std::getline(file, line)) {
        std::istringstream in(line);
        std::string what;
        in >> what;
        if (what == "board") {
            int r = 0;
            std::string cells;
            in >> r >> cells;
            ref.board.push_back(cells);
        } else if (what == "colour") {
            int r = 0, c = 0;
            double red = 0, green = 0, blue = 0;
            in >> r >> c >> red >> green >> blue;
            ref.colours[{r, c}] = {red, green, blue};
        } else if (what == "frame") {
            int k = 0;
            std::vector<double> v(5);
            in >> k >> v[0] >> v[1] >> v[2] >> v[3] >> v[4];
            ref.frames.push_back(v);
        }
    }
    return ref;
}

// Sample (x, y) of channel c of a plane-by-plane image.
int At(const std::vector<unsigned char>& image, int width, int height, int x, int y, int c) {
    return image[(size_t)c * width * height + (size_t)y * width + x];
}

// The pixels of a frame that are white in all three channels: the pause
// screen's text (the halved playfield stays at 127 or below).
std::vector<bool> WhiteMask(const std::vector<unsigned char>& frame) {
    std::vector<bool> mask((size_t)W * H);
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            mask[(size_t)y * W + x] = At(frame, W, H, x, y, 0) == 255 && At(frame, W, H, x, y, 1) == 255 &&
                                      At(frame, W, H, x, y, 2) == 255;
        }
    }
    return mask;
}

// A game whose pause screen at the start ends with a press: the first board
// is laid after one Step.
struct Started {
    explicit Started(unsigned seed = 1) : game(seed) {
        display.onWait = ScriptedDisplay::PressOnWait;
        EXPECT_TRUE(game.Step(display));
        startMask = WhiteMask(display.lastFrame);
    }
    // A board of one brick at (row, column), the ball at (x, y) with its
    // speeds; play goes on from there.
    void Place(int row, int column, float x, float y, float sx, float sy) {
        BrickGame::State& s = game.GetState();
        for (auto& cells : s.board) std::fill(std::begin(cells), std::end(cells), 0);
        s.brickCount = 1;
        s.score = 0;
        if (row >= 0) s.board[row][column] = 1;
        else s.brickCount = 2;  // no brick where the ball goes, and not all knocked out
        s.ballX = x;
        s.ballY = y;
        s.speedX = sx;
        s.speedY = sy;
    }
    BrickGame game;
    ScriptedDisplay display;
    std::vector<bool> startMask;
};

TEST(BrickGame, SeedOneBuildsTheStoredFirstBoardAndTheSprites) {
    const Reference ref = ReadReference();
    ASSERT_EQ(ref.board.size(), 10u);
    Started s;
    const BrickGame::State& state = s.game.GetState();
    unsigned laid = 0;
    for (int r = 0; r < 10; ++r) {
        for (int c = 0; c < 8; ++c) {
            EXPECT_EQ(state.board[r][c], ref.board[r][c] - '0') << r << " " << c;
            laid += state.board[r][c];
            const BrickGame::Colour& colour = s.game.BrickColour(r, c);
            auto stored = ref.colours.find({r, c});
            if (stored == ref.colours.end()) {
                EXPECT_EQ(colour.red, 0.0f);
                continue;
            }
            EXPECT_NEAR(colour.red, stored->second[0], 1e-4) << r << " " << c;
            EXPECT_NEAR(colour.green, stored->second[1], 1e-4);
            EXPECT_NEAR(colour.blue, stored->second[2], 1e-4);
            // The brick's sample at its mask's brightest inner pixel.
            const std::vector<unsigned char> field = s.game.Playfield();
            const int mask = At(s.game.BrickMask(), 32, 16, 29, 13, 0);
            EXPECT_EQ(At(field, W, H, 32 * c + 29, 16 * r + 13, 0), (int)(colour.red * mask / 255));
        }
    }
    EXPECT_EQ(state.brickCount, laid);
    EXPECT_EQ(state.ballX, 128.0f);
    EXPECT_EQ(state.ballY, 168.0f);
    EXPECT_EQ(state.speedX, 2.0f);
    EXPECT_EQ(state.speedY, 3.0f);

    // The background: 256 x 360 RGB, each channel within its stored range.
    const std::vector<unsigned char> background = s.game.Background();
    ASSERT_EQ(background.size(), (size_t)W * H * 3);
    std::ifstream ranges(std::string(APP_TEST_DATA_DIR) + "/brick_game_background_seed1.txt");
    std::string line;
    while (std::getline(ranges, line) && line.rfind("#", 0) == 0) {
    }
    std::istringstream stored(line);
    for (int c = 0; c < 3; ++c) {
        int low = -1, high = -1;
        stored >> low >> high;
        auto first = background.begin() + (ptrdiff_t)c * W * H;
        const auto [min, max] = std::minmax_element(first, first + W * H);
        EXPECT_EQ(*min, low) << "channel " << c;
        EXPECT_EQ(*max, high) << "channel " << c;
    }

    // The ball: rim 255, inside 85.
    const std::vector<unsigned char> ball = s.game.Ball();
    ASSERT_EQ(ball.size(), 8u * 8 * 3);
    for (int c = 0; c < 3; ++c) {
        EXPECT_EQ(At(ball, 8, 8, 4, 4, c), 85);
        EXPECT_EQ(At(ball, 8, 8, 1, 4, c), 255);
        EXPECT_EQ(At(ball, 8, 8, 4, 1, c), 255);
        EXPECT_EQ(At(ball, 8, 8, 0, 0, c), 0);
    }
    // The paddle: rows from (0, 255, 255) to (28, 31, 80), the left half
    // mirrored onto the right.
    const std::vector<unsigned char> paddle = s.game.Paddle();
    ASSERT_EQ(paddle.size(), 64u * 8 * 3);
    const int top[] = {0, 255, 255}, bottom[] = {28, 31, 80};
    for (int c = 0; c < 3; ++c) {
        EXPECT_EQ(At(paddle, 64, 8, 20, 0, c), top[c]);
        EXPECT_EQ(At(paddle, 64, 8, 20, 7, c), bottom[c]);
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 32; ++x) ASSERT_EQ(At(paddle, 64, 8, 63 - x, y, c), At(paddle, 64, 8, x, y, c));
        }
    }
    // The brick mask: shaded inside, a black column and row at the far edges.
    const std::vector<unsigned char> mask = s.game.BrickMask();
    ASSERT_EQ(mask.size(), 32u * 16);
    EXPECT_EQ(At(mask, 32, 16, 0, 0, 0), 128);
    EXPECT_EQ(At(mask, 32, 16, 30, 0, 0), 255);
    EXPECT_EQ(At(mask, 32, 16, 2, 2, 0), 64 + 8 * (1 + 2));  // input pixel (1, 2)
    for (int y = 0; y < 16; ++y) EXPECT_EQ(At(mask, 32, 16, 31, y, 0), 0);
    for (int x = 0; x < 32; ++x) EXPECT_EQ(At(mask, 32, 16, x, 15, 0), 0);
}

TEST(BrickGame, TheBallFollowsTheStoredPathWithThePaddleStill) {
    const Reference ref = ReadReference();
    ASSERT_EQ(ref.frames.size(), 200u);
    Started s;
    for (size_t k = 0; k < ref.frames.size(); ++k) {
        ASSERT_TRUE(s.game.Step(s.display));
        const BrickGame::State& state = s.game.GetState();
        const std::vector<double>& want = ref.frames[k];
        ASSERT_NEAR(state.ballX, want[0], 1e-4) << "frame " << k + 1;
        ASSERT_NEAR(state.ballY, want[1], 1e-4) << "frame " << k + 1;
        ASSERT_NEAR(state.speedX, want[2], 1e-4) << "frame " << k + 1;
        ASSERT_NEAR(state.speedY, want[3], 1e-4) << "frame " << k + 1;
        ASSERT_EQ(state.score, (unsigned)want[4]) << "frame " << k + 1;
        EXPECT_EQ(state.paddleX, 222.0f);
    }
}

TEST(BrickGame, APaddleUnderTheBallKeepsItInPlayAndBricksRaiseTheScore) {
    Started s;
    // The pointer puts the paddle's centre under the ball: X = 2 x - 128.
    s.display.onFrameEnd = [&](ScriptedDisplay&, Input& in) {
        in.x = (static_cast<int>(s.game.GetState().ballX) + 128) / 2;
    };
    int boards = 0;
    unsigned best = 0;
    for (int k = 0; k < 3000; ++k) {
        ASSERT_TRUE(s.game.Step(s.display));
        best = std::max(best, s.game.GetState().score);
        if (s.game.GetState().score == 0 && s.game.GetState().ballY == 168.0f && k > 0) ++boards;
    }
    EXPECT_EQ(boards, 0) << "the ball was never lost";
    EXPECT_GT(best, 10u);
    const std::string last = s.display.titles.back();
    EXPECT_EQ(last, "Score : " + std::to_string(s.game.GetState().score) + "/" +
                        std::to_string(s.game.GetState().brickCount));
    EXPECT_NE(std::find(s.display.titles.begin(), s.display.titles.end(),
                        "Score : 1/" + std::to_string(s.game.GetState().brickCount)),
              s.display.titles.end());
}

// The frame loop's edge cases, each a game placed in a state and stepped.
TEST(BrickGame, EdgeCasesOfTheFrameLoop) {
    struct Case {
        const char* name;
        std::function<void(Started&)> setUp;
        int steps;
        std::function<void(Started&)> check;
    };
    const Case cases[] = {
        {"a side wall stops the ball for a frame and turns only its horizontal speed",
         [](Started& s) { s.Place(-1, 0, 250, 100, 3, 3); }, 1,
         [](Started& s) {
             const BrickGame::State& st = s.game.GetState();
             EXPECT_EQ(st.ballX, 250.0f);
             EXPECT_EQ(st.ballY, 100.0f);
             EXPECT_EQ(st.speedX, -3.0f);
             EXPECT_EQ(st.speedY, 3.0f);
         }},
        {"the left wall as well", [](Started& s) { s.Place(-1, 0, 5, 200, -2, -3); }, 1,
         [](Started& s) {
             EXPECT_EQ(s.game.GetState().ballX, 5.0f);
             EXPECT_EQ(s.game.GetState().ballY, 200.0f);
             EXPECT_EQ(s.game.GetState().speedX, 2.0f);
         }},
        {"a paddle moved 40 pixels gives speed 8",
         [](Started& s) {
             s.Place(-1, 0, 110, 337, 2, 3);
             s.game.GetState().paddleX = 100;
             s.display.input.x = 134;  // X = 140
         },
         1,
         [](Started& s) {
             const BrickGame::State& st = s.game.GetState();
             EXPECT_EQ(st.paddleX, 140.0f);
             EXPECT_EQ(st.ballX, 110.0f) << "x stays as it was";
             EXPECT_EQ(st.ballY, 340.0f);
             EXPECT_EQ(st.speedX, 8.0f);
             EXPECT_EQ(st.speedY, -3.0f);
         }},
        {"moved to the left, the same bound with its sign",
         [](Started& s) {
             s.Place(-1, 0, 110, 337, -2, 3);
             s.game.GetState().paddleX = 140;
             s.display.input.x = 114;  // X = 100
         },
         1, [](Started& s) { EXPECT_EQ(s.game.GetState().speedX, -8.0f); }},
        {"a centre at y = 360 stays in play, below it the board ends",
         [](Started& s) {
             s.Place(-1, 0, 200, 357, 0, 3);
             s.display.input.x = 80;  // the paddle far to the left
         },
         1,
         [](Started& s) {
             EXPECT_EQ(s.game.GetState().ballY, 360.0f);
             EXPECT_EQ(s.display.waits, 1) << "no pause screen (only the one at the start)";
             const int waits = s.display.waits;
             EXPECT_TRUE(s.game.Step(s.display));
             EXPECT_EQ(s.display.waits, waits + 1) << "the pause screen";
             EXPECT_EQ(s.game.GetState().ballY, 168.0f) << "and the next board";
             EXPECT_NE(WhiteMask(s.display.lastFrame), s.startMask) << "Game Over !, not Get Ready ?";
         }},
        {"the pointer outside, paddle in the left half: back at x 80, the paddle stays",
         [](Started& s) {
             s.Place(-1, 0, 128, 200, 2, 3);
             s.game.GetState().paddleX = 100;
             s.display.input.x = -1;
         },
         1,
         [](Started& s) {
             ASSERT_FALSE(s.display.moves.empty());
             EXPECT_EQ(s.display.moves.back(), (std::pair<int, int>(80, 180)));
             EXPECT_EQ(s.game.GetState().paddleX, 100.0f);
             EXPECT_TRUE(s.game.Step(s.display));
             EXPECT_EQ(s.game.GetState().paddleX, 32.0f) << "2 x 80 - 128";
         }},
        {"the pointer outside, paddle in the right half: back at x 175",
         [](Started& s) {
             s.Place(-1, 0, 128, 200, 2, 3);
             s.game.GetState().paddleX = 200;
             s.display.input.x = -1;
             s.display.input.y = -1;
         },
         1,
         [](Started& s) {
             EXPECT_EQ(s.display.moves.back(), (std::pair<int, int>(175, 180)));
             EXPECT_EQ(s.game.GetState().paddleX, 200.0f);
             EXPECT_TRUE(s.game.Step(s.display));
             EXPECT_EQ(s.game.GetState().paddleX, 222.0f) << "2 x 175 - 128";
         }},
        {"the last brick ends the board with Game Over !",
         [](Started& s) { s.Place(9, 3, 110, 161, 2, -3); }, 1,
         [](Started& s) {
             EXPECT_EQ(s.display.waits, 2) << "the pause screen came";
             EXPECT_NE(s.display.titles.end(),
                       std::find(s.display.titles.begin(), s.display.titles.end(), "Score : 1/1"));
             EXPECT_NE(WhiteMask(s.display.lastFrame), s.startMask);
             EXPECT_EQ(s.game.GetState().score, 0u) << "the next board starts from 0";
         }},
        {"a board without bricks shows Get Ready ? again",
         [](Started& s) {
             BrickGame::State& st = s.game.GetState();
             for (auto& cells : st.board) std::fill(std::begin(cells), std::end(cells), 0);
             st.brickCount = 0;
             st.score = 0;
         },
         1,
         [](Started& s) {
             EXPECT_EQ(s.display.waits, 2);
             EXPECT_EQ(WhiteMask(s.display.lastFrame), s.startMask);
         }},
        {"Esc on the pause screen lays a board unseen and ends at the next quit test",
         [](Started& s) {
             s.Place(-1, 0, 200, 359, 0, 3);
             s.display.onWait = [](ScriptedDisplay&, Input& in) { in.key = BrickGame::kEscape; };
         },
         1,
         [](Started& s) {
             EXPECT_GT(s.game.GetState().brickCount, 0u) << "a new board";
             const int shown = s.display.shown;
             EXPECT_FALSE(s.game.Step(s.display));
             EXPECT_EQ(s.display.shown, shown) << "the board was not shown";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Started s;
        c.setUp(s);
        for (int i = 0; i < c.steps; ++i) EXPECT_TRUE(s.game.Step(s.display));
        c.check(s);
    }
}

TEST(BrickGame, FramesArePacedTwentyMillisecondsApart) {
    Started s;
    s.display.sleeps.clear();
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(s.game.Step(s.display));
    EXPECT_EQ(s.display.sleeps, (std::vector<uint64_t>{15, 15, 15})) << "5 ms of work a frame";
    // A late frame sleeps not and starts the schedule again.
    s.display.frameCost = 30;
    s.display.sleeps.clear();
    ASSERT_TRUE(s.game.Step(s.display));
    EXPECT_TRUE(s.display.sleeps.empty());
    s.display.frameCost = 5;
    ASSERT_TRUE(s.game.Step(s.display));
    EXPECT_EQ(s.display.sleeps, (std::vector<uint64_t>{15}));
}

// RunBrickGame with a scripted window: Esc, Q and closing end it with 0, a
// resized window is given back 256 x 360, the window is made from the first
// frame with the fixed title.
TEST(BrickGame, EscQOrClosingEndTheGameAndAResizeIsUndone) {
    struct Case {
        const char* name;
        std::function<void(Input&, int frame)> script;
        bool resizedBack;
    };
    const Case cases[] = {
        {"Esc", [](Input& in, int frame) { if (frame == 20) in.key = BrickGame::kEscape; }, false},
        {"Q", [](Input& in, int frame) { if (frame == 5) in.key = BrickGame::kLetterQ; }, false},
        {"closing", [](Input& in, int frame) { if (frame == 8) in.closed = true; }, false},
        {"a resize, then Esc",
         [](Input& in, int frame) {
             if (frame == 3) in.resized = true;
             if (frame == 6) in.key = BrickGame::kEscape;
         },
         true},
    };
    // The game owns its window: what the test reads is taken as it goes.
    struct Counting : ScriptedDisplay {
        int* frames = nullptr;
        std::vector<std::pair<int, int>>* resizes = nullptr;
        ~Counting() override {
            *frames = ScriptedDisplay::frames;
            *resizes = ScriptedDisplay::resizes;
        }
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string title;
        int made = 0, frames = 0;
        std::vector<std::pair<int, int>> resizes;
        SetBrickGameDisplayFactory([&](const unsigned char*, int width, int height, const std::string& t) {
            EXPECT_EQ(width, W);
            EXPECT_EQ(height, H);
            title = t;
            ++made;
            auto display = std::make_unique<Counting>();
            display->frames = &frames;
            display->resizes = &resizes;
            display->onWait = ScriptedDisplay::PressOnWait;
            display->onFrameEnd = [&c](ScriptedDisplay& d, Input& in) { c.script(in, d.frames); };
            return display;
        });
        const int starts = GetBrickGameStartCount();
        EXPECT_EQ(RunBrickGame(), 0);
        SetBrickGameDisplayFactory(nullptr);
        EXPECT_EQ(made, 1);
        EXPECT_EQ(title, "Veltra Bricks");
        EXPECT_EQ(GetBrickGameStartCount(), starts + 1);
        EXPECT_EQ(!resizes.empty(), c.resizedBack);
        for (const auto& size : resizes) EXPECT_EQ(size, (std::pair<int, int>(W, H)));
        EXPECT_GT(frames, 0);
    }
}

// Without a window to play in the game logs why and ends at once: no
// display named, or a UI driver installed (a test, so nobody plays).
TEST(BrickGame, WithoutADisplayOrWithAUiDriverItLogsAndEndsAtOnce) {
    std::mutex mutex;
    std::vector<std::wstring> lines;
    platform::LogSink previous = platform::SetLogSink([&](platform::LogLevel, std::wstring_view text) {
        std::lock_guard<std::mutex> lock(mutex);
        lines.emplace_back(text);
    });
    SetBrickGameDisplayFactory(nullptr);
    const char* display = std::getenv("DISPLAY");
    const std::string saved = display ? display : "";
    auto logged = [&](const std::wstring& part) {
        std::lock_guard<std::mutex> lock(mutex);
        for (const std::wstring& line : lines) {
            if (line.find(part) != std::wstring::npos) return true;
        }
        return false;
    };
    unsetenv("DISPLAY");
    EXPECT_EQ(RunBrickGame(), 0);
    EXPECT_TRUE(logged(L"DISPLAY is not set"));
    setenv("DISPLAY", ":97", 1);
    {
        platform::ScriptedUiDriver driver;
        platform::UiDriverScope scope(&driver);
        EXPECT_EQ(RunBrickGame(), 0);
    }
    EXPECT_TRUE(logged(L"a UI driver is installed"));
    if (display)
        setenv("DISPLAY", saved.c_str(), 1);
    else
        unsetenv("DISPLAY");
    platform::SetLogSink(previous);
}

}  // namespace brick_game_test
