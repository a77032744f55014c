/*
 * Answers what a card is, costs and does from two template rows, the card row and the general row,
 * both found through its id and status. Each row is looked up on first use and kept in the card
 * until ResetTpl drops it. The general row turns star, level flag and awakening into the effect
 * list that the type, cost and effect questions read. Cards joined by ShareLookupsWith use one
 * common block of answers, each kept with the inputs it came from and reused only while those
 * match. Rules that depend on the battle or the player are asked through CardHooks, TplHooks and
 * GamePlayerMng.
 */
#include "player/JsonCardModel.h"

#include <algorithm>
#include <charconv>

#include "core/JsonRecord.h"
#include "core/Numerics.h"
#include "core/Saturate.h"
#include "core/QTool.h"
#include "engine/Log.h"
#include "player/CardServices.h"
#include "player/GamePlayerMng.h"
#include "core/StrUtil.h"
#include "templates/TplFormat.h"
#include "templates/TplCard.h"
#include "templates/TplCardFormation.h"
#include "templates/TplGeneralCard.h"
#include "templates/TplHeroGrowth.h"
#include "templates/TplRowMemo.h"
#include "templates/TplServices.h"
#include "templates/TplTool.h"
#include "text/I18n.h"
#include "text/QLangeage.h"

namespace Velmora {

using Json::Col;

// Only cards with these ids add their extraBaseValue to damage; on any other card
// GetExtraBaseValue ignores the field.
const std::vector<int> JsonCardModel::haveExtraBaseValueId{1, 2, 10};

JsonCardModel::JsonCardModel() = default;
JsonCardModel::JsonCardModel(int _Tid, int _Star, int /*awakeningLv*/) : Tid(_Tid), Star(_Star) {}
// SetStatus on a fresh card: statuses 0 and 2 reset its (not yet looked-up) rows once.
JsonCardModel::JsonCardModel(RecordFieldsOf _From)
    : Tid(_From.card.Tid),
      Star(_From.card.Star),
      Status(_From.card.Status),
      YinYang(_From.card.YinYang),
      AwakenLv(_From.card.AwakenLv),
      tplGeneration_(_From.card.Status == 0 || _From.card.Status == 2 ? 1u : 0u),
      dicEffectTypeTo(_From.card.dicEffectTypeTo) {}

const Json::FieldTable<JsonCardModel>& JsonCardModel::Fields() {
    using T = JsonCardModel;
    // The strings are the record's column names and are independent of the member names, so a
    // member can be renamed freely but a changed string changes the record's format. The table is
    // built once.
    static const auto t = Json::MakeFields<T>(
        "JsonCardModel", Col("Tid", &T::Tid), Col("Star", &T::Star), Col("Status", &T::Status),
        Col("YinYang", &T::YinYang), Col("isPlaying", &T::isPlaying), Col("AwakenLv", &T::AwakenLv),
        Col("FreePlayDaoJianCount", &T::FreePlayDaoJianCount), Col("extraBaseValue", &T::extraBaseValue),
        Col("NotWuXie", &T::NotWuXie), Col("dicEffectTypeTo", &T::dicEffectTypeTo));
    return t;
}

// ---- template access ----------------------------------------------------------------------------

int JsonCardModel::RowId() const { return Status == 2 ? Tid + TplCard::CardAdd : Tid; }

// The flag, not the pointer, tells whether the search was made. A missing row is therefore
// remembered as null and not searched again until ResetTpl.
std::shared_ptr<const TplCard> JsonCardModel::Tpl() const {
    if (!tplLooked) LookTpl();
    return tplModel;
}

std::shared_ptr<const TplGeneralCard> JsonCardModel::Gen() const {
    if (!genLooked) LookGen();
    return gen;
}

// Finds the row by RowId(), so a card with Tid 10 and status 2 reads row CardAdd + 10. Only
// positive ids use the shared block.
const TplCard* JsonCardModel::LookTpl() const {
    const int row = RowId();
    // The registry generation travels with the answer, in the card and in the shared block, so an
    // answer is always tied to the registry state it was read under.
    const std::uint64_t registry = TplRegistryGeneration();
    SharedLookups* shared = Tid > 0 ? lookups_.get() : nullptr;
    const bool known = shared && shared->tpl.Answers(row, registry);
    // Id 0 gets a blank row instead of null, so callers see default values; a negative id gets
    // null without a search.
    if (Tid == 0) tplModel = std::make_shared<const TplCard>();
    else if (known) tplModel = shared->tpl.answer;
    else if (Tid > 0) tplModel = TplTool::FindTpl<TplCard>(eTplType::CardInfo, row);
    else tplModel = nullptr;
    tplLooked = true;
    // The type is copied out of the row so that it can be read without following the pointer; 0
    // stands for no row.
    tplType_ = tplModel ? static_cast<int>(tplModel->type) : 0;
    tplLookRow_ = row;
    tplLookRegistry_ = registry;
    // A known answer is the shared one already.
    if (shared && !known) shared->tpl.Note(row, registry, tplModel);
    return tplModel.get();
}

// Mirrors LookTpl for the general row, except that id 0 answers null here, as negative ids do.
// Many cards have no such row, so null is a normal result that callers must handle.
const TplGeneralCard* JsonCardModel::LookGen() const {
    const int row = RowId();
    const std::uint64_t registry = TplRegistryGeneration();
    SharedLookups* shared = Tid > 0 ? lookups_.get() : nullptr;
    const bool known = shared && shared->gen.Answers(row, registry);
    if (known) gen = shared->gen.answer;
    else gen = Tid > 0 ? TplTool::FindTpl<TplGeneralCard>(eTplType::GeneralCard, row) : nullptr;
    genLooked = true;
    genLookRow_ = row;
    genLookRegistry_ = registry;
    // Dispatch skips the hand at points no row handed out answers. A known answer was noted when it was
    // first looked up, and the noted timings are never cleared: noting it again sets no new bit.
    if (shared && !known) shared->gen.Note(row, registry, gen);
    if (gen && !known) TplGeneralCard::NoteTiming(*gen);
    return gen.get();
}

// Clearing the flags is what makes the next question search again. The shared block is left alone
// because its answers are tied to a row id and still hold for the other cards; the two counters
// move so that anything kept against them can be seen as outdated.
void JsonCardModel::ResetTpl() {
    tplModel = nullptr;
    tplLooked = false;
    gen = nullptr;
    genLooked = false;
    ++tplGeneration_;
    ++inputStamp_.value;
}

// The block is created on the source the first time someone shares with it and is filled with the
// rows the source already found. This card then lets go of any block it had. The cards write to
// the same slots from then on, so one card's answer can replace another's.
void JsonCardModel::ShareLookupsWith(const JsonCardModel& _Other) {
    if (!_Other.lookups_) {
        _Other.lookups_ = std::make_shared<SharedLookups>();
        _Other.NoteLookups();
    }
    lookups_ = _Other.lookups_;
}

void JsonCardModel::NoteLookups() const {
    // Rows this card looked up before it shared its lookups.
    if (Tid <= 0 || !lookups_) return;
    // Noted under the row id and generation of the original search, not the present ones. Status
    // can move from 2 to 1 without dropping the rows, and RowId() would then name a different row
    // than the one held.
    if (tplLooked) lookups_->tpl.Note(tplLookRow_, tplLookRegistry_, tplModel);
    if (genLooked) lookups_->gen.Note(genLookRow_, genLookRegistry_, gen);
}

// Gives the id of the row in force, which at status 2 is the one in the CardAdd range; without a
// row it falls back to Tid.
int JsonCardModel::GetYingYangTid() const {
    const TplCard* t = TplPtr();
    return t ? t->id : Tid;
}

int JsonCardModel::NextStar() const { return std::min(Star + 1, TplCard::MaxStar); }

std::string JsonCardModel::GetName() const {
    const TplCard* t = TplPtr();
    return t ? t->GetName() : std::string();
}
int JsonCardModel::GetQuality() const {
    const TplCard* t = TplPtr();
    return t ? static_cast<int>(t->quality) : 0;
}
std::string JsonCardModel::GetDefaultDesc() const {
    const TplCard* t = TplPtr();
    return t ? t->desc : std::string();
}
// Runs the search again on each call and relies on LookTpl to set tplType_, also when the row is
// missing.
int JsonCardModel::LookCardType() const {
    LookTpl();
    return tplType_;
}
int JsonCardModel::GetSubType() const {
    const TplCard* t = TplPtr();
    return t ? static_cast<int>(t->subType) : 0;
}
int JsonCardModel::GetFaction() const {
    const TplCard* t = TplPtr();
    return t ? static_cast<int>(t->faction) : 0;
}

std::pair<SpriteRef, SpriteRef> JsonCardModel::GetCardImg() const {
    const TplCard* t = TplPtr();
    return t ? t->GetCardIcon() : std::pair<SpriteRef, SpriteRef>{};
}
std::pair<SpriteRef, SpriteRef> JsonCardModel::GetKuangImg() const {
    return CardHooks().GetCardBgInfo(GetCardType(), GetSubType(), GetFaction());
}

void JsonCardModel::ChangeImgMaterial(ITplMaterialTarget& _Img) const {
    if (const TplCard* t = TplPtr()) t->ChangeImageBgMaterial(_Img);
}
void JsonCardModel::ChangeImgFgMaterial(ITplMaterialTarget& _Img) const {
    if (const TplCard* t = TplPtr()) t->ChangeImageFgMaterial(_Img);
}
void JsonCardModel::ChangeImageSpineMaterial(ITplMaterialTarget& _Img) const {
    if (const TplCard* t = TplPtr()) t->ChangeImageSpineMaterial(_Img);
}

// ---- status, star and awakening -----------------------------------------------------------------

void JsonCardModel::SetStatus(int status) {
    Status = status;
    // Status 1 keeps the rows already found, so a card that goes from 2 to 1 goes on answering
    // from its CardAdd row. Statuses 0 and 2 each decide the row anew.
    if (status == 0 || status == 2) ResetTpl();
}

// Here status 1 is stored as 0, so the call also drops the rows, which a plain SetStatus(1) would
// not do.
void JsonCardModel::SetDreamCardStatus(int status) { SetStatus(status == 1 ? 0 : status); }

// Only works out the next status; the caller has to set it. A card with YinYang 1 goes round 0, 1,
// 2 and any other card round 0, 1.
int JsonCardModel::SwitchStatus() const {
    const int n = YinYang == 1 ? 3 : 2;
    const int next = (Status + 1) % n;
    if (next != 1) return next;
    // Status 1 needs a free lock for this card's faction and quality, so it is the one step that
    // can be refused.
    const int locks = GamePlayerMng::Instance().GetCardLocksCurrent(static_cast<eCardFaction>(GetFaction()),
                                                                   GetQuality());
    if (locks > 0) return 1;
    // Skips over status 1: 2 % 3 is 2 for a YinYang card and 2 % 2 is 0 for the rest. From status
    // 0 without a lock, the first moves on to 2 and the second stays where it is.
    const int answer = 2 % n;
    // The tip is shown only when the card really changes to another status; a plain card gets its
    // answer without a message.
    if (YinYang == 1 && answer != Status)
        CardHooks().ShowCheckBoxInfo(static_cast<int>(eCheckTipsType::CardLock),
                                     I18n::GetText("封印锁数量不足，仅切换阴阳状态"), I18n::GetText("确定"));
    return answer;
}

// Both values are capped from above only. An awakening level of -1 means leave the present one as
// it is.
void JsonCardModel::SetStarAndAwakenLv(int _Star, int _AwakenLevel) {
    Star = std::min(_Star, TplCard::MaxStar);
    if (_AwakenLevel != -1) AwakenLv = std::min(_AwakenLevel, TplCard::MaxAwakeningLv);
}

// Checks nothing but the star cap and takes no items away; whether the player can pay is
// CanUpgradeStar's question. The returned text is meant for display and tells success from a card
// already at the cap.
std::string JsonCardModel::UpgradeStar() {
    if (Star < TplCard::MaxStar) {
        ++Star;
        return I18n::GetText("修炼武学: ") + QTool::ChangeStrColor(GetName(), "#59E800FF") + I18n::GetText("成功");
    }
    return I18n::GetText("卡牌") + QTool::ChangeStrColor(I18n::GetText("满级"), "#BC0303FF") +
           I18n::GetText(",无法升级");
}

// The row is the one for the star to be reached. At the cap it is the row of MaxStar again, so a
// non-null answer does not mean that an upgrade is possible.
std::shared_ptr<const TplUpgradeStar> JsonCardModel::GetUpgrade() const {
    return TplTool::FindTpl<TplUpgradeStar>(eTplType::UpgradeStar, std::min(Star + 1, TplCard::MaxStar));
}

int JsonCardModel::GetItemNum() const {
    auto item = GamePlayerMng::Instance().GetCardItem(Tid);
    return item ? item->Num : 0;
}

bool JsonCardModel::CanUpgradeStar() const {
    auto item = GamePlayerMng::Instance().GetCardItem(Tid);
    // The cap must be tested here because GetUpgrade still returns a row for a card that is
    // already full.
    if (!item || Star >= TplCard::MaxStar) return false;
    auto up = GetUpgrade();
    return up && item->Num >= up->card;
}

// ---- kind and cost ------------------------------------------------------------------------------

bool JsonCardModel::isOriginalTypeBelong(int _Type) const {
    // Without a row, type, sub-type and faction all read 0.
    const TplCard* t = TplPtr();
    return t ? t->IsBelongType(_Type) : _Type == 0;
}

// A card whose effect list holds a HuaXing record belongs to every type, whatever its row says.
bool JsonCardModel::IsBelongType(int _Type) const {
    if (isOriginalTypeBelong(_Type)) return true;
    // HaveBattleEffect(HuaXing), read in place: asked on every cost query.
    const BattleEffectList* list = PowersRef().get();
    if (!list) return false;
    const int huaXing = static_cast<int>(eCardSpecialPower::HuaXing);
    return std::any_of(list->begin(), list->end(), [huaXing](const auto& r) { return r && r->EffectType == huaXing; });
}

bool JsonCardModel::HaveListedBattleMark(eCardSpeicalType _Type) const {
    const std::vector<eCardSpeicalType>* marks = GetBattleSpecialEffect();
    return marks && std::find(marks->begin(), marks->end(), _Type) != marks->end();
}

// The question has a direction: it asks whether _Card fits this card's sub-type. A HuaXing card
// passed as _Card fits any card, but with the two swapped the answer can be no.
bool JsonCardModel::SameSubType(const JsonCardModel& _Card) const {
    return _Card.IsBelongType(GetSubType()) || _Card.HaveBattleSpeicalEffect(eCardSpeicalType::IsAllType);
}

bool JsonCardModel::SameFacType(const JsonCardModel& _Card) const {
    return _Card.IsBelongType(GetFaction()) || _Card.HaveBattleSpeicalEffect(eCardSpeicalType::IsAllType);
}

// Decided by card type and not by faction, so it can differ from the faction test in
// GetUseValueHaveActor.
bool JsonCardModel::IsQiZong() const {
    const int t = GetCardType();
    return t == static_cast<int>(eCardType::NeiGong) || t == static_cast<int>(eCardType::ZhenFa);
}


// The plain cost from the card row, before star, awakening or level; a use type other than Mp or
// Ap costs 0.
int JsonCardModel::GetBaseUseValue(eCardUseType _Type) const {
    const TplCard* t = TplPtr();
    if (!t) return 0;
    if (_Type == eCardUseType::Mp) return t->mp;
    if (_Type == eCardUseType::Ap) return t->ap;
    return 0;
}

// The cut of 2 goes through IsBelongType, so a HuaXing card gets it too. The floor of 0 comes
// last: a cost of 1 with the cut ends at 0, not at -1.
int JsonCardModel::GetStarUseValue(eCardUseType _Type, int _Star, bool _HaveLevel, int awakeningLv) const {
    int value = RowUseValue(_Type, _Star, _HaveLevel, awakeningLv);
    if (IsBelongType(static_cast<int>(eCardType::ZhaoHuan)) && CardHooks().LeftHaveSkill(1161)) value = SatSub(value, 2);
    return value < 1 ? 0 : value;
}

// A kept cost is reused only when star, awakening, level flag and both rows are the same. Rows are
// compared by address, so a row found anew elsewhere counts as a change. Null tells the caller to
// work the cost out itself.
const JsonCardModel::RowCostRead* JsonCardModel::SharedRowCost(int _Star, int _AwakenLv, bool _HaveLevel) const {
    const SharedLookups* shared = lookups_.get();
    if (!shared || !shared->rowCost) return nullptr;
    const RowCostRead& r = *shared->rowCost;
    if (r.star != _Star || r.awakenLv != _AwakenLv || r.haveLevel != _HaveLevel) return nullptr;
    if (r.tpl.get() != TplPtr() || r.gen.get() != GenPtr()) return nullptr;
    return &r;
}

void JsonCardModel::ShareRowCost(RowCostRead _Read) const {
    // Costs are kept only for cards that have a general row.
    if (lookups_ && _Read.gen) lookups_->rowCost = std::move(_Read);
}

JsonCardModel::ListWalk* JsonCardModel::SharedListWalk() const { return lookups_ ? &lookups_->listWalk : nullptr; }

// A shortcut for a card that shares lookups and has not searched for either row yet. Every
// condition is tested before the first member is written, so a null answer leaves the card
// untouched and the caller can take the ordinary path.
const JsonCardModel::ListWalk* JsonCardModel::TakeKnownFirstList(int _Level, int _SkipYinYang) const {
    SharedLookups* shared = lookups_.get();
    if (!shared || Tid <= 0 || tplLooked || genLooked) return nullptr;
    const int row = RowId();
    const std::uint64_t registry = TplRegistryGeneration();
    if (!shared->tpl.Answers(row, registry) || !shared->gen.Answers(row, registry)) return nullptr;
    const TplGeneralCard* g = shared->gen.answer.get();
    const SharedLookups::TemplateList& t = shared->templateList;
    // A kept slot holds a list (a null answer is not kept).
    if (!g || t.row.get() != g || t.star != Star || t.awakenLv != AwakenLv || t.haveLevel != _Level) return nullptr;
    if (shared->listWalk.list != *t.slot) return nullptr;
    const TplCard* tpl = shared->tpl.answer.get();
    // The same id that GetYingYangTid would return, worked out without storing the rows, since a
    // skipped card must stay as it was.
    if ((tpl ? tpl->id : Tid) == _SkipYinYang) return nullptr;
    // What LookTpl and LookGen set for a known answer, which sets no shared lookup and notes no timing.
    tplModel = shared->tpl.answer;
    tplLooked = true;
    tplType_ = tpl ? static_cast<int>(tpl->type) : 0;
    tplLookRow_ = row;
    tplLookRegistry_ = registry;
    gen = shared->gen.answer;
    genLooked = true;
    genLookRow_ = row;
    genLookRegistry_ = registry;
    return &shared->listWalk;
}

// Three exclusive ways to change the base cost: a general row comes first, and only cards without
// one are priced as formation or summon by their type.
int JsonCardModel::RowUseValue(eCardUseType _Type, int _Star, bool _HaveLevel, int awakeningLv) const {
    int value = GetBaseUseValue(_Type);
    if (const TplGeneralCard* g = GenPtr()) {
        const int p = g->GetPower(_Star, _HaveLevel ? 1 : 0, awakeningLv);
        // A negative power means the row sets no cost, and the base stands; 0 is a real cost and
        // replaces it.
        if (p >= 0) value = p;
    } else if (GetCardType() == static_cast<int>(eCardType::ZhenFa)) {
        // The cost falls by 1 with each star: base 3 and default star 3 give 5 at star 1 and 1 at
        // star 5. Without a formation row the base stays.
        if (auto f = TplTool::FindTpl<TplCardFormation>(eTplType::FormationCard, Tid))
            value = SatAdd(value, SatSub(f->GetDefaultStar(), _Star));
    } else if (GetCardType() == static_cast<int>(eCardType::ZhaoHuan)) {
        if (auto s = TplTool::FindTpl<TplCardSummon>(eTplType::SummonCard, Tid))
            value = s->GetPower(value, _HaveLevel ? 1 : 0);
    }
    return value;
}

// Works in the card's own unit and converts once at the end: QiZong cards are priced in Mp, all
// others in Ap.
int JsonCardModel::GetUseValueHaveActor(BattleActorCtr* _Ctr, bool _IsMp) const {
    const bool payMp = _IsMp || (_Ctr && TplHooks().IsMpSide(_Ctr));
    const bool buff34 = _Ctr && CardHooks().HaveBuff(_Ctr, 34);
    if (GetFaction() == static_cast<int>(eCardFaction::QiZong)) {
        int value = GetStarUseValue(eCardUseType::Mp, Star, GetHaveLevel(), AwakenLv);
        // Added before the division below, as the 1 for other cards is added before their
        // multiplication, so the surcharge is converted along with the cost.
        if (buff34) value += 4;
        return payMp ? value : value / MpIsApPower;
    }
    int value = GetStarUseValue(eCardUseType::Ap, Star, GetHaveLevel(), AwakenLv);
    if (buff34) value += 1;
    return payMp ? value * MpIsApPower : value;
}

int JsonCardModel::GetUseChange(int _Info, int _EffectType, float _Value) {
    // Only effect type 1 replaces the cost, rounding up, so 2.2 becomes 3; every other type hands
    // _Info back unchanged.
    return _EffectType == 1 ? CeilToInt(_Value) : _Info;
}

// Star 1 adds nothing to the price: quality 3 costs 90 at star 1 and 100 at star 2.
int JsonCardModel::GetPrice() const { return GetQuality() * 30 + Star * 10 - 10; }

// Effects that do no damage get no bonus at all. The stored extra counts for the listed ids only,
// and card 2 can add rune word 89 on top of it.
int JsonCardModel::GetExtraBaseValue(int _effectValue) const {
    if (!BattleEffectModel::IsDamageEffect(_effectValue)) return 0;
    int value = 0;
    if (extraBaseValue > 0 &&
        std::find(haveExtraBaseValueId.begin(), haveExtraBaseValueId.end(), Tid) != haveExtraBaseValueId.end())
        value = extraBaseValue;
    if (Tid == 2) {
        // Cut to a whole number, so a word value below 1 adds nothing.
        const int rune = TruncToInt(CardHooks().getRuneWordValue1(89));
        if (rune > 0) value += rune;
    }
    return value;
}

// ---- powers -------------------------------------------------------------------------------------

// The template row's own list, also when called by qualified name from a derived card.
std::shared_ptr<const BattleEffectList> JsonCardModel::GetPowers() const { return JsonCardModel::LookPowers(); }

const std::shared_ptr<const BattleEffectList>& JsonCardModel::LookPowers() const {
    // Gives the reference something lasting to point to when there is no general row.
    static const std::shared_ptr<const BattleEffectList> none;
    const TplGeneralCard* g = GenPtr();
    if (!g) return none;
    const int level = GetHaveLevel() ? 1 : 0;
    // A row answers the same inputs with the same slot: its table is made once, and a slot, once made, is
    // never written again. The kept row holds the table, so a kept slot is that row's answer, and the
    // call that found it already made what the call would make (the table's talent bonus, the list).
    SharedLookups* shared = lookups_.get();
    if (shared) {
        const SharedLookups::TemplateList& t = shared->templateList;
        if (t.row.get() == g && t.star == Star && t.awakenLv == AwakenLv && t.haveLevel == level) return *t.slot;
    }
    const std::shared_ptr<const BattleEffectList>& slot = g->BattleEffectRef(Star, level, AwakenLv);
    // A null answer (a level flag or awakening out of range) is not kept.
    if (shared && slot) {
        SharedLookups::TemplateList& t = shared->templateList;
        // Holding the row keeps its table alive, and with it the slot that t.slot points to; the
        // row must therefore always be the one the slot came from. The test avoids copying the
        // shared pointer when the row has not changed.
        if (t.row.get() != g) t.row = gen;
        t.star = Star;
        t.awakenLv = AwakenLv;
        t.haveLevel = level;
        t.slot = &slot;
    }
    return slot;
}

std::shared_ptr<const BattleEffectModel> JsonCardModel::GetAddPower() const {
    const TplGeneralCard* g = GenPtr();
    return g ? g->GetAddPower(Star, GetHaveLevel() ? 1 : 0, AwakenLv) : nullptr;
}

// Counts every position, including any null record, so it is the upper bound for an index and not
// the number of usable effects.
int JsonCardModel::GetEffectCount() const {
    const BattleEffectList* list = PowersRef().get();
    return list ? static_cast<int>(list->size()) : 0;
}

// For callers that expect the index to exist: one that is out of range is logged and answers null.
// GetEffect makes the same check silently, for callers that are only probing.
std::shared_ptr<const BattleEffectModel> JsonCardModel::GetPowerByIndex(int _Index) const {
    const BattleEffectList* list = PowersRef().get();
    if (!BattleEffectModel::HavePowerInfo(list, _Index)) {
        Engine::Log::Warning("索引太大？");
        return nullptr;
    }
    return (*list)[static_cast<size_t>(_Index)];
}

std::shared_ptr<const BattleEffectModel> JsonCardModel::GetEffect(int _Index) const {
    const BattleEffectList* list = PowersRef().get();
    return BattleEffectModel::HavePowerInfo(list, _Index) ? (*list)[static_cast<size_t>(_Index)] : nullptr;
}

bool JsonCardModel::HavePowerInfo(int _Index) const {
    const BattleEffectList* list = PowersRef().get();
    return BattleEffectModel::HavePowerInfo(list, _Index);
}

std::shared_ptr<const BattleEffectModel> JsonCardModel::GetBattleEffect(int _Effect) const {
    const BattleEffectList* list = PowersRef().get();
    return BattleEffectModel::HaveBattleEffect(list, _Effect);
}

// Returns the first match as a plain pointer owned by the list, so it must not be kept longer than
// the list.
const BattleEffectModel* JsonCardModel::ListedEffectRef(int _Effect) const {
    // The bits were read from the very list walked here: a set bit means the walk finds a record.
    const BattleEffectList* list = PowersRef().get();
    if (!list) return nullptr;
    for (const auto& r : *list)
        if (r && r->EffectType == _Effect) return r.get();
    return nullptr;
}

bool JsonCardModel::HaveListedEffect(const BattleEffectList* list, int _Effect) {
    if (!list) return false;
    for (const auto& r : *list)
        if (r && r->EffectType == _Effect) return true;
    return false;
}

void JsonCardModel::KeepEffects(const std::shared_ptr<const BattleEffectList>& list) const {
    // What is kept is read from the list alone. No holder writes to a list or record once it is handed
    // out: lists are held as pointers to const vectors of pointers to const records, both filled before
    // they are handed out (and nothing casts the const away), and the slot holds its list, so the same
    // address is the same list. A copy that reads its source's list takes the source's reading.
    SharedLookups* shared = lookups_.get();
    // Comparing addresses is enough, and the whole walk below is skipped when another card has
    // already read this list.
    if (shared && list && shared->kept.list == list) {
        keptEffects_ = shared->kept;
        return;
    }
    KeptEffects kept;
    kept.list = list;
    if (list) {
        const int huaXing = static_cast<int>(eCardSpecialPower::HuaXing);
        for (const auto& r : *list) {
            if (!r) continue;
            if (r->HaveDamage()) kept.damage = true;
            const int effect = r->EffectType;
            // An effect number outside this range sets no bit, so a missing bit proves absence
            // only for numbers within it.
            if (effect >= 0 && effect < kKeptEffects) {
                const auto i = static_cast<unsigned>(effect);
                // The words hold 64 effects each: effect 34 is bit 34 of word 0, and effect 70, if
                // in range, would be bit 6 of word 1.
                kept.bits[i / 64] |= std::uint64_t{1} << (i % 64);
            }
            if (effect == huaXing) kept.huaXing = true;
            if (effect == 34) {
                // The first record in list order is kept, the same one a walk through the list
                // would find.
                if (!kept.r34) kept.r34 = r.get();
            } else if (effect == 11 || effect == 12) {
                auto& slot = effect == 11 ? kept.r11 : kept.r12;
                // For effects 11 and 12 a record counts only if its GetVariType(true) is None, so
                // the slot can stay null although the effect's bit is set.
                if (!slot && r->GetVariType(true) == eVariType::None) slot = r.get();
            }
        }
    }
    // The shared copy has to be made before the move in the next step, which empties kept.
    if (shared && list) shared->kept = kept;
    keptEffects_ = std::move(kept);
}

// Null means the block holds the reading of a different list, or none. The pointer leads to the
// shared slot itself, whose content changes when another card keeps a new list, so read it at
// once.
const JsonCardModel::KeptEffects* JsonCardModel::SharedEffectsOf(const std::shared_ptr<const BattleEffectList>& list) const {
    const SharedLookups* shared = lookups_.get();
    return shared && list && shared->kept.list == list ? &shared->kept : nullptr;
}

// Returns positions in the full list, which fit GetEffect and GetPowerByIndex; null records are
// passed over but still take up a position.
std::vector<int> JsonCardModel::HaveBattleEffect(eTriggerCondition _Con) const {
    std::vector<int> out;
    const BattleEffectList* list = PowersRef().get();
    if (!list) return out;
    for (size_t i = 0; i < list->size(); ++i)
        if ((*list)[i] && (*list)[i]->TriggerCon == _Con) out.push_back(static_cast<int>(i));
    return out;
}

// The same filter as above, but with the records themselves, so their original positions are lost.
BattleEffectList JsonCardModel::GetBattleEffectes(eTriggerCondition _Con) const {
    BattleEffectList out;
    const BattleEffectList* list = PowersRef().get();
    if (!list) return out;
    for (const auto& r : *list)
        if (r && r->TriggerCon == _Con) out.push_back(r);
    return out;
}

namespace {
// A null list answers false and null records are skipped, so the predicates below can use the
// record without a test.
template <class Pred>
bool AnyPower(const BattleEffectList* list, Pred pred) {
    return list && std::any_of(list->begin(), list->end(), [&](const auto& r) { return r && pred(*r); });
}
}  // namespace

bool JsonCardModel::HaveSpeicalEffect(eTriggerCondition _Type) const {
    const BattleEffectList* list = PowersRef().get();
    return AnyPower(list, [&](const BattleEffectModel& r) { return r.TriggerCon == _Type; });
}
bool JsonCardModel::HaveNumType(int _NumType) const {
    const BattleEffectList* list = PowersRef().get();
    return AnyPower(list, [&](const BattleEffectModel& r) { return r.EffectValueType == _NumType; });
}
bool JsonCardModel::HaveEffectInfo(int id) const {
    const BattleEffectList* list = PowersRef().get();
    return AnyPower(list, [&](const BattleEffectModel& r) { return r.EffectType == id; });
}
// True when the list holds an effect with number 68.
bool JsonCardModel::HaveBingFeng() const { return HaveEffectInfo(68); }

// Merges the remaps into the card's own: a key already present is overwritten and the others stay.
// Null changes nothing.
void JsonCardModel::OpEffectTypes(const std::map<std::string, int>* _dic) {
    if (!_dic) return;
    for (const auto& [text, value] : *_dic) {
        int key = 0;
        auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), key);
        // The whole key has to be a number. "12" and "-3" pass, while an empty key, "12a", " 12"
        // and "+12" are logged and skipped, and the remaining entries are still taken.
        if (ec != std::errc() || p != text.data() + text.size()) {
            // The key is cut to 200 characters so that an overlong one cannot fill the log.
            Engine::Log::Warning("card " + std::to_string(Tid) + ": skipped a value-rule remap with key \"" +
                                 text.substr(0, 200) + "\"");
            continue;
        }
        dicEffectTypeTo[key] = value;
    }
}

void JsonCardModel::OpEffectTypes(const std::map<int, int>* _dic) {
    if (!_dic) return;
    for (const auto& [key, value] : *_dic) dicEffectTypeTo[key] = value;
}

// ---- texts --------------------------------------------------------------------------------------

std::string JsonCardModel::GetSpecialDesc(const std::vector<PowerDescTexts>& deals) const {
    std::string desc = GetDefaultDesc();
    // Placeholders count from 1, so deals[0] fills [num1]; entries after the third are ignored.
    for (size_t i = 0; i < deals.size() && i < 3; ++i) {
        const std::string n = std::to_string(i + 1);
        const PowerDescTexts& d = deals[i];
        // A text that is not set leaves its placeholder standing, which differs from an empty
        // text, which removes it.
        if (d.numTarget) desc = StrUtil::ReplaceAll(desc, "[numTarget" + n + "]", *d.numTarget);
        if (d.target) desc = StrUtil::ReplaceAll(desc, "[target" + n + "]", *d.target);
        if (d.num) desc = StrUtil::ReplaceAll(desc, "[num" + n + "]", *d.num);
    }
    // Has to follow the replacements, because the placeholders are written in brackets themselves.
    desc = TplColorBrackets(desc, "#d38058FF");
    // Done last, so a $ that came in with an inserted text also becomes a paragraph gap.
    return StrUtil::ReplaceAll(desc, "$", QTool::ChangeSize("\r\n\r\n", 10));
}

std::vector<std::string> JsonCardModel::GetCardConDesc(JsonCardModel& _Card, BattleActorCtr* _Actor, BattleZhenFaCtr* _ZhenFa) {
    return CardHooks().CardDescLines(_Card, _Actor, _ZhenFa);
}

// Puts a small gap between the lines and a line break at both ends. No lines give an empty string
// without the breaks, so a caller can test for empty.
std::string JsonCardModel::TranConToDesc(const std::vector<std::string>& _Lines) {
    if (_Lines.empty()) return {};
    std::string s = "\r\n" + _Lines[0];
    const std::string gap = QTool::ChangeSize("\r\n\r\n", 10);
    for (size_t i = 1; i < _Lines.size(); ++i) s += gap + _Lines[i];
    return s + "\r\n";
}

// Passes no formation; a caller that has one must use GetCardConDesc and join the lines with
// TranConToDesc.
std::string JsonCardModel::GetCardDesc(JsonCardModel& _Card, BattleActorCtr* _Actor) {
    return TranConToDesc(GetCardConDesc(_Card, _Actor, nullptr));
}

// Joins the lines with the same gap but without the outer line breaks that TranConToDesc adds.
std::string JsonCardModel::GetCardExploreDesc(JsonCardModel& _Card, BattleActorCtr* _Actor) {
    const std::vector<std::string> lines = CardHooks().CardExplainLines(_Card, _Actor);
    std::string s;
    const std::string gap = QTool::ChangeSize("\r\n\r\n", 10);
    for (size_t i = 0; i < lines.size(); ++i) s += (i ? gap : std::string()) + lines[i];
    return s;
}

// The number may belong to any of three enums, which are tried in the order type, sub-type,
// faction; the first that knows a name wins. If none does, only the suffix is returned.
std::string JsonCardModel::GetCardTypeDesc(int _Type) {
    std::string name = QLangeage::TranInfoToStr(static_cast<eCardType>(_Type));
    if (name.empty()) name = QLangeage::TranInfoToStr(static_cast<eCardSubType>(_Type));
    if (name.empty()) name = QLangeage::TranInfoToStr(static_cast<eCardFaction>(_Type));
    return name + I18n::GetText("牌");
}

}  // namespace Velmora
