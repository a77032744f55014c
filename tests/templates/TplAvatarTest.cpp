/*
 * Exercises the avatar tables on small hand-written JSON, covering star properties, asset names,
 * links that alter cards and skills, description texts, and the making and upgrade tables. Hooks
 * stand in for the game around the tables and return strings or numbers that reveal which call was
 * made with which arguments. The inherited fixture resets registry and hooks around each test, so
 * hooks that capture a test's locals do not outlast it by more than the teardown.
 */
#include "templates/TplAvatar.h"

#include <set>

#include "TplFixtures.h"

namespace Velmora {
namespace {

class TplAvatarTest : public Test::SideTplFixture {
protected:
    // Avatars 1 and 2 share hero 12 and avatar 3 belongs to hero 33. Links 7, 8 and 9 are each
    // used by one avatar; 10 to 13 belong to none and are reached only by id.
    void LoadAvatars() {
        Load({{"avatar", R"([
            {"id":1,"name":"A","heroId":12,"type":3,"linkType":"x","quality":3,"body":305,"face":"f0_2",
             "property":[[1,100],[3,10]],"propertyUp":[[1,20],[1,5]],"link":[7,0]},
            {"id":2,"name":"B","heroId":12,"type":4,"quality":2,"body":101,"face":"ab","link":[8]},
            {"id":3,"name":"C","heroId":33,"type":2,"quality":2,"body":202,"face":"f1_5","link":[9]}])"},
              {"avatar_link", R"([
            {"id":7,"type":1,"property":[[3,20],[4,15]]},
            {"id":8,"type":3,"cardId":5,"newCardId":8,"newSeniorCardId":0},
            {"id":9,"type":4,"skillId":300,"seniorSkillId":301},
            {"id":10,"type":5,"skillId":400,"seniorSkillId":0},
            {"id":11,"type":2},
            {"id":12,"type":9},
            {"id":13,"type":3,"cardId":5,"newCardId":8,"newSeniorCardId":18}])"}});
    }
};

TEST_F(TplAvatarTest, StarPropertiesAndLinks) {
    LoadAvatars();
    auto a = TplAvatar::GetTpl(1);
    ASSERT_TRUE(a);
    auto props = a->GetStarProperty(5);
    // Property 1 has two growth entries, and both count: 100 + 2 * (20 + 5) = 150 at star 5,
    // against the plain 100 at star 3.
    EXPECT_EQ(props[1], 150);
    EXPECT_EQ(props[3], 10);
    EXPECT_EQ(a->GetStarProperty(3)[1], 100);
    ASSERT_TRUE(a->GetAvatarLinks(0));
    EXPECT_EQ(a->GetAvatarLinks(0)->id, 7);
    // Slot 1 holds 0, slot 2 lies past the end and -1 before the start; each gives null.
    EXPECT_FALSE(a->GetAvatarLinks(1));
    EXPECT_FALSE(a->GetAvatarLinks(2));
    EXPECT_FALSE(a->GetAvatarLinks(-1));
    EXPECT_EQ(a->itemId(), 40001);
}

TEST_F(TplAvatarTest, FigureAssetsAndIcons) {
    // Wrapping looked-up text in angle brackets shows which strings passed through the text hook,
    // as in "<A>" below.
    TplHooks().GetText = [](std::string_view t) { return "<" + std::string(t) + ">"; };
    LoadAvatars();
    auto a = TplAvatar::GetTpl(1);
    // Body 305 gives body type 3 and face "f0_2" gives face id 2; together they form the face name
    // "l3_2", and the default face swaps the 2 for 0.
    EXPECT_EQ(a->GetBodyType(), 3);
    EXPECT_EQ(a->GetFaceId(), 2);
    EXPECT_EQ(a->GetSpineName(), "hun3");
    EXPECT_EQ(a->GetABName(), "avatars/spine/hun3");
    EXPECT_EQ(a->GetAssetName(), "hun3_SkeletonData");
    EXPECT_EQ(a->GetTextureAbName(), "avatars/pic/hun3");
    EXPECT_EQ(a->GetTextureName("head"), "305_head");
    EXPECT_EQ(a->GetFaceName(), "l3_2");
    EXPECT_EQ(a->GetDefaultFaceName(), "l3_0");
    EXPECT_EQ(a->GetIcon(), (SpriteRef{AvatarAB::UnlessLoginSpriteAvatar, "305"}));
    EXPECT_EQ(a->GetFaceIcon(), (SpriteRef{AvatarAB::UnlessLoginSpriteAvatar, "f0_2"}));
    EXPECT_EQ(a->GetFaceIconBig(), (SpriteRef{AvatarAB::UnlessLoginSpriteAvatarBighead, "f0_2"}));
    EXPECT_EQ(a->GetGoodName(), "<A>");
    EXPECT_EQ(a->GetGoodNum(), "1");
    EXPECT_EQ(a->GetBgIndex(), 3);

    Engine::LogCapture log;
    // The face "ab" holds no id, so it falls back to 0 and logs an error; body 101 still supplies
    // type 1, giving "l1_0". The count is a minimum because both calls may log.
    auto shortFace = TplAvatar::GetTpl(2);
    EXPECT_EQ(shortFace->GetFaceId(), 0);
    EXPECT_EQ(shortFace->GetFaceName(), "l1_0");
    EXPECT_GE(log.Count(Engine::LogLevel::Error), 1u);
}

TEST_F(TplAvatarTest, HeroAvatarLists) {
    LoadAvatars();
    auto rows = TplAvatar::GetHeroAvatarPreview(12);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1]->id, 2);
    // Hero 12 has avatars of types 3 and 4 and the result is 3; a hero without avatars gets 1.
    EXPECT_EQ(TplAvatar::GetHeroAvatarType(12), 3);
    EXPECT_EQ(TplAvatar::GetHeroAvatarType(99), 1);
    EXPECT_EQ(TplAvatar::GetTplAvatars(33).size(), 1u);
    EXPECT_EQ(TplAvatar::GetAvatarExample(12)->id, 1);
    EXPECT_EQ(TplAvatar::GetAvatarExample(4033)->id, 3);  // awakened form: its base hero's rows
    EXPECT_FALSE(TplAvatar::GetAvatarExample(34));
}

TEST_F(TplAvatarTest, LinkCardsAndSkills) {
    bool skin = false;
    // Captured by reference, so flipping skin later in the test switches the hero between normal
    // and awakened without reinstalling the hook.
    TplSideHooks().HeroCurIsJueXingSkin = [&](int) { return skin; };
    TplSideHooks().HeroConfigDoubleSkill = [](int) { return 555; };
    LoadAvatars();
    auto swap = TplAvatarLink::GetTpl(8);
    std::vector<int> deck{5, 9, 5};
    swap->ChangeCard(deck, 12);
    // Only the first matching card is swapped: the second 5 stays.
    EXPECT_EQ(deck, (std::vector<int>{8, 9, 5}));
    skin = true;
    EXPECT_EQ(swap->GetCardId(12), 8);  // newSeniorCardId 0
    EXPECT_EQ(TplAvatarLink::GetTpl(13)->GetCardId(12), 18);
    auto enhance = TplAvatarLink::GetTpl(9);
    // Skill links differ from card links here: with the awakened skin on, a seniorSkillId of 0 is
    // returned as it is, while a newSeniorCardId of 0 falls back to newCardId.
    EXPECT_EQ(enhance->GetSkillId(12), 301);
    EXPECT_EQ(TplAvatarLink::GetTpl(10)->GetSkillId(12), 0);  // seniorSkillId whatever its value
    // The last argument picks the source for a strengthening link: true takes the hook's 555,
    // false the link's own skill. A card link hands back the skill it was given.
    EXPECT_EQ(enhance->ChangeSkill(1, 12, true), 555);
    EXPECT_EQ(enhance->ChangeSkill(1, 12, false), 301);
    EXPECT_EQ(swap->ChangeSkill(1, 12, true), 1);
    // GetNewSkill answers only for type 5 links: 0 with the awakened skin on, 400 once it is off.
    // The type 4 link returns the passed skill 1.
    EXPECT_EQ(TplAvatarLink::GetTpl(10)->GetNewSkill(1, 12), 0);
    EXPECT_EQ(enhance->GetNewSkill(1, 12), 1);
    skin = false;
    EXPECT_EQ(TplAvatarLink::GetTpl(10)->GetNewSkill(1, 12), 400);

    auto attr = TplAvatarLink::GetTpl(7);
    EXPECT_EQ(attr->GetProp(3), 20);
    EXPECT_EQ(attr->GetProp(1), 0);
    // A link that is not a property link reports 0, just like a property the link does not hold.
    EXPECT_EQ(swap->GetProp(3), 0);
    EXPECT_TRUE(TplAvatarLink::GetTpl(11)->IsCardLevelUp());
}

TEST_F(TplAvatarTest, LinkDescriptions) {
    TplHooks().GetText = [](std::string_view t) { return "<" + std::string(t) + ">"; };
    auto& h = TplSideHooks();
    h.CardName = [](int id) { return "c" + std::to_string(id); };
    // The fakes write their arguments into the result, so "s300/1/0" reads as skill 300, level 1,
    // awakening 0.
    h.SkillDescHaveCd = [](int s, int lv, int aw) {
        return "s" + std::to_string(s) + "/" + std::to_string(lv) + "/" + std::to_string(aw);
    };
    h.HeroPreviewSkillDesc = [](int hero, int link) { return "p" + std::to_string(hero) + "/" + std::to_string(link); };
    std::set<int> owned;
    h.HaveHero = [&](int hero) { return owned.count(hero) != 0; };
    LoadAvatars();

    const std::string orange = "#C14A00FF";
    // Each property ends with a space, including the last, so the trailing space belongs to the
    // expected text.
    EXPECT_EQ(TplAvatarLink::GetTpl(7)->GetDescription(), "<攻击>+20 <防御>+15 ");
    EXPECT_EQ(TplAvatarLink::GetTpl(11)->GetDescription(), "<专属卡等级提升>");
    EXPECT_EQ(TplAvatarLink::GetTpl(8)->GetDescription(),
              "<初始卡组:一张><color=" + orange + ">c5</color><变为><color=" + orange + ">c8</color>");
    EXPECT_EQ(TplAvatarLink::GetTpl(9)->GetDescription(), "<强化初始技能:>s300/1/0");  // owner not held
    // Avatar 3 ties link 9 to hero 33. Once that hero is owned, the text comes from the hero
    // preview hook instead of the plain skill text.
    owned.insert(33);
    EXPECT_EQ(TplAvatarLink::GetTpl(9)->GetDescription(), "<强化初始技能:>p33/9");
    EXPECT_FALSE(TplAvatarLink::GetTpl(10)->GetHeroBelong());  // no avatar names link 10
    EXPECT_EQ(TplAvatarLink::GetTpl(10)->GetDescription(), "<增加新技能:>s400/1/0");
    EXPECT_EQ(TplAvatarLink::GetTpl(12)->GetDescription(), "");

    EXPECT_EQ(TplAvatarLink::GetTpl(9)->GetDescriptionSimple(), "<强化初始技能>");
    EXPECT_EQ(TplAvatarLink::GetTpl(10)->GetDescriptionSimple(), "<增加新技能>");
    EXPECT_EQ(TplAvatarLink::GetTpl(7)->GetDescriptionSimple(), "<攻击>+20 <防御>+15 ");
    // The info form shortens a strengthening link but keeps the full skill text for a new-skill
    // link; the simple form above shortens both.
    EXPECT_EQ(TplAvatarLink::GetTpl(9)->GetDescriptionInInfo(), "<强化初始技能>");
    EXPECT_EQ(TplAvatarLink::GetTpl(10)->GetDescriptionInInfo(), "<增加新技能:>s400/1/0");
    EXPECT_EQ(TplAvatarLink::GetTpl(12)->GetDescriptionInInfo(), "");
}

TEST_F(TplAvatarTest, MakingMaterialsAndUpgrade) {
    Load({{"avatar_make", R"([{"id":1,"quality":2,"heroQuality":1,"prob1":10,"time":30,"price":5},
                             {"id":2,"quality":3,"heroQuality":1},{"id":3,"quality":2,"heroQuality":2}])"},
          {"avatar_material", R"([{"id":0,"material1":[1]},{"id":3,"avatarType":3,"material2":[70],"material5":[77]}])"},
          {"avatar_upgrade", R"([{"id":2,"price":300},{"id":1,"price":200}])"}});
    // Rows 1 and 3 both have quality 2, and the earlier one is returned.
    EXPECT_EQ(TplAvatarMake::GetTplByQuality(2)->id, 1);
    EXPECT_EQ(TplAvatarMake::GetTplByQualityAndHeroQuality(2, 2)->id, 3);
    EXPECT_FALSE(TplAvatarMake::GetTplByQualityAndHeroQuality(4, 1));
    EXPECT_EQ(TplAvatarMake::GetTplByHeroQuality(1).size(), 2u);
    EXPECT_TRUE(TplAvatarMake::GetTplByHeroQuality(3).empty());

    auto m = TplAvatarMaterial::GetData(3);
    ASSERT_TRUE(m);
    EXPECT_TRUE(m->haveMaterial(77));  // only in material5
    EXPECT_FALSE(m->haveMaterial(1));
    EXPECT_EQ(m->getMaterial(2), (std::vector<int>{70}));
    EXPECT_TRUE(m->getMaterial(1).empty());
    // Capture starts here so that the count covers the out-of-range request alone: slots run from
    // 1 to 5, and 6 gives an empty list with a single error.
    Engine::LogCapture log;
    EXPECT_TRUE(m->getMaterial(6).empty());
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1u);

    // Asking for level n reads the row with id n - 1: 3 finds row 2 at 300, 2 finds row 1 at 200,
    // and 5 finds nothing because row 4 is absent. The rows are listed in reverse, so a lookup by
    // position would fail.
    EXPECT_EQ(TplAvatarUpgrade::GetData(3)->price, 300);
    EXPECT_EQ(TplAvatarUpgrade::GetData(2)->price, 200);
    EXPECT_FALSE(TplAvatarUpgrade::GetData(5));
}

}  // namespace
}  // namespace Velmora
