#pragma once
// The make, model and version lists: a make refills its models (and catalogue versions), a
// model heads the version text.
#include <string>

namespace orvane {

class TAxOrvane;
class TControl;
class TNxComboBox;
class TCustomEdit;

class VehicleLists {
public:
  explicit VehicleLists(TAxOrvane& form) : Form(form) {}

  // Binds the eleven handlers to their controls; the form calls it before the first build.
  void BindHandlers();

  void UpdateCBox(TNxComboBox& Box, const std::string& Key, const std::string& List,
                  const std::string& Filter, const std::string& Item);
  void UpdateVersion(TCustomEdit& Memo, TNxComboBox& Box);

  void cInfoMarqueChange(TControl& Sender);
  void cVDInfoMarqueChange(TControl& Sender);
  void cVNInfoMarqueChange(TControl& Sender);
  void cInfoModeleChange(TControl& Sender);
  void cVDInfoModeleChange(TControl& Sender);
  void cVNInfoModeleChange(TControl& Sender);
  void cInfoVersionChange(TControl& Sender);
  void cVDInfoVersionChange(TControl& Sender);
  void cVNInfoVersionChange(TControl& Sender);
  void cVDInfoTypeVersionChange(TControl& Sender);
  void cVNInfoTypeVersionChange(TControl& Sender);

private:
  TAxOrvane& Form;
};

} // namespace orvane
