/*
 * Collects fields in an ordered JSON object and returns a copy of it wrapped under one key, so the
 * builder can keep growing afterwards.
 */
#pragma once
// A small request body builder: {key: {field: value, ...}} with the fields in insertion order.
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

namespace Velmora {

class QNetInfo {
public:
    explicit QNetInfo(std::string key) : key_(std::move(key)), inner_(nlohmann::ordered_json::object()) {}
    QNetInfo(std::string key, nlohmann::ordered_json inner) : key_(std::move(key)), inner_(std::move(inner)) {
        // A null, array or scalar start value becomes an empty object, since Add indexes it by
        // field name.
        if (!inner_.is_object()) inner_ = nlohmann::ordered_json::object();
    }

    QNetInfo& Add(const std::string& field, nlohmann::ordered_json value) {
        inner_[field] = std::move(value);
        return *this;
    }

    nlohmann::ordered_json GetInfo() const {
        nlohmann::ordered_json outer = nlohmann::ordered_json::object();
        outer[key_] = inner_;
        return outer;
    }

private:
    std::string key_;
    nlohmann::ordered_json inner_;
};

}  // namespace Velmora
