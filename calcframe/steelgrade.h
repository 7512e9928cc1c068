// A steel grade table of the calculators' data files: names and yield
// strengths, one table per unit system.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace cf {

struct SteelGradeTable {
    std::vector<std::string> names;
    std::vector<double> fyk; // MPa in the metric tables, ksi in the imperial tables
    size_t Size() const { return names.size(); }
};

} // namespace cf
