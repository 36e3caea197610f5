/*
 * Maps progress k through the chosen curve using closed-form polynomials or an exponential.
 */
#include "platform/Easing.h"

#include <cmath>

namespace pf {

namespace {

constexpr double kBackOvershoot = 1.70158;

}  // namespace

double ease(Ease curve, double k) {
    switch (curve) {
        case Ease::Linear: return k;
        case Ease::QuadIn: return k * k;
        case Ease::QuadOut: return -k * (k - 2);
        case Ease::QuadInOut: {
            const double u = k * 2;
            // For k = 0.75, u is 1.5, which gives -0.5 · (0.5 · -1.5 − 1) = 0.875.
            return u < 1 ? 0.5 * u * u : -0.5 * ((u - 1) * (u - 3) - 1);
        }
        // Without the special case, k = 1 would give 1 − 2^-10.
        case Ease::ExpoOut: return k == 1 ? 1 : 1 - std::pow(2.0, -10 * k);
        case Ease::BackIn:
            // Exact at the end: the formula alone gives 1 + 2e-16.
            return k == 1 ? 1 : k * k * ((kBackOvershoot + 1) * k - kBackOvershoot);
    }
    // Reached only by an enum value not listed above, which falls back to linear.
    return k;
}

}  // namespace pf
