// The shipped sample player logs in against the shipped templates without an error line.
#include <gtest/gtest.h>

#include "PlayerFixture.h"
#include "templates/TplEnums.h"

namespace Velmora::Test {
namespace {

class PlayerContentSampleTest : public PlayerFixture {};

TEST_F(PlayerContentSampleTest, SamplePlayerLogsInAgainstTheShippedTemplates) {
    Engine::LogCapture log;
    ASSERT_TRUE(RunTplLoading(ContentTplSource(), nullptr, 1000));
    // Loading the templates may log lines of its own; clearing them here limits the final count to
    // reading the player, Init and the queries.
    log.Clear();

    std::ifstream in(std::string(VELMORA_CONTENT_DIR) + "/player/sample_login.json", std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    Json::Value reply = Json::Value::parse(ss.str());
    auto p = ReadPlayerFromLogin(reply["LoginRes"]);
    ASSERT_TRUE(p);
    InstallPlayerTplHooks();
    auto& m = Mng();
    m.Init(p);
    EXPECT_EQ(m.GetHaveHeroCount(), 2);
    EXPECT_EQ(m.GetTeam(0)->HeroIds, (std::vector<int>{1, 2, 0}));  // guide not past its first step
    // Each held id has to resolve to a template; the streamed id tells which one did not when the
    // check fails.
    for (const auto& [id, item] : p->Items) EXPECT_TRUE(item->Tpl()) << "item " << id;
    for (const auto& [id, card] : p->Cards) EXPECT_TRUE(card->Tpl()) << "card " << id;
    for (const auto& [id, hero] : m.GetHeros()) EXPECT_TRUE(hero->GetTplHero()) << "hero " << id;
    EXPECT_TRUE(m.GetAvatar(1)->tplAvatar());
    EXPECT_EQ(m.GetEmails().size(), 1u);
    EXPECT_FALSE(m.GetGoods(eBagType::Item).empty());
    EXPECT_EQ(m.SortHero({2, 1}).front(), 1);
    // Warnings count as well as errors. The first captured text goes into the failure message, and
    // the empty case is handled first because Texts()[0] needs at least one entry.
    EXPECT_EQ(log.CountAtLeast(Engine::LogLevel::Warning), 0u) << (log.Texts().empty() ? "" : log.Texts()[0]);
}

}  // namespace
}  // namespace Velmora::Test
