// The icon the desktop associates with a file, behind a replaceable provider.
#pragma once

#include "platform/shell/core/ArgbImage.h"

#include <filesystem>
#include <memory>

namespace bx::platform {

class AssociatedIconProvider {
public:
    virtual ~AssociatedIconProvider() = default;
    // The file's icon at about size x size pixels; a null image when there is none.
    virtual ArgbImage iconFor(const std::filesystem::path& file, int size) = 0;
};

// The desktop's provider: a Windows executable's own first icon, else the icon theme's icon of the
// file's MIME type (the desktop MIME database), else its generic icon.
std::unique_ptr<AssociatedIconProvider> makeDesktopIconProvider();

// The provider in use (the desktop's unless replaced); replacing it with null restores the desktop's.
AssociatedIconProvider& associatedIconProvider();
void setAssociatedIconProvider(std::unique_ptr<AssociatedIconProvider> provider);

}  // namespace bx::platform
