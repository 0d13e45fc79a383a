#pragma once
// The one writer of values into the SQL text that goes to the server scripts: texts between
// single quotes with each quote doubled, dates as #mm/dd/yyyy#, numbers checked and written
// with ".", booleans as True or False, table names with a blank between brackets. Every
// statement of the editor takes its values from here, so that no value can change what the
// statement does.
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace orvane {

struct TsDesc;

// A field value that can't be written into a statement (a date field holding no date, a number
// field holding no number, a boolean neither True nor False); what() is the sentence shown to
// the user.
class UnwritableValue : public std::invalid_argument {
public:
  using std::invalid_argument::invalid_argument;
};

// text as an SQL text literal: between single quotes, each quote inside doubled.
std::string SqlText(std::string_view text);

// A date as the pages show it ("dd/mm/yyyy") as "#mm/dd/yyyy#"; nullopt when it is no date of
// the calendar (31/02, 00/00/0000, a year outside 1..9999, a half-typed mask).
std::optional<std::string> SqlDate(std::string_view shownDate);

// A number as "." writes it, from text as a user types it: "." or "," as decimal point (one
// only), blanks around it and between groups of digits ("7 690,50"); nullopt when the text is
// no number (integer: optional sign and digits only).
std::optional<std::string> SqlNumber(std::string_view text, bool integer);

// "True" or "False", from either word in any letter case; nullopt for anything else.
std::optional<std::string> SqlBoolean(std::string_view text);

// value, a value of field's column, as a statement writes it by the field's data type: a
// date, a checked number, True or False, and quoted text for texts and for every other or
// unknown type. Throws UnwritableValue, naming the field, for a date, number or boolean that
// is none: what the user typed is never written as NULL or as another value.
std::string SqlFieldValue(const TsDesc& field, const std::string& value);

// The table name as a statement names it: between brackets when it holds a blank.
std::string SqlTableName(std::string table);

// The columns of one row that an INSERT or an UPDATE of the editor writes, in order, each with
// its value as SqlFieldValue (or "NULL") wrote it: the one assembler of the statements of the
// record pages and the cost lines.
class SqlColumns {
public:
  void Add(const std::string& column, const std::string& value);
  bool Empty() const { return Names.empty(); }
  // "Insert into table (a,b" + fixedColumns + ") Values (1,2" + fixedValues + ")": the fixed
  // columns that the statement adds after the row's, each list written with its leading ",".
  std::string Insert(std::string_view table, std::string_view fixedColumns,
                     std::string_view fixedValues) const;
  // "Update table set a=1,b=2 where " + condition.
  std::string Update(std::string_view table, std::string_view condition) const;

private:
  std::string Names, Values, Assignments;
};

} // namespace orvane
