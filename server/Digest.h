#pragma once
// Lowercase hexadecimal, and SHA-256 written in it.
#include <string>
#include <string_view>

namespace Velmora::Server {

std::string Hex(const unsigned char* data, size_t size);
std::string Sha256Hex(std::string_view text);

}  // namespace Velmora::Server
