// View parameter grids: one grid row per parameter descriptor of a view class.
#pragma once

#include "bx/views/View.h"

#include <string>
#include <vector>

namespace platform {
class PropertyGrid;
}

// Appends the rows of the descriptors with their default texts.
void FillGridFromDescriptors(platform::PropertyGrid& grid, const bx::View::PropertyDescriptors& descriptors);
// Appends the rows of the descriptors with the given value texts, one per descriptor in order
// (a missing text counts as empty).
void FillGridFromDescriptorsAndValues(platform::PropertyGrid& grid, const bx::View::PropertyDescriptors& descriptors,
                                      const std::vector<std::string>& values);
