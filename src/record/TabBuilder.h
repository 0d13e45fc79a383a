#pragma once
// The tab builder: turns the structure, record and equipment documents into the six tab pages
// (which pages exist, which control shows each field, its value, label, colours and rights),
// and fills the choice and code lists from the equipment document.
#include <string>

namespace orvane {

class TAxOrvane;
class TControl;

class TabBuilder {
public:
  explicit TabBuilder(TAxOrvane& form) : Form(form) {}

  // Reloads the three documents from their reply files and rebuilds every page.
  void UpdateTabDesc();

  // Whether the user's groups (the record document's "GNames") include one of the field's
  // groups, given as ";" + upper-cased group list + ";".
  bool UserMayEdit(const std::string& groups) const;

private:
  TAxOrvane& Form;
};

} // namespace orvane
