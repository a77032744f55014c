/*
 * Settles a run battle after it ends, for the winner and for the loser. On a win, UpdateInfo pays
 * the rewards, and NormalSure applies peak card losses and gains before it routes to the card
 * choices. Each choice is answered through a callback, and every route ends in RealSureClick,
 * which reports, leaves the battle and finishes the node, in that order. On a loss, Enter settles
 * the player's state and one of the three button methods then leaves the battle. Both flows work
 * on the shared run, player and battle managers and hold little beyond the battle's node.
 */
#include "run/BattleResultFlow.h"

#include <algorithm>

#include "battle/BattleEnums.h"
#include "battle/DreamBattleMng.h"
#include "cards/CardLoadMng.h"
#include "cards/CardModel.h"
#include "core/AppTypes.h"
#include "core/QExtend.h"
#include "core/QTool.h"
#include "map/MapBattteInfo.h"
#include "map/MapEventData.h"
#include "map/MapItemData.h"
#include "map/MapEventGenMng.h"
#include "map/events/MapEventDealMng.h"
#include "player/GamePlayerMng.h"
#include "player/PlayerRecords.h"
#include "run/DreamMapMng.h"
#include "run/DreamPlayerMng.h"
#include "run/RunServices.h"
#include "templates/TplHeroGrowth.h"
#include "templates/TplMap.h"
#include "text/I18n.h"

namespace Velmora {

namespace {

using E = eMapEventEffectType;
constexpr const char* kGreen = "#59E800FF";

DreamMapMng& Ctl() { return DreamMapMng::Instance(); }
DreamPlayerMng& Player() { return DreamPlayerMng::Instance(); }
DreamBattleMng& Battle() { return DreamBattleMng::Instance(); }

// Does nothing once the battle state is None, so a way out may call it when no battle is running.
// With keepMusic the state change gets an extra true argument.
void ExitBattle(bool keepMusic) {
    if (Battle().IsGameState(eBattleState::None)) return;
    if (keepMusic) Battle().ChangeGameState(eBattleState::ExitBattle, true);
    else Battle().ChangeGameState(eBattleState::ExitBattle);
}

// A run of type 4, 5 or 7: no animation of reward items, no choice.
bool IsChallengeRun() {
    const int t = Ctl().RunType();
    return t == 4 || t == 5 || Ctl().IsConquest();
}

void Toast(const std::string& text) {
    if (!text.empty()) Ctl().View().ShowToast(text);
}

// A peak bless worth more than 0 raises a stat by scale x its value.
void dealProInfo(int blessId, ePlayerProperty property, int scale) {
    const int v = Ctl().getPeakBlessValue(blessId);
    if (v > 0) Ctl().ChangePropertyWithAnim(property, scale * v, ePropertyAnimType::Rise);
}

// The value is a fraction: 0.25 becomes a chance of 25. Anything under 0.01 truncates to 0 and
// fails without drawing a random number.
bool Roll(float value) {
    const int chance = static_cast<int>(value * 100.0f);
    return chance > 0 && QTool::RandomNext(nullptr, 0, 100) < chance;
}

}  // namespace

// ---- win --------------------------------------------------------------------------------------------

std::string BattleWinFlow::GetWinDesc(int roundCounter) {
    // Two counter steps make one shown round, rounded up: a counter of 5 gives 3, and a counter of
    // 4 gives 2.
    return I18n::GetText("在与敌人大战了") + QExtend::ChangeStrColor((roundCounter + 1) / 2, kGreen) +
           I18n::GetText("个回合之后，少年终于获得了胜利。");
}

bool BattleWinFlow::ShowsRewardItems() { return !IsChallengeRun(); }

void BattleWinFlow::UpdateInfo() {
    // Without a run (or a run player) there is nobody to pay.
    if (!curData || !curData->EventData || !curData->EventData->BattleInfo || !Ctl().OnDreaming() ||
        !Player().playerData)
        return;
    const MapBattteInfo& battle = *curData->EventData->BattleInfo;
    DreamMapMng& ctl = Ctl();
    ctl.ChangePropertyWithAnim(ePlayerProperty::Gold, battle.dropGold, ePropertyAnimType::None);
    // Conquest runs take the gold above but no experience.
    if (!ctl.IsConquest()) {
        const int type = ctl.RunType();
        if (type == 4 || type == 5) {
            // The challenge runs give a whole level per battle, up to the top level.
            const int level = Player().GetLevel();
            // At the top level nothing is added. Below it the amount is the level's whole row,
            // whatever the battle's own exp says.
            if (level < TplExp::MaxLevel)
                if (auto row = TplExp::GetTpl(level)) Player().AddExp(row->exp);
        } else {
            Player().AddExp(battle.exp);
        }
    }
    if (Player().HaveAltarEffect(E::FinshEventGetFood)) ctl.ChangePropertyWithAnim(ePlayerProperty::Food, 1, ePropertyAnimType::Rise);
    constexpr int kYuXiao = 4;
    // The weapon must both exist and be held. The roll then uses the value the hook returns for
    // 44, and without a hook there is no roll.
    if (auto weapon = Player().GetWeapon(kYuXiao); weapon && Player().HaveWeapon(kYuXiao)) {
        const auto& value1 = RunHooks().WeaponRuneValue1;
        if (value1 && Roll(value1(*weapon, 44))) weapon->ChangeWeaponCd(-1, false);
    }
    dealProInfo(3105, ePlayerProperty::Hp, 1);
    dealProInfo(3106, ePlayerProperty::Atk, 1);
    dealProInfo(3107, ePlayerProperty::Def, 1);
    // The same bless feeds a different stat by faction: a value of 2 gives 8 Mp to an Mp faction
    // and 2 Ap to the others.
    if (Player().GetIsMpFaction()) dealProInfo(3108, ePlayerProperty::Mp, 4);
    else dealProInfo(3108, ePlayerProperty::Ap, 1);
    if (!Player().GetIsMpFaction() && Roll(Player().getRuneWordValue1(102)))
        if (auto card = CardLoadMng::Instance().SpawnCard(10)) Player().AddCard(card, false);
}

// The order matters: cards are lost before new ones are gained, so a card granted by 3002 cannot
// be picked by the removal of 3001. Weapon and hero penalties follow, and only then does the run's
// kind decide which choices open.
void BattleWinFlow::NormalSure() {
    DreamMapMng& ctl = Ctl();
    if (const int v = ctl.getPeakBlessValue(3001); v > 0) {
        // This is a copy of the card list, so the drawn indexes keep pointing at the same cards
        // while RemoveCard changes the player's own.
        auto cards = Player().GetAllCards();
        for (int index : QTool::RangeIntMore(static_cast<int>(cards.size()), v)) {
            const auto& card = cards[static_cast<size_t>(index)];
            if (!card) continue;
            Toast(I18n::GetText("失去 ") + I18n::GetText("卡牌: ") + QExtend::ChangeStrColor(card->GetName(), kGreen));
            Player().RemoveCard(card.get());
        }
    }
    if (const int w = ctl.getPeakBlessValue(3002); w > 0) {
        std::shared_ptr<CardModel> last;
        for (int i = 0; i < w; ++i) {
            const int id = CardLoadMng::Instance().SpawnCardRangeByXianJing();
            // An id of 0 or less means no card was drawn; that turn is skipped, not repeated, so
            // fewer than w cards may arrive.
            if (id <= 0) continue;
            if (auto card = CardLoadMng::Instance().SpawnCard(id)) {
                Player().AddCard(card, false);
                last = card;
            }
        }
        // All the cards have been added by now, but only the last one is handed to the animation.
        if (last) ctl.setCardWithAnim(last);
    }
    if (ctl.havePeakBless(3003)) ctl.disableWeapon();
    if (ctl.havePeakBless(3004)) ctl.disableHero();
    if (IsChallengeRun()) RealSureClick();
    else if (ctl.isPeak()) peakDrealDeal();
    else normalDreamDeal();
}

void BattleWinFlow::normalDreamDeal() {
    // A missing node or event counts as None and so goes straight to the report, without a choice.
    const eMapEventType type = curData && curData->EventData ? curData->EventData->Type : eMapEventType::None;
    if (type == eMapEventType::Fighting) {
        // The guide's first-run reward cards would come first here; the guide is not built yet.
        dealSpecialEffectFinsh(E::Find3Card);
    } else if (type == eMapEventType::Boss) {
        dealSpecialEffectFinsh(E::FindHightCard);
    } else {
        RealSureClick();
    }
}

// The follow-up runs before the toast. Without a node the seed is 0. An empty follow-up is allowed
// and leaves just the toast.
void BattleWinFlow::dealSpecialEffect(eMapEventEffectType type, std::function<void()> followUp) {
    const std::int64_t seed = curData ? curData->GetSeed() : 0;
    MapEventDealMng::DealSpecialEventEffect(
        type,
        [followUp = std::move(followUp)](const std::string& text) {
            if (followUp) followUp();
            Toast(text);
        },
        seed);
}

namespace {
// dealSpecialEffect with its follow-up named by the member it calls: the callback holds only the flow, so
// the effect's copies of it take no heap block (a held std::function would be copied with each).
template <void (BattleWinFlow::*Then)()>
void DealSpecialEffectThen(BattleWinFlow& flow, eMapEventEffectType type) {
    // The flow must already be owned by a shared pointer here, since shared_from_this throws
    // otherwise. The captured pointer then keeps it alive until the choice is answered.
    const std::int64_t seed = flow.curData ? flow.curData->GetSeed() : 0;
    MapEventDealMng::DealSpecialEventEffect(
        type,
        [self = flow.shared_from_this()](const std::string& text) {
            ((*self).*Then)();
            Toast(text);
        },
        seed);
}
}  // namespace

void BattleWinFlow::dealSpecialEffectFinsh(eMapEventEffectType type) {
    DealSpecialEffectThen<&BattleWinFlow::RealSureClick>(*this, type);
}

// E::None closes the queue and also marks it as built, so a second call with choices pending does
// not add them again. With blesses 3101 and 3103 the queue is Find3Card, FindEquip, None. The loop
// plays Find3Card at size 3, then FindEquip at size 2 with RealSureClick as its follow-up. A queue
// holding just None has no choice to offer and reports at once.
void BattleWinFlow::peakDrealDeal() {
    if (!loopType) loopType.emplace();
    auto& queue = *loopType;
    if (std::find(queue.begin(), queue.end(), E::None) == queue.end()) {
        DreamMapMng& ctl = Ctl();
        if (ctl.havePeakBless(3101)) queue.push_back(E::Find3Card);
        if (ctl.havePeakBless(3102)) queue.push_back(E::DisCardInfo);
        if (ctl.havePeakBless(3103)) queue.push_back(E::FindEquip);
        if (ctl.havePeakBless(3104)) queue.push_back(E::FindFactionEquip);
        queue.push_back(E::None);
    }
    if (queue.size() > 1) dealSpecialEffectLoop();
    else RealSureClick();
}

void BattleWinFlow::dealSpecialEffectLoop() {
    if (!loopType) return;
    auto& queue = *loopType;
    // Size 2 means one real choice plus the closing None, so this choice must lead to the report
    // instead of back into the loop.
    if (queue.size() == 2) {
        const E type = queue.front();
        queue.erase(queue.begin());
        dealSpecialEffectFinsh(type);
    } else if (queue.size() > 2) {
        const E type = queue.front();
        // The entry leaves the queue before its effect starts, so a callback that fires
        // immediately already sees the shorter queue.
        queue.erase(queue.begin());
        DealSpecialEffectThen<&BattleWinFlow::dealSpecialEffectLoop>(*this, type);
    }
}

void BattleWinFlow::RealSureClick() {
    DreamMapMng& ctl = Ctl();
    ctl.ReportBattle(true);
    // The callback is moved into a local first, so it may reset or reassign onReport while it
    // runs.
    if (auto report = std::move(onReport)) report();
    ExitBattle(false);
    auto node = curData;
    // A battle without a node skips this step, as there is nothing on the map to finish.
    if (node) ctl.FinishMapEvent(node->Pos, eMapEventState::FinishSusNoClick, true);
    // A peak bless opens a treasure box on a node of its own after the win; the node is never saved.
    if (ctl.isPeak() && ctl.havePeakBless(3109)) {
        auto box = std::make_shared<MapItemData>();
        box->SetNoSendServer();
        // If no treasure event can be generated, the fresh node is simply dropped.
        if (auto event = MapEventGenMng::Instance().GetEvent(eMapEventType::TreasureBox)) {
            box->SetEventData(event);
            ctl.MapEventClick(box, 0);
        }
    }
    // Emptying the queue also removes its None marker, so a later peakDrealDeal builds it anew.
    if (loopType) loopType->clear();
}

// ---- loss -------------------------------------------------------------------------------------------

const std::vector<std::string>& BattleLossFlow::Sentences() {
    static const std::vector<std::string> texts = {
        "在敌人身边连续翻滚了数次后，少年体力不支，中招倒地。",
        "“哦，糟了！”敌人的示弱声试图骗过少年。少年快步追上前去，结果露出了破绽。",
        "只见敌人身法如电如风，刹那闪到少年身前，以浑厚内力拍下一掌。一道金光冲天而起，少年的武器落到了地上。"};
    return texts;
}

void BattleLossFlow::Enter(std::shared_ptr<MapItemData> node) {
    item = std::move(node);
    DreamMapMng& ctl = Ctl();
    const bool peak = ctl.isPeak();
    // A peak loss is not a death. Conquest runs do mark the player dead but return before any
    // report.
    if (!peak) Player().SetDead();
    if (ctl.IsConquest()) return;
    if (peak) {
        // A lost peak battle is not reported here: the HP and cooldowns go back to the battle's start.
        Player().SetCurHp(Battle().getBattleStartHp());
        Player().BattleCdReset();
        return;
    }
    ctl.ReportBattle(false);
}

void BattleLossFlow::BtnSureClick() {
    DreamMapMng& ctl = Ctl();
    ExitBattle(true);
    if (ctl.OnDreaming()) {
        // Enter held back the peak report, so it is sent here, before EndDreamGame closes the run.
        if (ctl.isPeak()) ctl.ReportBattle(false);
        ctl.EndDreamGame(false, true, ctl.RunType());
    } else if (RunHooks().TutorialBattlingDefeat) {
        RunHooks().TutorialBattlingDefeat(true);
    }
}

// The defeat hook is told false here, where BtnSureClick passes true. The battle is left before
// the game scene is entered, and without the scene hook nothing follows the exit.
void BattleLossFlow::BtnOneClick() {
    if (RunHooks().TutorialBattlingDefeat) RunHooks().TutorialBattlingDefeat(false);
    ExitBattle(true);
    if (DreamMapHooks().EnterScene) {
        auto data = std::make_shared<GameData>();
        data->isExtraBingHuoTeach = RunHooks().IsNewcomerTeach ? RunHooks().IsNewcomerTeach() : false;
        data->isLoseTeach = true;
        DreamMapHooks().EnterScene(eSceneType::Game, data);
    }
}

void BattleLossFlow::btnBackPeakClick() {
    ExitBattle(true);
    // Setting the node to Opened makes it playable again; without a node there is just the event
    // window to close.
    if (item) Ctl().ChangeMapEventStatus(item->Pos, eMapEventState::Opened, true);
    else Ctl().CloseMapEventUI();
}

// Missing floors and negative counts are taken as 0. Counts of 12, 3, 0 and 7 give 4*10 + 2*3 + 0
// + 5 = 51. The caps per floor add up to 40 + 20 + 10 + 5 + 5 = 80, the same as the final limit.
int BattleLossFlow::GetGold(const std::vector<int>& c) {
    auto at = [&c](size_t i) { return i < c.size() ? std::max(c[i], 0) : 0; };
    const int gold = 4 * std::min(at(0), 10) + 2 * std::min(at(1), 10) + std::min(at(2), 10) + std::min(at(3), 5) +
                     std::min(at(4), 5);
    return std::min(gold, 80);
}

}  // namespace Velmora
