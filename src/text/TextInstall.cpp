/*
 * Fills the hook tables of the core and template layers with lambdas that forward to I18n and
 * QLangeage, so those layers get display texts without including this folder. The hooks pass enums
 * as plain ints, and each lambda casts back to the enum that selects the right overload. A hook
 * called before installation does not reach these texts.
 */
#include "text/TextInstall.h"

#include <string>
#include <string_view>

#include "core/CoreText.h"
#include "templates/TplGeneralCard.h"
#include "templates/TplRunServices.h"
#include "templates/TplServices.h"
#include "templates/TplSideServices.h"
#include "text/I18n.h"
#include "text/LocalizationText.h"
#include "text/QLangeage.h"

namespace Velmora {

void InstallTextServices() {
    // One captureless lambda serves both the core provider and the template hook, so both layers
    // look texts up the same way.
    auto getText = [](std::string_view text) { return I18n::GetText(text); };
    CoreText::SetProvider(getText);

    auto& core = TplHooks();
    core.GetText = getText;
    core.TranFiveQuationTypeToStr = [](int q) {
        return QLangeage::TranFiveQuationTypeToStr(static_cast<eFiveQuationType>(q));
    };
    core.TranSkillDesInfoToStr = [](int a) { return QLangeage::TranSkillDesInfoToStr(static_cast<eActorType>(a)); };
    // The int flag becomes withDamage; any non-zero value adds the damage suffix.
    core.TranHurtTypeToStr = [](int kind, int flag) {
        return QLangeage::TranHurtTypeToStr(static_cast<eHurtType>(kind), flag != 0);
    };
    // The row arrives by reference, so the null-row fallback of TranInfoToStr is not used on this
    // path.
    core.TranTimingToStr = [](int timing, const TplGeneralCard& row) {
        return QLangeage::TranInfoToStr(static_cast<eTimingType>(timing), &row);
    };

    auto& run = TplRunHooks();
    run.GetNpcBattleInfoDesc = [](std::string_view text, const BattleActorCtr* side) {
        return QLangeage::GetNpcBattleInfoDesc(text, side);
    };
    run.CommonGold = [] { return QLangeage::GetStr(QLangeage::Common_Gold); };
    run.CommonFood = [] { return QLangeage::GetStr(QLangeage::Common_Food); };
    run.MapHart = [] { return QLangeage::MapHart(); };
    run.TranGoodTypeToStr = [](int t) { return QLangeage::TranGoodTypeToStr(static_cast<eGoodType>(t)); };
    run.TranQualityColorName = [](int q) { return QLangeage::TranInfoToStr(static_cast<eFiveQuationType>(q)); };

    auto& side = TplSideHooks();
    // Asks for the region on each call, so a later change of region is seen.
    side.Region = [] { return I18n::GetRegion(); };
    side.AddQuaColor = [](std::string_view text, int q) {
        return QLangeage::AddQuaColor(text, static_cast<eFiveQuationType>(q));
    };
    side.TranPlayerPropertyToStr = [](int p) { return QLangeage::TranInfoToStr(static_cast<ePlayerProperty>(p)); };
    side.MapHart = [] { return QLangeage::MapHart(); };

    LocalizationText::RegisterType();
}

}  // namespace Velmora
