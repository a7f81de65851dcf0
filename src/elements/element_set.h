#pragma once

#include <string>

namespace velmo {

// The field texts of one element set, exactly as cut from the bulletin lines.
struct ElementSet {
    std::string CatalogNumber;
    std::string LaunchYear;
    std::string LaunchNumber;
    std::string LaunchPiece;
    std::string EpochYear;
    std::string EpochDay;
    std::string MeanMotionFirstDerivative;
    std::string MeanMotionSecondDerivative;
    std::string BstarTerm;
    std::string EphemerisType;
    std::string SatelliteName;
    std::string Inclination;
    std::string RightAscension;
    std::string Eccentricity;
    std::string ArgumentOfPerigee;
    std::string MeanAnomaly;
    std::string MeanMotion;
    std::string RevolutionNumber;
};

}  // namespace velmo
