/*
 * Starts a program with posix_spawn, finds its automation port through a file the program writes,
 * and exchanges newline-ended commands and JSON answers with it over a loopback socket. The
 * constructor only spawns; Started must succeed before Command has a socket to use. Running
 * doubles as the reaper: it collects the exit status once, and the other methods call it to learn
 * whether the process is still there. The destructor ends a process still running through Quit.
 */
#include "support/ClientProcess.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string_view>
#include <thread>

extern char** environ;

namespace Velmora::Test {

namespace {
using Clock = std::chrono::steady_clock;

double Since(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

std::optional<int> ReadPort(const std::string& file) {
    std::ifstream in(file);
    int port = 0;
    if (in >> port && port > 0 && port < 65536) return port;
    return std::nullopt;
}
}  // namespace

// The process id keeps parallel test runs apart, as in velmora-4242-login; a second call with the
// same name in one process deletes what the first folder held.
std::string FreshFolder(const std::string& name) {
    const char* tmp = std::getenv("TMPDIR");
    std::filesystem::path p = std::filesystem::path(tmp && *tmp ? tmp : "/tmp") /
                              ("velmora-" + std::to_string(::getpid()) + "-" + name);
    std::error_code ec;
    std::filesystem::remove_all(p, ec);
    std::filesystem::create_directories(p, ec);
    return p.string();
}

ClientProcess::ClientProcess(const std::string& program, std::vector<std::string> args, const std::string& workDir,
                             const std::string& logFile, std::map<std::string, std::string> env) {
    portFile_ = workDir + "/automation.port";
    std::error_code ec;
    // A port file left by an earlier run would send Started to a dead port.
    std::filesystem::remove(portFile_, ec);
    args.push_back("--automation");
    args.push_back(portFile_);
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    // The pointers lead into the strings of args, so args must not grow after this.
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    // The environment is made here, not in the child: the test's own threads (a server's, say) may hold
    // an allocator's lock at the moment of a fork, and a child that allocates then waits for ever.
    std::vector<std::string> vars;
    for (char** e = environ; e && *e; ++e) {
        const std::string_view var(*e);
        // A variable that env sets is dropped here, or the child would get it twice: with HOME in
        // env, the inherited HOME entry is skipped and the new one added below.
        if (!env.count(std::string(var.substr(0, var.find('='))))) vars.emplace_back(var);
    }
    for (const auto& [k, v] : env) vars.push_back(k + "=" + v);
    std::vector<char*> envp;
    for (auto& v : vars) envp.push_back(v.data());
    envp.push_back(nullptr);
    // posix_spawn runs only the file actions and the exec in the child.
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    // The folder change comes first, so a relative logFile lands in workDir; the dup2 comes last,
    // so standard error follows standard output into the opened log.
    posix_spawn_file_actions_addchdir_np(&fa, workDir.c_str());
    posix_spawn_file_actions_addopen(&fa, 1, logFile.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    posix_spawn_file_actions_adddup2(&fa, 1, 2);
    pid_t pid = -1;
    // On failure pid_ stays -1, so Running answers false and Started gives up at once.
    if (::posix_spawn(&pid, program.c_str(), &fa, nullptr, argv.data(), envp.data()) == 0) pid_ = pid;
    posix_spawn_file_actions_destroy(&fa);
}

ClientProcess::~ClientProcess() {
    if (Running()) Quit(5.0);
    if (fd_ >= 0) ::close(fd_);
}

bool ClientProcess::Running() {
    // Once reaped, the id may belong to another process, so it is not waited for or signalled
    // again.
    if (pid_ <= 0 || reaped_) return false;
    int status = 0;
    const pid_t r = ::waitpid(pid_, &status, WNOHANG);
    if (r == pid_) {
        reaped_ = true;
        // Death by a signal has no exit code and is reported as -1.
        exitStatus_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return false;
    }
    return r == 0;
}

bool ClientProcess::Started(double seconds) {
    const auto t0 = Clock::now();
    while (Since(t0) < seconds && Running()) {
        if (auto port = ReadPort(portFile_)) {
            fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
            sockaddr_in a{};
            a.sin_family = AF_INET;
            a.sin_port = htons(static_cast<uint16_t>(*port));
            a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            // The first command proves that the channel answers; it waits under Command's own
            // limit, not under `seconds`.
            if (::connect(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0) return Command("scene").has_value();
            ::close(fd_);
            fd_ = -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

std::optional<nlohmann::json> ClientProcess::Command(const std::string& line) {
    if (fd_ < 0) return std::nullopt;
    const std::string out = line + "\n";
    for (size_t sent = 0; sent < out.size();) {
        // send may take only part of the line, and MSG_NOSIGNAL turns a closed peer into an error
        // instead of a SIGPIPE that would end the test.
        const ssize_t n = ::send(fd_, out.data() + sent, out.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return std::nullopt;
        sent += static_cast<size_t>(n);
    }
    // Waiting commands answer after their frames; a dead or stuck client ends the wait.
    const auto t0 = Clock::now();
    while (buffer_.find('\n') == std::string::npos) {
        if (Since(t0) > 120.0 || !Running()) return std::nullopt;
        pollfd p{fd_, POLLIN, 0};
        if (::poll(&p, 1, 200) <= 0) continue;
        char chunk[4096];
        const ssize_t n = ::recv(fd_, chunk, sizeof chunk, 0);
        if (n <= 0) return std::nullopt;
        buffer_.append(chunk, static_cast<size_t>(n));
    }
    const size_t nl = buffer_.find('\n');
    std::string answer = buffer_.substr(0, nl);
    // Bytes after the newline stay for the next call.
    buffer_.erase(0, nl + 1);
    auto j = nlohmann::json::parse(answer, nullptr, false);
    if (j.is_discarded()) return std::nullopt;
    return j;
}

bool ClientProcess::Ok(const std::string& line) {
    auto j = Command(line);
    return j && j->value("ok", false);
}

int ClientProcess::Quit(double seconds) {
    if (!Running()) return exitStatus_;
    if (fd_ >= 0) {
        const std::string q = "quit\n";
        (void)::send(fd_, q.data(), q.size(), MSG_NOSIGNAL);
    } else {
        ::kill(pid_, SIGTERM);
    }
    const auto t0 = Clock::now();
    while (Running() && Since(t0) < seconds) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    if (Running()) {
        Kill();
        return -1;
    }
    return exitStatus_;
}

void ClientProcess::Kill() {
    if (!Running()) return;
    ::kill(pid_, SIGKILL);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    reaped_ = true;
    exitStatus_ = -1;
}

}  // namespace Velmora::Test
