#pragma once
// Limits shared by every reader of outside input (server messages, template files, settings, stored
// records): one nesting depth for JSON, and one length for outside text quoted in a log line.
#include <cstddef>
#include <string>
#include <string_view>

namespace Engine {

// Far beyond any real message, template or file; deeper text is refused before it is parsed, so no
// recursive copy, dump or mapping ever sees it.
inline constexpr int kMaxJsonDepth = 256;

// True when the arrays and objects of JSON text nest at most `limit` deep (brackets inside strings do
// not count). One pass over the text; it says nothing else about whether the text is JSON.
bool JsonDepthWithin(std::string_view text, int limit = kMaxJsonDepth);

// The one check of every JSON reader: false, after one error line naming `what`, when the text nests
// deeper than kMaxJsonDepth.
bool CheckJsonDepth(std::string_view text, std::string_view what);

// Outside text quoted in a log line is cut to this many bytes.
inline constexpr size_t kMaxQuotedBytes = 200;

// The text itself when short; else its first bytes (cut on a UTF-8 boundary), "..." and the full size.
std::string QuoteInput(std::string_view text, size_t maxBytes = kMaxQuotedBytes);

}  // namespace Engine
