#pragma once
// Easing curves: progress k in [0, 1] to eased progress (0 at 0, 1 at 1; BackIn dips below 0).

namespace pf {

enum class Ease { Linear, QuadIn, QuadOut, QuadInOut, ExpoOut, BackIn };

double ease(Ease curve, double k);

}  // namespace pf
