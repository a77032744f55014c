/*
 * Checks shop, top-up, gift pack and VIP tables, with most of the weight on values that depend on
 * the region. The fixture installs a Region hook that reads its own member, so a test changes
 * region by assigning that member and then asks the same row again. The remaining tests cover text
 * filling, lookups by columns other than the id, and copies that must not reach back into the
 * loaded table.
 */
#include "templates/TplCommerce.h"

#include "TplFixtures.h"

namespace Velmora {
namespace {

class TplCommerceTest : public Test::SideTplFixture {
protected:
    void SetUp() override {
        // The base set-up runs first, so this hook is installed on top of whatever it prepares.
        SideTplFixture::SetUp();
        // The lambda captures this and reads region at call time, so later assignments take
        // effect. It must not be called once the fixture is gone.
        TplSideHooks().Region = [this] { return region; };
    }
    eRegionType region = eRegionType::CN;
};

TEST_F(TplCommerceTest, PriceTagPerRegion) {
    const std::pair<eRegionType, const char*> cases[] = {
        {eRegionType::CN, "¥"}, {eRegionType::TW, "$"}, {eRegionType::SG, "$"}, {eRegionType::JP, "¥"}};
    for (auto [r, tag] : cases) {
        region = r;
        EXPECT_EQ(TplTopup::GetPriceTag(), tag) << static_cast<int>(r);
    }
}

TEST_F(TplCommerceTest, TopupRegionColumnsAndYuanbao) {
    Load({{"topup", R"([{"id":1,"name":"n","price":6,"diamond":65,"extra":5,"productId":11,
                        "nameSG":"nsg","priceSG":0.99,"diamondSG":300,"extraSG":7,"productIdSG":21}])"},
          {"first_topup", R"([{"id":1,"amount":6.5,"rewards":[[1,10]],"extras":[]}])"}});
    auto row = TplTopup::GetTpl(1);
    ASSERT_TRUE(row);
    // CN, TW and JP read the plain columns; SG has its own set.
    for (eRegionType r : {eRegionType::CN, eRegionType::TW, eRegionType::JP}) {
        region = r;
        EXPECT_EQ(row->GetName(), "n");
        EXPECT_EQ(row->GetPrice(), 6.0f);  // TW reads the plain price although its tag is "$"
        EXPECT_EQ(row->GetExtra(), 5);
        EXPECT_EQ(row->GetProductId(), 11);
        EXPECT_EQ(row->GetYuanbao(), 6);
    }
    region = eRegionType::SG;
    EXPECT_EQ(row->GetName(), "nsg");
    EXPECT_EQ(row->GetPrice(), 0.99f);
    EXPECT_EQ(row->GetDiamond(), 300);
    EXPECT_EQ(row->GetExtra(), 7);
    EXPECT_EQ(row->GetProductId(), 21);
    // Both results fit the region's diamonds divided by ten with the rest cut off: 300 gives 30,
    // and 65 above gives 6.
    EXPECT_EQ(row->GetYuanbao(), 30);

    auto gift = TplFirstTopup::GetDataById(1);
    ASSERT_TRUE(gift);
    EXPECT_EQ(gift->amount, 6.5f);
    EXPECT_EQ(gift->rewards, (std::vector<std::vector<int>>{{1, 10}}));
    EXPECT_TRUE(gift->extras.empty());
}

TEST_F(TplCommerceTest, GiftPackYuanbao) {
    Load({{"giftpack", R"([{"id":1,"price":4.99,"priceSG":4.99,"productId":3,"productIdSG":4},
                          {"id":2,"price":6.5,"priceSG":1.2,"items":[[1,2],[3,4]]}])"}});
    struct Case {
        int id;
        eRegionType region;
        int yuanbao;
    };
    // TW and SG round the price up and multiply by 6: 4.99 becomes 5 and gives 30, 6.5 becomes 7
    // and gives 42, 1.2 becomes 2 and gives 12. CN and JP just cut the fraction, so 4.99 gives 4.
    // SG starts from priceSG, TW from the plain price.
    const Case cases[] = {{1, eRegionType::TW, 30}, {1, eRegionType::SG, 30}, {1, eRegionType::CN, 4}, {1, eRegionType::JP, 4},
                          {2, eRegionType::CN, 6},  {2, eRegionType::SG, 12}, {2, eRegionType::TW, 42}};
    for (const auto& c : cases) {
        region = c.region;
        EXPECT_EQ(TplGiftPack::GetTpl(c.id)->GetYuanbao(), c.yuanbao) << c.id << " in " << static_cast<int>(c.region);
    }
    region = eRegionType::SG;
    EXPECT_EQ(TplGiftPack::GetTpl(1)->GetProductId(), 4);
    EXPECT_EQ(TplGiftPack::GetTpl(2)->GetPrice(), 1.2f);
    region = eRegionType::TW;
    EXPECT_EQ(TplGiftPack::GetTpl(1)->GetProductId(), 3);
    EXPECT_EQ(TplGiftPack::GetTpl(2)->items.size(), 2u);
}

TEST_F(TplCommerceTest, VipTexts) {
    Load({{"vip", R"([{"id":1,"level":0,"exp":0,"desc":"d0"},{"id":2,"level":1,"exp":10,"gift":[[1,5]]}])"},
          {"vip_exp", R"([{"id":3,"desc":"own [1] heroes, [1]","rate":0.5}])"}});
    auto vips = TplTool::GetTpls<TplVip>(eTplType::Vip);
    ASSERT_EQ(vips.size(), 2u);
    EXPECT_EQ(vips[0]->GetDesc1(), "d0");
    EXPECT_EQ(vips[0]->GetDesc2(), "");
    EXPECT_EQ(vips[1]->gift, (std::vector<std::vector<int>>{{1, 5}}));
    const std::string q = TplVip::GetNoLookDesc();
    // The full-width question mark takes three bytes in UTF-8, so the length is compared in bytes
    // and substr(0, 3) cuts out exactly one character.
    EXPECT_EQ(q.size(), 29u * std::string("？").size());
    EXPECT_EQ(q.substr(0, 3), "？");

    auto exp = TplTool::GetTpls<TplVipExp>(eTplType::VipExp).at(0);
    // 7 * 0.5 = 3.5 is cut to 3.
    EXPECT_EQ(exp->GetNum(7), 3);
    EXPECT_EQ(exp->GetNum(0), 0);
    // Each "[1]" is filled with the argument itself, not with GetNum, which would give 2.
    EXPECT_EQ(exp->GetDesc(4), "own <color=#CC7C00FF>4</color> heroes, <color=#CC7C00FF>4</color>");
}

TEST_F(TplCommerceTest, StoresAndExchange) {
    Load({{"store_skin", R"([{"id":1,"itemId":1205,"price":300},{"id":2,"itemId":1205,"price":9}])"},
          {"store_special", R"([{"id":1,"name":"s","icon":60,"num":2,"priceType":1,"price":50,"items":[1,300]}])"},
          {"store_challenge", R"([{"id":1,"itemId":7,"num":2,"price":30}])"},
          {"shop_exchange", R"([{"id":1,"origin":3,"dest":4,"originNum":3,"destNum":2},
                               {"id":2,"origin":4,"dest":5,"originNum":1,"destNum":1},
                               {"id":3,"origin":5,"dest":4,"originNum":1,"destNum":1}])"},
          {"event_sevenday", R"([{"id":1,"reward1":[[1,10]],"reward2":[[2,1]]}])"}});
    // The key is itemId, not id: of the two rows for 1205 the first is returned, and 1 finds
    // nothing.
    auto skin = TplStoreSkin::GetTpl(1205);
    ASSERT_TRUE(skin);
    EXPECT_EQ(skin->price, 300);
    EXPECT_EQ(skin->GetIcon(), (SpriteRef{AB::DreamAndGameSpriteHeroFang, "1205"}));
    EXPECT_FALSE(TplStoreSkin::GetTpl(1));

    auto special = TplStoreSpecial::GetTpl(1);
    TplStoreSpecial copy(*special);
    // The copy owns its items, so doubling the amount changes neither the row already held nor the
    // one looked up again.
    copy.items[1] *= 2;
    EXPECT_EQ(copy.items[1], 600);
    EXPECT_EQ(special->items[1], 300);
    EXPECT_EQ(TplStoreSpecial::GetTpl(1)->items[1], 300);

    EXPECT_EQ(TplTool::GetTpls<TplStoreChallenge>(eTplType::StoreChallenge).at(0)->price, 30);

    // Rows are selected by dest, so one target can have several sources; they keep table order.
    auto ex = TplShopExChange::GetTpl(4);
    ASSERT_EQ(ex.size(), 2u);
    EXPECT_EQ(ex[0]->id, 1);
    EXPECT_EQ(ex[1]->id, 3);
    EXPECT_TRUE(TplShopExChange::GetTpl(6).empty());
    // Both rows lead to dest 4, so the colour does not come from the target.
    EXPECT_EQ(ex[0]->GetQua(), eThreeQuationType::Blue);
    EXPECT_EQ(ex[1]->GetQua(), eThreeQuationType::Orange);
    // The results fit destNum / n * originNum with integer division first: 2 / 1 * 3 = 6, 2 / 2 *
    // 3 = 3, and 2 / 3 = 0 gives 0. An n of 0 cannot be divided by, so it logs an error and
    // returns 0.
    EXPECT_EQ(ex[0]->GetNum(1), 6);
    EXPECT_EQ(ex[0]->GetNum(2), 3);
    EXPECT_EQ(ex[0]->GetNum(3), 0);
    // Starts here so that the count covers just the call with 0.
    Engine::LogCapture log;
    EXPECT_EQ(ex[0]->GetNum(0), 0);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1u);

    ASSERT_TRUE(TplSevenDay::GetTpl(1));
    EXPECT_EQ(TplSevenDay::GetTpl(1)->reward2, (std::vector<std::vector<int>>{{2, 1}}));
    EXPECT_FALSE(TplSevenDay::GetTpl(8));
}

}  // namespace
}  // namespace Velmora
