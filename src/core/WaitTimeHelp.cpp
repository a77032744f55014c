#include "core/WaitTimeHelp.h"

#include <chrono>
#include <optional>

#include "engine/Log.h"
#include "engine/Object.h"

namespace Velmora {

// ---- WaitTimeHelp ----

std::shared_ptr<WaitTimeHelp> WaitTimeHelp::Create(float _Time, std::function<void()> _Del, const std::string& _Id) {
    auto help = std::make_shared<WaitTimeHelp>();
    help->del = std::move(_Del);
    Start(help, _Time, _Id);
    return help;
}

std::shared_ptr<WaitTimeHelp> WaitTimeHelp::Create(float _Time, std::any _Info,
                                                   std::function<void(const std::any&)> _Del, const std::string& _Id) {
    auto help = std::make_shared<WaitTimeHelp>();
    help->info = std::move(_Info);
    help->delInfo = std::move(_Del);
    Start(help, _Time, _Id);
    return help;
}

void WaitTimeHelp::Start(const std::shared_ptr<WaitTimeHelp>& help, float time, const std::string& id) {
    help->num = 0;
    // The tween's callbacks own the helper, so it lives exactly as long as the tween.
    help->tw = Engine::Tweens::To([help] { return help->num; }, [help](int v) { help->num = v; }, 100, time);
    help->tw.SetEase(Engine::Ease::Linear).OnComplete([help] {
        if (help->del) help->del();
        else if (help->delInfo) help->delInfo(help->info);
    });
    if (!id.empty()) help->tw.SetId(id);
}

// ---- Delay ----

std::shared_ptr<Delay> Delay::Create(float time, std::function<void()> func) {
    auto delay = std::make_shared<Delay>();
    delay->onEnd = std::move(func);
    Engine::GameObject* object = Engine::GameObject::Create("Delay");
    delay->go = object;
    delay->tween = Engine::Tweens::MoveZ(object->transform(), 0.0f, time);
    delay->tween.OnComplete([delay] { delay->end(); });
    return delay;
}

void Delay::end() {
    // Taken out first, so a routine that kills its own delay cannot run it twice.
    std::function<void()> fn = std::move(onEnd);
    onEnd = nullptr;
    if (fn) fn();
    Forget();
}

void Delay::kill(bool isComplete) {
    if (isComplete && tween.IsActive()) {
        tween.Kill(true);  // runs the completion, hence end()
        if (onEnd) end();  // the tween had already finished or been dropped
        return;
    }
    tween.Kill(false);
    onEnd = nullptr;
    Forget();
}

void Delay::Forget() {
    tween = Engine::Tween();
    if (Engine::GameObject* object = go.get()) Engine::Destroy(object);
    go.Reset();
}

// ---- StopWatch ----

namespace {
std::optional<std::chrono::steady_clock::time_point>& Watch() {
    static std::optional<std::chrono::steady_clock::time_point> watch;
    return watch;
}
}  // namespace

int StopWatch::count = 0;
std::int64_t StopWatch::lastMs = 0;

void StopWatch::Start() {
    Watch() = std::chrono::steady_clock::now();
    Engine::Log::Info("Start");
}

void StopWatch::Log(const std::string& text) {
    (void)text;  // the text is only a marker for the caller
    if (!Watch()) Start();
    ++count;
    lastMs = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - *Watch()).count();
}

bool StopWatch::IsRunning() { return Watch().has_value(); }

void StopWatch::Reset() {
    Watch().reset();
    count = 0;
    lastMs = 0;
}

}  // namespace Velmora
