/*
 * Declares a purely static set of functions that map numbers, enum values and game objects to
 * texts for the screen. Callers reach shared texts either through a numbered constant and GetStr
 * or through a whole table returned by reference, and get other texts as new strings. The
 * TranInfoToStr overloads are picked by argument type alone, so the enum type decides which kind
 * of name comes back. Data owned by other subsystems is reached through one replaceable services
 * object, shared by all callers.
 */
#pragma once
// Shared display texts: numbered texts, enum names, quality colours, and the
// battle and run-map texts built from game state. Every text is a source text
// passed through I18n::GetText: table texts once when the tables are built,
// the others on every call.
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "text/QLangeageServices.h"
#include "text/TextEnums.h"

namespace Velmora {

// Both classes are used only through pointers here, so declaring them is enough and their headers
// stay out of this one.
class TplGeneralCard;      // a card-effect template row
class MapEventSelectData;  // an option of a map event (map/MapEventData.h)

// Holds no data of its own: the tables and the services slot live in the source file, so a region
// switch or SetServices affects every caller at once.
class QLangeage {
public:
    // Numbers of the shared texts of `info` (GetStr).
    static constexpr int ShiBei_Qua = 0;
    // Each number is a position in the info list. A new text belongs at the end of that list with
    // the next free number; changing one side alone makes GetStr return a different text.
    static constexpr int ShiBei_Fac = 1;
    static constexpr int Common_Need = 2;
    static constexpr int ShiBei_Hero = 3;
    static constexpr int ShiBei_Error_HeroSame = 4;
    static constexpr int Common_ExitGame = 5;
    static constexpr int Formula_Fail = 6;
    static constexpr int Common_NameNoSuit = 7;
    static constexpr int Login_NoName = 8;
    static constexpr int Hero_Mai_Fail = 9;
    static constexpr int Hero_Mai_Sus = 10;
    static constexpr int Common_NoOpen = 11;
    static constexpr int Army_ChangeFail = 12;
    static constexpr int Hero_ItemNoEnough = 13;
    static constexpr int Common_Yes = 14;
    static constexpr int Common_No = 15;
    static constexpr int Hero_SureUpgrade = 16;
    static constexpr int Hero_NoHero = 17;
    static constexpr int Hero_Equip = 18;
    static constexpr int Hero_DisEquip = 19;
    static constexpr int Hero_Change = 20;
    static constexpr int ShiBei_RefeshFail = 21;
    static constexpr int ShiBei_SureUse = 22;
    static constexpr int Common_Diammon = 23;
    static constexpr int Common_SureUse = 24;
    static constexpr int Dream_Continu = 25;
    static constexpr int Dream_End = 26;
    static constexpr int Dream_ContineTitle = 27;
    static constexpr int Army_NoMainHero = 28;
    static constexpr int Login_NoUserName = 29;
    static constexpr int Dream = 30;
    static constexpr int ShiBei_SelectHero = 31;
    static constexpr int ShiBei_Study = 32;
    static constexpr int ShiBei_Error_Studying = 33;
    // These three run from the highest quality down ("传奇", "史诗", "稀有"), while eFiveQuationType
    // counts up from 稀有 at 3 to 传奇 at 5. Adding a quality value to an offset here would pick the
    // wrong text.
    static constexpr int Common_Qua_Orange = 34;
    static constexpr int Common_Qua_Purple = 35;
    static constexpr int Common_Qua_Blue = 36;
    static constexpr int ShiBei_QuickFinsh = 37;
    static constexpr int DreamSelect_Army = 38;
    static constexpr int Common_NoEnough = 39;
    static constexpr int Common_Error_GeFail = 40;
    static constexpr int Common_Food = 41;
    static constexpr int Common_Gold = 42;
    static constexpr int Common_Hp = 43;
    static constexpr int Common_NoHave = 44;
    static constexpr int Common_HeroDead = 45;
    static constexpr int Battling_ShiZiJia = 46;
    static constexpr int Battling_Guide_NoDead = 47;
    static constexpr int Battling_Bofire_Fail = 48;
    static constexpr int Battling_Bofire_Thank = 49;
    static constexpr int Battling_Common_Leave = 50;
    static constexpr int Battling_WeaponDeal = 51;
    static constexpr int Battling_SuitDeal = 52;
    // The highest number in use; GetStr(54) already returns an empty string. GetMaiStr uses this
    // text for the Lase type.
    static constexpr int Hero_Mai_AllOpen = 53;

    using Texts = std::vector<std::string>;

    // The tables, in the build region's texts.
    static const Texts& info();
    // Ten point names, index 0 to 9, in the order GetMaiStr expects.
    static const Texts& arrayRen();
    static const Texts& arrayDu();
    // Seven difficulty names counted from 0, whereas stars count from 1; GetHartInfo does the
    // conversion.
    static const Texts& MapHart();
    // Counts from 0, so the numeral for 3 is at index 2, and the list ends at five.
    static const Texts& ChinaNum();
    // The last entry, index 8, is the total; the ones before it are the single score items.
    static const Texts& endScore();
    static const Texts& equipPosDesc();
    // Indexed by the eCardFaction value minus 100, not by the value itself.
    static const Texts& strCardFaction();
    // Index 0 is deliberately blank, so card type 0 shows no name.
    static const Texts& strCardType();
    // Not indexed by the enum value: the eCardSubType overload of TranInfoToStr folds two value
    // ranges into these nine entries.
    static const Texts& strCardSubType();
    static const Texts& skillTiming();
    // Holds the short condition names; eTriggerConditionStr2 has the longer explanation at the
    // same index, which may be empty.
    static const Texts& eTriggerConditionStr1();
    static const Texts& eTriggerConditionStr2();
    // Always 30 entries, with the chest-style first name "sjbaoxiang" repeated in the unused tail.
    static const Texts& eventTypeStr();  // figure names, not looked up

    // Table lookups.
    static std::string GetStr(int index);
    static std::string GetEndDreamScore(int index);
    static std::string GetHartInfo(int star);
    static std::string GetMaiStr(eHeroMaiType type, int index);
    // Has its own star scale, in which 2 and below are the easiest step; it is not interchangeable
    // with GetHartInfo.
    static std::string TranFactionChallengeDiffToStr(int star);

    // Fixed texts.
    static std::string GetOreStr();
    static std::string GetSelectBackpage();
    static std::string GetUseStr();
    static std::string GetSureStr();
    static std::string GetSelectStr();
    static std::string GetPleaseTreasureStr();
    static std::string GetGongXi();
    static std::string GetGet();
    static std::string GetSus();
    static std::string GetFail();
    static std::string GetOreLimit();

    // Composite texts.
    static std::string TranArmyFailResToStr(eArmyFailType reason);
    // A null pointer gives an empty string, without even the prefix; the card overload does the
    // same.
    static std::string TranInfoToStr(const EquipModel* equip);
    static std::string TranInfoToStr(const JsonCardModel* card);

    // Quality colour; qualities without a colour come back unchanged.
    static std::string AddQuaColor(std::string_view text, eFiveQuationType quality);

    // Display names; "" for values without one.
    static std::string TranInfoToStr(eFoodType food);
    static std::string TranItemSelectTypeToStr(eItemSelectType type);
    static std::string TranGoodTypeToStr(eGoodType type);
    // Gives the rank word, for example "稀有" for value 3; the TranInfoToStr overload for the same
    // enum gives the colour word, "蓝色".
    static std::string TranFiveQuationTypeToStr(eFiveQuationType quality);
    static std::string TranInfoToStr(eFiveQuationType quality);
    // Here value 1 is already "蓝色", which is value 3 in the five-step enum, so values must not be
    // cast from one to the other.
    static std::string TranInfoToStr(eThreeQuationType quality);
    static std::string TranInfoToStr(eActorType actor);
    static std::string TranSkillDesInfoToStr(eActorType actor);
    static std::string TranInfoToStr(ePlayerProperty property);
    static std::string TranHeroFactionToStr(eHeroFaction faction);
    static std::string TranInfoToStr(eEquipPos pos);
    static std::string TranInfoToStr(eCardFaction faction);
    static std::string TranInfoToStr(eCardType type);
    static std::string TranInfoToStr(eCardSubType type);

    // Battle texts. GetHudInfo gives {text, colour} of the floating combat text
    // of one result entry; an empty text shows nothing.
    static std::array<std::string, 2> GetHudInfo(const BattleActorCtr* actor, eBattleResoultType kind, bool& isNumber,
                                                 int value);
    static std::string TranHurtTypeToStr(eHurtType kind, bool withDamage);
    static std::string GetExtraHpName(eExtraHpType kind);
    static std::string GetExtraHpDesc(eExtraHpType kind);
    static std::string TranInfoToStr(ePlayCardErrorCode code, bool isMp);

    // Card-effect texts.
    static std::string TranInfoToStr(eCardSpecialPower power);
    static std::string TranTriggerConditionToStr(eTriggerCondition condition);
    static std::string GetExplainInfo(eTriggerCondition condition, std::string_view text);
    static std::string TranInfoToStr(eTimingType timing, const TplGeneralCard* effect);
    static std::string GetNpcBattleInfoDesc(std::string_view text, const BattleActorCtr* actor);
    static std::string TranSkillCdStr(std::string_view text, int level, int awakenLevel);

    // Run-map texts.
    static std::string TranMapEventTypeToStr(eMapEventType type);
    static std::string TranInfoToStr(eMapEventType type);  // figure name
    static std::string TranDreamDescStr(eMapEventEffectType type);
    static std::string TraneEventEffectTypeToStr(eMapEventEffectType type, int power);
    static std::string TransMapEventDataToStr(const MapEventSelectData* option);
    static std::string TransMapEventDataToStr(const MapEventOptionValues& option);

    // What the texts read of other subsystems. Null restores the defaults.
    static void SetServices(std::shared_ptr<const QLangeageServices> services);
    // The reference points into the installed object. Fetch it again for each use rather than
    // keeping it, since SetServices can release that object.
    static const QLangeageServices& Services();
};

}  // namespace Velmora
