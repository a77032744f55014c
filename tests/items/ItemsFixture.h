/*
 * Supplies template rows as JSON text and a fixture that loads them for tests of player records.
 * ItemTables() pairs each text with its table kind, and the rows refer to each other by id, so an
 * item leads to its hero, card, weapon or avatar. Tests on another base class can load
 * ItemTables() by themselves. Many expected texts and numbers in the tests come straight from
 * these rows, so changing a value here changes those results.
 */
#pragma once
// Goods over a few hand-made template rows: items of every kind the cell and the popup show, the heroes,
// cards, weapons, avatars, mech pieces and skins behind them, the equipment slots and rune words.
#include <gtest/gtest.h>

#include "core/Singleton.h"
#include "player/GamePlayerMng.h"
#include "player/GoodServices.h"
#include "player/PlayerFixture.h"
#include "player/PlayerRecords.h"
#include "run/DreamPlayerMng.h"
#include "run/RunServices.h"

namespace Velmora::Test {

// Several ids are an offset plus the id of the row behind them: 5012 is hero 12, 10007 card 7,
// 50012 card 12, 303 weapon 3 and 40007 avatar 7.
inline const char* kItemRows = R"([
  {"id":1,"type":0,"name":"金叶","quality":5},
  {"id":5012,"type":8,"name":"萧峰","quality":5,"sorting":3,"exhibit":1,"desc":"丐帮帮主"},
  {"id":4012,"type":7,"name":"萧峰","alias":"萧峰武魂","quality":4,"sorting":4},
  {"id":10007,"type":9,"name":"降龙卡","quality":3,"sorting":5},
  {"id":20007,"type":10,"name":"降龙","quality":3},
  {"id":50012,"type":18,"name":"暗影","quality":4},
  {"id":303,"type":3,"name":"打狗棒碎片","quality":4,"sorting":7},
  {"id":31005,"type":12,"name":"机关核心","quality":2},
  {"id":40007,"type":16,"name":"金刚面","quality":4},
  {"id":8012,"type":22,"name":"觉醒碎片","quality":5},
  {"id":8000,"type":22,"name":"觉醒石","quality":5},
  {"id":450,"type":1,"name":"药","quality":1},
  {"id":519,"type":1,"name":"丹","quality":2},
  {"id":150000,"type":1,"name":"宝箱","quality":3},
  {"id":200000,"type":1,"name":"宝箱二","quality":3},
  {"id":250000,"type":1,"name":"宝箱三","quality":3},
  {"id":300001,"type":26,"name":"改造石","quality":3},
  {"id":300003,"type":26,"name":"打狗改造石","quality":3},
  {"id":62003,"type":23,"name":"打狗符文","quality":2},
  {"id":1101,"type":5,"name":"铁盔","quality":2,"desc":"一顶铁盔。\r\n"},
  {"id":16,"type":1,"name":"任务球","quality":3},
  {"id":6001,"type":8,"name":"觉醒萧峰","quality":5}
])";

// Hero 1001 lies beyond the base heroes and is reached from item 6001.
inline const char* kHeroRows = R"([{"id":12,"name":"萧峰","quality":3,"faction":1},{"id":1001,"name":"觉醒萧峰","quality":3}])";
inline const char* kCardRows = R"([{"id":7,"name":"降龙","quality":2},{"id":12,"name":"暗影","quality":1}])";
// Stats grow from star 2 on: weapon 3 at star 3 has 5 + 1 x 2 = 7 hp. The value list holds one
// entry per star, with star 0 reading the first like star 1, so weapon 3 gives 4 at star 1 and 2
// at star 5. Weapon 6 mixes 0.2 and 3 to cover both the percentage and the whole number form.
inline const char* kWeaponRows = R"([
  {"id":1,"name":"朱雀剑","skillDesc":"冷却[value]场","hp":10,"atk":2,"ap":0,"def":1,"value":[3,3,3,3,3],"hpLevel":5,"atkLevel":1,"defLevel":1},
  {"id":3,"name":"盘花棒","skillDesc":"回复[value]","hp":5,"atk":1,"ap":2,"def":0,"gold":3,"food":1,"value":[4,4,3,3,2],"hpLevel":1,"atkLevel":1,"apLevel":1,"ore":[201]},
  {"id":2,"name":"玉箫","skillDesc":"","hp":4,"gold":2,"value":[1]},
  {"id":6,"name":"山河令","skillDesc":"获得[value]护甲","def":2,"value":[0.2,0.3,3,3,3]}
])";
// heroId is the link by which an avatar good finds its hero's name.
inline const char* kAvatarRows = R"([{"id":7,"name":"金刚面","heroId":12,"quality":4,"face":"mj_7"}])";
inline const char* kRobotRows = R"([{"id":5,"name":"机关核心","type":1,"level":1}])";
inline const char* kSkinRows = R"([{"id":1,"itemId":7012,"heroId":12}])";
inline const char* kEquipPropRows = R"([
  {"id":1,"hp":3,"atk":0.2,"ap":0.4,"def":1,"price":20},
  {"id":2,"hp":2,"atk":0.5,"ap":0.7,"def":0.9,"price":15},
  {"id":3,"hp":4,"atk":0,"ap":0,"def":0,"price":10},
  {"id":4,"hp":1,"atk":0,"ap":1,"def":1,"price":10},
  {"id":5,"hp":2,"atk":0.3,"ap":0.3,"def":0.3,"price":10}
])";
// Only slot1 is filled, so the suit counts one piece in all.
inline const char* kSuitRows = R"([{"id":1,"name":"罗汉套","slot1":1101,"effect":"每回合开始获得[2]点护甲"}])";
// qualities and value1 run in parallel: word 12 at quality 5 is the third entry and gives 6. An
// empty value2 means that the word has no second value.
inline const char* kRuneWordRows = R"([
  {"id":1,"type":1,"qualities":[3,4,5],"value1":[1,2,3],"value2":[]},
  {"id":3,"type":1,"qualities":[1],"value1":[2],"value2":[]},
  {"id":7,"type":1,"qualities":[3],"value1":[1],"value2":[]},
  {"id":11,"type":1,"qualities":[1],"value1":[3],"value2":[]},
  {"id":12,"type":1,"qualities":[3,4,5],"value1":[4,5,6],"value2":[]},
  {"id":13,"type":1,"qualities":[1],"value1":[4],"value2":[]},
  {"id":14,"type":1,"qualities":[1],"value1":[5],"value2":[7]},
  {"id":15,"type":1,"qualities":[1],"value1":[5],"value2":[6]},
  {"id":16,"type":1,"qualities":[1],"value1":[1],"value2":[5]},
  {"id":39,"type":1,"qualities":[1],"value1":[5],"value2":[1]},
  {"id":61,"type":1,"qualities":[1],"value1":[0.5],"value2":[]},
  {"id":74,"type":1,"qualities":[1],"value1":[2],"value2":[]}
])";

inline std::map<eTplType, std::string> ItemTables() {
    return {{eTplType::Item, kItemRows},
            {eTplType::HeroInfo, kHeroRows},
            {eTplType::CardInfo, kCardRows},
            {eTplType::Weapon, kWeaponRows},
            {eTplType::Avatar, kAvatarRows},
            {eTplType::RobotEquip, kRobotRows},
            {eTplType::HeroSkin, kSkinRows},
            {eTplType::EquipProp, kEquipPropRows},
            {eTplType::Suit, kSuitRows},
            {eTplType::RuneWords, kRuneWordRows}};
}

// Base for tests that need the rows and a player but no engine scene.
class ItemsFixture : public PlayerFixture {
protected:
    // The base class goes first and the rows last, over freshly reset hooks.
    void SetUp() override {
        PlayerFixture::SetUp();
        ResetGoodServices();
        ResetRunServices();
        Load(ItemTables());
    }
    void TearDown() override {
        ResetGoodServices();
        ResetRunServices();
        PlayerFixture::TearDown();
    }
    // The run the weapon rules read.
    void SetRun(WeaponRunState s) {
        // The state is captured by value, so a temporary can be passed. A later call replaces it,
        // and a default state reads as being outside a run.
        GoodHooks().WeaponRun = [s] { return s; };
    }
};

}  // namespace Velmora::Test
