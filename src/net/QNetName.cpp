/*
 * Expands the two name lists into constexpr tables, so that code can walk the identifier and wire
 * pairs which the header offers one by one as constants.
 */
#include "net/QNetName.h"

namespace Velmora {

namespace {
#define VELMORA_NET_NAME_ENTRY(id, wire) QNetNameEntry{#id, wire},
constexpr QNetNameEntry kRequire[] = {VELMORA_NET_REQUIRE_NAMES(VELMORA_NET_NAME_ENTRY)};
constexpr QNetNameEntry kCallBack[] = {VELMORA_NET_CALLBACK_NAMES(VELMORA_NET_NAME_ENTRY)};
#undef VELMORA_NET_NAME_ENTRY
}  // namespace

std::span<const QNetNameEntry> QNetName::Require::All() { return kRequire; }
std::span<const QNetNameEntry> QNetName::CallBack::All() { return kCallBack; }

}  // namespace Velmora
