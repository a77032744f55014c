// The goods records: any good by id and count, runes and reform stones, avatars as goods, and the weapon
// record with its run rules.
#include <cmath>
#include <algorithm>
#include <cstdlib>

#include "core/Numerics.h"
#include "core/QTool.h"
#include "player/GamePlayerMng.h"
#include "player/GoodServices.h"
#include "player/PlayerRecords.h"
#include "templates/TplAvatar.h"
#include "templates/TplCard.h"
#include "templates/TplHero.h"
#include "templates/TplHeroGrowth.h"
#include "templates/TplItem.h"
#include "templates/TplRobot.h"
#include "templates/TplTool.h"
#include "templates/TplWeapon.h"
#include "text/I18n.h"

namespace Velmora {

// ---- hooks ---------------------------------------------------------------------------------------

namespace {
// Gives WeaponRun an answer that returns a default-built state, so the weapon rules can call the
// hook without testing it first. With zero counts and false flags, the deck-based words 11 to 16
// add nothing.
void FillGoodDefaults(GoodServices& s) {
    s.WeaponRun = [] { return WeaponRunState{}; };
}
// A function-local static, so the defaults are in place before the first caller gets the
// reference, even when that caller runs during static initialisation.
GoodServices& GoodSlot() {
    static GoodServices s = [] {
        GoodServices d;
        FillGoodDefaults(d);
        return d;
    }();
    return s;
}
}  // namespace

GoodServices& GoodHooks() { return GoodSlot(); }
// Refills the same object instead of replacing it, so references taken earlier from GoodHooks()
// stay valid and see the defaults.
void ResetGoodServices() { FillGoodDefaults(GoodSlot()); }
namespace {
// Passes functions, not the slot itself; the slot is built when one of them first runs.
const Hooks::Owner<GoodServices> kGoodHooks{&GoodHooks, &FillGoodDefaults, &ResetGoodServices};

SpriteRef ItemSprite(int id) { return {AB::UnlessLoginSpriteItem, std::to_string(id)}; }
}  // namespace

// ---- JsonItemModel -------------------------------------------------------------------------------

std::shared_ptr<const TplItem> JsonItemModel::LookUp(int itemId) const {
    // A miss is not kept: a row loaded later is found on the next call.
    if (tpl_ && tpl_->id == itemId) return tpl_;
    // tpl_ holds a single row and is checked by that row's own id. When Tid changes, or a derived
    // record asks for another id, the old row is replaced and not returned by mistake.
    tpl_ = TplTool::FindTpl<TplItem>(eTplType::Item, itemId);
    return tpl_;
}

std::shared_ptr<const TplItem> JsonItemModel::Tpl() const { return LookUp(Tid); }

// A good without an item row counts as a Card. GetTplCard then still tries Tid - CardAdd in the
// card table, and GetIcon answers with that card's icon or an empty sprite, not with an item
// sprite.
int JsonItemModel::GetGoodType() const {
    auto t = Tpl();
    return t ? t->type : static_cast<int>(eGoodType::Card);
}
int JsonItemModel::GetGoodExhibit() const {
    auto t = Tpl();
    return t ? t->exhibit : 0;
}
int JsonItemModel::GetGoodSorting() const {
    auto t = Tpl();
    return t ? t->sorting : 0;
}
int JsonItemModel::GetGoodQuality() const {
    auto t = Tpl();
    return t ? static_cast<int>(t->quality) : static_cast<int>(eFiveQuationType::Blue);
}
std::string JsonItemModel::GetDesc() const {
    auto t = Tpl();
    return t ? t->desc : std::string();
}
std::string JsonItemModel::GetGoodName() const {
    auto t = Tpl();
    return t ? t->GetName() : std::string();
}
// A non-empty strNum is shown in place of the count. OpNum changes only Num, so such a text stays
// as it was set.
std::string JsonItemModel::GetGoodNum() const { return strNum.empty() ? std::to_string(Num) : strNum; }

// n is signed and is added to the count, so a negative n takes goods away. The sum is formed in 64
// bits to keep the addition itself from overflowing.
void JsonItemModel::OpNum(int n) { Num = static_cast<int>(static_cast<int64_t>(Num) + n); }

bool JsonItemModel::IsOnDream() const {
    auto t = Tpl();
    return t && (t->type == static_cast<int>(eGoodType::DreamEquip) || t->type == static_cast<int>(eGoodType::DreamItem));
}

// Each of these good types places heroes in its own id range. Taking off the range's offset gives
// the HeroInfo id: a Hero good with Tid HeroAdd + 7 is hero 7. Other types answer null before any
// table is read.
std::shared_ptr<const TplHero> JsonItemModel::GetTplHero() const {
    int offset = 0;
    switch (static_cast<eGoodType>(GetGoodType())) {
        case eGoodType::HeroItem: offset = TplHero::HeroItemAdd; break;
        case eGoodType::Hero: offset = TplHero::HeroAdd; break;
        case eGoodType::JueXingSKill: offset = TplHero::JueXian; break;
        case eGoodType::JueXingSKillItem: offset = TplHero::JueXianItem; break;
        default: return nullptr;
    }
    return TplTool::FindTpl<TplHero>(eTplType::HeroInfo, Tid - offset);
}

// Works like GetTplHero with the card ranges. A good without an item row also gets here as type
// Card, so null can mean either a type that is no card or an id that has no card row.
std::shared_ptr<const TplCard> JsonItemModel::GetTplCard() const {
    int offset = 0;
    switch (static_cast<eGoodType>(GetGoodType())) {
        case eGoodType::CardItem: offset = TplCard::CardItemAdd; break;
        case eGoodType::Card: offset = TplCard::CardAdd; break;
        case eGoodType::DarkCard: offset = TplCard::CardDarkItemAdd; break;
        default: return nullptr;
    }
    return TplTool::FindTpl<TplCard>(eTplType::CardInfo, Tid - offset);
}

// The type is tested first because the subtraction means something only for ids in the weapon item
// range; another good's id could land on an unrelated weapon.
std::shared_ptr<const TplWeapon> JsonItemModel::GetTplWeapon() const {
    if (GetGoodType() != static_cast<int>(eGoodType::WeaponItem)) return nullptr;
    return TplTool::FindTpl<TplWeapon>(eTplType::Weapon, Tid - TplWeapon::WeaponItemAdd);
}

// The table's presence is checked before TplRobotEquip is asked. The row id is the distance from
// 31000, so Tid 31005 asks for row 5.
std::shared_ptr<const TplRobotEquip> JsonItemModel::GetTplRobot() const {
    if (GetGoodType() != static_cast<int>(eGoodType::RobotEquip)) return nullptr;
    if (!TplTool::Instance().HasKind(eTplType::RobotEquip)) return nullptr;
    return TplRobotEquip::GetTpl(Tid - 31000);
}

// Accepts both forms of an avatar id: one above AvatarAdd is shifted down, one at or below it is
// used as it stands. AvatarAdd + 3 and plain 3 therefore reach the same row.
std::shared_ptr<const TplAvatar> JsonItemModel::GetTplAvatar() const {
    if (GetGoodType() != static_cast<int>(eGoodType::Avatar)) return nullptr;
    if (!TplTool::Instance().HasKind(eTplType::Avatar)) return nullptr;
    return TplAvatar::GetTpl(Tid > AvatarAdd ? Tid - AvatarAdd : Tid);
}

// Only qualities 5 and 4 have a background of their own; every other value, low or out of range,
// takes the third one.
SpriteRef JsonItemModel::GetHeroBg() const {
    const int q = GetGoodQuality();
    return {AB::UnlessLoginSpriteCommon, q == 5 ? "herosuipian5" : q == 4 ? "herosuipian4" : "herosuipian3"};
}

// Ids that share art fold onto one sprite id. From 401 to 500 the art repeats every 25 ids, so 430
// gives 401 + 29 % 25 = 405; from 501 to 520 it repeats every 5, so 507 gives 502. The two large
// ranges use one sprite each, with 200000 itself in the lower range. Other ids pass through
// unchanged.
int JsonItemModel::FoldIconId(int id) {
    if (id >= 401 && id <= 500) return 401 + (id - 401) % 25;
    if (id >= 501 && id <= 520) return 501 + (id - 501) % 5;
    if (id >= 100000 && id <= 200000) return 100000;
    if (id > 200000 && id <= 300000) return 200000;
    return id;
}

// The type picks the table that owns the art. Types with such a table answer an empty sprite when
// their row is missing and do not fall through to the item sprite at the end.
SpriteRef JsonItemModel::GetIcon() const {
    auto row = Tpl();
    switch (static_cast<eGoodType>(GetGoodType())) {
        case eGoodType::HeroItem:
        case eGoodType::Hero: {
            auto hero = GetTplHero();
            return hero ? hero->GetIcon() : SpriteRef{};
        }
        case eGoodType::CardItem:
        case eGoodType::Card:
        case eGoodType::DarkCard: {
            auto card = GetTplCard();
            return card ? card->GetIcon() : SpriteRef{};
        }
        case eGoodType::HeroSkin:
        // Both types look up a skin by the item row's own id, with no offset taken off.
        case eGoodType::JueXingSKill: {
            if (!row || !TplTool::Instance().HasKind(eTplType::HeroSkin)) return {};
            auto skin = TplHeroSkin::GetTpl(row->id);
            return skin ? skin->GetIcon() : SpriteRef{};
        }
        case eGoodType::Avatar: {
            if (!row || !TplTool::Instance().HasKind(eTplType::Avatar)) return {};
            auto avatar = TplAvatar::GetTpl(row->id - AvatarAdd);
            return avatar ? avatar->GetIcon() : SpriteRef{};
        }
        case eGoodType::JueXingSKillItem:
            // Every id but JueXianItem itself names its sprite by Tid - 1000; that one id leaves
            // the switch and takes the item sprite below.
            if (Tid != TplHero::JueXianItem) return {AB::DreamAndGameSpriteHeroFang, std::to_string(Tid - 1000)};
            break;
        default: break;
    }
    return ItemSprite(FoldIconId(row ? row->id : Tid));
}

// Cards and heroes take the index from their own template, and 1 if it is missing. DarkCard has no
// case here, though GetIcon treats it as a card, so it uses the item row's quality.
int JsonItemModel::GetBgIndex() const {
    switch (static_cast<eGoodType>(GetGoodType())) {
        case eGoodType::CardItem:
        case eGoodType::Card: {
            auto card = GetTplCard();
            return card ? card->GetBgIndex() : 1;
        }
        case eGoodType::HeroItem:
        case eGoodType::Hero: {
            auto hero = GetTplHero();
            return hero ? hero->GetBgIndex() : 1;
        }
        default: {
            auto t = Tpl();
            return t ? static_cast<int>(t->quality) : 1;
        }
    }
}

// ---- runes, reform stones, avatars ---------------------------------------------------------------

std::shared_ptr<const TplItem> RuneModel::Tpl() const { return LookUp(ItemAdd + WeaponId); }
// The sprite name comes straight from the id, so a rune has an icon even when its item row is not
// found, and FoldIconId is not applied.
SpriteRef RuneModel::GetIcon() const { return ItemSprite(ItemAdd + WeaponId); }

// Entries are pairs of word id and quality; an entry of any other size is skipped. When a word is
// listed twice the higher quality wins: {74,1} and {74,3} answer 3. The result -1 means the rune
// lacks the word, which callers must tell apart from quality 0.
int RuneModel::getRuneWordQua(int _id) const {
    int best = -1;
    for (const auto& entry : RuneWordsList)
        if (entry.size() == 2 && entry[0] == _id && entry[1] > best) best = entry[1];
    return best;
}

std::shared_ptr<const TplItem> RuneReformStoneModel::Tpl() const { return LookUp(getTidInfo()); }
SpriteRef RuneReformStoneModel::GetIcon() const { return ItemSprite(getTidInfo()); }

SpriteRef JsonAvatarModel::GetIcon() const {
    auto t = tplAvatar();
    return t ? t->GetIcon() : SpriteRef{};
}
// An avatar without an avatar row still gets the item row's name, while GetIcon above answers an
// empty sprite in that case.
std::string JsonAvatarModel::GetGoodName() const {
    if (auto t = tplAvatar()) return t->GetGoodName();
    return JsonItemModel::GetGoodName();
}

// ---- JsonWeaponModel -----------------------------------------------------------------------------

namespace {
// Weapon ids with rules of their own: 1 can shorten its cooldown through word 39, 6 adds GetMacCd
// to defence, and 13 adds it to attack.
constexpr int kYiTian = 1;
constexpr int kShenHuo = 6;
constexpr int kLuoRi = 13;
constexpr int kMpIsApPower = 4;
}  // namespace

// Tid is the weapon table's own id here, without the WeaponItemAdd offset that a weapon item
// carries. The row is looked up on each call and not kept.
std::shared_ptr<const TplWeapon> JsonWeaponModel::GetTpl() const {
    return TplTool::FindTpl<TplWeapon>(eTplType::Weapon, Tid);
}

// Compared with >= so that a star above the cap also counts as full.
bool JsonWeaponModel::IsFull() const { return Star >= TplWeapon::MaxStar; }

// With set the value replaces the cooldown, otherwise it is added and may be negative. The result
// stays between 0 and INT32_MAX: a cooldown of 2 changed by -5 ends at 0.
void JsonWeaponModel::ChangeWeaponCd(int cd, bool set) {
    const int64_t v = set ? cd : static_cast<int64_t>(curCdCool) + cd;
    curCdCool = v < 1 ? 0 : static_cast<int>(std::min<int64_t>(v, INT32_MAX));
}

// Follows the same rule as ChangeWeaponCd, so durability never goes below 0 through this method,
// also when a negative value is set.
void JsonWeaponModel::ChangeDurability(int value, bool set) {
    const int64_t v = set ? value : static_cast<int64_t>(Durability) + value;
    Durability = v < 1 ? 0 : static_cast<int>(std::min<int64_t>(v, INT32_MAX));
}

// A star of 0, no durability left, a running cooldown or a weapon without a use button each block
// use on their own; a missing row does too.
bool JsonWeaponModel::CanUse() const {
    auto t = GetTpl();
    return t && t->IsBtnUse() && !HaveCd() && GetDurability() > 0 && Star > 0;
}

// Takes over the other record's progress but leaves this record's Tid, curCdCool and useTimes
// alone. Durability goes through ChangeDurability so that the lower bound of 0 also holds for
// copied values.
void JsonWeaponModel::UpdateInfo(const JsonWeaponModel& other) {
    Star = other.GetStar();
    ChangeDurability(other.GetDurability(), true);
    LastTime = other.LastTime;
    Runes = other.Runes;
}

std::string JsonWeaponModel::GetName() const {
    auto t = GetTpl();
    return t ? t->name : std::string();
}

// The pointer leads into the template row, and this method keeps no hold on that row once it
// returns. Use it at once and do not store it; null means there is no row.
const std::vector<int>* JsonWeaponModel::GetOre() const {
    auto t = GetTpl();
    return t ? &t->ore : nullptr;
}

SpriteRef JsonWeaponModel::GetNormalIcon() const {
    auto t = GetTpl();
    return t ? t->GetNormalIcon() : SpriteRef{};
}
SpriteRef JsonWeaponModel::GetItemIcon() const {
    auto t = GetTpl();
    return t ? t->GetItemIcon() : SpriteRef{};
}

// Slots are resolved by id to the runes the player holds. Empty slots and ids the player lacks are
// left out, so positions in the result do not match slot numbers.
PtrList<RuneModel> JsonWeaponModel::GetRealRunes() const {
    PtrList<RuneModel> out;
    for (const auto& slot : Runes)
        if (slot)
            if (auto rune = GamePlayerMng::Instance().GetRuneById(slot->id)) out.push_back(rune);
    return out;
}

// Reads the player's full rune when there is one and otherwise the slot's own copy, so a rune that
// GetRealRunes would drop still counts here. The best quality over all slots is returned, or -1 if
// no rune has the word.
int JsonWeaponModel::getRuneWordQua(int _runeId) const {
    int best = -1;
    const auto& held = GamePlayerMng::Instance();
    for (const auto& slot : Runes) {
        if (!slot) continue;
        auto full = held.GetRuneById(slot->id);
        const RuneModel& rune = full ? *full : *slot;
        best = std::max(best, rune.getRuneWordQua(_runeId));
    }
    return best;
}

// Only the best quality counts; the same word on two runes is not added up. A word not held
// answers 0, which lets the stat methods add the result without a test.
float JsonWeaponModel::getRuneWordValue1(int _runeId) const {
    const int q = getRuneWordQua(_runeId);
    return q == -1 ? 0.0f : TplRuneWords::GetValue1(_runeId, q);
}

int JsonWeaponModel::getRuneWordValue2(int _runeId) const {
    const int q = getRuneWordQua(_runeId);
    return q == -1 ? 0 : TplRuneWords::GetValue2(_runeId, q);
}

float JsonWeaponModel::GetWeaponValueFloat() const {
    auto t = GetTpl();
    if (!t) return 0.0f;
    return t->GetValue(Star);
}

// The star value is cut to a whole number before the run's changes are applied, so 3.8 starts as
// 3.
int JsonWeaponModel::GetMacCd() const {
    if (!GetTpl()) return 0;
    return WeaponExtraCd(static_cast<int>(GetWeaponValueFloat()));
}

// The order of the steps matters: word 74 replaces the base, then the run's addition goes on top,
// and weapon 1 takes its cut from that total.
int JsonWeaponModel::WeaponExtraCd(int _Cd) const {
    if (!GetTpl()) return 0;
    int64_t cd = _Cd;
    if (cd >= 1 && haveRunWord(74)) {
        const int n = static_cast<int>(getRuneWordValue1(74));
        // The cooldown grows by 1 for every n uses: with n = 3 it is 1 for useTimes 0 to 2 and 3
        // at useTimes 7. An n below 1 would divide by zero, so it gives a flat 1.
        cd = n >= 1 ? useTimes / n + 1 : 1;
    }
    const WeaponRunState run = GoodHooks().WeaponRun();
    int extra = QTool::FloatCelling(run.affixCd);
    // The peak blessing stands in only when the affix gives 0; the two are never added together.
    if (extra == 0) extra = run.peakBlessCd;
    cd += extra;
    if (Tid == kYiTian) {
        const int n = static_cast<int>(getRuneWordValue1(39));
        if (n >= 1 && run.onDreaming) {
            // Each full group of n cards takes the word's second value off once. With n = 5, a
            // second value of 1 and 23 cards, the cut is 4. The result is held at 0 in this branch
            // only.
            cd -= static_cast<int64_t>(getRuneWordValue2(39)) * (run.cardCount / n);
            if (cd < 1) cd = 0;
        }
    }
    return static_cast<int>(std::clamp<int64_t>(cd, INT32_MIN, INT32_MAX));
}

namespace {
// Base plus growth per star above 1; the base alone at star 0. A star from the server is not trusted to be
// small: the sum saturates instead of overflowing.
int AtStar(int base, int level, int star) {
    // Star 1 gives the base as well, since growth starts at star 2: base 10 with level 3 is 19 at
    // star 4.
    if (star < 1) return base;
    const int64_t v = static_cast<int64_t>(base) + static_cast<int64_t>(level) * (static_cast<int64_t>(star) - 1);
    return static_cast<int>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}
}  // namespace

int JsonWeaponModel::GetHp() const {
    auto t = GetTpl();
    if (!t) return 0;
    int v = AtStar(t->hp, t->hpLevel, Star);
    // The run's state is read only for a word the weapon holds (most hold none); reading it changes nothing.
    const int w12 = static_cast<int>(getRuneWordValue1(12));
    if (w12 > 0 && GoodHooks().WeaponRun().allCardHaveLevel) v += w12;
    const int w15 = static_cast<int>(getRuneWordValue1(15));
    // The first value is a threshold and the second the bonus. The test is strict: with a
    // threshold of 20, a deck of 21 cards gets the bonus and one of 20 does not.
    if (w15 > 0 && w15 < GoodHooks().WeaponRun().allCards) v += getRuneWordValue2(15);
    return v;
}

int JsonWeaponModel::GetLan(bool _IsQiZong) const {
    auto t = GetTpl();
    if (!t) return 0;
    int v = AtStar(t->ap, t->apLevel, Star);
    // Added before the factor below, so word 3 is multiplied too: 5 plus 1 gives 6, or 24 when
    // _IsQiZong is set.
    v += static_cast<int>(getRuneWordValue1(3));
    if (_IsQiZong) v *= kMpIsApPower;
    return v;
}

int JsonWeaponModel::GetAtk() const {
    auto t = GetTpl();
    if (!t) return 0;
    int v = AtStar(t->atk, t->atkLevel, Star);
    // Uses the cooldown as the run leaves it now, so an affix or blessing that lengthens it also
    // raises this weapon's attack.
    if (Tid == kLuoRi) v += GetMacCd();
    v += static_cast<int>(getRuneWordValue1(1));
    // As in GetHp: the run's state only for a word held.
    const int w11 = static_cast<int>(getRuneWordValue1(11));
    if (w11 >= 1 && GoodHooks().WeaponRun().allCardHaveLevel) v += w11;
    const int w14 = static_cast<int>(getRuneWordValue1(14));
    // Word 14 measures cardCount, while words 15 and 16 measure allCards; the two counts are
    // separate fields of the run state.
    if (w14 > 0 && w14 < GoodHooks().WeaponRun().cardCount) v += getRuneWordValue2(14);
    return v;
}

int JsonWeaponModel::GetDef() const {
    auto t = GetTpl();
    if (!t) return 0;
    int v = AtStar(t->def, t->defLevel, Star);
    if (Tid == kShenHuo) v += GetMacCd();
    v += static_cast<int>(getRuneWordValue1(2));
    // As in GetHp: the run's state only for a word held.
    const int w13 = static_cast<int>(getRuneWordValue1(13));
    if (w13 >= 1 && GoodHooks().WeaponRun().allCardHaveLevel) v += w13;
    // This word's threshold is its own second value.
    const int w16 = getRuneWordValue2(16);
    // The same number is also the bonus: a value of 20 adds 20 once the deck has at least 21
    // cards.
    if (w16 > 0 && w16 < GoodHooks().WeaponRun().allCards) v += w16;
    return v;
}

// Gold and food grow with the star alone; no rune word or run state enters.
int JsonWeaponModel::GetGold() const {
    auto t = GetTpl();
    return t ? AtStar(t->gold, t->goldLevel, Star) : 0;
}

int JsonWeaponModel::GetFood() const {
    auto t = GetTpl();
    return t ? AtStar(t->food, t->foodLevel, Star) : 0;
}

// Codes 2 and 7 are the same stat in two units, 7 being the multiplied one. An unknown code
// answers 0.
int JsonWeaponModel::GetProperty(int _Pro) const {
    switch (_Pro) {
        case 1: return GetHp();
        case 2: return GetLan(false);
        case 3: return GetAtk();
        case 4: return GetDef();
        case 5: return GetFood();
        case 6: return GetGold();
        case 7: return GetLan(true);
        default: return 0;
    }
}

std::string JsonWeaponModel::GetBattingDesc() const {
    auto t = GetTpl();
    if (!t) return {};
    std::string value;
    // A weapon with a use button shows its present cooldown, run changes included; any other shows
    // its star value.
    if (t->IsBtnUse()) {
        value = std::to_string(GetMacCd());
    } else {
        const float v = GetWeaponValueFloat();
        const std::string text = FloatText(v);
        // Whether the value is whole is judged from its text: 3 is shown as it is, while 0.25 has
        // a decimal point and is shown multiplied by 100 with a percent sign.
        const bool whole = !text.empty() && text.find_first_not_of("-0123456789") == std::string::npos;
        value = whole ? text : FloatText(v * 100.0f) + "%";
    }
    std::string desc = t->skillDesc;
    const std::string key = "[value]";
    // The search goes on behind the inserted value, so every placeholder is filled and the
    // inserted text is never searched again.
    for (size_t at = desc.find(key); at != std::string::npos; at = desc.find(key, at + value.size()))
        desc.replace(at, key.size(), value);
    return QTool::ChangeStrColor(t->name + ":", "#BC0303FF") + desc;
}

// Builds a list first and lays it out last, since stats that are not positive are left out and the
// later ones must move up to keep two entries on each line.
std::string JsonWeaponModel::GetInfoDesc(bool _IsMp) const {
    std::vector<std::string> entries;
    entries.push_back(I18n::GetText("星级: ") + std::to_string(Star));
    entries.push_back(I18n::GetText("耐久: ") + std::to_string(GetDurability()));
    if (const int hp = GetHp(); hp > 0) entries.push_back(I18n::GetText("气血+") + std::to_string(hp));
    if (const int lan = GetLan(false); lan > 0)
        entries.push_back(_IsMp ? I18n::GetText("真气+") + std::to_string(lan * kMpIsApPower)
                                : I18n::GetText("怒气+") + std::to_string(lan));
    const std::pair<const char*, int> rest[] = {
        {"攻力+", GetAtk()}, {"防力+", GetDef()}, {"铜钱+", GetGold()}, {"食物+", GetFood()}};
    for (const auto& [label, v] : rest)
        if (v > 0) entries.push_back(I18n::GetText(label) + std::to_string(v));
    std::string out;
    // Even positions end with a gap and odd ones with a line break, so an odd number of entries
    // leaves trailing spaces and no final break.
    for (size_t i = 0; i < entries.size(); ++i) out += entries[i] + (i % 2 == 0 ? "      " : "\r\n");
    return out;
}

}  // namespace Velmora
