#pragma once
// Stored passwords: a salted PBKDF2-HMAC-SHA256 hash, never the password itself.
#include <string_view>

#include <nlohmann/json.hpp>

namespace Velmora::Server {

// {"Salt": hex, "Iterations": n, "Hash": hex}
nlohmann::ordered_json MakePasswordRecord(std::string_view password, int iterations);
// False for a wrong password and for a record that is not of the form above.
bool CheckPassword(const nlohmann::ordered_json& record, std::string_view password);

}  // namespace Velmora::Server
