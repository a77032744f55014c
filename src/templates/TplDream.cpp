/*
 * Answers lookups on the dreamland tables and turns their rows into asset names, reward lists and
 * display text. Lookups go through TplTool, by id or by a scan in table order, and hand out shared
 * pointers to const rows. Goal texts and counts also depend on the player, and that part is
 * fetched from TplRunHooks at call time. Some TplSuit and TplItem members sit here as well,
 * because they need dreamland rows to match suits and to name where an item comes from.
 */
#include "templates/TplDream.h"

#include <unordered_set>

#include "core/JsonRecord.h"
#include "engine/Log.h"
#include "templates/TplCard.h"
#include "templates/TplFormat.h"
#include "templates/TplHero.h"
#include "templates/TplItem.h"
#include "templates/TplMap.h"
#include "templates/TplNpc.h"
#include "templates/TplRunServices.h"
#include "templates/TplServices.h"
#include "templates/TplTool.h"

namespace Velmora {

// ---- TplDreamland --------------------------------------------------------------------------------

std::shared_ptr<const TplDreamland> TplDreamland::GetTpl(int id) {
    return TplTool::GetTpl<TplDreamland>(eTplType::Dreamland, id);
}

// Peak runs (98 and 6) and conquest runs (7) use fixed bundles whatever the row holds. The scene
// and UI names below branch on the same two tests, so a new special run type must be added to all
// three, or bundle and prefab will belong to different maps.
std::string TplDreamland::GetAssetBundleName(int runType) const {
    if (IsPeakFighting(runType)) return "dream/map/special";
    if (IsConquest(runType)) return "dream/map/jiguanmijing";
    return "dream/map/" + prefabName;
}

// In an ordinary run a prefabName of "abc" gives the scene "abcMap" here, the bundle
// "dream/map/abc" above and the UI prefab "abc" below.
std::string TplDreamland::GetScenePrefabName(int runType) const {
    if (IsPeakFighting(runType)) return "speicalMap";
    if (IsConquest(runType)) return "jiguanmijingMap";
    return prefabName + "Map";
}

std::string TplDreamland::GetUIPrefabName(int runType) const {
    if (IsPeakFighting(runType)) return "mijing";
    if (IsConquest(runType)) return "jiguanmijing";
    return prefabName;
}

std::vector<int> TplDreamland::GetSuitsByFaction(int faction) const {
    std::vector<int> out;
    auto f = static_cast<eHeroFaction>(faction);
    // The row's ids keep their order, and an id without a suit row is dropped without a message.
    for (int suitId : suits)
        if (auto suit = TplSuit::GetTpl(suitId); suit && suit->DoesFactionFit(f)) out.push_back(suitId);
    // Global suits need not be named in the row, so the whole suit table is scanned for them.
    auto holder = TplTool::Instance().GetHolder<TplSuit>(eTplType::Suit);
    if (holder)
        for (const auto& suit : holder->List())
            if (suit->IsGlobal() && suit->DoesFactionFit(f)) out.push_back(suit->id);
    return out;
}

// The result points into this row, so it is valid only while the caller keeps the row alive. Set 1
// maps stages 1 to 5 to progress4 through progress8; any other set value maps stages 1 to 4 to
// progress1 through progress4. The progress4 column thus serves both, and editing it changes both.
const std::vector<int>* TplDreamland::GetProgressReward(int stage, int set) const {
    if (set == 1) {
        switch (stage) {
            case 1: return &progress4;
            case 2: return &progress5;
            case 3: return &progress6;
            case 4: return &progress7;
            case 5: return &progress8;
            default: return nullptr;
        }
    }
    switch (stage) {
        case 1: return &progress1;
        case 2: return &progress2;
        case 3: return &progress3;
        case 4: return &progress4;
        default: return nullptr;
    }
}

// The id, name, source, suits, weapon and progress lists stay as they were. Rows from GetTpl are
// const, so the target has to be an object the caller owns.
void TplDreamland::SetInfo(const TplDreamland& other) {
    heroes = other.heroes;
    cards = other.cards;
    randHeroes = other.randHeroes;
    minions = other.minions;
    prefabName = other.prefabName;
}

// Ids come out in the order they are first met, not sorted: {{5}, {3, 6}} gives 5, 3, 4, 6. A
// range whose first id is above its last yields nothing.
std::vector<int> TplDreamland::ExpandIdRanges(const std::vector<std::vector<int>>& ranges) {
    constexpr long long kMaxRange = 100000;
    std::vector<int> out;
    std::unordered_set<int> seen;
    auto add = [&](int v) {
        if (seen.insert(v).second) out.push_back(v);
    };
    for (const auto& r : ranges) {
        if (r.size() == 1) {
            add(r[0]);
        } else if (r.size() == 2) {
            // The subtraction runs in long long because the distance between two ints can overflow
            // int. A distance of exactly 100000 still passes, so one range adds at most 100001
            // ids.
            if (static_cast<long long>(r[1]) - r[0] > kMaxRange) {
                Engine::Log::Error("id range " + std::to_string(r[0]) + "-" + std::to_string(r[1]) + " too wide, skipped");
                continue;
            }
            // The counter is wider than int so that a range ending at the largest int stops
            // instead of overflowing on the last increment.
            for (long long v = r[0]; v <= r[1]; ++v) add(static_cast<int>(v));
        }
    }
    return out;
}

const Json::FieldTable<TplDreamland>& TplDreamland::Fields() {
    using Json::Col;
    using C = TplDreamland;
    // Built on the first call and shared by later ones. The strings tie the members to the JSON
    // columns, so a column must be renamed in both places together.
    static const auto t = Json::MakeFields<C>(
        "TplDreamland", Col("id", &C::id), Col("name", &C::name), Col("source", &C::source), Col("suits", &C::suits),
        Col("heroes", &C::heroes), Col("cards", &C::cards), Col("randHeroes", &C::randHeroes),
        Col("minions", &C::minions), Col("prefabName", &C::prefabName), Col("weapon", &C::weapon),
        Col("progress1", &C::progress1), Col("progress2", &C::progress2), Col("progress3", &C::progress3),
        Col("progress4", &C::progress4), Col("progress5", &C::progress5), Col("progress6", &C::progress6),
        Col("progress7", &C::progress7), Col("progress8", &C::progress8));
    return t;
}

// ---- TplSuit members that read the run table ------------------------------------------------------

bool TplSuit::DoesDreamlandFit(int dreamlandId) const {
    // Below 7 the suit's own column decides, and it can name only one dreamland. From 7 on the
    // dreamland row lists its suits, so one suit can belong to several.
    if (dreamlandId < 7) return dreamland == dreamlandId;
    auto land = TplDreamland::GetTpl(dreamlandId);
    if (!land) return false;
    return std::find(land->suits.begin(), land->suits.end(), id) != land->suits.end();
}

// Asks DoesDreamlandFit for every suit in table order; for ids of 7 and up that costs a dreamland
// lookup and a list search per suit.
std::vector<int> TplSuit::GetDreamlandSuits(int dreamlandId) {
    std::vector<int> out;
    auto holder = TplTool::Instance().GetHolder<TplSuit>(eTplType::Suit);
    if (!holder) return out;
    for (const auto& suit : holder->List())
        if (suit->DoesDreamlandFit(dreamlandId)) out.push_back(suit->id);
    return out;
}

// ---- TplItem source lines ------------------------------------------------------------------------

std::string TplItem::GetSourceDesc() const {
    // An empty name tells the code below to leave the whole line empty instead of showing a suffix
    // alone.
    auto areaName = [](int area) -> std::string {
        auto land = TplDreamland::GetTpl(area);
        return land ? land->name : std::string();
    };
    std::string out;
    for (size_t i = 0; i < origin.size(); ++i) {
        int code = origin[i];
        std::string line;
        // Codes fall into three bands: below 51 a fixed text, 51 to 100 a reward of dreamland code
        // - 50, above 100 a drop of dreamland code - 100. So 53 and 103 both name dreamland 3,
        // with different suffixes.
        if (code < 51) {
            const char* text = nullptr;
            switch (code) {
                case 1: text = "图书馆"; break;
                case 2: text = "商城购买"; break;
                case 3: text = "武魂商店购买"; break;
                case 4: text = "秘籍商店购买"; break;
                case 5: text = "神秘商店购买"; break;
                case 6: text = "石碑参悟"; break;
                case 7: text = "丹药合成"; break;
                case 8: text = "特殊途径获得"; break;
                case 10: text = "任意幻境掉落"; break;
                case 11: text = "易容商店购买"; break;
                case 12: text = "武侠内力化形"; break;
                case 13: text = "职业历练"; break;
                case 15: text = "历练商城"; break;
                case 16: text = "门派秘境"; break;
                default: break;
            }
            if (text) line = TplText(text);
        } else if (code <= 100) {
            std::string name = areaName(code - 50);
            if (!name.empty()) line = name + TplText("英雄令奖励");
        } else {
            std::string name = areaName(code - 100);
            if (!name.empty()) line = name + TplText("掉落");
        }
        // Added even when empty, and the break depends on position alone, so three codes give two
        // breaks and a code without text shows as a blank line.
        out += line;
        if (i + 1 < origin.size()) out += "\r\n";
    }
    // This text brings its own leading break, since the loop puts none after the last entry.
    if (id == 36) out += TplText("\r\n球福袋");
    return out;
}

// ---- TplDreamlandProgress ------------------------------------------------------------------------

std::shared_ptr<const TplDreamlandProgress> TplDreamlandProgress::GetTpl(int dreamlandId, int progress) {
    // Only the local copy changes, and a row stored with progress 10 is never returned from here.
    if (progress == MaxProgress) progress = 9;
    auto holder = TplTool::Instance().GetHolder<TplDreamlandProgress>(eTplType::DreamlandProgress);
    if (!holder) return nullptr;
    for (const auto& row : holder->List())
        if (row->dreamlandId == dreamlandId && row->progress == progress) return row;
    return nullptr;
}

int TplDreamlandProgress::GetStar(int dreamlandId, int progress) {
    auto row = GetTpl(dreamlandId, progress);
    if (!row) {
        // The message shows the progress as passed, so a miss on stage 10 reports 10 although 9
        // was searched.
        Engine::Log::Error("TplDreamlandProgress: no stage " + std::to_string(progress) + " of dreamland " +
                           std::to_string(dreamlandId));
        return 0;
    }
    return row->star;
}

std::vector<std::shared_ptr<const TplDreamlandProgress>> TplDreamlandProgress::GetTpls(int dreamlandId) {
    std::vector<std::shared_ptr<const TplDreamlandProgress>> out;
    auto holder = TplTool::Instance().GetHolder<TplDreamlandProgress>(eTplType::DreamlandProgress);
    if (!holder) return out;
    for (const auto& row : holder->List())
        if (row->dreamlandId == dreamlandId) out.push_back(row);
    return out;
}

std::shared_ptr<const TplDreamlandProgress> TplDreamlandProgress::GetDreamMinProgress(int dreamlandId) {
    auto rows = GetTpls(dreamlandId);
    // No progress values are compared: this is the lowest stage only if the table lists a
    // dreamland's stages in ascending order.
    return rows.empty() ? nullptr : rows.front();
}

const Json::FieldTable<TplDreamlandProgress>& TplDreamlandProgress::Fields() {
    using Json::Col;
    using C = TplDreamlandProgress;
    // isOpen has no column, so loading through these fields leaves it at its default.
    static const auto t = Json::MakeFields<C>(
        "TplDreamlandProgress", Col("id", &C::id), Col("dreamlandId", &C::dreamlandId),
        Col("progress", &C::progress), Col("name", &C::name), Col("star", &C::star), Col("floor", &C::floor),
        Col("ap", &C::ap), Col("reward", &C::reward));
    return t;
}

// ---- TplDreamlandEvent ---------------------------------------------------------------------------

std::vector<std::shared_ptr<const TplDreamlandEvent>> TplDreamlandEvent::Rows() {
    return TplTool::FileRows<TplDreamlandEvent>(eTplType::DreamlandEvent);
}

std::vector<std::shared_ptr<const TplDreamlandEvent>> TplDreamlandEvent::GetTpls(int dreamlandId, int order) {
    // The count is asked once per goal before sorting, so the comparison works on fixed finished
    // flags.
    return GetTpls(dreamlandId, order,
                   [](const TplDreamlandEvent& g) { return TplRunHooks().GetDreamlandEventInfoByEvent(g); });
}

std::vector<std::shared_ptr<const TplDreamlandEvent>> TplDreamlandEvent::GetTplsInfo(int dreamlandId, bool special) {
    // Finished goals come first here, as with order 2 in GetTpls. A special of true keeps rows
    // whose isSpecial is exactly 1, and false keeps the rest.
    return GetTplsInfo(dreamlandId, special,
                       [](const TplDreamlandEvent& g) { return TplRunHooks().GetDreamlandEventInfoByEvent(g); });
}

std::array<int, 2> TplDreamlandEvent::GetProgress(int count) const {
    // For type 12 num is a difficulty and not an amount, so the pair only tells done from not
    // done: with num 3, a count of 2 gives 0/1 and a count of 3 gives 1/1.
    if (type == 12) return {IsFinished(count) ? 1 : 0, 1};
    return {count, num};
}

std::string TplDreamlandEvent::GetDesc(int count, bool withProgress) const {
    auto npcHeroName = [](const std::shared_ptr<const TplNpc>& npc) -> std::string {
        if (!npc) return {};
        auto hero = npc->Tpl();
        return hero ? hero->GetName() : std::string();
    };
    const std::string n = std::to_string(num);
    std::string text;
    // The type also decides how value is read: an NPC id for 1 and 9, a hero for 4, a hidden card
    // for 5, a card for 6, a map event for 14. A row that is not found shortens the text and does
    // not fail.
    switch (type) {
        case 1: text = TplText("击败") + npcHeroName(TplNpc::GetTpl(value)) + n + TplText("次"); break;
        case 2: text = TplText("通关幻境第") + n + TplText("层"); break;
        case 3: text = TplText("击败带头大哥") + n + TplText("次"); break;
        case 4: {
            text = TplText("获得隐藏武侠");
            if (auto hero = TplRunHooks().GetHeroConfig(value)) text += TplFmt::Color(hero->GetName(), "#06742BFF");
            break;
        }
        case 5: text = TplText("从") + npcHeroName(TplNpc::GetNpcByHiddenCard(value)) + TplText("获得隐藏秘籍"); break;
        case 6: {
            auto card = TplCard::GetTpl(value);
            text = card ? TplText("获得") + n + TplText("张") + card->GetName() + TplText("卡") : TplText("获得卡牌");
            break;
        }
        case 7: text = TplText("获得") + n + TplRunHooks().CommonGold(); break;
        case 8: text = TplText("获得") + n + TplRunHooks().CommonFood(); break;
        case 9: {
            text = TplText("触发") + n + TplText("次");
            if (auto npc = TplNpc::GetTpl(value)) text += npcHeroName(npc) + TplText("事件");
            break;
        }
        case 10: text = TplText("打开宝箱") + n + TplText("次"); break;
        case 11: text = TplText("搜索伤者") + n + TplText("次"); break;
        case 12: {
            auto names = TplRunHooks().MapHart();
            std::string diffName;
            if (num < 1) {
                Engine::Log::Error("TplDreamlandEvent " + std::to_string(id) + ": no difficulty " + n);
            } else if (!names.empty()) {
                // num counts from 1, so num 2 picks names[1], and a num past the end falls back to
                // the first name. The test for num < 1 has to come first, because 0 - 1 would wrap
                // to a huge index and take that fallback silently.
                size_t i = static_cast<size_t>(num - 1);
                diffName = i < names.size() ? names[i] : names[0];
            }
            text = TplText("通关") + diffName + TplText("难度");
            break;
        }
        case 13: text = TplText("获得某祭坛祝福") + n + TplText("次"); break;
        case 14: {
            text = TplText("触发") + n + TplText("次");
            if (auto ev = TplMapEvent::GetTpl(value)) text += ev->name + TplText("事件");
            break;
        }
        default: break;  // no text of its own; the progress part still follows
    }
    if (!withProgress) return text;
    // A finished goal is coloured as a whole and gets no counter, so a counter is shown only while
    // count is below num.
    if (IsFinished(count)) return TplFmt::Color(text, "#06742BFF");
    auto p = GetProgress(count);
    return text + TplFmt::Color("(" + std::to_string(p[0]) + "/" + std::to_string(p[1]) + ")", "#63200CFF");
}

const Json::FieldTable<TplDreamlandEvent>& TplDreamlandEvent::Fields() {
    using Json::Col;
    using C = TplDreamlandEvent;
    static const auto t = Json::MakeFields<C>(
        "TplDreamlandEvent", Col("id", &C::id), Col("dreamland", &C::dreamland), Col("eventId", &C::eventId),
        Col("isSpecial", &C::isSpecial), Col("type", &C::type), Col("value", &C::value), Col("num", &C::num),
        Col("point", &C::point));
    return t;
}

// ---- TplDreamlandReward --------------------------------------------------------------------------

std::vector<std::shared_ptr<const TplDreamlandReward>> TplDreamlandReward::GetTpl(int dreamlandId) {
    std::vector<std::shared_ptr<const TplDreamlandReward>> out;
    auto holder = TplTool::Instance().GetHolder<TplDreamlandReward>(eTplType::DreamlandReward);
    if (!holder) return out;
    for (const auto& row : holder->List())
        if (row->dreamland == dreamlandId) out.push_back(row);
    return out;
}

std::array<std::shared_ptr<const TplDreamlandReward>, 2> TplDreamlandReward::GetTpl(int dreamlandId, int point) {
    std::array<std::shared_ptr<const TplDreamlandReward>, 2> slots;
    auto holder = TplTool::Instance().GetHolder<TplDreamlandReward>(eTplType::DreamlandReward);
    if (!holder) return slots;
    int found = 0;
    for (const auto& row : holder->List()) {
        // Checking the type before it is used as an index keeps type - 1 within the two slots.
        if (row->dreamland != dreamlandId || row->point != point || (row->type != 1 && row->type != 2)) continue;
        slots[static_cast<size_t>(row->type - 1)] = row;
        if (++found == 2) break;
    }
    // A slot without a matching row stays null, so callers have to test each one.
    return slots;
}

const Json::FieldTable<TplDreamlandReward>& TplDreamlandReward::Fields() {
    using Json::Col;
    using C = TplDreamlandReward;
    static const auto t = Json::MakeFields<C>("TplDreamlandReward", Col("id", &C::id),
                                              Col("dreamland", &C::dreamland), Col("type", &C::type),
                                              Col("point", &C::point), Col("reward", &C::reward));
    return t;
}

}  // namespace Velmora
