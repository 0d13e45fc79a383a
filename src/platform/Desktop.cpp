#include "platform/Desktop.h"

#include "platform/XdgDesktop.h"

namespace orvane {

namespace {

Desktop*& Installed() {
  static Desktop* desktop = nullptr;
  return desktop;
}

} // namespace

Desktop& CurrentDesktop() {
  static XdgDesktop fallback;
  return Installed() ? *Installed() : fallback;
}

void InstallDesktop(Desktop* desktop) {
  Installed() = desktop;
}

} // namespace orvane
