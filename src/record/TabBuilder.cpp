// The tab builder: shows a record on the tab pages the structure describes for its type.
#include "record/TabBuilder.h"

#include "form/TAxOrvane.h"

namespace orvane {

void TabBuilder::UpdateTabDesc() {
  // Filled in step by step: pages, field rows, lists.
}

bool TabBuilder::UserMayEdit(const std::string&) const { return false; }

} // namespace orvane
