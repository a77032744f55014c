/*
 * Shows the running run's team and exchanges its heroes for others the player owns. DreamPlayerMng
 * holds the shared state: listHero is the team and playerData carries the number of changes left.
 * A swap goes through DelHeroChange, which replaces the list entry, lowers the count and saves the
 * run before it refreshes the map, this panel and the listeners of the player properties.
 */
#include "runui/DreamArmyUICtr.h"

#include "core/QEventSingleton.h"
#include "core/QMoveInfoMng.h"
#include "core/QUINames.h"
#include "core/QUISingleton.h"
#include "engine/ui/UI.h"
#include "player/GamePlayerMng.h"
#include "run/DreamMapMng.h"
#include "run/DreamPlayerMng.h"
#include "run/RunRecords.h"
#include "templates/TplEnums.h"
#include "text/I18n.h"
#include "text/QLangeage.h"

namespace Velmora {

DreamArmyUICtr* DreamArmyUICtr::Open() {
    return dynamic_cast<DreamArmyUICtr*>(QUISingleton::Instance().OpenPopupNormal(
        eABType::DreamPrefab, std::string(EnumName(QUIName_Dream::DreamArmyUICtr))));
}

void DreamArmyUICtr::Init() {
    GameArmyUICtr::Init();
    changeCountText = Engine::Ref<Engine::Text>(GetTex("changeCountText"));
    changeDescText = Engine::Ref<Engine::Text>(GetTex("changeDescText"));
}

void DreamArmyUICtr::BtnHeadClick(int) {
    // The tabs keep naming the player's teams; whichever is pressed, the pane shows the run's team.
    UpdateHeadInfo();
    if (rightUICtr) rightUICtr->UpdateInfo(true);
    updateCount();
}

void DreamArmyUICtr::updateCount() {
    const auto& half = DreamPlayerMng::Instance().playerData;
    if (changeCountText) changeCountText->SetText(I18n::GetText("剩余更换次数:") + std::to_string(half ? half->changeHeroCount : 0));
}

void DreamArmyUICtr::DelHeroChange(int slot, int heroId) {
    DreamPlayerMng& run = DreamPlayerMng::Instance();
    // Slots other than 0 depend on the main hero in slot 0: with shown ids of {0, 12}, or with
    // none, the change is refused with a message and nothing is spent.
    if (slot != 0) {
        const std::vector<int> shown = rightUICtr ? rightUICtr->GetHeroIds() : std::vector<int>{};
        if (shown.empty() || shown[0] == 0) {
            QMoveInfoMng::Instance().ShowInfo(QLangeage::GetStr(QLangeage::Army_NoMainHero));
            return;
        }
    }
    if (slot < 0 || static_cast<size_t>(slot) >= run.listHero.size() || !run.listHero[static_cast<size_t>(slot)]) return;
    auto old = run.listHero[static_cast<size_t>(slot)];
    auto owned = GamePlayerMng::Instance().GetHero(heroId);
    if (!owned) return;
    // The replacement is built from the owned hero and then takes over content from the hero that
    // leaves, so the old entry must still be held in old at this point.
    auto fresh = std::make_shared<DreamHeroModel>(*owned);
    fresh->CopyContentFrom(*old);
    run.listHero[static_cast<size_t>(slot)] = fresh;
    if (run.playerData) run.playerData->changeHeroCount -= 1;
    updateCount();
    run.SaveDreamlandPlayerJson(true);
    DreamMapMng::Instance().ResetSpine();
    UpdatePanel();
    for (ePlayerProperty p : {ePlayerProperty::Food, ePlayerProperty::Gold, ePlayerProperty::Ap, ePlayerProperty::Mp,
                              ePlayerProperty::Atk, ePlayerProperty::Def, ePlayerProperty::Hp})
        QEventSingleton::RunEvent(p);
}

}  // namespace Velmora
