/*
 * Checks the guide, teaching-battle, task, comment and achievement rows by loading small hand-made
 * files by name and asking the rows for their texts and lookups. Achievement texts take the most
 * setup. A row needs its type and count set before GetIndex and GetDesc mean anything, and the
 * ownership kinds also ask the side hooks for names, stars and possession at the time of the call.
 * Some achievements are built directly from a constructor and need no table at all.
 */
#include "templates/TplGuide.h"

#include "TplFixtures.h"

namespace Velmora {
namespace {

// The base registers only the side row classes, and it does so in SetUp, so a test just names its
// files.
class TplGuideTest : public Test::SideTplFixture {};

TEST_F(TplGuideTest, GuideStepsAndDialogs) {
    Load({{"tutorial", R"([{"id":1,"type":2,"path":"MainMenuUICtr/btn","keyId":1,"fightingEvent":[-1,3],
                          "imagePos":[10,20],"localpos":[],"waitTime":0.5},
                         {"id":2,"type":4,"dialogId":7}])"},
          {"tutorial_shandong", R"([{"id":10},{"id":11},{"id":12}])"},
          {"dialog", R"([{"id":7,"content":"hi","choice1":"go","result1":8,"choice2":"","result2":0}])"}});
    auto step = TplTutorial::GetTpl(1);
    ASSERT_TRUE(step);
    EXPECT_EQ(step->fightingEvent, (std::vector<int>{-1, 3}));
    // A filled array comes back as a value, while an empty array (localpos) and an absent column
    // (row 2's imagePos) both read as no position.
    EXPECT_EQ(step->GetImgPos(), (std::vector<int>{10, 20}));
    EXPECT_FALSE(step->GetLocalPos());
    EXPECT_FALSE(TplTutorial::GetTpl(2)->GetImgPos());
    EXPECT_EQ(step->waitTime, 0.5f);
    // The other guide kinds are walked; the main guide's lookup does not see them.
    EXPECT_FALSE(TplTutorial::GetTpl(10));
    // The file name and the kind name differ here: rows from tutorial_shandong are found under
    // Tutorial_GuMu.
    EXPECT_EQ(TplTutorial::GetStep(eTplType::Tutorial_GuMu, 11)->id, 11);
    EXPECT_FALSE(TplTutorial::GetStep(eTplType::Tutorial_GuMu, 13));
    // The last step is the highest id of that kind's rows, 12 here. A kind whose file was not
    // loaded answers 0 instead of failing.
    EXPECT_EQ(TplTutorial::GetLastStepId(eTplType::Tutorial_GuMu), 12);
    EXPECT_EQ(TplTutorial::GetLastStepId(eTplType::Tutorial_Shop), 0);

    auto line = TplTool::GetTpl<TplDialog>(eTplType::Dialog, 7);
    ASSERT_TRUE(line);
    EXPECT_EQ(line->result1, 8);
    EXPECT_TRUE(line->choice2.empty());
    EXPECT_EQ(line->result2, 0);
}

TEST_F(TplGuideTest, TeachingBattles) {
    Load({{"tutorial_event", R"([
        {"id":91,"dreamland":2,"heroId":[1,2],"cardType":3,"tips":"hit [twice] now","rewards":[[1,5]]},
        {"id":92,"dreamland":0,"cardType":7,"tips":""},
        {"id":93,"dreamland":2,"cardType":2},
        {"id":94,"dreamland":3,"cardType":4}])"}});
    // The constant resolves to row 91, the one row here with a bracketed tip. The brackets are
    // replaced by a colour tag around the word.
    auto b = TplTutorialEvent::GetTpl(TplTutorialEvent::BingHuoId);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->GetTips(), "hit <color=#59E800FF>twice</color> now");
    EXPECT_EQ(TplTutorialEvent::GetTpl(92)->GetTips(), "");
    EXPECT_TRUE(TplTutorialEvent::GetTpl(92)->IsExtraTeachLevel());
    EXPECT_FALSE(b->IsExtraTeachLevel());
    // Each entry is id, card level, card star. Both numbers follow from cardType: 3 gives level 1
    // star 1, 7 gives 0 and 1, 2 gives 0 and 3, 4 gives 1 and 3.
    const std::tuple<int, int, int> cards[] = {{91, 1, 1}, {92, 0, 1}, {93, 0, 3}, {94, 1, 3}};
    for (auto [id, level, star] : cards) {
        auto row = TplTutorialEvent::GetTpl(id);
        EXPECT_EQ(row->GetCardLevel(), level) << id;
        EXPECT_EQ(row->GetCardStar(), star) << id;
    }
    // The argument is matched against the dreamland column and not the id. Rows 91 and 93 come
    // back in file order, and a value no row has gives an empty list.
    auto list = TplTutorialEvent::GetTpls(2);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[1]->id, 93);
    EXPECT_TRUE(TplTutorialEvent::GetTpls(5).empty());
}

TEST_F(TplGuideTest, TasksNewcomerTasksAndComments) {
    Load({{"task", R"([{"id":1,"name":"t","number":3,"awards":20}])"},
          {"newbee_task", R"([{"id":5,"desc":"d","chapter":1,"section":2}])"},
          {"newbee_task_awards", R"([{"id":1,"chapter":1,"section":2,"awards":[[1,5]]},
                                    {"id":2,"chapter":1,"section":2,"seniorAwards":[[2,1]]}])"},
          {"bulletScreen", R"([{"id":1,"heroId":3,"comment":"a"},{"id":2,"heroId":4,"comment":"b"},
                              {"id":3,"heroId":3,"comment":"c"}])"}});
    EXPECT_EQ(TplTool::GetTpl<TplTask>(eTplType::Task, 1)->awards, 20);
    EXPECT_EQ(TplNewbee_task::GetTplById(5)->section, 2);
    // Rewards are looked up by chapter and section, unlike the tasks above, which go by id.
    EXPECT_EQ(TplNewbee_task_reward::GetTplById(1, 2)->id, 1);  // the first of two
    EXPECT_FALSE(TplNewbee_task_reward::GetTplById(2, 2));
    // Takes a list of hero ids and returns their comments in file order, so hero 3 gets rows 1 and
    // 3. No heroes means no comments.
    auto comments = TplBulletScreen::GetTplData({3});
    ASSERT_EQ(comments.size(), 2u);
    EXPECT_EQ(comments[1]->comment, "c");
    EXPECT_TRUE(TplBulletScreen::GetTplData({}).empty());
    EXPECT_EQ(comments[0]->GetTplName(), "bulletScreen");
}

TEST_F(TplGuideTest, AchievementCounting) {
    TplAchievement a(eAchieveType::TongJi, 9, "reach N", std::vector<int>{1, 2, 3});
    a.SetCount(0);
    EXPECT_EQ(a.GetIndex(), 0);
    // The index counts the targets already reached, so it runs one past the last entry once all
    // are done. GetDesc must accept that index, and a caller reading number directly must check it
    // first.
    a.SetCount(3);
    EXPECT_EQ(a.GetIndex(), 3);
    EXPECT_EQ(a.GetDesc(a.GetIndex()), "reach 3(3/3)");  // past the end: the last target
    // Built without targets, a hero achievement gets the five steps 1 to 5.
    TplAchievement built(eAchieveType::Hero, 12, "");
    EXPECT_EQ(built.number, (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(built.GetAchieveType(), eAchieveType::Hero);
    EXPECT_TRUE(built.name.empty());
}

TEST_F(TplGuideTest, StatisticsAchievementFromFile) {
    Load({{"achievement", R"([{"id":3,"name":"n","desc":"win N fights, N!","number":[10,50,100]},
                             {"id":4,"desc":"clear [1] twice","number":[2,9]},
                             {"id":5,"desc":"plain","number":[4]},
                             {"id":6,"desc":"x","number":[]}])"},
          {"achievement_awards", R"([{"id":1,"point":30,"awards":[1,100]}])"}});
    auto row = TplTool::GetTpl<TplAchievement>(eTplType::Achieve, 3);
    ASSERT_TRUE(row);
    // The file has no type column, so the type has to be set before the text is asked for; a row
    // left at None keeps its placeholders.
    row->SetType(eAchieveType::TongJi);
    row->SetCount(12);
    // A count of 12 has passed 10 but not 50, so the index is 1 and the text speaks of 50. Every N
    // in the description is replaced, not just the first.
    EXPECT_EQ(row->GetIndex(), 1);
    EXPECT_EQ(row->GetDesc(row->GetIndex()), "win 50 fights, 50!(12/50)");
    EXPECT_EQ(row->GetTplName(), "achievement");
    EXPECT_EQ(row->GetGoodName(), "n");
    EXPECT_EQ(row->GetGoodNum(), "");
    EXPECT_EQ(row->GetBgIndex(), 1);

    auto names = TplTool::GetTpl<TplAchievement>(eTplType::Achieve, 4);
    names->SetType(eAchieveType::Dreamland);
    names->SetCount(0);
    const std::string red = "#BC0303FF";
    // The target picks the difficulty name and the digit inside the brackets does not: target 2
    // gives this name although the text says [1].
    EXPECT_EQ(names->GetDesc(0), "clear <color=" + red + ">普通</color> twice(0/2)");
    // A target beyond the seven names uses the first.
    EXPECT_EQ(names->GetDesc(1), "clear <color=" + red + ">简单</color> twice(0/9)");

    auto plain = TplTool::GetTpl<TplAchievement>(eTplType::Achieve, 5);
    EXPECT_EQ(plain->GetDesc(0), "plain(0/4)");  // type None: desc unchanged

    // The capture starts only now, so the two errors counted below come from the empty target list
    // and the target 0, not from loading.
    Engine::LogCapture log;
    EXPECT_EQ(TplTool::GetTpl<TplAchievement>(eTplType::Achieve, 6)->GetDesc(0), "");
    TplAchievement zero(eAchieveType::TongJi, 1, "at [1]", std::vector<int>{0});
    EXPECT_EQ(zero.GetDesc(0), "at <color=" + red + "></color>(0/0)");
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 2u);

    auto award = TplTool::GetTpl<TplAchievementAwards>(eTplType::AchieveAward, 1);
    EXPECT_EQ(award->awards, (std::vector<int>{1, 100}));
    EXPECT_EQ(award->GetTplName(), "achievement_awards");
}

TEST_F(TplGuideTest, OwnershipAchievements) {
    auto& h = TplSideHooks();
    h.HeroConfigAlias = [](int) { return std::string("Hero"); };
    h.CardName = [](int) { return std::string("Card"); };
    h.WeaponName = [](int) { return std::string("Sword"); };
    h.CardMaxStar = [](int) { return 5; };
    // The hooks hold these by reference, so changing them between calls changes what the same
    // achievement says next.
    bool owned = false;
    std::optional<int> cardStar;
    h.HaveHero = [&](int) { return owned; };
    h.IsHaveWeapon = [&](int) { return owned; };
    h.OwnedCardStar = [&](int) { return cardStar; };
    // The angle brackets mark what went through the text lookup. Names and numbers must appear
    // without them.
    TplHooks().GetText = [](std::string_view t) { return "<" + std::string(t) + ">"; };
    const std::string g = "<color=#06742BFF>";

    TplAchievement hero(eAchieveType::Hero, 12, "");
    // A count of 2 has reached targets 1 and 2, so the index points at 3. Until the hero is owned
    // the text asks for owning it, and afterwards for reaching that star.
    hero.SetCount(2);
    EXPECT_EQ(hero.GetDesc(hero.GetIndex()), "<拥有>" + g + "Hero</color>(2/3)");
    owned = true;
    EXPECT_EQ(hero.GetDesc(hero.GetIndex()), g + "Hero</color><到达>3<星>(2/3)");

    TplAchievement weapon(eAchieveType::Weapon, 4, "");
    EXPECT_EQ(weapon.GetDesc(0), g + "Sword</color><到达>1<星>(0/1)");

    TplAchievement card(eAchieveType::Card, 101, "");
    EXPECT_EQ(card.GetDesc(0), "<拥有>" + g + "Card</color>(0/1)");
    cardStar = 2;
    // For an owned card the target follows its star and not the index: star 2 asks for 3 even
    // though index 0 stands for target 1.
    EXPECT_EQ(card.GetDesc(0), g + "Card</color><到达>3<星>(0/3)");
    cardStar = 5;
    EXPECT_EQ(card.GetDesc(4), g + "Card</color><到达>5<星>(0/5)");  // capped at the card's highest star

    TplAchievement mer(eAchieveType::HeroMeridians, 12, "");
    // The text names acupoints while the ratio keeps counting stages: stage 2 stands for 10 points
    // and stage 5 for 21. Index 9 is past the end and falls back on the last stage.
    EXPECT_EQ(mer.GetDesc(1), g + "Hero</color><打通经脉穴位>10<个>(0/2)");
    EXPECT_EQ(mer.GetDesc(9), g + "Hero</color><打通经脉穴位>21<个>(0/5)");
}

TEST_F(TplGuideTest, AchievementIcons) {
    // Several ids share a picture: 17 to 19 use that of 16, and 21 uses that of 20. Ids 16 and 22
    // have their own.
    const std::pair<int, const char*> cases[] = {{17, "achieve16"}, {18, "achieve16"}, {19, "achieve16"},
                                                 {21, "achieve20"}, {22, "achieve22"}, {16, "achieve16"}};
    for (auto [id, name] : cases) {
        TplAchievement a(eAchieveType::TongJi, id, "");
        EXPECT_EQ(a.GetIcon(), (SpriteRef{AB::GameSprite, name})) << id;
    }
}

}  // namespace
}  // namespace Velmora
