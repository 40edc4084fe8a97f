// Loading icons from icon files, executables, the program's resources and file associations.
#pragma once

#include "platform/shell/core/ArgbImage.h"

#include <memory>
#include <string>

namespace bx::platform {

// Icons are loaded at this many pixels at most; 0 as a size asks for the default size.
inline constexpr int maxLoadedIconSize = 256;
inline constexpr int defaultLoadedIconSize = 32;

// Every loader returns a null image when it finds nothing: no file, no such icon, damaged data.
// Paths are a document's path texts (UTF-8), resolved with IconSearchPaths::current().

// An .ico file, the entry nearest the size, scaled to size x size.
ArgbImage loadIconFile(const std::string& pathText, int size);

// The same, decoded once per file and size and shared while anything holds it: loads of the same
// file (the same resolved path, modification time and length) at the same size give the same
// image. Null when nothing is found.
std::shared_ptr<const ArgbImage> loadSharedIconFile(const std::string& pathText, int size);

// Like the shell's icon extraction: index >= 0 is the index of a group icon in an executable (an
// .ico file has the one index 0); index < 0 selects the group whose resource id is -index.
ArgbImage extractIconFromFile(const std::string& pathText, int index, int size);

// The program's own icons, from its Qt resources ":/icons/<id>" or ":/icons/<name>" (.ico or .png).
ArgbImage loadResourceIcon(int id, int size);
ArgbImage loadNamedResourceIcon(const std::string& name, int size);

// The icon associated with the file, through associatedIconProvider().
ArgbImage loadAssociatedIcon(const std::string& pathText, int size);

// The size actually loaded for a requested size: 0 gives the default, sizes are capped.
int effectiveIconSize(int size);

}  // namespace bx::platform
