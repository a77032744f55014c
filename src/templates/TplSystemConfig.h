#pragma once
// Named settings delivered with the templates: help texts, conquest time spans, id lists.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "templates/TplData.h"

namespace Velmora {
namespace Json {
template <class R>
class FieldTable;
}

class TplSystemConfig : public TplData {
public:
    std::string key;
    std::string value;

    // The row with that key (exact letter case); nothing when no row has it. Raises the not-loaded
    // error when the kind is not registered.
    static std::shared_ptr<const TplSystemConfig> GetConfig(const std::string& key);

    // Readers of the known keys (nothing / 0 / false when the key is missing).
    // "taoFaProfessionTime": hours -> seconds.
    static long long GetRefreshAllSecond();
    // "taoFaNextStageOpenTime": hours -> seconds, 1 when the value is 0.
    static long long GeOpenAllSecond();
    // "zhouNianAwankeningHerolist": whether the hero id is one of the list's items.
    static bool IsHeroInSeniorList(int heroId);
    // The text of one of the "yuXiao" keys with "[value1]" and "[value2]" filled in.
    static std::string GetYuXiaoDesc(const std::string& typeNameWithoutType, int value1, int value2);

    // Hours value as seconds (plain decimal digits); nullopt when the text is not one.
    static std::optional<long long> HoursToSeconds(const std::string& text);
    // Items of a comma list with every "[" and "]" removed.
    static std::vector<std::string> SplitList(const std::string& text);

    static const Json::FieldTable<TplSystemConfig>& Fields();
};

}  // namespace Velmora
