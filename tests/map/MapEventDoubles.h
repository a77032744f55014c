/*
 * Stands in for the run and its popups while map-event code is tested. Creating an EventDoubles
 * puts both doubles into the shared event hooks, where the code under test finds them. A test sets
 * the run's fields, triggers an effect, answers a popup by calling the callback it left behind,
 * and then compares the recorded lines in order. The run and the popups keep separate logs, so the
 * order between a run call and a popup call is not recorded. Destroying the EventDoubles resets
 * the hooks, so it has to outlive the calls being tested.
 */
#pragma once
// Recording doubles of the run and of the run popups for the map-event tests: every call is written
// as one line ("ChangePropertyWithAnim(Gold,-30,None)"), the run's numbers are plain fields, and the
// popups keep their callbacks so a test can answer them.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cards/CardModel.h"
#include "map/MapEquipGenMng.h"
#include "map/MapItemData.h"
#include "map/events/MapEventRun.h"

namespace Velmora::Test {

// A property without its own case prints as a question mark, so a call that uses it still leaves a
// readable line.
inline const char* PropName(ePlayerProperty p) {
    switch (p) {
        case ePlayerProperty::Hp: return "Hp";
        case ePlayerProperty::Ap: return "Ap";
        case ePlayerProperty::Atk: return "Atk";
        case ePlayerProperty::Def: return "Def";
        case ePlayerProperty::Food: return "Food";
        case ePlayerProperty::Gold: return "Gold";
        case ePlayerProperty::Mp: return "Mp";
        default: return "?";
    }
}

// An animation type other than the three named here prints as MapCommon.
inline const char* AnimName(ePropertyAnimType a) {
    switch (a) {
        case ePropertyAnimType::None: return "None";
        case ePropertyAnimType::Rise: return "Rise";
        case ePropertyAnimType::Fly: return "Fly";
        default: return "MapCommon";
    }
}

// The const queries answer from the public fields and leave no line in calls. A recorded change
// does not have to alter a field: gold, food, HP, character values, cards, pieces and map nodes
// move, while altar effects, items and battles are just noted.
class RecordingEventRun : public IMapEventRun {
public:
    std::vector<std::string> calls;
    // maxHp and startHp differ, so a percentage taken from the wrong one shows: 30 percent is 28.5
    // of 95 but 30 of 100.
    int maxHp = 95, startHp = 100, curHp = 50, gold = 100, food = 10, char1 = 0, char2 = 0;
    bool mpFaction = false, challenge = false;
    float affix2 = 0.0f, rune20Value1 = 0.0f;
    int peakBless1004 = 0, rune20Value2 = 0;
    std::vector<std::shared_ptr<CardModel>> cards;
    std::vector<std::shared_ptr<IMapEquipPiece>> equips;
    std::vector<std::shared_ptr<MapItemData>> nodes;

    void Call(std::string line) { calls.push_back(std::move(line)); }
    static std::string I(int v) { return std::to_string(v); }

    int GetMaxHp() const override { return maxHp; }
    int GetStartHp() const override { return startHp; }
    int GetCurHp() const override { return curHp; }
    // value is a loss, so a negative one heals: -29 takes 50 to 79 and returns false. From 90 it
    // would reach 119, which is cut to 95 and returns true. Landing exactly on maxHp returns
    // false, and there is no lower limit at 0.
    bool ChangeCurHp(int value) override {
        Call("ChangeCurHp(" + I(value) + ")");
        curHp -= value;
        if (curHp > maxHp) {
            curHp = maxHp;
            return true;
        }
        return false;
    }
    void CheckDead(int kind) override { Call("CheckDead(" + I(kind) + ")"); }
    bool GetIsMpFaction() const override { return mpFaction; }
    // The sign is ignored, so a price may be given as 30 or as -30; having exactly the amount is
    // enough.
    bool EnoughGold(int amount) const override { return gold >= (amount < 0 ? -amount : amount); }
    bool EnoughFood(int amount) const override { return food >= (amount < 0 ? -amount : amount); }
    int GetChar1() const override { return char1; }
    int GetChar2() const override { return char2; }
    // Axis 1 is char1 and any other number falls to char2. With set the value replaces the old
    // one, otherwise it is added.
    void ChangeCharacter(int axis, int value, bool set) override {
        Call("ChangeCharacter(" + I(axis) + "," + I(value) + "," + (set ? "set" : "add") + ")");
        int& c = axis == 1 ? char1 : char2;
        c = set ? value : c + value;
    }
    void SetAutoCard(int id) override { Call("SetAutoCard(" + I(id) + ")"); }
    void SetAltarEffect(eMapEventEffectType type, int power) override {
        Call("SetAltarEffect(" + I(static_cast<int>(type)) + "," + I(power) + ")");
    }
    void OpRuChangJuan(bool flag) override { Call(std::string("OpRuChangJuan(") + (flag ? "true" : "false") + ")"); }
    std::vector<std::shared_ptr<CardModel>> GetAllCards() const override { return cards; }
    // Null entries in cards are skipped, and copies with the same id are all returned, in deck
    // order.
    std::vector<std::shared_ptr<CardModel>> GetCards(int id) const override {
        std::vector<std::shared_ptr<CardModel>> out;
        for (const auto& c : cards)
            if (c && c->GetTid() == id) out.push_back(c);
        return out;
    }
    // Matches by pointer, not by id, so another card with the same id stays. A null card is
    // recorded as -1 and takes null entries out of the list.
    void RemoveCard(std::shared_ptr<CardModel> card) override {
        Call("RemoveCard(" + I(card ? card->GetTid() : -1) + ")");
        std::erase(cards, card);
    }
    std::shared_ptr<IMapEquipPiece> GetEquip(int id) const override {
        for (const auto& e : equips)
            if (e && e->ItemId() == id) return e;
        return nullptr;
    }
    void RemoveEquip(std::shared_ptr<IMapEquipPiece> piece) override {
        Call("RemoveEquip(" + I(piece ? piece->ItemId() : -1) + ")");
        std::erase(equips, piece);
    }
    void AddTask(int cardId, int equipId) override { Call("AddTask(" + I(cardId) + "," + I(equipId) + ")"); }
    void FinishHeTong() override { Call("FinishHeTong"); }
    // Filled by the test: SetAltarEffect records its call but adds nothing here.
    std::vector<eMapEventEffectType> altarEffects;
    std::vector<eMapEventEffectType> GetAltarEffectTypes() const override { return altarEffects; }
    void SetAltarEffectArea(ePowerArea area) override { Call("SetAltarEffectArea(" + I(static_cast<int>(area)) + ")"); }
    float rune4Value1 = 0.0f;
    void CutSkillCutCd(int amount) override { Call("CutSkillCutCd(" + I(amount) + ")"); }
    // Leaves battling as it is; a test that needs a running battle sets the flag itself.
    void StartBattling(std::shared_ptr<MapItemData> node) override {
        Call("StartBattling(" + (node ? node->Pos.ToString() : std::string("none")) + ")");
    }
    void ChangeGameState(int state) override { Call("ChangeGameState(" + I(state) + ")"); }
    bool battling = false;
    bool IsBattling() const override { return battling; }
    void OpenBattleWin(std::shared_ptr<MapItemData> node, int kind) override {
        Call("OpenBattleWin(" + (node ? node->Pos.ToString() : std::string("none")) + "," + I(kind) + ")");
    }
    void CloseCommonInfo() override { Call("CloseCommonInfo"); }
    float getRuneWordValue1(int word) const override {
        return word == 20 ? rune20Value1 : word == 4 ? rune4Value1 : 0.0f;
    }
    int getRuneWordValue2(int word) const override { return word == 20 ? rune20Value2 : 0; }

    // A change of 0 succeeds without a line. Gold and food are real pools that may reach 0 but not
    // go below: with 10 food, -10 passes, while -11 returns false, changes nothing and records
    // nothing. Other properties are recorded without any field changing, so maxHp stays the same
    // after an Hp change.
    bool ChangePropertyWithAnim(ePlayerProperty p, int value, ePropertyAnimType anim) override {
        if (value == 0) return true;
        int* pool = p == ePlayerProperty::Gold ? &gold : p == ePlayerProperty::Food ? &food : nullptr;
        if (pool && *pool + value < 0) return false;
        if (pool) *pool += value;
        Call(std::string("ChangePropertyWithAnim(") + PropName(p) + "," + I(value) + "," + AnimName(anim) + ")");
        return true;
    }
    // Records the animation alone. The HP itself moves in ChangeCurHp, so changing curHp here as
    // well would count the same heal twice.
    void ChangeCurHpWithAnim(int value, ePropertyAnimType anim) override {
        Call("ChangeCurHpWithAnim(" + I(value) + "," + AnimName(anim) + ")");
    }
    void AddEquipWithAnim(std::shared_ptr<IMapEquipPiece> piece) override {
        // The line has to be written before the move, after which piece is null and would be
        // recorded as -1.
        Call("AddEquipWithAnim(" + I(piece ? piece->ItemId() : -1) + ")");
        equips.push_back(std::move(piece));
    }
    void AddCardWithAnim(std::shared_ptr<CardModel> card) override {
        Call("AddCardWithAnim(" + I(card ? card->GetTid() : -1) + ")");
        cards.push_back(std::move(card));
    }
    void AddItemWithAnim(int item, int count) override { Call("AddItemWithAnim(" + I(item) + "," + I(count) + ")"); }
    static std::string Target(Engine::Transform* t) { return t ? t->gameObject()->name() : std::string("none"); }
    void CheckAddItemAnim(Engine::Transform* t, bool onMap) override {
        Call("CheckAddItemAnim(" + Target(t) + (onMap ? ",map)" : ",here)"));
    }
    void CheckAddCardAnim(Engine::Transform* t, bool onMap) override {
        Call("CheckAddCardAnim(" + Target(t) + (onMap ? ",map)" : ",here)"));
    }
    float GetMapAffixValue(int type) const override { return type == 2 ? affix2 : 0.0f; }
    int getPeakBlessValue(int id) const override { return id == 1004 ? peakBless1004 : 0; }
    bool IsChallengeEvent(int) const override { return challenge; }
    // Returns the stored node itself, so the two state changes below write to the object the test
    // put in nodes. An unknown position gives null.
    std::shared_ptr<MapItemData> GetMapItemData(const MapItemPos& pos) const override {
        for (const auto& n : nodes)
            if (n && n->Pos == pos) return n;
        return nullptr;
    }
    void FinishMapEvent(const MapItemPos& pos, eMapEventState state, bool quit) override {
        Call("FinishMapEvent(" + pos.ToString() + "," + I(static_cast<int>(state)) + "," + (quit ? "quit" : "stay") +
             ")");
        // The call is recorded even when no node or no event data is found; then just the update
        // is skipped. Finishing raises FinshCount by one on each call, whereas
        // ChangeMapEventStatus sets the state and leaves the count.
        if (auto n = GetMapItemData(pos); n && n->EventData) {
            n->EventData->FinshCount += 1;
            n->EventData->State = state;
        }
    }
    void ChangeMapEventStatus(const MapItemPos& pos, eMapEventState state, bool quit) override {
        Call("ChangeMapEventStatus(" + pos.ToString() + "," + I(static_cast<int>(state)) + "," +
             (quit ? "quit" : "stay") + ")");
        if (auto n = GetMapItemData(pos); n && n->EventData) n->EventData->State = state;
    }
};

// Each callback field holds the latest popup of its kind: opening a second one replaces the first
// callback. Nothing is answered on its own, so an effect stays pending until the test calls the
// field.
class RecordingChoosers : public IMapEventChoosers {
public:
    std::vector<std::string> calls;
    CardChosen cardChosen;
    EquipChosen equipChosen;
    PageDone pageDone;
    EquipDone upgradeDone;
    int caveBonus = 0;

    // Takes long long so that 64-bit seeds are written in full.
    static std::string I(long long v) { return std::to_string(v); }
    void RealShowCardInfo(int count, std::int64_t seed, bool high, eMapEventEffectType type, const std::string& btn,
                          bool closeSelf, CardChosen chosen) override {
        calls.push_back("CardFind(" + I(count) + "," + I(seed) + "," + (high ? "high" : "normal") + "," +
                        I(static_cast<int>(type)) + ",'" + btn + "'," + (closeSelf ? "close" : "stay") + ")");
        cardChosen = std::move(chosen);
    }
    void CloseCardFind() override { calls.push_back("CloseCardFind"); }
    void RealShowEquipInfo(EquipChosen chosen, std::int64_t seed, int count, int kind) override {
        calls.push_back("EquipFind(" + I(seed) + "," + I(count) + "," + I(kind) + ")");
        equipChosen = std::move(chosen);
    }
    void OpenCardsPage(eMapCardPageType mode, PageDone done, int special) override {
        calls.push_back("CardsPage(" + I(static_cast<int>(mode)) + "," + I(special) + ")");
        pageDone = std::move(done);
    }
    void UpgeadeEquip(bool upgrade, EquipDone done) override {
        calls.push_back(std::string("UpgeadeEquip(") + (upgrade ? "true" : "false") + ")");
        upgradeDone = std::move(done);
    }
    void GetGuideReward(int index) override { calls.push_back("GetGuideReward(" + I(index) + ")"); }
    int GetEventAddOneRange(eMapEventType) const override { return caveBonus; }
    int oblivionSeen = 0;
    // Counted instead of recorded, so tests that compare calls do not see it.
    void SeeOblivion() override { ++oblivionSeen; }
    int progress = 4;  // the main tutorial finished
    int GetCurProgress() const override { return progress; }
    // Empty until ShowGamble has run; calling it before that throws std::bad_function_call.
    std::function<void(bool)> gambleDone;
    void ShowGamble(std::int64_t seed, std::shared_ptr<const TplMapEvent> tpl, int choiceId,
                    std::function<void(bool)> done) override {
        calls.push_back("Gamble(" + I(seed) + "," + (tpl ? I(tpl->id) : std::string("none")) + "," + I(choiceId) + ")");
        gambleDone = std::move(done);
    }
    void OpenEquipPage() override { calls.push_back("EquipPage"); }
};

// Installs fresh doubles; puts the neutral services back when it goes.
struct EventDoubles {
    // Ownership is shared with the hooks, so the doubles stay alive for as long as either side
    // holds them.
    std::shared_ptr<RecordingEventRun> run = std::make_shared<RecordingEventRun>();
    std::shared_ptr<RecordingChoosers> choosers = std::make_shared<RecordingChoosers>();
    EventDoubles() {
        MapEventHooks().run = run;
        MapEventHooks().choosers = choosers;
    }
    ~EventDoubles() { ResetMapEventServices(); }
    // A copy would reset the shared hooks when it is destroyed, while the first object still
    // expects its doubles to be installed.
    EventDoubles(const EventDoubles&) = delete;
    EventDoubles& operator=(const EventDoubles&) = delete;
};

}  // namespace Velmora::Test
