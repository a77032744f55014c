#include "cards/CardModel.h"

#include <algorithm>
#include <optional>
#include <typeinfo>

#include "cards/DealPowerResultModel.h"

#include "core/JsonRecord.h"
#include "core/Numerics.h"
#include "core/QTool.h"
#include "core/Saturate.h"
#include "engine/Random.h"
#include "player/CardServices.h"
#include "templates/TplBuff.h"
#include "templates/TplGeneralCard.h"
#include "templates/TplRowMemo.h"
#include "templates/TplTool.h"
#include "templates/TplServices.h"
#include "text/I18n.h"

namespace Velmora {

namespace {
constexpr int kDefaultRank = 7;
// Display order: keyword-like powers after the ordinary ones. Asked for every record of every list built.
int DisplayRank(int effect) {
    switch (effect) {
        case 59: case 47: case 62: case 15: case 57: case 40: return 6;
        default: return kDefaultRank;
    }
}
// Resolution order, put in place when the battle resolves the card.
int ResolutionRank(int effect) {
    switch (effect) {
        case 25: case 59: case 47: return 6;
        case 27: return 5;
        case 62: case 15: case 57: case 40: return 4;
        default: return kDefaultRank;
    }
}

std::int64_t NewSeed() { return Engine::Random::Range(0, 1000000); }

// The five-element table may be missing (not loaded): then no card is five-element.
bool HaveExtraTable() { return TplTool::Instance().HasKind(eTplType::Extra_Effetc); }

bool IsPlainDamage(int effect) { return effect >= 16 && effect <= 19; }


std::string UpgradeText(const std::string& name) {
    return I18n::GetText("修炼武学: ") + QTool::ChangeStrColor(name, "#59E800FF") + I18n::GetText("成功");
}
}  // namespace

const Json::FieldTable<CardExtraBuff>& CardExtraBuff::Fields() {
    using T = CardExtraBuff;
    static const auto t = Json::MakeFields<T>("CardExtraBuff", Json::Col("buffId", &T::buffId),
                                              Json::Col("stack", &T::stack), Json::Col("type", &T::type));
    return t;
}

bool ChargeCard::NeedClearAfterCutValue(int value) {
    ChargeValue -= value;
    return ChargeValue < 1;
}

CardModel::CardModel(int _Id) {
    Tid = _Id;
    Star = 1;
    seed = NewSeed();
}

std::int64_t CardModel::DrawSeed() { return NewSeed(); }

CardModel::CardModel(const CardModel& _Info)
    : JsonCardModel(RecordFieldsOf{_Info}),
      isStartCard(_Info.isStartCard),
      belongHero(_Info.belongHero),
      haveLevel(_Info.haveLevel) {
    // Shared until one of the two changes them (see OwnAdditions).
    additions_ = _Info.additions_;
    seed = NewSeed();
    ShareLookupsWith(_Info);
    // The source's list, when built from its current inputs (this card's too) in the shown order, in
    // this registry and without reading a skill: the first build takes it while the rows found then give
    // the same template list in the same registry.
    const bool sourceCurrent = _Info.cacheValid && !_Info.cacheReadsSkills && _Info.cacheVersion == _Info.listVersion &&
                               !_Info.quick_.removed && !_Info.isRemovePower && !_Info.resolutionOrder_ &&
                               _Info.cacheTplGeneration == _Info.TplGeneration() && _Info.quick_.star == Star &&
                               _Info.quick_.awakenLv == AwakenLv && _Info.cacheHaveLevel == haveLevel &&
                               _Info.quick_.tid == Tid && _Info.cacheRegistry == TplRegistryGeneration();
    if (sourceCurrent) lent_ = {_Info.realInfo, _Info.cacheBase, _Info.cacheRegistry};
}

// ---- run additions ------------------------------------------------------------------------------

// Empty lists, made before any code runs.
constinit const CardModel::RunAdditions CardModel::kNoAdditions{};

CardModel::RunAdditions& CardModel::OwnAdditions() {
    if (!additions_) additions_ = std::make_shared<RunAdditions>();
    else if (additions_.use_count() > 1) additions_ = std::make_shared<RunAdditions>(*additions_);
    return *additions_;
}

void CardModel::OpSpecialPower(eCardSpecialPower _Effect) {
    const auto& ids = Additions().extraEffectIds;
    if (std::find(ids.begin(), ids.end(), _Effect) == ids.end()) {
        OwnAdditions().extraEffectIds.push_back(_Effect);
        ListChanged();
    }
}

void CardModel::OpSpecialPowers(const std::vector<eCardSpecialPower>* _Effects) {
    if (!_Effects) return;
    for (auto e : *_Effects) OpSpecialPower(e);
}

void CardModel::OpSpecialPower(int _buffId, int _buffStack, eActorType _type) {
    OwnAdditions().effectBuffIds.emplace_back(_buffId, _buffStack, _type);
    ListChanged();
}

void CardModel::OpSpecialPower(const CardExtraBuff& extra) {
    OwnAdditions().effectBuffIds.push_back(extra);
    ListChanged();
}

void CardModel::OpSpecialPowers(const std::vector<CardExtraBuff>* _Effects) {
    if (!_Effects) return;
    if (!_Effects->empty()) {
        // Nothing to add leaves shared lists shared. The records may be the shared lists themselves: they
        // are read while this card's own copy grows.
        auto& buffs = OwnAdditions().effectBuffIds;
        for (const auto& e : *_Effects) buffs.emplace_back(e.buffId, e.stack, e.type);
    }
    ListChanged();
}

void CardModel::OpWuXingPower(int _Effect) {
    if (IsWuXing() && !HaveWuXingExtraPower(_Effect)) {
        OwnAdditions().wuxingEffectIds.push_back(_Effect);
        ListChanged();
    }
}

void CardModel::OpWuXingPowers(const std::vector<int>* _Effects) {
    if (!_Effects) return;
    for (int e : *_Effects) OpWuXingPower(e);
}

bool CardModel::IsWuXing() const { return HaveExtraTable() && TplExtraEffect::IsWuXing(Tid); }

bool CardModel::HaveWuXingExtraPower(int _Effect) const {
    const auto& ids = Additions().wuxingEffectIds;
    return std::find(ids.begin(), ids.end(), _Effect) != ids.end();
}

bool CardModel::CanDreamUpgrade() const {
    if (IsWuXing()) return static_cast<int>(GetWuXing().size()) < TplExtraEffect::GetCardMaxLv(Tid);
    return !haveLevel;
}

int CardModel::GetHaveConLevel() const {
    if (IsWuXing()) return static_cast<int>(GetWuXing().size());
    return haveLevel ? 1 : 0;
}

void CardModel::SetHurtTypeNoIdle(eHurtType _Type) {
    hurtType = _Type;
    if (uiCtr) uiCtr->StopIdleEffect();
}

bool CardModel::HaveExtraInfo(int _Type) const {
    auto list = GetPowers();
    for (const auto& r : *list)
        if (r && r->EffectType == _Type && r->GetVariType(true) == eVariType::None) return true;
    return false;
}

// ---- power list ---------------------------------------------------------------------------------

std::shared_ptr<BattleEffectModel> CardModel::GetShiBeiEffect(eCardSpecialPower _Effect) {
    auto r = std::make_shared<BattleEffectModel>(static_cast<int>(_Effect));
    r->SetTriggerTime(eTriggerCondition::Now).SetOpActor(eActorType::Self);
    switch (_Effect) {
        case eCardSpecialPower::XiXue: r->SetEffectValueInfo(0, eActorType::Self, 0.5f); break;
        case eCardSpecialPower::LuanWu: r->SetOpActor(eActorType::Other); break;
        case eCardSpecialPower::PoJia:
            r->SetEffectValueInfo(8, eActorType::Other, 0.5f).SetOpActor(eActorType::Other);
            break;
        default: break;
    }
    return r;
}

namespace {
// Appends records, keeping only the first of each effect number among them.
void AppendFirstOfEach(BattleEffectList& out, const std::vector<std::shared_ptr<BattleEffectModel>>& recs) {
    std::vector<int> seen;
    for (const auto& r : recs) {
        if (!r || std::find(seen.begin(), seen.end(), r->EffectType) != seen.end()) continue;
        seen.push_back(r->EffectType);
        out.push_back(r);
    }
}

std::shared_ptr<const BattleEffectModel> AsPiercing(const std::shared_ptr<const BattleEffectModel>& r) {
    auto c = std::make_shared<BattleEffectModel>(*r);
    c->EffectType = 20;
    return c;
}
}  // namespace

std::shared_ptr<const BattleEffectList> CardModel::GetRealPower(const BattleEffectList* _Powers) const {
    const RunAdditions& added = Additions();
    const auto& extraPower = added.extraPower;
    const auto& extraEffectIds = added.extraEffectIds;
    const auto& effectBuffIds = added.effectBuffIds;
    const auto& wuxingEffectIds = added.wuxingEffectIds;
    auto list = std::make_shared<BattleEffectList>();
    list->reserve((_Powers && !isRemovePower ? _Powers->size() : 0) + (extraPower ? extraPower->size() : 0) +
                  extraEffectIds.size() + effectBuffIds.size() + wuxingEffectIds.size());
    if (_Powers && !isRemovePower) list->insert(list->end(), _Powers->begin(), _Powers->end());
    // The template's records lead the list; a pierced copy of one is still the template's power.
    const size_t templateCount = list->size();
    piercedTemplate_.clear();
    if (extraPower) list->insert(list->end(), extraPower->begin(), extraPower->end());

    std::vector<std::shared_ptr<BattleEffectModel>> keywords;
    for (auto k : extraEffectIds) keywords.push_back(GetShiBeiEffect(k));
    AppendFirstOfEach(*list, keywords);

    for (const auto& b : effectBuffIds) {
        auto r = std::make_shared<BattleEffectModel>(10);
        r->SetOpActor(b.type)
            .SetTriggerTime(eTriggerCondition::Now)
            .SetEffectValueInfo(0, eActorType::Self, static_cast<float>(b.stack))
            .SetVariType(eVariType::BuffId, b.buffId);
        list->push_back(r);
    }

    std::vector<std::shared_ptr<BattleEffectModel>> wuxing;
    for (int id : wuxingEffectIds)
        if (auto row = HaveExtraTable() ? TplExtraEffect::GetDataById(id) : nullptr)
            for (auto& r : row->GetAllEffect()) wuxing.push_back(std::move(r));
    AppendFirstOfEach(*list, wuxing);

    // Damage to piercing works on copies: template records are shared by every card of the template.
    auto& hooks = CardHooks();
    for (size_t i = 0; i < list->size(); ++i) {
        const auto& r = (*list)[i];
        if (!r) continue;
        if (r->EffectType == 59 && hooks.LeftHaveSkill(1571))
            for (size_t j = 0; j < list->size(); ++j) {
                auto& d = (*list)[j];
                if (!d || !IsPlainDamage(d->EffectType)) continue;
                d = AsPiercing(d);
                if (j < templateCount) piercedTemplate_.push_back(d.get());
            }
        if (GetYingYangTid() == 10 && hooks.LeftHaveSkill(1121) && IsPlainDamage((*list)[i]->EffectType)) {
            (*list)[i] = AsPiercing((*list)[i]);
            if (i < templateCount) piercedTemplate_.push_back((*list)[i].get());
        }
    }

    SortPowers(*list);
    realInfo = list;
    return realInfo;
}

namespace {
// Whether a record is a 59 one, and whether the ranks never rise in the shown and in the resolution order
// (the orders SortPowers gives): all read of the list alone.
void WalkTemplateList(const BattleEffectList& list, bool& has59, bool& displaySorted, bool& resolutionSorted) {
    has59 = false;
    displaySorted = resolutionSorted = true;
    int previousDisplay = 0;
    int previousResolution = 0;
    for (size_t i = 0; i < list.size(); ++i) {
        const auto& r = list[i];
        if (r && r->EffectType == 59) {
            has59 = true;
            return;
        }
        const int effect = r ? r->EffectType : 0;
        const int display = DisplayRank(effect);
        const int resolution = ResolutionRank(effect);
        if (i > 0 && previousDisplay < display) displaySorted = false;
        if (i > 0 && previousResolution < resolution) resolutionSorted = false;
        previousDisplay = display;
        previousResolution = resolution;
    }
}
}  // namespace

bool CardModel::ShareTemplateList(const std::shared_ptr<const BattleEffectList>& _Powers, bool yinYang10,
                                  bool& resolutionSorted) const {
    if (!_Powers || isRemovePower) return false;
    if (!NoRunAdditions()) return false;
    // The walk reads the list alone, a snapshot: the copies of a card, which look up the same template
    // lists, take the first one's walk of the list at hand.
    bool has59 = false;
    bool displaySorted = false;
    ListWalk* shared = SharedListWalk();
    if (shared && shared->list == _Powers) {
        has59 = shared->has59;
        displaySorted = shared->displaySorted;
        resolutionSorted = shared->resolutionSorted;
    } else {
        WalkTemplateList(*_Powers, has59, displaySorted, resolutionSorted);
        if (shared) *shared = {_Powers, has59, displaySorted, resolutionSorted};
    }
    if (has59) return false;
    // Asked as before: only for a list without a 59 record.
    if (yinYang10 && CardHooks().LeftHaveSkill(1121)) return false;
    return resolutionOrder_ ? resolutionSorted : displaySorted;
}

bool CardModel::IsTemplatePower(const BattleEffectModel* _Rec) const {
    if (!_Rec) return false;
    if (std::find(piercedTemplate_.begin(), piercedTemplate_.end(), _Rec) != piercedTemplate_.end()) return true;
    const std::shared_ptr<const BattleEffectList> own = JsonCardModel::GetPowers();
    if (!own) return false;
    return std::any_of(own->begin(), own->end(), [_Rec](const auto& r) { return r.get() == _Rec; });
}

int CardModel::GetPowerRank(int effectType) const {
    return resolutionOrder_ ? ResolutionRank(effectType) : DisplayRank(effectType);
}

void CardModel::SortPowers(BattleEffectList& list) const {
    // A stable insertion sort: the same order as any stable sort, without a buffer for these short lists.
    const auto rank = [this](const auto& r) { return GetPowerRank(r ? r->EffectType : 0); };
    for (size_t i = 1; i < list.size(); ++i) {
        const int key = rank(list[i]);
        size_t j = i;
        while (j > 0 && rank(list[j - 1]) < key) --j;
        if (j == i) continue;
        auto moved = std::move(list[i]);
        std::move_backward(list.begin() + static_cast<std::ptrdiff_t>(j), list.begin() + static_cast<std::ptrdiff_t>(i),
                           list.begin() + static_cast<std::ptrdiff_t>(i) + 1);
        list[j] = std::move(moved);
    }
}

void CardModel::DealCardFont1() {
    if (resolutionOrder_) return;
    // A shared template list already in the resolution order is what the next build would share again.
    const bool stays = sharedInBothOrders_ && cacheValid && cacheVersion == listVersion;
    const bool armed = quick_.key == inputStamp_.value;
    const bool costKept = armed && costMemo_.stamp == inputStamp_.value;
    resolutionOrder_ = true;
    ListChanged();
    if (stays) {
        cacheVersion = listVersion;
        // Nothing else changed since the quick check was armed: it holds for the kept list.
        if (armed) quick_.key = inputStamp_.value;
        // The kept cost was read of these same rows and this same list: it holds under the new stamp.
        if (costKept) costMemo_.stamp = inputStamp_.value;
    }
}

BattleEffectList CardModel::GetAfterRemoveEffect() const {
    BattleEffectList out;
    for (const auto& r : *GetPowers())
        if (r && r->EffectType != 63 && r->EffectType != 70) out.push_back(r);
    return out;
}

std::shared_ptr<const BattleEffectList> CardModel::GetPowers() const { return PowersRef(); }

const std::shared_ptr<const BattleEffectList>& CardModel::CheckedPowers() const {
    // Every arming of the quick check, and any change of what it compares, passes here first.
    costMemo_.stamp = 0;
    const bool haveLevelNow = GetHaveLevel();
    if (!cacheValid && !lent_.list && typeid(*this) == typeid(CardModel) && !isRemovePower && NoRunAdditions())
        if (const ListWalk* walk = TakeKnownFirstList(haveLevelNow ? 1 : 0, 10))
            if (!walk->has59 && (resolutionOrder_ ? walk->resolutionSorted : walk->displaySorted))
                return TakeTemplateList(*walk, haveLevelNow);
    const bool sameInputs = cacheValid && isRemovePower == quick_.removed && listVersion == cacheVersion;
    const bool sameTemplateList = SameTemplateList();
    const bool skill1121Asked = GetYingYangTid() == 10;
    const bool skill1121 = skill1121Asked && CardHooks().LeftHaveSkill(1121);
    const bool sameSkills =
        skill1121 == cacheSkill1121 && (!cacheHas59 || CardHooks().LeftHaveSkill(1571) == cacheSkill1571);
    if (sameTemplateList && sameSkills) {
        ArmQuickCheck();
        return realInfo;
    }
    const std::shared_ptr<const BattleEffectList>& base = JsonCardModel::LookPowers();
    cacheTplGeneration = TplGeneration();
    quick_.star = Star;
    quick_.awakenLv = AwakenLv;
    cacheHaveLevel = haveLevelNow;
    if (sameInputs && sameSkills && base == cacheBase) {
        ArmQuickCheck();
        return realInfo;
    }
    const bool takeLent = lent_.list && listVersion == 0 && !isRemovePower && !resolutionOrder_ && !skill1121Asked &&
                          base == lent_.base && lent_.registry == TplRegistryGeneration();
    sharedInBothOrders_ = false;
    bool resolutionSorted = false;
    bool sharedTemplate = false;
    if (takeLent) {
        // What GetRealPower would build again, as the source built it.
        piercedTemplate_.clear();
        realInfo = lent_.list;
    } else if (ShareTemplateList(base, skill1121Asked, resolutionSorted)) {
        // Nothing added, pierced or reordered: the card's list is the template's, shared.
        piercedTemplate_.clear();
        realInfo = base;
        sharedInBothOrders_ = !resolutionOrder_ && resolutionSorted;
        sharedTemplate = true;
    } else {
        GetRealPower(base.get());
    }
    cacheValid = true;
    cacheBase = base;
    quick_.removed = isRemovePower;
    cacheVersion = listVersion;
    cacheSkill1121 = skill1121;
    // A shared template list has no 59 record (that stops the sharing).
    cacheHas59 = !sharedTemplate && BattleEffectModel::HaveBattleEffect(realInfo.get(), 59) != nullptr;
    cacheSkill1571 = cacheHas59 && CardHooks().LeftHaveSkill(1571);
    quick_.tid = Tid;
    cacheReadsSkills = cacheHas59 || skill1121Asked;
    cacheRegistry = TplRegistryGeneration();
    lent_ = {};
    ArmQuickCheck();
    return realInfo;
}

const std::shared_ptr<const BattleEffectList>& CardModel::TakeTemplateList(const ListWalk& walk,
                                                                           bool haveLevelNow) const {
    // The first build below, for a card of this class (its level answer is haveLevel, asked of no hook)
    // that has no list yet, none lent, and no run additions, whose rows and template list the shared
    // lookups gave: its yin-yang id is not 10, so no skill is asked, and the list, without a 59 record
    // and in the card's order, is shared. Every field that build sets is set here to the same value.
    piercedTemplate_.clear();
    realInfo = walk.list;
    sharedInBothOrders_ = !resolutionOrder_ && walk.resolutionSorted;
    cacheTplGeneration = TplGeneration();
    quick_.star = Star;
    quick_.awakenLv = AwakenLv;
    cacheHaveLevel = haveLevelNow;
    cacheValid = true;
    cacheBase = walk.list;
    quick_.removed = false;
    cacheVersion = listVersion;
    cacheSkill1121 = false;
    cacheHas59 = false;
    cacheSkill1571 = false;
    quick_.tid = Tid;
    cacheReadsSkills = false;
    cacheRegistry = TplRegistryGeneration();
    // lent_ is empty already; ArmQuickCheck with no skill read, the rows just read, this class.
    quick_.key = inputStamp_.value;
    quick_.list = &realInfo;
    // The cost query's kept part when the shared reads of these rows and this list tell it: what the
    // query would keep at its first ask (a power row, no summon row or skill and no cost record).
    if (const RowCostRead* row = SharedRowCost(Star, AwakenLv, haveLevelNow))
        if (const KeptEffects* reads = SharedEffectsOf(realInfo);
            reads && !row->zhaoHuanRow && !reads->huaXing && !reads->r11 && !reads->r12 && !reads->r34)
            costMemo_ = {inputStamp_.value, row->value < 1 ? 0 : row->value, row->qiZong};
    return realInfo;
}

void CardModel::ArmQuickCheck() const {
    // Only this class's GetHaveLevel is known to answer haveLevel, whose writes bump the stamp. The stamp
    // stands for the rows only with the kept generation the current one (a hook asked while building
    // could have reset them); from here every reset bumps it.
    quick_.key = !cacheReadsSkills && cacheTplGeneration == TplGeneration() && typeid(*this) == typeid(CardModel)
                     ? inputStamp_.value
                     : 0;
    quick_.list = &realInfo;
}

// ---- badges -------------------------------------------------------------------------------------

std::map<eCardRightType, std::vector<int>> CardModel::GetLeftInfo(const JsonCardModel& _Card, BattleActorCtr* _Actor) {
    auto& hooks = CardHooks();
    std::map<eCardRightType, std::vector<int>> out;
    std::optional<DealPowerResultModel> result;
    if (_Actor) result.emplace(_Actor);
    auto powers = _Card.GetPowers();
    if (powers)
        for (const auto& r : *powers) {
            if (!r) continue;
            auto lists = hooks.PowerBadges(_Card, *r, _Actor, result ? &*result : nullptr);
            if (!lists) continue;
            for (int k = 1; k <= 5; ++k) {
                const std::vector<int>& list = (*lists)[static_cast<size_t>(k - 1)];
                if (list.empty() || list[0] < 0) continue;
                std::vector<int>& into = out[static_cast<eCardRightType>(k)];
                if (into.size() < list.size()) into.resize(list.size(), 0);
                for (size_t i = 0; i < list.size(); ++i) into[i] += list[i];
            }
        }
    auto damage = out.find(eCardRightType::damage);
    if (_Actor && damage != out.end() && damage->second[0] > 0) {
        int& shown = damage->second[0];
        BattleActorCtr* other = hooks.GetAnotherCtr(_Actor);
        if (other && hooks.HaveBuff(other, 35)) {
            const int a = hooks.GetExtraHp(other);
            const int c = CeilToInt(hooks.GetBuffNowValue(other, 35) * static_cast<float>(hooks.GetMaxHp(other)));
            const int d = std::max(0, c - hooks.GetRoundDamageUseGangTi(other));
            shown = a + std::min(d, shown - a);
        }
        if (other && hooks.IsFakeDead(other)) shown = 1;
    }
    return out;
}

// ---- virtual operations -------------------------------------------------------------------------

const CardModel::RowCost& CardModel::ReadRowCost() const {
    const bool level = GetHaveLevel();
    RowCost r;
    // A copy of the same card with the same rows reads the same: the battle's copies take the first one's
    // (read at this star, level flag and awakening).
    if (const RowCostRead* known = SharedRowCost(Star, AwakenLv, level)) {
        static_cast<RowCostValues&>(r) = *known;
    } else {
        r.star = Star;
        r.awakenLv = AwakenLv;
        r.haveLevel = level;
        r.qiZong = GetFaction() == static_cast<int>(eCardFaction::QiZong);
        r.value = RowUseValue(r.qiZong ? eCardUseType::Mp : eCardUseType::Ap, Star, level, AwakenLv);
        r.zhaoHuanRow = isOriginalTypeBelong(static_cast<int>(eCardType::ZhaoHuan));
        if (GenPtr()) ShareRowCost({r, Tpl(), Gen()});
    }
    r.tplGeneration = TplGeneration();
    // Without a power row the cost comes from tables looked up at each ask.
    r.valid = GenPtr() != nullptr;
    rowCost_ = r;
    return rowCost_;
}

template <bool kSideKnown>
[[gnu::always_inline]] inline int CardModel::CostQuery(BattleActorCtr* _Ctr, bool payMp, bool buff34,
                                                       bool nextNoUse) const {
    // The kept part (see CostMemo): the same value and kind, no summon skill and no cost record, so the
    // query below asks only the next-card flag, as here.
    if (QuickPowersCurrent() && costMemo_.stamp == inputStamp_.value) {
        int cost = ResourceCost(costMemo_.qiZong, costMemo_.value, payMp, buff34) + extraUse;
        if (_Ctr && (kSideKnown ? nextNoUse : CardHooks().NextNoUse(_Ctr))) cost = 0;
        if (HaveBattleSpeicalEffect(eCardSpeicalType::NoUse)) cost = 0;
        return cost < 1 ? 0 : cost;
    }
    // The hooks are fetched where asked (most queries ask none). Read before any hook: a hook may ask the
    // card again.
    const RowCost& row = RowCostNow();
    const bool qiZong = row.qiZong;
    int value = row.value;
    // The list's second read below is the first one's when no hook was asked since its quick check.
    const CostReads* firstReads = nullptr;
    bool summonSkill = row.zhaoHuanRow;
    if (!summonSkill) {
        const bool quick = QuickPowersCurrent();
        const CostReads& reads = CostReadsOf(quick ? realInfo : CheckedPowers());
        summonSkill = reads.huaXing;
        if (quick && !summonSkill) firstReads = &reads;
    }
    if (summonSkill && CardHooks().LeftHaveSkill(1161)) value = SatSub(value, 2);
    if (value < 1) value = 0;
    int cost = ResourceCost(qiZong, value, payMp, buff34) + extraUse;
    // The list is held while the cost effects run: they may look at the card again.
    const CostReads& reads = firstReads ? *firstReads : CostReadsOf(PowersRef());
    // Kept while the quick check stays armed as it is now: the rows and list read here stay the same.
    if (firstReads && row.valid && !reads.r11 && !reads.r12 && !reads.r34)
        costMemo_ = {inputStamp_.value, value, qiZong};
    const BattleEffectModel* r11 = _Ctr ? reads.r11 : nullptr;
    const BattleEffectModel* r12 = _Ctr ? reads.r12 : nullptr;
    const BattleEffectModel* r34 = _Ctr ? reads.r34 : nullptr;
    std::shared_ptr<const BattleEffectList> held;
    if (r11 || r12 || r34) held = reads.list;
    if (_Ctr) {
        if (r11 || r12) {
            ++effectCostAsks_;
            auto& hooks = CardHooks();
            cost += r11 ? hooks.EffectCost(11, *this, *r11, _Ctr) : hooks.EffectCost(12, *this, *r12, _Ctr);
            // The hook may have changed the flag: asked again, as the plain query asks it.
            if (hooks.NextNoUse(_Ctr)) cost = 0;
        } else if (kSideKnown ? nextNoUse : CardHooks().NextNoUse(_Ctr)) {
            cost = 0;
        }
    }
    if (HaveBattleSpeicalEffect(eCardSpeicalType::NoUse)) cost = 0;
    if (r34 && CardHooks().GetLan(_Ctr) >= cost) {
        ++effectCostAsks_;
        cost = CardHooks().EffectCost(34, *this, *r34, _Ctr);
    }
    return cost < 1 ? 0 : cost;
}

int CardModel::GetUseValueHaveActor(BattleActorCtr* _Ctr, bool _IsMp) const {
    // Asked for every hand card many times a turn. The hooks are asked as the plain card's query and the
    // two power-list reads of it ask them; the rest is read from the kept row cost and list reads.
    const bool payMp = _IsMp || (_Ctr && TplHooks().IsMpSide(_Ctr));
    const bool buff34 = _Ctr && CardHooks().HaveBuff(_Ctr, 34);
    return CostQuery<false>(_Ctr, payMp, buff34, false);
}

CardModel::SideCost CardModel::SideCostOf(BattleActorCtr* _Ctr) {
    SideCost side;
    side.payMp = _Ctr && TplHooks().IsMpSide(_Ctr);
    auto& hooks = CardHooks();
    side.buff34 = _Ctr && hooks.HaveBuff(_Ctr, 34);
    side.nextNoUse = _Ctr && hooks.NextNoUse(_Ctr);
    return side;
}

int CardModel::UnkeptUseValueFor(BattleActorCtr* _Ctr, const SideCost& _Side) const {
    return CostQuery<true>(_Ctr, _Side.payMp, _Side.buff34, _Side.nextNoUse);
}

void CardModel::OpBattlingSpeicalEffect(eCardSpeicalType _Type, bool _Remove) {
    OpBattlingSpeicalEffect(std::vector<eCardSpeicalType>{_Type}, _Remove);
}

void CardModel::OpBattlingSpeicalEffect(const std::vector<eCardSpeicalType>& _Type, bool _Remove) {
    for (auto t : _Type) {
        auto it = std::find(listSpeical.begin(), listSpeical.end(), t);
        if (!_Remove && it == listSpeical.end()) listSpeical.push_back(t);
        else if (_Remove && it != listSpeical.end()) listSpeical.erase(it);
    }
    NoteMarks();
    if (uiCtr) uiCtr->UpdateAllType(HaveBattleSpeicalEffect(eCardSpeicalType::IsAllType));
}

void CardModel::NoteMarks() {
    std::uint32_t bits = 0;
    for (auto t : listSpeical)
        if (const auto i = static_cast<unsigned>(t); i < 32) bits |= std::uint32_t{1} << i;
    battleMarks_.bits = bits;
}

void CardModel::OpExtraUse(int _Value) {
    extraUse += _Value;
    if (uiCtr) uiCtr->UpdateCost();
}

void CardModel::SaveCardClearInfo() {
    std::erase(listSpeical, eCardSpeicalType::Ice);
    NoteMarks();
    if (uiCtr) uiCtr->ShowFrost(false);
}

void CardModel::ClearExtraInfo() {
    JsonCardModel::ClearExtraInfo();
    extraUse = 0;
    zhaohuanExtraRound = 0;
    timingCount = 0;
    timingRecordInfo = 0;
    hurtType = eHurtType::None;
    listSpeical.clear();
    NoteMarks();
    isPlaying = false;
}

std::string CardModel::UpgradeLevel() {
    if (!CanDreamUpgrade()) return I18n::GetText("武学已经满级，无法修炼");
    if (!IsWuXing()) {
        haveLevel = true;
        ++inputStamp_.value;
        if (uiCtr) uiCtr->UpdateLevel();
    }
    return UpgradeText(GetName());
}

void CardModel::IceInfo() {
    if (!HaveBattleSpeicalEffect(eCardSpeicalType::Ice)) listSpeical.push_back(eCardSpeicalType::Ice);
    NoteMarks();
    if (uiCtr) uiCtr->ShowFrost(true);
}

void CardModel::PlayCard(bool _HaveAnim, int _Count) {
    playCount += _Count;
    if (_HaveAnim && uiCtr) uiCtr->PlayPlayAnim();
}

void CardModel::AddPower(std::shared_ptr<const BattleEffectModel> _Model, bool isDuplicate) {
    if (!_Model) return;
    if (!Additions().extraPower) OwnAdditions().extraPower.emplace();
    const RunAdditions& added = Additions();
    const int e = _Model->EffectType;
    const bool match = !BattleEffectModel::IsDamageEffect(e) &&
                       std::any_of(added.extraPower->begin(), added.extraPower->end(),
                                   [e](const auto& r) { return r && r->EffectType == e; });
    if (match && !isDuplicate) return;
    if (e == static_cast<int>(eCardSpecialPower::LuanWu)) {
        const auto& ids = added.extraEffectIds;
        const bool keyword = std::find(ids.begin(), ids.end(), eCardSpecialPower::LuanWu) != ids.end();
        if (keyword || match) return;
    }
    OwnAdditions().extraPower->push_back(std::move(_Model));
    ListChanged();
    if (uiCtr) uiCtr->PlayUpgradeAnim();
}

void CardModel::RemovePowerEx(int id) {
    const auto& extra = Additions().extraPower;
    if (!extra) return;
    const auto matches = [id](const auto& r) { return r && r->EffectType == id; };
    // The shared lists are copied only to take something out.
    if (std::none_of(extra->begin(), extra->end(), matches)) return;
    std::erase_if(*OwnAdditions().extraPower, matches);
    ListChanged();
}

bool CardModel::HavePower(const BattleEffectModel& _Model) const {
    const int e = _Model.EffectType;
    if (e <= 8 || (e >= 16 && e <= 20)) return false;
    for (const auto& r : *GetPowers())
        if (r && r->EffectType == e && (e != 10 || r->VariValue == _Model.VariValue)) return true;
    return false;
}

void CardModel::TimingCard(const CardTimingInfo& _Info) {
    using K = CardTimingInfo::Kind;
    auto g = Gen();
    const eTimingType timing = g ? g->timing : eTimingType::Normal;
    auto count = [this](int n) {
        ++timingCount;
        timingRecordInfo += n;
    };
    if (timing == eTimingType::GetBuff) {
        if (_Info.kind == K::Buff && _Info.buffType == TruncToInt(g->timingValue)) count(_Info.stack);
        return;
    }
    if (timing == eTimingType::OneBuffStackZero) {
        if (_Info.kind != K::Buff) return;
        bool ok = false;
        if (g->timingValue2 == eVariType::BuffType) ok = _Info.buffType == g->timingValue3;
        else if (g->timingValue2 == eVariType::BuffId) ok = _Info.buffId == g->timingValue3;
        if (ok) count(_Info.stack);
        return;
    }
    if (_Info.kind == K::Attack) {
        if (_Info.damage != 0) count(_Info.damage);
        return;
    }
    count(_Info.kind == K::Other ? _Info.value : 0);
}

}  // namespace Velmora
