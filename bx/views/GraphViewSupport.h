// Small helpers of the graph view's implementation: value lookups that tolerate a schema change,
// reference releases, clamped conversions and the default views.
#pragma once

#include <cstdint>
#include <typeinfo>
#include <vector>

#include "bx/model/values/ActualProperties.h"
#include "bx/model/values/FormalProperties.h"
#include "bx/model/values/NamedProperties.h"
#include "bx/model/values/PropertyTemplate.h"
#include "bx/views/View.h"
#include "bx/views/ViewMath.h"

namespace bx {

using IntValue = PropertyTemplate::PrimitiveValue<int>;
using BoolValue = PropertyTemplate::PrimitiveValue<bool>;

namespace graphview {

// A view given as a default, or read for an element, of the wrong kind.
inline constexpr const char* notAVertexView = "bx::GraphView error: the default vertex view is not a vertex view";
inline constexpr const char* notAnEdgeView = "bx::GraphView error: the default edge view is not an edge view";

// Position of the sample's class in the schema; the count (0 without a schema) when absent.
inline std::uint64_t positionIn(const FormalProperties* schema, const Property& sample)
{
    return schema ? schema->indexOf(sample) : 0;
}

// An empty schema for a view built without one.
const FormalProperties& emptySchema();

inline const FormalProperties& schemaOrEmpty(const FormalProperties* schema)
{
    return schema ? *schema : emptySchema();
}

// The value at the position, or null when the values are missing or shorter (their schema has
// been refilled since they were built).
inline Property* propertyAt(const ActualProperties* values, std::uint64_t position)
{
    return values && position < values->count() ? values->getProperty(position) : nullptr;
}

// The property as the value of the sample's class, or null when it is of another class. The
// sample's class derives from IntValue (BoolValue); an exact type comparison is far cheaper
// than a dynamic cast in the loops over every element.
inline IntValue* asInt(Property* property, const IntValue& sample)
{
    return property && typeid(*property) == typeid(sample) ? static_cast<IntValue*>(property) : nullptr;
}

inline BoolValue* asBool(Property* property, const BoolValue& sample)
{
    return property && typeid(*property) == typeid(sample) ? static_cast<BoolValue*>(property) : nullptr;
}

inline IntValue* intAt(const ActualProperties* values, std::uint64_t position, const IntValue& sample)
{
    return asInt(propertyAt(values, position), sample);
}

inline void releaseView(View* view)
{
    if (view)
        view->release();
}

// Releases every view; the first error is passed on after all were tried.
void releaseViews(const std::vector<View*>& views);

// The default views: the Gray filled square of size 9 (name east, weight west) and the Gray
// straight edge view, each with one reference for the caller.
View* makeGraySquareView();
View* makeGrayEdgeView();

// The product in single precision, truncated toward zero and clamped to int.
inline int scaleCoordinate(int value, float scale)
{
    return truncToInt(static_cast<double>(static_cast<float>(value) * scale));
}

}  // namespace graphview
}  // namespace bx
