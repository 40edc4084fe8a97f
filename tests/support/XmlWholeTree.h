// The whole-tree form of a space's XML file: every record built into one TinyXML tree and the
// tree printed at once. The reference that the piecewise save is compared with.
#pragma once

#include "bx/model/files/Space.h"
#include "bx/model/support/XmlPieces.h"
#include "bx/model/support/XmlStreamPrinter.h"

#include <string>
#include <tinyxml.h>

namespace bx::test {

inline std::string wholeTreeXml(const Space& space, GraphViewBase* view)
{
    TiXmlDocument document("reference");
    XmlTreePieces pieces(document);
    space.writeXml(pieces, view);
    return printXmlTree(document);
}

}  // namespace bx::test
