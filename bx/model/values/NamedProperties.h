// The named and system property classes built on the general classes, and the process-wide
// component counter of the radial layout.
#pragma once

#include "bx/model/values/NamedProperty.h"
#include "bx/model/values/PropertyTemplate.h"

namespace bx {

class X : public NamedProperty<X, PropertyTemplate::Int> {
public:
    static constexpr const char* classNameText = "X";
    explicit X(int value = 50) : NamedProperty(value) {}
};

class Y : public NamedProperty<Y, PropertyTemplate::Int> {
public:
    static constexpr const char* classNameText = "Y";
    explicit Y(int value = 50) : NamedProperty(value) {}
};

class Z : public NamedProperty<Z, PropertyTemplate::Int> {
public:
    static constexpr const char* classNameText = "Z";
    explicit Z(int value = 0) : NamedProperty(value) {}
};

class Weight : public NamedProperty<Weight, PropertyTemplate::Int> {
public:
    static constexpr const char* classNameText = "Weight";
    explicit Weight(int value = 1) : NamedProperty(value) {}
};

// Fading in percent.
class Fading : public NamedProperty<Fading, PropertyTemplate::Int> {
public:
    static constexpr const char* classNameText = "Fading";
    explicit Fading(int value = 0) : NamedProperty(value) {}
};

class Selected : public NamedProperty<Selected, PropertyTemplate::Bool> {
public:
    static constexpr const char* classNameText = "Selected";
    explicit Selected(bool value = false) : NamedProperty(value) {}
};

// Visited flag of traversals; also takes the value of its subclass _V1.
class Visited : public NamedProperty<Visited, PropertyTemplate::Bool> {
public:
    static constexpr const char* classNameText = "Visited";
    explicit Visited(bool value = false) : NamedProperty(value) {}
};

// System classes: working values of layouts and traversals.
class _I1 : public NamedProperty<_I1, PropertyTemplate::Int, true> {
public:
    static constexpr const char* classNameText = "_I1";
    explicit _I1(int value = 0) : NamedProperty(value) {}
};

class _I2 : public NamedProperty<_I2, PropertyTemplate::Int, true> {
public:
    static constexpr const char* classNameText = "_I2";
    explicit _I2(int value = 0) : NamedProperty(value) {}
};

class _I3 : public NamedProperty<_I3, PropertyTemplate::Int, true> {
public:
    static constexpr const char* classNameText = "_I3";
    explicit _I3(int value = 0) : NamedProperty(value) {}
};

class _R1 : public NamedProperty<_R1, PropertyTemplate::Real, true> {
public:
    static constexpr const char* classNameText = "_R1";
    explicit _R1(double value = 0.0) : NamedProperty(value) {}
};

class _R2 : public NamedProperty<_R2, PropertyTemplate::Real, true> {
public:
    static constexpr const char* classNameText = "_R2";
    explicit _R2(double value = 0.0) : NamedProperty(value) {}
};

class _R3 : public NamedProperty<_R3, PropertyTemplate::Real, true> {
public:
    static constexpr const char* classNameText = "_R3";
    explicit _R3(double value = 0.0) : NamedProperty(value) {}
};

class _V1 : public NamedProperty<_V1, Visited, true> {
public:
    static constexpr const char* classNameText = "_V1";
    explicit _V1(bool value = false) : NamedProperty(value) {}
};

// The number of the component that the radial layout is numbering; copied into a member's
// graph-level _I1 by the graph. 0 at start, never reset.
extern _I1 currentComponentNumber;

}  // namespace bx
