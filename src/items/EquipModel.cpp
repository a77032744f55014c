/*
 * Rebuilds, levels and describes a piece of run equipment. The two constructors that take a saved
 * record or another piece set seed and slot first and then call SetStarLevel, which zeroes the
 * stats and runs UpgradeLevel once per level. UpgradeLevel reads the growth row picked by the
 * slot, and the price and upgrade text use the same row. The text builders take the run's faction
 * from DreamPlayerMng, so the same piece reads differently in an mp run.
 */
#include "items/EquipModel.h"

#include <cmath>

#include "core/Numerics.h"
#include "core/QTool.h"
#include "map/MapEquipGenMng.h"
#include "run/DreamPlayerMng.h"
#include "run/RunRecords.h"
#include "templates/TplItem.h"
#include "templates/TplTool.h"
#include "text/I18n.h"

namespace Velmora {

EquipModel::EquipModel(const TplItem& row) : JsonItemModel(row.id, 1) {}

EquipModel::EquipModel(const CacheMapEquip& saved) : JsonItemModel(saved.id, 1) {
    seed = saved.seed;
    // SetStarLevel must come last: its replay uses the seed and the slot's growth row, so a level
    // set earlier would be built from the wrong inputs.
    SetSuitTpl(saved.suit).SetPropsTpl(saved.pos).SetStarLevel(saved.level);
}

std::shared_ptr<EquipModel> EquipModel::OfPiece(const IMapEquipPiece& piece) {
    CacheMapEquip saved;
    saved.id = piece.ItemId();
    saved.suit = piece.SuitId();
    saved.pos = piece.Slot();
    saved.level = piece.GetLevel();
    saved.seed = piece.Seed();
    return std::make_shared<EquipModel>(saved);
}

EquipModel::EquipModel(const EquipModel& other) : JsonItemModel(other.Tid, 1) {
    seed = other.seed;
    suit = other.suit;
    pos = other.pos;
    SetStarLevel(other.level);
}

EquipModel& EquipModel::SetSuitTpl(int _Suit) {
    suit = _Suit;
    return *this;
}

EquipModel& EquipModel::SetPropsTpl(eEquipPos _Pos) {
    pos = _Pos;
    return *this;
}

EquipModel& EquipModel::SetStarLevel(int _Level) {
    level = 0;
    hp = atk = ap = def = 0;
    // Bounded: past the top level every further call returns false.
    for (int i = 0; i < _Level && i <= maxLevel; ++i) UpgradeLevel();
    return *this;
}

// Sets the stats directly, with negatives raised to 0. They last until the next SetStarLevel,
// which zeroes them, and ToCache does not carry them.
void EquipModel::SetInfo(int _Hp, int _Atk, int _Ap, int _Def) {
    hp = std::max(0, _Hp);
    atk = std::max(0, _Atk);
    ap = std::max(0, _Ap);
    def = std::max(0, _Def);
}

std::shared_ptr<const TplEquipProp> EquipModel::GetEquipProp() const {
    // Outside the Game scene the tables may not be loaded: no row then.
    return TplTool::FindTpl<TplEquipProp>(eTplType::EquipProp, static_cast<int>(pos));
}

bool EquipModel::UpgradeLevel() {
    if (level >= maxLevel) {
        level = maxLevel;
        return false;
    }
    level += 1;
    // The row depends on the slot and not on the level, so growth is the same at each step.
    auto row = GetEquipProp();
    // The generator starts fresh from the seed at every level-up: each level makes the same two draws.
    SeededRandom random = QTool::GetRandom(seed);
    // The first draw picks the stat and the second decides the extra hp point. As both repeat at
    // each level, a piece keeps raising the same stat.
    const int a = QTool::RandomNext(&random, 0, 100);
    const float b = static_cast<float>(a) / 100.0f;
    const int d = QTool::RandomNext(&random, 0, 100);
    if (!row) return true;
    // The row's values act as upper bounds tested in order. With atk 0.3, ap 0.6 and def 0.9, a
    // draw of 45 gives 0.45 and raises ap; a draw of 95 raises none of the three.
    if (b < row->atk)
        atk += 1;
    else if (b < row->ap)
        ap += 1;
    else if (b < row->def)
        def += 1;
    // With a row hp of 10 and an even second draw, each level adds 11, so level 3 has 33.
    hp += row->hp + (d % 2 == 0 ? 1 : 0);
    return true;
}

bool EquipModel::IsMpRun() { return DreamPlayerMng::Instance().GetIsMpFaction(); }

int EquipModel::GetPlayerProperty(ePlayerProperty type) const {
    switch (type) {
        case ePlayerProperty::Hp: return hp;
        case ePlayerProperty::Ap:
        // Ap and Mp give the same answer: an ap of 3 reads as 3, or as 12 in an mp run.
        case ePlayerProperty::Mp: return IsMpRun() ? ap * DreamPlayerMng::MpIsApPower : ap;
        case ePlayerProperty::Atk: return atk;
        case ePlayerProperty::Def: return def;
        default: return 0;
    }
}

std::shared_ptr<const TplSuit> EquipModel::GetSuit() const {
    return TplTool::FindTpl<TplSuit>(eTplType::Suit, suit);
}

std::string EquipModel::GetSuitName() const {
    auto s = GetSuit();
    return s ? s->name : std::string();
}

std::string EquipModel::GetSuitDesc() const {
    auto s = GetSuit();
    return s ? s->effect : std::string();
}

int EquipModel::GetPrice() const {
    auto row = GetEquipProp();
    // Price grows linearly: level 3 at a row price of 50 gives 150. Without a row it is 0.
    return row ? level * row->price : 0;
}

CacheMapEquip EquipModel::ToCache() const {
    CacheMapEquip c;
    c.id = Tid;
    c.suit = suit;
    c.pos = pos;
    c.level = level;
    c.seed = seed;
    return c;
}

std::string EquipModel::GetGoodNum(bool _ShowLevel) const {
    std::string name = GetGoodName();
    if (_ShowLevel) name += "Lv." + std::to_string(level);
    return name;
}

std::string EquipModel::GetLanDesc() const {
    if (IsMpRun()) {
        const int mp = GetPlayerProperty(ePlayerProperty::Mp);
        return mp < 1 ? std::string() : I18n::GetText("真气: +") + std::to_string(mp);
    }
    const int v = GetPlayerProperty(ePlayerProperty::Ap);
    return v < 1 ? std::string() : I18n::GetText("怒气: +") + std::to_string(v);
}

std::string EquipModel::GetDesc() const {
    std::string out = JsonItemModel::GetDesc();
    const std::pair<const char*, int> lines[] = {{"攻击: +", atk}, {"气血: +", hp}, {"防御: +", def}};
    for (const auto& [label, v] : lines)
        if (v >= 1) out += I18n::GetText(label) + std::to_string(v) + "\r\n";
    out += GetLanDesc() + "\r\n";
    return out;
}

std::string EquipModel::GetUpgradeDesc() const {
    std::string out = JsonItemModel::GetDesc();
    auto row = GetEquipProp();
    const float rowAtk = row ? row->atk : 0.0f;
    const int rowHp = row ? row->hp : 0;
    const float rowDef = row ? row->def : 0.0f;
    const float rowAp = row ? row->ap : 0.0f;
    if (atk >= 1)
        out += I18n::GetText("攻击: +") + std::to_string(atk) + "->" + FloatText(static_cast<float>(atk) + rowAtk) + "\r\n";
    if (hp >= 1) out += I18n::GetText("气血: +") + std::to_string(hp) + "->" + std::to_string(hp + rowHp) + "\r\n";
    if (def >= 1) {
        out += I18n::GetText("防御: +") + std::to_string(def) + "->";
        // A def of 2 with a row value of 0.25 reads "2->3(25%)".
        if (rowDef > 0.0f)
            out += std::to_string(def + 1) + "(" + std::to_string(static_cast<int>(std::ceil(rowDef * 100.0f))) + "%)\r\n";
        else
            out += "\r\n";
    }
    const std::string lan = GetLanDesc();
    out += lan;
    // An empty text means the stat is below 1, so there is no value to put an arrow after.
    if (lan.empty()) return out;
    if (rowAp <= 0.0f) return out + "\r\n";
    const bool mp = IsMpRun();
    const int shown = GetPlayerProperty(mp ? ePlayerProperty::Mp : ePlayerProperty::Ap);
    // One point of ap is worth MpIsApPower in mp, so the preview steps by that: an ap of 2 reads
    // 8->12.
    out += "->" + std::to_string(shown + (mp ? DreamPlayerMng::MpIsApPower : 1)) + "(" +
           std::to_string(static_cast<int>(std::ceil(rowAp * 100.0f))) + "%)\r\n";
    return out;
}

}  // namespace Velmora
