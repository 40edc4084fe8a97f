// A piece of a test run in a child process: a memory limit or an affinity mask set there stays
// there, a failure or a kill there cannot take the test process down, and a hang there ends at a
// deadline.
#pragma once

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace bxtest {

// How the child ended. `said` is what the body returned, or why it could not return.
struct ChildOutcome {
    bool finished = false;  // within the deadline, by itself
    int exitCode = -1;
    int signal = 0;
    std::string said;

    bool passed() const { return finished && signal == 0 && exitCode == 0; }
};

inline std::ostream& operator<<(std::ostream& out, const ChildOutcome& outcome)
{
    if (!outcome.finished)
        return out << "the child was still running at the deadline";
    if (outcome.signal != 0)
        return out << "the child was killed by signal " << outcome.signal << ' ' << outcome.said;
    return out << "the child exited with " << outcome.exitCode << ": " << outcome.said;
}

// Runs `body` in a forked child; it returns what went wrong, empty when all went well. A child
// still running at the deadline is killed.
inline ChildOutcome runInChild(const std::function<std::string()>& body, std::chrono::milliseconds deadline)
{
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0)
        return {false, -1, 0, "no pipe"};
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(pipeEnds[0]);
        ::close(pipeEnds[1]);
        return {false, -1, 0, "no fork"};
    }
    if (child == 0) {
        ::close(pipeEnds[0]);
        std::string said;
        try {
            said = body();
        } catch (const std::exception& error) {
            said = std::string("exception: ") + error.what();
        } catch (...) {
            said = "an exception of unknown type";
        }
        for (std::size_t at = 0; at < said.size();) {
            const ssize_t written = ::write(pipeEnds[1], said.data() + at, said.size() - at);
            if (written <= 0)
                break;
            at += static_cast<std::size_t>(written);
        }
        ::_exit(said.empty() ? 0 : 1);
    }
    ::close(pipeEnds[1]);
    ChildOutcome outcome;
    const auto until = std::chrono::steady_clock::now() + deadline;
    char buffer[4096];
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            break;
        pollfd ready{pipeEnds[0], POLLIN, 0};
        if (::poll(&ready, 1, static_cast<int>(left.count())) <= 0)
            continue;
        const ssize_t got = ::read(pipeEnds[0], buffer, sizeof buffer);
        if (got <= 0) {  // the child closed its end: it has ended
            outcome.finished = true;
            break;
        }
        outcome.said.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(pipeEnds[0]);
    if (!outcome.finished)
        ::kill(child, SIGKILL);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(status))
        outcome.exitCode = WEXITSTATUS(status);
    if (WIFSIGNALED(status))
        outcome.signal = WTERMSIG(status);
    if (!outcome.finished)
        outcome.signal = 0;
    return outcome;
}

// Sanitizer builds reserve terabytes of address space up front: an address-space limit is
// meaningless there.
constexpr bool addressSpaceLimitsWork()
{
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    return false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
    return false;
#else
    return true;
#endif
#else
    return true;
#endif
}

// Limits the process's address space to what it maps now plus `more` bytes; false when it cannot.
inline bool limitAddressSpace(std::uint64_t more)
{
    std::ifstream statm("/proc/self/statm");
    std::uint64_t pages = 0;
    if (!(statm >> pages))
        return false;
    const std::uint64_t now = pages * static_cast<std::uint64_t>(::sysconf(_SC_PAGESIZE));
    const rlimit limit{now + more, now + more};
    return ::setrlimit(RLIMIT_AS, &limit) == 0;
}

// Runs `work` in a child process and kills it (SIGKILL) as soon as it calls the function it is
// given; true when it got there before it ended by itself.
inline bool killWhenReached(const std::function<void(const std::function<void()>& reached)>& work)
{
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0)
        return false;
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeEnds[0]);
        try {
            work([&] {
                const char mark = '!';
                if (::write(pipeEnds[1], &mark, 1) == 1)
                    for (;;)
                        ::pause();
            });
        } catch (...) {
        }
        ::_exit(0);
    }
    ::close(pipeEnds[1]);
    char mark = 0;
    const bool reached = child > 0 && ::read(pipeEnds[0], &mark, 1) == 1;
    ::close(pipeEnds[0]);
    if (child > 0) {
        ::kill(child, SIGKILL);
        int status = 0;
        while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
    }
    return reached;
}

}  // namespace bxtest
