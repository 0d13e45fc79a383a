#pragma once
// Puts regional settings in force for the length of a test and the previous ones back after it,
// however the test ends.
#include "platform/RegionalSettings.h"

#include <utility>

namespace orvane::test {

class ScopedRegionalSettings {
public:
  // Keeps the settings in force: whatever the test puts in force instead is undone after it.
  ScopedRegionalSettings() : saved_(Regional()) {}
  explicit ScopedRegionalSettings(RegionalSettings settings) : ScopedRegionalSettings() {
    SetRegionalSettings(std::move(settings));
  }
  ~ScopedRegionalSettings() { SetRegionalSettings(saved_); }
  ScopedRegionalSettings(const ScopedRegionalSettings&) = delete;
  ScopedRegionalSettings& operator=(const ScopedRegionalSettings&) = delete;

private:
  RegionalSettings saved_;
};

} // namespace orvane::test
