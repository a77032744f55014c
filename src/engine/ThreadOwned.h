#pragma once
// A state of each thread, made on its first use and destroyed with the thread: once destroyed, Get answers
// null, so that a block or buffer given back during the thread's last destructors goes to the heap instead.
namespace Engine {

template <class State>
class ThreadOwned {
public:
    static State* Get() noexcept {
        if (current) return current;
        if (ended) return nullptr;
        thread_local Owner owner;
        return current;
    }

private:
    struct Owner {
        State state;
        Owner() { current = &state; }
        // Marked gone before the state's own destructor runs.
        ~Owner() {
            current = nullptr;
            ended = true;
        }
    };
    static inline thread_local State* current = nullptr;
    static inline thread_local bool ended = false;
};

}  // namespace Engine
