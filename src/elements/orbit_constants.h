#pragma once

namespace velmo {

// The physical constants of the orbit quantities, as single-precision values: the
// Earth's gravitational parameter (cubic feet per second squared) and its radius
// (miles).
struct OrbitConstants {
    float earthGM;
    float earthRadiusMiles;
};

inline constexpr OrbitConstants EarthConstants{1.40765E16f, 3956.56f};

}  // namespace velmo
