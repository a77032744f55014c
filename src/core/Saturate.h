#pragma once
// Int arithmetic on numbers from outside (template rows, messages) that saturates at INT_MIN/INT_MAX
// instead of overflowing.
#include <cstdint>

namespace Velmora {

inline int SatAdd(int a, int b) {
    int r;
    if (!__builtin_add_overflow(a, b, &r)) return r;
    return b > 0 ? INT32_MAX : INT32_MIN;
}
inline int SatSub(int a, int b) {
    int r;
    if (!__builtin_sub_overflow(a, b, &r)) return r;
    return b < 0 ? INT32_MAX : INT32_MIN;
}
inline int SatMul(int a, int b) {
    int r;
    if (!__builtin_mul_overflow(a, b, &r)) return r;
    return (a < 0) != (b < 0) ? INT32_MIN : INT32_MAX;
}
inline int SatNeg(int a) { return a == INT32_MIN ? INT32_MAX : -a; }

}  // namespace Velmora
