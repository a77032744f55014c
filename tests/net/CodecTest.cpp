/*
 * Checks the helpers that turn message text into wire bytes and back: MD5 digests, Base64 around
 * gzip, length-prefixed frames, JSON parsing and UTF-8 validation. Round trips are crossed with
 * the separate codec in Wire, so a mistake shared by an encoder and its own decoder still shows.
 * Bad input is expected to raise GZipError or MsgParseError, while empty text and a JSON null give
 * an empty optional.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "net/GZipHelper.h"
#include "net/MsgHepler.h"
#include "net/QMD5Help.h"
#include "support/LoopbackGameServer.h"

namespace Velmora {
namespace {
namespace W = Velmora::Test::Wire;

TEST(QMD5HelpTest, KnownDigestsAndCaseInsensitiveVerify) {
    EXPECT_EQ(QMD5Help::getMd5Hash(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(QMD5Help::getMd5Hash("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(QMD5Help::getMd5Hash("请稍候"), W::Md5Hex("请稍候"));
    EXPECT_TRUE(QMD5Help::verifyMd5Hash("abc", "900150983CD24FB0D6963F7D28E17F72"));
    EXPECT_FALSE(QMD5Help::verifyMd5Hash("abd", "900150983cd24fb0d6963f7d28e17f72"));
    // The first half of the right digest is not enough: the whole of it has to match.
    EXPECT_FALSE(QMD5Help::verifyMd5Hash("abc", "900150983cd24fb0"));
}

TEST(GZipHelperTest, RoundTripAgainstAnIndependentCodec) {
    const std::string texts[] = {"x", "{\"LoginRes\":{\"A\":1}}", "江湖的气息 " + std::string(5000, 'a')};
    for (const auto& t : texts) {
        std::string encoded = GZipHelper::EncodeGZipString(t);
        // The encoded text has to be one unbroken line, since Base64Decode rejects a newline.
        EXPECT_EQ(encoded.find('\n'), std::string::npos);
        // Each direction is checked through the other codec by the text that comes out. The
        // compressed bytes are not compared, because two gzip encoders may pack the same text
        // differently.
        EXPECT_EQ(W::Gunzip(W::Base64Decode(encoded)), t);
        EXPECT_EQ(GZipHelper::DecodeGZipString(W::Base64Encode(W::Gzip(t))), t);
    }
    EXPECT_EQ(GZipHelper::EncodeGZipString(""), "");
}

TEST(GZipHelperTest, Base64MatchesTheStandardAlphabetWithPadding) {
    struct Case {
        std::string raw, b64;
    };
    // The last pair reaches the end of the alphabet: the bits of FB FF split into 62, 63 and 60,
    // written as '+', '/' and '8', plus one pad.
    const Case cases[] = {{"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"\xfb\xff", "+/8="}};
    for (const auto& c : cases) {
        EXPECT_EQ(GZipHelper::Base64Encode(reinterpret_cast<const uint8_t*>(c.raw.data()), c.raw.size()), c.b64);
        auto back = GZipHelper::Base64Decode(c.b64);
        EXPECT_EQ(std::string(back.begin(), back.end()), c.raw);
    }
}

TEST(GZipHelperTest, Base64DecodesEveryLengthAndByteAnIndependentEncoderWrites) {
    // Every byte value, at every tail length (no padding, one, two), with the last group's own checks.
    std::string raw;
    // 151 is odd, so 256 steps in a row visit each byte value once; the 770 bytes hold three full
    // rounds and two more.
    for (int i = 0; i < 3 * 256 + 2; ++i) raw.push_back(static_cast<char>((i * 151 + 7) & 0xFF));
    for (size_t n : {size_t{0}, size_t{1}, size_t{2}, size_t{3}, size_t{4}, size_t{5}, size_t{767}, size_t{768},
                     size_t{769}, size_t{770}}) {
        const std::string part = raw.substr(0, n);
        const std::string b64 = W::Base64Encode(part);
        auto back = GZipHelper::Base64Decode(b64);
        EXPECT_EQ(std::string(back.begin(), back.end()), part) << n;
        EXPECT_EQ(GZipHelper::Base64Encode(reinterpret_cast<const uint8_t*>(part.data()), part.size()), b64) << n;
    }
    struct Bad {
        std::string text, why;
    };
    // Each text is eight characters long, so the length is in order and the message shows which
    // later check refused it.
    const Bad bad[] = {{"Zm9vZg=a", "base64: invalid character"},  {"Zm9v=g==", "base64: misplaced padding"},
                       {"Zm9vZ===", "base64: misplaced padding"},  {"Zm-vZm9v", "base64: invalid character"},
                       {"Zm9vZm9*", "base64: invalid character"}, {"Zm9v.m9v", "base64: invalid character"}};
    for (const auto& b : bad) {
        try {
            GZipHelper::Base64Decode(b.text);
            // Reached when the decoder accepts a bad text; without it such a case would pass
            // unnoticed.
            ADD_FAILURE() << b.text;
        } catch (const GZipError& e) {
            EXPECT_EQ(std::string(e.what()), b.why) << b.text;
        }
    }
}

TEST(GZipHelperTest, BadInputThrowsInsteadOfDecodingGarbage) {
    // Covers lengths that are no multiple of four, misplaced padding, foreign characters, and
    // padding in a group that is not the last.
    const std::string bad[] = {"abc", "ab=c", "a===", "Zm9v\n", "Zm9v!!!!", "Zg==Zg=="};
    for (const auto& b : bad) EXPECT_THROW(GZipHelper::Base64Decode(b), GZipError) << b;

    std::string gz = W::Gzip("hello world hello world");
    std::vector<uint8_t> truncated(gz.begin(), gz.begin() + static_cast<long>(gz.size() / 2));
    EXPECT_THROW(GZipHelper::DeCompress(truncated), GZipError);
    std::vector<uint8_t> notGzip = {'h', 'e', 'l', 'l', 'o'};
    EXPECT_THROW(GZipHelper::DeCompress(notGzip), GZipError);

    // A small stream that unpacks beyond the limit.
    std::string big = W::Gzip(std::string(20000, 'z'));
    std::vector<uint8_t> bomb(big.begin(), big.end());
    // The limit is inclusive: 20000 bytes fail against 10000 but pass against exactly 20000.
    EXPECT_THROW(GZipHelper::DeCompress(bomb, 10000), GZipError);
    EXPECT_EQ(GZipHelper::DeCompress(bomb, 20000).size(), 20000u);
}

TEST(MsgHeplerTest, FrameCarriesTheLowSixteenBitsOfTheLength) {
    // The two-byte prefix is little-endian and counts the payload without itself. 300 is 0x012C,
    // written 2C 01; 0x10203 keeps just 0x0203, written 03 02.
    auto f = MsgHepler::TranStrToBytes("abc");
    EXPECT_EQ(f, (std::vector<uint8_t>{3, 0, 'a', 'b', 'c'}));
    auto big = MsgHepler::TranStrToBytes(std::string(0x10203, 'q'));
    EXPECT_EQ(big[0], 0x03);
    EXPECT_EQ(big[1], 0x02);
    auto mid = MsgHepler::TranStrToBytes(std::string(300, 'q'));
    EXPECT_EQ(mid[0], 300 & 0xFF);
    EXPECT_EQ(mid[1], 1);
    EXPECT_EQ(MsgHepler::TranBytesToStr({'o', 'k'}), "ok");
}

TEST(MsgHeplerTest, TranStrToJOAcceptsObjectsOnly) {
    EXPECT_FALSE(MsgHepler::TranStrToJO("").has_value());
    EXPECT_FALSE(MsgHepler::TranStrToJO("null").has_value());
    auto jo = MsgHepler::TranStrToJO("{\"b\":1,\"a\":2}");
    ASSERT_TRUE(jo.has_value());
    EXPECT_EQ(jo->begin().key(), "b");  // insertion order kept
    // Valid JSON that is not an object throws just like broken JSON; null is the exception, tested
    // above.
    for (const char* bad : {"[1,2]", "3", "\"s\"", "{\"a\":", "{]"}) {
        EXPECT_THROW(MsgHepler::TranStrToJO(bad), MsgParseError) << bad;
    }
}

TEST(MsgHeplerTest, Utf8Validation) {
    EXPECT_TRUE(MsgHepler::IsUtf8("abc 请稍候…… 😀"));
    // C0 AF spells '/' in two bytes where one suffices, and ED A0 80 would be U+D800.
    EXPECT_FALSE(MsgHepler::IsUtf8("\xC0\xAF"));          // overlong
    EXPECT_FALSE(MsgHepler::IsUtf8("\xED\xA0\x80"));      // surrogate
    EXPECT_FALSE(MsgHepler::IsUtf8("\xE4\xBD"));          // truncated
    EXPECT_FALSE(MsgHepler::IsUtf8("\xFF"));
}

}  // namespace
}  // namespace Velmora
