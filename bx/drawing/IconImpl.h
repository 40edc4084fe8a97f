// The platform side of an icon: loads the image and draws it. Every operation does nothing here.
#pragma once

#include <string>

#include "bx/drawing/Point.h"
#include "bx/drawing/Size.h"

namespace bx {

class IconImpl {
public:
    virtual ~IconImpl() = default;

    virtual void loadModuleIconSized(const std::u16string& /*module*/, int /*id*/, int /*size*/) {}
    virtual void loadModuleIcon(const std::u16string& /*module*/, int /*id*/) {}
    virtual void loadResourceIconSized(int /*id*/, int /*size*/) {}
    virtual void loadResourceIcon(int /*id*/) {}
    virtual void loadModuleNamedIconSized(const std::u16string& /*module*/, const std::u16string& /*name*/,
                                          int /*size*/)
    {
    }
    virtual void loadModuleNamedIcon(const std::u16string& /*module*/, const std::u16string& /*name*/) {}
    virtual void loadNamedResourceIconSized(const std::u16string& /*name*/, int /*size*/) {}
    virtual void loadNamedResourceIcon(const std::u16string& /*name*/) {}
    virtual void extractIconById(const std::u16string& /*file*/, int /*id*/) {}
    virtual void extractIconByIndex(const std::u16string& /*file*/, int /*index*/) {}
    virtual void loadIconFile(const std::u16string& /*file*/, int /*size*/) {}
    virtual void extractAssociatedIcon(const std::u16string& /*file*/, int /*index*/) {}
    virtual void draw(Point /*topLeft*/, Size /*size*/) {}
};

}  // namespace bx
