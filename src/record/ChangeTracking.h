#pragma once
// Change tracking: the generic handlers that store a bound control's value in its field row,
// the key filters of number fields, and the conversion of field values to SQL text.
#include "record/SqlValues.h"

#include <string>

namespace orvane {

class RecordSave;
class RecordSession;
class TControl;
struct TsDesc;

class ChangeTracking {
public:
  // Each change stored in a field row has saving test its page again.
  ChangeTracking(RecordSession& record, RecordSave& saving) : Record(record), Saving(saving) {}

  // Generic change handlers, attached by the builder and run first by the rules' handlers.
  void EditChange(TControl& Sender);
  void CBoxChange(TControl& Sender);
  void LBoxChange(TControl& Sender);
  // Key filters of integer and real fields: Key becomes '\0' when refused.
  void EditNumKeyPress(TControl& Sender, char& Key);
  void EditRealKeyPress(TControl& Sender, char& Key);

  // The column name and SQL value text of field row Row of page Page. Throws UnwritableValue
  // when a date field holds no date, an integer or real field no number, or a boolean field
  // neither True nor False.
  void ValueToSql(int Page, int Row, std::string& Column, std::string& Value) const;
  // The condition text of key row Row of page Page, from its stored value; throws
  // UnwritableValue as ValueToSql does.
  std::string KeyCondition(int Page, int Row) const;

  // The field row that Sender is bound to, and its page; null for a control bound to none.
  TsDesc* BoundRow(const TControl& Sender, int& Page) const;

private:
  RecordSession& Record;
  RecordSave& Saving;
};

} // namespace orvane
