#include "battle/BattleHistoryModel.h"

#include <cstdint>
#include <cstring>
#include <utility>

#include "core/JsonRecord.h"
#include "engine/Log.h"

namespace Velmora {

namespace {
// Round indices come from the battle's round counter; anything beyond this is a caller's fault.
constexpr int kMaxTurn = 100000;
// Room a round takes at its first card: a round holds a few cards, and this spares their regrowth.
constexpr size_t kRoundRoom = 4;

// As a == b, written out: rounds hold a few cards each, too few to be worth a compare call per round.
// Two cards are compared as one 8-byte word: ints have no padding, so the words are equal exactly when
// both pairs of cards are.
static_assert(sizeof(uint64_t) == 2 * sizeof(int));
bool SameRounds(const std::vector<std::vector<int>>& a, const std::vector<std::vector<int>>& b) {
    const size_t rounds = a.size();
    if (rounds != b.size()) return false;
    const std::vector<int>* ra = a.data();
    const std::vector<int>* rb = b.data();
    for (size_t r = 0; r < rounds; ++r) {
        const size_t n = ra[r].size();
        if (n != rb[r].size()) return false;
        const int* px = ra[r].data();
        const int* py = rb[r].data();
        size_t i = 0;
        for (; i + 2 <= n; i += 2) {
            uint64_t x;
            uint64_t y;
            std::memcpy(&x, px + i, sizeof x);
            std::memcpy(&y, py + i, sizeof y);
            if (x != y) return false;
        }
        if (i < n && px[i] != py[i]) return false;
    }
    return true;
}

inline void Append(std::vector<int>& round, int id) {
    if (round.capacity() == 0) round.reserve(kRoundRoom);
    round.push_back(id);
}
}  // namespace

// The written rounds read and write as the optional they hold; what is read goes in by assignment.
namespace Json {
template <>
struct Codec<RecordedRounds, void> {
    using Held = std::optional<RecordedRounds::value_type>;
    static ReadStatus Read(const Value& v, RecordedRounds& out) {
        Held x = out.get();
        const ReadStatus s = Codec<Held>::Read(v, x);
        out = std::as_const(x);
        return s;
    }
    static ReadStatus Pull(PullReader& in, RecordedRounds& out) {
        Held x = out.get();
        const ReadStatus s = Codec<Held>::Pull(in, x);
        out = std::as_const(x);
        return s;
    }
    static Value Write(const RecordedRounds& x) { return Codec<Held>::Write(x.get()); }
    static void Emit(const RecordedRounds& x, std::string& out) { Codec<Held>::Emit(x.get(), out); }
};
}  // namespace Json

void BattleHistoryModel::AddCard(int turn, int id) {
    if (turn < 0 || turn > kMaxTurn) {
        Engine::Log::Error("BattleHistoryModel.AddCard: round index out of range " + std::to_string(turn));
        return;
    }
    // The public copy takes the same edit when it still equals the list (no copy of every round on
    // every card); otherwise it is made again from the list. Written here and neither assigned nor
    // handed out mutably since, it is known to equal the list without the compare.
    const std::optional<std::vector<std::vector<int>>>& written = Rounds.value_;
    const bool same = written && ((Rounds.written_ && !Rounds.open_) || SameRounds(*written, rounds_card));
    while (static_cast<int>(rounds_card.size()) <= turn) rounds_card.emplace_back();
    Append(rounds_card[static_cast<size_t>(turn)], id);
    if (!same) {
        listToArray();
        return;
    }
    auto& copy = *Rounds.value_;
    while (copy.size() < rounds_card.size()) copy.emplace_back();
    Append(copy[static_cast<size_t>(turn)], id);
    Rounds.written_ = true;
}

void BattleHistoryModel::listToArray() {
    Rounds.value_ = rounds_card;
    Rounds.written_ = true;
}

const Json::FieldTable<BattleHistoryModel>& BattleHistoryModel::Fields() {
    using namespace Json;
    static const auto table = MakeFields<BattleHistoryModel>("BattleHistoryModel",
                                                             Col("BattleEventId", &BattleHistoryModel::BattleEventId),
                                                             Col("Rounds", &BattleHistoryModel::Rounds));
    return table;
}

std::string BattleHistoryModel::ToJsonText() const { return Json::WriteRecord(*this).dump(); }

bool BattleHistoryModel::FromJsonText(std::string_view text) {
    Json::Value v;
    if (!Json::ParseText(text, v, "BattleHistoryModel") || !v.is_object()) return false;
    BattleHistoryModel read;
    if (!Json::ReadRecord(v, read)) return false;
    BattleEventId = read.BattleEventId;
    Rounds = read.Rounds;
    rounds_card = Rounds.get() ? *Rounds.get() : std::vector<std::vector<int>>{};
    return true;
}

}  // namespace Velmora
