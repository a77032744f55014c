/*
 * Reads the sample account and the game tables the server needs from the content folder, and
 * answers lookups on cards and their fragments. Load takes the sample login first and fails
 * without a usable player record; a missing or broken table only leaves its part empty. Every file
 * goes through ReadJsonFile, which checks size and nesting before parsing. Load appends to its
 * lists, so it is meant to run once per object, before the lookups.
 */
#include "server/SampleContent.h"

#include <algorithm>

#include "engine/Files.h"
#include "engine/InputLimits.h"
#include "engine/Log.h"

namespace Velmora::Server {

namespace {
constexpr size_t kMaxContentFile = 16u * 1024u * 1024u;
}  // namespace

// Unlike ReadInt it logs nothing: a missing, mistyped or out-of-range value quietly becomes the
// fallback. 2147483648 is one past the int range, so it gives the fallback too.
int IntOf(const Json& object, const char* key, int fallback) {
    if (!object.is_object()) return fallback;
    auto it = object.find(key);
    if (it == object.end() || !it->is_number_integer()) return fallback;
    const auto v = it->get<int64_t>();
    if (v < INT32_MIN || v > INT32_MAX) return fallback;
    return static_cast<int>(v);
}

// Failure is a discarded value, which differs from a file that holds a valid JSON null. Callers
// test the kind they need, and a discarded value fails each such test.
Json SampleContent::ReadJsonFile(const std::string& path, size_t maxBytes) {
    // The size is asked for first, so an oversized file is not loaded into memory. Negative means
    // missing and must be handled before the cast below, which would make it a huge number.
    const int64_t size = Engine::Files::Size(path);
    if (size < 0) {
        Engine::Log::Warning("local server: " + path + " is missing");
        return Json(Json::value_t::discarded);
    }
    if (static_cast<uint64_t>(size) > maxBytes) {
        Engine::Log::Error("local server: " + path + " is " + std::to_string(size) + " bytes, more than the " +
                           std::to_string(maxBytes) + " it reads");
        return Json(Json::value_t::discarded);
    }
    auto text = Engine::Files::ReadText(path);
    if (!text || !Engine::CheckJsonDepth(*text, path)) return Json(Json::value_t::discarded);
    Json j = Json::parse(*text, nullptr, false);
    if (j.is_discarded()) Engine::Log::Error("local server: " + path + " is not JSON");
    return j;
}

// The result is an array in every case, so callers can loop over it without a test. A discarded
// value is not reported again here.
Json SampleContent::ReadTable(const std::string& contentDir, const std::string& name) {
    Json rows = ReadJsonFile(contentDir + "/bundles/unlesslogin/tpl/" + name + ".json", kMaxContentFile);
    if (!rows.is_array()) {
        if (!rows.is_discarded()) Engine::Log::Warning("local server: the table " + name + " is not an array");
        return Json::array();
    }
    return rows;
}

bool SampleContent::Load(const std::string& contentDir) {
    Json reply = ReadJsonFile(contentDir + "/player/sample_login.json", kMaxContentFile);
    // Points into `reply`, which must live until the record is copied below.
    const Json* player = nullptr;
    if (reply.is_object() && reply.contains("LoginRes") && reply["LoginRes"].is_object()) {
        const Json& login = reply["LoginRes"];
        if (login.contains("Player") && login["Player"].is_object()) player = &login["Player"];
    }
    if (!player || !(*player).contains("Account") || !(*player)["Account"].is_string()) {
        Engine::Log::Error("local server: the sample account (player/sample_login.json) has no player record");
        return false;
    }
    samplePlayer_ = *player;
    sampleAccount_ = samplePlayer_["Account"].get<std::string>();

    // Rows without a positive id are skipped, here and in the tables below. The areas keep the
    // table's order, which the daily choice indexes into.
    for (const Json& row : ReadTable(contentDir, "tpl_dreamland"))
        if (int id = IntOf(row, "id"); id > 0) areaIds_.push_back(id);
    for (const Json& row : ReadTable(contentDir, "tpl_dreamland_progress"))
        if (int id = IntOf(row, "id"); id > 0) progressAreas_[id] = IntOf(row, "dreamlandId");
    for (const Json& row : ReadTable(contentDir, "tpl_dreamland_reward"))
        if (int id = IntOf(row, "id"); id > 0) areaRewardIds_.push_back(id);
    for (const Json& row : ReadTable(contentDir, "tpl_bless"))
        if (int id = IntOf(row, "id"); id > 0)
            blesses_.push_back({id, IntOf(row, "isBless") == 1, IntOf(row, "duration")});
    for (const Json& row : ReadTable(contentDir, "tpl_card"))
        if (int id = IntOf(row, "id"); id > 0) cardIds_.push_back(id);
    // HasCard uses a binary search, which gives wrong answers on an unsorted list.
    std::sort(cardIds_.begin(), cardIds_.end());
    // A negative count is raised to 0. When two rows name the same star, the later one wins.
    for (const Json& row : ReadTable(contentDir, "tpl_upgrade_star"))
        if (int star = IntOf(row, "star"); star > 0) cardFragments_[star] = std::max(0, IntOf(row, "card"));
    Json conquest = ReadTable(contentDir, "tpl_conquest");
    // Only the first row counts. With an empty table conquestType_ keeps the value it had.
    if (!conquest.empty()) conquestType_ = IntOf(conquest[0], "type", 1);
    Engine::Log::Info("local server: sample account \"" + sampleAccount_ + "\", " + std::to_string(areaIds_.size()) +
                      " run areas, " + std::to_string(blesses_.size()) + " blessings, " +
                      std::to_string(cardIds_.size()) + " cards");
    return true;
}

// 0 stands both for a star without a row and for one whose row says 0, so callers cannot tell them
// apart.
int SampleContent::CardFragmentsFor(int star) const {
    auto it = cardFragments_.find(star);
    return it == cardFragments_.end() ? 0 : it->second;
}

bool SampleContent::HasCard(int id) const { return std::binary_search(cardIds_.begin(), cardIds_.end(), id); }

}  // namespace Velmora::Server
