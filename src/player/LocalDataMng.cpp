/*
 * Ties the device records to one player: Init copies the player and server ids that GetRealKey
 * puts into its keys, so Init must run before records are used.
 */
#include "player/LocalDataMng.h"

#include "player/PlayerRecords.h"

namespace Velmora {

const Json::FieldTable<JsonViewInfo>& JsonViewInfo::Fields() {
    static const auto t = Json::MakeFields<JsonViewInfo>("JsonViewInfo", Json::Col("viewHeroes", &JsonViewInfo::viewHeroes));
    return t;
}

void LocalDataMng::Init(const JsonPlayerModel& _Model) {
    playId_ = _Model.Id;
    serverId_ = _Model.ServerId;
}

std::string LocalDataMng::GetRealKey(const std::string& key) const {
    return key + "_" + std::to_string(serverId_) + "_" + playId_;
}

}  // namespace Velmora
