// Whole-file writing that replaces its target atomically, and whole-file reading.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <stdexcept>
#include <string>
#include <string_view>

namespace bx {

// Raised when the file (or its temporary sibling) cannot be created or opened at all; `reason`
// is the system's word for it ("Permission denied", "<file> is not a regular file", ...).
class FileOpenError : public std::runtime_error {
public:
    FileOpenError(const std::string& message, std::string reason)
        : std::runtime_error(message + ": " + reason),
          reason_(std::move(reason))
    {
    }
    const std::string& reason() const { return reason_; }

private:
    std::string reason_;
};

// Writes `data` to a temporary file in the target's folder, checks every write, the flush to
// disk and the close, then renames it over `path`. On any failure the temporary file is removed,
// the target is left as it was, and std::runtime_error says which step failed and why
// (FileOpenError when the temporary file cannot be created, or when the target exists but could
// not be opened for writing: a folder, a file without write permission, anything that is not a
// regular file, a loop of symbolic links). A symbolic link is followed, also when it dangles: the
// file it points to is written and the link stays. A new file gets the permissions that the umask
// allows; an existing target keeps its permissions and, where the system permits, its owner and
// group. A hard-linked target is replaced by a new file: its other names keep the old contents.
// Where the file system offers unnamed files the new contents have no name until just before
// the rename; elsewhere they are written to ".NAME.bxsave-XXXXXX". Leftovers of earlier saves of
// the same name that were killed midway (files of that name, of this user, marked as unfinished
// saves of this program, that no running save holds) are removed first; nothing else is.
void writeFileAtomically(const std::string& path, std::string_view data);

// The extended attribute that marks a save's temporary file while it is unfinished.
extern const char* const unfinishedSaveAttribute;

// As above, with the data handed over in pieces: `produce` calls its argument once per piece.
// An exception from `produce` fails the save as a failed write does.
using FileChunkWriter = std::function<void(std::string_view piece)>;
void writeFileAtomically(const std::string& path, const std::function<void(const FileChunkWriter& write)>& produce);

// The steps of writeFileAtomically at which a test may inject a failure. Unnamed is the attempt
// at an unnamed file: EOPNOTSUPP there stands for a file system without them, and the save goes
// on with a named temporary file. Rename comes after the unnamed file has got its name.
enum class FileStep { Create, Unnamed, Write, Sync, Close, Rename };

// Test hook: called before each step (once per chunk for Write); a nonzero return value is an
// errno with which that step fails. An empty function removes the hook.
using FileFaultHook = std::function<int(FileStep step)>;
void setFileFaultHook(FileFaultHook hook);

// The whole file, byte for byte. FileOpenError when it cannot be opened or is not a regular file
// (a folder, a FIFO, a device); std::runtime_error when it is larger than `maxBytes` or a read
// fails. `admit`, when given, sees the file's size before anything is read and may refuse it by
// throwing.
std::string readWholeFile(const std::string& path, std::size_t maxBytes,
                          const std::function<void(std::uint64_t size)>& admit = {});

// FileOpenError unless `path` names a regular file (through any symbolic links) that can be
// opened for reading; its size otherwise. Never blocks: a FIFO is refused without waiting for a
// writer.
std::uint64_t checkRegularFile(const std::string& path);

// Opens `in` on `path` in binary mode when checkRegularFile admits it; false (and `in` not open)
// otherwise.
bool openRegularFile(std::ifstream& in, const std::string& path);

// Turns every CR LF pair, and every lone CR, into LF, in place.
void normaliseLineEnds(std::string& text);

}  // namespace bx
