// The platform image of an icon: loaded from icon files, executables, the program's resources or
// file associations, with nine faded copies for the screen.
#pragma once

#include <array>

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
    // Also keeps the same file at 256 x 256 as the print copy.
    void loadIconFile(const std::u16string& file, int size) override;
    void extractAssociatedIcon(const std::u16string& file, int index) override;
    // Without tools there is nothing to draw on; the drawing tools call drawWith.
    void draw(Point topLeft, Size size) override;

    // Draws on the tools' current context: a faded copy for the tools' fading on screens and in
    // print preview; on a printer the print copy at an opacity following the fading.
    void drawWith(MfcDrawingTools& tools, Point topLeft, Size size);

    bool hasImage() const { return !images_[0].isNull(); }
    const platform::ArgbImage& image() const { return images_[0]; }
    const platform::ArgbImage& printCopy() const { return printCopy_; }
    Icon* getIcon() const { return icon_; }

    // The image drawn at that fading: the loaded one at 0, copy int(f / 100 / 0.1) + 1 for 1..89,
    // none from 90 (null then). Builds the copies on first need.
    const platform::ArgbImage* getFadedIcon(int fading);
    // Copy k (1..9) of an image: each alpha a becomes int(a * (10 - k) / 11), colours kept.
    static platform::ArgbImage makeFadedIcon(int copy, const platform::ArgbImage& source);

private:
    // A loaded image replaces the current one and drops the copies made from it.
    void setImage(platform::ArgbImage image);

    Icon* icon_;
    std::array<platform::ArgbImage, copyCount> images_;
    bool copiesBuilt_ = false;
    platform::ArgbImage printCopy_;
};

}  // namespace bx
