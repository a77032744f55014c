#pragma once
// A message body kept from one send to the next, so that its object, strings and arrays keep their room
// instead of being made and freed as a tree per message.
#include "core/JsonRecord.h"

namespace Velmora {

class KeptBody {
public:
    // The caller's own kept body (one per kind of message, thread_local) and whether it is out.
    struct Slot {
        Json::Value body;
        bool lent = false;
    };
    // The receivers take a body by const reference and copy what they keep. A body asked for while the
    // slot's is out (a message made inside the send of another) is a fresh one of its own, so a body being
    // sent never changes under its receiver.
    explicit KeptBody(Slot& slot) : slot_(slot.lent ? nullptr : &slot) {
        if (slot_) slot_->lent = true;
    }
    ~KeptBody() {
        if (slot_) slot_->lent = false;
    }
    KeptBody(const KeptBody&) = delete;
    KeptBody& operator=(const KeptBody&) = delete;
    Json::Value& Body() { return slot_ ? slot_->body : own_; }

private:
    Slot* slot_;
    Json::Value own_;
};

}  // namespace Velmora
