#pragma once
// Small per-player records kept on the device, in the engine's preferences under
// "<record>_<server id>_<player id>", as JSON text.
#include <string>

#include "core/JsonRecord.h"
#include "core/Singleton.h"
#include "engine/InputLimits.h"
#include "engine/Log.h"
#include "engine/Prefs.h"

namespace Velmora {

class JsonPlayerModel;

// The senior-acupoint page's record of unlock animations already seen.
struct JsonViewInfo {
    std::vector<int> viewHeroes;
    static const Json::FieldTable<JsonViewInfo>& Fields();
    bool operator==(const JsonViewInfo&) const = default;
};

class LocalDataMng : public Singleton<LocalDataMng> {
    friend class Singleton<LocalDataMng>;

public:
    static constexpr const char* SeniorMaiFirstInfo = "SeniorMaiFirstInfo";

    void Init(const JsonPlayerModel& _Model);
    std::string GetRealKey(const std::string& key) const;

    template <class T>
    void SaveData(const std::string& key, const T* value) {
        std::string text = value ? Json::WriteRecord(*value).dump() : std::string();
        Engine::Prefs::SetString(GetRealKey(key), text);
        Engine::Prefs::Save();
    }
    template <class T>
    void SaveData(const std::string& key, const T& value) {
        SaveData(key, &value);
    }

    // A stored text that is empty, absent or not the record's JSON gives a new empty record.
    template <class T>
    T GetData(const std::string& key) const {
        std::string text = Engine::Prefs::GetString(GetRealKey(key));
        if (text.empty() || !Engine::CheckJsonDepth(text, "LocalDataMng: stored record " + GetRealKey(key)))
            return T{};
        Json::Value v = Json::Value::parse(text, nullptr, false);
        if (v.is_discarded() || !v.is_object()) {
            Engine::Log::Error("LocalDataMng: stored record " + GetRealKey(key) + " is not readable; starting empty");
            return T{};
        }
        T out{};
        Json::ReadRecord(v, out);
        return out;
    }

    const std::string& playId() const { return playId_; }
    int serverId() const { return serverId_; }

private:
    LocalDataMng() = default;
    std::string playId_;
    int serverId_ = 0;
};

}  // namespace Velmora
