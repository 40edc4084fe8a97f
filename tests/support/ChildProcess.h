// Test helpers that run a piece of a test in a child process (fork), so that a memory limit, a
// kill or a crash there cannot take the test program down.
#pragma once

#include <csignal>
#include <functional>
#include <string>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace bxtest {

struct ChildResult {
    int status = -1;     // as waitpid gives it
    std::string output;  // what the child's work returned
    bool exitedNormally() const { return WIFEXITED(status) && WEXITSTATUS(status) == 0; }
};

namespace detail {

inline void writeAll(int fd, const std::string& text)
{
    for (std::size_t done = 0; done < text.size();) {
        const ssize_t written = ::write(fd, text.data() + done, text.size() - done);
        if (written <= 0)
            return;
        done += static_cast<std::size_t>(written);
    }
}

inline std::string readAll(int fd)
{
    std::string text;
    char buffer[4096];
    for (ssize_t got; (got = ::read(fd, buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(got));
    return text;
}

}  // namespace detail

// Runs `work` in a child process and hands back the text it returned. Every exception the work
// lets escape becomes "uncaught: <what>". The child ends with _exit, so nothing of the test
// program runs twice.
inline ChildResult runInChild(const std::function<std::string()>& work)
{
    int pipe[2];
    if (::pipe(pipe) != 0)
        return {};
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipe[0]);
        std::string output;
        try {
            output = work();
        } catch (const std::exception& error) {
            output = std::string("uncaught: ") + error.what();
        } catch (...) {
            output = "uncaught exception";
        }
        detail::writeAll(pipe[1], output);
        ::_exit(0);
    }
    ::close(pipe[1]);
    ChildResult result;
    if (child > 0)
        result.output = detail::readAll(pipe[0]);
    ::close(pipe[0]);
    if (child > 0)
        ::waitpid(child, &result.status, 0);
    return result;
}

// Runs `work` in a child process and kills it (SIGKILL) as soon as it calls the function it is
// given; true when it got there before it ended by itself.
inline bool killWhenReached(const std::function<void(const std::function<void()>& reached)>& work)
{
    int pipe[2];
    if (::pipe(pipe) != 0)
        return false;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipe[0]);
        try {
            work([&] {
                detail::writeAll(pipe[1], "!");
                for (;;)
                    ::pause();
            });
        } catch (...) {
        }
        ::_exit(0);
    }
    ::close(pipe[1]);
    char mark = 0;
    const bool reached = child > 0 && ::read(pipe[0], &mark, 1) == 1;
    ::close(pipe[0]);
    if (child > 0) {
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
    }
    return reached;
}

}  // namespace bxtest
