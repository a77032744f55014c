/*
 * Forwards each open request to its panel class, so callers need only the functions in the header
 * and not the panels' own headers. Most are plain forwards; the battle preview also covers a panel
 * that fails to open, and the events page turns an area id into its template first.
 */
#include "runui/RunPages.h"

#include "engine/Log.h"
#include "player/PlayerRecords.h"
#include "runui/DreamArmyUICtr.h"
#include "runui/DreamlandBattlePreviewUICtr.h"
#include "runui/DreamlandEventUICtr.h"
#include "runui/MapCardsPageUICtr.h"
#include "runui/MapEquipPageUICtr.h"
#include "runui/mapAffixSelectUICtr.h"
#include "templates/TplDream.h"

namespace Velmora::RunPages {

void OpenCardsPage(eMapCardPageType mode, std::function<void(std::shared_ptr<CardModel>, const std::string&)> done,
                   int specialId) {
    MapCardsPageUICtr::Open(mode, std::move(done), specialId);
}

void OpenDeck() { MapCardsPageUICtr::Open(eMapCardPageType::BagYingYangShow); }

void OpenTeam() { DreamArmyUICtr::Open(); }

void OpenEquipPage() { MapEquipPageUICtr::Open(); }

void OpenBattlePreview(std::shared_ptr<MapItemData> node, bool warning, std::function<void()> done) {
    // done is copied rather than moved, because the branch below still needs it when the preview
    // does not open.
    if (!DreamlandBattlePreviewUICtr::Open(std::move(node), warning, done)) {
        Engine::Log::Error("run: no battle preview; the fight goes on");
        // With no panel there is nobody left to call done, and the click on the fight node would
        // stop here.
        if (done) done();
    }
}

void OpenBlessSelect(int column, int battleId, std::function<void()> done) {
    mapAffixSelectUICtr::open(column, battleId, std::move(done));
}

void OpenDreamlandEvents(int dreamlandId) {
    auto area = TplDreamland::GetTpl(dreamlandId);
    if (!area) {
        Engine::Log::Warning("events panel: no run area " + std::to_string(dreamlandId));
        return;
    }
    DreamlandEventUICtr::ShowInfo(area);
}

void ShowFirstPass(int itemId, int count, std::function<void()> closed) {
    // The popup takes an item model, so a new one is made from the id and count.
    FirstPassDreamUICtr::Show(std::make_shared<JsonItemModel>(itemId, count), std::move(closed));
}

}  // namespace Velmora::RunPages
