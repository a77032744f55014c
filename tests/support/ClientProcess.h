#pragma once
// A client (or any program with the automation channel) started as its own process for whole-client
// tests: it gets --automation PORTFILE added to its arguments, and the test talks to it line by line.
// The process is asked to quit when this object goes, and killed if it does not within a few seconds.
#include <sys/types.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace Velmora::Test {

class ClientProcess {
public:
    // Starts `program` with `args` (plus the automation flag) in `workDir`, with `env` added to the
    // environment, its standard output and error appended to `logFile`. Check `Started()`.
    ClientProcess(const std::string& program, std::vector<std::string> args, const std::string& workDir,
                  const std::string& logFile, std::map<std::string, std::string> env = {});
    ~ClientProcess();
    ClientProcess(const ClientProcess&) = delete;
    ClientProcess& operator=(const ClientProcess&) = delete;

    // True once the channel answered; waits up to `seconds` for the program to open it.
    bool Started(double seconds = 30.0);
    // Sends one command line and returns its answer; nullopt when the channel is gone.
    std::optional<nlohmann::json> Command(const std::string& line);
    bool Ok(const std::string& line);  // the answer's "ok"
    // Asks the program to quit and waits for it; its exit status, or -1 when it had to be killed.
    int Quit(double seconds = 10.0);
    // Kills at once (a crash, as a test may want).
    void Kill();
    bool Running();
    pid_t pid() const { return pid_; }

private:
    pid_t pid_ = -1;
    int fd_ = -1;
    std::string portFile_;
    std::string buffer_;
    int exitStatus_ = -1;
    bool reaped_ = false;
};

// The path of a fresh empty folder under the test's temporary folder.
std::string FreshFolder(const std::string& name);

}  // namespace Velmora::Test
