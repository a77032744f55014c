// The run controller: the battle input of a node, the enemies' run modifiers, the battle record.
#include <cmath>

#include "battle/BattleActorModel.h"
#include "battle/BattleEnums.h"
#include "battle/BattleHistoryModel.h"
#include "battle/BattleInitData.h"
#include "battle/BattleScreen.h"
#include "battle/DreamBattleMng.h"
#include "core/JsonRecord.h"
#include "map/MapItemData.h"
#include "player/GamePlayerMng.h"
#include "player/PlayerRecords.h"
#include "run/BattleResultFlow.h"
#include "run/DreamMapMng.h"
#include "run/DreamPlayerMng.h"
#include "run/KeptBody.h"
#include "templates/TplMap.h"
#include "templates/TplNpc.h"

namespace Velmora {

namespace {
DreamPlayerMng& Player() { return DreamPlayerMng::Instance(); }
int GuideProgress() {
    const auto& g = RunHooks().GuideProgress;
    return g ? g() : 99;
}
// The history as Json::WriteRecord gives it (its columns in table order, the cards as integers), written
// into `out`, whose arrays are reused.
void WriteBattleHistory(const BattleHistoryModel& h, Json::Value& out) {
    using Array = Json::Value::array_t;
    if (!out.is_object()) out = Json::ObjectWithRoom(2);
    out["BattleEventId"] = h.BattleEventId;
    Json::Value& rounds = out["Rounds"];
    // The rounds a shorter history leaves over wait here, with their room, for a longer one: a round
    // dropped and made again costs its array twice.
    thread_local Array spare;
    const auto& written = h.Rounds.get();
    if (!written) {
        if (rounds.is_array())
            for (Json::Value& round : rounds.get_ref<Array&>()) spare.push_back(std::move(round));
        rounds = nullptr;
        return;
    }
    if (!rounds.is_array()) rounds = Json::Value::array();
    Array& list = rounds.get_ref<Array&>();
    const size_t n = written->size();
    for (; list.size() > n; list.pop_back()) spare.push_back(std::move(list.back()));
    list.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        if (i == list.size()) {
            if (spare.empty()) {
                list.emplace_back(Json::Value::value_t::array);
            } else {
                list.push_back(std::move(spare.back()));
                spare.pop_back();
            }
        }
        // Every element here is an array of integers (only this function writes them), so clearing
        // one frees nothing and its room is used again.
        Array& cards = list[i].get_ref<Array&>();
        const std::vector<int>& ids = (*written)[i];
        cards.clear();
        cards.reserve(ids.size());
        for (const int id : ids) cards.emplace_back(id);
    }
}
}  // namespace

void IDreamMapView::OpenBattleWin(std::shared_ptr<MapItemData> node) {
    auto flow = std::make_shared<BattleWinFlow>();
    flow->curData = std::move(node);
    flow->UpdateInfo();
    flow->NormalSure();
}

void IDreamMapView::OpenBattleLoser(std::shared_ptr<MapItemData> node) {
    BattleLossFlow flow;
    flow.Enter(std::move(node));
    flow.BtnSureClick();
}

void DreamMapMng::ReportBattle(bool won) {
    if (IsConquest()) return;
    const int type = Info ? Info->Type() : 0;
    const char* name = type == 4 ? "FactionDreamlandBattleReq"
                       : type == 5 ? "RuneDreamlandBattleReq"
                       : type == 6 ? "PeakDreamlandBattleReq"
                                   : "DreamlandBattleReq";
    // Kept from one battle to the next (KeptBody): a history is written into the arrays already there.
    thread_local KeptBody::Slot slot;
    KeptBody kept(slot);
    Json::Value& body = kept.Body();
    if (!body.is_object()) body = Json::ObjectWithRoom(2);
    body["Result"] = won ? 1 : 0;
    Json::Value& history = body["History"];
    WriteBattleHistory(*BattleHistory(), history);
    Send(name, body);
    // Only a won battle joins the mode's record of histories, as it was just sent (the request is only
    // queued, so the history is still the same).
    if (won) AddModeHistory(type, history);
}

void DreamMapMng::AddModeHistory(int type) { AddModeHistory(type, Json::WriteRecord(*BattleHistory())); }

void DreamMapMng::AddModeHistory(int type, const Json::Value& written) {
    auto record = GamePlayerMng::Instance().model();
    if (!record) return;
    // The history is copied only into a mode that keeps one; the other modes keep none.
    if (type == 4) {
        if (auto faction = GamePlayerMng::Instance().GetCurrentFactionDreamLand())
            faction->History.push_back(std::make_shared<Json::Value>(written));
    } else if (type == 5) {
        if (record->RuneDreamlandData) record->RuneDreamlandData->History.push_back(std::make_shared<Json::Value>(written));
    } else if (type == 6 && record->PeakDreamland) {
        auto& peak = record->PeakDreamland;
        if (!peak->data || !peak->data->is_object()) peak->data = std::make_shared<Json::Value>(Json::Value::object());
        Json::Value& list = (*peak->data)["History"];
        if (!list.is_array()) list = Json::Value::array();
        list.push_back(written);
    }
}

std::shared_ptr<BattleHistoryModel> DreamMapMng::BattleHistory() {
    if (!battleHistory_) battleHistory_ = std::make_shared<BattleHistoryModel>(1);
    return battleHistory_;
}

std::shared_ptr<BattleInitData> DreamMapMng::StartBattling(std::shared_ptr<MapItemData> node) {
    if (!node || !node->EventData || !node->EventData->BattleInfo || !Info) return nullptr;
    const auto& event = *node->EventData;
    const auto& battle = *event.BattleInfo;
    const int id = battle.npcId;
    battleHistory_ = std::make_shared<BattleHistoryModel>(id);
    data1 = std::make_shared<BattleInitData>(id);
    data1->SetMapEvent(node);
    const auto& record = GamePlayerMng::Instance().model();
    const int headId = record ? record->HeadId : 0;

    auto left = std::make_shared<BattleActorModel>(Player().GetName(), Player().GetHeroFac(), Player().GetLevel());
    if (event.Type == eMapEventType::SaveHuoBan) {
        // The guided first battle: fixed stats and three copies of card 1.
        left->SetMaxHandCount(DreamPlayerMng::maxHandCount);
        left->SetHeadId(headId, true);
        left->SetHpInfo(25);
        left->InitAtkInfo(0);
        left->SetDefInfo(0);
        left->SetMpInfo(0);
        left->SetApInfo(3);
        left->SetSkillInfo(Player().GetSkills());
        left->InitCard({1, 1, 1}, 1, 1.0f, 0);
    } else {
        const bool more = Player().HaveAltarEffect(eMapEventEffectType::MoreHandCard);
        left->SetMaxHandCount(DreamPlayerMng::maxHandCount + (more ? 1 : 0));
        left->SetHeadId(headId, true);
        const int maxHp = Player().GetMaxHp();
        left->SetHpInfo(Player().GetCurHp(maxHp), maxHp);
        left->InitAtkInfo(Player().GetAtk());
        left->SetDefInfo(Player().GetDef());
        left->SetMpInfo(Player().GetMp());
        left->SetApInfo(Player().GetAp());
        left->SetSkillInfo(Player().GetSkills());
        for (const auto& [effect, value] : Player().GetAltarEffect()) left->SetSpecialEffect(effect, value);
        left->InitCard(Player().GetAllCards());
    }
    data1->SetLeftAcotr(left);

    std::vector<BattleActorModelPtr> enemies;
    const std::vector<int> slots = battle.GetNpcIds();
    for (size_t i = 0; i < slots.size(); ++i) {
        if (slots[i] <= 0 || !DreamMapHooks().SpawnNpcModel) continue;
        auto model = DreamMapHooks().SpawnNpcModel(event.Type, slots[i], Info->diff, battle.level, 0, Info->FloorInfo(),
                                                   battle.hpInfo);
        if (!model) continue;
        NpcDealMapAffix(*model, battle.npcId);
        if (GuideProgress() <= 3 && event.Type != eMapEventType::Boss)
            model->OpSpeicalEffect(eBattleSpecialType::NoSkill, 0, false);
        enemies.push_back(model);
        // Every enemy after the first fights with the first one's attack and defence.
        if (enemies.size() > 1) {
            model->InitAtkInfo(enemies.front()->Atk);
            model->SetDefInfo(enemies.front()->Def);
        }
    }
    data1->SetRightActor(std::move(enemies));
    return data1;
}

std::shared_ptr<BattleActorModel> DreamMapMng::SpawnBossNpcModel(int npcId) const {
    const auto end = GetEndPointData();
    if (!Info || !end || !end->EventData || !end->EventData->BattleInfo || !DreamMapHooks().SpawnNpcModel) return nullptr;
    const auto& battle = *end->EventData->BattleInfo;
    auto model = DreamMapHooks().SpawnNpcModel(eMapEventType::Boss, npcId, Info->diff, battle.level, 0, Info->FloorInfo(),
                                               battle.hpInfo);
    if (model) NpcDealMapAffix(*model, battle.npcId);
    return model;
}

void DreamMapMng::NpcDealMapAffix(BattleActorModel& model, int _battleId) const {
    model.AddMaxHpScale(GetMapAffixValue(1));
    float scale = GetMapAffixValue(31);
    if (isPeak()) {
        if (DreamMapHooks().PeakSpecialAffix)
            if (auto special = DreamMapHooks().PeakSpecialAffix(Info->CurFloor)) scale = special->value;
        for (const auto& bless : getAllNpcAddSkill()) {
            if (!bless->isAddConfigSkill(_battleId, model.npc.get())) continue;
            model.addSkillInfo(bless->skillId1);
            if (bless->skillId2 != 0) model.addSkillInfo(bless->skillId2);
        }
    }
    scale /= 100.0f;
    model.AddMaxHpScale(scale);
    model.AddAtk(scale);
    if (havePeakBless(1001)) model.AddMaxHpScale(static_cast<float>(getPeakBlessValue(1001)) / 100.0f);
    if (havePeakBless(1002)) model.AddAtk(static_cast<float>(getPeakBlessValue(1002)) / 100.0f);
    if (havePeakBless(1003)) model.AddDef(static_cast<float>(getPeakBlessValue(1003)) / 100.0f);
}

}  // namespace Velmora
