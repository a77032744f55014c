#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Random.h"

using Engine::Random;
using Engine::ScopedRandomSource;
using Engine::ScriptedRandom;
using Engine::SeededRandom;

TEST(Random, SeededIntRangeIsHalfOpenAndReachesEveryValue) {
    SeededRandom r(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        int v = r.Range(-2, 3);
        ASSERT_GE(v, -2);
        ASSERT_LT(v, 3);
        seen.insert(v);
    }
    EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1, 2}));
}

TEST(Random, SeededIntRangeEmptyOrReversedAnswersTheLowEnd) {
    SeededRandom r(1);
    EXPECT_EQ(r.Range(4, 4), 4);
    EXPECT_EQ(r.Range(9, 2), 9);
}

TEST(Random, SeededIntRangeHandlesTheWholeIntSpan) {
    SeededRandom r(3);
    for (int i = 0; i < 100; ++i) {
        int v = r.Range(INT32_MIN, INT32_MAX);
        EXPECT_LT(v, INT32_MAX);
    }
}

TEST(Random, SeededFloatsStayInsideInclusiveBounds) {
    SeededRandom r(11);
    for (int i = 0; i < 2000; ++i) {
        float v = r.Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        float f = r.Range(2.5f, 3.0f);
        ASSERT_GE(f, 2.5f);
        ASSERT_LE(f, 3.0f);
        float g = r.Range(3.0f, 2.5f);  // reversed order is the same interval
        ASSERT_GE(g, 2.5f);
        ASSERT_LE(g, 3.0f);
    }
    EXPECT_EQ(r.Range(1.5f, 1.5f), 1.5f);
}

TEST(Random, SameSeedSameSequence) {
    SeededRandom a(42), b(42);
    for (int i = 0; i < 50; ++i) {
        ASSERT_EQ(a.Range(0, 1000), b.Range(0, 1000));
        ASSERT_EQ(a.Value(), b.Value());
    }
}

// The word-at-a-time twister must give std::mt19937's values across several whole passes of its state.
TEST(Random, TwisterGivesTheStandardSequence) {
    for (uint32_t seed : {0u, 1u, 2u, 5489u, 0x9E3779B9u, 0xFFFFFFFFu}) {
        std::mt19937 reference(seed);
        Engine::MersenneTwister twister(seed);
        for (int i = 0; i < 3 * 624 + 5; ++i) ASSERT_EQ(twister(), reference()) << "seed " << seed << " draw " << i;
    }
}

// Two twisters seeded ahead together give each its own standard sequence, whether both are fresh or one
// has drawn already (then each seeds itself as it draws).
TEST(Random, TwistersSeededTogetherKeepTheirStandardSequences) {
    for (int drawnFirst : {0, 1, 20}) {
        std::mt19937 refA(5489u), refB(0x9E3779B9u);
        Engine::MersenneTwister a(5489u), b(0x9E3779B9u);
        for (int i = 0; i < drawnFirst; ++i) ASSERT_EQ(a(), refA());
        Engine::MersenneTwister::SeedFirstDrawTogether(a, b);
        for (int i = 0; i < 2 * 624 + 3; ++i) {
            ASSERT_EQ(b(), refB()) << "after " << drawnFirst << ", draw " << i;
            ASSERT_EQ(a(), refA()) << "after " << drawnFirst << ", draw " << i;
        }
    }
}

// Draws made inline and those at the generator's edges (a seeding step, the start of a pass's second
// stretch, its last word and the wrap to the next pass) leave the same state: after any number of draws up
// to and past each edge, a copy goes on with the standard values.
TEST(Random, TwisterKeepsTheStandardStateAcrossItsEdges) {
    const int skips[] = {0, 1, 15, 16, 17, 32, 226, 227, 228, 622, 623, 624, 625, 850, 851, 1246, 1247, 1248, 1249};
    for (uint32_t seed : {0u, 3u, 5489u, 0x5eedu, 0xFFFFFFFFu}) {
        for (int skip : skips) {
            std::mt19937 reference(seed);
            Engine::MersenneTwister twister(seed);
            for (int i = 0; i < skip; ++i) ASSERT_EQ(twister(), reference()) << "seed " << seed << " draw " << i;
            Engine::MersenneTwister copy = twister;
            for (int i = 0; i < 700; ++i) {
                const uint32_t expected = reference();
                ASSERT_EQ(copy(), expected) << "seed " << seed << " after " << skip << ", draw " << i;
                ASSERT_EQ(twister(), expected) << "seed " << seed << " after " << skip << ", draw " << i;
            }
        }
    }
}

// Int ranges keep the values of plain rejection sampling over the standard twister, both where draws are
// rejected about half the time (spans just above 2^31) and where they seldom are.
TEST(Random, SeededIntRangeKeepsPlainRejectionSampling) {
    const auto plain = [](std::mt19937& g, int a, int b) {
        const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(b) - static_cast<int64_t>(a));
        const uint64_t limit = (uint64_t{1} << 32) - ((uint64_t{1} << 32) % span);
        uint64_t x;
        do {
            x = g();
        } while (x >= limit);
        return static_cast<int>(static_cast<int64_t>(a) + static_cast<int64_t>(x % span));
    };
    struct Span {
        int a, b;
    };
    const Span spans[] = {{0, 2},          {0, 3},         {-5, 5},         {0, 1000},         {0, 1 << 30},
                          {INT32_MIN, 1},  {INT32_MIN, 2}, {0, INT32_MAX},  {-1, INT32_MAX},   {INT32_MIN, INT32_MAX},
                          {INT32_MIN, -1}, {-3, 0x40000001}};
    for (uint32_t seed : {1u, 7u, 20240601u}) {
        for (const Span& sp : spans) {
            std::mt19937 reference(seed);
            SeededRandom r(seed);
            for (int i = 0; i < 1500; ++i)
                ASSERT_EQ(r.Range(sp.a, sp.b), plain(reference, sp.a, sp.b))
                    << "seed " << seed << " [" << sp.a << ", " << sp.b << ") draw " << i;
        }
    }
}

// Int and float draws take the twister's words in order whatever their mix, across the seeding steps of its
// first pass (every few draws) and the passes after it.
TEST(Random, MixedDrawsKeepTheStandardOrder) {
    struct Pattern {
        const char* name;
        int ints;    // a turn: this many int draws,
        int floats;  // then this many float draws
    };
    const Pattern patterns[] = {{"alternating", 1, 1}, {"ints, then a float", 31, 1}, {"an int, then floats", 1, 40},
                                {"long runs", 33, 33}, {"floats only", 0, 1}};
    for (uint32_t seed : {1u, 77u, 0x9E3779B9u}) {
        for (const Pattern& pattern : patterns) {
            std::mt19937 reference(seed);
            SeededRandom r(seed);
            for (int draw = 0; draw < 1500;) {
                for (int i = 0; i < pattern.ints; ++i, ++draw) {
                    uint64_t x;
                    do {
                        x = reference();
                    } while (x >= (uint64_t{1} << 32) - ((uint64_t{1} << 32) % 1000));
                    ASSERT_EQ(r.Range(-500, 500), -500 + static_cast<int>(x % 1000))
                        << pattern.name << ", seed " << seed << ", draw " << draw;
                }
                for (int i = 0; i < pattern.floats; ++i, ++draw) {
                    const float expected = static_cast<float>(static_cast<uint32_t>(reference()) >> 8) / 16777215.0f;
                    ASSERT_EQ(r.Value(), expected) << pattern.name << ", seed " << seed << ", draw " << draw;
                }
            }
        }
    }
}

TEST(Random, ScriptedAnswersQueuedValuesInOrderAndRecordsCalls) {
    auto s = std::make_shared<ScriptedRandom>();
    s->QueueInts({3, 0}).QueueFloats({0.25f, 1.75f});
    ScopedRandomSource scope(s);

    EXPECT_EQ(Random::Range(0, 5), 3);
    EXPECT_EQ(Random::Value(), 0.25f);
    EXPECT_EQ(Random::Range(0, 2), 0);
    EXPECT_EQ(Random::Range(1.0f, 2.0f), 1.75f);

    ASSERT_EQ(s->Calls().size(), 4u);
    EXPECT_EQ(s->Calls()[0].kind, ScriptedRandom::Call::Kind::Int);
    EXPECT_EQ(s->Calls()[0].b, 5.0f);
    EXPECT_EQ(s->Calls()[1].kind, ScriptedRandom::Call::Kind::Value);
    EXPECT_EQ(s->Calls()[3].kind, ScriptedRandom::Call::Kind::Float);
    EXPECT_EQ(s->PendingInts(), 0u);
    EXPECT_EQ(s->PendingFloats(), 0u);
}

TEST(Random, ScriptedClampsOutOfRangeAndAnswersLowEndWhenEmpty) {
    Engine::LogCapture log;
    ScriptedRandom s{7, -1};
    s.QueueFloat(5.0f);
    EXPECT_EQ(s.Range(0, 3), 2);   // above: the highest allowed
    EXPECT_EQ(s.Range(0, 3), 0);   // below: the lowest
    EXPECT_EQ(s.Value(), 1.0f);
    EXPECT_EQ(s.Range(4, 8), 4);   // nothing queued
    EXPECT_EQ(s.Range(0.5f, 2.0f), 0.5f);
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 5u);
}

TEST(Random, ScopedSourceRestoresThePreviousOne) {
    auto outer = std::make_shared<ScriptedRandom>(std::initializer_list<int>{1});
    ScopedRandomSource a(outer);
    {
        ScopedRandomSource b(std::make_shared<ScriptedRandom>(std::initializer_list<int>{2}));
        EXPECT_EQ(Random::Range(0, 10), 2);
    }
    EXPECT_EQ(Random::Range(0, 10), 1);
    EXPECT_EQ(Random::Source(), outer);
}

TEST(Random, ResetGivesAWorkingUnseededSource) {
    Random::SetSource(std::make_shared<ScriptedRandom>());
    Random::Reset();
    for (int i = 0; i < 100; ++i) {
        int v = Random::Range(10, 20);
        ASSERT_GE(v, 10);
        ASSERT_LT(v, 20);
    }
}

// Random::Range answers through whatever source is installed: a plain seeded one gives its own values, and a
// class derived from it or a scripted source still answers through its own Range, whether installed by
// SetSource or for a scope, and after the scope the source before it answers again.
namespace {
struct LoadedDie : SeededRandom {
    using SeededRandom::SeededRandom;
    using SeededRandom::Range;
    int Range(int a, int) override { return a + 4; }
};
}  // namespace

TEST(Random, RangeAnswersThroughTheInstalledSourceOfEveryKind) {
    struct Case {
        const char* name;
        std::function<std::shared_ptr<Engine::RandomSource>()> make;
        std::function<int(int)> expected;  // the i-th answer to Range(10, 1000)
    };
    SeededRandom reference(99);
    std::vector<int> seeded;
    for (int i = 0; i < 8; ++i) seeded.push_back(reference.Range(10, 1000));
    const Case cases[] = {
        {"seeded", [] { return std::make_shared<SeededRandom>(99); }, [&](int i) { return seeded[i]; }},
        {"derived", [] { return std::make_shared<LoadedDie>(99); }, [](int) { return 14; }},
        {"scripted",
         [] { return std::make_shared<ScriptedRandom>(std::initializer_list<int>{11, 12, 13, 14, 15, 16, 17, 18}); },
         [](int i) { return 11 + i; }},
    };
    for (const Case& outer : cases) {
        for (const Case& inner : cases) {
            SCOPED_TRACE(std::string(outer.name) + " then " + inner.name);
            Random::SetSource(outer.make());
            EXPECT_EQ(Random::Range(10, 1000), outer.expected(0));
            {
                ScopedRandomSource scope(inner.make());
                for (int i = 0; i < 4; ++i) EXPECT_EQ(Random::Range(10, 1000), inner.expected(i));
            }
            EXPECT_EQ(Random::Range(10, 1000), outer.expected(1));
            Random::SetSource(inner.make());
            EXPECT_EQ(Random::Range(10, 1000), inner.expected(0));
        }
    }
    Random::Reset();
}

// The first 2,000 values of a few seeds, pinned as digests of what the generator gave when they were written:
// the raw twister words, ints of a seed-sized span (through a source and through the installed one), and a
// mix of small, huge and float draws. Any change to values, order or count of draws shows here.
namespace {
uint64_t Fold(uint64_t h, uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        h ^= (v >> (8 * i)) & 0xffu;
        h *= 0x100000001b3ull;
    }
    return h;
}
constexpr uint64_t kFoldStart = 0xcbf29ce484222325ull;
}  // namespace

TEST(Random, PinnedSequencesOfSeveralSeeds) {
    struct Pinned {
        uint32_t seed;
        uint64_t raw, ints, mixed;
    };
    const Pinned pinned[] = {
        {0x0u, 0x996DA68C70105CB9ull, 0x34032C8529071167ull, 0xDB80C961AAA7F80Cull},
        {0x1u, 0x31EFE8809EBCB3A1ull, 0x8AE37B7CA5A72BD8ull, 0x46734AEB5618C583ull},
        {0x5EEDu, 0x7762243208E3C126ull, 0xB70023706C8E7208ull, 0xCE192185F21516DFull},
        {20240601u, 0x25A92ADF37724B52ull, 0x412D8DE8A4DE2398ull, 0xB2A126EECD7FCC2Full},
        {0xFFFFFFFFu, 0x735BB444B44A3FACull, 0xFDA2652C88492058ull, 0xD4C54BA09DBB2D59ull},
    };
    constexpr int kDraws = 2000;
    for (const Pinned& p : pinned) {
        SCOPED_TRACE("seed " + std::to_string(p.seed));
        Engine::MersenneTwister twister(p.seed);
        uint64_t raw = kFoldStart;
        for (int i = 0; i < kDraws; ++i) raw = Fold(raw, twister());
        EXPECT_EQ(raw, p.raw);

        SeededRandom r(p.seed);
        uint64_t ints = kFoldStart;
        for (int i = 0; i < kDraws; ++i) ints = Fold(ints, static_cast<uint32_t>(r.Range(0, 1000000)));
        EXPECT_EQ(ints, p.ints);

        {
            ScopedRandomSource scope(std::make_shared<SeededRandom>(p.seed));
            uint64_t installed = kFoldStart;
            for (int i = 0; i < kDraws; ++i) installed = Fold(installed, static_cast<uint32_t>(Random::Range(0, 1000000)));
            EXPECT_EQ(installed, p.ints);
        }

        SeededRandom m(p.seed);
        uint64_t mixed = kFoldStart;
        const int highs[] = {2, 100, 7, 1000000};
        for (int i = 0; i < kDraws; ++i) {
            if (i % 5 == 4) {
                const float f = m.Value();
                uint32_t bits;
                std::memcpy(&bits, &f, sizeof bits);
                mixed = Fold(mixed, bits);
            } else if (i % 11 == 10) {
                mixed = Fold(mixed, static_cast<uint32_t>(m.Range(INT32_MIN, 0x40000001)));
            } else {
                mixed = Fold(mixed, static_cast<uint32_t>(m.Range(-3, highs[i % 4])));
            }
        }
        EXPECT_EQ(mixed, p.mixed);
    }
}
