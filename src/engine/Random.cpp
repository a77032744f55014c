#include "engine/Random.h"

#include <atomic>
#include <mutex>
#include <typeinfo>
#include <utility>

#include "engine/Log.h"

namespace Engine {

namespace {
uint32_t SeedWord(uint32_t p, size_t i) { return 1812433253u * (p ^ (p >> 30)) + static_cast<uint32_t>(i); }

// The standard twist of word k from itself, the word after it and the word m ahead (wrapped).
uint32_t Twisted(uint32_t self, uint32_t next, uint32_t far) {
    const uint32_t y = (self & 0x80000000u) | (next & 0x7fffffffu);
    return far ^ (y >> 1) ^ ((0u - (y & 1u)) & 0x9908b0dfu);
}

// Words [0, count) of a stretch twisted in place, reading each next word before it is twisted, and the far
// words at a fixed distance: ahead of the stretch (not yet twisted in this pass) in the first, behind it
// (twisted already) in the second. Either way every word reads what the one-at-a-time recurrence reads, so
// the loop may run four words at once.
template <ptrdiff_t kFar>
void TwistRun(uint32_t* x, size_t count) {
    for (size_t i = 0; i < count; ++i) x[i] = Twisted(x[i], x[i + 1], x[static_cast<ptrdiff_t>(i) + kFar]);
}

uint32_t Temper(uint32_t z) {
    z ^= z >> 11;
    z ^= (z << 7) & 0x9d2c5680u;
    z ^= (z << 15) & 0xefc60000u;
    z ^= z >> 18;
    return z;
}
}  // namespace

void MersenneTwister::SeedTo(size_t n) {
    size_t i = seeded_;
    uint32_t p = x_[i - 1];
    for (; i + 8 <= n; i += 8) {
        p = x_[i] = SeedWord(p, i);
        p = x_[i + 1] = SeedWord(p, i + 1);
        p = x_[i + 2] = SeedWord(p, i + 2);
        p = x_[i + 3] = SeedWord(p, i + 3);
        p = x_[i + 4] = SeedWord(p, i + 4);
        p = x_[i + 5] = SeedWord(p, i + 5);
        p = x_[i + 6] = SeedWord(p, i + 6);
        p = x_[i + 7] = SeedWord(p, i + 7);
    }
    for (; i < n; ++i) p = x_[i] = SeedWord(p, i);
    seeded_ = static_cast<uint32_t>(i);
}

void MersenneTwister::SeedFirstDrawTogether(MersenneTwister& a, MersenneTwister& b) {
    constexpr size_t n = kBlock + kM;  // what the first block reads
    if (a.seeded_ != b.seeded_ || a.seeded_ >= n) return;  // left to each one's own draws
    size_t i = a.seeded_;
    uint32_t p = a.x_[i - 1], q = b.x_[i - 1];
    for (; i < n; ++i) {
        p = a.x_[i] = SeedWord(p, i);
        q = b.x_[i] = SeedWord(q, i);
    }
    a.seeded_ = b.seeded_ = static_cast<uint32_t>(n);
}

void MersenneTwister::TwistBlock(size_t from) {
    constexpr size_t kSplit = kN - kM;  // from here on the far word wraps to the start of the state
    constexpr ptrdiff_t kBack = static_cast<ptrdiff_t>(kM) - static_cast<ptrdiff_t>(kN);
    if (from + kBlock <= kSplit) [[likely]] {
        TwistRun<kM>(x_ + from, kBlock);
    } else if (from < kSplit) {
        TwistRun<kM>(x_ + from, kSplit - from);
        TwistRun<kBack>(x_ + kSplit, from + kBlock - kSplit);
    } else if (from + kBlock < kN) {
        TwistRun<kBack>(x_ + from, kBlock);
    } else {
        // The last word of a pass reads the first one, twisted already.
        TwistRun<kBack>(x_ + from, kBlock - 1);
        x_[kN - 1] = Twisted(x_[kN - 1], x_[0], x_[kM - 1]);
    }
}

uint32_t MersenneTwister::DrawAtEdge() {
    const size_t from = twisted_ == kN ? 0 : twisted_;
    const size_t to = from + kBlock;
    // Word k reads words up to k + m while k + m < n, and only twisted ones after; in the first pass they
    // are seeded just before.
    if (seeded_ < kN) SeedTo(to + kM < kN ? to + kM : kN);
    TwistBlock(from);
    for (size_t i = 0; i < kBlock; ++i) out_[i] = Temper(x_[from + i]);
    twisted_ = static_cast<uint32_t>(to);
    made_ = kBlock;
    next_ = 1;
    return out_[0];
}

namespace {

// 24 random bits over 2^24 - 1: every float step in [0, 1], both ends included.
float UnitFromBits(uint32_t bits) { return static_cast<float>(bits >> 8) / 16777215.0f; }

float Lerp(float a, float b, float t) {
    if (t >= 1.0f) return b;
    const float v = a + (b - a) * t;
    // Rounding must not step past either end.
    const float lo = a < b ? a : b;
    const float hi = a < b ? b : a;
    return v < lo ? lo : (v > hi ? hi : v);
}

std::mutex& SourceMutex() {
    static std::mutex m;
    return m;
}

std::shared_ptr<RandomSource>& SourceSlot() {
    static std::shared_ptr<RandomSource> slot;
    return slot;
}

std::shared_ptr<RandomSource> FreshUnseeded() {
    std::random_device rd;
    return std::make_shared<SeededRandom>(rd());
}

// The installed source for draws, owned by the slot: a draw reads it without the lock, a count or a guard.
constinit std::atomic<RandomSource*> drawSource{nullptr};
// The same source while it is a plain seeded generator (no class derived from it): its int draws are made
// directly, without the virtual call. Null for any other source.
constinit std::atomic<SeededRandom*> seededSource{nullptr};

void InstallDrawSource(RandomSource* source) {
    SeededRandom* seeded = nullptr;
    if (source && typeid(*source) == typeid(SeededRandom)) seeded = static_cast<SeededRandom*>(source);
    // Cleared first: a draw between the stores never takes the direct path to a source no longer installed.
    seededSource.store(nullptr, std::memory_order_release);
    drawSource.store(source, std::memory_order_release);
    seededSource.store(seeded, std::memory_order_release);
}

std::shared_ptr<RandomSource> Current() {
    std::lock_guard lock(SourceMutex());
    auto& slot = SourceSlot();
    if (!slot) {
        slot = FreshUnseeded();
        InstallDrawSource(slot.get());
    }
    return slot;
}

RandomSource& Draws() {
    RandomSource* p = drawSource.load(std::memory_order_acquire);
    return p ? *p : *Current();
}

// A draw kept by the rejection below, mapped into [a, a + span). In 32 bits: x and span fit, and adding
// the offset to a wraps to the same int the 64-bit sum converts to.
int InSpan(int a, uint32_t x, uint32_t span) { return static_cast<int>(static_cast<uint32_t>(a) + x % span); }

// The rest of an int draw whose value x lies above 2^32 - span: at or past the last whole span it is drawn
// again while it does. Out of line and called last, as is a draw at the generator's edge: the usual draw keeps
// no registers.
[[gnu::noinline]] int FinishPastLimit(MersenneTwister& gen, int a, uint32_t x, uint32_t span) {
    const uint64_t limit = (uint64_t{1} << 32) - ((uint64_t{1} << 32) % span);
    while (x >= limit) x = gen();
    return InSpan(a, x, span);
}

[[gnu::noinline]] int RangeAtEdge(MersenneTwister& gen, int a, uint32_t span) {
    const uint32_t x = gen.DrawAtEdge();
    if (x > 0u - span) return FinishPastLimit(gen, a, x, span);
    return InSpan(a, x, span);
}

}  // namespace

SeededRandom::SeededRandom(uint32_t seed) : gen_(seed) {}

int SeededRandom::Range(int a, int b) {
    if (b <= a) return a;
    // b - a, from 1 to 2^32 - 1: exact in 32 unsigned bits.
    const uint32_t span = static_cast<uint32_t>(b) - static_cast<uint32_t>(a);
    // Rejection sampling keeps every value equally likely. The limit is above 2^32 - span (0 - span in 32
    // bits), so a draw up to there is kept without working it out.
    if (!gen_.NextIsInside()) [[unlikely]]
        return RangeAtEdge(gen_, a, span);
    const uint32_t x = gen_.DrawInside();
    if (x > 0u - span) [[unlikely]]
        return FinishPastLimit(gen_, a, x, span);
    return InSpan(a, x, span);
}

float SeededRandom::Range(float a, float b) { return Lerp(a, b, Value()); }

float SeededRandom::Value() { return UnitFromBits(static_cast<uint32_t>(gen_())); }

ScriptedRandom& ScriptedRandom::QueueInt(int v) {
    ints_.push_back(v);
    return *this;
}
ScriptedRandom& ScriptedRandom::QueueInts(std::initializer_list<int> vs) {
    ints_.insert(ints_.end(), vs.begin(), vs.end());
    return *this;
}
ScriptedRandom& ScriptedRandom::QueueFloat(float v) {
    floats_.push_back(v);
    return *this;
}
ScriptedRandom& ScriptedRandom::QueueFloats(std::initializer_list<float> vs) {
    floats_.insert(floats_.end(), vs.begin(), vs.end());
    return *this;
}

int ScriptedRandom::Range(int a, int b) {
    calls_.push_back({Call::Kind::Int, static_cast<float>(a), static_cast<float>(b)});
    if (ints_.empty()) {
        Log::Warning("ScriptedRandom: no int queued for Range(" + std::to_string(a) + ", " + std::to_string(b) + ")");
        return a;
    }
    int v = ints_.front();
    ints_.pop_front();
    const int hi = b <= a ? a : b - 1;
    if (v < a || v > hi) {
        Log::Warning("ScriptedRandom: queued " + std::to_string(v) + " outside [" + std::to_string(a) + ", " +
                     std::to_string(b) + ")");
        v = v < a ? a : hi;
    }
    return v;
}

float ScriptedRandom::Range(float a, float b) {
    calls_.push_back({Call::Kind::Float, a, b});
    const float lo = a < b ? a : b;
    const float hi = a < b ? b : a;
    if (floats_.empty()) {
        Log::Warning("ScriptedRandom: no float queued for Range");
        return a;
    }
    float v = floats_.front();
    floats_.pop_front();
    if (!(v >= lo && v <= hi)) {
        Log::Warning("ScriptedRandom: queued float outside the asked range");
        v = v > hi ? hi : lo;
    }
    return v;
}

float ScriptedRandom::Value() {
    calls_.push_back({Call::Kind::Value, 0.0f, 1.0f});
    if (floats_.empty()) {
        Log::Warning("ScriptedRandom: no float queued for Value");
        return 0.0f;
    }
    float v = floats_.front();
    floats_.pop_front();
    if (!(v >= 0.0f && v <= 1.0f)) {
        Log::Warning("ScriptedRandom: queued value outside [0, 1]");
        v = v > 1.0f ? 1.0f : 0.0f;
    }
    return v;
}

namespace {
// Any other source, or none installed yet: out of line, so that the direct draw keeps no registers.
[[gnu::noinline]] int RangeThroughSource(int a, int b) { return Draws().Range(a, b); }
}  // namespace

int Random::Range(int a, int b) {
    if (SeededRandom* seeded = seededSource.load(std::memory_order_acquire)) return seeded->SeededRandom::Range(a, b);
    return RangeThroughSource(a, b);
}
float Random::Range(float a, float b) { return Draws().Range(a, b); }
float Random::Value() { return Draws().Value(); }

void Random::SetSource(std::shared_ptr<RandomSource> source) {
    if (!source) source = FreshUnseeded();
    std::shared_ptr<RandomSource> previous;
    std::lock_guard lock(SourceMutex());
    InstallDrawSource(source.get());
    previous = std::exchange(SourceSlot(), std::move(source));
}

std::shared_ptr<RandomSource> Random::Source() { return Current(); }

void Random::Reset() { SetSource(nullptr); }

ScopedRandomSource::ScopedRandomSource(std::shared_ptr<RandomSource> source) : previous_(Random::Source()) {
    Random::SetSource(std::move(source));
}

ScopedRandomSource::~ScopedRandomSource() { Random::SetSource(std::move(previous_)); }

}  // namespace Engine
