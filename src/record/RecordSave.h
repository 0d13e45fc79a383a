#pragma once
// Saving: the pending statement of each page, sending it, the page change that waits for it,
// and the creation of a new record.
namespace orvane {

class TAxOrvane;
class TControl;

class RecordSave {
public:
  explicit RecordSave(TAxOrvane& form) : Form(form) {}

  // Rebuilds the pending statement of page Page and the Save button's state; true when a
  // statement is pending.
  bool TestPageUpdate(int Page);
  // Sends the pending cost line and the pending statement of the page in front; true when the
  // last request reported no error.
  bool SaveChanges();
  void TabsChanging(TControl& Sender, bool& AllowChange);
  void TabsChange(TControl& Sender);
  void JvXPBtnSaveClick(TControl& Sender);
  void JvXPBtnNewVOClick(TControl& Sender);

private:
  TAxOrvane& Form;
};

} // namespace orvane
