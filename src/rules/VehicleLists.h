#pragma once
// The make, model and version lists: a make refills its models (and catalogue versions), a
// model heads the version text.
#include <string>
#include <string_view>

namespace orvane {

class ChangeTracking;
class HeaderSummary;
class RecordSession;
class TControl;
class TCustomEdit;
class TForm;
class TNxComboBox;

class VehicleLists {
public:
  // The lists' controls are found in window by name; a model or version change retitles the
  // header.
  VehicleLists(const RecordSession& record, ChangeTracking& changes, HeaderSummary& header,
               const TForm& window)
      : Record(record), Changes(changes), Header(header), Window(window) {}

  // Binds the eleven handlers to their controls; the form calls it before the first build.
  void BindHandlers();

  // Refills Box with the items Item of the first unbroken run of the list List whose element
  // Filter, upper-cased, equals Key; leaves Box alone when no item has that key.
  void UpdateCBox(TNxComboBox& Box, const std::string& Key, const std::string& List,
                  const std::string& Filter, const std::string& Item);
  // Puts the model chosen in Box at the head of the version text in Memo.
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

  // The model name last put at the head of a version text, shared by the VO, VD and VN pages;
  // empty at start and kept from record to record.
  std::string LastModel;

  // The lists and control names of one of the VO, VD and VN pages.
  struct VehiclePage;

private:
  void MakeChange(const VehiclePage& page, TControl& Sender);
  void ModelChange(const VehiclePage& page, std::string_view handlerName, TControl& Sender);
  void VersionChange(const VehiclePage& page, TControl& Sender);
  // The model stored in the record for the field row bound to Box, or empty text.
  std::string StoredModel(const TNxComboBox& Box) const;

  const RecordSession& Record;
  ChangeTracking& Changes;
  HeaderSummary& Header;
  const TForm& Window;
};

} // namespace orvane
