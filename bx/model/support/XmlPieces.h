// An XML document given piece by piece: containers opened and closed around records that are
// built, handed over and freed one at a time, so that only one record's tree exists at once.
#pragma once

#include <functional>
#include <vector>

class TiXmlElement;
class TiXmlNode;

namespace bx {

class XmlPieces {
public:
    virtual ~XmlPieces() = default;

    // Starts `element` at the current level with the children it already has; what is added up
    // to the matching close() follows them as its children. Those children are elements (or
    // comments), never a lone text, so that the element prints as it would as a whole tree.
    virtual void open(const TiXmlElement& element) = 0;
    virtual void close() = 0;
    // Adds `node` with its whole subtree at the current level.
    virtual void add(const TiXmlNode& node) = 0;

    // Builds nodes into a scratch element with `build`, adds each of them in order and frees them.
    void addBuilt(const std::function<void(TiXmlElement& parent)>& build);
};

// Pieces appended to a tree under `root`: the whole-tree form of the same document.
class XmlTreePieces : public XmlPieces {
public:
    explicit XmlTreePieces(TiXmlNode& root);

    void open(const TiXmlElement& element) override;
    void close() override;
    void add(const TiXmlNode& node) override;

private:
    std::vector<TiXmlNode*> open_;
};

}  // namespace bx
