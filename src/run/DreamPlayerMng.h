#pragma once
// The youth inside a run: stats, HP, food, gold, level and death; party, deck, spare equipment and weapon
// slots; run items, altar effects, flags and score counters; and the saved player half they live in.
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "battle/SkillModel.h"
#include "cards/CardModel.h"
#include "core/PlatformDict.h"
#include "core/Singleton.h"
#include "player/GameHeroModel.h"
#include "run/RunRecords.h"
#include "run/RunServices.h"

namespace Velmora {

enum class ePlayerProperty : int;
enum class eHeroFaction : int;

// A party member: a private copy of an owned hero with its run equipment and its own hero card.
class DreamHeroModel : public GameHeroModel {
public:
    // A copy of the owned hero's record, so later changes to the player's hero do not reach it.
    explicit DreamHeroModel(const GameHeroModel& source);
    explicit DreamHeroModel(int heroId);

    PlatformDict<eEquipPos, std::shared_ptr<CacheMapEquip>> dicEquip;
    std::shared_ptr<CardModel> dreamCard;
    // The hero skill and the avatar skill, each absent when the hero has none; they carry the cooldowns.
    SkillPtr skill;
    SkillPtr skillAvatar;

    void InitCard(bool isMp);
    // Takes the hero skill and avatar skill from the hero hooks.
    void InitSkills();
    const SkillPtr& GetSkill() const { return skill; }
    const SkillPtr& GetSkillAvatar() const { return skillAvatar; }
    // A swapped-in hero keeps its predecessor's card upgrade flag and worn pieces.
    void CopyContentFrom(const DreamHeroModel& other);
    // Remaining cooldown of the hero skill and, when asked, of the avatar skill (each when present).
    void SetSkillCd(int cd, bool withAvatar) {
        if (skill) skill->SetCurCd(cd);
        if (withAvatar && skillAvatar) skillAvatar->SetCurCd(cd);
    }
    // Base value plus every worn piece's value of the property (Ap pieces count 4x for the Mp faction).
    int GetAddInfo(ePlayerProperty type, bool isMp) const;
    std::shared_ptr<CardModel> GetCard() const { return dreamCard; }
    std::shared_ptr<CacheMapEquip> GetEquip(eEquipPos pos) const;
    std::shared_ptr<CacheMapEquip> GetEquip(int templateId) const;
    bool IsExiseEquip(eEquipPos pos) const { return GetEquip(pos) != nullptr; }
    bool IsExiseEquip(const CacheMapEquip& piece) const { return GetEquip(piece.id) != nullptr; }
    std::vector<std::shared_ptr<CacheMapEquip>> GetEquips() const;
    std::shared_ptr<CacheMapEquip> DressEquip(std::shared_ptr<CacheMapEquip> piece);
    std::shared_ptr<CacheMapEquip> DisDressEquip(eEquipPos pos);
    int GetSuitCount(int suitId) const;
    bool HaveSuitOne() const;
    bool HaveSuitTwo() const;
    CacheMapHeroInfo GetDreamJsonInfo() const;
    // Restores cooldowns and worn pieces; the card is rebuilt from its template (skipped with a log line
    // when the template is gone).
    void SetDreamJsonInfo(const CacheMapHeroInfo& info);
};

// What a new run hands the run player (the running run's request part).
struct DreamStartInfo {
    int TeamIndex = 0;
    int Id = 0;    // run area id
    int Type = 1;  // run type
    int Star = 0;
    std::int64_t Seed = 0;
    std::shared_ptr<CacheMapCard> extraCard;
    std::shared_ptr<CacheMapEquip> extraEquip;
    int extraGold = 0;
};

class DreamPlayerMng : public Singleton<DreamPlayerMng> {
    friend class Singleton<DreamPlayerMng>;
    DreamPlayerMng();

public:
    static constexpr int maxHandCount = 5;
    static constexpr int MpIsApPower = 4;
    static constexpr int LanMaxValue = 999999;

    // The run controller; none means the neutral "no run" controller.
    void SetMapRun(IDreamMapRun* run) { mapRun_ = run; }
    IDreamMapRun& MapRun() const;

    std::shared_ptr<CacheDreamlandPlayerData> playerData;
    std::vector<std::shared_ptr<DreamHeroModel>> listHero;
    std::vector<std::shared_ptr<CardModel>> listCardInfo;
    std::vector<std::shared_ptr<CardModel>> listPeakCard;
    PlatformDict<int, std::shared_ptr<CacheMapEquip>> dicEquipPage;
    std::vector<int> listWeapon;
    int teamIndex = -1;
    eHeroFaction factionType;
    // The saved heroes' ids and skill cool-downs as the half held them when the last battle was won;
    // none before a win.
    std::optional<std::vector<std::pair<int, int>>> heroCdsAtWin;
    bool isShowEquipTanHao = false;

    // ---- lifecycle ----
    void Init();
    void Reset() { Init(); }
    void End();
    // Builds the run player of a new run.
    void Init(const std::string& _Name, const std::vector<int>& _HeroList, const DreamStartInfo& _Info);
    void ExtraSave(const DreamStartInfo& _Info);
    void ExtraMapDeal(std::int64_t _Seed);
    void extraDreamAddCard();
    void extraDreamDealCard();
    // Rebuilds from a saved half (heroes not owned are skipped); dreamType goes to the death check.
    void Init(std::shared_ptr<CacheDreamlandPlayerData> _PlayerData, int dreamType);
    void EnterDream(int _Id, bool _IsNext);

    // ---- stats ----
    int GetMaxHp() const;
    int GetCurHp() const;
    // GetCurHp for a maximum the caller has just asked (GetMaxHp walks the party and the weapons).
    int GetCurHp(int maxHp) const;
    int GetStartHp() const;
    int GetAp() const;
    int GetMp() const;
    int GetPower() const;
    int GetAtk() const;
    int GetDef() const;
    float GetDamageBonusScale() const;
    float GetDamageReductionScale() const;
    // The same two, summed once for a battle (by its serial) and asked on every hit: a battle changes no
    // hero's growth; a change of the party itself is seen on the next read.
    float BattleDamageBonusScale(unsigned battle) const;
    float BattleDamageReductionScale(unsigned battle) const;
    int GetFood() const;
    int GetGold() const;
    std::string GetName() const;
    int GetLevel() const;
    std::vector<int> GetExp() const;
    eHeroFaction GetHeroFac() const { return factionType; }
    int GetFoodType() const;
    int GetFoodState() const;
    int GetCutFood() const;
    std::string GetFoodDesc() const;
    bool EnoughGold(int n) const;
    bool EnoughFood(int n) const;
    static bool IsMp(const std::vector<int>& heroIds);

    bool ChangeProperty(ePlayerProperty type, int num);
    void ChangeUserHp(int v);
    void ChangeUserAp(int v);
    void ChangeUserMp(int v);
    void ChangeUserAtk(int v);
    void ChangeUserDef(int v);
    bool ChangeFood(int v);
    bool ChangeGold(int v);
    void CheckFoodType();
    void OpFoodState(int s);
    void OpFoodCutNum(int n, bool set);
    bool ChangeCurHp(int v);
    void SetCurHp(int hp);
    void SetCurFood(int n);
    int FullHp();
    void SetDead();
    void CheckDead(int dreamType);
    bool AddExp(int n);
    void UpgradeLevel();
    void UpdateUserInfo();

    // ---- saved half ----
    std::string GetPlayerDataJson();
    std::shared_ptr<CacheDreamlandPlayerData> GetPlayData();
    void SaveDreamlandPlayerJson(bool _Requre);
    void RefreshPlayerRes(const std::shared_ptr<CacheDreamlandPlayerData>& _oldData,
                          std::shared_ptr<CacheDreamlandPlayerData> _NewPlayerData);

    // ---- items, altar effects, flags, counters ----
    void AddDreamItem(int _Tid, int _Num);
    void AddDreamItem(const std::vector<std::shared_ptr<JsonItemModel>>& items,
                      const std::vector<std::shared_ptr<JsonMapModel>>& maps);
    void RemoveDreamItem(int _Id);
    bool HaveDreamItem(int _Id) const;
    void SetAltarEffect(ePowerArea _Type);
    void SetAltarEffect(eMapEventEffectType _Type, int _power);
    RunEffectDict GetAltarEffect() const;
    bool HaveAltarEffect(eMapEventEffectType _info) const;
    void CleanAltarEffect();
    ePowerArea GetAltarArea() const;
    void OpIsLookAds(bool v);
    bool IsLookAds() const;
    int LookAdsCount() const;
    void OpRuChangJuan(bool v);
    bool BuyRuChangJuan() const;
    void OpAutoEquip(bool v);
    bool IsAutoEquip() const;
    void SetAutoCard(int _GenId);
    int GetAutoCard() const;
    void OpExtraBuff(int _Stack, bool _Set);
    int GetExtraBuffStack() const;
    void OpBonfire(bool v);
    bool GetBonfire() const;
    void AddTask(std::shared_ptr<CacheHeTongInfo> _Task);
    void FinishHeTong();
    void SetShowHeTong();
    bool ShowedHeTong() const;
    std::shared_ptr<CacheHeTongInfo> GetHeTong() const;
    bool GetIsShowEquipTanHao() const { return isShowEquipTanHao; }
    void CancelEquipTanHao() { isShowEquipTanHao = false; }
    void OpenDreamlandEvent(int _Floor, eMapEventType _Type);
    std::vector<int> GetMapItemOpenedCount() const;
    int GetFightingCount() const;
    void DefeatNpc(std::shared_ptr<MapBattteInfo> _Info);
    void RecordPlayCard(const JsonCardModel& _Card);
    void DefeatBoss(int _Id);
    bool SeedBoss(int _NpcId) const;
    void BattleWinner();

    // ---- heroes ----
    std::shared_ptr<GameHeroModel> AddHero(int heroId);
    void OpDreamHero(std::shared_ptr<DreamHeroModel> hero);
    const std::vector<std::shared_ptr<DreamHeroModel>>& GetHeroes() const { return listHero; }
    std::vector<int> GetHeroIds() const;
    std::shared_ptr<DreamHeroModel> GetHero(int index) const;
    int GetHeroLength() const { return static_cast<int>(listHero.size()); }
    std::shared_ptr<DreamHeroModel> GetHeroByid(int id) const;
    bool GetIsMpFaction() const;
    void ChangeCharacter(int _Type, int _Value, bool _Set);
    int GetChar1() const;
    int GetChar2() const;
    bool CharSuit(int _EventId) const;
    void DisableHero(int heroId);
    void DisableWeapon(int slotIndex);
    bool disableInfoCheck(int runeValue);

    // ---- deck ----
    void OpCard(std::shared_ptr<CardModel> card);
    void AddCard(std::shared_ptr<CardModel> _CardInfo, bool _IsOpCard);
    void RemoveCard(const JsonCardModel* card);
    std::shared_ptr<CardModel> HaveCard(int id) const;
    std::vector<std::shared_ptr<CardModel>> GetCards(int id) const;
    std::vector<std::shared_ptr<CardModel>> GetAllCards() const;
    int GetCardCount() const;
    std::vector<std::shared_ptr<CardModel>> GetHeroCards() const;
    std::vector<std::shared_ptr<CardModel>> GetAllCardsHeroFirst() const;
    std::vector<std::shared_ptr<CardModel>> GetAllCardsWithoutHeroCard() const;
    std::vector<std::shared_ptr<CardModel>> getAllPeakCards() const;
    bool HaveNoUpgradeCard() const;
    bool AllCardHaveLevel() const;
    bool MoveNormalCardToPeak(const JsonCardModel* card);
    void MovePeakCardToNormal(const JsonCardModel* card);
    // None (with a log line) when the card's template is gone.
    static std::shared_ptr<CardModel> getCardModelByCacheMapCard(const CacheMapCard& card);
    // Quality high to low, then template id low to high (stable).
    static void SortCards(std::vector<std::shared_ptr<CardModel>>& cards);

    // ---- equipment ----
    bool AddEquip(std::shared_ptr<CacheMapEquip> _Equip, bool _AutoEquip, bool _Sound);
    void CheckAddEquip(std::shared_ptr<CacheMapEquip> _Equip);
    void CheckDeadEquipChange();
    void RemoveEquip(const std::shared_ptr<CacheMapEquip>& _Equip);
    std::shared_ptr<CacheMapEquip> GetEquip(int id) const;
    std::vector<std::shared_ptr<CacheMapEquip>> GetAllEquip(bool _IsUpgrade) const;
    PlatformDict<int, std::shared_ptr<CacheMapEquip>> GetEquipments() const;
    const std::vector<int>& GetAllEquipIds();
    std::shared_ptr<JsonItemModel> GetItem(int id) const;
    int HaveSuitCount(int _SuitId) const;
    int EquipSuitCount(int _SuitId) const;
    bool HaveSuit(int _SuitId) const;
    bool HaveEquipSuit(int _SuitId) const;
    PlatformDict<int, std::vector<std::shared_ptr<CacheMapEquip>>> GetHeroEquipped() const;
    // Pieces of a suit's template (its non-zero slots).
    static int GetSuitCount(int suitId);

    // ---- weapons and runes ----
    const std::vector<int>& GetWeapons() const { return listWeapon; }
    bool HaveWeapon(int _WeaponType) const;
    std::shared_ptr<JsonWeaponModel> GetWeapon(int _WeaponType) const;
    float getRuneWordValue1(int _info) const;
    int getRuneWordValue2(int _info) const;
    void setTriggerRuneCount(int _id, int _count);
    bool haveTriggerRune(int _id) const;
    bool canTriggerRune(int _id) const;
    // The party's skills for a battle: one null per null member, else its hero skill then its avatar
    // skill, each when present.
    std::vector<SkillPtr> GetSkills() const;
    void CutSkillCutCd(int _Length);
    void CutWeaponCd(int _Length);
    void BattleCdReset();
    void OpHeroSkillCd(const std::shared_ptr<CacheDreamlandPlayerData>& _PlayerData);

private:
    int HeroSum(ePlayerProperty type) const;
    int WeaponSum(ePlayerProperty type) const;
    float WeaponScaleSum(ePlayerProperty type) const;
    void PlaySound(const std::string& name) const;
    IDreamMapRun* mapRun_ = nullptr;
    std::vector<int> ids_;
    // The damage sums of one battle, with the party they were summed over.
    struct BattleSums {
        unsigned battle = 0;
        std::vector<const DreamHeroModel*> party;
        std::optional<float> bonus;
        std::optional<float> reduction;
    };
    mutable BattleSums battleSums_;
    BattleSums& SumsFor(unsigned battle) const;
    [[gnu::noinline]] float SumBattleDamageBonusScale(unsigned battle) const;
    [[gnu::noinline]] float SumBattleDamageReductionScale(unsigned battle) const;
};

}  // namespace Velmora
