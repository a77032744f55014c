#pragma once
// Framing, UTF-8 and JSON-object conversion of the message layer.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace Velmora {

class MsgParseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class MsgHepler {
public:
    // A 2-byte little-endian prefix holding the low 16 bits of the byte count, then the bytes.
    static std::vector<uint8_t> TranStrToBytes(std::string_view text);
    static std::string TranBytesToStr(const std::vector<uint8_t>& bytes);
    // The parsed object; nullopt for an empty text or JSON null; throws MsgParseError for any
    // other value or malformed text.
    static std::optional<nlohmann::ordered_json> TranStrToJO(std::string_view text);
    // True when the text is well-formed UTF-8.
    static bool IsUtf8(std::string_view text);
};

}  // namespace Velmora
