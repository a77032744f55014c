#include "app/MapScreenShots.h"
#include "app/ScreenRunServices.h"
#include "app/Screens.h"

#include <memory>

#include <nlohmann/json.hpp>

#include "core/QApp.h"
#include "core/QUISingleton.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "map/MapEventData.h"
#include "map/MapGenTool.h"
#include "map/MapItemData.h"
#include "map/events/MapEventMoreUICtr.h"
#include "map/events/MapEventUICtr.h"
#include "net/QNetMng.h"
#include "net/QWaitSerUIMng.h"
#include "player/GamePlayerMng.h"
#include "run/DreamInfo.h"
#include "run/DreamMapMng.h"
#include "run/DreamPlayerMng.h"
#include "run/GameMng.h"
#include "runui/MapItemUICtr.h"
#include "runui/MapSelectUICtr.h"
#include "server/LocalServer.h"
#include "templates/TplEnums.h"

namespace Velmora {

namespace {

DreamMapMng& Mng() { return DreamMapMng::Instance(); }

eMapEventState StateOf(const MapItemData& node) {
    return node.EventData ? node.EventData->State : eMapEventState::None;
}

// The opened node furthest from the start that is not the boss; null when none is open.
std::shared_ptr<MapItemData> FurthestOpen() {
    std::shared_ptr<MapItemData> best;
    MapGenTool* tool = Mng().GenTool();
    if (!tool) return best;
    for (const auto& [pos, node] : tool->DicMapInfo()) {
        if (!node || !node->Valid || !node->EventData || StateOf(*node) != eMapEventState::Opened) continue;
        if (node->EventData->Type == eMapEventType::Boss) continue;
        if (!best || node->Distance > best->Distance) best = node;
    }
    return best;
}

// `steps` nodes played from the start outwards as the run reports them when their events end: each
// finished node opens its neighbours, the next one is the furthest open node. Food goes as the steps
// cost it, gold and a little HP as the events give and take them.
void WalkSteps(int steps) {
    auto node = Mng().GetMapItemData(Mng().GetStartPos());
    auto& player = DreamPlayerMng::Instance();
    for (int i = 0; i < steps && node; ++i) {
        if (i > 0) player.ChangeFood(-player.GetCutFood());
        Mng().FinishMapEvent(node->Pos, eMapEventState::FinishSusNoClick, true);
        node = FurthestOpen();
    }
    player.ChangeGold(37);
    player.SetCurHp(player.GetCurHp() - 23);
    if (MapSelectUICtr* map = MapSelectUICtr::Get()) map->RefreshInfo();
}

// The floor's first valid node whose event is of `type`; null when the floor has none.
std::shared_ptr<MapItemData> NodeOfType(eMapEventType type) {
    MapGenTool* tool = Mng().GenTool();
    if (!tool) return nullptr;
    for (const auto& [pos, node] : tool->DicMapInfo())
        if (node && node->Valid && node->EventData && node->EventData->Type == type) return node;
    return nullptr;
}

bool InGame() {
    auto* root = Engine::FindObjectOfType<QApp>();
    return root && root->GetCurSceneType() == eSceneType::Game && GameMng::Instance().homeOpen;
}

// The map screen on top with nothing pending over it.
bool MapSettled() {
    return MapSelectUICtr::IsShowing() && !QWaitSerUIMng::Instance().IsShown() && !Mng().playingNode &&
           !dynamic_cast<MapEventUICtr*>(QUISingleton::Instance().GetCurTopPanel());
}

}  // namespace

std::function<bool()> MapScreenAt(int stage) {
    auto step = std::make_shared<int>(0);
    auto connected = std::make_shared<int>(0);
    auto held = std::make_shared<int>(0);
    return [=]() -> bool {
        switch (*step) {
            case 0: {
                if (!AtLoginScene()) return false;
                ScreenRunServices* services = ScreenRunServices::Current();
                Server::LocalServer* server = services ? services->GameServer() : nullptr;
                if (!server) {
                    Engine::Log::Error("--screen: the map screens need the screen run's own game server");
                    *step = 99;
                    return false;
                }
                QNetMng::Instance().ConnectInfo("127.0.0.1", server->TcpPort(),
                                                [connected](bool ok) { *connected = ok ? 1 : -1; });
                ++*step;
                return false;
            }
            case 1: {
                // The login a person makes on the login screens, without them: the client's own login
                // controller takes the reply into the Game scene.
                if (*connected == 0) return false;
                if (*connected < 0) {
                    Engine::Log::Error("--screen: no connection to the screen run's game server");
                    *step = 99;
                    return false;
                }
                const ScreenRunServices* services = ScreenRunServices::Current();
                nlohmann::ordered_json body = {{"Account", services->Account()}, {"Pwd", services->Password()}};
                QNetMng::Instance().RequireInfo("LoginReq", body, true);
                ++*step;
                return false;
            }
            case 2: {
                if (!InGame()) return false;
                // A fixed clock: the same floor on every run.
                DreamMapHooks().ClockTicks = [] { return std::int64_t{638000000000000000}; };
                auto request = std::make_shared<IDreamData>(1, 1, 0, 1, nullptr, false, 1);
                request->progress = GamePlayerMng::Instance().GetDreamlandProgress(1);
                GameMng::Instance().WantStartDream(request);
                ++*step;
                return false;
            }
            case 3: {
                // A new run opens with the companions' talk; it is read, then answered.
                if (auto* talk = dynamic_cast<MapGuideHuoBanUICtr*>(QUISingleton::Instance().GetCurTopPanel())) {
                    if (++*held > 100) {
                        *held = 0;
                        talk->BtnOneClick();
                    }
                    return false;
                }
                if (!MapSettled()) return false;
                if (stage == 1) {
                    WalkSteps(4);
                } else if (stage == 2) {
                    if (MapSelectUICtr* map = MapSelectUICtr::Get())
                        if (MapItemUICtr* start = map->GetStartPoint()) start->BtnCubeClick();
                } else if (stage == 3) {
                    // The floor's merchant, entered as the run enters a clicked node.
                    if (auto shop = NodeOfType(eMapEventType::BusinessPeople)) Mng().MapEventClick(shop, 0);
                }
                *held = 0;
                ++*step;
                return false;
            }
            case 4: {
                if (stage == 2 || stage == 3) {
                    if (!dynamic_cast<MapEventUICtr*>(QUISingleton::Instance().GetCurTopPanel())) return false;
                } else if (!MapSettled()) {
                    return false;
                }
                return ++*held > (stage >= 2 ? 150 : 60);
            }
            default: return false;
        }
    };
}

}  // namespace Velmora
