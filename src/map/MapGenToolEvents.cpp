// The events and battles on the nodes of a floor.
#include <algorithm>
#include <array>

#include "core/BlockPool.h"
#include "core/QTool.h"
#include "core/SeededRandom.h"
#include "engine/Log.h"
#include "map/MapEventGenMng.h"
#include "map/MapGenTool.h"
#include "map/MapServices.h"
#include "map/MapTplRows.h"
#include "templates/TplDream.h"
#include "templates/TplItem.h"
#include "templates/TplMap.h"
#include "templates/TplTool.h"

namespace Velmora {

eMapEventType MapGenTool::GetSpecialEvent(int dreamlandId) {
    switch (dreamlandId) {
        case 2: return eMapEventType::IceHouse;
        case 3: return eMapEventType::WaterHouse;
        case 4: return eMapEventType::Bonfire;
        case 5: return eMapEventType::Binghuolian;
        case 6: return eMapEventType::Shoucangjia;
        case 7: return eMapEventType::Heishang;
        // None makes DealSpecialInfo give the node kept for the special event back to the weighted
        // draw.
        default: return eMapEventType::None;
    }
}

void MapGenTool::SetMapBaseEventInfo() {
    // The picks are indexes into this list, so it must not change between DealSpecialInfo and
    // RangePowerInfo. With 19 valid cells it holds 17 nodes.
    std::vector<MapItemPtr> eligible;
    eligible.reserve(dicCur.Count());
    for (const auto& [pos, node] : dicCur)
        if (node->Valid && node != startPointData && node != endPointData) eligible.push_back(node);
    auto g = GetRange();
    if (!g) return;
    // Both calls draw from the same generator, so an extra draw in the first shifts every event
    // drawn in the second.
    const std::vector<int> picks = DealSpecialInfo(eligible, &*g);
    RangePowerInfo(picks, eligible, &*g);
    // This must come before SetMapBattleEvent, which picks the opponent by Type: a changed node
    // then gets a hero instead of a minion group.
    if (noFighting)
        for (const auto& [pos, node] : dicCur)
            if (node->Valid && node->EventData && node->EventData->Type == eMapEventType::Fighting)
                node->EventData->Type = eMapEventType::RangeHero;
}

eMapEventType MapGenTool::RangeDrugAndOre(SeededRandom* g) {
    return QTool::RandomNext(g, 0, 100) % 2 == 0 ? eMapEventType::Drug : eMapEventType::Ore;
}

std::vector<int> MapGenTool::DealSpecialInfo(const std::vector<MapItemPtr>& eligible, SeededRandom* g) {
    auto& hooks = MapHooks();
    const bool holds = hooks.HaveGood(TplItem::obliShop);
    bool weapon = false;
    auto dream = dreamInfo ? dreamInfo->DreamlandInfo() : nullptr;
    if (holds) {
        // This number is drawn only when the item is held; an odd one means no weapon node.
        const int c = QTool::RandomNext(g, 0, 100);
        if (c % 2 == 0) {
            weapon = true;
            // The weapon node is dropped only when every weapon of the dreamland is owned and at
            // full stars. An empty list or a missing dreamland leaves it in.
            if (dream) {
                for (int w : dream->weapon) {
                    if (!hooks.OwnsWeapon(w)) {
                        weapon = true;
                        break;
                    }
                    weapon = !hooks.IsWeaponMaxStar(w);
                    if (weapon) break;
                }
            }
        }
    }
    const int count = weapon ? 12 : 11;
    std::vector<int> picks = QTool::RangeIntMore(static_cast<int>(eligible.size()), count, g);
    if (static_cast<int>(picks.size()) < count)
        Engine::Log::Error("MapGenTool: " + std::to_string(picks.size()) + " special nodes drawn of " +
                           std::to_string(count));

    auto& gen = MapEventGenMng::Instance();
    // When there are too few picks, the missing roles are left out and nullptr comes back, so
    // callers must check before using the event.
    auto place = [&](size_t pick, eMapEventType type) -> MapEventPtr {
        if (pick >= picks.size()) return nullptr;
        const int index = picks[pick];
        if (index < 0 || index >= static_cast<int>(eligible.size())) return nullptr;
        MapEventPtr event = gen.GetEvent(type);
        eligible[index]->SetEventData(event);
        return event;
    };
    // Each position in picks has a fixed role: 0 to 3 fights, 4 to 6 heroes, 7 to 11 the single
    // nodes below. The order of the calls matters only for the draw inside RangeDrugAndOre.
    for (size_t i = 0; i <= 3; ++i) place(i, eMapEventType::Fighting);
    for (size_t i = 4; i <= 6; ++i) place(i, eMapEventType::RangeHero);
    place(10, holds ? RangeDrugAndOre(g) : eMapEventType::Drug);
    if (weapon) place(11, eMapEventType::WeaponItem);
    // With affix 28 the hospital gives way to one more fight.
    place(7, hooks.HaveMapAffixValue(28) ? eMapEventType::Fighting : eMapEventType::Hospital);
    place(8, eMapEventType::BusinessPeople);

    const eMapEventType special = GetSpecialEvent(dream ? dream->id : 0);
    const int floor = dreamInfo ? dreamInfo->CurFloor() : 0;
    // The ice house appears on odd floors only: floor 3 has one, floor 4 does not. This stays
    // after the other place calls, because erasing entry 9 moves entries 10 and 11 down by one.
    if (special != eMapEventType::None && (special != eMapEventType::IceHouse || floor % 2 != 0)) {
        MapEventPtr event = place(9, special);
        if (event && special == eMapEventType::Bonfire) event->SetState(eMapEventState::OpenHalf);
    } else if (picks.size() > 9) {
        // No special event here: the node is drawn like the others.
        picks.erase(picks.begin() + 9);
    }
    return picks;
}

void MapGenTool::RangePowerInfo(const std::vector<int>& picks, std::vector<MapItemPtr>& eligible, SeededRandom* g) {
    // Nodes whose index is in picks already have their event; the others are gathered here and
    // replace the caller's list.
    std::vector<MapItemPtr> rest;
    rest.reserve(eligible.size());
    for (size_t i = 0; i < eligible.size(); ++i)
        if (std::find(picks.begin(), picks.end(), static_cast<int>(i)) == picks.end()) rest.push_back(eligible[i]);
    eligible = std::move(rest);
    auto& gen = MapEventGenMng::Instance();
    for (const auto& node : eligible) {
        MapEventPtr event = gen.RangeEventInfo(g, nullptr);
        // This has to be reported before the next draw, since RangeEventInfo draws again for a
        // HeTong already shown.
        if (event && event->Type == eMapEventType::HeTong) MapHooks().SetShowHeTong();
        node->SetEventData(event);
    }
    // Start and end were kept out of the eligible list and get their events here. If they are the
    // same node, the boss replaces the altar.
    if (startPointData) {
        MapEventPtr altar = gen.GetEvent(eMapEventType::Altar);
        if (altar) altar->SetState(eMapEventState::Opened);
        startPointData->SetEventData(altar);
    }
    if (endPointData) {
        MapEventPtr boss = gen.GetEvent(eMapEventType::Boss);
        if (boss) boss->SetState(eMapEventState::OpenHalf);
        endPointData->SetEventData(boss);
    }
}

void MapGenTool::initGetOneHero(SeededRandom*) {
    // The pools are built once and kept until Clear empties them.
    if (!canRangeHero.empty()) return;
    auto dream = dreamInfo ? dreamInfo->DreamlandInfo() : nullptr;
    if (!dream) {
        Engine::Log::Error("MapGenTool: the run has no dreamland template");
        return;
    }
    canRangeHero.reserve(32);
    canCanMinions.reserve(32);
    // Two numbers are a range with both ends included, so {101, 103} adds 101, 102 and 103; one
    // number is a single id, and other sizes are ignored. Repeats stay in and make a hero more
    // likely.
    for (const auto& entry : dream->randHeroes) {
        if (entry.size() == 2)
            for (int id = entry[0]; id <= entry[1]; ++id) canRangeHero.push_back(id);
        else if (entry.size() == 1)
            canRangeHero.push_back(entry[0]);
    }
    // Minion ids go in once, so overlapping ranges do not raise an id's chance: {5, 7} and {6, 8}
    // give 5, 6, 7, 8.
    auto addOnce = [this](int id) {
        if (std::find(canCanMinions.begin(), canCanMinions.end(), id) == canCanMinions.end())
            canCanMinions.push_back(id);
    };
    for (const auto& entry : dream->minions) {
        if (entry.size() == 2)
            for (int id = entry[0]; id <= entry[1]; ++id) addOnce(id);
        else if (entry.size() == 1)
            addOnce(entry[0]);
    }
}

int MapGenTool::getHero(std::vector<int>& used, const std::vector<int>& candidates, SeededRandom* g) {
    // The candidates not used yet, in order and with repeats, counted and then walked to the drawn one.
    auto unused = [&used](int id) { return std::find(used.begin(), used.end(), id) == used.end(); };
    const int available = static_cast<int>(std::count_if(candidates.begin(), candidates.end(), unused));
    // Once every candidate is used, the first one is returned without a draw and without another
    // entry in `used`.
    if (available == 0) {
        if (candidates.empty()) {
            Engine::Log::Error("MapGenTool: no hero to fight");
            return 0;
        }
        return candidates.front();
    }
    // k counts unused candidates only. With candidates 7, 8, 7, 9 and 8 used, three are left (7,
    // 7, 9), and k = 2 picks 9.
    int k = QTool::RangeInt(available, g);
    int id = 0;
    for (int c : candidates)
        if (unused(c) && k-- == 0) {
            id = c;
            break;
        }
    // A drawn id leaves the choice together with its repeats, because `unused` compares ids, not
    // places.
    used.push_back(id);
    return id;
}

std::shared_ptr<MapBattteInfo> MapGenTool::getBattleInfo(int group, int level, eMapEventType type, SeededRandom* g) {
    // The temporary pointer that owns the row lives until the full call returns, so the raw
    // pointer stays good throughout.
    return getBattleInfo(group, level, type, g, FindMapRow<TplDrop>(eTplType::Drop, level).get());
}

std::shared_ptr<MapBattteInfo> MapGenTool::getBattleInfo(int group, int level, eMapEventType type, SeededRandom* g,
                                                         const TplDrop* drop) {
    int gold = 0;
    int exp = 0;
    if (drop) {
        // With the range upside down the minimum is taken and nothing is drawn, so the generator
        // does not move on.
        if (drop->maxGold < drop->minGold) {
            Engine::Log::Warning("MapGenTool: drop " + std::to_string(level) + " has a gold range upside down");
            gold = drop->minGold;
        } else {
            gold = QTool::RandomNext(g, drop->minGold, drop->maxGold);
        }
        exp = drop->exp;
    }
    // A boss gives double experience raised by the bonus, and triple gold. Experience 25 with a
    // bonus of 0.25 makes 1.25 * 50 = 62.5 before rounding.
    if (type == eMapEventType::Boss) {
        const float bonus = MapHooks().bossAddExpNum();
        exp = QTool::FloatCelling((bonus + 1.0f) * static_cast<float>(2 * exp));
        gold = 3 * gold;
    }
    // The cut comes after the boss's tripling: 10 gold becomes 30, and a cut of 0.25 leaves 22.5
    // before rounding.
    const float cut = MapHooks().GetMapAffixValue(21);
    gold = GoldAfterCut(gold, cut);
    auto battle = std::allocate_shared<MapBattteInfo>(PoolAllocator<MapBattteInfo>{});
    battle->SetLevel(level).SetNpc(group).SetExp(exp).SetDropGold(gold).SetEventType(type);
    if (drop) {
        battle->goldMin = GoldAfterCut(drop->minGold, cut);
        battle->goldMax = GoldAfterCut(drop->maxGold, cut);
    }
    return battle;
}

const TplDrop* MapGenTool::DropRows::Of(int level) {
    // A level without a row is remembered too, so a failed lookup is not repeated. The entries
    // hold the rows, so returned pointers are good at least as long as this object.
    for (std::size_t i = 0; i < count_; ++i)
        if (rows_[i].first == level) return rows_[i].second.get();
    auto drop = FindMapRow<TplDrop>(eTplType::Drop, level);
    if (count_ < rows_.size()) {
        rows_[count_++] = {level, drop};
        return rows_[count_ - 1].second.get();
    }
    // More levels than kept: the row itself stays alive in the template table.
    return drop.get();
}

int MapGenTool::GoldAfterCut(int gold, float v) {
    // v is the share taken away; zero or less leaves the gold untouched.
    if (v > 0.0f) return QTool::FloatFloor((1.0f - v) * static_cast<float>(gold));
    return gold;
}

int MapGenTool::ExtraGoldDeal(int gold) { return GoldAfterCut(gold, MapHooks().GetMapAffixValue(21)); }

void MapGenTool::SetMapBattleEvent() {
    auto g = GetRange();
    if (!g) return;
    initGetOneHero(&*g);
    std::vector<MapItemData*> nodes;
    nodes.reserve(dicCur.Count());
    // The start has no battle, while the end stays in for its boss.
    for (const auto& [pos, node] : dicCur)
        if (node->Valid && node != startPointData) nodes.push_back(node.get());
    // Fights are handed out from the start outwards, so the nearest ones get the first levels.
    // Nodes at equal distance keep whatever order this sort gives them, and another algorithm
    // would change their levels and opponents.
    MapIntroSort(nodes, [](const MapItemData* a, const MapItemData* b) { return a->Distance < b->Distance; });

    auto floor = dreamInfo ? dreamInfo->FloorInfo() : nullptr;
    if (!floor) {
        Engine::Log::Error("MapGenTool: no floor template for floor " +
                           std::to_string(dreamInfo ? dreamInfo->CurFloor() : 0));
        return;
    }
    auto dream = dreamInfo->DreamlandInfo();
    // An empty list for the reference below to bind to when there is no dreamland.
    static const std::vector<int> none;
    const std::vector<int>& mainHeroes = dream ? dream->heroes : none;
    DropRows drops;
    auto dropOf = [&drops](int level) { return drops.Of(level); };
    // Count the fights given level1 and level2. With num1 = 3 and num2 = 2, fights 1 to 3 get
    // level1, 4 and 5 level2, the rest level3. A main hero takes the current level without using
    // up a place.
    int c1 = 0, c2 = 0;
    for (MapItemData* node : nodes) {
        const MapEventPtr& event = node->EventData;
        if (!event || !TplMapEvent::IsFighting(event->Type)) continue;
        const eMapEventType type = event->Type;
        int level;
        if (c1 < floor->num1) {
            level = floor->level1;
            if (type != eMapEventType::MainHero) ++c1;
        } else if (c2 < floor->num2) {
            level = floor->level2;
            if (type != eMapEventType::MainHero) ++c2;
        } else {
            level = floor->level3;
        }
        // A level below 1 counts as unset and falls back to level2.
        if (level < 1) level = floor->level2;

        std::shared_ptr<MapBattteInfo> battle;
        switch (type) {
            case eMapEventType::Fighting:
                if (canCanMinions.empty()) {
                    Engine::Log::Error("MapGenTool: no enemy group for a plain fight");
                    continue;
                }
                battle = getBattleInfo(canCanMinions[QTool::RangeInt(static_cast<int>(canCanMinions.size()), &*g)],
                                       level, type, &*g, dropOf(level));
                break;
            case eMapEventType::RangeHero:
            case eMapEventType::MainHero: {
                // Random and main heroes have separate lists of used ids. These are members, so a
                // hero met on an earlier floor is passed over until Clear or until the candidates
                // run out.
                const int hero = type == eMapEventType::RangeHero ? getHero(haveRangeId, canRangeHero, &*g)
                                                                  : getHero(haveMainId, mainHeroes, &*g);
                // 0 means there was no candidate at all; the event then gets no battle from this
                // step.
                if (hero == 0) continue;
                battle = getBattleInfo(hero, level, type, &*g, dropOf(level));
                break;
            }
            // The boss uses the floor's own bossLevel instead of the level worked out above.
            case eMapEventType::Boss: battle = getBattleInfo(1, floor->bossLevel, type, &*g, dropOf(floor->bossLevel)); break;
            default: break;
        }
        event->SetBattleInfo(battle);
    }
}

}  // namespace Velmora
