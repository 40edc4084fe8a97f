// Where an icon file named by a document is looked for.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace bx::platform {

// The folders a relative icon path is resolved against, after the document's own folder:
// the "IconsPath" setting, then the working directory. Set by the application.
struct IconSearchPaths {
    std::filesystem::path documentFolder;
    std::filesystem::path iconsPath;

    static IconSearchPaths& current();
};

// A document's path text (UTF-8) as a path: backslashes read as separators.
std::filesystem::path documentPathToLocal(const std::string& text);

// The first existing regular file among: the path itself when absolute; else the document's
// folder, the icons path and the working directory joined with it. nullopt when none exists.
std::optional<std::filesystem::path> resolveIconPath(const std::string& text, const IconSearchPaths& paths);

}  // namespace bx::platform
