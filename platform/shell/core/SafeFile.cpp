/*
 * Reads a whole file into memory once it has proved to be a regular file within the size limit.
 * The path is checked, then the opened descriptor, and the size is taken from the descriptor.
 * Refusals and system errors are thrown through fail, while FileHandle closes the descriptor on
 * the way out.
 */
#include "platform/shell/core/SafeFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace bx::platform {

namespace {

[[noreturn]] void fail(const std::filesystem::path& path, const std::string& why)
{
    throw std::runtime_error("Cannot read '" + path.string() + "': " + why);
}

class FileHandle {
public:
    explicit FileHandle(int fd) : fd_(fd) {}
    ~FileHandle()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

}  // namespace

std::vector<std::uint8_t> readRegularFile(const std::filesystem::path& path, std::uint64_t maxBytes)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        fail(path, std::strerror(errno));
    if (!S_ISREG(info.st_mode))
        fail(path, "not a regular file");
    // O_NOCTTY keeps a terminal from becoming the controlling one, and O_CLOEXEC keeps the
    // descriptor out of programs started later.
    const FileHandle file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (file.get() < 0)
        fail(path, std::strerror(errno));
    // The path may have been replaced between the two checks.
    if (::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode))
        fail(path, "not a regular file");
    if (info.st_size < 0 || static_cast<std::uint64_t>(info.st_size) > maxBytes)
        fail(path, "larger than " + std::to_string(maxBytes) + " bytes");

    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(info.st_size));
    std::size_t done = 0;
    // A read may deliver less than asked, so it continues at done. Bytes appended after the size
    // was taken are not read.
    while (done < bytes.size()) {
        const ssize_t got = ::read(file.get(), bytes.data() + done, bytes.size() - done);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            fail(path, std::strerror(errno));
        if (got == 0)
            break;  // the file shrank while being read
        done += static_cast<std::size_t>(got);
    }
    // Cuts off the zero bytes left at the end when the file shrank.
    bytes.resize(done);
    return bytes;
}

}  // namespace bx::platform
