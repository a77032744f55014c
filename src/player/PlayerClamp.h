#pragma once
// Sums of counters kept in 64 bits and handed out as int: saturate instead of wrapping.
#include <algorithm>
#include <cstdint>
#include <limits>

namespace Velmora::PlayerDetail {

inline int Clamp32(std::int64_t v) {
    return static_cast<int>(
        std::clamp<std::int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace Velmora::PlayerDetail
