/*
 * Draws and builds equipment pieces and food for a map run. An equipment draw collects the
 * candidate suits, weighs their pieces by what is already held, and walks the weights with one
 * random sample. The spawn methods turn a piece id into a piece, either built anew or expressed as
 * the gain over the held one. Holdings, dream and faction come from the map hooks, suits and items
 * from the template tables. The food table has to be filled by its Init before the first food
 * draw.
 */
#include "map/MapEquipGenMng.h"

#include <algorithm>
#include <map>

#include "core/QTool.h"
#include "core/SeededRandom.h"
#include "engine/Log.h"
#include "map/MapServices.h"
#include "templates/TplDream.h"
#include "templates/TplEnums.h"
#include "templates/TplItem.h"
#include "templates/TplTool.h"
#include "text/I18n.h"

namespace Velmora {

namespace {

// Shared by all picks of one batch, not granted to each pick anew.
constexpr int kMaxRetries = 1000;

bool Contains(const std::vector<int>& v, int x) { return std::find(v.begin(), v.end(), x) != v.end(); }

}  // namespace

// All and Common both take the default branch: the suits of the current dreamland that fit the
// hero's faction, or none when that dreamland has no template.
std::vector<int> MapEquipGenMng::CandidateSuits(eEquipmentType equipType) {
    auto& hooks = MapHooks();
    switch (equipType) {
        case eEquipmentType::Dreamland: return TplSuit::GetDreamlandSuits(hooks.GetDreamId());
        case eEquipmentType::Faction: return TplSuit::GetFactionSuits(static_cast<eHeroFaction>(hooks.GetHeroFac()));
        default: {
            auto land = TplTool::FindTpl<TplDreamland>(eTplType::Dreamland, hooks.GetDreamId());
            return land ? land->GetSuitsByFaction(hooks.GetHeroFac()) : std::vector<int>{};
        }
    }
}

// Favours pieces that bring a started suit closer to completion. A piece not yet held weighs 15
// when its single partner is held or when two of several partners are, and 7 when one of several
// is. Other pieces weigh 1, and a held piece at its top level weighs 0 and cannot be drawn.
std::optional<int> MapEquipGenMng::RangeEquip(SeededRandom* generator, eEquipmentType equipType) {
    auto& hooks = MapHooks();
    const std::vector<int> suits = CandidateSuits(equipType);
    const std::vector<int> held = hooks.GetAllEquipIds();
    auto maxed = [&](int piece) {
        if (!Contains(held, piece)) return false;
        auto record = hooks.GetEquip(piece);
        return record && record->IsMaxLevel();
    };
    // Ascending piece id: the walk below depends on it.
    std::map<int, int> weights;
    std::vector<std::vector<int>> pieces;
    pieces.reserve(suits.size());
    for (int suit : suits) {
        pieces.push_back(TplSuit::GetEquipments(suit));
        // Entries start at 0 so that the pass below can tell a piece that got a bonus from one
        // still waiting for its base weight.
        for (int p : pieces.back()) weights[p] = 0;
    }
    int total = 0;
    for (const auto& set : pieces) {
        for (int p : set) {
            const bool isMaxed = maxed(p);
            if (!Contains(held, p)) {
                const std::vector<int> others = TplSuit::GetOtherEquips(p);
                int k = 0;
                for (int o : others) k += Contains(held, o) ? 1 : 0;
                if (others.size() == 1) {
                    if (!isMaxed && k == 1) {
                        weights[p] = AmendWeight;
                        total += AmendWeight;
                    }
                } else if (!isMaxed && k == 1) {
                    weights[p] = 7;
                    total += 7;
                } else if (!isMaxed && k == 2) {
                    weights[p] = 15;
                    total += 15;
                }
            }
            // Reached by held pieces below the top level and by missing ones without a bonus; with
            // nothing held, every candidate weighs 1.
            if (!isMaxed && weights[p] == 0) {
                weights[p] = 1;
                total += 1;
            }
        }
    }
    // A draw over no weight still takes its sample from the caller's generator.
    int r = generator || total > 0 ? QTool::RandomNext(generator, 0, total) : 0;
    // Each weight is taken off the sample until the rest falls inside one. With weights 1, 7 and
    // 7, a sample of 8 becomes 7, then 0, and picks the third piece. With a total of 0 nothing
    // matches and the result is empty.
    for (const auto& [piece, weight] : weights) {
        if (r < weight) return piece;
        r -= weight;
    }
    return std::nullopt;
}

// All picks share one generator. Picks are not counted as held, so they do not shift the weights,
// and only the comparison with earlier picks keeps the ids different. It is all or nothing: when
// the redraws run out, the pieces found so far are dropped.
std::vector<int> MapEquipGenMng::RangeEquip(int count, std::int64_t seed, eEquipmentType equipType) {
    SeededRandom g = QTool::GetRandom(seed);
    std::vector<int> result;
    if (count <= 0) return result;
    int retries = 0;
    for (int i = 0; i < count; ++i) {
        std::optional<int> p = RangeEquip(&g, equipType);
        // A draw that finds nothing is drawn again like a piece already found, within the same bound.
        while ((!p || Contains(result, *p)) && retries <= kMaxRetries) {
            p = RangeEquip(&g, equipType);
            ++retries;
        }
        // No further different piece.
        if (!p || retries > kMaxRetries) return {};
        result.push_back(*p);
    }
    return result;
}

// The level and seed arguments count only for a piece not yet held; an upgrade follows the held
// piece's level and keeps its copied seed.
std::shared_ptr<IMapEquipPiece> MapEquipGenMng::SpawnEquip(int suit, eEquipPos slot, int level, std::int64_t seed) {
    auto suitTpl = TplTool::FindTpl<TplSuit>(eTplType::Suit, suit);
    const int item = suitTpl ? suitTpl->TranSlot(slot) : 0;
    if (item == 0 || !TplTool::FindTpl<TplItem>(eTplType::Item, item)) return nullptr;
    auto& hooks = MapHooks();
    if (auto held = hooks.GetEquip(item)) {
        // The upgrade of the held piece: one level's gain over it.
        auto piece = held->Copy();
        if (!piece) return nullptr;
        // Replaying the levels resets level and stats, so it has to come before the level of 1 and
        // the differences are written. If the held piece has 40 hp and one level more gives 55,
        // the result is a level 1 piece with 15 hp.
        piece->SetStarLevel(held->GetLevel() + 1);
        piece->SetLevel(1);
        piece->SetInfo(std::max(0, piece->hp() - held->hp()), std::max(0, piece->atk() - held->atk()),
                       std::max(0, piece->ap() - held->ap()), std::max(0, piece->def() - held->def()));
        return piece;
    }
    auto piece = hooks.NewEquip(item, seed);
    if (!piece) {
        Engine::Log::Error("MapEquipGenMng: no equipment piece could be made for item " + std::to_string(item));
        return nullptr;
    }
    piece->SetPropsTpl(slot).SetSuitTpl(suit).SetStarLevel(level);
    return piece;
}

std::shared_ptr<IMapEquipPiece> MapEquipGenMng::SpawnEquip(int pieceId, std::int64_t seed) {
    if (pieceId < 1) {
        Engine::Log::Error("MapEquipGenMng: no equipment piece " + std::to_string(pieceId));
        return nullptr;
    }
    if (TplTool::Instance().HasKind(eTplType::Suit))
        for (const auto& suit : TplTool::GetTpls<TplSuit>(eTplType::Suit)) {
            // The first suit that has the piece in a slot decides; an id found in no suit ends at
            // the helmet of suit 1.
            const eEquipPos slot = suit->GetSlot(pieceId);
            if (slot != eEquipPos::None) return SpawnEquip(suit->id, slot, GetEquipLevel(), seed);
        }
    return SpawnEquip(1, eEquipPos::Helmet, GetEquipLevel(), seed);
}

int MapEquipGenMng::GetEquip(int suit, eEquipPos slot) {
    auto suitTpl = TplTool::FindTpl<TplSuit>(eTplType::Suit, suit);
    if (!suitTpl) {
        Engine::Log::Error("MapEquipGenMng: no suit " + std::to_string(suit));
        return -1;
    }
    const int item = suitTpl->TranSlot(slot);
    return item != 0 && TplTool::FindTpl<TplItem>(eTplType::Item, item) ? item : -1;
}

// ---- food ------------------------------------------------------------------------------------------

void MapFoodGenMng::Init() {
    _dicAllFod.Clear();
    _listAllId.clear();
    // Each pair is an item id and its power. The shop price follows from the power, so 2, 5 and 10
    // cost 30, 75 and 150 gold.
    for (const auto& [id, power] : {std::pair{7, 2}, std::pair{8, 5}, std::pair{9, 10}})
        _dicAllFod.Set(id, std::make_shared<const Food>(id, power));
    for (const auto& kv : _dicAllFod) _listAllId.push_back(kv.first);
}

int MapFoodGenMng::RangeFood(SeededRandom* generator) {
    if (_listAllId.empty()) {
        Engine::Log::Error("MapFoodGenMng: the food table is not set up");
        return 0;
    }
    // The bound matches the three rows set in Init and has to change with them; the clamp keeps
    // the index inside the list.
    const int i = QTool::RandomNext(generator, 0, 3);
    return _listAllId[static_cast<size_t>(std::clamp(i, 0, static_cast<int>(_listAllId.size()) - 1))];
}

std::shared_ptr<const Food> MapFoodGenMng::GetFood(int id) const {
    if (const auto* food = _dicAllFod.Find(id)) return *food;
    Engine::Log::Error(I18n::GetText("没有id为: ") + std::to_string(id) + I18n::GetText("的食物"));
    return nullptr;
}

}  // namespace Velmora
