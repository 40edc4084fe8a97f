// Atomic replacement of a file through a temporary sibling and rename(2).
#include "bx/model/files/AtomicFile.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <random>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace bx {

const char* const unfinishedSaveAttribute = "user.bxedit.unfinished-save";

namespace {

FileFaultHook& faultHook()
{
    static FileFaultHook hook;
    return hook;
}

int injectedFault(FileStep step)
{
    const FileFaultHook& hook = faultHook();
    return hook ? hook(step) : 0;
}

[[noreturn]] void fail(const std::string& what, const std::string& path, int error)
{
    throw std::runtime_error("Failed to " + what + " " + path + ": " + std::strerror(error));
}

constexpr std::size_t randomPartLength = 6;  // mkostemp's XXXXXX
// What a save's temporary name carries after the target's name.
constexpr std::string_view saveMark = ".bxsave-";

std::filesystem::path folderOf(const std::string& target)
{
    std::filesystem::path folder = std::filesystem::path(target).parent_path();
    return folder.empty() ? std::filesystem::path(".") : folder;
}

// ".NAME.bxsave-" for the temporary siblings of NAME, shortened so that the whole name stays
// within the file system's limit.
std::string temporaryPrefix(const std::string& target)
{
    constexpr std::size_t nameMax = 255;
    std::string leaf = std::filesystem::path(target).filename().string();
    leaf.resize(std::min(leaf.size(), nameMax - randomPartLength - saveMark.size() - 1));
    return "." + leaf + std::string(saveMark);
}

bool isRandomPart(std::string_view text)
{
    return text.size() == randomPartLength &&
           std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isalnum(c) != 0; });
}

std::string randomPart()
{
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device device;
    std::string part(randomPartLength, 'X');
    for (char& c : part)
        c = letters[device() % (sizeof letters - 1)];
    return part;
}

bool isTemporaryName(const std::string& name, const std::string& prefix)
{
    return name.size() == prefix.size() + randomPartLength && name.compare(0, prefix.size(), prefix) == 0 &&
           isRandomPart(std::string_view(name).substr(prefix.size()));
}

// Whether the open file is an unfinished save of this program: it carries the mark, or its file
// system keeps no attributes and the name alone can tell.
bool carriesUnfinishedMark(int fd)
{
    char value[8];
    if (::fgetxattr(fd, unfinishedSaveAttribute, value, sizeof value) >= 0)
        return true;
    return errno == ENOTSUP;
}

// A leftover of a killed save: a regular file of this user with one name, marked as unfinished,
// that no running save holds (each holds a lock on its file while it lives).
bool isLeftover(int fd)
{
    struct stat status {};
    return ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && status.st_nlink == 1 &&
           status.st_uid == ::geteuid() && carriesUnfinishedMark(fd) && ::flock(fd, LOCK_EX | LOCK_NB) == 0;
}

// True when `path` still names the file open as `fd`.
bool namesSameFile(const std::filesystem::path& path, int fd)
{
    struct stat named {}, open {};
    return ::lstat(path.c_str(), &named) == 0 && ::fstat(fd, &open) == 0 && named.st_dev == open.st_dev &&
           named.st_ino == open.st_ino;
}

// Removes the temporary siblings of `target` that a killed save left behind, and nothing else.
void removeLeftovers(const std::string& target)
{
    const std::string prefix = temporaryPrefix(target);
    std::error_code error;
    for (std::filesystem::directory_iterator it(folderOf(target), error), end; !error && it != end;
         it.increment(error)) {
        if (!isTemporaryName(it->path().filename().string(), prefix))
            continue;
        const int fd = ::open(it->path().c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
        if (fd < 0)
            continue;
        if (isLeftover(fd) && namesSameFile(it->path(), fd))
            ::unlink(it->path().c_str());
        ::close(fd);
    }
}

std::string descriptorPath(int fd)
{
    return "/proc/self/fd/" + std::to_string(fd);
}

// Owns the temporary file until it has replaced the target, and removes it otherwise. Where the
// file system can, the file has no name while it is written (O_TMPFILE) and gets one only just
// before the rename, so that a save killed midway leaves nothing behind; elsewhere it is a named
// sibling. Either way a second descriptor holds a lock on it, from its creation until it is
// renamed, and it carries the unfinished mark, so that other saves tell it from the user's files.
class TemporaryFile {
public:
    explicit TemporaryFile(const std::string& target) : target_(target)
    {
        if (const int error = injectedFault(FileStep::Create))
            refuse(error);
        if (!createUnnamed())
            createNamed();
        ::flock(holder_, LOCK_EX | LOCK_NB);
        (void)::fsetxattr(fd_, unfinishedSaveAttribute, "1", 1, 0);
    }
    ~TemporaryFile()
    {
        if (!name_.empty())
            ::unlink(name_.c_str());
        closeDescriptor(holder_);
        closeDescriptor(fd_);
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    int fd() const { return fd_; }
    // Closes the writing descriptor; returns 0 or the errno of the failure.
    int close()
    {
        const int fd = fd_;
        fd_ = -1;
        if (const int error = injectedFault(FileStep::Close)) {
            ::close(fd);
            return error;
        }
        return ::close(fd) == 0 ? 0 : errno;
    }
    // Gives the file a name if it has none, then renames it over the target; 0 or the errno of
    // the failure, which leaves the target as it was.
    int replaceTarget()
    {
        if (name_.empty())
            if (const int error = link())
                return error;
        int error = injectedFault(FileStep::Rename);
        if (error == 0 && ::rename(name_.c_str(), target_.c_str()) != 0)
            error = errno;
        if (error != 0)
            return error;
        name_.clear();
        (void)::fremovexattr(holder_, unfinishedSaveAttribute);
        return 0;
    }

private:
    [[noreturn]] void refuse(int error)
    {
        throw FileOpenError("Failed to create a temporary file for " + target_, std::strerror(error));
    }
    static void closeDescriptor(int& fd)
    {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }
    // False when the file system (or /proc) does not offer unnamed files.
    bool createUnnamed()
    {
        int error = injectedFault(FileStep::Unnamed);
        if (error == 0) {
            fd_ = ::open(folderOf(target_).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
            error = fd_ < 0 ? errno : 0;
        }
        if (error == EOPNOTSUPP || error == EISDIR || error == EINVAL)
            return false;
        if (error != 0)
            refuse(error);
        holder_ = ::open(descriptorPath(fd_).c_str(), O_RDONLY | O_CLOEXEC);
        if (holder_ >= 0)
            return true;
        closeDescriptor(fd_);
        return false;
    }
    void createNamed()
    {
        std::string name = (folderOf(target_) / (temporaryPrefix(target_) + "XXXXXX")).string();
        fd_ = ::mkostemp(name.data(), O_CLOEXEC);
        if (fd_ < 0)
            refuse(errno);
        name_ = std::move(name);
        holder_ = ::open(name_.c_str(), O_RDONLY | O_CLOEXEC);
        if (holder_ < 0)
            holder_ = ::dup(fd_);
    }
    // Links the unnamed file under a fresh temporary name beside the target.
    int link()
    {
        constexpr int attempts = 100;
        const std::string source = descriptorPath(holder_);
        const std::filesystem::path stem = folderOf(target_) / temporaryPrefix(target_);
        for (int i = 0; i < attempts; ++i) {
            std::string name = stem.string() + randomPart();
            if (::linkat(AT_FDCWD, source.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
                name_ = std::move(name);
                return 0;
            }
            if (errno != EEXIST)
                return errno;
        }
        return EEXIST;
    }

    std::string target_;
    int fd_ = -1;      // writes the contents
    int holder_ = -1;  // holds the lock; links the unnamed file
    std::string name_;  // empty while the file has no name, and once it is the target
};

void writeAll(int fd, std::string_view data, const std::string& path)
{
    constexpr std::size_t chunk = std::size_t{1} << 20;
    while (!data.empty()) {
        if (const int error = injectedFault(FileStep::Write))
            fail("write", path, error);
        const std::size_t size = std::min(data.size(), chunk);
        const ssize_t written = ::write(fd, data.data(), size);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            fail("write", path, errno);
        }
        if (written == 0)
            fail("write", path, ENOSPC);
        data.remove_prefix(static_cast<std::size_t>(written));
    }
}

// An existing target keeps its owner and group where the system permits it, and its permission
// bits (set after the owner, which may clear set-id bits); a new file gets 0666 less the umask.
void setPermissions(int fd, const std::string& target)
{
    struct stat status {};
    mode_t mode;
    if (::stat(target.c_str(), &status) == 0) {
        if (::fchown(fd, status.st_uid, status.st_gid) != 0)
            (void)::fchown(fd, static_cast<uid_t>(-1), status.st_gid);
        mode = status.st_mode & 07777;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    ::fchmod(fd, mode);
}

// Makes the rename itself durable; the file is already complete, so a failure here is ignored.
void syncFolder(const std::string& target)
{
    const int fd = ::open(folderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

void setFileFaultHook(FileFaultHook hook)
{
    faultHook() = std::move(hook);
}

namespace {

[[noreturn]] void refuseTarget(const std::string& path, const std::string& reason)
{
    throw FileOpenError("Failed to open " + path + " for writing", reason);
}

// The file that a save through `path` replaces: symbolic links are followed, also one that
// dangles, so the file they point to is written and the links stay. A loop is refused.
std::string resolvedTarget(const std::string& path)
{
    constexpr int maxLinks = 40;  // as the kernel's ELOOP limit
    std::filesystem::path current(path);
    std::error_code error;
    for (int hop = 0; std::filesystem::is_symlink(current, error); ++hop) {
        if (hop == maxLinks)
            refuseTarget(path, std::strerror(ELOOP));
        const std::filesystem::path target = std::filesystem::read_symlink(current, error);
        if (error)
            break;
        current = target.is_absolute() ? target : current.parent_path() / target;
    }
    return current.string();
}

// An existing target that could not be opened for writing (a folder, a file without write
// permission) or that a rename would destroy (a device, a FIFO, a socket) is refused as such,
// before anything is written.
void checkWritable(const std::string& path)
{
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0) {
        if (errno != ENOENT)  // a file in the place of a folder, a name too long, ...
            refuseTarget(path, std::strerror(errno));
        return;
    }
    if (S_ISDIR(status.st_mode))
        refuseTarget(path, std::strerror(EISDIR));
    if (!S_ISREG(status.st_mode))
        refuseTarget(path, path + " is not a regular file");
    if (::access(path.c_str(), W_OK) != 0)
        refuseTarget(path, std::strerror(errno));
}

}  // namespace

void writeFileAtomically(const std::string& path, std::string_view data)
{
    writeFileAtomically(path, [data](const FileChunkWriter& write) { write(data); });
}

void writeFileAtomically(const std::string& requested, const std::function<void(const FileChunkWriter& write)>& produce)
{
    const std::string path = resolvedTarget(requested);
    checkWritable(path);
    removeLeftovers(path);
    TemporaryFile file(path);
    setPermissions(file.fd(), path);
    produce([&](std::string_view piece) { writeAll(file.fd(), piece, path); });
    int error = injectedFault(FileStep::Sync);
    if (error == 0 && ::fsync(file.fd()) != 0)
        error = errno;
    if (error != 0)
        fail("write", path, error);
    if ((error = file.close()) != 0)
        fail("close", path, error);
    if ((error = file.replaceTarget()) != 0)
        fail("replace", path, error);
    syncFolder(path);
}

namespace {

struct Descriptor {
    int fd;
    ~Descriptor() { ::close(fd); }
};

// Opens `path` for reading without waiting on a FIFO and returns the descriptor (blocking
// again) with the file's size; FileOpenError unless it is a regular file.
int openRegularDescriptor(const std::string& path, std::uint64_t& size)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        throw FileOpenError("Failed to open " + path, std::strerror(errno));
    struct stat status {};
    const int error = ::fstat(fd, &status) != 0 ? errno : S_ISDIR(status.st_mode) ? EISDIR : 0;
    if (error != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        throw FileOpenError("Failed to open " + path,
                            error != 0 ? std::string(std::strerror(error)) : std::string("not a regular file"));
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    size = static_cast<std::uint64_t>(status.st_size);
    return fd;
}

[[noreturn]] void throwTooLarge(const std::string& path, std::size_t maxBytes)
{
    throw std::runtime_error("File " + path + " is larger than " + std::to_string(maxBytes) + " bytes");
}

}  // namespace

std::uint64_t checkRegularFile(const std::string& path)
{
    std::uint64_t size = 0;
    ::close(openRegularDescriptor(path, size));
    return size;
}

bool openRegularFile(std::ifstream& in, const std::string& path)
{
    try {
        checkRegularFile(path);
    } catch (const FileOpenError&) {
        return false;
    }
    in.open(path, std::ios::binary);
    return in.is_open();
}

std::string readWholeFile(const std::string& path, std::size_t maxBytes,
                          const std::function<void(std::uint64_t size)>& admit)
{
    std::uint64_t size = 0;
    const Descriptor file{openRegularDescriptor(path, size)};
    if (size > maxBytes)
        throwTooLarge(path, maxBytes);
    if (admit)
        admit(size);
    std::string data;
    data.reserve(static_cast<std::size_t>(size));
    char buffer[1 << 16];
    for (;;) {
        const ssize_t got = ::read(file.fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            fail("read", path, errno);
        }
        if (got == 0)
            break;
        if (data.size() + static_cast<std::size_t>(got) > maxBytes)
            throwTooLarge(path, maxBytes);
        data.append(buffer, static_cast<std::size_t>(got));
    }
    return data;
}

void normaliseLineEnds(std::string& text)
{
    // Most files have none: the text before the first carriage return stays as it is.
    const std::size_t first = text.find('\r');
    if (first == std::string::npos)
        return;
    auto out = text.begin() + static_cast<std::ptrdiff_t>(first);
    for (auto in = out; in != text.end(); ++in) {
        if (*in == '\r') {
            *out++ = '\n';
            if (in + 1 != text.end() && in[1] == '\n')
                ++in;
        } else {
            *out++ = *in;
        }
    }
    text.erase(out, text.end());
}

}  // namespace bx
