// The team rules: the validity check, one slot change and the exact teams it sends, the weapon rules,
// the heroes offered for a slot, and the reply that fills in the companions.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/AppServices.h"
#include "heroes/TeamRules.h"
#include "player/PlayerFixture.h"
#include "player/PlayerRecords.h"
#include "text/TextEnums.h"

namespace Velmora::Test {
namespace {

// 1, 2 HaoXia; 3 CiKe; 4 neutral; 5 QiZong; 16 HaoXia with its awakened form 4016.
const char* kHeroes = R"([
 {"id":1,"quality":2,"star":1,"faction":1},{"id":2,"quality":2,"star":1,"faction":1},
 {"id":3,"quality":2,"star":1,"faction":2},{"id":4,"quality":1,"star":1,"faction":0},
 {"id":5,"quality":2,"star":1,"faction":4},{"id":16,"quality":2,"star":1,"faction":1},
 {"id":4016,"quality":3,"star":1,"faction":1}
])";

class TeamRulesTest : public PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        Load({{eTplType::HeroInfo, kHeroes}});
        InstallPlayerTplHooks();
        AppHooks().RequireInfo = [this](const std::string& name, const NetBody* body, bool wait) {
            sent.push_back({name, body ? *body : NetBody()});
            EXPECT_TRUE(wait);
        };
        PlayerHooks().ShowToast = [this](const std::string& t) { toasts.push_back(t); };
        const std::string heroes = R"("Heroes":{"1":{"Tid":1,"Star":1},"2":{"Tid":2,"Star":1},"3":{"Tid":3,"Star":1},)"
                                   R"("4":{"Tid":4,"Star":1},"5":{"Tid":5,"Star":1},"16":{"Tid":16,"Star":1}})";
        const std::string weapons = R"("Weapons":{"7":{"Tid":7,"Star":1,"Durability":5},"8":{"Tid":8,"Star":1,"Durability":5}})";
        Login("{" + heroes + "," + weapons + R"(,"Teams":[{"Index":0,"HeroIds":[1,2,16],"WeaponIds":[7,0,0]},)"
              R"({"Index":1,"HeroIds":[0,0,0],"WeaponIds":[0,0,0]}]})");
    }
    void TearDown() override {
        ResetAppServices();
        PlayerFixture::TearDown();
    }
    // The hero ids of team `index` in the last SetTeamReq.
    std::vector<int> SentTeam(int index) const {
        if (sent.empty() || sent.back().first != "SetTeamReq") return {-1};
        for (const auto& t : sent.back().second["Team"])
            if (t["Index"] == index) return t["HeroIds"].get<std::vector<int>>();
        return {-2};
    }
    std::vector<std::pair<std::string, NetBody>> sent;
    std::vector<std::string> toasts;
};

TEST_F(TeamRulesTest, TheValidityCheck) {
    struct Case {
        std::vector<int> ids;
        eArmyFailType result;
    } cases[] = {
        {{4, 1, 3}, eArmyFailType::Sus},            // a neutral first hero accepts every faction
        {{1, 3, 2}, eArmyFailType::NoSameFaction},  // HaoXia with CiKe
        {{1, 4, 2}, eArmyFailType::Sus},            // neutral heroes go with every faction
        {{16, 4016, 2}, eArmyFailType::SameHero},   // the awakened id is the same hero
        {{16, 4016, 3}, eArmyFailType::NoSameFaction},  // a later failure overwrites
        {{1, 0, 99}, eArmyFailType::Sus},           // empty and unknown ids are skipped
    };
    for (const auto& c : cases) EXPECT_EQ(TeamRules::armySuit(c.ids), c.result) << testing::PrintToString(c.ids);
}

TEST_F(TeamRulesTest, TakingOutTheMainHeroEmptiesTheTeam) {
    auto r = TeamRules::DelHeroChange({1, 2, 16}, 0, 0, 0);
    EXPECT_TRUE(r.sent);
    EXPECT_EQ(SentTeam(0), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(sent.back().second["Team"].size(), 2u);
    EXPECT_TRUE(sent.back().second["Team"][0].contains("WeaponIds"));
}

TEST_F(TeamRulesTest, ANewMainHeroOfAnotherFactionStartsTheTeamAfresh) {
    auto r = TeamRules::DelHeroChange({1, 2, 16}, 0, 3, 0);
    EXPECT_TRUE(r.sent);
    EXPECT_EQ(SentTeam(0), (std::vector<int>{3, 0, 0}));
    // The reply fills in the companions.
    TeamRules::TakeTeams(sent.back().second);
    EXPECT_EQ(Mng().GetArmyHeros(0), (std::vector<int>{3, 501, 502}));
}

TEST_F(TeamRulesTest, RefusalsSendNothing) {
    // A side slot without a main hero.
    EXPECT_FALSE(TeamRules::DelHeroChange({0, 0, 0}, 1, 2, 1).sent);
    EXPECT_EQ(toasts.back(), "请先配置主战武侠");
    // A hero of another faction in a side slot.
    EXPECT_FALSE(TeamRules::DelHeroChange({1, 2, 16}, 2, 3, 0).sent);
    EXPECT_EQ(toasts.back(), "选择阵容错误，原因: 不是同阵营");
    // A hero already in the team: nothing, silently.
    const size_t shown = toasts.size();
    EXPECT_FALSE(TeamRules::DelHeroChange({1, 2, 16}, 1, 16, 0).sent);
    EXPECT_EQ(toasts.size(), shown);
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(Mng().GetArmyHeros(0), (std::vector<int>{1, 2, 16}));
}

TEST_F(TeamRulesTest, AHeroComesOutOfATeamWithAnEmptySlot) {
    auto r = TeamRules::DelHeroChange({1, 2, 0}, 1, 0, 0);
    EXPECT_TRUE(r.sent);
    EXPECT_EQ(SentTeam(0), (std::vector<int>{1, 0, 0}));
}

TEST_F(TeamRulesTest, ATeamIndexWithoutATeamStillSendsTheTeamsUnchanged) {
    EXPECT_TRUE(TeamRules::DelHeroChange({1, 0, 0}, 1, 2, 6).sent);
    EXPECT_EQ(SentTeam(0), (std::vector<int>{1, 2, 16}));
    EXPECT_EQ(SentTeam(1), (std::vector<int>{0, 0, 0}));
}

TEST_F(TeamRulesTest, AWeaponSitsOnceInATeamButInSeveralTeams) {
    auto weapon = Mng().GetWeapon(7);
    ASSERT_TRUE(weapon);
    EXPECT_FALSE(TeamRules::RequreEquipWeapon(0, 2, *weapon));
    EXPECT_EQ(toasts.back(), "无法携带重复神兵");
    EXPECT_TRUE(sent.empty());
    EXPECT_TRUE(TeamRules::RequreEquipWeapon(1, 2, *weapon));
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent.back().second["Team"][1]["WeaponIds"], NetBody::array({0, 0, 7}));
    TeamRules::RequreUnquipWeapon(0, 0);
    EXPECT_EQ(sent.back().second["Team"][0]["WeaponIds"], NetBody::array({0, 0, 0}));
}

TEST_F(TeamRulesTest, TheWeaponSlotsOfARecordWithoutThemAreRepaired) {
    JsonTeamModel read;
    EXPECT_EQ(read.GetWeaponCount(), 3);
    EXPECT_EQ(read.GetWeapon(1), 0);
    JsonTeamModel fresh(4);
    EXPECT_EQ(fresh.HeroIds, (std::vector<int>{0, 0, 0}));
    EXPECT_TRUE(fresh.ChangeWeapon(0, 8));
    EXPECT_FALSE(fresh.ChangeWeapon(1, 8));
}

TEST_F(TeamRulesTest, TheHeroesOfferedForASlot) {
    auto sorted = [](std::vector<int> v) {
        std::sort(v.begin(), v.end());
        return v;
    };
    // The main slot outside a run: every owned hero but the neutral ones.
    auto main = TeamRules::CandidatesForSlot(0, {1, 2, 16});
    EXPECT_EQ(sorted(main.request.candidates), (std::vector<int>{1, 2, 3, 5, 16}));
    EXPECT_TRUE(main.request.show);
    EXPECT_EQ(main.request.faction, -1);
    // A side slot of a HaoXia team: HaoXia and neutral heroes of quality blue or better.
    auto side = TeamRules::CandidatesForSlot(1, {1, 2, 16});
    EXPECT_EQ(sorted(side.request.candidates), (std::vector<int>{1, 2, 4, 16}));
    EXPECT_FALSE(side.request.show);
    EXPECT_EQ(side.request.faction, 1);
    EXPECT_EQ(side.request.heroIds, (std::vector<int>{1, 2, 16}));
    // A side slot without a main hero: every owned hero.
    EXPECT_EQ(TeamRules::CandidatesForSlot(2, {0, 0, 0}).request.candidates.size(), 6u);
}

TEST_F(TeamRulesTest, AnUnreadableReplyKeepsTheTeams) {
    TeamRules::TakeTeams(NetBody{{"Team", "garbage"}});
    TeamRules::TakeTeams(NetBody::array());
    EXPECT_EQ(Mng().GetArmyHeros(0), (std::vector<int>{1, 2, 16}));
}

}  // namespace
}  // namespace Velmora::Test
