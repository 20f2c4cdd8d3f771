#pragma once
// The mouse pointer over the program's window.
namespace mx {

void ShowPointer();
void HidePointer();
bool PointerVisible();

}  // namespace mx
