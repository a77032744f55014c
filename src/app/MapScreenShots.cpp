#include "app/MapScreenShots.h"
#include "app/Screens.h"

#include <memory>

#include <nlohmann/json.hpp>

#include "assets/QResourceMng.h"
#include "core/QApp.h"
#include "core/QUISingleton.h"
#include "engine/Automation.h"
#include "engine/Files.h"
#include "engine/Object.h"
#include "map/MapEventData.h"
#include "map/MapGenTool.h"
#include "map/MapItemData.h"
#include "map/events/MapEventUICtr.h"
#include "net/QWaitSerUIMng.h"
#include "player/GamePlayerMng.h"
#include "player/PlayerRecords.h"
#include "run/DreamInfo.h"
#include "run/DreamMapMng.h"
#include "run/DreamPlayerMng.h"
#include "runui/MapSelectUICtr.h"
#include "templates/TplEnums.h"
#include "templates/TplTool.h"

namespace Velmora {

namespace {

DreamMapMng& Mng() { return DreamMapMng::Instance(); }

// The nodes within `reach` steps of the start done, the next ring open.
void WalkHalf(int reach) {
    MapGenTool* tool = Mng().GenTool();
    if (!tool) return;
    for (const auto& [pos, node] : tool->DicMapInfo()) {
        if (!node || !node->Valid || !node->EventData) continue;
        if (node->Distance <= reach) node->EventData->SetState(eMapEventState::FinishSusNoClick);
        else if (node->Distance == reach + 1) node->EventData->SetState(eMapEventState::Opened);
    }
    auto& player = DreamPlayerMng::Instance();
    player.ChangeFood(-reach);
    player.ChangeGold(37);
    player.ChangeCurHp(9);
}

}  // namespace

std::function<bool()> MapScreenAt(int stage) {
    auto loaded = std::make_shared<bool>(false);
    auto step = std::make_shared<int>(0);
    auto held = std::make_shared<int>(0);
    return [=]() -> bool {
        switch (*step) {
            case 0: {
                if (!AtLoginScene()) return false;
                for (eSceneType s : {eSceneType::Game, eSceneType::Dream})
                    for (eABType t : QResourceMng::GetSceneTypes(s))
                        QNormalAssetMng::Instance().LoadAssetBundles({QResourceMng::AbPath(t)}, nullptr, nullptr);
                TplTool::Instance().StartLoading(nullptr, [loaded] { *loaded = true; });
                ++*step;
                return false;
            }
            case 1: {
                if (!*loaded) return false;
                const auto path = Engine::Files::ContentPath("player/sample_login.json");
                const auto text = path ? Engine::Files::ReadText(*path) : std::nullopt;
                auto j = text ? nlohmann::ordered_json::parse(*text, nullptr, false) : nlohmann::ordered_json();
                if (!j.is_object() || !j.contains("LoginRes")) return false;
                GamePlayerMng::Instance().set_model(ReadPlayerFromLogin(j["LoginRes"]));
                Mng().Init();
                DreamMapHooks().ClockTicks = [] { return std::int64_t{638000000000000000}; };
                auto request = std::make_shared<IDreamData>(1, 1, 0, 1, nullptr, false, 1);
                if (auto* app = Engine::FindObjectOfType<QApp>()) app->EnterScene(eSceneType::Dream, request);
                ++*step;
                return false;
            }
            case 2: {
                // The floor reply a server would send: the floor as generated.
                if (!Mng().Info || !Mng().GenTool() || Mng().GenTool()->DicMapInfo().Empty()) return false;
                Json::Value reply = Json::Value::object();
                reply["DreamInfo"] = Mng().GetDreamMapJsonData();
                Mng().CallBackInitDreamlandFloor(reply);
                ++*step;
                return false;
            }
            case 3: {
                QWaitSerUIMng::Instance().Hide();
                if (!MapSelectUICtr::IsShowing() || !Mng().GenTool()) return false;
                if (stage == 1) {
                    WalkHalf(2);
                    Mng().RefreshInfo();
                    if (MapSelectUICtr* map = MapSelectUICtr::Get()) map->RefreshInfo();
                } else if (stage == 2) {
                    if (auto altar = Mng().GetMapItemData(Mng().GetStartPos())) Mng().MapEventClick(altar, 0);
                }
                ++*step;
                return false;
            }
            default: {
                QWaitSerUIMng::Instance().Hide();
                if (stage == 2 && !dynamic_cast<MapEventUICtr*>(QUISingleton::Instance().GetCurTopPanel())) return false;
                return ++*held > (stage == 2 ? 150 : 45);
            }
        }
    };
}

}  // namespace Velmora
