/*
 * Lets an outside program drive the game over a loopback TCP socket, with one text command per
 * line and one JSON answer for it. A worker thread reads a line, queues it as a Pending and sleeps
 * until the answer is set; the commands themselves run in Poll and ServeUntil, on the thread that
 * calls those. Poll repeats a command from call to call until it has an answer, while ServeUntil
 * fills spare time with commands that only read. Unless StartFromArgs has opened the channel, Poll
 * and Stop do nothing and ServeUntil just sleeps.
 */
#include "app/AutomationChannel.h"

#include <asio.hpp>
#include <sys/socket.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <sstream>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/QApp.h"
#include "engine/App.h"
#include "engine/Automation.h"
#include "engine/Files.h"
#include "engine/InputLimits.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Scene.h"
#include "engine/render/Display.h"
#include "engine/ui/Events.h"
#include "engine/ui/UI.h"

namespace Velmora {

namespace {

constexpr size_t kMaxLine = 4096;
constexpr int kDefaultWaitFrames = 300;
constexpr int kMaxTreeDepth = 64;
constexpr int kMaxClock = 32;

// One command on its way through both threads. The line is fixed before it is queued; answer and
// done are written under the channel's mutex, and done tells the worker that answer is ready.
struct Pending {
    std::string line;
    std::string answer;
    bool done = false;
};

struct Channel {
    std::unique_ptr<asio::io_context> io;
    std::unique_ptr<asio::ip::tcp::acceptor> acceptor;
    std::thread worker;
    std::atomic<int> clientFd{-1};
    std::atomic<bool> stopping{false};
    std::mutex mutex;
    std::condition_variable answered;
    std::condition_variable arrived;
    std::deque<std::shared_ptr<Pending>> queue;
    // The command Poll is working on; it stays here over the frames it needs, and waited counts
    // the calls so far that gave no answer.
    std::shared_ptr<Pending> current;
    int waited = 0;
    int logSink = -1;
    std::atomic<int> errors{0};
    std::atomic<int> warnings{0};
    long long frames = 0;
    double longest = 0.0;
    long long longestAt = -1;
    std::atomic<int> clock{1};
};

Channel& C() {
    static Channel c;
    return c;
}

std::string Answer(nlohmann::json j) { return j.dump(); }
std::string Ok(bool ok) { return Answer({{"ok", ok}}); }

// Splits off the first word; the rest keeps its inner spaces (typed text, file names).
std::string Word(std::string& rest) {
    size_t b = rest.find_first_not_of(' ');
    if (b == std::string::npos) {
        rest.clear();
        return {};
    }
    size_t e = rest.find(' ', b);
    std::string w = rest.substr(b, e == std::string::npos ? std::string::npos : e - b);
    // Just one space after the word is dropped: with two spaces between path and text, a typed
    // text keeps the second one.
    rest = e == std::string::npos ? std::string() : rest.substr(e + 1);
    return w;
}

std::optional<float> Number(const std::string& w) {
    if (w.empty()) return std::nullopt;
    char* end = nullptr;
    const float v = std::strtof(w.c_str(), &end);
    if (!end || *end != '\0') return std::nullopt;
    return v;
}

// A frame count from a command word: a missing, unreadable or negative one gives the fallback, a
// fraction is cut (2.9 gives 2), and a large one is capped at 100000 before the cast to int.
int Frames(const std::string& w, int fallback) {
    auto n = Number(w);
    if (!n || *n < 0) return fallback;
    return *n > 100000 ? 100000 : static_cast<int>(*n);
}

Engine::KeyCode KeyNamed(const std::string& w) {
    if (w == "escape" || w == "back") return Engine::KeyCode::Escape;
    if (w == "return" || w == "enter") return Engine::KeyCode::Return;
    if (w == "backspace") return Engine::KeyCode::Backspace;
    return Engine::KeyCode::None;
}


// Depth first in child order over shown objects, until `out` holds `max` entries; `visit` adds what it picks.
template <class Visit>
void WalkShown(Engine::Transform* t, size_t max, int depth, const nlohmann::json& out, const Visit& visit) {
    // A hidden object ends its whole branch. out is the array visit fills, so its size stops the
    // walk once max is reached; the root has depth 0, and levels deeper than 64 are skipped.
    if (!t || out.size() >= max || depth > kMaxTreeDepth || !t->gameObject()->activeInHierarchy()) return;
    visit(t);
    for (Engine::Transform* c : t->children()) WalkShown(c, max, depth + 1, out, visit);
}

// A button counts when a tap would press it.
void CollectButtons(Engine::Transform* root, size_t max, nlohmann::json& paths, nlohmann::json& texts) {
    WalkShown(root, max, 0, paths, [&](Engine::Transform* t) {
        if (auto* b = t->gameObject()->GetComponent<Engine::Button>(); b && b->enabled() && b->IsInteractable()) {
            const std::string path = Engine::UiAutomation::PathOf(t->gameObject());
            paths.push_back(path);
            // A button without readable text still adds an empty string, so both arrays keep the
            // same length and index.
            texts.push_back(Engine::UiAutomation::ReadText(path).value_or(""));
        }
    });
}

void CollectTexts(Engine::Transform* root, size_t max, nlohmann::json& names, nlohmann::json& texts) {
    WalkShown(root, max, 0, names, [&](Engine::Transform* t) {
        if (auto* text = t->gameObject()->GetComponent<Engine::Text>()) {
            names.push_back(t->gameObject()->name());
            texts.push_back(text->text());
        }
    });
}

// A command that only reads what is on screen: it may be answered between two frames.
bool IsQuery(const std::string& line) {
    std::string rest = line;
    const std::string verb = Word(rest);
    // Each of these verbs answers in its first call, which ServeUntil needs because it runs a
    // command once and sends what it gets.
    for (const char* q : {"find", "text", "image", "children", "center", "buttons", "stats", "log", "scene", "drawn", "texts", "top"})
        if (verb == q) return true;
    return false;
}

struct DragGesture {
    Engine::Vector2 from, to;
    int steps = 1;
};

void ServeClient(asio::ip::tcp::socket& socket) {
    auto& c = C();
    // The buffer bound makes read_until fail for a line longer than 4096 bytes before its newline,
    // which ends this client. Bytes after the newline stay in the buffer for the next turn.
    asio::streambuf buffer(kMaxLine + 1);
    while (!c.stopping) {
        asio::error_code ec;
        asio::read_until(socket, buffer, '\n', ec);
        if (ec) return;  // closed, or a line past the bound
        std::istream in(&buffer);
        std::string line;
        std::getline(in, line);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        auto p = std::make_shared<Pending>();
        p->line = line;
        {
            std::unique_lock lock(c.mutex);
            c.queue.push_back(p);
            c.arrived.notify_all();
            // One command is under way at a time: the next line is read only after this answer is
            // sent. The wait also ends on stopping, and then no answer goes out.
            c.answered.wait(lock, [&] { return p->done || c.stopping.load(); });
        }
        if (c.stopping) return;
        std::string out = p->answer + "\n";
        asio::write(socket, asio::buffer(out), ec);
        if (ec) return;
    }
}

// Serves one client after another; a second one waits in the listen queue until the first leaves.
// A failed accept ends the worker, which is how Stop gets it out.
void Serve() {
    auto& c = C();
    while (!c.stopping) {
        asio::ip::tcp::socket socket(*c.io);
        asio::error_code ec;
        c.acceptor->accept(socket, ec);
        if (ec) return;
        c.clientFd = socket.native_handle();
        ServeClient(socket);
        c.clientFd = -1;
    }
}

}  // namespace

// Runs one command and returns its JSON, or an empty string when it needs another frame. The
// caller then repeats the same line with waitedFrames one higher, so a command that takes several
// frames parses its words anew and tells its stage from that count. An unknown command answers ok
// false at once.
std::string AutomationChannel::Execute(const std::string& line, int& waitedFrames) {
    using Engine::UiAutomation;
    std::string rest = line;
    const std::string verb = Word(rest);
    if (verb == "find") {
        const std::string path = Word(rest);
        Engine::GameObject* g = UiAutomation::Find(path);
        return Answer({{"ok", g != nullptr}, {"active", g && g->activeInHierarchy()}});
    }
    if (verb == "text") {
        auto t = UiAutomation::ReadText(Word(rest));
        return t ? Answer({{"ok", true}, {"text", *t}}) : Ok(false);
    }
    if (verb == "image") {
        Engine::GameObject* g = UiAutomation::Find(Word(rest));
        auto* img = g ? g->GetComponent<Engine::Image>() : nullptr;
        if (!img) return Ok(false);
        return Answer({{"ok", true}, {"sprite", img->sprite() ? img->sprite()->name : std::string()}});
    }
    if (verb == "children") {
        Engine::GameObject* g = UiAutomation::Find(Word(rest));
        if (!g) return Ok(false);
        nlohmann::json names = nlohmann::json::array(), active = nlohmann::json::array();
        for (Engine::Transform* t : g->transform()->children()) {
            names.push_back(t->gameObject()->name());
            active.push_back(t->gameObject()->activeInHierarchy());
        }
        return Answer({{"ok", true}, {"names", names}, {"active", active}});
    }
    if (verb == "center") {
        auto at = UiAutomation::CenterOf(Word(rest));
        return at ? Answer({{"ok", true}, {"x", at->x}, {"y", at->y}}) : Ok(false);
    }
    if (verb == "click") return Ok(UiAutomation::Click(Word(rest)));
    if (verb == "press") return Ok(UiAutomation::Press(Word(rest)));
    if (verb == "release") return Ok(UiAutomation::Release(Word(rest)));
    if (verb == "clickat") {
        // Declarators are initialised left to right, so x takes the first word and y the second;
        // as arguments of one call their order would be open.
        auto x = Number(Word(rest)), y = Number(Word(rest));
        if (!x || !y) return Ok(false);
        UiAutomation::ClickAt({*x, *y});
        return Ok(true);
    }
    if (verb == "top") {
        auto x = Number(Word(rest)), y = Number(Word(rest));
        if (!x || !y) return Ok(false);
        return Answer({{"ok", true}, {"path", UiAutomation::PathAt({*x, *y})}});
    }
    if (verb == "drag" || verb == "dragxy") {
        // A finger's drag: pressed on one frame, moved a step each frame after, released on the last, so
        // what follows the pointer frame by frame (a card in the hand) sees the whole gesture.
        static DragGesture gesture;
        // At count 0 the pointer goes down; with the default 5 steps, counts 1 to 5 move it 0.2,
        // 0.4, 0.6, 0.8 and 1.0 of the way, and count 5 also releases it. A point that cannot be
        // found or read fails here, before anything is pressed.
        if (waitedFrames == 0) {
            std::optional<Engine::Vector2> a, b;
            if (verb == "drag") {
                const std::string from = Word(rest), to = Word(rest);
                a = UiAutomation::CenterOf(from), b = UiAutomation::CenterOf(to);
            } else {
                auto x1 = Number(Word(rest)), y1 = Number(Word(rest)), x2 = Number(Word(rest)), y2 = Number(Word(rest));
                if (x1 && y1 && x2 && y2) a = Engine::Vector2{*x1, *y1}, b = Engine::Vector2{*x2, *y2};
            }
            if (!a || !b) return Ok(false);
            gesture = {*a, *b, std::max(1, Frames(Word(rest), 5))};
            Engine::EventSystem::PointerDown(gesture.from);
            return {};
        }
        const float t = std::min(1.0f, static_cast<float>(waitedFrames) / static_cast<float>(gesture.steps));
        Engine::EventSystem::PointerMove(Engine::Vector2::Lerp(gesture.from, gesture.to, t));
        if (waitedFrames < gesture.steps) return {};
        Engine::EventSystem::PointerUp(gesture.to);
        return Ok(true);
    }
    if (verb == "type") {
        const std::string path = Word(rest);
        return Ok(UiAutomation::Type(path, rest));
    }
    if (verb == "key") {
        const Engine::KeyCode k = KeyNamed(Word(rest));
        if (k == Engine::KeyCode::None) return Ok(false);
        Engine::InputField::EditKey(k);
        Engine::Input::PressKey(k);
        return Ok(true);
    }
    if (verb == "frames") {
        // "frames 3" gives no answer at counts 0, 1 and 2 and answers at 3; "frames 0" answers in
        // the first call.
        if (waitedFrames < Frames(Word(rest), 1)) return {};
        return Ok(true);
    }
    if (verb == "waitactive") {
        const std::string path = Word(rest);
        Engine::GameObject* g = UiAutomation::Find(path);
        // The state is tested before the limit, so a limit of 0 still makes one check. By default
        // the wait fails at count 300.
        if (g && g->activeInHierarchy()) return Ok(true);
        return waitedFrames >= Frames(Word(rest), kDefaultWaitFrames) ? Ok(false) : std::string();
    }
    if (verb == "waittext") {
        // want is a single word, found anywhere in the text; on a timeout the last text is sent
        // with ok false, if there is one, to show what stood there.
        const std::string path = Word(rest), want = Word(rest);
        auto t = UiAutomation::ReadText(path);
        if (t && t->find(want) != std::string::npos) return Answer({{"ok", true}, {"text", *t}});
        if (waitedFrames >= Frames(Word(rest), kDefaultWaitFrames))
            return t ? Answer({{"ok", false}, {"text", *t}}) : Ok(false);
        return {};
    }
    if (verb == "scene") {
        auto* app = Engine::FindObjectOfType<QApp>();
        return Answer({{"ok", true}, {"scene", app ? static_cast<int>(app->GetCurSceneType()) : 0}});
    }
    if (verb == "snapshot") {
        const std::string file = rest;
        if (file.empty() || !Engine::Display::Draw()) return Ok(false);
        return Ok(Engine::Display::SaveSnapshot(file));
    }
    if (verb == "log") {
        return Answer({{"ok", true}, {"errors", C().errors.load()}, {"warnings", C().warnings.load()}});
    }
    if (verb == "buttons") {
        Engine::GameObject* g = UiAutomation::Find(Word(rest));
        if (!g) return Ok(false);
        nlohmann::json paths = nlohmann::json::array(), texts = nlohmann::json::array();
        CollectButtons(g->transform(), static_cast<size_t>(std::max(1, Frames(Word(rest), 100))), paths, texts);
        return Answer({{"ok", true}, {"paths", paths}, {"texts", texts}});
    }
    if (verb == "stats") {
        auto& c = C();
        return Answer({{"ok", true}, {"frames", c.frames}, {"longestFrameMs", c.longest * 1000.0}, {"longestFrame", c.longestAt}});
    }
    if (verb == "drawn") {
        Engine::GameObject* g = UiAutomation::Find(Word(rest));
        if (!g) return Ok(false);
        const auto* graphic = g->GetComponent<Engine::Graphic>();
        // Only the object's own graphic counts: a shown parent without one answers drawn false
        // even if its children are visible.
        const bool drawn = g->activeInHierarchy() && graphic && graphic->enabled() && graphic->alpha() > 0.0f;
        return Answer({{"ok", true}, {"drawn", drawn}});
    }
    if (verb == "texts") {
        Engine::GameObject* g = UiAutomation::Find(Word(rest));
        if (!g) return Ok(false);
        nlohmann::json names = nlohmann::json::array(), texts = nlohmann::json::array();
        CollectTexts(g->transform(), static_cast<size_t>(std::max(1, Frames(Word(rest), 200))), names, texts);
        return Answer({{"ok", true}, {"names", names}, {"texts", texts}});
    }
    if (verb == "clock") {
        const auto n = Number(Word(rest));
        // Whole factors from 1 to 32 pass; 2.5 is refused because its cast to int gives 2. A
        // refused value leaves the factor as it was.
        if (!n || *n < 1.0f || *n > static_cast<float>(kMaxClock) || *n != static_cast<float>(static_cast<int>(*n)))
            return Ok(false);
        C().clock = static_cast<int>(*n);
        return Answer({{"ok", true}, {"clock", C().clock.load()}});
    }
    if (verb == "quit") {
        Engine::Application::Quit();
        return Ok(true);
    }
    Engine::Log::Warning("automation: unknown command " + Engine::QuoteInput(verb));
    return Ok(false);
}

// True also when --automation is not given, so false means that a requested channel failed to
// start.
bool AutomationChannel::StartFromArgs(int argc, char** argv) {
    std::string portFile;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--automation") == 0 && i + 1 < argc) portFile = argv[++i];
    }
    if (portFile.empty()) return true;
    auto& c = C();
    try {
        c.io = std::make_unique<asio::io_context>();
        // Port 0 lets the system pick a free port. The acceptor listens from here on, so a client
        // that reads the port file early waits in the queue until the worker accepts.
        c.acceptor = std::make_unique<asio::ip::tcp::acceptor>(
            *c.io, asio::ip::tcp::endpoint(asio::ip::address_v4::loopback(), 0));
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string("automation: cannot listen: ") + e.what());
        return false;
    }
    const unsigned port = c.acceptor->local_endpoint().port();
    if (!Engine::Files::WriteText(portFile, std::to_string(port))) {
        Engine::Log::Error("automation: cannot write the port file " + Engine::QuoteInput(portFile));
        return false;
    }
    c.logSink = Engine::Log::AddSink([](const Engine::LogLine& l) {
        if (l.level == Engine::LogLevel::Error) ++C().errors;
        else if (l.level == Engine::LogLevel::Warning) ++C().warnings;
    });
    c.worker = std::thread(Serve);
    Engine::Log::Info("automation listening on 127.0.0.1:" + std::to_string(port));
    return true;
}

// Advances one command by one step. The waits in Execute count these calls, so one call a frame
// makes them frames.
void AutomationChannel::Poll() {
    auto& c = C();
    if (!c.acceptor) return;
    std::shared_ptr<Pending> p;
    {
        std::lock_guard lock(c.mutex);
        // A new command is taken only when the last is done, and waited starts at 0, which drag
        // takes as its first frame.
        if (!c.current && !c.queue.empty()) {
            c.current = c.queue.front();
            c.queue.pop_front();
            c.waited = 0;
        }
        p = c.current;
    }
    if (!p) return;
    std::string answer = Execute(p->line, c.waited);
    if (answer.empty()) {
        ++c.waited;
        return;
    }
    std::lock_guard lock(c.mutex);
    // Both fields are set under the mutex before the wake-up, so the worker finds the answer
    // complete; clearing current lets the next command in.
    p->answer = std::move(answer);
    p->done = true;
    c.current.reset();
    c.answered.notify_all();
}

void AutomationChannel::ServeUntil(std::chrono::steady_clock::time_point until) {
    auto& c = C();
    if (!c.acceptor) {
        std::this_thread::sleep_until(until);
        return;
    }
    std::unique_lock lock(c.mutex);
    while (!c.stopping) {
        const bool due = c.arrived.wait_until(lock, until, [&] {
            // A command Poll is still working on holds this loop back, and so does an acting
            // command at the front, which keeps commands in order.
            return c.stopping.load() || (!c.current && !c.queue.empty() && IsQuery(c.queue.front()->line));
        });
        if (!due || c.stopping) break;
        auto p = c.queue.front();
        c.queue.pop_front();
        lock.unlock();
        int waited = 0;
        std::string answer = Execute(p->line, waited);
        lock.lock();
        p->answer = std::move(answer);
        p->done = true;
        c.answered.notify_all();
    }
    lock.unlock();
    // A command that acts waits for the next frame; the rest of the frame's time is slept.
    std::this_thread::sleep_until(until);
}

void AutomationChannel::RecordFrame(double seconds) {
    auto& c = C();
    // On a tie the earlier frame stays. frames is raised afterwards, so the first frame is number
    // 0.
    if (seconds > c.longest) c.longest = seconds, c.longestAt = c.frames;
    ++c.frames;
}

int AutomationChannel::ClockFactor() { return C().clock.load(); }

void AutomationChannel::Stop() {
    auto& c = C();
    if (!c.acceptor) return;
    c.stopping = true;
    {
        // stopping is set first, and taking the mutex means a waiter is either before its test,
        // and will see it, or already asleep and woken.
        std::lock_guard lock(c.mutex);
        c.answered.notify_all();
        c.arrived.notify_all();
    }
    // The worker blocks in accept or in a client's read: shutting both sockets down frees it.
    ::shutdown(c.acceptor->native_handle(), SHUT_RDWR);
    if (const int fd = c.clientFd.load(); fd >= 0) ::shutdown(fd, SHUT_RDWR);
    if (c.worker.joinable()) c.worker.join();
    asio::error_code ec;
    c.acceptor->close(ec);
    if (c.logSink >= 0) Engine::Log::RemoveSink(c.logSink);
    c.logSink = -1;
}

}  // namespace Velmora
