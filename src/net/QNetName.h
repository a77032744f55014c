#pragma once
// Names of the game-server protocol: requests end in "Req", replies and pushes in "Res".
// Read them as QNetName::Require::LoginReq or QNetName::CallBack::LoginRes.
#include <span>
#include <string_view>

#include "net/QNetNameList.h"

namespace Velmora {

struct QNetNameEntry {
    std::string_view identifier;
    std::string_view wire;
};

struct QNetName {
    struct Require {
#define VELMORA_NET_NAME_CONST(id, wire) static constexpr const char* id = wire;
        VELMORA_NET_REQUIRE_NAMES(VELMORA_NET_NAME_CONST)
        // Every request name in declaration order, with its identifier.
        static std::span<const QNetNameEntry> All();
    };
    struct CallBack {
        VELMORA_NET_CALLBACK_NAMES(VELMORA_NET_NAME_CONST)
#undef VELMORA_NET_NAME_CONST
        // Every reply and push name in declaration order, with its identifier.
        static std::span<const QNetNameEntry> All();
    };
};

}  // namespace Velmora
