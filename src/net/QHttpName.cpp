/*
 * Builds the paths that are appended to the HTTP base address, and shortens addresses for logging.
 * The path builders pass their arguments as strings to Join, encoding free text first; the
 * server-list path instead depends on the edition and version hooks in NetSettings. Redeeming a
 * code also adds a signature made with the gift-code salt, and AddressForLog relies on that path's
 * segment order to cut it.
 */
#include "net/QHttpName.h"

#include "net/NetSettings.h"
#include "net/QMD5Help.h"

namespace Velmora {

namespace {
std::string GameType() {
    const auto& hook = NetSettings::Get().gameType;
    return hook ? hook() : std::string();
}
}  // namespace

// Each folder brings its own leading "/", so it can be appended straight to a word; an unlisted
// edition or an unset hook adds nothing.
std::string QHttpName::GerInfo() {
    const std::string edition = GameType();
    if (edition == "Dev") return "/develop";
    if (edition == "ZhengShi") return "/test2";
    if (edition == "AndroidChannel" || edition == "RezUda") return "/androidChannel2";
    if (edition == "XianFeng") return "/xianfeng";
    if (edition == "PingCe") return "/pingce";
    return "";
}

std::string QHttpName::GetServerInfo() {
    std::string path = std::string(GetServerList) + GerInfo();
    const std::string edition = GameType();
    if (edition == "Local" || edition == "Inside") return path;
    const auto& hook = NetSettings::Get().versionInfo;
    // An unset hook and a hook without a version both end in "0.01". For ZhengShi with version (1,
    // 23) the path is "getServerList/test2/1.23".
    auto version = hook ? hook() : std::nullopt;
    path += "/";
    path += version ? std::to_string(version->first) + "." + std::to_string(version->second) : std::string("0.01");
    return path;
}

std::string QHttpName::PercentEncode(std::string_view text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // Unsigned, so that bytes from 0x80 up shift to a hex index of 0 to 15; "é" in UTF-8 becomes
    // "%C3%A9".
    for (unsigned char c : text) {
        bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                          c == '.' || c == '_' || c == '~';
        if (unreserved) {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back('%');
            out.push_back(hex[c >> 4]);
            out.push_back(hex[c & 15]);
        }
    }
    return out;
}

// Segments are appended as given, so the caller must encode whatever may hold a "/".
std::string QHttpName::Join(std::string_view word, const std::vector<std::string>& segments) {
    std::string out(word);
    for (const auto& s : segments) out.append("/").append(s);
    return out;
}

std::string QHttpName::AnnouncementPath(long long announcementId) {
    return Join(GetAnnouncement, {std::to_string(announcementId)});
}

// The fields are joined without separators in this fixed order: server 12, player "34" and code
// "AB" hash "1234AB" followed by the salt.
std::string QHttpName::GiftCodeSignature(long long serverId, const std::string& playerId, const std::string& code) {
    return QMD5Help::getMd5Hash(std::to_string(serverId) + playerId + code + NetSettings::Get().giftCodeSalt);
}

// The code is encoded for the path but signed raw, so the signature does not depend on the
// encoding.
std::string QHttpName::RedeemCDKeyPath(long long serverId, const std::string& playerId, const std::string& code) {
    return Join(RedeemCDKey, {std::to_string(serverId), playerId, PercentEncode(code),
                              GiftCodeSignature(serverId, playerId, code)});
}

std::string QHttpName::CheckLikeReviewPath(const std::string& playerId, long long reviewId, int heroId, int cardId) {
    return Join(CheckLikeReview, {playerId, std::to_string(reviewId), std::to_string(heroId), std::to_string(cardId)});
}

std::string QHttpName::LikeReviewPath(const std::string& playerId, long long reviewId, int heroId, int cardId) {
    return Join(LikeReview, {playerId, std::to_string(reviewId), std::to_string(heroId), std::to_string(cardId)});
}

std::string QHttpName::GetReviewsPath(const std::string& playerId, int list, int heroId, int cardId, int page) {
    return Join(GetReviews, {playerId, std::to_string(list), std::to_string(heroId), std::to_string(cardId),
                             std::to_string(page)});
}

std::string QHttpName::SetReviewPath(const std::string& playerId, const std::string& playerName, int heroId,
                                     int cardId, int stars, const std::string& comment) {
    // Name and comment are free text: an unencoded "/" would shift the segments after it, and a
    // "?" would end the path.
    return Join(SetReview, {playerId, PercentEncode(playerName), std::to_string(heroId), std::to_string(cardId),
                            std::to_string(stars), PercentEncode(comment)});
}

std::string QHttpName::AddressForLog(std::string_view url) {
    std::string out(url.substr(0, url.find_first_of("?#")));
    // Found wherever the path starts: the base address may be empty or lack its trailing "/".
    const std::string word = std::string(RedeemCDKey) + "/";
    size_t at = out.find(word);
    if (at != std::string::npos) {
        // Keep the server id and the player id; the code and its signature stay out of the log.
        size_t pos = at + word.size();
        // Each round moves past one segment. In "redeemCDKey/5/77/AB/sig" the position goes from
        // "5" to "77" to "AB", and the cut just before the last "/" leaves "redeemCDKey/5/77".
        // With fewer segments the search hits npos and nothing is cut.
        for (int kept = 0; kept < 2 && pos != std::string::npos; ++kept) {
            pos = out.find('/', pos);
            if (pos != std::string::npos) ++pos;
        }
        if (pos != std::string::npos) out.resize(pos - 1);
    }
    return out;
}

}  // namespace Velmora
