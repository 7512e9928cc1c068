// The loads both calculators check a section against, metric units.
#pragma once

namespace cf {

// M (kNm/m), N (kN/m), f (cm).
struct Loads {
    double moment = 0;
    double load = 0;
    double deflection = 0;
};

} // namespace cf
