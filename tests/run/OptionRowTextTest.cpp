// An event option row says what its option gives when the option brings no text of its own: the card's,
// the piece's, the food's or the item's name, else the text of its effect.
#include <gtest/gtest.h>

#include "engine/Object.h"
#include "engine/ui/UI.h"
#include "map/MapEquipGenMng.h"
#include "map/events/MapEventUICtr.h"
#include "RunFixture.h"

namespace Velmora::Test {
namespace {

class OptionRowTextTest : public RunFixture {
protected:
    void SetUp() override {
        RunFixture::SetUp();
        Load({{eTplType::CardInfo, R"([{"id":10,"name":"罗汉拳","type":1,"subType":11,"faction":101,"quality":2,"ap":1}])"},
              {eTplType::Item, R"([{"id":5001,"name":"铁盔"},{"id":8,"name":"干粮"},{"id":3001,"name":"入场券"}])"}});
        MapFoodGenMng::Instance().Init();
    }
};

TEST_F(OptionRowTextTest, ARowWithoutTextSaysWhatItsOptionGives) {
    using E = eMapEventEffectType;
    auto* go = Engine::GameObject::CreateUI("MapSelectItemUICtr");
    auto* row = go->AddComponent<MapSelectItemUICtr>();
    row->texDesc = Engine::GameObject::CreateUI("texDesc", go->transform())->AddComponent<Engine::Text>();
    struct Case {
        E type;
        int value;
        const char* own;
        const char* shown;
    };
    for (const Case& c : {Case{E::ConCard, 10, "", "罗汉拳"}, Case{E::AddEquip, 5001, "", "铁盔"},
                          Case{E::AddFood, 8, "", "干粮"}, Case{E::ruchangquan, 3001, "", "入场券"},
                          Case{E::UpgradeCardInfo, 0, "", "升级武学"}, Case{E::AddAtk, 3, "", "攻击+3"},
                          Case{E::CurHp, 20, "恢复20%气血", "恢复20%气血"}}) {
        auto option = std::make_shared<MapEventSelectData>();
        option->SetEffectType(c.type);
        option->EffectIdOrPower = c.value;
        option->SetTexDescInfo(c.own);
        row->ShowInfo(1, option, nullptr);
        EXPECT_EQ(row->texDesc->text(), c.shown) << static_cast<int>(c.type);
    }
}

}  // namespace
}  // namespace Velmora::Test
