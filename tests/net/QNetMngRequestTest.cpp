// Requests as they are built: decoded here with zlib and base64 directly, not through the layer.
#include <gtest/gtest.h>

#include "net/QNetInfo.h"
#include "net/QNetName.h"
#include "NetTestKit.h"

namespace Velmora::Test {
namespace {

using json = nlohmann::ordered_json;

// Length field, signature and JSON of a frame the client built.
struct Built {
    // Read from the two leading bytes; it counts the payload without those two bytes.
    size_t lengthField = 0;
    std::string signature;
    std::string json;
};

// Uses EXPECT because ASSERT needs a function that returns void. A frame too short for its length
// field gives an empty Built, so the caller's comparisons fail instead of reading past the end.
Built DecodeFrame(const std::vector<uint8_t>& frame) {
    Built b;
    EXPECT_GE(frame.size(), 2u);
    if (frame.size() < 2) return b;
    // Low byte first: bytes 0x2C 0x01 give 0x2C + 0x100 = 300.
    b.lengthField = frame[0] | (size_t(frame[1]) << 8);
    std::string payload(frame.begin() + 2, frame.end());
    EXPECT_EQ(b.lengthField, payload.size());
    auto d = Wire::DecodeRequestPayload(payload);
    EXPECT_TRUE(d.ok) << d.error;
    b.signature = d.signature;
    b.json = d.json;
    return b;
}

// Adds no connection, since a frame is built and returned even without one. Tests that look at
// what the server received connect themselves.
class QNetMngRequestTest : public NetFixture {};

TEST_F(QNetMngRequestTest, FrameHoldsTheSaltedSignatureAndTheCompactJson) {
    json body = json::object();
    body["HeroId"] = 1001;
    body["Name"] = "李白";
    // A null member must stay in the body as null, not be left out.
    body["Extra"] = nullptr;
    auto frame = net().RequireInfo(QNetName::Require::UpgradeHeroStarReq, body, false);
    Built b = DecodeFrame(frame);
    EXPECT_EQ(b.json, "{\"UpgradeHeroStarReq\":{\"HeroId\":1001,\"Name\":\"李白\",\"Extra\":null}}");
    // The signature is the MD5 of the JSON followed by the salt, so changing a single byte of the
    // JSON, even spacing or property order, changes it.
    EXPECT_EQ(b.signature, Wire::Md5Hex(b.json + kTestSalt));
    EXPECT_EQ(b.signature.size(), 32u);
}

TEST_F(QNetMngRequestTest, BodiesAreWrittenInDeclarationOrInsertionOrder) {
    struct Case {
        std::vector<uint8_t> frame;
        std::string json;
    };
    // The frames are built while this array is filled. Zeta, Alpha, Mid would come out as Alpha,
    // Mid, Zeta from a sorted map, and a null json() body must be written as {}, not null.
    const Case cases[] = {
        {net().RequireInfo(QNetName::Require::GetServerTimeReq, false), "{\"GetServerTimeReq\":{}}"},
        {net().RequireInfo("SetNameReq", json(), false), "{\"SetNameReq\":{}}"},
        {net().RequireInfoByDic("ShopBuyReq", {{"Zeta", 1}, {"Alpha", "x"}, {"Mid", true}}, false),
         "{\"ShopBuyReq\":{\"Zeta\":1,\"Alpha\":\"x\",\"Mid\":true}}"},
        {net().RequireInfo(QNetName::Require::CreatePlayReq, json::object(), false), "{\"CreatePlayerReq\":{}}"},
        {net().RequreInfoLua(QNetInfo("SetTeamReq").Add("Team", 3).Add("Heroes", json::array({1, 2})).GetInfo().dump(),
                             false),
         "{\"SetTeamReq\":{\"Team\":3,\"Heroes\":[1,2]}}"},
    };
    for (const auto& c : cases) EXPECT_EQ(DecodeFrame(c.frame).json, c.json);
}

TEST_F(QNetMngRequestTest, PlayerIdIsTheLastBodyPropertyOnceLoggedIn) {
    struct Case {
        std::string id, text, expected;
    };
    // The first case has an empty body, so the id goes in without a comma; the second needs one
    // after Name.
    const Case cases[] = {
        {"p77", "{\"LogoutReq\":{}}", "{\"LogoutReq\":{\"PlayerId\":\"p77\"}}"},
        {"p77", "{\"SetNameReq\":{\"Name\":\"a\"}}", "{\"SetNameReq\":{\"Name\":\"a\",\"PlayerId\":\"p77\"}}"},
        // The id is a JSON string, escaped, whatever it holds.
        {"a\"b\\c", "{\"LogoutReq\":{}}", "{\"LogoutReq\":{\"PlayerId\":\"a\\\"b\\\\c\"}}"},
    };
    for (const auto& c : cases) {
        LogIn(c.id);
        Built b = DecodeFrame(net().RequreInfoLua(c.text, false));
        EXPECT_EQ(b.json, c.expected);
        EXPECT_EQ(b.signature, Wire::Md5Hex(c.expected + kTestSalt));
        // Parsing the text back shows that the escapes restore the id: a"b\c is written with two
        // extra backslashes and reads back as the same five characters.
        auto parsed = json::parse(b.json);
        EXPECT_EQ(std::prev(parsed.begin().value().end()).key(), "PlayerId");
        EXPECT_EQ(std::prev(parsed.begin().value().end()).value(), c.id);
    }
}

TEST_F(QNetMngRequestTest, BeforeLoginNoPlayerIdIsAdded) {
    // An empty optional stands for not logged in, and the text then goes out unchanged.
    NetSettings::Get().playerId = []() -> std::optional<std::string> { return std::nullopt; };
    EXPECT_EQ(DecodeFrame(net().RequreInfoLua("{\"LoginReq\":{\"Account\":\"u\"}}", false)).json,
              "{\"LoginReq\":{\"Account\":\"u\"}}");
}

TEST_F(QNetMngRequestTest, ATextThatDoesNotCloseBodyAndObjectIsRefusedAfterLogin) {
    LogIn("p1");
    // The first text is valid JSON but is refused for the space between its last two braces, so a
    // script's text has to end in }} exactly. The overlay is asked for each time and must not stay
    // up, as no reply will come to hide it.
    for (const char* bad : {"{\"LogoutReq\":{} }", "{\"LogoutReq\":1}", "}", ""}) {
        log.Clear();
        EXPECT_TRUE(net().RequreInfoLua(bad, true).empty()) << bad;
        EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "request refused")) << bad;
        EXPECT_FALSE(QWaitSerUIMng::Instance().IsShown());
    }
}

TEST_F(QNetMngRequestTest, APayloadTooLongForOneFrameIsRefusedAndNothingIsSent) {
    ASSERT_TRUE(ConnectAndDeliver());
    // Random-looking text does not compress, so the payload exceeds 65535 bytes.
    std::string noise;
    // A fixed start value gives the same text on each run, so the size does not vary.
    uint32_t x = 12345;
    // One of 26 letters carries about 4.7 bits, so 120000 of them need about 120000 * 4.7 / 8 =
    // 70500 bytes even when packed perfectly, more than the two-byte length field can express.
    for (int i = 0; i < 120000; ++i) {
        x = x * 1103515245u + 12345u;
        noise.push_back(static_cast<char>('a' + (x >> 16) % 26));
    }
    json body = json::object();
    body["Text"] = noise;
    EXPECT_TRUE(net().RequireInfo("SetReviewReq", body, true).empty());
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "does not fit one frame"));
    EXPECT_FALSE(QWaitSerUIMng::Instance().IsShown());

    // The stream stays in step: the next request arrives whole.
    net().RequireInfo(QNetName::Require::GetServerTimeReq, false);
    // The first request the server sees is the second one made, with no bad frame, so not even
    // part of the refused one was written.
    ASSERT_TRUE(server.WaitForRequests(1));
    EXPECT_EQ(server.Requests().at(0).name, "GetServerTimeReq");
    EXPECT_EQ(server.BadFrames(), 0u);
}

TEST_F(QNetMngRequestTest, WithoutASocketTheFrameIsReturnedAndTheOverlayHiddenAgain) {
    // No connection is made in this test. The caller still gets the whole frame, and only the
    // sending is given up, with a warning.
    auto frame = net().RequireInfo(QNetName::Require::GetTaskReq, true);
    EXPECT_FALSE(frame.empty());
    EXPECT_EQ(DecodeFrame(frame).json, "{\"GetTaskReq\":{}}");
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "no connection"));
    EXPECT_FALSE(QWaitSerUIMng::Instance().IsShown());
}

TEST_F(QNetMngRequestTest, RequestBodiesAreNotLogged) {
    ASSERT_TRUE(ConnectAndDeliver());
    json body = json::object();
    body["Account"] = "secret-account";
    body["Token"] = "secret-token";
    net().RequireInfo(QNetName::Require::LoginReq, body, true);
    net().RequireInfo(QNetName::Require::RefreshPlayerReq, body, true);
    // Waiting until both requests have arrived makes sure the sending path has run before its log
    // lines are searched.
    ASSERT_TRUE(server.WaitForRequests(2));
    for (const auto& line : log.Texts()) EXPECT_EQ(line.find("secret"), std::string::npos) << line;
}

}  // namespace
}  // namespace Velmora::Test
