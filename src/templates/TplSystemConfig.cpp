/*
 * Answers questions about string-keyed settings rows. Each reader fetches its row through
 * GetConfig, which asks the tool's typed holder, and then reads the row's text in its own way: as
 * hours, as a bracketed list or as a text to fill in. No result is kept, so the text is read again
 * on each call.
 */
#include "templates/TplSystemConfig.h"

#include <charconv>

#include "core/JsonRecord.h"
#include "engine/Log.h"
#include "templates/TplTool.h"

namespace Velmora {

const Json::FieldTable<TplSystemConfig>& TplSystemConfig::Fields() {
    static const auto t = Json::MakeFields<TplSystemConfig>("TplSystemConfig", Json::Col("id", &TplSystemConfig::id),
                                                            Json::Col("key", &TplSystemConfig::key),
                                                            Json::Col("value", &TplSystemConfig::value));
    return t;
}

std::shared_ptr<const TplSystemConfig> TplSystemConfig::GetConfig(const std::string& key) {
    auto holder = TplTool::Instance().GetHolder<TplSystemConfig>(eTplType::SystemConfig);
    return holder ? holder->GetSystemConfig(key) : nullptr;
}

std::optional<long long> TplSystemConfig::HoursToSeconds(const std::string& text) {
    long long hours = 0;
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), hours);
    // The end pointer must reach the end of the text because from_chars stops at the first
    // character it cannot use: "2" gives 7200, while "2h", " 2" and "+2" give nullopt. The '-'
    // test also turns away "-0".
    if (ec != std::errc() || p != text.data() + text.size() || text.empty() || text[0] == '-') return std::nullopt;
    return hours * 3600;
}

namespace {
long long HoursOf(const char* key) {
    auto row = TplSystemConfig::GetConfig(key);
    if (!row) {
        Engine::Log::Error(std::string("TplSystemConfig: missing key ") + key);
        return 0;
    }
    auto s = TplSystemConfig::HoursToSeconds(row->value);
    if (!s) {
        Engine::Log::Error(std::string("TplSystemConfig: ") + key + " is not a whole number of hours: " + row->value);
        return 0;
    }
    return *s;
}
}  // namespace

long long TplSystemConfig::GetRefreshAllSecond() {
    return HoursOf("taoFaProfessionTime");
}

long long TplSystemConfig::GeOpenAllSecond() {
    long long s = HoursOf("taoFaNextStageOpenTime");
    // HoursOf also returns 0 for a missing key or unreadable text, so those cases come out as 1
    // here too.
    return s == 0 ? 1 : s;
}

std::vector<std::string> TplSystemConfig::SplitList(const std::string& text) {
    std::string t;
    for (char c : text)
        if (c != '[' && c != ']') t += c;
    std::vector<std::string> out;
    size_t start = 0;
    while (true) {
        size_t comma = t.find(',', start);
        // The piece behind the last comma is kept as well: "[1,2,]" gives "1", "2" and an empty
        // item, and empty text gives one empty item.
        out.push_back(t.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return out;
}

bool TplSystemConfig::IsHeroInSeniorList(int heroId) {
    auto row = GetConfig("zhouNianAwankeningHerolist");
    if (!row) return false;
    // Items are compared as text, so a blank left in by SplitList counts: "[1, 2]" holds " 2",
    // which does not match hero 2.
    const std::string id = std::to_string(heroId);
    for (const auto& item : SplitList(row->value))
        if (item == id) return true;
    return false;
}

std::string TplSystemConfig::GetYuXiaoDesc(const std::string& typeNameWithoutType, int value1, int value2) {
    auto row = GetConfig("yuXiao" + typeNameWithoutType);
    if (!row) return {};
    auto replaceAll = [](std::string s, const std::string& from, const std::string& to) {
        for (size_t p = s.find(from); p != std::string::npos; p = s.find(from, p + to.size())) s.replace(p, from.size(), to);
        return s;
    };
    std::string s = replaceAll(row->value, "[value1]", std::to_string(value1));
    return replaceAll(s, "[value2]", std::to_string(value2));
}

}  // namespace Velmora
