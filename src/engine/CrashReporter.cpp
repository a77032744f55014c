/*
 * Turns a failure into a small text file of labelled lines. The public report calls and the
 * terminate handler end in Write, which copies the settings stored by Init, builds the text, picks
 * a file name and returns its path. The settings are shared state behind one mutex. Init should
 * come first: a report without it is still attempted, with an empty app id and a warning.
 */
#include "engine/CrashReporter.h"

#include <cxxabi.h>

#include <cstdlib>
#include <ctime>
#include <memory>
#include <mutex>
#include <typeinfo>

#include "engine/Files.h"
#include "engine/Log.h"

namespace Engine {

namespace {

struct State {
    std::mutex mutex;
    bool initialized = false;
    std::string appId;
    bool debug = false;
};

State& S() {
    static State s;
    return s;
}

std::string TypeName(const std::type_info& type) {
    int status = 0;
    // The demangler returns a buffer from malloc, hence std::free as the deleter. When it fails,
    // the raw type name is used.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                std::free);
    return (status == 0 && name) ? std::string(name.get()) : std::string(type.name());
}

std::string TimeText(std::time_t t, const char* format) {
    std::tm tm{};
    gmtime_r(&t, &tm);
    // The longest format used here gives 23 characters, as in "2000-01-02 03:04:05 UTC", so the
    // text fits with its terminator.
    char buf[64];
    std::strftime(buf, sizeof buf, format, &tm);
    return buf;
}

std::string Write(const std::string& kind, const std::string& type, const std::string& context,
                  const std::string& message) {
    std::string appId;
    bool debug = false;
    bool initialized = false;
    {
        // The lock ends with this block, so the logging and file work below run without it.
        auto& s = S();
        std::lock_guard lock(s.mutex);
        appId = s.appId;
        debug = s.debug;
        initialized = s.initialized;
    }
    if (!initialized) Log::Warning("CrashReporter: a report before Init");
    const std::time_t now = std::time(nullptr);
    std::string text = "app: " + appId + "\n";
    text += std::string("debug: ") + (debug ? "true" : "false") + "\n";
    text += "time: " + TimeText(now, "%Y-%m-%d %H:%M:%S UTC") + "\n";
    text += "kind: " + kind + "\n";
    if (!type.empty()) text += "type: " + type + "\n";
    if (!context.empty()) text += "context: " + context + "\n";
    text += "message: " + message + "\n";

    const std::string folder = Files::PersistentFolder();
    const std::string stem = folder + "/crash-" + TimeText(now, "%Y%m%d-%H%M%S");
    // The first report of a second takes the plain name; later ones get -2, -3 and so on, up to
    // -999.
    std::string path = stem + ".txt";
    // Several reports in one second each keep their own file.
    for (int n = 2; Files::Exists(path) && n < 1000; ++n) path = stem + "-" + std::to_string(n) + ".txt";
    if (!Files::WriteText(path, text)) {
        Log::Error("CrashReporter: could not write a report of: " + message);
        return "";
    }
    Log::Error("CrashReporter: wrote " + path);
    if (debug) Log::Error("CrashReporter: " + kind + (type.empty() ? "" : " " + type) + ": " + message);
    return path;
}

// A terminate handler must not return, so it ends in abort once the report is made.
[[noreturn]] void OnTerminate() {
    if (auto error = std::current_exception()) {
        CrashReporter::ReportCurrentException("unhandled");
    } else {
        CrashReporter::Report("terminate called without an active exception");
    }
    std::abort();
}

}  // namespace

void CrashReporter::Init(const std::string& appId, bool debug) {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    s.initialized = true;
    s.appId = appId;
    s.debug = debug;
}

bool CrashReporter::IsInitialized() {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    return s.initialized;
}

std::string CrashReporter::AppId() {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    return s.appId;
}

bool CrashReporter::Debug() {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    return s.debug;
}

std::string CrashReporter::Report(const std::exception& error, const std::string& context) {
    // typeid of a polymorphic reference gives the object's own type: a std::runtime_error passed
    // as std::exception is reported as std::runtime_error.
    return Write("exception", TypeName(typeid(error)), context, error.what());
}

std::string CrashReporter::Report(const std::string& text) { return Write("report", "", "", text); }

std::string CrashReporter::ReportCurrentException(const std::string& context) {
    auto error = std::current_exception();
    if (!error) return Write("report", "", context, "no exception is being handled");
    try {
        // Rethrowing lets the catch clauses below sort the exception by type.
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return Report(e, context);
    } catch (...) {
        // A value such as a thrown int has no what(), so only its type can be told; the ABI call
        // must be made inside the handler.
        const std::type_info* type = abi::__cxa_current_exception_type();
        return Write("exception", type ? TypeName(*type) : std::string("unknown"), context,
                     "an exception not derived from std::exception");
    }
}

void CrashReporter::InstallTerminateHandler() { std::set_terminate(OnTerminate); }

// An installed terminate handler stays in place.
void CrashReporter::Reset() {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    s.initialized = false;
    s.appId.clear();
    s.debug = false;
}

}  // namespace Engine
