#pragma once
// Fixed words and paths of the HTTP services. Every argument travels as a path segment behind its
// word; segments the player typed are percent-encoded so that they stay one segment.
#include <string>
#include <string_view>
#include <vector>

namespace Velmora {

class QHttpName {
public:
    static constexpr const char* AdPlay = "ADPlay";
    static constexpr const char* GetServerList = "getServerList";
    static constexpr const char* GetAnnouncement = "getAnnouncement";
    static constexpr const char* RedeemCDKey = "redeemCDKey";
    static constexpr const char* CheckLikeReview = "checkLikeReview";
    static constexpr const char* LikeReview = "likeReview";
    static constexpr const char* GetReviews = "getReviews";
    static constexpr const char* SetReview = "setReview";

    // The server-list path: "getServerList", the edition folder, then (but for Local and Inside) "/"
    // and the content version "big.small" ("0.01" without a local version file).
    static std::string GetServerInfo();
    // The edition folder of the build ("/test2" for ZhengShi, "" for Version, Local and Inside).
    static std::string GerInfo();

    // The paths the features send.
    static std::string AnnouncementPath(long long announcementId);
    static std::string RedeemCDKeyPath(long long serverId, const std::string& playerId, const std::string& code);
    static std::string CheckLikeReviewPath(const std::string& playerId, long long reviewId, int heroId, int cardId);
    static std::string LikeReviewPath(const std::string& playerId, long long reviewId, int heroId, int cardId);
    // list: 1 newest, 2 hot.
    static std::string GetReviewsPath(const std::string& playerId, int list, int heroId, int cardId, int page);
    static std::string SetReviewPath(const std::string& playerId, const std::string& playerName, int heroId,
                                     int cardId, int stars, const std::string& comment);

    // The gift-code signature: MD5 of server id, player id, code (as typed) and the gift-code salt.
    static std::string GiftCodeSignature(long long serverId, const std::string& playerId, const std::string& code);
    // RFC 3986 percent-encoding of UTF-8 text: everything but the unreserved characters.
    static std::string PercentEncode(std::string_view text);
    // An address as it may be logged: no query, and no segments that carry a code or a signature.
    static std::string AddressForLog(std::string_view url);
    // The word and its segments joined by "/".
    static std::string Join(std::string_view word, const std::vector<std::string>& segments);
};

}  // namespace Velmora
