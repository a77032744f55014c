/*
 * Gives each run condition its icon key, count text and description, switching on curType. Texts
 * that depend on the running run are asked through the hooks in one shared DreamBuffRun, which is
 * reached through Run and put back to its defaults by ResetRun. An unset hook yields an empty text
 * or a zero stack, so a condition can be described without a run.
 */
#include "battle/DreamBuff.h"

#include "battle/BattleActorCtr.h"
#include "text/I18n.h"
#include "core/Hooks.h"

namespace Velmora {

namespace {

// Built on first use, so it is ready whenever static initialisation or a later call first asks for
// it.
DreamBuffRun& RunSlot() {
    static DreamBuffRun run;
    return run;
}

template <class R, class F, class... A>
R Ask(const F& f, R fallback, A... args) {
    return f ? f(args...) : fallback;
}

}  // namespace

DreamBuffRun& DreamBuff::Run() { return RunSlot(); }
void DreamBuff::ResetRun() { RunSlot() = DreamBuffRun{}; }
namespace {
const Hooks::Owner<DreamBuffRun> kDreamBuffRunHooks{&DreamBuff::Run, nullptr, &DreamBuff::ResetRun};
}  // namespace

std::string DreamBuff::GetIconStr() {
    switch (curType) {
        case eDreamBuffType::FoodZero: return "ZeroFood";
        case eDreamBuffType::Affix: return "buffcizhui";
        case eDreamBuffType::HuaShan: return "ZeroIce";
        case eDreamBuffType::DaMo: return "ZeroWater";
        case eDreamBuffType::BingHuoDao: return "BuffBinghuo";
        case eDreamBuffType::ZhuLin: return "BuffZhulin";
        default: return {};
    }
}

// The run sprite bundle, by the key alone.
SpriteRef DreamBuff::GetIcon() { return {AB::DreamSprite, GetIconStr()}; }

std::string DreamBuff::GetBuffCountInfo() {
    return curType == eDreamBuffType::HuaShan || curType == eDreamBuffType::DaMo ? "    " : " ";
}

std::string DreamBuff::GetDesc() {
    const DreamBuffRun& run = Run();
    switch (curType) {
        case eDreamBuffType::FoodZero: return Ask<std::string>(run.GetFoodZeroDesc, std::string());
        case eDreamBuffType::HuaShan: return I18n::GetText("严寒状态：每个回合开始时，随机冻结一张手牌。");
        case eDreamBuffType::DaMo: return I18n::GetText("酷暑状态：每场战斗开始时，燃烧（移除）2张手牌。");
        case eDreamBuffType::BingHuoDao: {
            const int count = Ask<int>(run.GetExtraBuffStack, 0);
            // No extra stacks, so no text; with 2, the number stands between the two translated
            // halves.
            if (count == 0) return {};
            return I18n::GetText("冰火莲：敌我双方获得灼烧或冰冻时，额外获得") + std::to_string(count) + I18n::GetText("层");
        }
        case eDreamBuffType::ZhuLin: return I18n::GetText("收藏家：获得卡牌时，无法放弃");
        default: return {};
    }
}

}  // namespace Velmora
