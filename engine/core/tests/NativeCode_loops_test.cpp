// Native code of repeating stretches: a stretch of plain members that
// repeats with every address moved by a fixed stride runs as a loop over a
// few repetitions and gives the interpreted values bit for bit, with the
// AVX forms and the SSE2 forms; stretches whose values meet in a later
// repetition, or that a branch enters, and blocks with more strides than
// stream registers are written straight and give the same values.

#include <sys/mman.h>
#include <unistd.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "testing/engine/NativeTestSupport.h"

class NativeLoops : public NativeCodeTest {
protected:
    // The block's code size written straight (no loops).
    int StraightSize() {
        const StraightLineCode straight;
        EXPECT_TRUE(block.Compile());
        return block.GetNativeCodeSize();
    }
    // An array of n values a + b i.
    double* Array(int n, double a, double b) {
        std::vector<double> start(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i)
            start[static_cast<size_t>(i)] = a + b * i;
        return ValuesAt(Matrix(n, 1, start));
    }
};

// Each case builds a block; `form`: whether its code is a loop (much
// shorter than straight), written straight (as long), or either (a later
// part of the stretch, where its values no longer meet, may be a loop).
TEST_F(NativeLoops, RepeatingStretchesGiveTheInterpretedValues) {
    enum Form { kLoop, kStraight, kEither };
    struct Case {
        const char* what;
        Form form;
        std::function<void()> build;
    };
    const Case cases[] = {
        {"a chain of springs: states, five values per step, shared constants", kLoop,
         [&] {
             constexpr int n = 150;
             double* x = Array(n, -1.0, 0.0125);
             double* v = Array(n, 0.5, -0.005);
             double* steps = Array(5 * n, 0.0, 0.0);
             double* rate = Array(2 * n, 0.0, 0.0);
             double* net = Array(n, 0.0, 0.0);
             double* kc = Array(3, 1.5, -0.625); // k, c, 1/m
             for (int j = 1; j < n; ++j) {
                 double* step = steps + 5 * j; // k dx, c dv, force, dx, dv
                 Add(L"sub", step + 3, x + j, x + j - 1);
                 Add(L"sub", step + 4, v + j, v + j - 1);
                 Add(L"mul", step, kc, step + 3);
                 Add(L"mul", step + 1, kc + 1, step + 4);
                 Add(L"add", step + 2, step, step + 1);
             }
             for (int i = 1; i + 1 < n; ++i) {
                 Add(L"mov", rate + i, v + i);
                 Add(L"sub", net + i, steps + 5 * (i + 1) + 2, steps + 5 * i + 2);
                 Add(L"mul", rate + n + i, kc + 2, net + i);
             }
         }},
        {"a running sum and product, squares, quotients and sign changes", kLoop,
         [&] {
             constexpr int n = 120;
             double* a = Array(n, 0.75, 0.001);
             double* out = Array(4 * n, 0.0, 0.0);
             double* sum = Value(0.0);
             double* product = Value(1.0);
             double* divisor = Value(1.25);
             for (int i = 0; i < n; ++i) {
                 Add(L"add", sum, sum, a + i);
                 Add(L"mul", product, product, a + i);
                 Add(L"pw2", out + 4 * i, a + i);
                 Add(L"div", out + 4 * i + 1, sum, divisor);
                 Add(L"inv", out + 4 * i + 2, out + 4 * i + 1);
                 Add(L"abs", out + 4 * i + 3, out + 4 * i + 2);
             }
         }},
        {"arrays walked downwards, and a stride beyond 8-bit reach", kLoop,
         [&] {
             constexpr int n = 64;
             double* a = Array(n, 2.0, -0.03);
             double* wide = Array(40 * n, 0.0, 0.0);
             double* b = Array(n, 0.0, 0.0);
             for (int i = n - 1; i >= 1; --i) {
                 Add(L"sub", b + i, a + i, a + i - 1);
                 Add(L"add", wide + 40 * (n - 1 - i), b + i, a + i);
                 Add(L"mul", wide + 40 * (n - 1 - i) + 39, b + i, wide + 40 * (n - 1 - i));
             }
         }},
        {"each repetition reads the previous one's result", kLoop,
         [&] {
             constexpr int n = 200;
             double* x = Array(n, 0.25, 0.002);
             double* y = Array(n, 0.5, 0.0);
             double* t = Array(n, 0.0, 0.0);
             double* factor = Value(0.875);
             for (int i = 1; i < n; ++i) {
                 Add(L"mul", t + i, y + i - 1, factor);
                 Add(L"add", y + i, t + i, x + i);
             }
         }},
        {"moves of neighbours from neighbours", kLoop,
         [&] {
             constexpr int n = 100;
             double* from = Array(2 * n, 3.0, 0.01);
             double* to = Array(2 * n, 0.0, 0.0);
             double* other = Array(n, 0.0, 0.0);
             for (int i = 0; i < n; ++i) {
                 Add(L"mov", to + 2 * i, from + 2 * i);
                 Add(L"add", other + i, from + 2 * i, from + 2 * i + 1);
                 Add(L"mov", to + 2 * i + 1, from + 2 * i + 1);
             }
         }},
        {"more strides than stream registers", kStraight,
         [&] {
             constexpr int n = 60;
             std::vector<double*> arrays;
             for (int s = 1; s <= 7; ++s)
                 arrays.push_back(Array(s * n, 0.1 * s, 0.0));
             for (int i = 0; i < n; ++i)
                 for (int s = 1; s < 7; ++s)
                     Add(L"add", arrays[static_cast<size_t>(s)] + (s + 1) * i, arrays[static_cast<size_t>(s - 1)] + s * i,
                         arrays[static_cast<size_t>(s)] + (s + 1) * i);
         }},
        {"a value read at one stride and written at another meets itself later", kEither,
         [&] {
             constexpr int n = 60;
             double* p = Array(2 * n, 1.0, 0.01);
             double* q = Array(n, 0.0, 0.0);
             for (int i = 0; i < n; ++i) {
                 Add(L"add", p + i, p + i, q + i);    // stride 1
                 Add(L"add", q + i, p + 2 * i, p + i); // p + 2i: stride 2, meets p + i at i = 0 only...
                 Add(L"mov", p + n + i, p + 2 * i);    // ... and p + n + i (stride 1) at i = n
             }
         }},
        {"a value that every repetition reads and a later one overwrites", kEither,
         [&] {
             constexpr int n = 60;
             double* p = Array(n, 1.0, 0.01);
             double* shared = p + n / 2;
             double* out = Array(n, 0.0, 0.0);
             for (int i = 0; i < n; ++i) {
                 Add(L"add", out + i, shared, p + i);
                 Add(L"sub", p + i, out + i, shared); // p + i is shared at i = n / 2
             }
         }},
    };
    for (const bool avx : {true, false}) {
        SetNativeCodeUsesAvx(avx);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (avx ? ", AVX forms" : ", SSE2 forms"));
            block.Clear();
            c.build();
            const int straight = StraightSize();
            RunEveryWay();
            if (c.form == kLoop) {
                EXPECT_LT(block.GetNativeCodeSize() * 3, straight);
            } else if (c.form == kStraight) {
                EXPECT_EQ(block.GetNativeCodeSize(), straight);
            }
        }
    }
    SetNativeCodeUsesAvx(true);
}

// The forms a loop is written with, as objdump reads them, with the AVX
// forms and the SSE2 forms: values reached through the stream registers
// (rdx, rsi, rdi and r8 to r10, the high ones with the longer prefixes)
// with 8- and 32-bit displacements, the streams moved on by strides of 8
// and 32 bits, r11 counted down and the jump back in its short form over a
// short turn and its near form over a long one; the values are those of
// the interpreted loop.
TEST_F(NativeLoops, LoopsAreWrittenWithStreamRegistersAndACountInR11) {
    for (const bool avx : {true, false}) {
        SCOPED_TRACE(avx ? "AVX forms" : "SSE2 forms");
        SetNativeCodeUsesAvx(avx);
        block.Clear();
        constexpr int n = 64;
        // A short stretch (seven repetitions of five members: one
        // repetition a turn, a short turn), then one over six arrays of
        // their own strides, one of them beyond 8-bit reach (a long turn).
        double* a = Array(7, 0.5, 0.01);
        double* b = Array(5 * 7, 0.0, 0.0);
        for (int i = 0; i < 7; ++i) {
            Add(L"add", b + 5 * i, a + i, a + i);
            Add(L"sub", b + 5 * i + 1, a + i, b + 5 * i);
            Add(L"mul", b + 5 * i + 2, b + 5 * i + 1, a + i);
            Add(L"mov", b + 5 * i + 3, b + 5 * i + 2);
            Add(L"add", b + 5 * i + 4, b + 5 * i + 3, b + 5 * i);
        }
        std::vector<double*> arrays;
        for (const int stride : {1, 2, 3, 4, 5, 40})
            arrays.push_back(Array(stride * n, 0.25 * stride, 0.0));
        for (int i = 0; i < n; ++i) {
            Add(L"mul", arrays[1] + 2 * i, arrays[0] + i, arrays[0] + i);
            Add(L"sub", arrays[2] + 3 * i, arrays[1] + 2 * i, arrays[0] + i);
            Add(L"add", arrays[3] + 4 * i, arrays[2] + 3 * i, arrays[1] + 2 * i);
            Add(L"mov", arrays[4] + 5 * i, arrays[3] + 4 * i);
            Add(L"add", arrays[5] + 40 * i, arrays[4] + 5 * i, arrays[4] + 5 * i);
        }
        RunEveryWay();
        const std::string listing = Disassemble();
        if (listing.empty()) GTEST_SKIP() << "objdump is missing";
        for (const char* reg : {"rdx", "rsi", "rdi", "r8", "r9", "r10"}) {
            SCOPED_TRACE(reg);
            EXPECT_GE(CountMatches(listing, (std::string(R"(PTR \[)") + reg + R"([+-]0x[0-9a-f]{1,2}\])").c_str()), 1)
                << listing;
        }
        EXPECT_GE(CountMatches(listing, R"(PTR \[r(dx|si|di|8|9|10)[+-]0x[0-9a-f]{3,8}\])"), 1) << listing;
        EXPECT_GE(CountMatches(listing, R"(add +r(dx|si|di|8|9|10),0x[0-9a-f]{1,2}$)"), 1) << listing;
        EXPECT_GE(CountMatches(listing, R"(add +r(dx|si|di|8|9|10),0x[0-9a-f]{3,8}$)"), 1) << listing;
        EXPECT_EQ(CountMatches(listing, R"(mov +r11d,0x)"), CountMatches(listing, R"(dec +r11d)")) << listing;
        EXPECT_GE(CountMatches(listing, R"(\s75 [0-9a-f]{2} +\s*jne)"), 1) << listing;
        EXPECT_GE(CountMatches(listing, R"(0f 85 [0-9a-f]{2} [0-9a-f]{2} ff ff +\s*jne)"), 1) << listing;
    }
    SetNativeCodeUsesAvx(true);
}

// A branch into the middle of a repeating stretch (taken or not) ends the
// stretch there; a member of another kind in it splits it in two.
TEST_F(NativeLoops, BranchTargetsAndOtherKindsSplitAStretch) {
    for (const double take : {0.0, 1.0}) {
        SCOPED_TRACE(take ? "taken" : "not taken");
        block.Clear();
        constexpr int n = 80;
        double* a = Array(n, 0.5, 0.01);
        double* b = Array(n, 0.0, 0.0);
        double* c = Array(n, 0.0, 0.0);
        double* condition = Value(take);
        Instruction* branch = Add(L"bne", Value(0), condition, Value(0));
        for (int i = 0; i < n; ++i) {
            Add(L"add", b + i, a + i, a + i);
            Add(L"mul", c + i, b + i, a + i);
            if (i == n / 2) Add(L"sin", c + i, c + i);
        }
        *branch->destination = 2 * 10 + 2; // to the second member of the eleventh
        RunEveryWay();
    }
}

// The layout of a block with a loop: the loop's set-up belongs to its first
// member, every later repetition's members are empty, the offsets add up
// to the code size and the closing `ret` is the last byte.
TEST_F(NativeLoops, LayoutOffsetsAddUpWithALoop) {
    constexpr int n = 100;
    double* a = Array(n, 0.5, 0.01);
    double* b = Array(n, 0.0, 0.0);
    Add(L"sin", b, a);
    for (int i = 0; i < n; ++i)
        Add(L"add", b + i, a + i, a + i);
    Add(L"sin", b, a);
    ASSERT_TRUE(block.Compile());
    int total = block.GetAt(1)->nativeCodeOffset;
    int empty = 0;
    for (int p = 1; p < block.GetCount(); ++p) {
        EXPECT_EQ(block.GetAt(p)->nativeCodeOffset, total);
        const int next =
            p + 1 < block.GetCount() ? block.GetAt(p + 1)->nativeCodeOffset : block.GetNativeCodeSize();
        EXPECT_GE(next, total);
        empty += next == total ? 1 : 0;
        total = next;
    }
    EXPECT_EQ(block.GetNativeCodeSize(), total);
    EXPECT_EQ(block.GetNativeCode()[total - 1], 0xC3);
    EXPECT_GE(empty, n - 16); // a turn holds at most eight repetitions, fewer are left over
}

// A stretch over values that end at the end of a page before one that
// cannot be read: the loop reads each value alone (no wider load that
// would pass the page's end in a later repetition).
TEST_F(NativeLoops, StretchesAtTheEndOfAPageReadWithinIt) {
    const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    void* region = mmap(nullptr, 2 * page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(region, MAP_FAILED);
    ASSERT_EQ(mprotect(static_cast<char*>(region) + page, page, PROT_NONE), 0);
    constexpr int n = 64;
    double* values = reinterpret_cast<double*>(static_cast<char*>(region) + page) - n;
    for (int i = 0; i < n; ++i)
        values[i] = 0.25 * i;
    double* out = Array(n, 0.0, 0.0);
    for (const bool avx : {true, false}) {
        SCOPED_TRACE(avx ? "AVX forms" : "SSE2 forms");
        SetNativeCodeUsesAvx(avx);
        block.Clear();
        for (int i = 0; i < n; ++i)
            Add(L"mul", out + i, values + i, values + i);
        const int straight = StraightSize();
        RunEveryWay();
        EXPECT_LT(block.GetNativeCodeSize() * 3, straight);
        EXPECT_EQ(out[n - 1], values[n - 1] * values[n - 1]);
    }
    SetNativeCodeUsesAvx(true);
    munmap(region, 2 * page);
}

// Stretches drawn at random: a pattern of members over a few arrays, each
// slot with its own stride (downwards, none, one, two, five values), some
// slots meeting the results of earlier members of the pattern, repeated
// from 4 to 40 times between a few members drawn at random: native code
// gives the interpreted values, with the AVX forms and the SSE2 forms.
// Values stay finite: products by factors of at most 1 in magnitude.
TEST_F(NativeLoops, RandomRepeatingStretchesGiveTheInterpretedValues) {
    std::mt19937 random(20261219);
    auto below = [&random](int count) { return static_cast<int>(random() % static_cast<unsigned>(count)); };
    constexpr int size = 400;
    constexpr int middle = 200;
    const int strides[] = {-1, 0, 0, 1, 1, 1, 2, 5};
    const wchar_t* kinds[] = {L"add", L"sub", L"mul", L"mov", L"inv", L"abs"};
    double* arrays[3];
    for (double*& array : arrays)
        array = Array(size, 0.0, 0.0);
    double* factors = Array(size, 0.0, 0.0);
    int looped = 0;
    for (const bool avx : {true, false}) {
        SetNativeCodeUsesAvx(avx);
        for (int round = 0; round < 150; ++round) {
            SCOPED_TRACE(std::to_string(round) + (avx ? ", AVX forms" : ", SSE2 forms"));
            block.Clear();
            for (double* array : arrays)
                for (int i = 0; i < size; ++i)
                    array[i] = 0.125 * below(17) - 1.0;
            for (int i = 0; i < size; ++i)
                factors[i] = 0.0625 * below(33) - 1.0;
            // A slot: an array (3: the factors), an offset from the middle
            // and a stride in values.
            struct Slot {
                int array, offset, stride;
            };
            auto slot = [&](bool factor) {
                return Slot{factor ? 3 : below(3), below(9) - 4, strides[below(8)]};
            };
            auto at = [&](const Slot& s, int r) {
                return (s.array == 3 ? factors : arrays[s.array]) + middle + s.offset + r * s.stride;
            };
            struct Member {
                const wchar_t* kind;
                Slot d, a, b;
            };
            std::vector<Member> pattern(static_cast<size_t>(1 + below(6)));
            for (Member& m : pattern) {
                m.kind = kinds[below(6)];
                m.d = slot(false);
                m.a = slot(false);
                m.b = slot(m.kind[0] == L'm' && m.kind[1] == L'u');
                if (below(3) == 0) m.a = pattern[0].d; // reads an earlier result
            }
            const int repeats = 4 + below(37);
            auto any = [&]() { return arrays[below(3)] + below(size); };
            for (int k = below(3); k > 0; --k)
                Add(L"add", any(), any(), any());
            for (int r = 0; r < repeats; ++r)
                for (const Member& m : pattern) {
                    const bool binary = std::wcscmp(m.kind, L"add") == 0 || std::wcscmp(m.kind, L"sub") == 0 ||
                                        std::wcscmp(m.kind, L"mul") == 0;
                    Add(m.kind, at(m.d, r), at(m.a, r), binary ? at(m.b, r) : nullptr);
                }
            for (int k = below(3); k > 0; --k)
                Add(L"sub", any(), any(), any());
            const int straight = StraightSize();
            RunEveryWay();
            looped += block.GetNativeCodeSize() * 2 < straight ? 1 : 0;
        }
    }
    SetNativeCodeUsesAvx(true);
    EXPECT_GT(looped, 60); // most rounds make a loop
}
