// The build's revision facts, as the About box shows them.
#pragma once

#include <string>

namespace bx {

class IRevisionInfo {
public:
    // The revision number of the build.
    virtual int getRevision() const = 0;
    virtual const std::string& getRevisionString() const = 0;
    // The number of the last revision that changed the program's sources.
    virtual int getLastChangedRevision() const = 0;
    virtual const std::string& getLastChangedRevisionString() const = 0;
    // The short form of the last change's date ("03 Mar 2011").
    virtual const std::string& getLastChangedDate() const = 0;
    virtual ~IRevisionInfo() = default;
};

}  // namespace bx
