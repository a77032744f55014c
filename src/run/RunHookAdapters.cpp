// The other subsystems' run hooks answered by the run player.
#include "run/RunHookAdapters.h"

#include <cmath>
#include <memory>

#include <nlohmann/json.hpp>

#include "battle/BattleInitData.h"
#include "battle/BattleScreen.h"
#include "battle/BattleServices.h"
#include "battle/DreamBattleMng.h"
#include "battle/NpcLoadMng.h"
#include "battle/BattleHistoryModel.h"
#include "battle/effects/DealCardPower.h"
#include "player/GamePlayerMng.h"

#include "core/AppServices.h"
#include "engine/Log.h"
#include "map/MapEquipGenMng.h"
#include "map/MapItemData.h"
#include "map/events/MapEventRun.h"
#include "player/PlayerRecords.h"
#include "run/DreamMapMng.h"
#include "map/MapServices.h"
#include "player/CardServices.h"
#include "player/PlayerServices.h"
#include "run/DreamPlayerMng.h"
#include "run/RunAffixSources.h"
#include "templates/TplGeneralCard.h"
#include "templates/TplItem.h"
#include "templates/TplMap.h"
#include "templates/TplRunServices.h"

namespace Velmora {

namespace {

// Asked anew at the moment of each call. The hooks below capture nothing and go through here or
// Ctl(), so they can be installed before a run exists and follow whatever run is current later.
DreamPlayerMng& Run() { return DreamPlayerMng::Instance(); }

// A held run piece as the map's generators see it; changes write through to the run's record.
class RunEquipPiece : public IMapEquipPiece {
public:
    // Shares ownership of the record and dereferences it without a test in nearly every method, so
    // p must not be null. GetEquip and GetAllEquip below check before they wrap.
    explicit RunEquipPiece(std::shared_ptr<CacheMapEquip> p) : p_(std::move(p)) {}
    int ItemId() const override { return p_->id; }
    int GetLevel() const override { return p_->level; }
    bool IsMaxLevel() const override {
        // The test is a trial upgrade: EquipUpgrade takes a changeable record, so it gets a
        // throwaway copy and the held piece keeps its level. A refused upgrade is read as the
        // highest level.
        CacheMapEquip probe = *p_;
        return !RunHooks().EquipUpgrade(probe);
    }
    std::shared_ptr<IMapEquipPiece> Copy() const override {
        // The copy gets a record of its own. Setters on it do not reach the run's piece, and
        // Piece() of the copy is a different pointer from the one the original wraps.
        return std::make_shared<RunEquipPiece>(std::make_shared<CacheMapEquip>(*p_));
    }
    // The three chained setters write straight into the shared record, so a change is visible at
    // once to whoever else holds that record.
    IMapEquipPiece& SetSuitTpl(int suit) override {
        p_->suit = suit;
        return *this;
    }
    IMapEquipPiece& SetPropsTpl(eEquipPos slot) override {
        p_->pos = slot;
        return *this;
    }
    IMapEquipPiece& SetStarLevel(int level) override {
        // Star level and level are one field here: SetStarLevel(3) followed by SetLevel(5) leaves
        // 5.
        p_->level = level;
        return *this;
    }
    void SetLevel(int level) override { p_->level = level; }
    // The four stats are worked out from the record on every read and stored nowhere in the
    // wrapper, so a changed level, slot or suit is taken into account by the next read without a
    // refresh.
    int hp() const override { return RunHooks().EquipProperty(*p_, ePlayerProperty::Hp); }
    int atk() const override { return RunHooks().EquipProperty(*p_, ePlayerProperty::Atk); }
    int ap() const override { return RunHooks().EquipProperty(*p_, ePlayerProperty::Ap); }
    int def() const override { return RunHooks().EquipProperty(*p_, ePlayerProperty::Def); }
    void SetInfo(int, int, int, int) override {}  // stats follow from the seed and level
    // Unlike the trial in IsMaxLevel this works on the shared record itself, so a successful
    // upgrade stays with the piece.
    bool UpgradeLevel() override { return RunHooks().EquipUpgrade(*p_); }
    std::string GetName() const override {
        // An id without an item template gives an empty name rather than a failure.
        auto item = TplItem::GetTpl(p_->id);
        return item ? item->GetName() : std::string();
    }
    int SuitId() const override { return p_->suit; }
    eEquipPos Slot() const override { return p_->pos; }
    std::int64_t Seed() const override { return p_->seed; }
    // Hands out the shared record, not a copy. RemoveEquip and AddEquipWithAnim need exactly this
    // pointer to pass the piece on to the run.
    const std::shared_ptr<CacheMapEquip>& Piece() const { return p_; }

private:
    std::shared_ptr<CacheMapEquip> p_;
};

DreamMapMng& Ctl() { return DreamMapMng::Instance(); }

// The event panels' view of the run: the run player and the run controller.
class RunEventAdapter : public IMapEventRun {
public:
    int GetMaxHp() const override { return Run().GetMaxHp(); }
    int GetStartHp() const override { return Run().GetStartHp(); }
    int GetCurHp() const override { return Run().GetCurHp(); }
    bool ChangeCurHp(int value) override { return Run().ChangeCurHp(value); }
    void CheckDead(int runKind) override { Run().CheckDead(runKind); }
    bool GetIsMpFaction() const override { return Run().GetIsMpFaction(); }
    bool EnoughGold(int n) const override { return Run().EnoughGold(n); }
    bool EnoughFood(int n) const override { return Run().EnoughFood(n); }
    int GetChar1() const override { return Run().GetChar1(); }
    int HaveSuitCount(int suitId) const override { return Run().HaveSuitCount(suitId); }
    int GetChar2() const override { return Run().GetChar2(); }
    void ChangeCharacter(int axis, int value, bool set) override { Run().ChangeCharacter(axis, value, set); }
    void SetAutoCard(int id) override { Run().SetAutoCard(id); }
    void SetAltarEffect(eMapEventEffectType type, int power) override { Run().SetAltarEffect(type, power); }
    bool HaveAltarEffect(eMapEventEffectType type) const override { return Run().HaveAltarEffect(type); }
    // Keeps the effect types and drops their powers; a caller that has to know about one type asks
    // HaveAltarEffect.
    std::vector<eMapEventEffectType> GetAltarEffectTypes() const override {
        std::vector<eMapEventEffectType> out;
        for (const auto& [type, power] : Run().GetAltarEffect()) out.push_back(type);
        return out;
    }
    // The area goes to the one-argument overload of SetAltarEffect; the two-argument one above
    // takes a type and its power.
    void SetAltarEffectArea(ePowerArea area) override { Run().SetAltarEffect(area); }
    void OpRuChangJuan(bool flag) override { Run().OpRuChangJuan(flag); }
    bool BuyRuChangJuan() const override { return Run().BuyRuChangJuan(); }
    void CutSkillCutCd(int amount) override { Run().CutSkillCutCd(amount); }
    std::vector<std::shared_ptr<CardModel>> GetCards(int id) const override { return Run().GetCards(id); }
    // The run player takes a plain pointer. The by-value shared_ptr parameter keeps the card alive
    // until the call returns, even if the run drops its own reference during it.
    void RemoveCard(std::shared_ptr<CardModel> card) override { Run().RemoveCard(card.get()); }
    std::shared_ptr<IMapEquipPiece> GetEquip(int itemId) const override {
        auto p = Run().GetEquip(itemId);
        // A new wrapper is made per call, so two look-ups of one item give different wrapper
        // pointers. Compare the records through Piece(), not the wrappers. Null means that no such
        // piece was found.
        return p ? std::make_shared<RunEquipPiece>(p) : nullptr;
    }
    void RemoveEquip(std::shared_ptr<IMapEquipPiece> piece) override {
        // The cast gives null both for a null piece and for another implementation of
        // IMapEquipPiece, which has no run record to remove. In either case the call does nothing.
        if (auto* r = dynamic_cast<RunEquipPiece*>(piece.get())) Run().RemoveEquip(r->Piece());
    }
    void AddTask(int cardId, int equipId) override {
        // The task is stored as a new record of the card and equip ids with its flag still false.
        Run().AddTask(std::make_shared<CacheHeTongInfo>(CacheHeTongInfo{cardId, equipId, false}));
    }
    void FinishHeTong() override { Run().FinishHeTong(); }
    std::vector<std::shared_ptr<CardModel>> GetAllCards() const override { return Run().GetAllCards(); }
    float getRuneWordValue1(int word) const override { return Run().getRuneWordValue1(word); }
    int getRuneWordValue2(int word) const override { return Run().getRuneWordValue2(word); }

    // The animated changes go to the run controller, while the plain ChangeProperty further down
    // goes directly to the run player. Choosing between the two decides whether an animation type
    // is passed along.
    bool ChangePropertyWithAnim(ePlayerProperty p, int value, ePropertyAnimType anim) override {
        return Ctl().ChangePropertyWithAnim(p, value, anim);
    }
    void ChangeCurHpWithAnim(int value, ePropertyAnimType anim) override { Ctl().ChangeCurHpWithAnim(value, anim); }
    void ChangeCurFoodOnlyAnim(int value, ePropertyAnimType anim) override { Ctl().ChangeCurFoodOnlyAnim(value, anim); }
    void AddEquipWithAnim(std::shared_ptr<IMapEquipPiece> piece) override {
        // The run receives the record itself, so a panel that keeps its wrapper after this call
        // still writes to the piece it handed over. A null or foreign piece is dropped without a
        // message.
        if (auto* r = dynamic_cast<RunEquipPiece*>(piece.get())) Ctl().AddEquipWithAnim(r->Piece());
    }
    void AddCardWithAnim(std::shared_ptr<CardModel> card) override { Ctl().AddCardWithAnim(std::move(card)); }
    void AddItemWithAnim(int itemId, int count) override { Ctl().AddItemWithAnim(itemId, count); }
    void CheckAddItemAnim(Engine::Transform* target, bool onMap) override { Ctl().CheckAddItemAnim(target, onMap); }
    void CheckAddCardAnim(Engine::Transform* target, bool onMap) override { Ctl().CheckAddCardAnim(target, onMap); }
    float GetMapAffixValue(int type) const override { return Ctl().GetMapAffixValue(type); }
    int getPeakBlessValue(int id) const override { return Ctl().getPeakBlessValue(id); }
    bool IsChallengeEvent(int kind) const override { return Ctl().IsChallengeEvent(kind); }
    std::shared_ptr<MapItemData> GetMapItemData(const MapItemPos& pos) const override { return Ctl().GetMapItemData(pos); }
    void FinishMapEvent(const MapItemPos& pos, eMapEventState state, bool quit) override {
        Ctl().FinishMapEvent(pos, state, quit);
    }
    void ChangeMapEventStatus(const MapItemPos& pos, eMapEventState state, bool quit) override {
        Ctl().ChangeMapEventStatus(pos, state, quit);
    }
    // An event option's fight: the node's battle input is built now; the panel then starts the battle.
    void StartBattling(std::shared_ptr<MapItemData> node) override { Ctl().StartBattling(std::move(node)); }
    void ChangeGameState(int state) override {
        // Panels pass the battle state as a plain number. InitBattle is singled out because it
        // needs the battle input in data1; any other state goes to the battle state machine as it
        // is.
        const auto s = static_cast<eBattleState>(state);
        if (s == eBattleState::InitBattle) {
            // The node's battle input; without one the fight cannot start.
            if (!Ctl().data1) {
                // The state machine is left untouched here, so a panel that skipped StartBattling
                // stays where it was and the log tells why.
                Engine::Log::Error("run: an event's fight has no battle input");
                return;
            }
            // Through the run's battle start, so a test or driver that starts battles its own way sees this one too.
            if (DreamMapHooks().StartBattle) DreamMapHooks().StartBattle(Ctl().curClickData);
            // Must not fall through: the StartBattle hook set in InstallRunBattleHooks already
            // enters InitBattle with its input, and the call below would enter it a second time
            // without any.
            return;
        }
        DreamBattleMng::Instance().ChangeGameState(s);
    }
    bool IsBattling() const override { return DreamBattleMng::Instance().IsBattling; }
    // A battle option closes the event's stat bar.
    void CloseCommonInfo() override { Ctl().View().CloseStatBar(); }
    // The second argument is ignored; the win window is opened from the node alone.
    void OpenBattleWin(std::shared_ptr<MapItemData> node, int) override { Ctl().View().OpenBattleWin(std::move(node)); }

    // ---- what the chooser popups and the later event panels read and change ----
    std::optional<float> GetWeaponRuneValue1(int type, int word) const override {
        // Three outcomes: no value when the run has no weapon of this type, 0 when there is a
        // weapon but no hook to read its rune, otherwise the hook's value.
        auto w = Run().GetWeapon(type);
        if (!w) return std::nullopt;
        return RunHooks().WeaponRuneValue1 ? RunHooks().WeaponRuneValue1(*w, word) : 0.0f;
    }
    int GetWeaponRuneValue2(int type, int word) const override {
        auto w = Run().GetWeapon(type);
        // Here a missing weapon and a missing hook both read as 0. A caller that must tell them
        // apart has to use GetWeaponRuneValue1, which returns an empty optional without a weapon.
        return w && RunHooks().WeaponRuneValue2 ? RunHooks().WeaponRuneValue2(*w, word) : 0;
    }
    int GetAtk() const override { return Run().GetAtk(); }
    int GetDef() const override { return Run().GetDef(); }
    int GetFood() const override { return Run().GetFood(); }
    std::string GetFoodDesc() const override { return Run().GetFoodDesc(); }
    void ChangeProperty(ePlayerProperty p, int value) override { Run().ChangeProperty(p, value); }
    void OpBonfire(bool lit) override { Run().OpBonfire(lit); }
    void OpFoodCutNum(int amount) override { Run().OpFoodCutNum(amount, false); }
    void OpExtraBuff(int stack) override { Run().OpExtraBuff(stack, false); }
    void UpgradeLevel() override { Run().UpgradeLevel(); }
    int GetLevel() const override { return Run().GetLevel(); }
    bool HaveNoUpgradeCard() const override { return Run().HaveNoUpgradeCard(); }
    void SaveDreamlandPlayerJson(bool send) override { Run().SaveDreamlandPlayerJson(send); }
    std::vector<std::shared_ptr<IMapEquipPiece>> GetAllEquip(bool upgradable) const override {
        std::vector<std::shared_ptr<IMapEquipPiece>> out;
        // Null entries are skipped because the wrapper would dereference them. The remaining
        // pieces keep their order, and each wrapper shares the record it was made from.
        for (auto& p : Run().GetAllEquip(upgradable))
            if (p) out.push_back(std::make_shared<RunEquipPiece>(p));
        return out;
    }
    void UpdateUserInfo() override { Run().UpdateUserInfo(); }
    bool IsLookAds() const override { return Run().IsLookAds(); }
    int LookAdsCount() const override { return Run().LookAdsCount(); }
    void OpIsLookAds(bool used) override { Run().OpIsLookAds(used); }
    int GetDreamId() const override { return Ctl().GetDreamId(); }
    // Outside a run the controller has no Info; floor 0 and, below, seed 0 stand for that instead
    // of a failure.
    int GetCurFloor() const override { return Ctl().Info ? Ctl().Info->CurFloor : 0; }
    std::int64_t GetFloorSeed(int n) const override { return Ctl().Info ? Ctl().Info->GetFloorSeed(n) : 0; }
    void FinishHuoBan() override { Ctl().FinishHuoBan(); }
};

// The event panels' popups and look-ups: the run's guide step, the player's talents and the effect
// names. The deck page is not built; until it is, it answers at once with no card, so no flow waits on it.
class RunEventChoosers : public IMapEventChoosers {
public:
    void OpenCardsPage(eMapCardPageType mode, PageDone done, int) override {
        Engine::Log::Info("run: no deck page for mode " + std::to_string(static_cast<int>(mode)) + ", nothing chosen");
        // The callback runs inside this call, before it returns, so a caller must have its own
        // state ready beforehand. It has to accept a null card together with an empty text, and
        // may itself be empty.
        if (done) done(nullptr, std::string());
    }
    // The talent's share made a count: any share gives the extra choice.
    int GetEventAddOneRange(eMapEventType type) const override {
        // Rounding up before the cast matters: a share of 0.2 becomes 1 and 1.5 becomes 2, while 0
        // stays 0. The cast alone would cut 0.2 down to 0 and lose the extra choice.
        return static_cast<int>(std::ceil(GamePlayerMng::Instance().GetEventAddOneRange(type)));
    }
    int GetTalentAltarEffectNum(eMapEventEffectType type) const override {
        return GamePlayerMng::Instance().GetAltarEffectNum(type);
    }
    std::optional<std::string> GetPowerEffectName(int powerId) const override {
        auto deal = DealCardPowerFactroy::GetDeal(powerId);
        // An empty optional means that no handler exists for this power id, which the caller can
        // tell from a handler whose name is empty.
        if (!deal) return std::nullopt;
        return deal->GetEffectName();
    }
    // The rule text of a card effect row at star 1, no level, no awakening; "" for an unknown row.
    std::string GetCardEffectRuleText(int cardEffectId) const override {
        auto tpl = TplGeneralCard::GetTpl(cardEffectId);
        if (!tpl) return {};
        auto list = tpl->GetBattleEffect(1, 0, 0);
        // A row without an effect list gives an empty text, the same answer as an unknown row.
        return list ? DealCardPowerFactroy::GetDescInfoByPowers(*list, nullptr) : std::string();
    }
    // The run's guide step: a finished main guide while no guide exists.
    int GetCurProgress() const override { return RunHooks().GuideProgress ? RunHooks().GuideProgress() : 4; }
    // A run piece's shop price: its level times the price of its slot's property row.
    int GetEquipShopPrice(int itemId, std::int64_t seed) const override {
        // A piece is generated from the id and seed just to read its level and slot, and is let go
        // on return. At level 3 with a slot price of 50 the answer is 150; a missing piece or
        // property row gives 0.
        auto piece = MapEquipGenMng::Instance().SpawnEquip(itemId, seed);
        auto row = piece ? TplEquipProp::GetEquipProp(static_cast<int>(piece->Slot())) : nullptr;
        return row ? piece->GetLevel() * row->price : 0;
    }
};

}  // namespace

// Fills the hook tables of the map, the templates, the player, the cards and part of the battle
// with calls into the run. Order counts in two places: the template and player tables copy hooks
// from the map table, so those must be set first, and for a battle hook assigned twice the later
// assignment holds.
void InstallRunPlayerHooks() {
    InstallRunAffixSources();
    // The run's suits for the battle's number hooks.
    BattleHooks().HaveEquipSuit = [](int suitId) { return Run().HaveEquipSuit(suitId); };
    // The player's buff strip and the extra stacks on new burn and frost buffs.
    BattleHooks().GetFoodState = [] { return Run().GetFoodState(); };
    BattleHooks().GetExtraBuffStack = [] { return Run().GetExtraBuffStack(); };
    // Both adapters are stateless, so one shared object of each serves all event panels and
    // nothing has to be reset between runs.
    MapEventHooks().run = std::make_shared<RunEventAdapter>();
    MapEventHooks().choosers = std::make_shared<RunEventChoosers>();
    auto& map = MapHooks();
    map.CurrentFloorSeed = []() -> std::int64_t { return Ctl().Info ? Ctl().Info->GetFloorSeed() : 0; };
    map.CurrentMapTool = [] { return Ctl().GenTool(); };
    // No run and a run without a map both give an empty optional, so a map with 0 stars remains
    // distinguishable from them.
    map.RunMapStar = []() -> std::optional<int> {
        if (!Ctl().Info || !Ctl().Info->Map) return std::nullopt;
        return Ctl().Info->Map->Star;
    };
    map.IsChallengeEvent = [](int kind) { return Run().MapRun().IsChallengeEvent(kind); };
    map.IsConquest = [] { return Run().MapRun().IsConquest(); };
    map.isPeak = [] { return Run().MapRun().isPeak(); };
    // The map's generators get the affixes through the run player's MapRun(). The battle table
    // ends up with the controller's versions instead, set near the end of this function, so the
    // two tables can answer differently.
    map.GetMapAffixValue = [](int t) { return Run().MapRun().GetMapAffixValue(t); };
    map.HaveMapAffixValue = [](int t) { return Run().MapRun().HaveMapAffixValue(t); };
    map.HaveRunWeapon = [](int type) { return Run().HaveWeapon(type); };
    map.ShowedHeTong = [] { return Run().ShowedHeTong(); };
    map.SetShowHeTong = [] { Run().SetShowHeTong(); };
    // Returns a copy of the list, empty optional without player data. Changing the copy has no
    // effect on the run until it is handed back through SetPeakBattleId.
    map.GetPeakBattleId = []() -> std::optional<std::vector<int>> {
        if (!Run().playerData) return std::nullopt;
        return Run().playerData->peakBattleId;
    };
    map.SetPeakBattleId = [](std::vector<int> ids) {
        // Without player data there is nowhere to keep the ids, and they are dropped silently.
        if (Run().playerData) Run().playerData->peakBattleId = std::move(ids);
    };
    map.GetAllEquipIds = [] { return Run().GetAllEquipIds(); };
    map.GetEquip = [](int itemId) -> std::shared_ptr<IMapEquipPiece> {
        auto p = Run().GetEquip(itemId);
        return p ? std::make_shared<RunEquipPiece>(p) : nullptr;
    };
    map.NewEquip = [](int itemId, std::int64_t seed) -> std::shared_ptr<IMapEquipPiece> {
        // Makes a blank record from the item id and seed: level 0, no slot, no suit. The caller
        // completes it through the setters. Nothing here adds it to the run; that takes a separate
        // step such as AddEquipWithAnim.
        return std::make_shared<RunEquipPiece>(std::make_shared<CacheMapEquip>(CacheMapEquip{itemId, 0, eEquipPos::None, 0, seed}));
    };
    map.GetHeroFac = [] { return static_cast<int>(Run().GetHeroFac()); };
    map.GetDreamId = [] { return Run().MapRun().DreamId(); };

    auto& tpl = TplRunHooks();
    tpl.Info = []() -> std::optional<TplRunInfo> {
        if (!Ctl().Info) return std::nullopt;
        // A snapshot by value: a floor change after this call shows up only when the hook is asked
        // again.
        return TplRunInfo{Ctl().Info->diff, Ctl().Info->CurFloor};
    };
    // These assignments copy the hooks as they are now. They have to stay below the map table's
    // own assignments, and replacing a map hook later does not change the copies held here or in
    // the player table.
    tpl.IsConquest = map.IsConquest;
    tpl.isPeak = map.isPeak;
    tpl.IsChallengeEvent = map.IsChallengeEvent;
    // Collects template ids from three places: worn pieces, items and maps. Repeats are kept, so
    // two pieces with id 7 put 7 in the list twice, and a caller can count as well as search.
    tpl.GetAllBag = [] {
        std::vector<int> ids;
        for (const auto& p : Run().GetAllEquip(false)) ids.push_back(p->id);
        // Items and maps live in the player data, so without it the list holds the equipment ids
        // alone.
        if (const auto& half = Run().playerData) {
            for (const auto& [id, item] : half->dicItem)
                if (item) ids.push_back(item->Tid);
            for (const auto& m : half->maps)
                if (m) ids.push_back(m->Tid);
        }
        return ids;
    };

    auto& player = PlayerHooks();
    player.HasOpenRun = [] { return Run().MapRun().HasRun(); };
    player.OpenRunType = [] { return Run().MapRun().RunType(); };
    player.IsChallengeEvent = map.IsChallengeEvent;
    player.RunHeroIds = [] { return Run().GetHeroIds(); };

    // The battle reads the run's affixes, its area and the weapons' rune words at the moment of use.
    auto& battle = BattleHooks();
    battle.GetMapAffixValue = map.GetMapAffixValue;
    battle.HaveMapAffixValue = map.HaveMapAffixValue;
    // Copied from the map table, so battle and map read the dream id by the same route.
    battle.GetDreamId = map.GetDreamId;
    battle.getRuneWordValue1 = [](int rune) { return Run().getRuneWordValue1(rune); };

    auto& cards = CardHooks();
    cards.GetHeroFac = [] { return Run().GetHeroFac(); };
    // The card side passes the effect as a plain number, which must be a value of
    // eMapEventEffectType; it is cast without a range check.
    cards.HaveAltarEffect = [](int effect) { return Run().HaveAltarEffect(static_cast<eMapEventEffectType>(effect)); };
    cards.getRuneWordValue1 = [](int rune) { return Run().getRuneWordValue1(rune); };

    // The run controller's merged affixes and the peak blesses win over the run player's own affix list.
    battle.HaveMapAffixValue = [](int t) { return Ctl().HaveMapAffixValue(t); };
    // This has to stay after the copies taken from the map table above, since the last assignment
    // is the one the battle uses. Moved up, the battle would read the run player's own affixes
    // again.
    battle.GetMapAffixValue = [](int t) { return Ctl().GetMapAffixValue(t); };
    battle.havePeakBless = [](int id) { return Ctl().havePeakBless(id); };
    // The controller keeps the bless value as an int and the battle's hook gives a float, hence
    // the cast.
    battle.getPeakBlessValue = [](int id) { return static_cast<float>(Ctl().getPeakBlessValue(id)); };
    battle.getRuneWordValue1 = [](int rune) { return Run().getRuneWordValue1(rune); };
    battle.GetDamageReductionScale = [] {
        const auto& mng = DreamBattleMng::Instance();
        // During a battle the question carries the battle's serial, which lets the run player tell
        // one battle from the next; outside a battle it is asked for its current scale.
        // GetDamageBonusScale in InstallRunBattleHooks chooses the same way.
        return mng.IsBattling ? Run().BattleDamageReductionScale(mng.BattleSerial()) : Run().GetDamageReductionScale();
    };
    battle.HaveAltarEffect = [](int effect) { return Run().HaveAltarEffect(static_cast<eMapEventEffectType>(effect)); };

    // The run player's own neighbours: requests go out through the message layer.
    auto& run = RunHooks();
    run.Send = [](const std::string& name, const Json::Value& body) {
        // The body goes on by address and belongs to the caller, so the pointer holds good for the
        // length of this call. Without a RequireInfo hook the request is dropped without a
        // message.
        if (AppHooks().RequireInfo) AppHooks().RequireInfo(name, &body, true);
    };
}

// Connects the battle to the run in both directions: results, hit points, cards and requests flow
// from the battle to the run, and the run's StartBattle and SpawnNpcModel hooks lead into the
// battle. Until it has run, StartBattle is not set here, and an event's InitBattle passes its
// input check and then starts nothing through this route.
void InstallRunBattleHooks() {
    auto& b = BattleHooks();
    b.OnDreaming = [] { return Run().MapRun().HasRun(); };
    b.isPeak = [] { return Run().MapRun().isPeak(); };
    b.EndDreamGame = [](bool win, bool changeView, int type) { Run().MapRun().EndDreamGame(win, changeView, type); };
    b.BattleWinner = [] { Run().BattleWinner(); };
    b.HaveDreamItem = [](int id) { return Run().HaveDreamItem(id); };
    b.RemoveDreamItem = [](int id) { Run().RemoveDreamItem(id); };
    b.SetCurHp = [](int hp) { Run().SetCurHp(hp); };
    b.GetFightingCount = [] { return Run().GetFightingCount(); };
    b.RecordPlayCard = [](const JsonCardModel& card) { Run().RecordPlayCard(card); };
    b.ShowInfo = [](const std::string& text) { RunHooks().ShowInfo(text); };
    // The running run and its nodes for the battle's result.
    b.RunInfo = [] {
        // Without a run the struct goes back as constructed. The fields are copied, so the battle
        // holds a picture of the moment it asked, not a live view.
        BattleRunInfo info;
        if (const auto& i = Ctl().Info) {
            info.Id = i->Id;
            info.Type = i->Type();
            info.diff = i->diff;
            info.CurFloor = i->CurFloor;
        }
        return info;
    };
    b.BattleWin = [](const std::shared_ptr<MapItemData>& node, int hp) { Ctl().BattleWin(node, hp); };
    b.FinishMapEvent = [](const std::shared_ptr<MapItemData>& node, std::optional<int> state) {
        if (!node) return;
        // The state is picked in three steps: the one passed in, else the state the node's event
        // already has, else FinishSusNoClick for a node without event data. The node is then
        // finished by its position, so a null node has to be turned away first.
        const eMapEventState s = state ? static_cast<eMapEventState>(*state)
                                       : (node->EventData ? node->EventData->State : eMapEventState::FinishSusNoClick);
        Ctl().FinishMapEvent(node->Pos, s, true);
    };
    b.NodeEventType = [](const std::shared_ptr<MapItemData>& node) -> std::optional<int> {
        // An empty optional covers both a null node and a node without event data.
        if (!node || !node->EventData) return std::nullopt;
        return static_cast<int>(node->EventData->Type);
    };
    // The run's battles go to the battle state machine, their enemies from the enemy builder.
    auto& d = DreamMapHooks();
    d.StartBattle = [](std::shared_ptr<MapItemData>) {
        // The node argument is unused; the fight comes from the controller's data1, which must be
        // filled beforehand. Without it nothing happens and nothing is logged, which is why
        // RunEventAdapter checks data1 itself first.
        if (auto data = Ctl().data1) DreamBattleMng::Instance().ChangeGameState(eBattleState::InitBattle, data);
    };
    d.SpawnNpcModel = [](eMapEventType type, int npcId, float diff, int level, int awaken,
                         std::shared_ptr<const TplFloor> floor, int hpInfo) {
        // The enemy builder gets the floor as a plain pointer. The shared_ptr parameter keeps the
        // floor alive until this call returns, so the pointer alone does not entitle anyone to use
        // it later.
        return NpcLoadMng::Instance().SpawnNpcModel(type, npcId, diff, level, awaken, floor.get(), hpInfo);
    };
    // What the card effects change and read of the run.
    b.ChangeRunGold = [](int value) { Ctl().ChangePropertyWithAnim(ePlayerProperty::Gold, value, ePropertyAnimType::None); };
    b.GetRunCards = [] {
        std::vector<std::shared_ptr<JsonCardModel>> out;
        // A vector of CardModel pointers does not convert to one of the base type, so the pointers
        // are converted one by one. The vector is new but the cards are shared, so an edit made
        // through it reaches the same card objects.
        for (auto& card : Run().GetAllCards()) out.push_back(card);
        return out;
    };
    b.GetDamageBonusScale = [] {
        const auto& mng = DreamBattleMng::Instance();
        return mng.IsBattling ? Run().BattleDamageBonusScale(mng.BattleSerial()) : Run().GetDamageBonusScale();
    };
    b.IsConquest = [] { return Run().MapRun().IsConquest(); };
    b.SpawnBossNpcModel = [](int npcId) { return Ctl().SpawnBossNpcModel(npcId); };
    // The run's battle history for the reports of a fleeing enemy.
    b.BattleHistoryText = [] { return Ctl().BattleHistory()->ToJsonText(); };
    b.AddPeakHistory = [] { Ctl().AddModeHistory(6); };
    // The peak reply's record replaces the player's.
    b.ReplacePeakDreamland = [](const nlohmann::ordered_json& record) {
        const auto& player = GamePlayerMng::Instance().model();
        // Without a player model the record is dropped, and the star display is not refreshed
        // either.
        if (!player) return;
        auto peak = std::make_shared<PeakDreamlandModel>();
        // The record is copied, so the new model does not depend on the reply staying alive. It is
        // filled before it replaces the old one, and whoever still holds the old model keeps the
        // old data.
        peak->data = std::make_shared<Json::Value>(record);
        player->PeakDreamland = std::move(peak);
        // Comes after the replacement, so the view is refreshed with the new record in place.
        Ctl().View().UpdateStarInfo();
    };
    // The strip's affix entry while the run has map affixes.
    b.HaveMapAffix = [] { return Ctl().HaveMapAffix(); };
    b.SendRequest = [](const std::string& name, const std::string& body) {
        // With exceptions turned off, malformed text yields a discarded value instead of a throw,
        // and the next test catches it. That test also refuses valid JSON that is not an object:
        // {"a":1} goes out, [1,2] does not. The parsed value is local and is passed on by address,
        // so it lasts until this function returns.
        auto j = nlohmann::ordered_json::parse(body, nullptr, false);
        if (j.is_discarded() || !j.is_object()) {
            Engine::Log::Error("battle request " + name + " not sent: its body is not a JSON object");
            return;
        }
        // One road for every request of the run, the battle's too.
        if (AppHooks().RequireInfo) AppHooks().RequireInfo(name, &j, true);
    };
}

}  // namespace Velmora
