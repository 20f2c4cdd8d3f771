#pragma once
// Finds names in folders without regard to case, as the program's data expects, on a file
// system that keeps case: the exact name first, then each path segment matched case-blind.
#include <filesystem>
#include <map>
#include <string>

#include "platform/files.h"

namespace mx {

class TNameResolver {
public:
  // base + "/" + name (name alone when base is empty) spelled as it exists on disk with the
  // kind asked for, or "" when there is none. "\" counts as a separator in the case-blind try.
  std::string Find(const std::string& base, const std::string& name, FileKind kind);

private:
  struct TListing {
    std::filesystem::file_time_type Stamp;
    // False while the folder changed too recently for its time stamp to show the next change.
    bool Settled = false;
    struct TName {
      std::string Real;
      FileKind Kind;
    };
    std::multimap<std::string, TName> Names;  // by lower case
  };
  const TListing* _Listing(const std::string& dir);
  std::map<std::string, TListing> _Listings;
};

}  // namespace mx
