#pragma once
// The player's server record and every sub-record it holds. Records are heap objects held by
// std::shared_ptr so that a screen's reference stays valid while the record is patched. Member names are
// the JSON keys (read ignoring case; int-keyed maps from their decimal-text keys). Records that the client
// only stores and sends back whole derive from RawRecord and keep the JSON exactly as it came
// (player/PlayerJson.h reads and writes them).
#include <nlohmann/json_fwd.hpp>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/PlatformDict.h"
#include "player/JsonCardModel.h"
#include "templates/IGoodUI.h"

namespace Velmora {

namespace Json {
template <class R>
class FieldTable;
using Value = nlohmann::ordered_json;
}  // namespace Json

class TplItem;
class TplCard;
class TplHero;
class TplAvatar;
class TplTask;
class TplRobotEquip;
class TplWeapon;
class TplMapAffix;
class TplMapLoot;
enum class eCardFaction : int;
enum class eHeroFaction : int;

template <class T>
using Ptr = std::shared_ptr<T>;
template <class T>
using PtrList = std::vector<std::shared_ptr<T>>;
template <class T>
using IdMap = std::map<int, std::shared_ptr<T>>;

// A record kept whole as the server sent it.
struct RawRecord {
    std::shared_ptr<Json::Value> data;  // null until read
    // The kept JSON; an empty object when nothing was read.
    const Json::Value& Data() const;
};

// ---- goods --------------------------------------------------------------------------------------

// Any good as a good id and a count: an item, a currency, a hero or its fragment, a card, a skin, an
// avatar, a mech piece or a run good. Its item row gives its kind, name, quality and icon; kinds that
// stand for a row of another table reach it by the kind's offset.
class JsonItemModel : public IGoodUI {
public:
    static constexpr int AvatarAdd = 40000;

    int Tid = 0;
    int Num = 0;

    JsonItemModel() = default;
    JsonItemModel(int tid, int num) : Tid(tid), Num(num) {}
    // Copies both fields; the count text and the template cache start empty.
    JsonItemModel(const JsonItemModel& other) : IGoodUI(), Tid(other.Tid), Num(other.Num) {}
    JsonItemModel& operator=(const JsonItemModel& other) {
        Tid = other.Tid;
        Num = other.Num;
        strNum.clear();
        tpl_.reset();
        return *this;
    }
    ~JsonItemModel() override = default;

    // The item row; a missing row is looked up again on the next call.
    virtual std::shared_ptr<const TplItem> Tpl() const;
    // Same good id; counts are ignored.
    virtual bool Same(const JsonItemModel& other) const { return Tid == other.Tid; }
    virtual int GetGoodType() const;
    virtual int GetGoodExhibit() const;
    virtual int GetGoodSorting() const;
    virtual int GetGoodQuality() const;
    virtual std::string GetDesc() const;
    SpriteRef GetIcon() const override;
    int GetBgIndex() const override;
    std::string GetGoodNum() const override;
    std::string GetGoodName() const override;
    // The id that tells entries of a selection list apart: the good id (instances answer their own id).
    virtual int GetWeiYiId() const { return Tid; }

    void SetNumStr(const std::string& text) { strNum = text; }
    // Adds n to Num without bound.
    void OpNum(int n);
    // A run good: the item row's kind is DreamEquip or DreamItem.
    bool IsOnDream() const;
    std::shared_ptr<const TplHero> GetTplHero() const;
    std::shared_ptr<const TplCard> GetTplCard() const;
    std::shared_ptr<const TplWeapon> GetTplWeapon() const;
    std::shared_ptr<const TplRobotEquip> GetTplRobot() const;
    std::shared_ptr<const TplAvatar> GetTplAvatar() const;
    // The hero fragment background of the row's quality.
    SpriteRef GetHeroBg() const;
    // The item sprite name of an id after folding the ranges that share one picture.
    static int FoldIconId(int id);

    static const Json::FieldTable<JsonItemModel>& Fields();

protected:
    std::shared_ptr<const TplItem> LookUp(int itemId) const;
    std::string strNum;
    mutable std::shared_ptr<const TplItem> tpl_;
};

// A treasure map; Tid of MapAdd or more stands for the run area Tid - MapAdd, a smaller Tid is the area
// itself. The quality shown is the map's star.
class JsonMapModel : public JsonItemModel {
public:
    static constexpr int MapAdd = 100;  // dreamland id + MapAdd = the map's item id

    // Set through SetQuality and read from the JSON key "Quality"; never read back: "Quality" is written
    // from the star, as Quality() answers.
    int _Quality = 0;
    int Star = 0;      // 1 to 7, the run's difficulty
    int64_t Seed = 0;  // the run seed, also the seed of the affix draw
    int64_t Time = 0;  // expiry, seconds since 1970
    int Type = 0;      // map kind; with Star the key of the loot template
    eHeroFaction Faction{};

    JsonMapModel() = default;
    // Quality starts as White.
    JsonMapModel(int tid, int count) : JsonItemModel(tid, count), _Quality(1) {}

    int Quality() const { return Star; }
    void SetQuality(int quality) { _Quality = quality; }
    int GetTid() const { return Tid >= MapAdd ? Tid - MapAdd : Tid; }
    bool IsCan() const;  // usable while Time is not before the server clock
    // The item template of Tid (1 when Tid is 0), raised by MapAdd when below it.
    std::shared_ptr<const TplItem> Tpl() const override;
    int GetGoodQuality() const override { return Quality(); }
    int GetBgIndex() const override { return Quality(); }
    int GetStar() const { return Star; }
    // The text shown in place of a count: the item template's alias when longer than one character,
    // else its name.
    std::string GetGoodNum() const override;
    static const Json::FieldTable<JsonMapModel>& Fields();

    // ---- affixes: they follow from Seed, Star, the dreamland and the map's kind ----
    // Penalty affixes by star, stars 1 to 7.
    std::array<int, 7> arr_affix_num = {2, 2, 3, 3, 4, 4, 4};
    // The affixes by kind (oldType), drawn on the first call and kept.
    const PlatformDict<int, std::shared_ptr<const TplMapAffix>>& GetMapAffix() const;
    std::string GetDesc() const override { return GetAffixDesc(GetMapAffix()); }
    // "·" + each affix's description, lines joined by "\r\n"; empty for no affixes.
    static std::string GetAffixDesc(const PlatformDict<int, std::shared_ptr<const TplMapAffix>>& affixes);
    // Replaces the affixes by those of the ids; a later id of the same kind replaces an earlier one.
    void SetMapAffix(const std::vector<int>& ids);
    std::shared_ptr<const TplMapLoot> GetMapLoot() const;

private:
    mutable std::optional<PlatformDict<int, std::shared_ptr<const TplMapAffix>>> dicMapAffix;
};

// The map shop of the shop information reply.
class JsonMapShop {
public:
    PtrList<JsonMapModel> Info;
    std::vector<int> Price;
    std::vector<int> Status;
    int64_t RefreshTime = 0;
    static const Json::FieldTable<JsonMapShop>& Fields();
};

// An owned rune, made for one weapon kind (item template 62000 + WeaponId); one instance per id.
class RuneModel : public JsonItemModel {
public:
    static constexpr int ItemAdd = 62000;
    int id = 0;
    int WeaponId = 0;
    int Quality = 0;
    // Entries [word id, quality]; an entry that is not a pair counts for nothing.
    std::vector<std::vector<int>> RuneWordsList;
    bool IsLocked = false;
    std::vector<std::vector<int>> FixedRuneWords;

    std::shared_ptr<const TplItem> Tpl() const override;
    std::string GetDesc() const override { return {}; }
    SpriteRef GetIcon() const override;
    int GetBgIndex() const override { return Quality; }
    std::string GetGoodNum() const override { return {}; }
    int GetWeiYiId() const override { return id; }
    // The best quality at which the rune carries the word; -1 when it does not.
    int getRuneWordQua(int _id) const;
    bool canSplit() const { return Quality > 4; }
    static const Json::FieldTable<RuneModel>& Fields();
};

// An owned rune reform stone: one word at a quality for one weapon kind (item 300000 + WeaponId).
class RuneReformStoneModel : public JsonItemModel {
public:
    static constexpr int ItemAdd = 300000;
    int Id = 0;
    int WeaponId = 0;
    std::vector<int> RuneWord;
    int Quality = 0;

    int getTidInfo() const { return ItemAdd + WeaponId; }
    // The word the stone carries (the first number the server sends).
    int GetRuneWordId() const { return RuneWord.empty() ? 0 : RuneWord.front(); }
    std::shared_ptr<const TplItem> Tpl() const override;
    int GetGoodQuality() const override { return Quality; }
    std::string GetDesc() const override { return {}; }
    SpriteRef GetIcon() const override;
    int GetBgIndex() const override { return Quality; }
    std::string GetGoodNum() const override { return {}; }
    int GetWeiYiId() const override { return Id; }
    static const Json::FieldTable<RuneReformStoneModel>& Fields();
};

// An owned avatar; Tid is a TplAvatar id, the item template is Tid + 40000.
class JsonAvatarModel : public JsonItemModel {
public:
    int Id = 0;
    int HeroId = 0;

    JsonAvatarModel() = default;
    explicit JsonAvatarModel(int tid) : JsonItemModel(tid, 1) {}

    // An unset star (0) reads as the template's quality and is stored.
    int Star() const;
    void SetStar(int s) { star_ = s; }
    int RawStar() const { return star_; }
    std::shared_ptr<const TplAvatar> tplAvatar() const;
    std::shared_ptr<const TplItem> Tpl() const override;
    int GetGoodType() const override { return 16; }
    SpriteRef GetIcon() const override;
    int GetBgIndex() const override { return Star(); }
    std::string GetGoodName() const override;
    static const Json::FieldTable<JsonAvatarModel>& Fields();

    mutable int star_ = 0;

private:
    mutable std::shared_ptr<const TplAvatar> avatarTpl_;
    mutable bool avatarLooked_ = false;
};

class JsonAvatarMakerModel : public RawRecord {};

// An owned weapon, keyed by its template id: forge star, durability, the runes in its slots and, inside a
// run, its skill's cooldown and uses. It computes what the run takes of it (properties, rune-word scales,
// the skill's cooldown) and its icon-cell face.
class JsonWeaponModel : public IGoodUI {
public:
    static constexpr int MaxDurability = 10;
    static constexpr int MaxStar = 5;
    static constexpr int reveTimer = 4;  // hours per regained durability point
    int Tid = 0;
    int Star = 0;
    int Durability = 0;
    int64_t LastTime = 0;
    PtrList<RuneModel> Runes;  // rune slots; an empty slot is null
    // Kept by the client only.
    int curCdCool = 0;
    int useTimes = 0;

    JsonWeaponModel() = default;
    JsonWeaponModel(int _Id, int _Star, int _Durability) : Tid(_Id), Star(_Star), Durability(_Durability) {}

    std::shared_ptr<const TplWeapon> GetTpl() const;
    int GetId() const { return Tid; }
    int GetStar() const { return Star; }
    bool IsFull() const;
    int GetDurability() const { return Star < 1 ? 0 : Durability; }
    bool isMaxDurablity() const { return Durability >= MaxDurability; }
    void ChangeWeaponCd(int cd, bool set);
    void ChangeDurability(int value, bool set);
    bool HaveCd() const { return curCdCool > 0; }
    bool CanUse() const;
    // A newer server record of this weapon; the run's cooldown and uses stay.
    void UpdateInfo(const JsonWeaponModel& other);
    std::string GetName() const;
    const std::vector<int>* GetOre() const;
    SpriteRef GetNormalIcon() const;
    SpriteRef GetItemIcon() const;
    // The player's full records of the occupied slots, in slot order; runes no longer held are skipped.
    PtrList<RuneModel> GetRealRunes() const;

    float GetWeaponValueFloat() const;
    int GetMacCd() const;
    int WeaponExtraCd(int _Cd) const;
    int GetHp() const;
    int GetLan(bool _IsQiZong) const;
    int GetAtk() const;
    int GetDef() const;
    int GetGold() const;
    int GetFood() const;
    // ePlayerProperty Hp 1 .. Mp 7; 0 for any other.
    int GetProperty(int _Pro) const;
    float getAtkAddScale() const { return getRuneWordValue1(61); }
    float getMaxHpAddScale() const { return getRuneWordValue1(62); }
    float getDefAddScale() const { return getRuneWordValue1(64); }
    int getRuneWordQua(int _runeId) const;
    float getRuneWordValue1(int _runeId) const;
    int getRuneWordValue2(int _runeId) const;
    bool haveRunWord(int _runeId) const { return getRuneWordValue1(_runeId) > 0.0f; }

    std::string GetBattingDesc() const;
    std::string GetInfoDesc(bool _IsMp) const;

    // IGoodUI: the weapon item's picture, the name in the count line, the star as the frame.
    SpriteRef GetIcon() const override { return GetItemIcon(); }
    std::string GetGoodName() const override { return GetName(); }
    std::string GetGoodNum() const override { return GetName(); }
    int GetBgIndex() const override { return Star; }

    static const Json::FieldTable<JsonWeaponModel>& Fields();
};

// ---- heroes and cards ---------------------------------------------------------------------------

// An owned hero as the server sends it. Absent lists stay absent (a hero built from a bare id has no
// avatar slots at all, which is not the same as three empty ones).
class JsonHeroModel {
public:
    int Tid = 0;  // the base hero id, never an awakened one
    int Exp = 0;
    int Star = 0;
    int ZhanHunLevel = 0;
    // Open meridian points: Ren i is bit i, Du i is bit i + 10, the final point bit 20.
    int Meridian = 0;
    std::optional<std::vector<int>> Story;
    std::optional<std::vector<int>> Skins;
    int CurrentSkin = 0;  // item id of the worn skin, 0 for none
    // Avatar instance ids: 0 the main avatar, 1 and 2 the sub avatars; 0 is an empty slot.
    std::optional<std::vector<int>> Avatars;
    int FameExp = 0;
    int SeniorMeridian = 0;  // open senior acupoints: acupoint i is bit i (0..12)
    int UltimateLevel = 0;   // 1 once the final acupoint is open, one more per upgrade

    JsonHeroModel() = default;
    // A record for a hero id at a star: an empty skin list, nothing else.
    JsonHeroModel(int heroId, int star) : Tid(heroId), Star(star), Skins(std::vector<int>{}) {}
    // The copy a run hero keeps: lists of its own; an absent skin list becomes an empty one.
    JsonHeroModel(const JsonHeroModel& o)
        : Tid(o.Tid), Exp(o.Exp), Star(o.Star), ZhanHunLevel(o.ZhanHunLevel), Meridian(o.Meridian),
          Story(o.Story), Skins(o.Skins ? o.Skins : std::vector<int>{}), CurrentSkin(o.CurrentSkin),
          Avatars(o.Avatars), FameExp(o.FameExp), SeniorMeridian(o.SeniorMeridian), UltimateLevel(o.UltimateLevel) {}
    JsonHeroModel& operator=(const JsonHeroModel&) = default;
    static const Json::FieldTable<JsonHeroModel>& Fields();
};

class JsonTeamModel {
public:
    static inline int MaxTeamLength = 8;
    static constexpr int MaxHeroCount = 3;
    static const std::vector<int> huobanId;  // 501, 502
    int Index = 0;
    std::vector<int> HeroIds;
    std::vector<int> WeaponIds;

    // Empty lists (as read from JSON).
    JsonTeamModel() = default;
    // Team i with three empty hero and weapon slots.
    explicit JsonTeamModel(int index) : Index(index), HeroIds(3, 0), WeaponIds(3, 0) {}
    // False, with no change, when the weapon already sits in any slot of this team.
    bool ChangeWeapon(int slot, int weaponId);
    void RemoveWeapon(int slot);
    // An empty weapon list is first repaired to three empty slots; 0 for a slot outside the list.
    int GetWeapon(int slot);
    int GetWeaponCount();
    static const Json::FieldTable<JsonTeamModel>& Fields();
};

class JsonStoryModel {
public:
    int Open = 0;
    int TargetNum = 0;
    int FinishNum = 0;
    int CurrentHero = 0;
    int Fetch = 0;
    int GetStatus() const { return Fetch == 1 ? 2 : (FinishNum >= TargetNum ? 1 : 0); }
    static const Json::FieldTable<JsonStoryModel>& Fields();
};

// ---- runs ---------------------------------------------------------------------------------------

class JsonDreamlandModel {
public:
    int Progress = 0;
    std::optional<std::vector<int>> AwardFetch;  // absent when the server sent none
    int64_t LimitTime = 0;
    static const Json::FieldTable<JsonDreamlandModel>& Fields();
};

class JsonTemporaryModel : public RawRecord {};

// The saved halves of an open run: element 0 the map half, element 1 the player half.
class JsonDreamlandDataModel {
public:
    std::vector<std::string> DreamlandData;
    Ptr<JsonTemporaryModel> Temporary;
    // The two halves; a missing or short list first becomes ["", ""].
    std::vector<std::string>& GetDreamlandData();
    static const Json::FieldTable<JsonDreamlandDataModel>& Fields();
};

class FactionDreamlandModel {
public:
    int DreamlandId = 0;  // run area of this week's challenge
    int64_t Seed = 0;     // seed of the faction affix draws
    std::vector<std::shared_ptr<Json::Value>> History;  // battle histories, kept whole
    int MaxLevel = 0;        // highest level reached this week
    int StarOfMaxLevel = 0;  // the star it was reached at
    int64_t RefreshTime = 0;  // start of the week, seconds since 1970
    int64_t LastTime = 0;
    int MaxStar = 0;
    int Status = 0;
    std::shared_ptr<JsonMapModel> Map;  // the rune map being played (rune-map record only)
    std::vector<int> RewardStatus;
    static const Json::FieldTable<FactionDreamlandModel>& Fields();
};

class DailyDreamlandModel : public RawRecord {};
class ConquestDreamlandModel : public RawRecord {};

// The peak-mode record, kept whole; the blessings are read from it.
class PeakDreamlandModel : public RawRecord {
public:
    // GlobalBlesses: each [blessing id, level]; empty when absent or malformed.
    std::vector<std::vector<int>> GetGlobalBlesses() const;
    // "IsTeamChallenge": the record is of a team challenge (false when absent or not a bool).
    bool IsTeamChallenge() const;
};

class JsonConquestShopModel {
public:
    std::map<int, int> BuyInfo;
    int64_t RefreshTime = 0;
    static const Json::FieldTable<JsonConquestShopModel>& Fields();
};

// ---- guide, tasks, mail -------------------------------------------------------------------------

class JsonMissonModel {
public:
    int TaskId = 0;
    int Progress = 0;
    int Status = 0;
    std::shared_ptr<const TplTask> Tpl() const;
    static const Json::FieldTable<JsonMissonModel>& Fields();

private:
    mutable std::shared_ptr<const TplTask> tpl_;
    mutable bool looked_ = false;
};

class JsonTaskModel {
public:
    PtrList<JsonMissonModel> Task;
    int64_t RefreshTime = 0;
    static const Json::FieldTable<JsonTaskModel>& Fields();
};

class JsonMailModel {
public:
    int Id = 0;
    std::string Title;
    std::string From;
    int64_t Time = 0;
    std::string Desc;
    PtrList<JsonItemModel> ItemList;
    static const Json::FieldTable<JsonMailModel>& Fields();
};

class JsonMailModelBig {
public:
    PtrList<JsonMailModel> Mail;
    static const Json::FieldTable<JsonMailModelBig>& Fields();
};

class NewbeeTaskModel {
public:
    int Tid = 0;
    int TaskType = 0;
    int FinishNum = 0;
    int RequestCount = 0;
    int Status = 0;
    static const Json::FieldTable<NewbeeTaskModel>& Fields();
};

class NewbeeSectionModel {
public:
    PtrList<NewbeeTaskModel> Tasks;
    int Status = 0;
    static const Json::FieldTable<NewbeeSectionModel>& Fields();
};

// The body of the achievement reply.
class AchieveInfo {
public:
    std::vector<int> Achievement;
    std::vector<std::vector<int>> DreamlandAchieve;
    int AchievePoint = 0;
    static const Json::FieldTable<AchieveInfo>& Fields();
};

class RollingMsgModel {
public:
    std::string Message;
    int64_t BeginTime = 0;
    int64_t EndTime = 0;
    static const Json::FieldTable<RollingMsgModel>& Fields();
};

class JsonSteleModel : public RawRecord {};

// ---- shops --------------------------------------------------------------------------------------

class JsonVipModel {
public:
    std::optional<std::vector<int>> VipFetch;
    static const Json::FieldTable<JsonVipModel>& Fields();
};

class JsonDrawHeroInfoModel : public RawRecord {};
class RuneWorkshopModel : public RawRecord {};
class EventGiftPackModel {
public:
    int Id = 0;
    int Count = 0;  // purchase limit
    static const Json::FieldTable<EventGiftPackModel>& Fields();
};

class EventGiftPacksModel {
public:
    PtrList<EventGiftPackModel> GiftPacks;
    std::vector<int> Status;  // count bought, same positions as GiftPacks
    static const Json::FieldTable<EventGiftPacksModel>& Fields();
};

// The server-defined events, kept whole; the yuanbao gift packs are also read out.
class EventsModel : public RawRecord {
public:
    Ptr<EventGiftPacksModel> YuanbaoGiftPacks;
};

class GiftPackModel {
public:
    int Num = 0;
    int LeftDays = 0;
    int64_t LastFetch = 0;
    static const Json::FieldTable<GiftPackModel>& Fields();
};

class TopUpStatModel {
public:
    int TopUpId = 0;
    int GiftPackId = 0;
    float DirectCharge = 0.0f;
    static const Json::FieldTable<TopUpStatModel>& Fields();
};

// ---- mech ---------------------------------------------------------------------------------------

class JsonGundamModel : public RawRecord {};
class JsonArenaInfoModel : public RawRecord {};
class JsonReplayModel : public RawRecord {};
class JsonExpeditionModel : public RawRecord {};
class JsonExploreEventModel : public RawRecord {};

class JsonEquipModel {
public:
    int EquipId = 0;
    int Quality = 0;
    std::vector<std::vector<float>> AddOnProp;
    std::vector<std::vector<float>> RecastProp;
    int Lock = 0;
    std::shared_ptr<const TplRobotEquip> Tpl() const;
    static const Json::FieldTable<JsonEquipModel>& Fields();
};

class JosnEquipListModel {
public:
    int Capacity = 0;
    IdMap<JsonEquipModel> SlotList;
    static const Json::FieldTable<JosnEquipListModel>& Fields();
};

// ---- sect ---------------------------------------------------------------------------------------

class DonateStateModel : public RawRecord {};

class SectMysteryModel {
public:
    int Tid = 0;
    int Level = 0;
    static const Json::FieldTable<SectMysteryModel>& Fields();
};

class SectTreasureModel {
public:
    int Tid = 0;
    int Star = 0;
    int MysteryId = 0;
    static const Json::FieldTable<SectTreasureModel>& Fields();
};

class SectModel {
public:
    int FameExp = 0;
    std::map<int, std::vector<int>> Members;  // position -> hero ids
    Ptr<DonateStateModel> DonateState;
    PtrList<SectMysteryModel> Mysteries;
    IdMap<SectTreasureModel> Treasures;
    std::vector<int> GetAllMembers() const;
    static const Json::FieldTable<SectModel>& Fields();
};

// ---- the player's own sub-records ---------------------------------------------------------------

// A counter that the server regenerates.
class JsonApModel {
public:
    int Num = 0;
    int64_t LastTime = 0;
    int MaxNum = 0;
    int RecoveryTime = 0;  // minutes per point
    int BuyApNum = 0;
    int BuyEnergyNum = 0;
    bool GetCanAdd() const { return Num < MaxNum; }
    bool HaveNum() const { return Num > 0; }
    static const Json::FieldTable<JsonApModel>& Fields();
};

class StatModel {
public:
    int64_t OnlineTime = 0;
    PtrList<TopUpStatModel> TopUp;
    std::vector<std::vector<int>> DrawHero;
    int FirstTopUpHero = 0;
    int SecondTopUp = 0;
    std::vector<int> TopUpGiftPack;
    static const Json::FieldTable<StatModel>& Fields();
};

class SeniorSkinFragmentConfig {
public:
    int FragmentId = 0;
    int64_t StartTime = 0;
    static const Json::FieldTable<SeniorSkinFragmentConfig>& Fields();
};

class NerfAvatarModel {
public:
    int64_t BeginTime = 0;
    int64_t EndTime = 0;
    std::vector<int> AvatarIds;
    static const Json::FieldTable<NerfAvatarModel>& Fields();
};

class ConfigModel {
public:
    int64_t ResetTopUpTime = 0;
    Ptr<RollingMsgModel> RollingMsg;
    Ptr<EventsModel> Events;
    Ptr<NerfAvatarModel> NerfAvatars;
    PtrList<SeniorSkinFragmentConfig> SeniorSkinFragments;
    // The current senior-skin fragment item: the entry started most recently; 8033 when none started.
    int GetSeniorSkinFragmentId() const;
    static const Json::FieldTable<ConfigModel>& Fields();
};

class JsonPlayerModel {
public:
    std::string Id;
    std::string Account;
    int ServerId = 0;
    int64_t CreateTime = 0;
    int64_t LoginTime = 0;
    int64_t LogoutTime = 0;
    std::string Name;
    int Level = 0;
    int Diamond = 0;
    int Yuanbao = 0;
    int Gold = 0;
    int HeadId = 0;
    int AvatarId = 0;
    Ptr<JsonApModel> Ap;
    IdMap<JsonItemModel> Items;
    // In the reply's order: the hero table is built in this order.
    PlatformDict<int, std::shared_ptr<JsonHeroModel>> Heroes;
    IdMap<JsonCardModel> Cards;
    IdMap<JsonWeaponModel> Weapons;
    IdMap<RuneModel> Runes;
    PtrList<JsonTeamModel> Teams;
    // Kept in the server's order: the limited-area rule takes the first running one as listed.
    PlatformDict<int, std::shared_ptr<JsonDreamlandModel>> Dreamlands;
    PtrList<JsonMapModel> Maps;
    Ptr<JsonTaskModel> Tasks;
    Ptr<JsonDreamlandDataModel> ConquestDreamland;
    Ptr<JsonDreamlandDataModel> NormalDreamland;
    Ptr<JsonDreamlandDataModel> FactionDreamland;
    Ptr<JsonDreamlandDataModel> RuneDreamland;
    std::vector<int> Achievement;
    std::vector<std::vector<int>> DreamlandAchieve;
    std::vector<int> AchieveFetch;
    std::vector<int> DreamlandFetch;
    IdMap<JsonSteleModel> Stele;
    int SteleMaxNum = 0;
    Ptr<JsonMailModelBig> MailInfo;
    std::string Guide;
    std::vector<int> DefeatBoss;
    Ptr<JsonVipModel> Vip;
    int AchievePoint = 0;
    Ptr<JsonDrawHeroInfoModel> DrawHeroInfo;
    Ptr<JsonGundamModel> Gundam;
    Ptr<JosnEquipListModel> Equips;
    Ptr<JsonApModel> Energy;
    Ptr<JsonExploreEventModel> Explore;
    IdMap<JsonStoryModel> StoryInfo;
    PtrList<JsonReplayModel> Replay;
    Ptr<JsonArenaInfoModel> ArenaInfo;
    Ptr<JsonExpeditionModel> Expedition;
    std::vector<int> Teaching;
    std::vector<int> TrialLevel;
    int SevenDayLastFetch = 0;
    int CanSignIn = 0;
    PtrList<GiftPackModel> GiftPackShopInfo;
    std::optional<std::vector<int>> TopUpInfo;  // absent until the server sends it
    std::vector<int> SpecialShopInfo;
    int RebateCheck = 0;
    Ptr<DailyDreamlandModel> DailyDreamland;
    Ptr<ConfigModel> ServerConfig;
    Ptr<StatModel> Statistics;
    int GuideReward = 0;
    PtrList<FactionDreamlandModel> FactionDreamlands;
    Ptr<FactionDreamlandModel> RuneDreamlandData;
    Ptr<ConquestDreamlandModel> ConquestDreamlandData;
    std::vector<int> CheckTips;
    Ptr<JsonConquestShopModel> ConquestShop;
    PtrList<JsonAvatarModel> Avatars;  // an absent list reads as empty
    PtrList<JsonAvatarMakerModel> AvatarMakers;
    Ptr<SectModel> Sect;
    IdMap<RuneReformStoneModel> RuneReformStones;
    Ptr<RuneWorkshopModel> RuneWorkshop;
    std::map<int, IdMap<NewbeeSectionModel>> NewbeeTask;
    Ptr<PeakDreamlandModel> PeakDreamland;
    Ptr<JsonDreamlandDataModel> PeakDreamlandData;

    static const Json::FieldTable<JsonPlayerModel>& Fields();
};

// Reads the record from the "Player" member of a login (or re-login) reply body; null with an error
// line when the member is missing or not an object.
std::shared_ptr<JsonPlayerModel> ReadPlayerFromLogin(const Json::Value& replyBody);
// Reads a record from JSON text holding the player object itself; null with an error line on bad text.
std::shared_ptr<JsonPlayerModel> ReadPlayerText(const std::string& text);

}  // namespace Velmora
