#pragma once
// The message boxes of the system services, shown through SDL wherever a display can show them.
namespace mx {

// Installs the display-backed boxes. Without a display (no video device, or SDL's offscreen
// and dummy drivers) they decline, and the system services fall back to standard error.
void UseDisplayMessageBoxes();

}  // namespace mx
