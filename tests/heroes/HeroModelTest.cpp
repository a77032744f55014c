// The runtime hero over its record: form, meridians, acupoints, avatar links, skill, card, properties.
#include <gtest/gtest.h>

#include "battle/SkillModel.h"
#include "cards/CardModel.h"
#include "player/CardServices.h"
#include "heroes/HeroSkills.h"
#include "player/GameHeroModel.h"
#include "player/PlayerFixture.h"
#include "run/DreamPlayerMng.h"
#include "run/RunRecords.h"
#include "templates/TplAvatar.h"
#include "templates/TplEnums.h"
#include "templates/TplHero.h"
#include "templates/TplMeridian.h"
#include "templates/TplSystemConfig.h"

namespace Velmora::Test {
namespace {

using P = ePlayerProperty;
using M = eHeroMaiType;

// Hero 33 (HaoXia, purple) and its awakened form 4033 (QiZong, orange); 5 QiZong; 7 neutral; 502 the
// second companion; 12 without stories.
const char* kHeroes = R"([
 {"id":33,"name":"h33","quality":2,"star":2,"faction":1,"talent":1,"skill":330,"awakenskill":331,"card":33,
  "hp":100,"ap":2,"atk":10,"def":5,"food":1,"gold":2,"mp":0,"story":[1,2]},
 {"id":4033,"name":"h4033","quality":3,"star":3,"faction":4,"talent":2,"skill":4330,"awakenskill":4331,"card":4033,
  "hp":200,"ap":0,"atk":20,"def":9,"mp":6},
 {"id":5,"name":"h5","quality":1,"star":1,"faction":4,"talent":1,"skill":50,"card":5},
 {"id":7,"name":"h7","quality":1,"star":1,"faction":0,"talent":1,"skill":70,"card":7,"story":[1]},
 {"id":12,"name":"h12","quality":1,"star":1,"faction":2,"talent":1,"skill":120,"card":12},
 {"id":502,"name":"c502","quality":1,"star":1,"faction":0,"talent":1,"card":12}
])";
const char* kTalents = R"([{"id":1,"value1":[1,2,3]},{"id":2,"value1":[5]}])";
// Ren points of hero 33: Hp 10, Atk 3, Atk 4, Hp 20; hero 5's Ren 0 is an AP point of 5.
const char* kMeridians = R"([
 {"id":33,"ren1":[1,10],"ren2":[6,3],"ren3":[6,4],"ren4":[1,20],"du1":[7,2],"lastPoint":[2,1]},
 {"id":5,"ren1":[8,5]},
 {"id":12,"ren1":[8,5]}
])";
// HaoXia purple senior acupoints: id = 1 * 1000 + 2 * 100 + index + 1. Acupoint 0 gives Hp 50,
// acupoint 1 needs acupoint 0, acupoint 12 is the final one.
const char* kSenior = R"([
 {"id":1201,"meridianType":1,"propType":1,"acupointProp":{"Prop":1,"Num":50}},
 {"id":1202,"meridianType":1,"propType":3,"lastAcupoint":[1201]},
 {"id":1213,"meridianType":4,"propType":2,"advanceNum":3,"advanceProp":[1,2,1]}
])";
const char* kStarProps = R"([
 {"id":1,"star":1,"hp":10,"ap":1,"atk":1,"def":1},{"id":2,"star":2,"hp":20,"ap":1,"atk":2,"def":1},
 {"id":3,"star":3,"hp":30,"ap":2,"atk":3,"def":1},{"id":4,"star":4,"hp":40,"ap":5,"atk":4,"def":1}
])";
const char* kSkins = R"([{"id":1,"itemId":7033,"heroId":33,"hp":7,"ap":3,"atk":1,"def":0}])";
const char* kWarSouls = R"([{"id":1,"effect":1},{"id":2,"effect":1},{"id":3,"effect":2}])";
const char* kFame = R"([{"id":1,"exp":100},{"id":2,"exp":300}])";
const char* kCards = R"([
 {"id":33,"name":"k33","type":1,"subType":11,"faction":101,"quality":1},
 {"id":4033,"name":"k4033","type":1,"subType":11,"faction":104,"quality":1},
 {"id":12,"name":"k12","type":1,"subType":11,"faction":100,"quality":1},
 {"id":402,"name":"k402","type":1,"subType":11,"faction":100,"quality":1}
])";
// Avatars of hero 33 (quality 3, link type "a"): link 0 adds Atk 7, link 1 changes the skill.
const char* kAvatars = R"([
 {"id":1,"name":"a1","heroId":33,"type":2,"linkType":"a","quality":3,"property":[[1,100]],"propertyUp":[[1,10]],"link":[1,2]},
 {"id":2,"name":"a2","heroId":12,"type":2,"linkType":"a","quality":3,"property":[[3,5]],"link":[1,2]},
 {"id":3,"name":"a3","heroId":12,"type":3,"linkType":"b","quality":3,"link":[1]}
])";
const char* kLinks = R"([{"id":1,"type":1,"property":[[3,7]]},{"id":2,"type":4,"skillId":339,"seniorSkillId":4339}])";

class HeroModelTest : public PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        ResetCardServices();
        LoadTables(kSkins);
        InstallPlayerTplHooks();
    }
    void LoadTables(const char* skins) {
        Load({{eTplType::HeroInfo, kHeroes},       {eTplType::Talent, kTalents},       {eTplType::MeridianProps, kMeridians},
              {eTplType::MeridianAwakening, kSenior}, {eTplType::Star_Props, kStarProps}, {eTplType::HeroSkin, skins},
              {eTplType::ZhanHunUpgrade, kWarSouls}, {eTplType::SectHeroLv, kFame},     {eTplType::CardInfo, kCards},
              {eTplType::Avatar, kAvatars},          {eTplType::AvatarLink, kLinks},
              {eTplType::SystemConfig, R"([{"id":1,"key":"zhouNianAwankeningHerolist","value":"[3,33]"}])"},
              {eTplType::Stroy, R"([{"id":1},{"id":2}])"}});
    }
    void TearDown() override {
        DreamPlayerMng::Instance().playerData.reset();
        ResetCardServices();
        PlayerFixture::TearDown();
    }
    // Logs in owning the one hero of the record, the avatars of `avatars` and `skins` awakening skins.
    std::shared_ptr<GameHeroModel> Hero(const std::string& record, int skins = 0) {
        auto rec = std::make_shared<JsonHeroModel>();
        EXPECT_TRUE(Json::ReadRecordText(record, *rec));
        Login(R"({"Heroes":{")" + std::to_string(rec->Tid) + R"(":)" + record + "}," + avatars +
              R"(,"Items":{"7033":{"Tid":7033,"Num":)" + std::to_string(skins) + "}}}");
        return Mng().GetHero(rec->Tid);
    }
    std::string avatars = R"("Avatars":[])";
};

TEST_F(HeroModelTest, ABareIdHeroHasTheTemplateStarNoPointsAndSkillLevelOne) {
    GameHeroModel hero(33);
    ASSERT_TRUE(hero.Record());
    EXPECT_EQ(hero.GetStar(), 2);
    EXPECT_FALSE(hero.Record()->Avatars.has_value());
    EXPECT_EQ(hero.GetSkin(), 0);
    EXPECT_EQ(hero.GetOpenedMeridianNum(), 0);
    EXPECT_TRUE(hero.GetAvatarLinksTpl().empty());
    EXPECT_EQ(hero.GetCardStar(), 1);
    EXPECT_EQ(hero.GetId(), 33);
    auto skill = HeroSkills::GetSkill(hero);
    ASSERT_TRUE(skill);
    EXPECT_EQ(skill->id, 330);
    EXPECT_EQ(skill->GetLevel(), 1);
    EXPECT_EQ(skill->heroId, 33);
    EXPECT_EQ(HeroSkills::GetSkillAvatar(hero), nullptr);
}

TEST_F(HeroModelTest, TheAwakeningSkinAnswersFromTheAwakenedTemplateButKeepsTheBaseGrowth) {
    Login(R"({"Heroes":{}})");
    auto rec = std::make_shared<JsonHeroModel>(33, 2);
    rec->CurrentSkin = 7033;
    rec->Meridian = 1;  // Ren 0: Hp 10 from hero 33's row
    rec->SeniorMeridian = 1;  // acupoint 0 of the HaoXia purple rows: Hp 50
    GameHeroModel hero(rec);
    EXPECT_EQ(hero.GetId(), 4033);
    EXPECT_EQ(hero.GetOldId(), 33);
    EXPECT_EQ(hero.GetName(), "h4033");
    EXPECT_EQ(hero.GetFaction(), eHeroFaction::QiZong);
    EXPECT_EQ(hero.GetQuality(), 3);
    EXPECT_EQ(HeroSkills::GetSkill(hero)->id, 4330);
    EXPECT_EQ(HeroSkills::GetCard(hero, false)->GetTid(), 4033);
    EXPECT_EQ(hero.GetExtraInfo(P::Hp), 60);
    ASSERT_TRUE(hero.GetSeniorMaiConfig(0));
    EXPECT_EQ(hero.GetSeniorMaiConfig(0)->id, 1201);
    EXPECT_EQ(hero.GetAvatarType(), 2);
    // Base 200 of row 4033, star rows 1 and 2 (30), meridian 10, acupoint 50; no skin is held.
    EXPECT_EQ(hero.GetPlayerProperty(P::Hp, false), 290);
}

TEST_F(HeroModelTest, TheMeridianChainStopsAtTheFirstClosedPoint) {
    struct Case {
        int bits;
        int hp, atk;
    } cases[] = {
        {0b0110, 0, 0},          // Ren 1 and 2 without Ren 0: nothing
        {0b1011, 10, 3},         // Ren 0 and 1, then a gap before Ren 3
        {0b1111, 30, 7},         // Ren 0 to 3
        {1 << 10, 0, 0},         // Du 0 gives Def
    };
    for (const auto& c : cases) {
        auto rec = std::make_shared<JsonHeroModel>(33, 2);
        rec->Meridian = c.bits;
        GameHeroModel hero(rec);
        EXPECT_EQ(hero.GetExtraInfo(P::Hp), c.hp) << c.bits;
        EXPECT_EQ(hero.GetExtraInfo(P::Atk), c.atk) << c.bits;
    }
    auto rec = std::make_shared<JsonHeroModel>(33, 2);
    rec->Meridian = 1 << 10;
    EXPECT_EQ(GameHeroModel(rec).GetExtraInfo(P::Def), 2);
}

TEST_F(HeroModelTest, AnApPointOfAQiZongHeroGivesFourTimesItsValueAsMp) {
    auto qi = std::make_shared<JsonHeroModel>(5, 1);
    qi->Meridian = 1;
    GameHeroModel qiZong(qi);
    EXPECT_EQ(qiZong.GetExtraInfo(P::Mp), 20);
    EXPECT_EQ(qiZong.GetExtraInfo(P::Ap), 0);
    auto other = std::make_shared<JsonHeroModel>(12, 1);
    other->Meridian = 1;
    EXPECT_EQ(GameHeroModel(other).GetExtraInfo(P::Ap), 5);
}

TEST_F(HeroModelTest, OpeningRulesLookAtThePointBeforeOnly) {
    auto rec = std::make_shared<JsonHeroModel>(33, 2);
    rec->Meridian = 1 | (1 << 9) | (1 << 19) | (1 << 20);
    GameHeroModel hero(rec);
    EXPECT_TRUE(hero.MaiCanOpen(M::Ren, 0));  // open already, still true
    EXPECT_TRUE(hero.MaiCanOpen(M::Ren, 1));
    EXPECT_FALSE(hero.MaiCanOpen(M::Ren, 2));
    EXPECT_TRUE(hero.MaiCanOpen(M::Lase, 0));  // Ren 9 and Du 9 open
    EXPECT_EQ(hero.GetOpenedMeridianNum(), 4);
    EXPECT_TRUE(hero.IsHeroHaveSeniorMai());
}

TEST_F(HeroModelTest, TheFirstOpenableAcupointIsTwelveWhenNoneOrOnlyTheFinalOneCanOpen) {
    auto rec = std::make_shared<JsonHeroModel>(33, 2);
    GameHeroModel fresh(rec);
    EXPECT_EQ(fresh.GetNewCanOpenSeniorIndex(), 0);
    rec->SeniorMeridian = (1 << 12) - 1;  // 0..11 open: only the final one can open
    GameHeroModel ready(rec);
    EXPECT_TRUE(ready.SeniorMaiCanOpen(12));
    EXPECT_EQ(ready.GetNewCanOpenSeniorIndex(), 12);
    rec->SeniorMeridian = (1 << 13) - 1;
    rec->UltimateLevel = 4;  // at its maximum (advanceNum 3): nothing can open
    GameHeroModel full(rec);
    EXPECT_FALSE(full.SeniorMaiCanOpen(12));
    EXPECT_EQ(full.GetNewCanOpenSeniorIndex(), 12);
    // Acupoint 1 waits for acupoint 0.
    rec->SeniorMeridian = 0;
    EXPECT_FALSE(GameHeroModel(rec).SeniorMaiCanOpen(1));
}

TEST_F(HeroModelTest, TheFinalAcupointAddsOneAwakeningPerUpgrade) {
    auto rec = std::make_shared<JsonHeroModel>(33, 2);
    rec->SeniorMeridian = 1 << 12;
    rec->UltimateLevel = 1;
    GameHeroModel once(rec);
    EXPECT_EQ(once.GetCardAwakenLevel(), 1);  // its own propType 2
    EXPECT_FALSE(once.IsSKillAwaken());
    rec->UltimateLevel = 3;  // advanceProp entries 0 (card) and 1 (skill)
    GameHeroModel thrice(rec);
    EXPECT_EQ(thrice.GetCardAwakenLevel(), 2);
    EXPECT_TRUE(thrice.IsSKillAwaken());
    EXPECT_EQ(HeroSkills::GetSkill(thrice)->id, 331);  // awakened skill
}

TEST_F(HeroModelTest, OpeningAnAcupointRebuildsTheHero) {
    auto rec = std::make_shared<JsonHeroModel>(33, 2);
    GameHeroModel hero(rec);
    hero.OpenOneSeniorMai(0);
    EXPECT_TRUE(hero.GetSeniorMaiState(0));
    EXPECT_EQ(hero.GetExtraInfo(P::Hp), 50);
    hero.OpenOneSeniorMai(0);  // already open: unchanged
    EXPECT_EQ(hero.GetExtraInfo(P::Hp), 50);
}

TEST_F(HeroModelTest, AvatarLinksNeedTheHerosOwnMainAvatarAndMatchingStars) {
    struct Case {
        int main, s0, s1, s2;
        std::vector<int> links;
    } cases[] = {
        {1, 3, 3, 3, {1}},
        {1, 4, 4, 4, {1, 2}},
        {1, 4, 4, 3, {1}},
        {2, 4, 4, 4, {}},  // the main avatar is another hero's
    };
    for (const auto& c : cases) {
        avatars = R"("Avatars":[{"Id":10,"Tid":)" + std::to_string(c.main) + R"(,"Star":)" + std::to_string(c.s0) +
                  R"(},{"Id":11,"Tid":2,"Star":)" + std::to_string(c.s1) + R"(},{"Id":12,"Tid":2,"Star":)" +
                  std::to_string(c.s2) + "}]";
        auto hero = Hero(R"({"Tid":33,"Star":2,"Avatars":[10,11,12]})", 0);
        ASSERT_TRUE(hero);
        std::vector<int> ids;
        for (const auto& l : hero->GetAvatarLinksTpl()) ids.push_back(l->id);
        EXPECT_EQ(ids, c.links) << c.main << " " << c.s0 << c.s1 << c.s2;
        EXPECT_EQ(hero->IsSkillEnhanced(), c.links.size() == 2);
        if (c.links.size() == 2) {
            EXPECT_EQ(HeroSkills::GetSkill(*hero)->id, 339);
        }
    }
    // A sub avatar of another link type opens nothing.
    avatars = R"("Avatars":[{"Id":10,"Tid":1,"Star":4},{"Id":11,"Tid":3,"Star":4},{"Id":12,"Tid":2,"Star":4}])";
    EXPECT_TRUE(Hero(R"({"Tid":33,"Star":2,"Avatars":[10,11,12]})", 0)->GetAvatarLinksTpl().empty());
}

TEST_F(HeroModelTest, PropertiesSumTemplateStarsSkinsAvatarsAndLinks) {
    avatars = R"("Avatars":[{"Id":10,"Tid":1,"Star":3},{"Id":11,"Tid":2,"Star":3},{"Id":12,"Tid":2,"Star":3}])";
    auto hero = Hero(R"({"Tid":33,"Star":3,"Avatars":[10,11,12]})", 1);
    ASSERT_TRUE(hero);
    // Hp: 100 + star rows 1..3 (60) + skin 7 + avatar 100.
    EXPECT_EQ(hero->GetPlayerProperty(P::Hp, false), 267);
    // Mp: 0 + 3 x (1 + 1 + 2); the skin's ap gives no Mp.
    EXPECT_EQ(hero->GetPlayerProperty(P::Mp, false), 12);
    // Atk: 10 + star 6 + skin 1 + avatar stats 5 + 5 + link 7.
    EXPECT_EQ(hero->GetPlayerProperty(P::Atk, false), 34);
    EXPECT_EQ(hero->GetPlayerProperty(P::DamageBonus, false), 0);
    EXPECT_EQ(hero->GetSkins(), std::vector<int>{7033});
}

// The avatars' share is each worn avatar's value of the property, in the order worn; links only with three
// avatars worn, none of them zero. Hero 33 at star 3 without skins: Atk 16 and Hp 160 of its own.
TEST_F(HeroModelTest, EachWornAvatarAddsItsValueAndOnlyAFullTrioLinks) {
    const std::string owned = R"("Avatars":[{"Id":10,"Tid":1,"Star":3},{"Id":11,"Tid":2,"Star":3},{"Id":12,"Tid":2,"Star":3}])";
    struct Case {
        const char* worn;  // the hero record's avatar column, or none
        std::string owned;
        int atk, hp;
    } cases[] = {
        {nullptr, owned, 16, 160},
        {"[]", owned, 16, 160},
        {"[11]", owned, 21, 160},
        {"[10,11]", owned, 21, 260},
        {"[10,0,11]", owned, 21, 260},
        {"[10,11,13]", owned, 21, 260},  // 13 is not owned: no avatar, no link
        {"[10,11,12]", R"("Avatars":[{"Id":10,"Tid":1,"Star":3},{"Id":11,"Tid":2,"Star":3}])", 21, 260},
        {"[10,11,12]", owned, 16 + 5 + 5 + 7, 260},
        {"[11,12,10]", owned, 26, 260},  // the first worn is not the hero's own: no link
    };
    for (const auto& c : cases) {
        avatars = c.owned;
        const std::string record =
            std::string(R"({"Tid":33,"Star":3)") + (c.worn ? std::string(R"(,"Avatars":)") + c.worn : "") + "}";
        auto hero = Hero(record, 0);
        ASSERT_TRUE(hero) << record;
        EXPECT_EQ(hero->GetPlayerProperty(P::Atk, false), c.atk) << record << " " << c.owned;
        EXPECT_EQ(hero->GetPlayerProperty(P::Hp, false), c.hp) << record << " " << c.owned;
        EXPECT_EQ(hero->GetPlayerProperty(P::DamageBonus, false), 0) << record;
    }
}

// A skin adds while its item is owned, with the values of the first row of its item id; a skin table loaded
// again is read again. Hero 33 at star 3: Hp 160 of its own.
TEST_F(HeroModelTest, SkinsFollowTheItemsOwnedAndTheSkinTableLoaded) {
    EXPECT_EQ(Hero(R"({"Tid":33,"Star":3})", 1)->GetPlayerProperty(P::Hp, false), 167);
    EXPECT_EQ(Hero(R"({"Tid":33,"Star":3})", 0)->GetPlayerProperty(P::Hp, false), 160);
    EXPECT_TRUE(Hero(R"({"Tid":33,"Star":3})", 0)->GetSkins().empty());
    LoadTables(R"([{"id":1,"itemId":7033,"heroId":12,"hp":50,"atk":2},
                  {"id":2,"itemId":7033,"heroId":33,"hp":9},
                  {"id":3,"itemId":7034,"heroId":33,"hp":4}])");
    auto hero = Hero(R"({"Tid":33,"Star":3})", 1);
    EXPECT_EQ(hero->GetPlayerProperty(P::Hp, false), 210);
    EXPECT_EQ(hero->GetPlayerProperty(P::Atk, false), 16 + 2);
    EXPECT_EQ(hero->GetSkins(), std::vector<int>{7033});
    LoadTables(R"([{"id":3,"itemId":7033,"heroId":33,"hp":4}])");
    EXPECT_EQ(hero->GetPlayerProperty(P::Hp, false), 164);
}

TEST_F(HeroModelTest, TheWarSoulFactorMultipliesTheHerosOwnShareOnly) {
    avatars = R"("Avatars":[{"Id":10,"Tid":1,"Star":3},{"Id":11,"Tid":2,"Star":3},{"Id":12,"Tid":2,"Star":3}])";
    auto hero = Hero(R"({"Tid":33,"Star":3,"ZhanHunLevel":3,"Avatars":[10,11,12]})", 0);
    ASSERT_TRUE(hero);
    // Atk: (10 + 6 + 10) x 3, then the link's 7.
    EXPECT_EQ(hero->GetPlayerProperty(P::Atk, true), 85);
    EXPECT_EQ(hero->GetPlayerProperty(P::Hp, true), 2 * 260);
    EXPECT_EQ(hero->GetPlayerProperty(P::Def, true), 5 + 3);
}

TEST_F(HeroModelTest, StatDiffsAndTheirToasts) {
    using D = std::map<int, int>;
    EXPECT_EQ(GameHeroModel::CompareStatDiff(D{{1, 10}, {3, 5}}, D{{1, 12}, {3, 5}, {4, 3}}), (D{{1, 2}, {4, 3}}));
    EXPECT_EQ(GameHeroModel::CompareStatDiff(D{{1, 10}}, D{}), (D{{1, -10}}));
    const D zero = GameHeroModel::CompareStatDiff(D{{3, 0}}, D{});
    EXPECT_EQ(zero, (D{{3, 0}}));
    EXPECT_EQ(GameHeroModel::DiffTexts(zero), std::vector<std::string>{"<color=#59E800FF>攻击+0</color>"});
    EXPECT_EQ(GameHeroModel::DiffTexts(D{{1, -10}}), std::vector<std::string>{"<color=#BC0303FF>气血-10</color>"});
    std::vector<std::string> shown;
    PlayerHooks().ShowToast = [&](const std::string& t) { shown.push_back(t); };
    GameHeroModel::showDiff(D{{1, 2}, {7, 3}});
    EXPECT_EQ(shown, (std::vector<std::string>{"<color=#59E800FF>气血+2</color>", "<color=#59E800FF>真气+3</color>"}));
}

TEST_F(HeroModelTest, InfoLinesOnlyForPositiveValues) {
    Login(R"({"Heroes":{}})");
    GameHeroModel hero(12);  // Hp 0 template; star row 1 gives Hp 10, Ap 1, Atk 1, Def 1
    EXPECT_EQ(hero.GetInfoDesc(), "攻击+1\r\n气血+10\r\n真气+3\r\n怒气+1\r\n");
    EXPECT_EQ(hero.GetInfoDesc2(), "防御+1\r\n");
}

TEST_F(HeroModelTest, ADisabledHeroPlaysTheRunsPlainSkill) {
    GameHeroModel hero(33);
    auto data = std::make_shared<CacheDreamlandPlayerData>(std::make_shared<std::vector<std::vector<int>>>());
    data->disableHeroList = {33};
    DreamPlayerMng::Instance().playerData = data;
    auto skill = HeroSkills::GetSkill(hero);
    EXPECT_EQ(skill->id, 500);
    EXPECT_EQ(skill->GetLevel(), 1);
    EXPECT_EQ(HeroSkills::GetSkillAvatar(hero)->id, 500);
}

TEST_F(HeroModelTest, CompanionsPlayTheirMpCardInAnMpRun) {
    GameHeroModel companion(502);
    EXPECT_EQ(HeroSkills::GetCard(companion, true)->GetTid(), 402);
    EXPECT_EQ(HeroSkills::GetCard(companion, false)->GetTid(), 12);
    // The card star follows the meridian card level.
    auto rec = std::make_shared<JsonHeroModel>(33, 2);
    rec->Meridian = 1 << 20;  // the final point: CardLevel 1
    EXPECT_EQ(HeroSkills::GetCard(GameHeroModel(rec), false)->Star, 2);
}

TEST_F(HeroModelTest, FameStoriesAndTheRunCopy) {
    Login(R"({"Heroes":{},"StoryInfo":{"1":{"Fetch":1}}})");
    auto rec = std::make_shared<JsonHeroModel>(33, 2);
    rec->FameExp = 99;
    GameHeroModel hero(rec);
    EXPECT_EQ(hero.GetHeroFameLv(), 0);
    hero.AddHeroFameExp(201);
    EXPECT_EQ(hero.GetHeroFameLv(), 2);
    EXPECT_FALSE(hero.IsAllStoryFinish());  // story 2 has no record
    EXPECT_FALSE(GameHeroModel(7).IsAllStoryFinish());  // neutral
    EXPECT_TRUE(GameHeroModel(12).IsAllStoryFinish());  // no stories

    rec->Story = std::vector<int>{1};
    JsonHeroModel copy(*rec);
    copy.Story->push_back(2);
    copy.Skins->push_back(7033);
    EXPECT_EQ(rec->Story->size(), 1u);
    EXPECT_TRUE(rec->Skins->empty());
}

}  // namespace
}  // namespace Velmora::Test
