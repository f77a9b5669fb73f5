#pragma once
// Comparisons of doubles within a tolerance.
#include <cmath>

namespace olta {

struct Constants {
    static constexpr double DOUBLE_EPS = 1e-9;
};

struct MathUtils {
    // |a - b| <= eps.
    static constexpr bool IsEqual(double a, double b, double eps = Constants::DOUBLE_EPS)
    {
        return (a > b ? a - b : b - a) <= eps;
    }
    // a < b by more than eps.
    static constexpr bool IsLessThan(double a, double b, double eps = Constants::DOUBLE_EPS) { return a < b - eps; }
};

} // namespace olta
