// The movement correction: a real meter movement does not deflect in exact
// proportion to its current, so the design carries a seven-point curve that
// maps the nominal deflection fraction to the one the pointer really reaches.
// Every ticmark and label of the face, the printout and the deflection tables
// go through it. Plain C++: no Qt.
#pragma once

#include <optional>

#include "model/design.h"

namespace tavix {

// One evaluation: the input as the mapping held it (0 below 0, 1 above 1)
// and the corrected fraction.
struct CorrectionResult {
    float input = 0;
    float output = 0;

    bool operator==(const CorrectionResult&) const = default;
};

// Where the slopes come from: the stored CorrectionSlopes as they stand (face
// drawings, printout, deflection tables), or recomputed from the points first
// and stored (the correction editor and the correction table).
enum class CorrectionSlopes { Stored, Recompute };

// Maps a nominal fraction along the curve with the stored slopes. The input is
// taken as a single. Below 0 gives 0; below x1 gives x B1 (point 0 taken as
// (0, 0)); below xk gives (x - xk-1) Bk + yk-1 for k = 2..6; at or beyond x6
// gives 1 whatever y6 holds. The tests are strict, so x = xk takes segment
// k + 1 and yields yk. NaN counts as 0; the result is never NaN or infinite.
CorrectionResult EvaluateMovementCorrection(const MovementCorrection& correction, double nominal);

// The corrected fraction alone, with the stored slopes.
float ApplyMovementCorrection(const MovementCorrection& correction, double nominal);

// The same with the slopes chosen by the flag. With Recompute the six slopes
// are recomputed from the points and stored first; when two neighbouring
// points share their nominal value (or a slope would not be finite) nothing is
// stored and the result is nullopt, so the caller can report the failure and
// keep the nominal value. With Stored the result is always present.
std::optional<CorrectionResult> ApplyMovementCorrection(MovementCorrection& correction,
                                                        double nominal, CorrectionSlopes slopes);

// Recomputes CorrectionSlopes 1..6 from the points: slope k = (yk - yk-1) /
// (xk - xk-1) as a single. All six or none: false (slopes untouched) when a
// divisor is 0 or a slope would not be finite.
bool RecomputeCorrectionSlopes(MovementCorrection& correction);

}  // namespace tavix
