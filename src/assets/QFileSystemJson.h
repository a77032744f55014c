#pragma once
// Records as JSON text in files (pulls in nlohmann/json through the record tables: keep it out of
// widely included headers).
#include <memory>
#include <string>
#include <string_view>

#include "assets/QFileSystem.h"
#include "core/JsonRecord.h"
#include "engine/Log.h"

namespace Velmora::QFileJson {

// The record written as one compact object, members in declaration order; "" for none.
template <Json::Record R>
std::string SerializeObject(const R* record) {
    return record ? Json::WriteRecord(*record).dump() : std::string();
}

// Keys matched ignoring case, unknown keys ignored, missing keys at their defaults; null (logged) for
// text that holds no object.
template <Json::Record R>
std::shared_ptr<R> DeserializeObject(std::string_view text) {
    Json::Value v;
    if (!Json::ParseText(text, v, R::Fields().Name())) return nullptr;
    if (!v.is_object()) {
        Engine::Log::Error(R::Fields().Name() + ": expected a JSON object");
        return nullptr;
    }
    auto r = std::make_shared<R>();
    Json::ReadRecord(v, *r);
    return r;
}

// Null for a missing or empty file (never an empty record).
template <Json::Record R>
std::shared_ptr<R> GetFileData(std::string_view path, ePathType type) {
    auto text = QFileSystem::ReadFileText(path, type);
    return text ? DeserializeObject<R>(*text) : nullptr;
}

template <Json::Record R>
std::string SetFileData(const std::string& folder, const std::string& name, const R* record) {
    return QFileSystem::SetFileData(folder, name, SerializeObject(record));
}

}  // namespace Velmora::QFileJson
