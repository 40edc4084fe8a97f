// The description of an icon (file, resource name and id, index, size) and its platform image.
#pragma once

#include <memory>
#include <string>

#include "bx/drawing/IconImpl.h"

namespace bx {

// Owns its implementation, which the drawing tools make on the first draw; the icon then loads
// itself from its description (reload).
class Icon {
public:
    Icon() = default;
    Icon(const Icon&) = delete;
    Icon& operator=(const Icon&) = delete;
    virtual ~Icon();

    // Deletes the implementation; the next draw makes a new one.
    virtual void releaseImpl();
    virtual int getSize();

    // Each loader first clears the description (file and name empty, id 0, index -1, size 0), then
    // forwards to the implementation when there is one.
    virtual void loadModuleIconSized(const std::u16string& module, int id, int size);
    virtual void loadModuleIcon(const std::u16string& module, int id);
    virtual void loadResourceIconSized(int id, int size);
    virtual void loadResourceIcon(int id);
    virtual void loadModuleNamedIconSized(const std::u16string& module, const std::u16string& name, int size);
    virtual void loadModuleNamedIcon(const std::u16string& module, const std::u16string& name);
    virtual void loadNamedResourceIconSized(const std::u16string& name, int size);
    virtual void loadNamedResourceIcon(const std::u16string& name);
    virtual void extractIconById(const std::u16string& file, int id);
    virtual void extractIconByIndex(const std::u16string& file, int index);
    // Keeps file and size, also without an implementation.
    virtual void loadIconFile(const std::u16string& file, int size);
    // Only with an implementation; keeps file and index.
    virtual void extractAssociatedIcon(const std::u16string& file, int index);

    // Loads again from the description: by resource id when there is neither file nor name and
    // id > 0; from an icon file when the file's extension is "ico" in any case; otherwise the file's
    // associated icon. Nothing without an implementation or without a file.
    virtual void reload();

    // Sets the description as given; nothing is loaded.
    void describe(const std::u16string& file, const std::u16string& name, int id, int index, int size);

    const std::u16string& getFile() const { return file_; }
    const std::u16string& getName() const { return name_; }
    int getId() const { return id_; }
    int getIndex() const { return index_; }

    IconImpl* getImpl() const { return impl_.get(); }
    void setImpl(std::unique_ptr<IconImpl> impl) { impl_ = std::move(impl); }

    // True when the file's extension (after its last '.') is "ICO" in upper case.
    static bool hasIcoExtension(const std::u16string& file);

private:
    void clearDescription();

    std::u16string file_;
    std::u16string name_;
    int id_ = 0;
    int index_ = -1;
    int size_ = 32;
    std::unique_ptr<IconImpl> impl_;
};

}  // namespace bx
