// The texts of a skill: its description with the damage badge filled in, and with its cooldown.
#include <string>

#include "battle/DreamBattleMng.h"
#include "battle/SkillModel.h"
#include "battle/effects/DealCardPower.h"
#include "core/QExtend.h"
#include "core/StrUtil.h"
#include "text/I18n.h"
#include "text/QLangeage.h"
#include "templates/TplHeroGrowth.h"

namespace Velmora {

namespace {
constexpr int kFirstCompanion = 501;
constexpr const char* kWhite = "#FFFFFFFF";
constexpr const char* kGreen = "#59E800FF";

void ReplaceAll(std::string& text, const std::string& from, const std::string& to) { StrUtil::ReplaceAllIn(text, from, to); }
}  // namespace

// Works on its own copy of the row's description, so the template text stays as it is. A skill
// without a row gives an empty text.
std::string SkillModel::GetNormalSkillDesc(bool _IsMp) const {
    const auto t = Tpl();
    if (!t) return {};
    std::string text = t->desc;
    if (id == kFirstCompanion && _IsMp) ReplaceAll(text, I18n::GetText("2点怒气"), I18n::GetText("8点真气"));
    const bool longer = text.find(strAwakeningDamage) != std::string::npos;
    const bool shorter = text.find(strDamage) != std::string::npos;
    // The power list is asked for only when a placeholder is present. The badge stays 0 without a
    // list, and a result below 1, such as -3, is shown as "0".
    if (longer || shorter) {
        int badge = 0;
        if (const auto list = ListPower())
            badge = DealCardPowerFactroy::GetCardLeftInfo(list.get(), DreamBattleMng::Instance().Left(), eCardRightType::damage);
        const std::string shown = badge < 1 ? "0" : std::to_string(badge);
        // The longer placeholder first, so it is never left half-replaced.
        ReplaceAll(text, strAwakeningDamage, shown);
        ReplaceAll(text, strDamage, shown);
    }
    text = QLangeage::TranSkillCdStr(text, level, awakeLevel);
    // Such a skill is worded as a passive one: its "激活：" label becomes a green "被动：" and the
    // "本场战斗中，" phrase is dropped.
    if (IsActiveSkillButAlways0CD()) {
        ReplaceAll(text, I18n::GetText("激活："), QExtend::ChangeStrColor(I18n::GetText("被动："), kGreen));
        ReplaceAll(text, I18n::GetText("本场战斗中，"), "");
    }
    return text;
}

// Adds the cooldown behind the plain description. With a maximum of 3 and 2 still to go, the
// untranslated text ends in "(3场战斗冷却)" and a new line "冷却时间:2场战斗". _HaveColor affects just the
// number in the brackets; the second line is coloured either way.
std::string SkillModel::GetNormalSkillDescHaveCd(bool _IsMp, bool _HaveColor) const {
    std::string text = GetNormalSkillDesc(_IsMp);
    const int cd = GetMaxCd(false);
    if (cd >= 1 && !IsActiveSkillButAlways0CD()) {
        const std::string num = std::to_string(cd);
        text += "(" + (_HaveColor ? QExtend::ChangeStrColor(num, kWhite) : num) + I18n::GetText("场战斗冷却)");
        // The remaining cooldown sits inside the outer check, so it is never shown for a skill
        // whose maximum is below 1.
        if (GetCurCd() >= 1)
            text += "\r\n" + QExtend::ChangeStrColor(I18n::GetText("冷却时间:"), kWhite) +
                    QExtend::ChangeStrColor(std::to_string(GetCurCd()), kGreen) +
                    QExtend::ChangeStrColor(I18n::GetText("场战斗"), kWhite);
    }
    return text;
}

// Same conditions and wording as GetNormalSkillDescHaveCd, but the maximum stays uncoloured and
// the remaining line is coloured as one piece instead of in three.
std::string SkillModel::GetPageDesc(bool _IsMp) const {
    std::string text = GetNormalSkillDesc(_IsMp);
    const int cd = GetMaxCd(false);
    if (cd >= 1 && !IsActiveSkillButAlways0CD()) {
        text += "(" + std::to_string(cd) + I18n::GetText("场战斗冷却)");
        if (GetCurCd() >= 1)
            text += "\r\n" + QExtend::ChangeStrColor(I18n::GetText("冷却时间:") + std::to_string(GetCurCd()) +
                                                         I18n::GetText("场战斗"),
                                                     ColorConst::heroSkillColor);
    }
    return text;
}

}  // namespace Velmora
