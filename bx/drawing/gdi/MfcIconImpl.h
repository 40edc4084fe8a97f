// The platform image of an icon: loaded from icon files, executables, the program's resources or
// file associations, with nine faded copies for the screen. An icon file's image is shared with
// every other icon of the same file and size; its print copy is loaded only while a job prints.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "bx/drawing/IconImpl.h"
#include "platform/shell/core/ArgbImage.h"

namespace bx {

class Icon;
class MfcDrawingTools;

// Holds no reference to the tools that made it: icons are shared by views that outlive documents,
// so it draws with the tools it is handed (drawWith).
class MfcIconImpl : public IconImpl {
public:
    static constexpr int copyCount = 10;  // the loaded image and its nine faded copies

    explicit MfcIconImpl(Icon* icon);

    // Module resources do not exist on this platform: these load nothing.
    void loadModuleIconSized(const std::u16string& module, int id, int size) override;
    void loadModuleIcon(const std::u16string& module, int id) override;
    void loadModuleNamedIconSized(const std::u16string& module, const std::u16string& name, int size) override;
    void loadModuleNamedIcon(const std::u16string& module, const std::u16string& name) override;
    // The program's own icons, from its resources; unsized loads take the default size.
    void loadResourceIconSized(int id, int size) override;
    void loadResourceIcon(int id) override;
    void loadNamedResourceIconSized(const std::u16string& name, int size) override;
    void loadNamedResourceIcon(const std::u16string& name) override;
    void extractIconById(const std::u16string& file, int id) override;
    void extractIconByIndex(const std::u16string& file, int index) override;
    // Also remembers the file for its print copy (loadPrintCopy).
    void loadIconFile(const std::u16string& file, int size) override;
    void extractAssociatedIcon(const std::u16string& file, int index) override;
    // Without tools there is nothing to draw on; the drawing tools call drawWith.
    void draw(Point topLeft, Size size) override;

    // Draws on the tools' current context: a faded copy for the tools' fading on screens and in
    // print preview; on a printer the tools' print image of the icon (printImageOf) at an opacity
    // following the fading. A dense screen gets the source's image at the device size (the file's
    // larger entry where it has one), loaded once per size.
    void drawWith(MfcDrawingTools& tools, Point topLeft, Size size);

    bool hasImage() const { return image_ != nullptr; }
    const platform::ArgbImage& image() const;
    // The loaded image as it is shared with other icons of the same file and size.
    const std::shared_ptr<const platform::ArgbImage>& sharedImage() const { return image_; }
    // The same icon file at 256 x 256 (shared), or null when the icon came from elsewhere.
    std::shared_ptr<const platform::ArgbImage> loadPrintCopy() const;
    Icon* getIcon() const { return icon_; }

    // The image drawn at that fading: the loaded one at 0, copy int(f / 100 / 0.1) + 1 for 1..89,
    // none from 90 (null then). Builds the copies on first need.
    const platform::ArgbImage* getFadedIcon(int fading);
    // Copy k (1..9) of an image: each alpha a becomes int(a * (10 - k) / 11), colours kept.
    static platform::ArgbImage makeFadedIcon(int copy, const platform::ArgbImage& source);
    // The image for a dense screen: loaded again from the icon's source at side x side pixels
    // (capped as every load is), with its faded copies; null when the source gives nothing.
    const platform::ArgbImage* getDenseIcon(int side, int fading);

private:
    using Source = std::function<std::shared_ptr<const platform::ArgbImage>(int side)>;

    // A loaded image replaces the current one and drops the copies made from it.
    void setImage(std::shared_ptr<const platform::ArgbImage> image);
    // Loads through the source at the size; on success it becomes the source of dense copies.
    void loadFrom(Source source, int size);
    // Which faded copy (1..9) an image is drawn with at that fading: 0 for the image itself, -1 for none.
    static int fadedCopyIndex(int fading);

    // The icon at a dense screen's size and its faded copies.
    struct DenseCopy {
        int side = 0;
        std::shared_ptr<const platform::ArgbImage> image;
        std::array<platform::ArgbImage, copyCount> faded;  // copies 1 to 9; [0] unused
        bool copiesBuilt = false;
    };

    Icon* icon_;
    std::shared_ptr<const platform::ArgbImage> image_;
    std::array<platform::ArgbImage, copyCount> faded_;  // copies 1 to 9; [0] unused
    bool copiesBuilt_ = false;
    std::string printFile_;  // the icon file, when the image came from one
    Source source_;          // how the image was loaded, at any size
    DenseCopy dense_;
};

}  // namespace bx
