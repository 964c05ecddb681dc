#pragma once
// The eight pictures of the data guide, by their resource numbers: 419 liquid level, 420
// bottom-hole pressure, 421 inflow performance, 433 pressure transient, 423 pump card, 418
// gearbox torque, 424 motor power, 425 lifting cost. Drawn as metafiles, so they scale to
// any control.
#include "platform/gdi/CEnhMetaFile.h"

namespace dataguidepictures {

// An empty metafile for a number that is not one of the eight.
CEnhMetaFile Make(int resourceId);

}  // namespace dataguidepictures
