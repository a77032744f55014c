#pragma once
// Stand-in for a crash-reporting service: a report of a failure is written as a text file
// "crash-<UTC time>.txt" into the persistent folder. Nothing leaves the machine.
#include <exception>
#include <string>

namespace Engine {

class CrashReporter {
public:
    static void Init(const std::string& appId, bool debug);
    static bool IsInitialized();
    static std::string AppId();
    static bool Debug();

    // Each returns the path of the report written, or "" when it could not be written (logged).
    static std::string Report(const std::exception& error, const std::string& context = "");
    static std::string Report(const std::string& text);
    // Inside a catch block: reports the exception being handled, whatever its type.
    static std::string ReportCurrentException(const std::string& context = "");

    // A failure nobody caught (std::terminate) is reported before the process ends.
    static void InstallTerminateHandler();

    // Forgets Init. For tests.
    static void Reset();
};

}  // namespace Engine
