#pragma once
// One prepared statement of a database session, whatever the database: bind its parameters,
// step through its rows, read their columns. Parameters are numbered from 1. Failures throw
// std::runtime_error with the database's message, except for the editor's statements, whose
// failures are ScriptError with a message for the user.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace orvane::server {

// What a result column holds, as far as the editor's reading of it depends on it.
enum class ColumnKind { Other, Date, DateTime, Boolean };

class Query {
public:
  virtual ~Query() = default;

  virtual Query& Bind(int index, std::string_view utf8Text) = 0;
  virtual Query& Bind(int index, std::int64_t value) = 0;
  virtual Query& Bind(int index, double value) = 0;
  virtual Query& BindNull(int index) = 0;
  Query& Bind(int index, const char* utf8Text) { return Bind(index, std::string_view(utf8Text)); }
  Query& Bind(int index, int value) { return Bind(index, std::int64_t{value}); }

  // Steps once: true while a row is available, false when done.
  virtual bool Step() = 0;
  // Steps to completion, then resets.
  void Run() {
    while (Step()) {
    }
    Reset();
  }
  // Ready to run again from the start, with no parameter bound.
  virtual void Reset() = 0;

  virtual int ColumnCount() const = 0;
  virtual std::string_view ColumnName(int column) const = 0;
  virtual ColumnKind Kind(int column) const = 0;
  virtual bool IsNull(int column) const = 0;
  // Whether the stored value is a number (integer or real), whatever the column's kind.
  virtual bool IsNumber(int column) const = 0;
  // The stored value as UTF-8 text (dates as ISO text "yyyy-mm-dd[ hh:mm:ss]"); empty for NULL.
  virtual std::string Text(int column) const = 0;
  virtual std::int64_t Int(int column) const = 0;
  virtual double Real(int column) const = 0;
  // The value as the editor reads it in a document (ValueText.h): Windows-1252 bytes.
  virtual std::string EditorText(int column) const = 0;
  // The same, appended to `out`: a database may write it there without a copy of its own.
  virtual void AppendEditorText(std::string& out, int column) const { out += EditorText(column); }

  // What a document derives once from the columns (their element tags) and keeps with the
  // statement, which is prepared once per session and used for every request.
  std::vector<std::string>& ColumnTags() const { return columnTags_; }

private:
  mutable std::vector<std::string> columnTags_;
};

} // namespace orvane::server
