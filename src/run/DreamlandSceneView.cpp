/*
 * Stages a run's map nodes in the run scene: the party on the left, the node's own figures on the
 * right, and the walk that leads into a battle or an event. StartMove is the main path: it opens
 * the window, builds both sides, starts the walk and passes the caller's callback on until the
 * node can be played. The clicked node, the battle flag, the figures and the window are shared
 * through DreamMapMng, and the walk's callbacks read them again when they run.
 */
#include "run/DreamlandSceneView.h"

#include "battle/BattleInitData.h"
#include "engine/Log.h"
#include "map/MapBattteInfo.h"
#include "map/MapEventData.h"
#include "map/MapItemData.h"
#include "player/GamePlayerMng.h"
#include "player/PlayerRecords.h"
#include "run/DreamConMapUICtr.h"
#include "run/DreamPlayerMng.h"
#include "run/DreamlandUICtr.h"
#include "run/RunFigures.h"
#include "templates/TplHero.h"
#include "templates/TplMap.h"
#include "templates/TplNpc.h"
#include "text/QLangeage.h"

namespace Velmora {

namespace {

// Without a hook the result is 99, which passes the "> 1" test for party companions and fails the
// "== 4" test in TitleInfo.
int GuideProgress() {
    const auto& g = RunHooks().GuideProgress;
    return g ? g() : 99;
}

// The hook wins when it is set; buff reaches only the hook, as the fallback figure takes no such
// flag.
QSpinePeopleCtr* People(std::shared_ptr<const TplHero> hero, const std::string& model, bool buff) {
    if (RunSceneHooks().GetPeopleAnimObj) return RunSceneHooks().GetPeopleAnimObj(std::move(hero), model, true, true, buff);
    return NewPeopleFigure(std::move(hero), model);
}

// The party's figures follow the run's heroes.
void SyncParty(DreamMapMng& mng) {
    // The test is by count: three figures against a party of two cause a reset, equal counts leave
    // the figures as they are.
    if (mng.LeftSpines().size() != DreamPlayerMng::Instance().listHero.size()) mng.ResetSpine();
}

}  // namespace

void DreamlandSceneView::EnterMapSelect() { DreamMapMng::Instance().OpenDreamlandUICtr(true); }

// Fills the right side from the clicked node, and leaves the window untouched when the window, the
// node or its event data is absent.
void DreamlandSceneView::ShowNodeFigures(DreamMapMng& mng) {
    auto* window = mng.DreamlandUICtr.get();
    auto node = mng.curClickData;
    if (!window || !node || !node->EventData) return;
    const eMapEventType type = node->EventData->Type;
    if (TplMapEvent::IsFighting(type)) {
        std::vector<FigureList> entries;
        const auto battle = node->EventData->BattleInfo;
        // A fight without battle info still yields three entries, all empty.
        const std::vector<int> ids = battle ? battle->GetNpcIds() : std::vector<int>{0, 0, 0};
        for (int id : ids) {
            FigureList entry;
            auto npc = id < 1 ? nullptr : TplNpc::GetTpl(id);
            auto hero = npc ? npc->Tpl() : nullptr;
            if (id >= 1 && !hero) Engine::Log::Warning("run: no hero for the figure of npc " + std::to_string(id));
            if (hero) {
                QSpinePeopleCtr* f = People(hero, hero->model, true);
                if (f) {
                    f->cleanAvatar();
                    if (TplHero::IsMorePartAnimPeople(hero->id)) {
                        f->ChangePeopleScale(TplHero::GetBossAnimScale(hero->id));
                        f->ShowOrHide(false);
                    }
                    f->PlayAnim(eAnimState::Debut);
                    entry.push_back(f);
                }
            }
            // Pushed even when empty, so an entry's index matches its npc's place: ids 12, 0, 15
            // give a second entry with no figure.
            entries.push_back(std::move(entry));
        }
        window->setGoSpriteSList(entries, true);
    } else if (type == eMapEventType::HuoBanTalk || type == eMapEventType::HeroTalk) {
        FigureList list;
        // Past progress 1 the companions come from the party, starting at slot 1 so that slot 0 is
        // left out. Before that a single configured companion stands in, and the size test guards
        // the read of index 1.
        if (GuideProgress() > 1) {
            for (int slot = 1; slot < JsonTeamModel::MaxHeroCount; ++slot) {
                auto hero = DreamPlayerMng::Instance().GetHero(slot);
                auto tpl = hero ? hero->GetTplHero() : nullptr;
                if (tpl)
                    if (QSpinePeopleCtr* f = People(tpl, tpl->GetModelName(), false)) list.push_back(f);
            }
        } else if (JsonTeamModel::huobanId.size() > 1) {
            if (auto tpl = GamePlayerMng::Instance().GetHeroConfig(JsonTeamModel::huobanId[1]))
                if (QSpinePeopleCtr* f = People(tpl, tpl->GetModelName(), false)) list.push_back(f);
        }
        window->SetGoSprites(list, false);
        for (QSpinePeopleCtr* f : list) f->SetDir(true);
    } else {
        QSpineNormalCtr* f = mng.InsTaskPeople(QLangeage::TranInfoToStr(type) + "_SkeletonData");
        window->SetGoSprite(f, false);
        if (f) f->SetDir(false);
    }
}

// Whichever way the node goes, done is handed along a single path: called at once without a
// window, given to the boss camera, or called by the start step after the walk.
void DreamlandSceneView::StartMove(bool noMove, std::function<void()> done) {
    DreamMapMng& mng = DreamMapMng::Instance();
    mng.OpenDreamlandUICtr(false);
    OpenStatBar(mng.clickExtraFood);
    auto* window = mng.DreamlandUICtr.get();
    if (!window) {
        // No window to walk on: the node is played at once.
        Engine::Log::Warning("run: no run scene window, the node is played without its walk");
        if (done) done();
        return;
    }
    // The party must match before the figures are shown, since the later steps go through
    // LeftSpines.
    SyncParty(mng);
    mng.ShowOrHideSpine(true);
    ShowNodeFigures(mng);
    mng.UpdateSpinePos();
    window->SetIsFighting(mng.battleNode);
    // Comes after ShowNodeFigures, because the right side is read back from the window.
    if (mng.data1) {
        mng.data1->SetLeftAnim(mng.LeftSpines());
        mng.data1->SetRightAnims(window->GetRightSpineCtr());
    }
    for (QSpinePeopleCtr* f : mng.LeftSpines()) f->PlayAnim(eAnimState::Move);
    // The battle starts with the boss camera in a conquest whose boss is a mechanism, else at once.
    auto start = [done = std::move(done)]() mutable {
        DreamMapMng& m = DreamMapMng::Instance();
        if (m.battleNode) {
            const auto node = m.curClickData;
            const bool boss = node && node->EventData && node->EventData->Type == eMapEventType::Boss;
            QSpinePeopleCtr* first = nullptr;
            // Both levels are checked because an entry may hold no figure; only the first figure
            // of the first entry can call for the camera.
            if (m.data1 && !m.data1->RightHeroCtr.empty() && !m.data1->RightHeroCtr.front().empty())
                first = m.data1->RightHeroCtr.front().front();
            if (boss && m.IsConquest() && first && first->tpl && TplHero::IsMorePartAnimPeople(first->tpl->id)) {
                // The camera now owns done, so returning here avoids calling the moved-from
                // function below.
                m.PlayConquestBossCameraAnim(std::move(done));
                return;
            }
            for (QSpinePeopleCtr* f : m.LeftSpines()) f->ChangePeopleScale(1.0f);
            // A multi-part figure waits hidden for the boss camera. Without that camera it shows now: a hidden
            // figure plays no attack to its end, and its fight would wait on it for ever.
            if (m.data1)
                for (const FigureList& entry : m.data1->RightHeroCtr)
                    for (QSpinePeopleCtr* f : entry)
                        if (f && f->tpl && TplHero::IsMorePartAnimPeople(f->tpl->id) && !f->gameObject()->activeSelf())
                            f->ShowOrHide(true);
        }
        if (done) done();
    };
    window->StartMove(noMove, [start = std::move(start)]() mutable {
        DreamMapMng& m = DreamMapMng::Instance();
        for (QSpinePeopleCtr* f : m.LeftSpines()) f->PlayAnim(kAnimStateStandby);
        // A battle goes straight to start. Any other node first runs DoMoveInfo, and start then
        // merely calls done. If the window has gone by the end of the walk, start still runs, so
        // the caller is not left waiting.
        if (m.battleNode || !m.DreamlandUICtr) {
            start();
            return;
        }
        m.DreamlandUICtr->DoMoveInfo(std::move(start));
    });
}

// The event is finished on the window before the map selection is reopened over it.
void DreamlandSceneView::CloseMapEventUI() {
    DreamMapMng& mng = DreamMapMng::Instance();
    mng.ShowOrHideSpine(false);
    if (mng.DreamlandUICtr) mng.DreamlandUICtr->FinshMapEvent();
    EnterMapSelect();
}

// Brings the party back to a visible standby pose and sets up the helper figure before the base
// class takes over both callbacks.
void DreamlandSceneView::OpenLoserSelect(LoserRetry retry, std::function<void()> leave) {
    DreamMapMng& mng = DreamMapMng::Instance();
    for (QSpinePeopleCtr* f : mng.LeftSpines()) {
        f->ResetAnimState();
        f->ShowOrHide(true);
        f->PlayAnim(kAnimStateStandby);
    }
    // The figure of an earlier defeat is ended before its handle is overwritten, so a second loss
    // does not leave two.
    if (mng.saodisheng) mng.saodisheng->End();
    mng.saodisheng = mng.InsTaskPeople("saodiseng_SkeletonData");
    if (mng.saodisheng) {
        mng.saodisheng->SetDir(true);
        if (mng.DreamlandUICtr) mng.DreamlandUICtr->SetPeopleInfo(mng.saodisheng.get());
    }
    IDreamMapView::OpenLoserSelect(std::move(retry), std::move(leave));
}

void DreamlandSceneView::TitleInfo(const std::string& title) {
    // Read before the dialog opens, so progress made while it is showing does not change whether
    // the bars fade in.
    const bool guideDone = GuideProgress() == 4;
    auto done = [guideDone] {
        if (guideDone && RunSceneHooks().MapBarsFade) RunSceneHooks().MapBarsFade(true);
    };
    if (RunSceneHooks().ShowDialog) RunSceneHooks().ShowDialog(title, done);
    else done();
}

}  // namespace Velmora
