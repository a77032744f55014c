#pragma once
// A host bridge for tests: records every call, answers what the test scripted, and fires host callbacks
// either through the main-thread queue (as the real host does) or at once.
#include <string>
#include <vector>

#include "engine/HostBridge.h"

namespace Velmora::Test {

class RecordingHostBridge : public Engine::HostBridge {
public:
    struct Record {
        enum class Arg { None, Int, Text } kind = Arg::None;
        std::string method;
        int intArg = 0;
        std::string textArg;
    };

    std::string Call(const std::string& method) override;
    std::string Call(const std::string& method, int arg) override;
    std::string Call(const std::string& method, const std::string& arg) override;
    using Engine::HostBridge::Call;

    // The answer of a method (default "").
    void Answer(const std::string& method, std::string answer);

    const std::vector<Record>& Calls() const { return calls_; }
    // "InitSdk()", "Login(1)", "Share(\"text\")" in call order.
    std::vector<std::string> CallTexts() const;
    size_t CountOf(const std::string& method) const;
    void Clear() { calls_.clear(); }

    // The host calls back: delivered on the main thread at the next drain.
    void Fire(const std::string& method, const std::string& arg = "") { Deliver(method, arg); }
    // The host calls back and the callback runs now; false when there is no callback of that name.
    bool FireNow(const std::string& method, const std::string& arg = "");

private:
    std::string AnswerOf(const std::string& method) const;
    std::vector<Record> calls_;
    std::vector<std::pair<std::string, std::string>> answers_;
};

}  // namespace Velmora::Test
