/*
 * Appends each call to a list before looking up its scripted answer, so calls without an answer
 * are recorded too. Answers are kept apart from the calls, so clearing the record leaves them in
 * force.
 */
#include "support/RecordingHostBridge.h"

#include <algorithm>

namespace Velmora::Test {

std::string RecordingHostBridge::Call(const std::string& method) {
    calls_.push_back({Record::Arg::None, method, 0, {}});
    return AnswerOf(method);
}

std::string RecordingHostBridge::Call(const std::string& method, int arg) {
    calls_.push_back({Record::Arg::Int, method, arg, {}});
    return AnswerOf(method);
}

std::string RecordingHostBridge::Call(const std::string& method, const std::string& arg) {
    calls_.push_back({Record::Arg::Text, method, 0, arg});
    return AnswerOf(method);
}

// Keeps one entry per method name: a second answer overwrites the first, and AnswerOf can stop at
// its first match.
void RecordingHostBridge::Answer(const std::string& method, std::string answer) {
    for (auto& [m, a] : answers_) {
        if (m == method) {
            a = std::move(answer);
            return;
        }
    }
    answers_.emplace_back(method, std::move(answer));
}

std::string RecordingHostBridge::AnswerOf(const std::string& method) const {
    for (const auto& [m, a] : answers_) {
        if (m == method) return a;
    }
    return "";
}

std::vector<std::string> RecordingHostBridge::CallTexts() const {
    std::vector<std::string> out;
    for (const auto& c : calls_) {
        switch (c.kind) {
            case Record::Arg::None: out.push_back(c.method + "()"); break;
            case Record::Arg::Int: out.push_back(c.method + "(" + std::to_string(c.intArg) + ")"); break;
            // The text is put between quotes without escaping, so an argument that itself holds a
            // quote shows it bare.
            case Record::Arg::Text: out.push_back(c.method + "(\"" + c.textArg + "\")"); break;
        }
    }
    return out;
}

// Compares the name alone, so Login() and Login(1) both count towards Login.
size_t RecordingHostBridge::CountOf(const std::string& method) const {
    return static_cast<size_t>(
        std::count_if(calls_.begin(), calls_.end(), [&](const Record& r) { return r.method == method; }));
}

bool RecordingHostBridge::FireNow(const std::string& method, const std::string& arg) { return InvokeNow(method, arg); }

}  // namespace Velmora::Test
