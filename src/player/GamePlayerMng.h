/*
 * Keeps one shared player record and, beside it, tables that belong to the manager itself: runtime
 * heroes by int key and bonus values by scoped enum. A record comes in through Init or set_model,
 * and the inline set_model replaces the pointer alone, leaving those tables as they were. Callers
 * then read through const queries, while the Op, Set and Update methods take in single changes or
 * new parts of the record. Some results are shared pointers or references to held state, so a
 * write through them is seen by other holders.
 */
#pragma once
// The player-data manager: holds the player's server record from login on, the owned heroes as runtime
// heroes, the talent bonus tables, and answers every question about holdings, progress and purchases.
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/PlatformDict.h"
#include "core/Singleton.h"
#include "player/GameHeroModel.h"
#include "player/PlayerRecords.h"
#include "templates/TplMap.h"  // eMapEventType, eMapEventEffectType

namespace Velmora {

// The fixed underlying type makes these enums complete without their enumerators, which is what
// lets the header pass them by value and use them as std::map keys. The full definitions have to
// state the same underlying type, or the two declarations clash.
enum class eHeroFaction : int;
enum class ePlayerProperty : int;
enum class eCardFaction : int;
enum class eThreeQuationType : int;
enum class eGoodType : int;
enum class eItemType : int;
enum class eAchieveType : int;
enum class eHeroIconType : int;
// These template rows appear below only behind references and shared pointers, so a declaration is
// enough here. Code that reads a row's members has to include the row's own header.
class TplDreamlandEvent;
class TplDreamlandReward;
class TplAchievementAwards;
class TplAchievement;
class TplVip;
// GetHeadIcon returns this by value. Declaring such a method works with an incomplete type, but a
// source file that calls it needs the full definition.
struct SpriteRef;

// Run types; PeakTeam (98) and RuneMapFirst (99) exist only in run requests.
enum class eDreamlandType : int {
    // The values are not contiguous: 0 to 7 are followed by 98 and 99. A table indexed by run type
    // with 8 slots covers None to Conquest and would be overrun by the last two, so those need
    // handling before any such lookup.
    None = 0, Normal = 1, Map = 2, Daily = 3, Challenge = 4, RuneMap = 5, Peak = 6, Conquest = 7, PeakTeam = 98,
    RuneMapFirst = 99
};
// Tabs of the bag screen.
enum class eBagType : int { None = 0, Item = 1, Hero = 2, Card = 3, Drug = 4, Avatar = 5, FuWen = 6 };
// Item sub-tabs of the bag's item tab (ALL is 6 here, unlike the template's sub-tab numbering).
enum class eBagItemTab : int { None = 0, ZiYuan = 1, FuDai = 2, TeShu = 3, CangBaoTu = 4, YiRong = 5, ALL = 6 };
// None sits at -1 so that the first real entry is 0. A value turned into an index gives 0 for
// CardLock, while None gives no valid index and must be ruled out first.
enum class eCheckTipsType : int { None = -1, CardLock = 0 };

class GamePlayerMng : public Singleton<GamePlayerMng> {
    // The constructor is private, so the Singleton base can create the instance only through this
    // friendship. Other code cannot construct a second manager with that constructor.
    friend class Singleton<GamePlayerMng>;

public:
    using HeroTable = PlatformDict<int, std::shared_ptr<GameHeroModel>>;

    // ---- the record and its set-up -----------------------------------------------------------
    const std::shared_ptr<JsonPlayerModel>& model() const { return model_; }
    // Swaps the record pointer and nothing else: dicHeroModel, the bonus maps and the public bonus
    // fields keep what they held for the former record. The former record is destroyed here if no
    // one else still holds it, which also ends references and raw pointers into it.
    void set_model(std::shared_ptr<JsonPlayerModel> m) { model_ = std::move(m); }

    // The pointer comes by value, so a caller that keeps its own copy goes on sharing the same
    // record with the manager, and later changes on either side are visible to both.
    void Init(std::shared_ptr<JsonPlayerModel> _Model);
    void OpMap(const PtrList<JsonMapModel>* _Map, bool _Set);
    void UpdateHero(std::shared_ptr<JsonHeroModel> _Model);
    void UpdateTalent();
    void CheckArmyInfo();
    void CheckOpenRobot(int _Star);
    int GetHeroFinshStoryCount() const;

    // ---- feature gates and run-area progress -------------------------------------------------
    int GetMaxDreamlandId() const;
    bool IsFactionOpen(eHeroFaction faction) const;
    bool IsSkinOpen() const;
    // Answers true without looking at the record, so unlike a gate that depends on progress it
    // gives the same answer before and after a record is set.
    bool IsFirstTopUpHeroOpen() const { return true; }
    float GetSecondTopUpCount() const;
    bool IsAvatarOpen() const;
    bool ShowAds() const;
    int GetDreamlandProgress(int key) const;
    bool GetIsOpenDream(int _Id) const;
    int GetDreamlandMaxOpenId() const;
    bool IsDailyOpen() const;
    bool IsConquestOpen() const;
    // The run request's area id and progress value.
    bool IsOpenDreamlandMaxStar(int dataId, int dataProgress) const;
    // Nothing when the area's record has no AwardFetch; an empty list when the area has no record.
    std::optional<std::vector<int>> GetDreamlandAwardFetch(int key) const;
    // GetDreamlandAwardFetch returns its list by value, so adding an id to that result changes
    // only the caller's copy. The extended list has to be handed back here to reach the record; it
    // is taken by value and can be moved in.
    void SetDreamlandAwardFetch(int key, std::vector<int> fetch);
    int GetEnterDreamCount(int _Dreamland) const;
    // Static, because the index is worked out from the event row passed in and not from the
    // manager's members.
    static int GetDreamlandEventIndex(const TplDreamlandEvent& e);
    int GetDreamlandEventInfo(int _Dreamland, int _Index) const;
    int GetDreamlandEventInfoByEvent(const TplDreamlandEvent& e) const;
    // Takes a dream id and a type, whereas GetDreamlandEventInfo takes a dreamland and an index.
    // Both are pairs of plain ints, so the compiler does not notice when one method is given the
    // other's arguments.
    int GetDreamlandEventInfoByEvent(int _DreamId, int _Type) const;
    int GetDreamlandEventPoint(int _Id) const;
    bool GetDreamlandEventState(const TplDreamlandReward& _Reward) const;
    void SetDreamlandEventState(int _Id);
    bool HaveGood(int _Id) const;
    int DreamlandGetTutorialProgress(int _Id) const;
    bool DreamlandHaveTutorial(int _Id) const;
    bool IsExtraTeachLevelPass(int id);
    void PassExtraTeachLevel(int id);

    // ---- run-mode records and saved runs -----------------------------------------------------
    void SetDreamlandMap(const std::string& _MapStr, int type);
    // A named string selects this copying overload and stays unchanged; a temporary or std::move
    // selects the rvalue overload below. The run type is a plain int while eDreamlandType is a
    // scoped enum, so a caller holding the enum must cast it: eDreamlandType::Daily is passed as
    // 3.
    void SetDreamlandPlayer(const std::string& _PlayerStr, int type);
    // The same, taking a text made for it (a half written just now) instead of copying it.
    void SetDreamlandMap(std::string&& _MapStr, int type);
    // Meant for a text the caller no longer needs. After the call the argument is still a valid
    // string but its content should not be relied on, so assign to it before using it again.
    void SetDreamlandPlayer(std::string&& _PlayerStr, int type);
    // The same, exchanging: the store takes the text and `_MapStr` gets the one it held (its room kept for
    // the next text); `_MapStr` is left as it was when nothing is stored.
    void SwapDreamlandMap(std::string& _MapStr, int type);
    // The saved halves as parsed JSON; null when none is saved or the text does not parse.
    std::shared_ptr<Json::Value> GetDreamlandMap(int type);
    // Needs no manager state, so a map text from any source can be parsed with it, including one
    // that was never stored.
    static std::shared_ptr<Json::Value> TranMapInfo(const std::string& _Str);
    // What is stored is text, and this hands out a parsed tree. Editing the tree does not alter
    // the stored text; a change has to be written out as text again and passed to
    // SetDreamlandPlayer.
    std::shared_ptr<Json::Value> GetDreamlandPlayer(int type);
    // The saved halves' texts as stored (empty when none is saved); null without a player or a valid type.
    const std::string* GetDreamlandMapText(int type);
    // There are three outcomes to tell apart: null, a pointer to an empty text, and a pointer to a
    // filled one, so test the pointer before calling empty(). It points at the stored string
    // itself and must not be kept across a later store, swap or change of record.
    const std::string* GetDreamlandPlayerText(int type);
    std::shared_ptr<FactionDreamlandModel> GetFactionDreamland(eHeroFaction faction) const;
    // Differs from the overload above only by the missing argument. It lends a pointer to a whole
    // list instead of sharing ownership of one entry, so the pointer must not be used after that
    // list is gone.
    const PtrList<FactionDreamlandModel>* GetFactionDreamland() const;
    std::shared_ptr<FactionDreamlandModel> GetCurrentFactionDreamLand() const;
    std::shared_ptr<FactionDreamlandModel> GetChallengeFactionDream() const;
    bool DoesCurrentFactionBattleHaveReward() const;
    bool DoesCurrentRuneBattleHaveReward() const;
    bool CanSkipCurrentFactionBattle() const;
    bool CanSkipCurrentRuneBattle() const;
    bool getFactionMinStar(int _star, eHeroFaction _fac) const;
    std::shared_ptr<ConquestDreamlandModel> GetConquestDreamlandModel() const;
    std::shared_ptr<DailyDreamlandModel> GetDailyDreamland() const;
    void SetDreamDaily(std::shared_ptr<DailyDreamlandModel> _Daily);
    void SetFactionDream(PtrList<FactionDreamlandModel> _Faction);
    void SetFuWennDream(std::shared_ptr<FactionDreamlandModel> _Rune);
    void SetConquestDream(std::shared_ptr<ConquestDreamlandModel> conquest);
    // Judges the record it is given and not one looked up in the manager, so the same rule can
    // serve different run modes. The raw pointer takes no ownership; the caller keeps the record
    // alive during the call.
    static bool RewardRule(const FactionDreamlandModel* r);
    // Whether a battle is needed is decided by the caller and passed in, since a static rule sees
    // no more than its arguments.
    static bool SkipRule(const FactionDreamlandModel* r, bool needBattle);

    // ---- talent bonuses ----------------------------------------------------------------------
    void OpTalentSlefInfo(eHeroFaction faction, ePlayerProperty type, int value);
    // Has the same parameter list as OpTalentSlefInfo, so mixing up the two compiles without a
    // word. The manager holds two separate maps of this shape, dicSelf and dicSelfChallenge, and
    // they have to stay apart.
    void OpTalentSlefChallangeInfo(eHeroFaction faction, ePlayerProperty type, int value);
    void OpExtraChallgetInfo(ePlayerProperty type, int value);
    void OpTalentCardPrice(eCardFaction faction, int value);
    void OpTalentCardRange(eHeroFaction faction, float value);
    void OpTalentCardHighRange(eHeroFaction faction, float value);
    void OpTalentEventSelectRange(eMapEventType kind, float value);
    void OpTalentAltarNumInFo(eMapEventEffectType effect, int value);
    int GetTalentSelfInfo(eHeroFaction faction, ePlayerProperty type) const;
    int GetTalentSelfChallengeInfo(eHeroFaction faction, ePlayerProperty type) const;
    // Takes the run type as the enum itself, unlike the saved-run methods, which take an int. A
    // type held as an int must be cast before the call.
    int GetPlayerExtraInfo(eHeroFaction faction, ePlayerProperty type, eDreamlandType runType) const;
    // The starting price is an argument and is not read from the card alone, so the caller must
    // pass the price before any cut; feeding a result back in would start from an already changed
    // amount.
    int GetCardRealPrice(const JsonCardModel& card, int price) const;
    float GetCardExtraRange(eHeroFaction faction) const;
    float GetCardExtraHighRange(eHeroFaction faction) const;
    float GetEventAddOneRange(eMapEventType kind) const;
    int GetAltarEffectNum(eMapEventEffectType effect) const;

    // This field and the ones after it are public, start at zero and are read or written directly,
    // with no method in between to check a value. They live in the manager and not in the record,
    // so set_model does not reset them.
    float bossAddExpNum = 0.0f;
    int foodAddHp = 0;
    float shopCutScale = 0.0f;
    float drawCutNum = 0.0f;
    int jinghuaCount = 0;
    int taskAddLeafCount = 0;
    // Three slots, so only the indexes 0, 1 and 2 are valid. The subscript operator of std::array
    // does not check its index, which leaves the range check to the code that computes it.
    std::array<float, 3> dealWeaponCutNum{0.0f, 0.0f, 0.0f};
    // Keyed by property alone, without the faction level that dicSelf has. Reading an absent
    // property with operator[] would insert it with 0, so use find where a lookup should not grow
    // the map.
    std::map<ePlayerProperty, int> extraPropInChallenge;
    // A static function, not a constant, so it needs the call parentheses. It returns a reference,
    // and a caller that wants to change the text must copy it first.
    static const std::string& strWarming();

    // ---- owned heroes ------------------------------------------------------------------------
    std::shared_ptr<GameHeroModel> GetHero(int _HeroId) const;
    bool HaveHero(int _HeroId) const;
    int GetHeroStar(int _HeroId) const;
    // Counts the runtime table and not the record's own hero data, so the number is right only
    // while the two are kept in step.
    int GetHaveHeroCount() const { return static_cast<int>(dicHeroModel.Count()); }
    std::shared_ptr<const TplHero> GetHeroConfig(int _Hero) const;
    bool HeroCurIsJueXingSkin(int _HeroId) const;
    void HeroUpgradeStar(int _HeroId, int _Star);
    void HeroUpgradeHun(int _HeroId, int _Hun);
    void UpdateAvatar(const std::shared_ptr<JsonAvatarModel>& _Model);
    // Lends the live table, so heroes added or removed later show up through the same reference.
    // The const protects the table and not the heroes: its entries are shared pointers to
    // modifiable models. Copying the table fixes the membership but still shares each hero.
    const HeroTable& GetHeros() const { return dicHeroModel; }
    std::vector<int> GetHaveHeros(eHeroFaction _Faction) const;
    // The table to work on is an argument, so this can be given a filtered table, such as the one
    // GetHerosUnLess returns, as well as the full one. The list is the return value and the count
    // comes back through the reference, which therefore needs a real int variable.
    std::vector<int> GetAllHeros(eHeroFaction _Faction, bool _IsNeed, const HeroTable& _DicHeros,
                                 int& _HaveCount) const;
    HeroTable GetHerosUnLess(eHeroFaction _Faction) const;
    // Shares its name with the accessor that lends the full table, but returns a new table by
    // value. Adding to or removing from the result leaves the manager's table alone, while changes
    // to a hero in it reach the owned hero.
    HeroTable GetHeros(eHeroFaction _Faction, eThreeQuationType _Qua, bool _HaveZhongLi) const;
    // The input is const and the order comes back as a new list, so the result has to be used;
    // calling this for its effect on the argument does nothing.
    std::vector<int> SortHero(const std::vector<int>& _Heros) const;

    // ---- bag lookups -------------------------------------------------------------------------
    std::shared_ptr<JsonItemModel> GetGood(int _Id) const;
    int GetGoodNum(int _Id) const;
    std::shared_ptr<JsonItemModel> GetItemById(int _Id) const;
    bool HaveItemById(int id) const;
    std::shared_ptr<JsonItemModel> GetHeroItem(int _Heroid) const;
    bool HaveHeroItem(int _HeroId) const;
    std::shared_ptr<JsonItemModel> GetCardItem(int _CardId) const;
    std::shared_ptr<JsonItemModel> GetWeaponItem(int _WeaponId) const;

    // ---- teams -------------------------------------------------------------------------------
    // Null with an error line for a position outside the list.
    std::shared_ptr<JsonTeamModel> GetTeam(int teamIndex) const;
    std::vector<int> GetArmyHeros(int _Index) const;
    void UpdateArmyHero(PtrList<JsonTeamModel> _Teams);
    std::vector<int> GetArmyHeroIds() const;

    // ---- cards -------------------------------------------------------------------------------
    std::shared_ptr<JsonCardModel> GetCard(int _Id) const;
    // Performs the whole GetCard lookup and keeps only whether it found something. Code that needs
    // the card as well should call GetCard once and test the pointer.
    bool IsHaveCard(int _Id) const { return GetCard(_Id) != nullptr; }
    PtrList<JsonCardModel> GetCards() const;
    void AddCard(const std::shared_ptr<JsonCardModel>& _Card);
    void UpdateCard(const std::shared_ptr<JsonCardModel>& _Model);
    int GetCardFactionNum(eCardFaction _faction) const;
    int GetCardLocksMax(eCardFaction _faction, int index) const;
    int GetCardLocksCurrent(eCardFaction _faction, int index) const;

    // ---- spare fragments, payment and donation -----------------------------------------------
    int CardItemIsEnough(int _CardId) const;
    int HeroItemIsEnough(int _HeroId) const;
    PtrList<JsonItemModel> GetItems(eThreeQuationType _Qua, bool _IsCard, int _Num, int _UnlessId) const;
    PtrList<JsonItemModel> GetDonateItems(eGoodType _Type, int _Qua, int _Count) const;

    // ---- weapons, runes, stones --------------------------------------------------------------
    bool IsHaveWeapon(int _Id) const;
    std::shared_ptr<JsonWeaponModel> GetWeapon(int _Id) const;
    const IdMap<JsonWeaponModel>& GetAllWeapon() const;
    int GetWeaponCount() const;
    IdMap<JsonWeaponModel> GetAllCanEquipWeapon(const std::vector<int>* _UnLessIds) const;
    std::vector<int> GetAllWeaponItemId() const;
    void ChangeWeaponCd(int _Id, int _Cd, bool _Set);
    void SetWeapon(const std::shared_ptr<JsonWeaponModel>& _Model);
    bool IsWeaponMaxStar(int weaponId) const;
    std::shared_ptr<RuneModel> GetRuneById(int _id) const;
    void UpdateRune(const std::shared_ptr<RuneModel>& _Model);
    void UpdateRune(IdMap<RuneModel> _Model);
    void UpdateRuneReformStoneModel(const std::shared_ptr<RuneReformStoneModel>& _Model);
    void RemoveRuneReformStoneModel(const std::shared_ptr<RuneReformStoneModel>& _Model);

    // ---- mech records ------------------------------------------------------------------------
    std::shared_ptr<JsonGundamModel> GetGundam() const;
    void UpdateGundam(std::shared_ptr<JsonGundamModel> _Gundam);
    std::shared_ptr<JsonArenaInfoModel> GetArenaInfo() const;
    void UpdateArenaInfo(std::shared_ptr<JsonArenaInfoModel> _Model);
    void UpdateReplay(PtrList<JsonReplayModel> _Replays);
    std::shared_ptr<JsonEquipModel> GetRobotEquipBySlotId(int _Id) const;
    void UpdateRobotEquip(IdMap<JsonEquipModel> _Dic);
    std::vector<int> GetRobotPageEquips(int _Type) const;
    std::vector<int> GetRobotAllPageEquips(const std::vector<int>& _Qua) const;

    // ---- achievement awards, mail, stories, gift flags ---------------------------------------
    std::vector<std::shared_ptr<const TplAchievementAwards>> GetAchieveInfo() const;
    bool HaveAchieveGet() const;
    PtrList<JsonMailModel> GetEmails() const;
    // Builds the full list from GetEmails on each call just to test whether it is empty, so it
    // follows whatever rule that method uses to select mail. Keep the result when asking
    // repeatedly in a loop.
    bool HaveEmailGet() const { return !GetEmails().empty(); }
    void UpdateStroy(IdMap<JsonStoryModel> _Info);
    void FetchStoryStroy(int _StroyId);
    std::shared_ptr<JsonStoryModel> GetStroyModel(int _StoryId) const;
    int GetStroyStatus(int _StoryId) const;
    void UpdateTopUpGiftState(std::vector<int> _State);

    // ---- currencies and holdings changes -----------------------------------------------------
    bool HaveDammon(int _Diammon) const;
    void OpDammon(int _Diammon);
    void OpYuanbao(int yuanbao);
    int GetYuanbao() const;
    void OpGold(int _Gold);
    void SetAp(std::shared_ptr<JsonApModel> _Ap);
    void AddGood(const PtrList<JsonItemModel>* _List);
    void RemoveGood(const PtrList<JsonItemModel>* _List);
    void RemoveGood(const JsonItemModel& _Model);
    void AddAvatar(const PtrList<JsonAvatarModel>& _list);
    // The argument type picks the overload: a single shared avatar goes to the one among the hero
    // methods, a list to this one. The list is taken by value, so a caller that is done with it
    // can move it in.
    void UpdateAvatar(PtrList<JsonAvatarModel> _Model);
    int GetSpecialStoreWatchNum(int storeId) const;
    int GetBallAdsCount(int _Id) const;

    // ---- map items ---------------------------------------------------------------------------
    PtrList<JsonMapModel> GetAllMaps() const;
    PtrList<JsonMapModel> GetConDreamMaps(int _Id) const;
    // True exactly when GetConDreamMaps returns at least one map for the id, so the two cannot
    // disagree. When the maps are wanted too, fetch the list once and test it.
    bool HaveDreamMap(int _Id) const { return !GetConDreamMaps(_Id).empty(); }
    int GetMapIndex(const std::shared_ptr<JsonMapModel>& _Map) const;

    // ---- bag tabs and orders -----------------------------------------------------------------
    PtrList<JsonItemModel> GetGoods(eBagType _Type) const;
    // Takes the item sub-tab and not the bag tab. The number 6 is ALL here but FuWen in eBagType,
    // so a tab number kept as an int must be cast to the right enum.
    PtrList<JsonItemModel> GetGoodsDaoJu(eBagItemTab _Type) const;
    PtrList<JsonItemModel> GetDrugItemByType(int _Type, int _Second) const;
    PtrList<JsonItemModel> GetGoods(eGoodType _Type, int _Qua, int _Num) const;
    PtrList<JsonItemModel> GetItemGoodsByDaoJu(eBagItemTab _Type) const;
    PtrList<JsonItemModel> GetGoodsByType1(int _type) const;
    PtrList<JsonItemModel> GetItemByType(int _Type) const;
    PtrList<JsonItemModel> GetGoods(const std::vector<int>& _Ids) const;
    bool GetHaveBagGood() const;
    // Takes a modifiable list and hands back a reference, so it cannot be given a temporary, and
    // the returned reference must not outlive the list it refers to.
    static PtrList<JsonItemModel>& sortGoodItems(PtrList<JsonItemModel>& listInfo);
    // The counterpart for a list that must keep its order: the input is const and the sorted items
    // come back in a separate list.
    static PtrList<JsonItemModel> GoodItemsSorting(const PtrList<JsonItemModel>& listInfo);

    // ---- rune and stone lists ----------------------------------------------------------------
    PtrList<JsonItemModel> GetFuWenItemByWeaponId(int weaponId) const;
    PtrList<JsonItemModel> GetFuWenByWeaponId(int _WeaponId) const;
    PtrList<JsonItemModel> GetSplitFuWenByQua(int _Qua, int typeId) const;
    PtrList<JsonItemModel> getReformStoneByWeaponId(int weaponId) const;
    PtrList<JsonItemModel> getReformStoneByQua(int _weaponId, int _qua, const std::vector<int>* _expect) const;

    // ---- avatars -----------------------------------------------------------------------------
    std::shared_ptr<JsonAvatarModel> GetAvatar(int id) const;
    // Lends the list by reference, unlike GetAvatarsUnequiped, which returns its own list. Take a
    // copy before doing anything that adds or removes avatars or replaces the record while walking
    // it.
    const PtrList<JsonAvatarModel>& GetAvatars() const;
    PtrList<JsonAvatarModel> GetAvatarsUnequiped() const;
    PtrList<JsonItemModel> GetAvatarByType(int _Type) const;
    PtrList<JsonItemModel> GetAvatarByHeroFaction(int _Faction) const;
    PtrList<JsonItemModel> GetAvatarCanUpgradeByType(int _Type) const;
    PtrList<JsonAvatarModel> GetAvatarMainFood(const JsonAvatarModel& upAvatar) const;
    PtrList<JsonAvatarModel> GetAvatarSubFood(const JsonAvatarModel& upAvatar,
                                              const PtrList<JsonAvatarModel>& usedList) const;
    std::array<int, 2> GetHeroSameQualityAvatarNum(int heroId) const;

    // ---- VIP and achievement rows ------------------------------------------------------------
    int GetVipExp(int _Type) const;
    int GetAchievePoint(int _Id) const;
    int GetVipAllExp() const;
    std::shared_ptr<const TplVip> GetCurVip() const;
    std::shared_ptr<const TplVip> GetNextVip() const;
    std::vector<int> GetVipState() const;
    std::vector<std::shared_ptr<const TplAchievement>> GetAchievements(eAchieveType _Type) const;
    void UpdtaeAchieveInfo(std::vector<int> achievement, int achievePoint,
                           std::vector<std::vector<int>> dreamlandAchieve);
    // Unpacks the bundle into the three-argument overload. Those parameters are by value and _Info
    // is const, so both lists are copied and the caller's bundle stays intact.
    void UpdtaeAchieveInfo(const AchieveInfo& _Info) {
        UpdtaeAchieveInfo(_Info.Achievement, _Info.AchievePoint, _Info.DreamlandAchieve);
    }
    void UpdateRefreshDreamlandAchieve(std::vector<std::vector<int>> _Info);
    void SetAchieveState(int _Id);

    // ---- purchase state ----------------------------------------------------------------------
    int GetGiftPackNum(int giftPackId) const;
    int GetGiftPackLeftDay(int giftPackId) const;
    bool IsGiftPackInvalid(int giftPackId) const;
    // Tied to gift pack 2 and to its remaining days: 1 day left reads true, 0 reads false. It
    // follows GetGiftPackLeftDay alone, so a change to how that method counts the last day also
    // moves the moment this turns false.
    bool Have68MonthCard() const { return GetGiftPackLeftDay(2) > 0; }
    bool IsAdClosed() const;
    bool IsFirstTopUp(int topUpId) const;
    float GetTopUpCount() const;
    bool IsFirstTopUpFetched() const;
    bool IsSecondTopUpFetched() const;
    int GetTopUpNoFetchIndex() const;
    int GetYuanbaoGiftPackLeftNum(const std::shared_ptr<EventGiftPackModel>& giftPack) const;
    int BuyConquestItemCount(int id) const;
    void BuyConquestItem(int id);
    void ClearConquestSomeTypeBuyInfo();

    // ---- sect --------------------------------------------------------------------------------
    bool HaveSect() const;
    std::shared_ptr<SectModel> GetSectModel() const;
    void SetSectModel(std::shared_ptr<SectModel> m);
    void AddSectFameExp(int _Exp);
    int GetSectLv() const;
    std::shared_ptr<SectTreasureModel> GetSectTreasureModelById(int _Id) const;
    void SetSectTreasureModel(const std::shared_ptr<SectTreasureModel>& _Model);
    void SetSectMysteryModel(int _DreamId, const std::shared_ptr<SectMysteryModel>& _Model);
    void SetSectMystery(const std::shared_ptr<SectMysteryModel>& _Info);
    void SetSectMysteries(PtrList<SectMysteryModel> _Info);
    void SetSectDonate(const std::shared_ptr<DonateStateModel>& _Model);
    std::map<ePlayerProperty, int> GetSectAddInfo(const std::vector<int>& _Heros) const;

    // ---- profile, ticks, server configuration ------------------------------------------------
    std::string GetName() const;
    void SetName(const std::string& _Str);
    SpriteRef GetHeadIcon() const;
    // The static form works from an icon type and id given by the caller, so it can serve an icon
    // other than the player's own; the overload without arguments answers for the held player.
    static SpriteRef GetHeadIcon(eHeroIconType _Type, int _Id);
    bool GetCheckTips(eCheckTipsType type) const;
    void SetCheckTips(eCheckTipsType type, bool value);
    std::shared_ptr<RollingMsgModel> GetRollingMsg() const;
    void SetRollingMsg(std::shared_ptr<RollingMsgModel> rollingMsg);
    bool IsNerfAvatars(int id) const;
    // The running events, in the events subsystem's order; null without events.
    std::shared_ptr<std::vector<Json::Value>> GetEvents() const;
    // Kinds 1 to 8; any other kind is refused with an error line naming "eventType" and reads false.
    bool DoesEventExist(int eventType) const;

    // ---- tasks, stele, newcomer tasks, peak blessings ----------------------------------------
    void UpdateTaskInfo(std::shared_ptr<JsonTaskModel> _Infos);
    bool GetTaskStates() const;
    void UpdateSteleInfo(IdMap<JsonSteleModel> _Info, int _Num);
    void updateNewbeeTask(const std::shared_ptr<NewbeeTaskModel>& _info);
    int getPeakBlessLv(int _id) const;

private:
    GamePlayerMng();
    // The record's member holding the saved halves of a run type (created when missing).
    std::shared_ptr<JsonDreamlandDataModel>& DreamHolder(int type);
    int ResolveRunType(int type) const;
    std::shared_ptr<GiftPackModel> GiftPack(int giftPackId) const;

    // Shared ownership: after a swap the former record lives on only while someone else holds a
    // copy. model() exposes this pointer as it is, null included, so outside code has to test it
    // before use.
    std::shared_ptr<JsonPlayerModel> model_;
    // Kept apart from model_, so replacing the record does not rebuild it. Tables returned by
    // value share these same hero objects.
    HeroTable dicHeroModel;
    // Two levels, faction and then property, so a lookup can miss at either one and both need a
    // check. The const getters cannot use operator[], which would insert missing keys.
    std::map<eHeroFaction, std::map<ePlayerProperty, int>> dicSelf;
    std::map<eHeroFaction, std::map<ePlayerProperty, int>> dicSelfChallenge;
    std::map<eCardFaction, int> cardPriceCut;
    std::map<eHeroFaction, float> cardRange;
    std::map<eHeroFaction, float> cardHighRange;
    std::map<eMapEventType, float> rangeAddOne;
    std::map<eMapEventEffectType, int> altarEffect;
};

// Points the template layer's player-data hooks (owned heroes, stars, goods, stories) at the manager.
void InstallPlayerTplHooks();

}  // namespace Velmora
