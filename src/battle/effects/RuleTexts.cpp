// The rule texts of card powers: one power's sentence (condition prefix, the member's sentence, the
// current value), its keyword explanation, and the factory's texts of whole cards and record lists.
#include <algorithm>
#include <cmath>

#include "battle/BattleActorCtr.h"
#include "battle/BattleZhenFaCtr.h"
#include "battle/BattleOtherCards.h"
#include "battle/BattleZhenFaCtr.h"
#include "battle/DreamBattleMng.h"
#include "battle/effects/DealCardPower.h"
#include "battle/effects/EffectQueries.h"
#include "battle/effects/RuleTexts.h"
#include "cards/CardModel.h"
#include "cards/DealPowerResultModel.h"
#include "core/Numerics.h"
#include "core/QExtend.h"
#include "core/StrUtil.h"
#include "templates/BattleEffectModel.h"
#include "templates/TplBuff.h"
#include "templates/TplCard.h"
#include "templates/TplCardFormation.h"
#include "templates/TplGeneralCard.h"
#include "text/I18n.h"
#include "text/QLangeage.h"

namespace Velmora {

namespace RuleText {

std::string T(std::string_view s) { return I18n::GetText(s); }
std::string Hi(std::string_view s) { return QExtend::ChangeStrColor(s, HighlightColor); }
std::string Green(std::string_view s) { return QExtend::ChangeStrColor(s, GreenColor); }
std::string Join(const std::string& a, const std::string& b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    return a + "\r\n" + b;
}
std::string CardName(int id) {
    const auto tpl = TplCard::GetTpl(id);
    return tpl ? tpl->GetName() : std::string();
}
// Only a sign followed by nothing but digits is cut: "-12" gives "12" and "+5" gives "5", while
// "-", "?" and "-3.5" come back as they are.
std::string AbsNum(const std::string& num) {
    if (num.empty()) return num;
    size_t i = num[0] == '-' || num[0] == '+' ? 1 : 0;
    if (i >= num.size()) return num;
    for (size_t k = i; k < num.size(); ++k)
        if (num[k] < '0' || num[k] > '9') return num;
    return num.substr(i);
}
// Accepts an optional sign and digits only; out is written only when the result is true.
bool ReadsAsInt(const std::string& num, int& out) {
    if (num.empty()) return false;
    size_t i = num[0] == '-' || num[0] == '+' ? 1 : 0;
    // At most nine digits pass, so the largest value is 999999999, which fits a 32-bit int and
    // keeps std::stoi from throwing.
    if (i >= num.size() || num.size() - i > 9) return false;
    for (size_t k = i; k < num.size(); ++k)
        if (num[k] < '0' || num[k] > '9') return false;
    out = std::stoi(num);
    return true;
}

}  // namespace RuleText

using RuleText::Hi;
using RuleText::T;

// ---------------------------------------------------------------- one power

std::string DealCardPower::getRealDescInfo() {
    // Only a rule written in front supplies a base sentence. With any other text type the result
    // is empty, and GetRealDescInfo then drops the whole line.
    if (ev && ev->GetDescType() == eCardDescType::Front) return ev->GetNumAboutDesc();
    return {};
}

std::string DealCardPower::getNumDesc() {
    if (!ev) return "?";
    switch (ev->GetDescType()) {
        // Normal joins the value and the text about it, while Front leaves the latter out here
        // because getRealDescInfo already uses it as the sentence.
        case eCardDescType::Normal: return ev->GetDescEffectValue() + ev->GetNumAboutDesc();
        case eCardDescType::Front: return ev->GetDescEffectValue();
        case eCardDescType::Detail: return ev->GetNumAboutDesc();
        default: return "?";
    }
}

// With _Enemy set, a power whose operating actor is Self gets no side word; without a record the
// target type still decides.
std::string DealCardPower::getTargetOpDesc(bool _Enemy) const {
    if (_Enemy && curPowerInfo && curPowerInfo->OpActor == eActorType::Self) return {};
    return QLangeage::TranInfoToStr(targetType);
}

std::string DealCardPower::GetNumTarget() const {
    return QLangeage::TranInfoToStr(curPowerInfo ? curPowerInfo->EffectValueActor : eActorType::None);
}

std::string DealCardPower::GetNormalNumDesc() {
    std::string s = GetIsAllHandCard() ? T("所有") : std::to_string(GetNumInt()) + T("张");
    if (const int type = getTarCardType(); type != 0) s += Hi(JsonCardModel::GetCardTypeDesc(type));
    return s;
}

// Tells which triggers count as keywords, by their enum numbers: 4 to 11, 17, 18 and everything
// above 21. Renumbering eTriggerCondition changes which prefixes are highlighted and which
// triggers are explained.
bool DealCardPower::HaveExplore(eTriggerCondition _Codition) {
    const int c = static_cast<int>(_Codition);
    return (c >= 4 && c <= 11) || c == 17 || c == 18 || c > 21;
}

// Puts the card's own sub type and faction, highlighted, in place of the generic "same class" and
// "same faction" words. Without a card the text stays generic.
std::string DealCardPower::RemoveFacSubOther(std::string str) const {
    if (!cardInfo) return str;
    StrUtil::ReplaceAllIn(str, T("同职业"), Hi(QLangeage::TranInfoToStr(static_cast<eCardSubType>(cardInfo->GetSubType()))));
    StrUtil::ReplaceAllIn(str, T("同阵营"), Hi(QLangeage::TranInfoToStr(static_cast<eCardFaction>(cardInfo->GetFaction()))));
    return str;
}

std::string DealCardPower::GetPowerDesc() const { return T(IsMp() ? "真气" : "怒气"); }

// Puts together condition prefix, sentence and current value. The prefix comes from the trigger,
// or for the two hand triggers from the timing of the card's general row.
std::string DealCardPower::GetRealDescInfo() {
    const eTriggerCondition c = curPowerInfo ? curPowerInfo->TriggerCon : eTriggerCondition::None;
    std::string p;
    if (c != eTriggerCondition::HandTiming && c != eTriggerCondition::HandPassive) {
        p = QLangeage::TranTriggerConditionToStr(c);
    } else if (cardInfo) {
        // curPowerInfo cannot be null here: a null record gives the trigger None, which takes the
        // first branch.
        const int rule = curPowerInfo->EffectValueType;
        // Value rules 35 and 37 get no hand condition in front of their sentence.
        if (rule != 35 && rule != 37) {
            const auto gen = cardInfo->Gen();
            std::string t;
            // The side is named only when the timing looks at the other actor; otherwise the
            // timing word stands alone.
            if (gen && gen->timingTarget == eActorType::Other) t = QLangeage::TranInfoToStr(eActorType::Other);
            t += QLangeage::TranInfoToStr(gen ? gen->timing : eTimingType::Normal, gen.get());
            p = c == eTriggerCondition::HandTiming ? T("本回合若") + t : T("若此牌在手牌中，") + t + T("时");
            p += ":";
        }
    }
    p = RemoveFacSubOther(p);
    if (HaveExplore(c)) p = Hi(p + ":");
    const std::string s = getRealDescInfo();
    // Without a sentence the prefix is dropped too, so a bare condition never becomes a line.
    if (s.empty()) return {};
    return p + s + GetCurNumInfo();
}

// Joins up to two explanations, the trigger keyword's and the value rule's, with a line break only
// when both exist. The hand triggers are left out because their prefix is a written condition and
// not a keyword.
std::string DealCardPower::GetExplainInfo(const std::string& _PreInfo) {
    const eTriggerCondition c = curPowerInfo ? curPowerInfo->TriggerCon : eTriggerCondition::None;
    std::string k;
    if (c != eTriggerCondition::HandTiming && c != eTriggerCondition::HandPassive && HaveExplore(c)) {
        const std::string e = QLangeage::GetExplainInfo(c, _PreInfo);
        if (!e.empty()) k = RemoveFacSubOther(Hi(QLangeage::TranTriggerConditionToStr(c)) + ":" + e);
    }
    const std::string v = ev ? ev->GetExplainInfo(_PreInfo) : std::string();
    return RuleText::Join(k, v);
}

std::string DealCardPower::GetExplainHead(const std::string& _PreInfo) {
    // Qualified so that the base explanation is used even when a derived effect has its own
    // GetExplainInfo.
    std::string s = DealCardPower::GetExplainInfo(_PreInfo);
    if (!s.empty()) s += "\r\n";
    return s;
}

// ---------------------------------------------------------------- whole cards and lists

namespace {

// A record list that stays alive while its effect objects are used.
struct Prepared {
    // Declared before deals so that it is destroyed after them: members go in reverse order, and
    // the effect objects were initialised with raw pointers to the records in this list.
    std::shared_ptr<const BattleEffectList> powers;
    std::vector<std::unique_ptr<DealCardPower>> deals;
};

// Null records and effect types without an effect object are skipped, so deals can be shorter than
// powers and an index into one does not fit the other.
Prepared PrepareCard(JsonCardModel* card, BattleActorCtr* actor) {
    Prepared out;
    if (!card) return out;
    out.powers = card->GetPowers();
    if (!out.powers) return out;
    for (const auto& rec : *out.powers) {
        if (!rec) continue;
        auto deal = DealCardPowerFactroy::GetDeal(rec->EffectType);
        if (!deal) continue;
        deal->Init(card, rec.get(), actor);
        out.deals.push_back(std::move(deal));
    }
    return out;
}

// Linear search that keeps the order of first appearance.
void AddOnce(std::vector<std::string>& list, const std::string& s) {
    if (std::find(list.begin(), list.end(), s) == list.end()) list.push_back(s);
}

}  // namespace

// Collects lines by card type first, then adds one line for each power that has a sentence. Cards
// of type 1, 2 or 6 with a stored description throw those lines away and use the filled-in
// description instead.
std::vector<std::string> DealCardPowerFactroy::GetDescInfo(JsonCardModel* _Card, BattleActorCtr* _Actor,
                                                           BattleZhenFaCtr* _ZhenFa) {
    std::vector<std::string> lines;
    if (!_Card) return lines;
    const int type = _Card->GetCardType();
    const std::string stored = _Card->GetDefaultDesc();
    // Either the run's player or the given actor being of the mp faction is enough to choose the
    // mp wording.
    const bool isMp = EffectBattleFlow().RunPlayerIsMpFaction() || (_Actor && _Actor->GetIsMpFaction());
    const std::string desc = CheckLan(stored, isMp);
    const int id = _Card->GetYingYangTid();
    const int haveLevel = _Card->GetHaveLevel() ? 1 : 0;
    switch (type) {
        case 3: {
            // A formation adds its line even when no row is found; the text is then empty apart
            // from the formation controller's current info, if one is given.
            const auto row = TplCardFormation::GetTpl(id);
            std::string head = row ? row->GetDesc(haveLevel) : std::string();
            if (_ZhenFa) head += _ZhenFa->GetCurInfo();
            lines.push_back(head);
            break;
        }
        case 4:
            if (!desc.empty()) lines.push_back(desc);
            break;
        case 5:
            if (const auto row = TplCardSummon::GetTpl(id))
                for (auto& l : row->GetDescInfo(_Actor, _Card->GetStar(), haveLevel)) lines.push_back(l);
            break;
        case 6: lines.push_back(desc); break;
        default: break;
    }
    Prepared prepared = PrepareCard(_Card, _Actor);
    for (auto& deal : prepared.deals) {
        std::string s = deal->GetRealDescInfo();
        if (!s.empty()) lines.push_back(std::move(s));
    }
    if (!stored.empty() && (type == 1 || type == 2 || type == 6)) {
        // One entry for each effect object, in power order, holding value owner, target word and
        // number for GetSpecialDesc. Skipped records leave no gap, so a later power moves up.
        std::vector<PowerDescTexts> texts;
        for (auto& deal : prepared.deals)
            texts.push_back(PowerDescTexts{deal->GetNumTarget(), deal->getTargetOpDesc(false), deal->getNumDesc()});
        // assign replaces everything collected so far, so the sentences of the powers do not
        // appear beside the stored description. The powers a run added are not part of that
        // description and follow as lines of their own.
        lines.assign(1, _Card->GetSpecialDesc(texts));
        if (auto* run = RunCardOf(_Card))
            for (auto& l : RuleTexts::GetCardExtraDesc(*run, _Actor)) lines.push_back(std::move(l));
    }
    return lines;
}

std::string DealCardPowerFactroy::TranConToDesc(const std::vector<std::string>& _Str) {
    return JsonCardModel::TranConToDesc(_Str);
}

// Explains the card's powers, or for a type 5 card without power records its summon row. The
// result has no repeated line.
std::vector<std::string> DealCardPowerFactroy::GetExplainInfo(JsonCardModel* _Card, BattleActorCtr* _Actor) {
    std::vector<std::string> list;
    if (!_Card) return list;
    Prepared prepared = PrepareCard(_Card, _Actor);
    const bool hasPowers = prepared.powers && !prepared.powers->empty();
    if (hasPowers) {
        for (auto& deal : prepared.deals) {
            const std::string s = deal->GetExplainInfo("");
            if (!s.empty()) AddOnce(list, s);
        }
    } else if (_Card->GetCardType() == 5) {
        const auto tpl = _Card->Tpl();
        if (const auto row = TplCardSummon::GetTpl(tpl ? tpl->id : _Card->GetTid()))
            for (const auto& l : row->GetExplainInfo(_Actor, _Card->GetHaveLevel() ? 1 : 0)) AddOnce(list, l);
    }
    // Entries may hold several lines, so whole entries being different is not enough. Splitting
    // them first makes "A\r\nB" and "B\r\nC" come out as A, B, C.
    std::vector<std::string> out;
    for (const auto& entry : list) {
        size_t start = 0;
        while (true) {
            const size_t at = entry.find("\r\n", start);
            AddOnce(out, entry.substr(start, at == std::string::npos ? std::string::npos : at - start));
            if (at == std::string::npos) break;
            // Steps over the two characters of the line break.
            start = at + 2;
        }
    }
    return out;
}

std::vector<std::string> DealCardPowerFactroy::GetPowersDescInfo(const BattleEffectList& _Card, BattleActorCtr* _Actor) {
    std::vector<std::string> out;
    for (const auto& rec : _Card) {
        // Effect type 0 is passed over. Any other record with an effect object yields one entry,
        // even when its sentence is empty.
        if (!rec || rec->EffectType == 0) continue;
        auto deal = GetDeal(rec->EffectType);
        if (!deal) continue;
        deal->Init(rec.get(), _Actor);
        // An actor that is not the user's gets its first feature skill attached before the text is
        // built, so the sentence can draw on that skill.
        if (_Actor && !_Actor->IsUser()) deal->SetSkillModel(EffectBattleFlow().FirstFeatureSkill(*_Actor));
        std::string s = deal->GetRealDescInfo();
        // Effect 10 names a buff in VariValue; the buff's own explanation, using this power's
        // number, is appended in green brackets.
        if (rec->EffectType == 10)
            if (const auto row = TplBuff::GetTplById(rec->VariValue))
                s += RuleText::Green("【" + row->GetExplainInfo(deal->GetNumInt(), -99.0f, true) + "】");
        out.push_back(std::move(s));
    }
    return out;
}

std::string DealCardPowerFactroy::GetDescInfoByPowers(const BattleEffectList& _Card, BattleActorCtr* _Actor) {
    const auto lines = GetPowersDescInfo(_Card, _Actor);
    std::string s;
    for (size_t i = 0; i < lines.size(); ++i) {
        // The separator goes before every entry but the first, so the text neither starts nor ends
        // with one.
        if (i) s += "；";
        s += lines[i];
    }
    return s;
}

std::string DealCardPowerFactroy::GetBattleEffectModelDesc(BattleActorCtr* _Ctr, const BattleEffectModel* _Model) {
    if (!_Model) return {};
    auto deal = GetDeal(_Model->EffectType);
    if (!deal) return {};
    deal->Init(_Model, _Ctr);
    return deal->GetRealDescInfo();
}

std::string DealCardPowerFactroy::GetBattleEffectExplainInfo(BattleActorCtr* _Ctr, const BattleEffectModel* _Model) {
    if (!_Model) return {};
    auto deal = GetDeal(_Model->EffectType);
    if (!deal) return {};
    deal->Init(_Model, _Ctr);
    return deal->GetExplainInfo("");
}

// Gives the number of the first record with this effect type as text. A missing card, list, record
// or effect object gives "", which keeps it apart from a real "0".
std::string DealCardPowerFactroy::GePowerValue(int cardId, int powerId, BattleActorCtr* _Actor) {
    const auto gen = TplGeneralCard::GetTpl(cardId);
    if (!gen) return {};
    const auto powers = gen->GetBattleEffect(1, 0, 0);
    if (!powers) return {};
    for (const auto& rec : *powers) {
        if (!rec || rec->EffectType != powerId) continue;
        auto deal = GetDeal(powerId);
        if (!deal) return {};
        deal->Init(rec.get(), _Actor);
        return std::to_string(deal->GetNumInt());
    }
    return {};
}

// Rewrites whichever of the two resource words the text uses into the one for the asked faction,
// so one stored description serves both.
std::string DealCardPowerFactroy::CheckLan(const std::string& str, bool _IsMp) {
    if (str.empty()) return str;
    const std::string ap = T("怒气");
    const std::string mp = T("真气");
    return _IsMp ? StrUtil::ReplaceAll(str, ap, mp) : StrUtil::ReplaceAll(str, mp, ap);
}

// Adds up the first left value of each power, counting only positive ones, so a negative value
// cannot lower the total. Damage is then limited by what the opponent can still take.
int DealCardPowerFactroy::GetCardLeftInfo(const BattleEffectList* _Card, BattleActorCtr* _Have, eCardRightType _Type) {
    if (!_Card || _Card->empty()) return 0;
    int sum = 0;
    for (const auto& rec : *_Card) {
        if (!rec) continue;
        auto deal = GetDeal(rec->EffectType);
        if (!deal) continue;
        deal->Init(rec.get(), _Have);
        const auto values = deal->GetLeftValueInfo(_Type);
        if (!values.empty() && values[0] > 0) sum += values[0];
    }
    if (_Type == eCardRightType::damage && sum > 0) {
        if (BattleActorCtr* other = DreamBattleMng::Instance().GetAnotherCtr(_Have)) {
            if (other->IsHaveBuff(35)) {
                const int a = other->GetExtraHp();
                // Buff 35 caps the damage to health in a round at a share of maximum health,
                // rounded up; what the round has already used is taken off.
                const int cap = CeilToInt(other->GetBuffNowValue(35, 0) * static_cast<float>(other->GetMaxHp()));
                const int used = other->Model() ? other->Model()->curRoundGetDamageUseGangTi : 0;
                const int left = std::max(0, cap - used);
                // Extra health absorbs damage outside the cap. With cap 30, used 10, extra health
                // 5 and damage 50 the result is min(20, 45) + 5 = 25. Damage 3 stays 3, since
                // min(20, -2) + 5 = 3.
                sum = std::min(left, sum - a) + a;
            }
            // Comes after the cap because it overrides it: any positive damage against a fake-dead
            // opponent shows as 1.
            if (other->IsFakeDead()) sum = 1;
        }
    }
    return sum;
}

// ---------------------------------------------------------------- run additions of a card

std::vector<std::string> RuleTexts::GetCardExtraDesc(CardModel& _Card, BattleActorCtr* _Actor) {
    // Uses the run card's full power list and skips those that belong to its template, which the
    // card's description already covers.
    std::vector<std::string> lines;
    const auto all = _Card.GetPowers();
    if (!all) return lines;
    for (const auto& rec : *all) {
        if (!rec || _Card.IsTemplatePower(rec.get())) continue;
        auto deal = DealCardPowerFactroy::GetDeal(rec->EffectType);
        if (!deal) continue;
        deal->Init(&_Card, rec.get(), _Actor);
        std::string s = deal->GetRealDescInfo();
        if (!s.empty()) lines.push_back(std::move(s));
    }
    return lines;
}

}  // namespace Velmora
