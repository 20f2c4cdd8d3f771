#pragma once
// The core units start in one fixed order, first thing in main.
namespace mx {

void InitCoreUnits(int argc, char** argv);

}  // namespace mx
