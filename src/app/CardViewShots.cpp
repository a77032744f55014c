#include "app/CardViewShots.h"
#include "app/BattleScreenShots.h"
#include "app/Screens.h"

#include <memory>

#include "assets/QResourceMng.h"
#include "core/QApp.h"
#include "core/QTool.h"
#include <nlohmann/json.hpp>

#include "battle/DreamBattleMng.h"
#include "display/BattleCardInfoUICtr.h"
#include "display/BattleResultPanels.h"
#include "engine/Files.h"
#include "player/GamePlayerMng.h"
#include "player/JsonCardModel.h"
#include "player/PlayerRecords.h"
#include "engine/Automation.h"
#include "engine/Object.h"
#include "map/MapBattteInfo.h"
#include "map/MapEventData.h"
#include "map/MapItemData.h"
#include "templates/TplTool.h"

namespace Velmora {

namespace {

// Over the Login scene with the run scene's bundles and the templates read: opens a popup, then waits
// `settle` frames.
std::function<bool()> OverLogin(std::function<bool()> open, int settle) {
    auto step = std::make_shared<int>(0);
    auto loaded = std::make_shared<bool>(false);
    auto waited = std::make_shared<int>(0);
    return [=] {
        switch (*step) {
            case 0:
                if (!AtLoginScene()) return false;
                for (eABType t : QResourceMng::GetSceneTypes(eSceneType::Dream))
                    QNormalAssetMng::Instance().LoadAssetBundles({QResourceMng::AbPath(t)}, nullptr, nullptr);
                TplTool::Instance().StartLoading(nullptr, [loaded] { *loaded = true; });
                *step = 1;
                return false;
            case 1:
                if (*loaded && open()) *step = 2;
                return false;
            default:
                return ++*waited > settle;
        }
    };
}

// Over the sample battle at the player's first round, as the popups stand over a fight: then as OverLogin.
std::function<bool()> OverBattle(std::function<bool()> open, int settle) {
    auto battle = BattleAtStart();
    auto ready = std::make_shared<bool>(false);
    auto rest = OverLogin(std::move(open), settle);
    return [=]() mutable {
        if (!*ready) {
            *ready = battle();
            return false;
        }
        return rest();
    };
}

// Over the sample battle as OverBattle, with the client's own templates read again in place of the battle's
// fixture cards (the popup reads card, star and yin-yang rows the fixtures do not hold).
std::function<bool()> OverBattleWithTemplates(std::function<bool()> open, int settle) {
    auto battle = BattleAtStart();
    auto source = std::make_shared<std::shared_ptr<ITplTextSource>>();
    auto ready = std::make_shared<bool>(false);
    auto rest = OverLogin(std::move(open), settle);
    return [=]() mutable {
        if (!*source) *source = TplTool::Instance().TextSource();
        if (!*ready) {
            if (!battle()) return false;
            *ready = true;
            TplTool::ResetInstance();
            TplTool::Instance().SetTextSource(*source);
            TplTool::Instance().AttachToFrameLoop();
            return false;
        }
        return rest();
    };
}

}  // namespace

std::function<bool()> BattleWinShot() {
    return OverBattle([] {
        auto node = std::make_shared<MapItemData>(MapItemPos(2, 3));
        node->EventData = std::make_shared<MapEventData>();
        node->EventData->Type = eMapEventType::Fighting;
        node->EventData->BattleInfo = std::make_shared<MapBattteInfo>();
        node->EventData->BattleInfo->SetDropGold(36).SetExp(12);
        DreamBattleMng::Instance().curRound = 7;
        return MapBattleWinUICtr::OpInfo(node, true) != nullptr;
    }, 45);
}

std::function<bool()> BattleLossShot() {
    return OverBattle([] { return MapBattleLoserUICtr::Open(nullptr) != nullptr; }, 40);
}

std::function<bool()> CardDetailShot() {
    return OverBattleWithTemplates([] {
        const auto path = Engine::Files::ContentPath("player/sample_login.json");
        const auto text = path ? Engine::Files::ReadText(*path) : std::nullopt;
        const auto j = text ? nlohmann::ordered_json::parse(*text, nullptr, false) : nlohmann::ordered_json();
        if (!j.is_object() || !j.contains("LoginRes")) return false;
        GamePlayerMng::Instance().set_model(ReadPlayerFromLogin(j["LoginRes"]));
        const auto& model = GamePlayerMng::Instance().model();
        if (!model || model->Cards.empty()) return false;
        auto card = std::make_shared<JsonCardModel>(*model->Cards.begin()->second);
        return BattleCardInfoUICtr::ShowInfoNormal(card, nullptr, 1, true, false, true) != nullptr;
    }, 90);  // the scrolls unroll in about a second
}

}  // namespace Velmora
