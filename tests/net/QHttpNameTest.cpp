/*
 * Checks the relative paths of HTTP requests and the shortened addresses meant for the log.
 * Edition, version and gift code salt come from the shared NetSettings, so the tests that set them
 * use a fixture that resets it. Typed text is percent-encoded into one segment, and a gift code
 * path ends in an MD5 signature.
 */
#include <gtest/gtest.h>

#include "net/NetSettings.h"
#include "net/QHttpName.h"
#include "net/QMD5Help.h"

namespace Velmora {
namespace {

class QHttpNameTest : public ::testing::Test {
protected:
    void SetUp() override { NetSettings::Reset(); }
    void TearDown() override { NetSettings::Reset(); }
    // Both hooks copy their value, so they stay valid after this call returns.
    void Edition(std::string name, std::optional<std::pair<int, int>> version) {
        NetSettings::Get().gameType = [name] { return name; };
        NetSettings::Get().versionInfo = [version] { return version; };
    }
};

TEST_F(QHttpNameTest, ServerListPathByEditionAndVersion) {
    struct Case {
        std::string edition;
        std::optional<std::pair<int, int>> version;
        std::string path;
    };
    // The version is written as major.minor without padding. "Inside" and "Local" leave it out,
    // "Dev" without a version falls back to 0.01, and two Android editions share one segment.
    const Case cases[] = {
        {"ZhengShi", std::pair{3, 12}, "getServerList/test2/3.12"},
        {"Inside", std::pair{3, 12}, "getServerList"},
        {"Local", std::nullopt, "getServerList"},
        {"Dev", std::nullopt, "getServerList/develop/0.01"},
        {"AndroidChannel", std::pair{1, 5}, "getServerList/androidChannel2/1.5"},
        {"RezUda", std::pair{2, 0}, "getServerList/androidChannel2/2.0"},
        {"XianFeng", std::pair{1, 1}, "getServerList/xianfeng/1.1"},
        {"PingCe", std::pair{1, 1}, "getServerList/pingce/1.1"},
        {"Version", std::pair{4, 2}, "getServerList/4.2"},
    };
    for (const auto& c : cases) {
        Edition(c.edition, c.version);
        EXPECT_EQ(QHttpName::GetServerInfo(), c.path) << c.edition;
    }
}

TEST_F(QHttpNameTest, TypedSegmentsStayOneSegment) {
    // Letters and ~ . _ - stay as they are; the percent sign is itself encoded. Other characters
    // are written byte by byte from their UTF-8 form, so one Chinese character becomes three
    // escapes.
    EXPECT_EQ(QHttpName::PercentEncode("a/b c?#%~._-"), "a%2Fb%20c%3F%23%25~._-");
    EXPECT_EQ(QHttpName::PercentEncode("好"), "%E5%A5%BD");
    EXPECT_EQ(QHttpName::SetReviewPath("p7", "李 白", 1001, 5002, 4, "great/fine"),
              "setReview/p7/%E6%9D%8E%20%E7%99%BD/1001/5002/4/great%2Ffine");
    EXPECT_EQ(QHttpName::GetReviewsPath("p7", 2, 1001, 0, 3), "getReviews/p7/2/1001/0/3");
    EXPECT_EQ(QHttpName::CheckLikeReviewPath("p7", 9, 1, 2), "checkLikeReview/p7/9/1/2");
    EXPECT_EQ(QHttpName::LikeReviewPath("p7", 9, 1, 2), "likeReview/p7/9/1/2");
    EXPECT_EQ(QHttpName::AnnouncementPath(12), "getAnnouncement/12");
}

TEST_F(QHttpNameTest, GiftCodeSignatureCoversTheCodeAsTyped) {
    NetSettings::Get().giftCodeSalt = "gSalt9";
    std::string path = QHttpName::RedeemCDKeyPath(3, "p77", "AB/C D");
    // The signed text is server, player, raw code and salt joined without separators. The path
    // carries the encoded code, so signing that form would give a different digest.
    std::string sig = QMD5Help::getMd5Hash("3p77AB/C DgSalt9");
    EXPECT_EQ(path, "redeemCDKey/3/p77/AB%2FC%20D/" + sig);
}

TEST(QHttpNameAddressTest, AddressForLogDropsQueryCodeAndSignature) {
    EXPECT_EQ(QHttpName::AddressForLog("http://h:1/getReviews/p/1/2/3/4?k=v"), "http://h:1/getReviews/p/1/2/3/4");
    // Two segments after the name are kept and the rest is dropped; an address with fewer, as in
    // the next check, stays whole.
    EXPECT_EQ(QHttpName::AddressForLog("http://h:1/redeemCDKey/3/p77/CODE/abcdef"), "http://h:1/redeemCDKey/3/p77");
    EXPECT_EQ(QHttpName::AddressForLog("http://h:1/redeemCDKey/3"), "http://h:1/redeemCDKey/3");
    EXPECT_EQ(QHttpName::AddressForLog("http://h:1/ADPlay#frag"), "http://h:1/ADPlay");
    // An empty or slash-less base address redacts the same way.
    EXPECT_EQ(QHttpName::AddressForLog("redeemCDKey/3/p77/CODE/abcdef"), "redeemCDKey/3/p77");
    EXPECT_EQ(QHttpName::AddressForLog("http://h:1redeemCDKey/3/p77/CODE/abcdef"), "http://h:1redeemCDKey/3/p77");
}

}  // namespace
}  // namespace Velmora
