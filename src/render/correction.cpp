#include "render/correction.h"

#include <cmath>
#include <limits>

namespace tavix {
namespace {

constexpr float kFloatMax = std::numeric_limits<float>::max();

float NominalOf(const MovementCorrection& c, int point) {
    return c.CorrectionPairs[2 * point + 1];
}
float ActualOf(const MovementCorrection& c, int point) {
    return c.CorrectionPairs[2 * point + 2];
}

// Slopes that do not fit the points can throw a result far away; keep it a
// number the drawing can use.
float HoldFinite(float v) {
    if (std::isnan(v)) return 0;
    if (v > kFloatMax) return kFloatMax;
    if (v < -kFloatMax) return -kFloatMax;
    return v;
}

}  // namespace

CorrectionResult EvaluateMovementCorrection(const MovementCorrection& c, double nominal) {
    // The input is taken as a single; values beyond the float range are held
    // at its edge first so that the conversion stays defined.
    if (std::isnan(nominal) || nominal < 0) return {0, 0};
    float x = nominal > kFloatMax ? kFloatMax : static_cast<float>(nominal);
    if (x == 0) x = 0;  // -0 reads as 0

    const auto& B = c.CorrectionSlopes;
    float out = 1;
    if (x < NominalOf(c, 1)) {
        out = x * B[1];  // point 0 is taken as (0, 0)
    } else {
        bool found = false;
        for (int k = 2; k <= 6 && !found; ++k) {
            if (x < NominalOf(c, k)) {
                out = (x - NominalOf(c, k - 1)) * B[k] + ActualOf(c, k - 1);
                found = true;
            }
        }
        if (!found) {
            // At or beyond the last point the pointer is at full deflection,
            // whatever the last point's deflection says.
            out = 1;
            if (x > 1) x = 1;
        }
    }
    return {x, HoldFinite(out)};
}

float ApplyMovementCorrection(const MovementCorrection& correction, double nominal) {
    return EvaluateMovementCorrection(correction, nominal).output;
}

bool RecomputeCorrectionSlopes(MovementCorrection& c) {
    std::array<float, kCorrectionPoints> slopes = c.CorrectionSlopes;
    for (int k = 1; k <= 6; ++k) {
        const float rise = ActualOf(c, k) - ActualOf(c, k - 1);
        const float run = NominalOf(c, k) - NominalOf(c, k - 1);
        if (run == 0 || !std::isfinite(run) || !std::isfinite(rise)) return false;
        const float slope = rise / run;
        if (!std::isfinite(slope)) return false;
        slopes[k] = slope;
    }
    c.CorrectionSlopes = slopes;
    return true;
}

std::optional<CorrectionResult> ApplyMovementCorrection(MovementCorrection& correction,
                                                        double nominal, CorrectionSlopes slopes) {
    if (slopes == CorrectionSlopes::Recompute && !RecomputeCorrectionSlopes(correction)) {
        return std::nullopt;
    }
    return EvaluateMovementCorrection(correction, nominal);
}

}  // namespace tavix
