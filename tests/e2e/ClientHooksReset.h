#pragma once
// Every neighbour hook the client's start-up installs, back to its neutral default.
#include "battle/BattleActorCtr.h"
#include "battle/BattleServices.h"
#include "battle/DreamBattleMng.h"
#include "battle/DreamBuff.h"
#include "battle/LeftBAC.h"
#include "battle/SkillModel.h"
#include "core/AppServices.h"
#include "core/CoreText.h"
#include "core/QTool.h"
#include "map/MapServices.h"
#include "login/LoginInstall.h"
#include "login/QSDKManager.h"
#include "map/events/MapEventRun.h"
#include "net/NetSettings.h"
#include "net/QWaitSerUIMng.h"
#include "player/CardServices.h"
#include "player/PlayerServices.h"
#include "run/DreamMapMng.h"
#include "run/DreamlandUICtr.h"
#include "run/DreamPlayerMng.h"
#include "run/GameMng.h"
#include "run/RunServices.h"
#include "templates/TplRunServices.h"
#include "templates/TplServices.h"
#include "templates/TplSideServices.h"
#include "templates/TplTool.h"
#include "text/I18n.h"
#include "text/QLangeage.h"

namespace Velmora::Test {

inline void ResetClientHooks() {
    I18n::SetRegionProvider(nullptr);
    ResetTplServices();
    ResetTplRunServices();
    ResetTplSideServices();
    ResetPlayerServices();
    ResetMapServices();
    ResetCardServices();
    NetSettings::Reset();
    QWaitSerUIMng::SetUI(nullptr);
    QTool::SetAssets(nullptr);
    QTool::SetStarSprites(nullptr);
    QTool::SetImageAlpha({});
    CoreText::SetProvider(nullptr);
    ResetAppServices();
    BattleActorCtr::AddTplBuff = nullptr;
    ResetBattleServices();
    SkillModel::DealHandler = nullptr;
    BattleActorCtr::AddPetHook = nullptr;
    LeftBAC::MakeSuit = nullptr;
    LeftBAC::SuitTrigger = nullptr;
    LeftBAC::SuitDesc = nullptr;
    DreamBuff::ResetRun();
    TplTool::Instance().SetTextSource(nullptr);
    QLangeage::SetServices(nullptr);
    ResetBattleServices();
    ResetRunServices();
    ResetMapEventServices();
    ResetDreamMapServices();
    ResetRunSceneServices();
    ResetGameMngServices();
    DreamPlayerMng::Instance().SetMapRun(nullptr);
    DreamMapMng::Instance().SetView(nullptr);
    DreamMapMng::Instance().SetAnimPanels(nullptr);
    GameMng::Instance().SetView(nullptr);
    ResetLoginServices();
    SdkSettings::Reset();
}

}  // namespace Velmora::Test
