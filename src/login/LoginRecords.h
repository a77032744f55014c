#pragma once
// The records of the login: a server of the server list, the version configuration that comes with it,
// and the reading of the server-list reply.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace Velmora {

namespace Json {
template <class R>
class FieldTable;
using Value = nlohmann::ordered_json;
}  // namespace Json

// One entry of the server list; property names are the JSON keys.
class JsonServerInfo {
public:
    int Id = 0;
    std::string Ip;
    std::string DoMain;
    std::string TcpPort;
    std::string Name;
    int Status = 0;
    std::string IOSReview;

    // TcpPort in decimal; 0 when it is not a number.
    int GetPort() const;
    // "id: " + Id + " :" + Name.
    std::string ToString() const;

    static const Json::FieldTable<JsonServerInfo>& Fields();
};

class JsonVersionConfig {
public:
    std::string Platform;
    // A content version "Big.Small".
    std::string Review;

    static const Json::FieldTable<JsonVersionConfig>& Fields();
};

// What a server-list body holds. `ok` is false when the body is empty or not a JSON object; entries
// without an id or without the address this edition connects to are left out (and logged).
struct ServerListReply {
    bool ok = false;
    std::vector<std::shared_ptr<JsonServerInfo>> servers;
    std::optional<JsonVersionConfig> versionConfig;
};

// needIp: the edition connects to `Ip` (else to `DoMain`); needAddress false: it connects to neither.
ServerListReply ReadServerList(const std::string& body, bool needIp, bool needAddress = true);

}  // namespace Velmora
