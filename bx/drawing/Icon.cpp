/*
 * Keeps an icon's description next to an optional platform implementation and forwards each load
 * to that implementation. Before one exists, describe and loadIconFile can still record what to
 * show; reload later turns that record into a load on the implementation. The implementation
 * therefore has to be set before reload is called.
 */
#include "bx/drawing/Icon.h"

namespace bx {

Icon::~Icon()
{
    impl_.reset();
}

void Icon::releaseImpl()
{
    impl_.reset();
}

int Icon::getSize()
{
    return size_;
}

void Icon::clearDescription()
{
    // The cleared size is 0, not the 32 that a new icon starts with.
    file_.clear();
    name_.clear();
    id_ = 0;
    index_ = -1;
    size_ = 0;
}

void Icon::describe(const std::u16string& file, const std::u16string& name, int id, int index, int size)
{
    file_ = file;
    name_ = name;
    id_ = id;
    index_ = index;
    size_ = size;
}

void Icon::loadModuleIconSized(const std::u16string& module, int id, int size)
{
    clearDescription();
    if (impl_)
        impl_->loadModuleIconSized(module, id, size);
}

void Icon::loadModuleIcon(const std::u16string& module, int id)
{
    clearDescription();
    if (impl_)
        impl_->loadModuleIcon(module, id);
}

void Icon::loadResourceIconSized(int id, int size)
{
    clearDescription();
    if (impl_)
        impl_->loadResourceIconSized(id, size);
}

void Icon::loadResourceIcon(int id)
{
    clearDescription();
    if (impl_)
        impl_->loadResourceIcon(id);
}

void Icon::loadModuleNamedIconSized(const std::u16string& module, const std::u16string& name, int size)
{
    clearDescription();
    if (impl_)
        impl_->loadModuleNamedIconSized(module, name, size);
}

void Icon::loadModuleNamedIcon(const std::u16string& module, const std::u16string& name)
{
    clearDescription();
    if (impl_)
        impl_->loadModuleNamedIcon(module, name);
}

void Icon::loadNamedResourceIconSized(const std::u16string& name, int size)
{
    clearDescription();
    if (impl_)
        impl_->loadNamedResourceIconSized(name, size);
}

void Icon::loadNamedResourceIcon(const std::u16string& name)
{
    clearDescription();
    if (impl_)
        impl_->loadNamedResourceIcon(name);
}

void Icon::extractIconById(const std::u16string& file, int id)
{
    clearDescription();
    if (impl_)
        impl_->extractIconById(file, id);
}

void Icon::extractIconByIndex(const std::u16string& file, int index)
{
    clearDescription();
    if (impl_)
        impl_->extractIconByIndex(file, index);
}

void Icon::loadIconFile(const std::u16string& file, int size)
{
    clearDescription();
    // Stored before the implementation is checked, so that a reload after setImpl can still find
    // the file.
    file_ = file;
    size_ = size;
    if (impl_)
        impl_->loadIconFile(file, size);
}

void Icon::extractAssociatedIcon(const std::u16string& file, int index)
{
    clearDescription();
    // Without an implementation the description stays cleared, so a later reload finds neither a
    // file nor an id and loads nothing.
    if (!impl_)
        return;
    impl_->extractAssociatedIcon(file, index);
    file_ = file;
    index_ = index;
}

bool Icon::hasIcoExtension(const std::u16string& file)
{
    const std::size_t dot = file.rfind(u'.');
    // The last dot decides: "a.b.ico" yields "ico", while a name with no dot or with a dot at its
    // end has no extension.
    if (dot == std::u16string::npos || dot + 1 == file.size())
        return false;
    std::u16string extension = file.substr(dot + 1);
    // Only the letters a to z are raised, so the result does not depend on the locale.
    for (char16_t& c : extension)
        if (c >= u'a' && c <= u'z')
            c = static_cast<char16_t>(c - u'a' + u'A');
    return extension == u"ICO";
}

void Icon::reload()
{
    if (!impl_)
        return;
    // A name without a file matches neither this route nor the file route below, so such an icon
    // loads nothing here.
    if (file_.empty() && name_.empty() && id_ > 0) {
        // Calls the implementation directly, because the icon's own loader would first clear the
        // id and size that are being passed.
        impl_->loadResourceIconSized(id_, size_);
        return;
    }
    if (file_.empty())
        return;
    if (hasIcoExtension(file_))
        impl_->loadIconFile(file_, size_);
    else
        impl_->extractAssociatedIcon(file_, 0);
}

}  // namespace bx
