#pragma once
// Small text helpers of the run-side template tables (see also TplFormat.h).
#include <string>
#include <string_view>
#include <vector>

namespace Velmora {

// Cut at every separator (empty pieces kept).
std::vector<std::string> TplSplit(std::string_view s, char sep);
// A decimal integer with optional sign and surrounding blanks; false when it does not read.
bool TplTryParseInt(std::string_view s, int& out);

}  // namespace Velmora
