#pragma once
// The record by which one chain of reactions remembers what has fired already.
#include <string>
#include <string_view>
#include <vector>

namespace Velmora {

struct TriggerInfo {
    int triggerType = 0;
    int keyId = 0;
    std::string extraInfo;

    TriggerInfo() = default;
    TriggerInfo(int type, int id) : triggerType(type), keyId(id) {}
    TriggerInfo(int type, int id, std::string extra) : triggerType(type), keyId(id), extraInfo(std::move(extra)) {}

    // Same kind and key, and (unless the asked text is empty) the same text.
    bool SameInfo(int type, int id, std::string_view extra) const {
        return triggerType == type && keyId == id && (extra.empty() || extraInfo == extra);
    }
    // True (the reactor may fire) when the list is missing or holds no same record.
    static bool HaveTrigger(const std::vector<TriggerInfo>* _Infos, int _Type, int _Id, std::string_view _extraInfo = {}) {
        if (!_Infos) return true;
        for (const auto& info : *_Infos)
            if (info.SameInfo(_Type, _Id, _extraInfo)) return false;
        return true;
    }
    // The first same record for (type, id, empty text), else (-1, -1, empty).
    static TriggerInfo GetTrigger(const std::vector<TriggerInfo>* _Infos, int _Type, int _Id) {
        if (_Infos)
            for (const auto& info : *_Infos)
                if (info.SameInfo(_Type, _Id, {})) return info;
        return TriggerInfo(-1, -1);
    }
};

using TriggerInfoList = std::vector<TriggerInfo>;

}  // namespace Velmora
