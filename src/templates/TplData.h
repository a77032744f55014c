#pragma once
// Template rows: the base `TplData`, the kinds `eTplType`, and how a row class joins the loader.
//
// A row class derives from TplData, keeps its columns as public fields named like the JSON keys, and
// declares its field table (the table is defined in the .cpp, see core/JsonRecord.h):
//
//   // TplFloor.h
//   class TplFloor : public TplData {
//   public:
//       std::string name; int level = 1; std::vector<std::vector<int>> events;
//       std::string GetTplName() const override { return "floor"; }
//       static std::shared_ptr<const TplFloor> GetTpl(int id) { return TplTool::GetTpl<TplFloor>(eTplType::Floor, id); }
//       static const Json::FieldTable<TplFloor>& Fields();
//   };
//   // TplFloor.cpp
//   #include "core/JsonRecord.h"
//   const Json::FieldTable<TplFloor>& TplFloor::Fields() {
//       static const auto t = Json::MakeFields<TplFloor>("TplFloor", Json::Col("id", &TplFloor::id),
//           Json::Col("name", &TplFloor::name), Json::Col("level", &TplFloor::level), Json::Col("events", &TplFloor::events));
//       return t;
//   }
//   // TplRowsRun.cpp (the registration function of a group of tables)
//   #include "templates/TplRegister.h"
//   void RegisterTplRowsRun(TplRowFactory& f) { f.Register<TplFloor>(eTplType::Floor); ... }
//
// Kinds without a registered row class are not loaded and stay unregistered (their lookups raise the
// not-loaded error). Lookups between tables use TplTool::FindTpl (nothing instead of an error when the
// kind is not registered); calls into other subsystems go through the hooks of templates/TplServices.h.
// Tests load a few tables with tests/templates/TplFixtures.h. Rows are shared read-only (std::shared_ptr<const T>) and outlive a registry clear;
// the few members a row may change after reading (caches built on first use) are `mutable`.
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace Velmora {

// value, member name, file name after "tpl_" ("" = no file), row class
#define VELMORA_TPL_KINDS(X) \
    X(0, None, "", TplData) \
    X(1, MapEvent, "event", TplMapEvent) \
    X(2, HeroInfo, "hero", TplHero) \
    X(3, CardInfo, "card", TplCard) \
    X(4, Item, "item", TplItem) \
    X(5, Npc, "npc", TplNpc) \
    X(6, NpcProps, "npc_props", TplNpcProps) \
    X(7, NpcDeck, "npc_deck", TplNpcDeck) \
    X(8, EventBattle, "event_battle", TplEventBattle) \
    X(9, Drop, "drop", TplDrop) \
    X(10, Floor, "floor", TplFloor) \
    X(11, Dreamland, "dreamland", TplDreamland) \
    X(12, DreamlandProgress, "dreamland_progress", TplDreamlandProgress) \
    X(13, EquipProp, "equip_props", TplEquipProp) \
    X(14, Suit, "suit", TplSuit) \
    X(15, GeneralCard, "card_general", TplGeneralCard) \
    X(16, SummonCard, "card_summon", TplCardSummon) \
    X(17, FormationCard, "card_formation", TplCardFormation) \
    X(18, CounterCard, "card_counter", TplCardCounter) \
    X(19, Genre, "card_genre", TplGenre) \
    X(20, Buff, "buff", TplBuff) \
    X(21, Skill, "skill", TplSkill) \
    X(22, Weapon, "weapon", TplWeapon) \
    X(23, Talent, "talent", TplTalent) \
    X(24, Stroy, "story", TplStory) \
    X(25, AchieveAward, "achievement_awards", TplAchievementAwards) \
    X(26, Achieve, "achievement", TplAchievement) \
    X(27, Topup, "topup", TplTopup) \
    X(28, Vip, "vip", TplVip) \
    X(29, VipExp, "vip_exp", TplVipExp) \
    X(30, Formula, "formula", TplFormula) \
    X(31, UpgradeStar, "upgrade_star", TplUpgradeStar) \
    X(32, MeridianConsume, "meridian_consume", TplMeridianConsume) \
    X(33, MeridianProps, "meridian_props", TplMeridianProps) \
    X(34, Task, "task", TplTask) \
    X(35, DreamlandEvent, "dreamland_event", TplDreamlandEvent) \
    X(36, DreamlandReward, "dreamland_reward", TplDreamlandReward) \
    X(37, MapAffix, "map_affix", TplMapAffix) \
    X(38, Exp, "exp", TplExp) \
    X(39, Tutorial, "tutorial", TplTutorial) \
    X(40, Tutorial_Weapon, "tutorial_weapon", TplTutorial) \
    X(41, Dialog, "dialog", TplDialog) \
    X(42, OriginDeck, "origin_deck", TplOriginDeck) \
    X(43, Tutorial_HuaShan, "tutorial_huashan", TplTutorial) \
    X(44, Tutorial_Damo, "tutorial_damo", TplTutorial) \
    X(45, Tutorial_GuMu, "tutorial_shandong", TplTutorial) \
    X(46, Tutorial_BingHuoDao, "tutorial_binghuodao", TplTutorial) \
    X(47, Tutorial_ZhuLin, "tutorial_zhulin", TplTutorial) \
    X(48, Tutorial_ShiBei1, "tutorial_shibei1", TplTutorial) \
    X(49, Tutorial_ShiBei2, "tutorial_shibei2", TplTutorial) \
    X(50, Tutorial_Shop, "tutorial_shop", TplTutorial) \
    X(51, Tutorial_Task, "tutorial_task", TplTutorial) \
    X(52, Tutorial_Robot, "", TplData) \
    X(53, Tutorial_Event, "tutorial_event", TplTutorialEvent) \
    X(54, Tutorial_HeroUpgrade, "tutorial_heroupgrade", TplTutorial) \
    X(55, Tutorial_robot_Anim, "tutorial_robot_anim", TplTutorial) \
    X(56, Tutorial_robot_4Ji, "tutorial_robot_4ji", TplTutorial) \
    X(57, Tutorial_robot_6Ji, "tutorial_robot_6ji", TplTutorial) \
    X(58, RobotProp, "robot_prop", TplRobotProp) \
    X(59, RobotSkill, "robot_skill", TplRobotSkill) \
    X(60, RobotEquip, "robot_equip", TplRobotEquip) \
    X(61, RobotShop, "robot_shop", TplRobotShop) \
    X(62, RobotExp, "robot_exp", TplRobotExp) \
    X(63, RobotEquipUpgrade, "robot_equip_upgrade", TplRobotEquipUpgrade) \
    X(64, RobotBuff, "robot_buff", TplRobotBuff) \
    X(65, RobotEquipBreakup, "robot_equip_breakup", TplRobotEquipBreakup) \
    X(66, SevenDay, "event_sevenday", TplSevenDay) \
    X(67, Star_Props, "star_props", TplStarProps) \
    X(68, GiftPack, "giftpack", TplGiftPack) \
    X(69, StoreSpecial, "store_special", TplStoreSpecial) \
    X(70, ShopExChange, "shop_exchange", TplShopExChange) \
    X(71, ZhanHunUpgrade, "zhanhun_upgrade", TplZhanHunUpgrade) \
    X(72, StoreSkin, "store_skin", TplStoreSkin) \
    X(73, HeroSkin, "hero_skin", TplHeroSkin) \
    X(74, NpcCards, "npc_cards", TplNpcCards) \
    X(75, FactionDreamlandLoot, "faction_dreamland_loot", TplFactionDreamlandLoot) \
    X(76, RuneDreamlandLoot, "rune_dreamland_loot", TplFactionDreamlandLoot) \
    X(77, MapLoot, "map_loot", TplMapLoot) \
    X(78, Avatar, "avatar", TplAvatar) \
    X(79, AvatarLink, "avatar_link", TplAvatarLink) \
    X(80, StarMap, "star_map", TplStarMap) \
    X(81, AvatarMake, "avatar_make", TplAvatarMake) \
    X(82, AvatarUpgrade, "avatar_upgrade", TplAvatarUpgrade) \
    X(83, AvatarMaterial, "avatar_material", TplAvatarMaterial) \
    X(84, StoreChallenge, "store_challenge", TplStoreChallenge) \
    X(85, BulletScreen, "bulletScreen", TplBulletScreen) \
    X(86, FirstTopup, "first_topup", TplFirstTopup) \
    X(87, Extra_Effetc, "extra_effect", TplExtraEffect) \
    X(88, SectLevel, "sect_level", TplSectLevel) \
    X(89, SectDonate, "sect_donate", TplSectDonate) \
    X(90, SectTreasure, "treasure", TplSectTreasure) \
    X(91, SectTreasure1, "treasure_sect", TplSectTreasure1) \
    X(92, SectTreasure2, "treasure_mystery", TplSectTreasure2) \
    X(93, SectMystery, "mystery", TplSectMystery) \
    X(94, SectMysteryLevel, "mystery_level", TplSectMysteryLevel) \
    X(95, SectHeroLv, "sect_hero_level", TplSectHeroLv) \
    X(96, RuneWords, "rune_words", TplRuneWords) \
    X(97, RuneSplit, "rune_split", TplRuneSplit) \
    X(98, RuneReset, "rune_reset", TplRuneReset) \
    X(99, yinyang_card, "yinyang_card", TplYinyangCard) \
    X(100, newbee_task, "newbee_task", TplNewbee_task) \
    X(101, newbee_task_reward, "newbee_task_awards", TplNewbee_task_reward) \
    X(102, bless, "bless", TplBless) \
    X(103, peak_team_awards, "peak_team_awards", TplPeakTeamAwards) \
    X(104, SystemConfig, "system_config", TplSystemConfig) \
    X(105, MeridianAwakening, "meridian_awakening", TplMeridianAwakening) \
    X(106, Conquest, "conquest", TplConquest) \
    X(107, ConquestStore, "conquest_store", TplConquestStore) \
    X(108, NpcModel, "npc_model", TplNpcModel) \
    X(109, NpcSkillDesc, "npc_skill_desc", TplNpcSkillDesc) \
    X(110, NpcCardsDesc, "npc_cards_desc", TplNpcCardsDesc)

enum class eTplType : int {
#define VELMORA_TPL_ENUM(value, member, file, cls) member = value,
    VELMORA_TPL_KINDS(VELMORA_TPL_ENUM)
#undef VELMORA_TPL_ENUM
};

inline constexpr int kTplKindCount = 111;

// The member name of a kind ("HeroInfo"); its number as text for a value outside the list.
std::string TplKindName(eTplType kind);
// The file name after "tpl_" ("hero"); "" for a kind without a file.
std::string_view TplFileName(eTplType kind);
// The row class named by the kind list ("TplHero").
std::string_view TplRowClassName(eTplType kind);
// The 109 kinds with a file, in load order.
const std::array<eTplType, 109>& TplLoadOrder();

// Base of every row class.
class TplData {
public:
    int id = 0;

    TplData() = default;
    TplData(const TplData&) = default;
    TplData& operator=(const TplData&) = default;
    virtual ~TplData() = default;

    // The row's table name; most classes return "".
    virtual std::string GetTplName() const { return ""; }
};

using TplDataPtr = std::shared_ptr<const TplData>;
using TplDataList = std::vector<TplDataPtr>;

// The row as a T, or nullptr when it is none (another class, or no row). A row is nearly always exactly
// its kind's class: that case is one type compare instead of a walk of the class tree.
template <class T>
const T* TplRowAs(const TplData* row) {
    if (!row) return nullptr;
    if (typeid(*row) == typeid(T)) return static_cast<const T*>(row);
    return dynamic_cast<const T*>(row);
}
template <class T>
std::shared_ptr<const T> TplRowAs(const TplDataPtr& row) {
    const T* t = TplRowAs<T>(row.get());
    return t ? std::shared_ptr<const T>(row, t) : nullptr;
}
template <class T>
std::shared_ptr<const T> TplRowAs(TplDataPtr&& row) {
    const T* t = TplRowAs<T>(row.get());
    return t ? std::shared_ptr<const T>(std::move(row), t) : nullptr;
}

// One kind's holder of rows.
class ITplList {
public:
    virtual ~ITplList() = default;
    virtual void LoadData(const std::string& path, eTplType kind) = 0;
    virtual TplDataPtr GetData(int id) = 0;
    // The same row held by the holder, without a count of its own: valid while the holder keeps its rows.
    virtual const TplData* DataPtr(int id) = 0;
    // The one shared list of all rows in file order (callers may reorder it in place).
    virtual std::shared_ptr<TplDataList> GetDatas() = 0;
};

class TplRowFactory;

// Registration functions of the table groups; the loader calls each once.
void RegisterTplRowsCore(TplRowFactory& factory);  // heroes, cards, powers, buffs, system configuration
void RegisterTplRowsRun(TplRowFactory& factory);   // npcs, maps, floors, items, weapons, runs
void RegisterTplRowsSide(TplRowFactory& factory);  // side modes, meridians, avatars, commerce, guide, mech, sect

}  // namespace Velmora
