#pragma once
// The module's pictures: the high-voltage sign of the power warning and the polished-rod
// transducer mounted between the carrier bar and the rod clamp.
namespace dynpictures {

// Adds the pictures to the program's pictures; more than once does no harm.
void Register();

} // namespace dynpictures
