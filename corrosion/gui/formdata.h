// What the main form holds besides its components and the frame's values:
// the data file's tables, the steel grade, the current section, the losses
// and the quantities. Values are metric.
#pragma once

#include "calcframe/gradecarry.h"
#include "corrosion/catalogue.h"
#include "corrosion/losses.h"
#include "corrosion/quantities.h"
#include "corrosion/reduced.h"
#include "corrosion/safety.h"

#include <cstdint>
#include <vector>

namespace cr {

inline constexpr const char* kApplicationTitle = " Rovandel 1.0.2";
inline constexpr const char* kFormCaption = " Rovandel ";
inline constexpr const char* kVersionLine = "Beta Version 1.0.3,  October 2004";
inline constexpr const char* kBetaNotice = " Beta version 1.0.3 . Double-check the results  ";
inline constexpr const char* kRovandelNotice =
    "Rovandel\n\n"
    "Safety factors of steel sheet piles that lose thickness by corrosion.\n\n"
    "No liability is taken for errors in this program or in its results.\n"
    "Changes may be made without notice.\n\n"
    "Questions and remarks: your structural engineering support team.";

struct RovandelData {
    cr::Catalogue cat;
    double fyk = 0; // MPa
    cf::GradeCarry gradeCarry; // the grade across unit switches
    cr::CurrentSection section;
    cr::SafetyFactors sf;

    // Losses of thickness: the two face losses before rounding, and the
    // rounded losses with their total.
    cr::RawLosses raw;
    cr::Losses losses;
    double totalLossMils = 0;
    int16_t serviceLife = 0;
    int16_t protectionFront = 0;
    int16_t protectionBack = 0;
    int16_t previousEnvironmentFront = 0;
    int16_t previousEnvironmentBack = 0;

    double wallLength = 0; // m
    double pileLength = 0; // m
    cr::Quantities quantities;
};

} // namespace cr
