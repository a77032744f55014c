/*
 * Builds the short text pieces that effect sentences and explanations are joined from. The
 * functions keep no state of their own: words go through the text table, and the power pieces read
 * the effect object's value rule and record, so that object must be initialised before they can
 * give more than a fallback.
 */
#include "battle/effects/EffectTextBits.h"

#include "battle/effects/CardPowerEV.h"
#include "battle/effects/DealCardPower.h"
#include "cards/CardLoadMng.h"
#include "cards/CardModel.h"
#include "core/QExtend.h"
#include "templates/BattleEffectModel.h"
#include "text/I18n.h"
#include "text/QLangeage.h"

namespace Velmora::EffectText {

std::string T(std::string_view zh) { return I18n::GetText(zh); }

std::string Hl(std::string_view zh) { return QExtend::ChangeStrColor(I18n::GetText(zh), CardPowerEV::HighlightColor); }

std::string HlRaw(std::string_view text) { return QExtend::ChangeStrColor(text, CardPowerEV::HighlightColor); }

std::string Who(const DealCardPower& e, bool enemy) {
    // A missing power record does not count as the acting side, so the target word is still given.
    if (enemy && e.curPowerInfo && e.curPowerInfo->OpActor == eActorType::Self) return {};
    return QLangeage::TranInfoToStr(e.targetType);
}

std::string Num(const DealCardPower& e) {
    if (!e.ev) return "?";
    switch (e.ev->GetDescType()) {
        case eCardDescType::Normal: return e.ev->GetDescEffectValue() + e.ev->GetNumAboutDesc();
        case eCardDescType::Front: return e.ev->GetDescEffectValue();
        case eCardDescType::Detail: return e.ev->GetNumAboutDesc();
        default: return "?";
    }
}

std::string Base(const DealCardPower& e) {
    return e.ev && e.ev->GetDescType() == eCardDescType::Front ? e.ev->GetNumAboutDesc() : std::string();
}

std::string Head(DealCardPower& e, const std::string& pre) {
    // The qualified call runs the base version whatever the object's real class, so an override
    // can build on Head without re-entering itself.
    std::string s = e.DealCardPower::GetExplainInfo(pre);
    if (!s.empty()) s += "\r\n";
    return s;
}

std::string CardName(int id) {
    const auto card = CardLoadMng::Instance().GetCard(id);
    return card ? card->GetName() : std::string();
}

std::string TypeName(int type) { return JsonCardModel::GetCardTypeDesc(type); }

}  // namespace Velmora::EffectText
