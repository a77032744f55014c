// Death, revival, escape, the battle result with its requests, leaving the battle, and the battle replies.
#include <algorithm>

#include <nlohmann/json.hpp>

#include "battle/BattleActorCtr.h"
#include "battle/BattleInitData.h"
#include "battle/BattleServices.h"
#include "battle/DreamBattleMng.h"
#include "core/QExtend.h"
#include "net/QWaitSerUIMng.h"
#include "core/QEventSingleton.h"
#include "templates/TplBuff.h"
#include "templates/TplMap.h"
#include "templates/TplNpc.h"
#include "text/I18n.h"

namespace Velmora {

namespace {

// A side that is gone or has ended counts as none. The delayed steps here go through this because
// a handle can outlive its side.
BattleActorCtr* Live(const SideRef& r) {
    BattleActorCtr* s = r.get();
    return s && !s->IsEnded() ? s : nullptr;
}

// The revive item of a run (a cross).
constexpr int kShiziJia = 3101;
// The event state of a node whose fight ended without a click.
constexpr int kFinishSusNoClick = 4;

}  // namespace

// ---- deaths ----

void DreamBattleMng::ActorDie(BattleActorCtr* ctr) {
    if (ActorDieHandler) {
        ActorDieHandler(ctr);
        return;
    }
    if (!ctr) return;
    if (IsLeftSide(ctr)) {
        ActorDead(true);
        return;
    }
    // An enemy no longer in the list is ignored, so a second report after the erase below does
    // nothing.
    const auto it = std::find_if(rightCtr.begin(), rightCtr.end(), [ctr](const SideRef& r) { return r.get() == ctr; });
    if (it == rightCtr.end()) return;
    const bool fake = ctr->IsFakeDead();
    // The last enemy is not erased: it stays at the front, where BattleResultH later finds it for
    // Dead and the NPC id. A fake death does not end the battle here.
    if (rightCtr.size() == 1 && !fake) {
        ActorDead(false);
        return;
    }
    // Chosen while the dead side is still in the list. Handles, not pointers, go into the delayed
    // step, since either side may be gone half a second later.
    const SideRef next(GetTargetRight(ctr));
    const SideRef dead(ctr);
    if (!fake) {
        rightCtr.erase(it);
        deadRight.push_back(dead);
    }
    NpcDeadCd = true;
    Later(0.5f, [this, next, dead, fake] {
        NpcDeadCd = false;
        if (rightCtr.empty()) return;
        if (!fake) SetSelectCtr(Live(rightCtr.front()));
        // A result or a revival decides what comes next.
        if (BattleIsOver()) return;
        // Only the acting enemy's own death passes the turn; one killed in the player's round
        // leaves the turn where it is.
        if (isLeftRound() || dead.get() != currentActor()) return;
        // The acting enemy died in its own round: the round passes on at once.
        if (BattleActorCtr* n = Live(next)) {
            if (n->IsHaveBuff(TplBuff::GuZhang) || n->IsFakeDead()) {
                // The round start acts on the target: the next enemy is the one whose turn it is.
                SetSelectCtr(n);
                RightStartRound();
            } else {
                n->StartRound(true);
            }
            return;
        }
        // With no next enemy, one that is changing state takes the turn, and failing that the
        // player.
        if (BattleActorCtr* changing = IsAnyAIChangingState()) {
            changing->StartRound(true);
            return;
        }
        LeftStartRound(false);
    });
}

void DreamBattleMng::ActorDead(bool _Left) {
    // Once a result or a revival is under way, further death reports are dropped.
    if (IsGameState(eBattleState::BattleResult) || IsReviving()) return;
    auto& hooks = BattleHooks();
    int reason = 0;
    // The item outranks the guide: holding it gives 1 at any progress. Without it, progress 3 with
    // fighting count 2 gives 3, progress 3 with count 1 gives 2, and progress 4 gives 0, so no
    // revival.
    if (hooks.HaveDreamItem(kShiziJia)) reason = 1;
    else if (hooks.GuideProgress() <= 3) reason = hooks.GetFightingCount() == 2 ? 3 : 2;
    BattleActorCtr* left = Left();
    // The player's HP decides, not the flag: if the last enemy falls while the player is at 0, a
    // nonzero reason still starts a revival.
    if (reason != 0 && left && left->GetCurHp() < 1) ChangeGameState(eBattleState::StartRevive, reason);
    else ChangeGameState(eBattleState::BattleResult, _Left);
}

// ---- revival ----

void DreamBattleMng::StartReviveH(int reason) {
    if (BattleActorCtr* left = Left()) left->AllHeroPlayAnim(eAnimState::Dead);
    revivingState = reason;
    std::string text;
    switch (reason) {
        case 3:
            text = I18n::GetText("少年必须快速领悟") + QExtend::ChangeStrColor(I18n::GetText("谭腿"), "#BC0303FF") +
                   I18n::GetText("的精髓");
            break;
        case 2: text = I18n::GetText("江湖险恶，少年似乎需要更多的磨砺。"); break;
        case 1:
            text = I18n::GetText("当少年倒地时，当初他选择的道具起了作用，少年复活了。");
            BattleHooks().RemoveDreamItem(kShiziJia);
            break;
        default: break;
    }
    BattleScreen().ShowDialog(text, [this] { DialogFinish(); });
}

void DreamBattleMng::DialogFinish() {
    // Only the revival dialog leads here; a late call after the battle moved on changes nothing.
    if (!IsGameState(eBattleState::StartRevive)) return;
    // Set by hand, then told to the observer and the event bus, each with an empty value. The
    // state comes first so that listeners already read LeftReviving.
    curState = eBattleState::LeftReviving;
    if (stateObserver) stateObserver(curState, std::any{});
    QEventSingleton::RunEvent(eBattleState::LeftReviving, std::any{});
}

void DreamBattleMng::LeftRevivingH() {
    BattleActorCtr* left = Left();
    if (!left || !left->Model()) return;
    left->Model()->CurHp = left->Model()->MaxHp;
    // For reason 3 the enemies still in the list are refilled too, while those moved to deadRight
    // stay out.
    if (revivingState == 3)
        for (const SideRef& r : rightCtr)
            if (BattleActorCtr* s = Live(r); s && s->Model()) s->Model()->CurHp = s->Model()->MaxHp;
    // HP is already full when the cover closes; figures, state and bars change behind it. The
    // player is looked up again because the callback may run later.
    BattleScreen().BlackCover([this] {
        BattleActorCtr* player = Left();
        if (!player) return;
        player->AnimReviving(true);
        BattleActorCtrExtends::func(rightCtr, [](const SideRef& r) {
            if (BattleActorCtr* s = Live(r)) s->AnimReviving(true);
        });
        BattleScreen().LeftReviving();
        ChangeGameState(eBattleState::LeftCtr);
        RightEndRoundH(false);
        BattleScreen().UpdateAllUIInfo(true);
        // True for an empty list as well, so a revival with no enemy left standing goes straight
        // to the win.
        const bool allDead = std::all_of(rightCtr.begin(), rightCtr.end(), [](const SideRef& r) {
            BattleActorCtr* s = Live(r);
            return !s || s->isDead;
        });
        if (allDead) BattleResultH(false);
    });
}

// ---- the result ----

void DreamBattleMng::BattleResultH(bool playerDead) {
    BattleScreen().CloseZhenFa();
    BattleActorCtr* left = Left();
    if (playerDead) {
        if (left) left->Dead();
    } else if (left && left->GetCurHp() < 1) {
        // A player at 0 loses even when the caller reported a win, so a double knockout is a
        // defeat.
        playerDead = true;
        left->Dead();
    } else {
        BattleActorCtrExtends::func(rightCtr, [](const SideRef& r) {
            if (BattleActorCtr* s = Live(r)) s->Dead();
        });
    }
    // The battle and the one flag are all it needs, so it is queued as a plain call.
    LaterPlain(
        1.0f,
        [](void* mng, uintptr_t dead) {
            DreamBattleMng& self = *static_cast<DreamBattleMng*>(mng);
            const bool playerDead = dead != 0;
            IMapBattlingUI& screen = BattleScreen();
            auto& hooks = BattleHooks();
            screen.ShowResultUICtrTrigger();
            if (!playerDead) {
                screen.ShowRightAtkDefInfo(false);
                BattleActorCtr* player = self.Left();
                if (player)
                    player->Trigger(eTimingType::BattleWin, eActorType::Self, HookPayload{}, false, nullptr, nullptr, true);
                if (hooks.OnDreaming()) {
                    // Looked up and read after the BattleWin trigger, so HP changed by its effects
                    // is what the run receives; no player counts as 0.
                    player = self.Left();
                    hooks.BattleWin(self.mapEventData, player ? player->GetCurHp() : 0);
                } else {
                    hooks.TutorialBattleWin();
                }
                return;
            }
            // Only a defeat in a non-peak run sends the request; the loser panel opens either way.
            if (hooks.OnDreaming() && !hooks.isPeak()) {
                const BattleRunInfo info = hooks.RunInfo();
                int npcId = 0;
                // deadRight is consulted only when the list is empty, and its front is the enemy
                // that fell first. The id stays 0 when the chosen side is gone or has no NPC.
                if (!self.rightCtr.empty()) {
                    if (BattleActorCtr* e = Live(self.rightCtr.front()); e && e->Model() && e->Model()->npc) npcId = e->Model()->npc->id;
                } else if (!self.deadRight.empty()) {
                    if (BattleActorCtr* e = Live(self.deadRight.front()); e && e->Model() && e->Model()->npc) npcId = e->Model()->npc->id;
                }
                nlohmann::ordered_json body = nlohmann::ordered_json::object();
                body["DreamlandId"] = info.Id;
                body["DreamlandType"] = info.Type;
                body["Star"] = static_cast<int>(info.diff);
                body["Floor"] = info.CurFloor;
                body["NpcId"] = npcId;
                hooks.SendRequest("DreamlandDefeatReq", body.dump());
                QWaitSerUIMng::Instance().Hide();
            }
            screen.OpenLoserPanel(self.mapEventData);
        },
        uintptr_t{playerDead});
}

void DreamBattleMng::ExitBattleH(bool exitDream) { End(exitDream); }

// ---- escape ----

void DreamBattleMng::EscapingH(bool playerEscapes) {
    auto& hooks = BattleHooks();
    if (BattleActorCtr* left = Left()) hooks.SetCurHp(left->GetCurHp());
    // Own share of the node, so it lasts through End and the delay whatever happens to
    // mapEventData.
    const std::shared_ptr<MapItemData> node = mapEventData;
    if (playerEscapes) {
        End(false);
        hooks.FinishMapEvent(node, std::nullopt);
    } else {
        if (!rightCtr.empty())
            if (BattleActorCtr* e = Live(rightCtr.front())) {
                // The enemy turns its back on the player and walks off.
                BattleScreen().SetFigureDir(*e, false);
                BattleScreen().PlayAnim(*e, eAnimState::Move);
            }
        Later(0.5f, [this, node] {
            End(false);
            BattleHooks().FinishMapEvent(node, kFinishSusNoClick);
        });
    }
    BattleScreen().Escaping();
}

// ---- questions of the screens ----

bool DreamBattleMng::IsHuoBanSave(bool _NeedRound) const {
    if (!IsWinType(eMapEventType::SaveHuoBan)) return false;
    // With _NeedRound only round 5 itself counts: rounds 4 and 6 give false.
    return !_NeedRound || curRound == 5;
}

int DreamBattleMng::getBattleStartHp() const {
    if (!battleData || !battleData->LeftActor) return 0;
    return battleData->LeftActor->StartHp;
}

// ---- replies ----

void DreamBattleMng::OnFactionDreamlandBattleRes(const nlohmann::ordered_json& reply) {
    // The key's presence alone means success. Anything else, a null reply included, ends the run
    // and shows the expiry message.
    if (reply.is_object() && reply.contains("FactionDreamland")) return;
    BattleHooks().EndDreamGame(false, true, 4);
    BattleHooks().ShowInfo(I18n::GetText("历练进度已过期"));
}

void DreamBattleMng::RuneDreamlandBattleRes(const nlohmann::ordered_json& reply) {
    if (reply.is_object() && reply.contains("RuneDreamland")) return;
    BattleHooks().EndDreamGame(false, true, 5);
}

void DreamBattleMng::PeakDreamlandBattleRes(const nlohmann::ordered_json& reply) {
    // Unlike the two handlers above, a reply without a usable object changes nothing here and does
    // not end the run.
    if (!reply.is_object()) return;
    const auto it = reply.find("PeakDreamland");
    if (it == reply.end() || !it->is_object()) return;
    BattleHooks().ReplacePeakDreamland(*it);
}

}  // namespace Velmora
