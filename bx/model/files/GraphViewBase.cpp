// bx::GraphViewBase: the default of the stream reader.
#include "bx/model/files/GraphViewBase.h"

#include "bx/model/files/XmlRecordStream.h"

namespace bx {

void GraphViewBase::readXmlSection(XmlRecordStream&)
{
    throw XmlStreamLayoutError();
}

}  // namespace bx
