/*
 * Holds the one loader table, created empty on first use.
 */
#include "core/data_loaders.h"

namespace mx {

TDataLoaders& DataLoaders() {
  static TDataLoaders loaders;
  return loaders;
}

}  // namespace mx
