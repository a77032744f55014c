#pragma once
// What the local server takes from the client's shipped content: the sample account's record (its login
// reply) and the few template rows its answers name (run areas, progress steps, area rewards, blessings,
// cards, conquest seasons). Read once at start; a missing or unreadable file leaves its part empty.
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace Velmora::Server {

using Json = nlohmann::ordered_json;

struct BlessRow {
    int id = 0;
    bool isBless = false;
    int duration = 0;
};

class SampleContent {
public:
    // False when the sample account cannot be read (the server has nothing to serve).
    bool Load(const std::string& contentDir);

    // The sample player's record and its account name.
    const Json& SamplePlayer() const { return samplePlayer_; }
    const std::string& SampleAccount() const { return sampleAccount_; }

    const std::vector<int>& AreaIds() const { return areaIds_; }
    // Progress step id -> its run area.
    const std::map<int, int>& ProgressAreas() const { return progressAreas_; }
    const std::vector<int>& AreaRewardIds() const { return areaRewardIds_; }
    const std::vector<BlessRow>& Blesses() const { return blesses_; }
    bool HasCard(int id) const;
    // Card fragments a card needs to reach the star (the star-up table's "card"); 0 without a row.
    int CardFragmentsFor(int star) const;
    // The season kind of the first conquest row; 1 without rows.
    int ConquestType() const { return conquestType_; }

    // A template table's rows; empty (logged) when the file is missing or not an array.
    static Json ReadTable(const std::string& contentDir, const std::string& name);
    // A JSON file of outside origin: bounded in size and depth; discarded (logged) when unreadable.
    static Json ReadJsonFile(const std::string& path, size_t maxBytes);

private:
    Json samplePlayer_ = Json::object();
    std::string sampleAccount_;
    std::vector<int> areaIds_;
    std::map<int, int> progressAreas_;
    std::vector<int> areaRewardIds_;
    std::vector<BlessRow> blesses_;
    std::vector<int> cardIds_;
    std::map<int, int> cardFragments_;  // star -> fragments
    int conquestType_ = 1;
};

// A member's integer value, or `fallback` when the member is missing or not an integer.
int IntOf(const Json& object, const char* key, int fallback = 0);

}  // namespace Velmora::Server
