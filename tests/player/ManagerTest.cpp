/*
 * Drives the player manager from login to lookup: each test turns JSON text into a player record,
 * hands it to Init through Login, and then reads the results back from the manager or from the
 * record it shares. Init builds the hero table, sums the talents, fills teams and opens or
 * finishes guide steps, so hooks and region that it consults are set before Login. Later sections
 * cover hero, bag and team lookups, sorting, and the template hooks that read the same player. The
 * manager is a singleton, so a second Login in one test also shows what Init clears.
 */
#include <gtest/gtest.h>

#include "PlayerFixture.h"
#include "player/LocalDataMng.h"
#include "templates/TplEnums.h"
#include "templates/TplHero.h"
#include "templates/TplMap.h"
#include "templates/TplRunServices.h"
#include "templates/TplSideServices.h"

namespace Velmora::Test {
namespace {

using F = eHeroFaction;
using P = ePlayerProperty;

// Each hero serves a case: 16 and 4016 are the base and awakened forms of one hero, 3 and 4 share
// talent 16, 4 has faction 0, 5 names a talent with no row, and only 1 lists a story chapter.
const char* kHeroes = R"([
 {"id":1,"quality":3,"star":3,"faction":1,"talent":1,"story":[1]},
 {"id":2,"quality":2,"star":2,"faction":2,"talent":1},
 {"id":3,"quality":1,"star":1,"faction":3,"talent":16},
 {"id":4,"quality":2,"star":2,"faction":0,"talent":16},
 {"id":16,"quality":3,"star":3,"faction":4,"talent":101},
 {"id":4016,"quality":3,"star":3,"faction":4,"talent":101},
 {"id":5,"quality":1,"star":1,"faction":1,"talent":999}
])";
const char* kUpgradeStar = R"([
 {"id":1,"star":1,"hero":10,"card":5,"weapon":10},{"id":2,"star":2,"hero":20,"card":10,"weapon":20},
 {"id":3,"star":3,"hero":40,"card":20,"weapon":30},{"id":4,"star":4,"hero":80,"card":40,"weapon":40},
 {"id":5,"star":5,"hero":160,"card":80,"weapon":50}
])";
// The lists are indexed by talent level. A hero at its template star is at level 1 and reads the
// first value; one star above reads the second. Hero 2 has template star 2, so at star 3 talent 1
// gives it 5 and 7.
const char* kTalents = R"([
 {"id":1,"value1":[10.9,5],"value2":[20.2,7]},
 {"id":16,"value1":[0.1,0.2],"value2":[]},
 {"id":101,"value1":[3,4],"value2":[1.5,2.5]}
])";

class ManagerTest : public PlayerFixture {
protected:
    // The base SetUp comes first because its Reset starts the template state and player services
    // afresh; the rows and hooks are then put on top of that.
    void SetUp() override {
        PlayerFixture::SetUp();
        Load({{eTplType::HeroInfo, kHeroes}, {eTplType::Talent, kTalents}, {eTplType::UpgradeStar, kUpgradeStar}});
        InstallPlayerTplHooks();
    }
};

TEST_F(ManagerTest, InitBuildsHeroTableSkippingAwakenedIds) {
    Login(R"({"Id":"p1","ServerId":2,"Heroes":{"16":{"Tid":16,"Star":3},"4016":{"Tid":4016,"Star":3}}})");
    // The record holds both 16 and 4016, yet the table gets one entry, so an awakened form is not
    // counted as a second hero.
    EXPECT_EQ(Mng().GetHaveHeroCount(), 1);
    EXPECT_TRUE(Mng().HaveHero(16));
    EXPECT_TRUE(Mng().HaveHero(4016));  // awakened id maps to the base hero
    EXPECT_EQ(Mng().GetHero(4016), Mng().GetHero(16));
    // The key is made unique per player by adding the server id and player id from the record,
    // here 2 and p1.
    EXPECT_EQ(LocalDataMng::Instance().GetRealKey("SeniorMaiFirstInfo"), "SeniorMaiFirstInfo_2_p1");
}

TEST_F(ManagerTest, TalentSumsTruncateBeforeAdding) {
    Login(R"({"Heroes":{"1":{"Tid":1,"Star":3},"2":{"Tid":2,"Star":3}}})");
    // Hero 1 is at level 1 and hero 2 at level 2. They belong to different factions, yet both add
    // to the HaoXia sum, so talent 1 is not limited to its owner's faction.
    EXPECT_EQ(Mng().GetTalentSelfInfo(F::HaoXia, P::Atk), 15);  // 10 + 5
    EXPECT_EQ(Mng().GetTalentSelfInfo(F::CiKe, P::Hp), 27);     // 20 + 7
}

TEST_F(ManagerTest, SetTalentsTakeTheLastHeroAndResetAtNextLogin) {
    Login(R"({"Heroes":{"3":{"Tid":3,"Star":1},"4":{"Tid":4,"Star":3}}})");
    // Hero 3 brings 0.1 and hero 4, one star above its template, 0.2. The result is 0.2 and not
    // 0.3: the later hero overwrites the value.
    EXPECT_FLOAT_EQ(Mng().shopCutScale, 0.2f);
    Login(R"({"Heroes":{"1":{"Tid":1,"Star":3}}})");
    // Nobody in this record has talent 16, so the 0.2 of the previous login must have been cleared
    // by Init.
    EXPECT_FLOAT_EQ(Mng().shopCutScale, 0.0f);
}

TEST_F(ManagerTest, TalentPassIsIdempotent) {
    Login(R"({"Heroes":{"1":{"Tid":1,"Star":3},"16":{"Tid":16,"Star":3}},"Items":{"6043":{"Tid":6043,"Num":1}}})");
    auto read = [] {
        auto& m = Mng();
        return std::vector<int>{m.GetTalentSelfInfo(F::HaoXia, P::Atk), m.GetTalentSelfInfo(F::HaoXia, P::Hp),
                                m.GetTalentSelfInfo(F::YouXia, P::Ap), m.GetTalentSelfInfo(F::QiZong, P::Atk)};
    };
    auto first = read();
    // Item 6043 gives the YouXia 1. QiZong stays at 10 from hero 1 alone, because talent 101 does
    // not add to it although hero 16 is of that faction.
    EXPECT_EQ(first, (std::vector<int>{10 + 3, 20 + 1, 1, 10}));  // talent 101 at level 1: k1 3, k2 1
    // A second pass has to clear the sums before adding. Without that, the first value would grow
    // from 13 to 26.
    Mng().UpdateTalent();
    EXPECT_EQ(read(), first);
}

TEST_F(ManagerTest, YouXiaItemBonusNeedsACount) {
    // The item entry exists here but with Num 0, so the bonus depends on the count and not on the
    // key being in the bag.
    Login(R"({"Items":{"6043":{"Tid":6043,"Num":0}}})");
    EXPECT_EQ(Mng().GetTalentSelfInfo(F::YouXia, P::Ap), 0);
    Login(R"({"Items":{"6043":{"Tid":6043,"Num":1}}})");
    EXPECT_EQ(Mng().GetTalentSelfInfo(F::YouXia, P::Ap), 1);
}

TEST_F(ManagerTest, TalentReaders) {
    Login(R"({})");
    auto& m = Mng();
    EXPECT_EQ(m.GetTalentSelfInfo(F::CiKe, P::Atk), 0);
    m.OpTalentSlefInfo(F::CiKe, P::Atk, 3);
    EXPECT_EQ(m.GetTalentSelfInfo(F::CiKe, P::Atk), 3);
    EXPECT_EQ(m.GetTalentSelfInfo(F::CiKe, P::Hp), 0);
    m.OpTalentSlefInfo(F::All, P::Atk, 2);
    m.OpTalentSlefChallangeInfo(F::All, P::Atk, 5);
    m.OpExtraChallgetInfo(P::Atk, 7);
    // HaoXia has no entry of its own, so it reads just what was added under All. The challenge
    // value is kept apart and does not show here.
    EXPECT_EQ(m.GetTalentSelfInfo(F::HaoXia, P::Atk), 2);  // the All entry alone
    EXPECT_EQ(m.GetTalentSelfChallengeInfo(F::HaoXia, P::Atk), 5);
    // CiKe's own 3 plus the 2 added under All.
    EXPECT_EQ(m.GetPlayerExtraInfo(F::CiKe, P::Atk, eDreamlandType::Normal), 5);
    // Challenge runs start from the normal 5, then add the extra 7 and the challenge entry of 5
    // under All, 17 in total.
    EXPECT_EQ(m.GetPlayerExtraInfo(F::CiKe, P::Atk, eDreamlandType::Challenge), 5 + 7 + 5);
    JsonCardModel card;  // no template: faction 0, no cut
    EXPECT_EQ(m.GetCardRealPrice(card, 30), 30);
    m.OpTalentCardPrice(static_cast<eCardFaction>(0), 50);
    // The cut is a plain subtraction with no floor at zero: 30 - 50 gives -20.
    EXPECT_EQ(m.GetCardRealPrice(card, 30), -20);
    EXPECT_EQ(m.GetCardExtraRange(F::HaoXia), 0.0f);
    EXPECT_EQ(m.GetAltarEffectNum(eMapEventEffectType::Lan), 0);
}

TEST_F(ManagerTest, CompanionsFillTeamsAfterTheMainHero) {
    struct Case { std::vector<int> in, out; };
    // Companions 501 and 502 are written from the index equal to the number of filled slots, up to
    // three slots. {7, 9, 0} has two filled, so 501 goes to index 2; so does {7, 0, 9}, where it
    // takes the place of 9. A short list such as {7} grows to three. With slot 0 empty or missing,
    // the team is left alone.
    const Case cases[] = {{{7, 0, 0}, {7, 501, 502}}, {{7, 9, 0}, {7, 9, 501}}, {{7}, {7, 501, 502}},
                          {{7, 0, 9}, {7, 0, 501}},   {{7, 9, 11}, {7, 9, 11}}, {{0, 3, 0}, {0, 3, 0}},
                          {{}, {}}};
    for (const Case& c : cases) {
        auto team = std::make_shared<JsonTeamModel>();
        team->HeroIds = c.in;
        Login("{}");
        // The null entry must be skipped. The team is changed in place, which is why the caller's
        // pointer is checked afterwards.
        Mng().UpdateArmyHero({team, nullptr});
        EXPECT_EQ(team->HeroIds, c.out);
    }
}

TEST_F(ManagerTest, InitFillsTeamsOnlyPastTheFirstGuideStep) {
    int progress = 1;
    // Captures progress by reference, so raising it from 1 to 2 between the logins is what lets
    // the second Init fill the team.
    PlayerHooks().GuideGetCurProgress = [&] { return progress; };
    auto p = Login(R"({"Teams":[{"Index":0,"HeroIds":[7,0,0]}]})");
    EXPECT_EQ(p->Teams[0]->HeroIds, (std::vector<int>{7, 0, 0}));
    progress = 2;
    p = Login(R"({"Teams":[{"Index":0,"HeroIds":[7,0,0]}]})");
    EXPECT_EQ(p->Teams[0]->HeroIds, (std::vector<int>{7, 501, 502}));
}

TEST_F(ManagerTest, MechOpensWithStarsEditionAndAFinishedStory) {
    std::vector<int> opened;
    // Both hooks push to one list, so the final check covers the order of the calls as well as
    // their kinds.
    PlayerHooks().GuideOpenGameSysInfo = [&](int kind) { opened.push_back(kind); };
    PlayerHooks().GuideTriggerTutorial = [&](int kind) { opened.push_back(kind); return false; };
    // Builds a login with the given number of one-star cards, so the count is also the star total.
    // The story entry has Fetch 1, which makes it finished in each case.
    auto cards = [](int stars) {
        std::string s = R"({"Heroes":{"1":{"Tid":1,"Star":3}},"StoryInfo":{"1":{"Fetch":1}},"Cards":{)";
        for (int i = 0; i < stars; ++i) s += (i ? "," : "") + ("\"" + std::to_string(i + 1) + "\":{\"Tid\":1,\"Star\":1}");
        return s + "}}";
    };
    PlayerHooks().GetGameType = [] { return eGameType::Dev; };
    // One condition fails at a time: 44 stars in the right edition, then 45 in the wrong one. Only
    // 45 stars with Dev opens anything.
    Login(cards(44));
    EXPECT_TRUE(opened.empty());
    PlayerHooks().GetGameType = [] { return eGameType::ZhengShi; };
    Login(cards(45));
    EXPECT_TRUE(opened.empty());
    PlayerHooks().GetGameType = [] { return eGameType::Dev; };
    Login(cards(45));
    EXPECT_EQ(opened, (std::vector<int>{52, 55}));
}

TEST_F(ManagerTest, ReviewModeFinishesTheGuide) {
    std::vector<int> finished;
    bool finishInfo = false;
    PlayerHooks().IsReviewing = [] { return true; };
    PlayerHooks().GuideSetFinished = [&](int k) { finished.push_back(k); };
    PlayerHooks().GuideFinishInfo = [&] { finishInfo = true; };
    Login("{}");
    // The vectors are compared in order, so the guide kinds must be finished in this sequence.
    EXPECT_EQ(finished, (std::vector<int>{52, 50, 48, 40, 51}));
    EXPECT_TRUE(finishInfo);
}

TEST_F(ManagerTest, OpMapSetsOrAppends) {
    auto p = Login(R"({"Maps":[{"Tid":1}]})");
    auto extra = std::make_shared<JsonMapModel>();
    PtrList<JsonMapModel> add{extra};
    // False appends and keeps the caller's pointer, so the record and the caller share one map
    // object.
    Mng().OpMap(&add, false);
    ASSERT_EQ(p->Maps.size(), 2u);
    EXPECT_EQ(p->Maps[1], extra);
    // A null list changes nothing.
    Mng().OpMap(nullptr, false);
    EXPECT_EQ(p->Maps.size(), 2u);
    // True replaces the whole list: two maps become the one in add.
    Mng().OpMap(&add, true);
    EXPECT_EQ(p->Maps.size(), 1u);
}

// ---- owned heroes ----

TEST_F(ManagerTest, HeroLookups) {
    Login(R"({"Heroes":{"16":{"Tid":16,"Star":4},"1":{"Tid":1,"Star":3}}})");
    auto& m = Mng();
    EXPECT_EQ(m.GetHeroStar(16), 4);
    // A hero that is not owned reads as star 1, even though the template of hero 2 says 2.
    EXPECT_EQ(m.GetHeroStar(2), 1);
    EXPECT_EQ(m.GetHeroConfig(4016)->id, 16);  // owned, not wearing the awakened skin
    // For a hero that is not owned the template itself is returned; an id without a template gives
    // null.
    EXPECT_EQ(m.GetHeroConfig(2)->id, 2);
    EXPECT_EQ(m.GetHeroConfig(99), nullptr);
    EXPECT_TRUE(m.HeroCurIsJueXingSkin(4051));  // awakened id, not owned
    EXPECT_FALSE(m.HeroCurIsJueXingSkin(16));
    // 7016 is the awakened skin of hero 16. Once it is worn, the same id resolves to the template
    // of 4016.
    m.GetHero(16)->Record()->CurrentSkin = 7016;
    EXPECT_TRUE(m.HeroCurIsJueXingSkin(16));
    EXPECT_EQ(m.GetHeroConfig(16)->id, 4016);
    m.HeroUpgradeStar(2, 5);  // not owned: nothing
    EXPECT_FALSE(m.HaveHero(2));
    // The argument is the new star, not a step. The talent sums are refreshed by this call, with
    // no separate UpdateTalent.
    m.HeroUpgradeStar(1, 4);
    EXPECT_EQ(m.GetHeroStar(1), 4);
    EXPECT_EQ(m.GetTalentSelfInfo(F::HaoXia, P::Atk), 5 + 4);  // level 2 now, plus hero 16 at level 2
    m.HeroUpgradeHun(1, 3);
    EXPECT_EQ(m.GetHero(1)->Record()->ZhanHunLevel, 3);
}

TEST_F(ManagerTest, FactionListsAndQualityFilter) {
    Login(R"({"Heroes":{"1":{"Tid":1,"Star":3},"2":{"Tid":2,"Star":2},"4":{"Tid":4,"Star":2},"5":{"Tid":5,"Star":1}}})");
    auto& m = Mng();
    EXPECT_EQ(m.GetHaveHeros(F::All).size(), 4u);
    // The faction passed is the one left out: All leaves out everybody and None leaves out nobody.
    EXPECT_EQ(m.GetHerosUnLess(F::All).Count(), 0u);
    EXPECT_EQ(m.GetHerosUnLess(F::None).Count(), 4u);
    auto purple = m.GetHeros(F::HaoXia, eThreeQuationType::Purple, true);
    // Hero 1 fits by faction and quality. Hero 4 of faction 0 passes too, hero 2 fails on faction,
    // and hero 5 on its quality of 1.
    EXPECT_EQ(purple.Keys(), (std::vector<int>{1, 4}));
}

TEST_F(ManagerTest, AllHerosCountsOwnedAndDropsClosedFactions) {
    I18n::SetRegion(eRegionType::JP);
    Login(R"({"Heroes":{"1":{"Tid":1,"Star":3}}})");
    GamePlayerMng::HeroTable all;
    for (int id : {1, 5, 16, 4}) all.Set(id, std::make_shared<GameHeroModel>(id));
    // Starts at -1 so that a count never written would show. The call fills it with the number of
    // owned heroes, here just hero 1.
    int have = -1;
    auto ids = Mng().GetAllHeros(F::HaoXia, true, all, have);
    EXPECT_EQ(have, 1);
    EXPECT_EQ(ids, (std::vector<int>{1, 4, 5}));  // owned first, then quality, then id; QiZong closed in JP
    I18n::SetRegion(eRegionType::CN);
}

TEST_F(ManagerTest, SortHeroKeysInOrderWithStableTies) {
    Login(R"({"Heroes":{"5":{"Tid":5,"Star":1},"1":{"Tid":1,"Star":3},"2":{"Tid":2,"Star":2}},
              "StoryInfo":{"1":{"TargetNum":1,"FinishNum":1,"Fetch":0}}})");
    auto& m = Mng();
    EXPECT_TRUE(m.SortHero({}).empty());
    // Owned first (1, 2, 5 before 3 and 4); among owned, hero 1 has a story to claim.
    EXPECT_EQ(m.SortHero({3, 5, 4, 2, 1}), (std::vector<int>{1, 2, 5, 4, 3}));
    // Meridian and senior acupoint flags come before quality.
    PlayerHooks().MeridianHaveInfo = [](int id) { return id == 5; };
    EXPECT_EQ(m.SortHero({2, 5}), (std::vector<int>{5, 2}));
    // Switched off again so that the next key is tested alone; otherwise hero 5 would lead because
    // of this one.
    PlayerHooks().MeridianHaveInfo = [](int) { return false; };
    PlayerHooks().IsHeroCanOpenSeniorMai = [](int id) { return id == 5; };
    EXPECT_EQ(m.SortHero({2, 5}), (std::vector<int>{5, 2}));
    PlayerHooks().IsHeroCanOpenSeniorMai = [](int) { return false; };
    // Affordable star-up before the rest.
    m.model()->Items[4005] = std::make_shared<JsonItemModel>(4005, 1000);
    // Item 4005 belongs to hero 5, and 1000 of it covers the largest hero cost in the table, 160.
    // Hero 5 therefore passes hero 2 despite its lower quality.
    EXPECT_EQ(m.SortHero({2, 5}), (std::vector<int>{5, 2}));
    // Equal keys keep their input order.
    EXPECT_EQ(m.SortHero({2, 2}), (std::vector<int>{2, 2}));
}

TEST_F(ManagerTest, UpdateAvatarReplacesMatchingIds) {
    auto p = Login(R"({"Avatars":[{"Id":1,"Tid":10},{"Id":2,"Tid":11}]})");
    auto repl = std::make_shared<JsonAvatarModel>(12);
    // Matching goes by Id and not by Tid: the new avatar has Tid 12 and replaces the one with Tid
    // 11. An unknown Id, 9 below, is dropped and not appended.
    repl->Id = 2;
    Mng().UpdateAvatar(repl);
    EXPECT_EQ(p->Avatars[1], repl);
    auto other = std::make_shared<JsonAvatarModel>(13);
    other->Id = 9;
    Mng().UpdateAvatar(other);
    EXPECT_EQ(p->Avatars.size(), 2u);
}

// ---- bag and teams ----

TEST_F(ManagerTest, BagLookups) {
    Login(R"({"Items":{"7":{"Tid":7,"Num":0},"4005":{"Tid":4005,"Num":2},"10005":{"Tid":10005,"Num":3},
              "305":{"Tid":305,"Num":4}}})");
    auto& m = Mng();
    // GetGood treats a count of 0 as not having the item, while GetItemById still returns the
    // stored entry.
    EXPECT_EQ(m.GetGood(7), nullptr);
    EXPECT_EQ(m.GetGoodNum(7), 0);
    EXPECT_FALSE(m.HaveItemById(7));
    ASSERT_TRUE(m.GetItemById(7));
    EXPECT_EQ(m.GetGood(8), nullptr);
    // The three lookups add a fixed offset to the id: 4000 for heroes, 10000 for cards and 300 for
    // weapons, so id 5 reads 4005, 10005 and 305.
    EXPECT_EQ(m.GetHeroItem(5)->Num, 2);
    EXPECT_TRUE(m.HaveHeroItem(5));
    EXPECT_EQ(m.GetCardItem(5)->Num, 3);
    EXPECT_EQ(m.GetWeaponItem(5)->Num, 4);
}

TEST_F(ManagerTest, Teams) {
    Engine::LogCapture log;
    Login(R"({"Teams":[{"Index":0,"HeroIds":[1,2,0]},{"Index":1,"HeroIds":[0,3,4]}]})");
    auto& m = Mng();
    auto copy = m.GetArmyHeros(0);
    // Writing to the returned list must not reach the record, so GetArmyHeros has to return a
    // copy.
    copy[0] = 99;
    EXPECT_EQ(m.GetTeam(0)->HeroIds[0], 1);
    EXPECT_TRUE(m.GetArmyHeros(5).empty());
    // Gives the slots of the first team as they are, with the empty one kept as 0.
    EXPECT_EQ(m.GetArmyHeroIds(), (std::vector<int>{1, 2, 0}));
    EXPECT_EQ(m.GetTeam(8), nullptr);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "GetTeam"));
    auto team = std::make_shared<JsonTeamModel>();
    team->HeroIds = {6};
    // The team has no Index set and takes the place of team 0. It is also filled with companions,
    // from one slot to three.
    m.UpdateArmyHero({team});
    EXPECT_EQ(m.GetTeam(0)->HeroIds, (std::vector<int>{6, 501, 502}));
}

TEST_F(ManagerTest, FinishedStoryCount) {
    // Hero 1 lists chapter 1; hero 2 lists none; hero 77 has no template and counts.
    Login(R"({"Heroes":{"1":{"Tid":1},"2":{"Tid":2},"77":{"Tid":77}},"StoryInfo":{"1":{"Fetch":0}}})");
    // The one counted is hero 77. Hero 1 has a chapter not yet fetched; fetching it below raises
    // the count to 2.
    EXPECT_EQ(Mng().GetHeroFinshStoryCount(), 1);
    Mng().FetchStoryStroy(1);
    EXPECT_EQ(Mng().GetHeroFinshStoryCount(), 2);
}

TEST_F(ManagerTest, TemplateHooksReadThePlayerData) {
    Login(R"({"Heroes":{"1":{"Tid":1,"Star":3}},"Items":{"9":{"Tid":9,"Num":4}},"Cards":{"3":{"Tid":3,"Star":2}},
              "PeakDreamland":{"GlobalBlesses":[[5,2]]},"StoryInfo":{"1":{"Fetch":1}}})");
    // The hooks were installed in SetUp, before any login, so they must look up the player when
    // called and not when installed.
    EXPECT_TRUE(TplHooks().HaveHero(1));
    EXPECT_EQ(TplHooks().GetHeroStar(1), 3);
    EXPECT_EQ(TplHooks().GetGoodNum(9), 4);
    EXPECT_EQ(TplHooks().GetStoryStatus(1), 2);
    // A chapter with no entry reads as -1, apart from the 2 of a fetched one.
    EXPECT_EQ(TplHooks().GetStoryStatus(2), -1);
    EXPECT_EQ(TplSideHooks().GetGoodNum(9), 4);
    EXPECT_EQ(TplSideHooks().OwnedCardStar(3), 2);
    // A missing card gives an empty optional, so callers can tell it from a card with some star
    // value.
    EXPECT_FALSE(TplSideHooks().OwnedCardStar(4).has_value());
    EXPECT_TRUE(TplRunHooks().IsHaveCard(3));
    EXPECT_EQ(TplRunHooks().getPeakBlessLv(5), 2);
    auto made = TplHooks().MakeHeroModel(2);
    ASSERT_TRUE(made);
    EXPECT_EQ(made->GetStar(), 2);  // the template's star, on a fresh record
    EXPECT_EQ(TplHooks().MakeCardModel(3, 1, 2)->AwakenLv, 2);
}

}  // namespace
}  // namespace Velmora::Test
