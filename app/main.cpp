#include "core/core_units.h"
#include "core/input_handler.h"
#include "core/settings.h"
#include "platform/system.h"

int main(int argc, char** argv) {
  mx::InitCoreUnits(argc, argv);
  const mx::Ref<mx::TSettings> settings = mx::New<mx::TSettings>();
  settings->LoadSettings();
  mx::InputHandler->Init(settings);
  mx::End(0);
}
