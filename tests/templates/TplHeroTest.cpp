/*
 * Checks the hero row: its names, portraits, model, card, star-up cost, stories and exchange
 * pools. Most tests load the same small set of heroes, stories, cost rows and skins, then set
 * hooks that say what the player owns. Rows ask those hooks at the time of the call, so a test can
 * change an answer between two checks. Stories and the hero index behave differently: they are
 * built on the first ask and then kept.
 */
#include "templates/TplHero.h"

#include "TplFixtures.h"
#include "templates/TplHeroGrowth.h"

namespace Velmora {
namespace {

class TplHeroTest : public Test::CoreTplFixture {
protected:
    // The gaps are deliberate: story 999 and cost row 4 do not exist, hero 3 has no stories, and
    // two skins share item 900. Several tests below rely on them.
    void LoadHeroes() {
        Load({{eTplType::HeroInfo, R"([
            {"id":1,"name":"甲","alias":"","quality":3,"star":2,"faction":1,"card":11,"talent":7,"story":[100,101,999],
             "model":"m1","hp":30,"mp":4,"maxStar":9},
            {"id":2,"name":"乙","alias":"小乙","quality":2,"faction":0,"story":[100]},
            {"id":3,"name":"丙","quality":1,"faction":2},
            {"id":501,"name":"伴一","card":77},{"id":502,"name":"伴二","card":78},{"id":4033,"name":"觉醒"}])"},
              {eTplType::Stroy, R"([{"id":100,"desc":"a","reward":[5,2]},{"id":101,"desc":"b","reward":[7]}])"},
              {eTplType::UpgradeStar, R"([{"id":1,"star":1,"hero":10},{"id":2,"star":2,"hero":20},
                                          {"id":3,"star":3,"hero":30},{"id":5,"star":5,"hero":50}])"},
              {eTplType::HeroSkin, R"([{"id":1,"itemId":900,"heroId":1,"model":"skinA"},
                                       {"id":2,"itemId":900,"heroId":1,"model":"skinB"}])"}});
    }
};

TEST_F(TplHeroTest, ColumnsAndNames) {
    LoadHeroes();
    auto h = TplHero::GetTpl(1);
    ASSERT_TRUE(h);
    // An empty alias falls back on the name, while hero 2's alias replaces it.
    EXPECT_EQ(h->GetName(), "甲");
    EXPECT_EQ(TplHero::GetTpl(2)->GetName(), "小乙");
    EXPECT_EQ(TplHero::GetTpl(2)->GetGoodName(), "小乙");
    EXPECT_EQ(h->maxStar, 9);
    EXPECT_EQ(TplHero::GetTpl(3)->maxStar, 5);  // constructor default
    EXPECT_EQ(h->GetBgIndex(), 5);
    EXPECT_EQ(h->GetGoodNum(), "");
    EXPECT_EQ(h->GetPlayerProperty(ePlayerProperty::Hp), 30);
    EXPECT_EQ(h->GetPlayerProperty(ePlayerProperty::Mp), 4);
    EXPECT_EQ(h->GetPlayerProperty(ePlayerProperty::SkillLevel), 0);
    EXPECT_EQ(h->GetABName(), "heros/m1");
    EXPECT_EQ(h->GetTplName(), "hero");
    // All matches whatever the hero's faction is, but None is no wildcard and fails for a hero who
    // has one.
    EXPECT_TRUE(h->BelongtoFac(eHeroFaction::All));
    EXPECT_TRUE(h->BelongtoFac(eHeroFaction::HaoXia));
    EXPECT_FALSE(h->BelongtoFac(eHeroFaction::None));
    EXPECT_FALSE(h->BelongtoFac(eHeroFaction::CiKe));
}

TEST_F(TplHeroTest, PortraitStylesByNumber) {
    LoadHeroes();
    // The numbers are pinned because reordering the enum would change what a style given as a
    // plain number means.
    EXPECT_EQ(static_cast<int>(eHeroIconType::Fang), 0);
    EXPECT_EQ(static_cast<int>(eHeroIconType::Yuan), 1);
    EXPECT_EQ(static_cast<int>(eHeroIconType::BuOu), 2);
    EXPECT_EQ(static_cast<int>(eHeroIconType::None), 3);
    auto h = TplHero::GetTpl(1);
    EXPECT_EQ(h->GetIcon(), (SpriteRef{AB::DreamAndGameSpriteHeroFang, "1"}));
    EXPECT_EQ(h->GetHeroIcon(eHeroIconType::Yuan), (SpriteRef{AB::UnlessLoginSpriteHeroYuan, "1"}));
    EXPECT_EQ(h->GetHeroIcon(eHeroIconType::BuOu), (SpriteRef{AB::UnlessLoginSpriteHeroBuOu, "1"}));
    TplHooks().HasSprite = [](const SpriteRef&) { return false; };
    // When the hero's own picture is missing, the picture "other" of the same bundle is used.
    // Style None gives an empty reference.
    EXPECT_EQ(h->GetHeroIcon(eHeroIconType::BuOu), (SpriteRef{AB::UnlessLoginSpriteHeroBuOu, "other"}));
    EXPECT_EQ(h->GetHeroIcon(eHeroIconType::None), SpriteRef{});
}

TEST_F(TplHeroTest, CompanionCardsInMpRuns) {
    LoadHeroes();
    // Only the companions swap their card when the flag is set: 501 gives 401 and 502 gives 402.
    // Hero 1 keeps his column, and without the flag 501 gives his own 77.
    EXPECT_EQ(TplHero::GetTpl(501)->GetCard(true), 401);
    EXPECT_EQ(TplHero::GetTpl(502)->GetCard(true), 402);
    EXPECT_EQ(TplHero::GetTpl(1)->GetCard(true), 11);
    EXPECT_EQ(TplHero::GetTpl(501)->GetCard(false), 77);
}

TEST_F(TplHeroTest, StaticRules) {
    // These rules work from ids and names alone, so no table is loaded. The id is not simply
    // reduced by 4000: 4033 maps to 33, but 4034 comes back unchanged.
    EXPECT_EQ(TplHero::TranJueXingToHero(4033), 33);
    EXPECT_EQ(TplHero::TranJueXingToHero(4034), 4034);
    EXPECT_TRUE(TplHero::IsJueXingHeroId(4001));
    EXPECT_EQ(TplHero::GetBossAnimScale(9001), 1.6f);
    EXPECT_EQ(TplHero::GetBossAnimScale(9003), 1.2f);
    EXPECT_EQ(TplHero::GetBossAnimScale(9004), 0.6f);
    EXPECT_TRUE(TplHero::IsMorePartAnimPeople(9001));
    EXPECT_FALSE(TplHero::IsMorePartAnimPeople(9000));
    EXPECT_EQ(TplHero::GetAsset1Name("m"), "m_SkeletonData");
    EXPECT_EQ(TplHero::GetOtherAnim("ouyangfeng1"), "hama_SkeletonData");
    EXPECT_EQ(TplHero::GetOtherAnim("huangyaoshi1"), "sisheng1_SkeletonData");
    EXPECT_EQ(TplHero::GetOtherAnim("x"), "");
    TplHero awakened;
    awakened.id = 4033;
    // The id of an awakened hero selects the second effect asset. A null hero is accepted and gets
    // the ordinary one.
    EXPECT_EQ(TplHero::GetAsset2Name(&awakened, ""), "effect1_SkeletonData");
    EXPECT_EQ(TplHero::GetAsset2Name(nullptr, ""), "effect_SkeletonData");
    EXPECT_FALSE(TplHero::GetSkillSpecial1(nullptr));
    TplHero h18;
    h18.id = 18;
    EXPECT_TRUE(TplHero::GetSkillSpecial1(&h18));
    EXPECT_FALSE(TplHero::GetSkillSpecial2(&h18));
}

TEST_F(TplHeroTest, StarUpCostAsksTheRightSteps) {
    LoadHeroes();
    // Hero 1's pieces are good 4001, that is 4000 plus the hero id. The returned pair is pieces
    // owned and pieces needed.
    Hooks().GetGoodNum = [](int good) { return good == 4001 ? 25 : 0; };
    int star = 2;
    Hooks().HaveHero = [](int id) { return id == 1; };
    Hooks().GetHeroStar = [&](int) { return star; };
    EXPECT_EQ(TplHero::GetHeroUpgrade(1), (std::vector<int>{25, 30}));  // star 2 asks (3, 3)
    // 25 pieces are fewer than the 30 needed for star 3.
    EXPECT_FALSE(TplHero::HeroCanUpgrade(1));
    star = 5;
    EXPECT_EQ(TplHero::GetHeroUpgrade(1), (std::vector<int>{25, 50}));  // star 5 asks (5, 5)
    // not owned, quality 3: (1, 3) = 10 + 20 + 30
    EXPECT_EQ(TplHero::GetHeroUpgrade(3), (std::vector<int>{0, 10}));   // quality 1: (1, 1)
    // Once the hero is no longer owned, the cost covers every star up to his quality instead of
    // the next step: 10 + 20 + 30 = 60.
    Hooks().HaveHero = [](int) { return false; };
    EXPECT_EQ(TplHero::GetHeroUpgrade(1), (std::vector<int>{25, 60}));
    EXPECT_EQ(TplHero::GetHeroUpgrade(77), (std::vector<int>{0, 0}));   // no template: quality 0
}

TEST_F(TplHeroTest, ModelFollowsTheWornSkin) {
    LoadHeroes();
    auto h = TplHero::GetTpl(1);
    // With no hooks set the row's own model is used.
    EXPECT_EQ(h->GetModelName(), "m1");
    Hooks().HaveHero = [](int) { return true; };
    Hooks().GetHeroSkin = [](int) { return 900; };
    EXPECT_EQ(h->GetModelName(), "skinA");  // first row of that goods id
    // Item 901 has no skin row, so the worn skin is ignored and the hero's own model returns.
    Hooks().GetHeroSkin = [](int) { return 901; };
    EXPECT_EQ(h->GetModelName(), "m1");
}

TEST_F(TplHeroTest, StoriesAreLookedUpOnceAndKept) {
    LoadHeroes();
    auto h = TplHero::GetTpl(1);
    const auto& stories = h->GetStroys();
    ASSERT_EQ(stories.size(), 2u);  // 999 has no row
    EXPECT_EQ(stories[1]->id, 101);
    // The reload empties both tables, so a second lookup would find nothing. The held row must
    // answer with the list it built before, at the same address.
    Reload({{eTplType::HeroInfo, "[]"}, {eTplType::Stroy, "[]"}});
    EXPECT_EQ(&h->GetStroys(), &stories);
    EXPECT_EQ(h->GetStroys().size(), 2u);
}

TEST_F(TplHeroTest, AllStoriesFinished) {
    LoadHeroes();
    // Status 2 counts as finished, and 1 does not. Hero 1 also lists story 999, which has no row
    // and no status here, yet he passes: only stories that exist are counted.
    std::map<int, int> status{{100, 2}, {101, 2}};
    Hooks().GetStoryStatus = [&](int id) { return status.count(id) ? status[id] : -1; };
    EXPECT_TRUE(TplHero::GetTpl(1)->IsALlStoryFinish());
    status[101] = 1;
    EXPECT_FALSE(TplHero::GetTpl(1)->IsALlStoryFinish());
    EXPECT_FALSE(TplHero::GetTpl(2)->IsALlStoryFinish());  // faction ZhongLi
    EXPECT_TRUE(TplHero::GetTpl(3)->IsALlStoryFinish());   // no stories
}

TEST_F(TplHeroTest, StoryRewardIsBoundsChecked) {
    Engine::LogCapture log;
    LoadHeroes();
    auto r = TplStory::GetTpl(100)->GetReward();
    ASSERT_TRUE(r);
    // The reward array is read as good id and amount, so [5,2] is two of good 5. The next line
    // expects the same object again.
    EXPECT_EQ(*r, (TplGood{5, 2}));
    EXPECT_EQ(TplStory::GetTpl(100)->GetReward(), r);
    // Story 101 has only one number in its reward, so it gives null and logs an error naming the
    // row.
    EXPECT_EQ(TplStory::GetTpl(101)->GetReward(), nullptr);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "TplStory 101"));
}

TEST_F(TplHeroTest, HeroIndexAndExchangePools) {
    Load({{eTplType::HeroInfo, R"([{"id":1,"exchangeType":1},{"id":2,"exchangeType":2},{"id":3,"exchangeType":1},
                                   {"id":1001,"exchangeType":1}])"}});
    // The pool includes id 1001, which the hero index further down leaves out; that is why both
    // have three entries.
    auto pool = TplHero::GetHerosByExchangeType(1);
    ASSERT_EQ(pool.size(), 3u);
    EXPECT_EQ(pool[1]->id, 3);
    std::vector<int> made;
    Hooks().MakeHeroModel = [&](int id) {
        made.push_back(id);
        // The model type is opaque in this test, so an int is handed out under its pointer type.
        // The custom deleter must cast back before deleting, and the object must not be used as a
        // real model.
        return std::shared_ptr<GameHeroModel>(reinterpret_cast<GameHeroModel*>(new int(id)), [](GameHeroModel* p) {
            delete reinterpret_cast<int*>(p);
        });
    };
    const auto& all = TplHero::GetTpls();
    EXPECT_EQ(all.size(), 3u);  // ids above 1000 are left out
    EXPECT_EQ(&TplHero::GetTpls(), &all);
    // GetTpls has been called twice by now, yet each id appears once: the models are made while
    // the index is built and not on later asks.
    EXPECT_EQ(made, (std::vector<int>{1, 2, 3}));
}

}  // namespace
}  // namespace Velmora
