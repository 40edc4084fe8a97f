// Readers of a graph's record in the graph factory section of both space file forms.
#pragma once

#include <iosfwd>

class TiXmlElement;

namespace bx {

class Graph;
class Space;
class XmlRecordStream;

// readGraphText and readGraphXml end with updateIncidence. The record readers without it are
// what the space's graph factory readers use: they update every graph once after the last
// record, so that a file repeating the records of one graph still loads in linear time.
void readGraphRecordText(Graph& graph, std::istream& in, Space& space);
void readGraphRecordXml(Graph& graph, const TiXmlElement& record, Space& space);
// The same record read from a stream after its start tag: `propertyCount` values, then the
// Vertices and the Edges lists, each exactly as long as its Count; the caller closes the record.
void readGraphRecordXml(Graph& graph, long long propertyCount, XmlRecordStream& in, Space& space);

// bx::Graph's reader members forward to the functions below.
// Text record: the graph's own values (count, values, "#"), then its member vertices and
// member edges, each a count line and one line per member; ends with updateIncidence. Member
// ids index the space's vertex and edge tables; an id that names no element is an error.
void readGraphText(Graph& graph, std::istream& in, Space& space);
void readVerticesText(Graph& graph, std::istream& in, Space& space);
void readEdgesText(Graph& graph, std::istream& in, Space& space);

// XML record: <Graph Id IsGraph PropertyCount> with the value children, <Vertices Count> and
// <Edges Count>; ends with updateIncidence. Ids as in the text form; negative ids are errors.
void readGraphXml(Graph& graph, const TiXmlElement& record, Space& space);
void readVerticesXml(Graph& graph, const TiXmlElement& record, Space& space);
void readEdgesXml(Graph& graph, const TiXmlElement& record, Space& space);

}  // namespace bx
