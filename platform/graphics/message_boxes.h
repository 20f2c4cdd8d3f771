#pragma once
// Message boxes drawn by the display once a window exists.
namespace mx {

// Installs the display's boxes when the video driver can show them (not the headless ones).
void InstallWindowMessageBoxes();

}  // namespace mx
