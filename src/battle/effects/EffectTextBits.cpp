#include "battle/effects/EffectTextBits.h"

#include "battle/effects/CardPowerEV.h"
#include "battle/effects/DealCardPower.h"
#include "cards/CardLoadMng.h"
#include "cards/CardModel.h"
#include "core/QExtend.h"
#include "text/I18n.h"

namespace Velmora::EffectText {

std::string T(std::string_view zh) { return I18n::GetText(zh); }

std::string Hl(std::string_view zh) { return QExtend::ChangeStrColor(I18n::GetText(zh), CardPowerEV::HighlightColor); }

std::string HlRaw(std::string_view text) { return QExtend::ChangeStrColor(text, CardPowerEV::HighlightColor); }

std::string Who(const DealCardPower& e, bool enemy) { return e.getTargetOpDesc(enemy); }

std::string Num(DealCardPower& e) { return e.getNumDesc(); }

std::string Base(DealCardPower& e) { return e.DealCardPower::getRealDescInfo(); }

std::string Head(DealCardPower& e, const std::string& pre) { return e.GetExplainHead(pre); }

std::string CardName(int id) {
    const auto card = CardLoadMng::Instance().GetCard(id);
    return card ? card->GetName() : std::string();
}

std::string TypeName(int type) { return JsonCardModel::GetCardTypeDesc(type); }

}  // namespace Velmora::EffectText
