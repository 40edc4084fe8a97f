/*
 * Turns the icon path text of a document into an existing regular file. Backslashes become slashes
 * first; an absolute path is then tested alone, while a relative one is joined with each search
 * folder in turn. The application shares its folders through one process-wide object.
 */
#include "platform/shell/core/IconPath.h"

#include <algorithm>
#include <system_error>

namespace bx::platform {

namespace {

bool isRegularFile(const std::filesystem::path& path)
{
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

}  // namespace

IconSearchPaths& IconSearchPaths::current()
{
    static IconSearchPaths paths;
    return paths;
}

std::filesystem::path documentPathToLocal(const std::string& text)
{
    std::string local = text;
    std::replace(local.begin(), local.end(), '\\', '/');
    return std::filesystem::path(local);
}

std::optional<std::filesystem::path> resolveIconPath(const std::string& text, const IconSearchPaths& paths)
{
    if (text.empty())
        return std::nullopt;
    const std::filesystem::path path = documentPathToLocal(text);
    if (path.is_absolute())
        return isRegularFile(path) ? std::optional(path) : std::nullopt;
    std::error_code error;
    // When the working directory cannot be read, current_path returns an empty path, which the
    // loop skips like an unset folder.
    const std::filesystem::path bases[] = {paths.documentFolder, paths.iconsPath, std::filesystem::current_path(error)};
    for (const std::filesystem::path& base : bases) {
        if (base.empty())
            continue;
        const std::filesystem::path candidate = base / path;
        if (isRegularFile(candidate))
            return candidate;
    }
    return std::nullopt;
}

}  // namespace bx::platform
