// The icon view's side of the vertex view factory: how class 5 descriptions are read and icon views made.
#pragma once

#include <iosfwd>
#include <memory>
#include <string>

#include "bx/model/values/RgbColor.h"

class TiXmlElement;

namespace bx {

class VertexView;

// The nine parameters of an icon view; namePos and weightPos are IconView::IconTextPos codes.
struct IconViewParameters {
    std::u16string file;
    std::u16string name;
    int id = 0;
    int index = 0;
    int size = 0;
    RgbColor nameColor;
    int namePos = 0;
    RgbColor weightColor;
    int weightPos = 0;

    bool operator==(const IconViewParameters&) const = default;
};

// Installed into the vertex view factory by whoever provides the icon view class.
class IconViewSupport {
public:
    virtual ~IconViewSupport() = default;

    // A new icon view with these parameters; may throw, and then nothing is registered.
    virtual std::unique_ptr<VertexView> makeView(const IconViewParameters& parameters) = 0;
    // Reads the parameters that follow the class id of a text description (numeric or named positions),
    // up to and including the closing "#".
    virtual IconViewParameters readParametersText(std::istream& in, bool namedPositions) = 0;
    // Reads the parameters of an XML description.
    virtual IconViewParameters readParametersXml(TiXmlElement* view) = 0;
};

}  // namespace bx
