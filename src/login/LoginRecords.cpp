/*
 * Turns the text of a server-list reply into typed records. ReadServerList parses the body without
 * exceptions, then looks up the server array and the version configuration independently, so a
 * fault in one does not discard the other. Unusable entries are logged and left out instead of
 * failing the whole reply. The field tables pair JSON keys with members for reading records, and
 * they are the only state kept between calls.
 */
#include "login/LoginRecords.h"

#include <charconv>

#include "core/JsonRecord.h"
#include "engine/InputLimits.h"
#include "engine/Log.h"

namespace Velmora {

using Json::Value;

const Json::FieldTable<JsonServerInfo>& JsonServerInfo::Fields() {
    using namespace Json;
    // Built on the first call and kept for the whole process, so the returned reference stays
    // valid.
    static const auto table = MakeFields<JsonServerInfo>(
        "JsonServerInfo", Col("Id", &JsonServerInfo::Id), Col("Ip", &JsonServerInfo::Ip),
        Col("DoMain", &JsonServerInfo::DoMain), Col("TcpPort", &JsonServerInfo::TcpPort),
        Col("Name", &JsonServerInfo::Name), Col("Status", &JsonServerInfo::Status),
        Col("IOSReview", &JsonServerInfo::IOSReview));
    return table;
}

const Json::FieldTable<JsonVersionConfig>& JsonVersionConfig::Fields() {
    using namespace Json;
    static const auto table = MakeFields<JsonVersionConfig>("JsonVersionConfig",
                                                            Col("Platform", &JsonVersionConfig::Platform),
                                                            Col("Review", &JsonVersionConfig::Review));
    return table;
}

int JsonServerInfo::GetPort() const {
    int port = 0;
    const char* begin = TcpPort.data();
    const char* end = begin + TcpPort.size();
    auto [ptr, ec] = std::from_chars(begin, end, port);
    // The whole text has to be a number: "3505" gives 3505, while "3505x" stops before the x and
    // gives 0. A value too large for int sets ec and gives 0 too.
    if (ec != std::errc() || ptr != end || TcpPort.empty()) return 0;
    return port;
}

std::string JsonServerInfo::ToString() const { return "id: " + std::to_string(Id) + " :" + Name; }

namespace {

// The member of an object by its name, ignoring ASCII case (as records are read).
const Value* Member(const Value& object, std::string_view name) {
    const std::string lower = Json::LowerAscii(name);
    // When keys differ only in case, the first one in document order wins. The returned pointer
    // points into the object and is valid only as long as that object lives unchanged.
    for (auto it = object.begin(); it != object.end(); ++it)
        if (Json::LowerAscii(it.key()) == lower) return &it.value();
    return nullptr;
}

// A missing member and one that is not a string both read as empty text, so a numeric address
// counts as no address.
std::string TextOf(const Value& object, std::string_view name) {
    const Value* v = Member(object, name);
    return v && v->is_string() ? v->get<std::string>() : std::string();
}

}  // namespace

ServerListReply ReadServerList(const std::string& body, bool needIp, bool needAddress) {
    ServerListReply out;
    if (body.empty()) return out;
    // Runs on the raw text, before a value tree is built from it.
    if (!Engine::CheckJsonDepth(body, "server list")) return out;
    // The last argument turns exceptions off; a syntax error yields a discarded value, tested
    // next.
    Value root = Value::parse(body, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        Engine::Log::Error("the server list is not a JSON object: " + Engine::QuoteInput(body));
        return out;
    }
    // From here on ok stays true, even if serverList is absent, null or not an array.
    out.ok = true;
    if (const Value* list = Member(root, "serverList"); list && !list->is_null()) {
        if (!list->is_array()) {
            Engine::Log::Error("the server list's serverList is not an array; no server is read");
        } else {
            size_t index = 0;
            for (const Value& entry : *list) {
                // Taken before any continue, so the logged number is the position in the array
                // with skipped entries counted.
                const size_t at = index++;
                if (!entry.is_object()) {
                    Engine::Log::Error("server list entry " + std::to_string(at) + " is not an object; skipped");
                    continue;
                }
                const Value* id = Member(entry, "Id");
                // An id written as text, such as "7", is refused here as well.
                if (!id || !id->is_number_integer()) {
                    Engine::Log::Error("server list entry " + std::to_string(at) + " has no id; skipped");
                    continue;
                }
                const char* addressKey = needIp ? "Ip" : "DoMain";
                // Only the address in use counts: with needIp set, an entry with an empty Ip is
                // dropped even if DoMain is filled.
                if (needAddress && TextOf(entry, addressKey).empty()) {
                    Engine::Log::Error("server list entry " + std::to_string(at) + " (id " + id->dump() + ") has no " +
                                       addressKey + "; skipped");
                    continue;
                }
                auto info = std::make_shared<JsonServerInfo>();
                Json::ReadRecord(entry, *info);
                out.servers.push_back(std::move(info));
            }
        }
    }
    if (const Value* version = Member(root, "versionConfig"); version && version->is_object()) {
        JsonVersionConfig config;
        Json::ReadRecord(*version, config);
        out.versionConfig = std::move(config);
    }
    return out;
}

}  // namespace Velmora
