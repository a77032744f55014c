#pragma once
// Weak handles to engine objects. Every object takes a slot in one table; a handle is slot + generation,
// so a destroyed object reads as null through every handle that still names it, and a reused slot never
// answers for the object that held it before.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <vector>

namespace Engine {

class Object;

namespace Detail {
struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
};
// Slot 0 is never handed out and never holds an object, so a default handle is null. Constant-initialised
// (no start-up order, and it outlives every object destroyed at exit); read inline because every handle
// access resolves here, also in long functions where the compiler would rather call it.
inline constinit std::vector<Slot> slotTable;
inline std::vector<Slot>& Slots() { return slotTable; }
[[gnu::always_inline]] inline Object* ResolveSlot(uint32_t slot, uint32_t generation) {
    // Slot 0, once the table exists, answers null by itself: its object stays unset. The bound is told by
    // the slot's address against the table's end, which is what the table holds (no size to work out).
    const Slot* begin = slotTable.data();
    const uintptr_t at = reinterpret_cast<uintptr_t>(begin) + uintptr_t{slot} * sizeof(Slot);
    if (at >= reinterpret_cast<uintptr_t>(std::to_address(slotTable.end()))) return nullptr;
    const Slot& s = *reinterpret_cast<const Slot*>(at);
    return s.generation == generation ? s.object : nullptr;
}
uint32_t SlotOf(const Object* object);
uint32_t GenerationOf(const Object* object);
}  // namespace Detail

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT
    Ref(T* p) {             // NOLINT: handles are taken from raw pointers everywhere
        if (p) {
            const Object* o = p;
            slot_ = Detail::SlotOf(o);
            generation_ = Detail::GenerationOf(o);
        }
    }
    template <class U>
        requires(std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>)
    Ref(const Ref<U>& other) : Ref(other.get()) {}  // NOLINT

    [[gnu::always_inline]] T* get() const { return static_cast<T*>(Detail::ResolveSlot(slot_, generation_)); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    operator T*() const { return get(); }  // NOLINT
    bool IsNull() const { return get() == nullptr; }
    void Reset() { slot_ = 0; generation_ = 0; }

    // Same object (a destroyed object compares equal to null, as game code expects).
    template <class U>
    bool operator==(const Ref<U>& o) const { return static_cast<const Object*>(get()) == static_cast<const Object*>(o.get()); }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    bool operator==(const T* p) const { return get() == p; }

    // Identity of the slot, for maps keyed by object (stays stable after destruction).
    uint64_t key() const { return (uint64_t(slot_) << 32) | generation_; }

private:
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
};

}  // namespace Engine
