#include "pg/PgQuery.h"

#include "pg/PgConnection.h"
#include "pg/PgValueText.h"
#include "sql/SqlTokens.h"

#include <charconv>
#include <stdexcept>

namespace orvane::server {
namespace {

bool IsSelect(std::string_view sql) {
  for (const SqlToken& token : TokenizeSql(sql))
    if (!IsBlank(token)) return IsKeyword(token, "SELECT");
  return false;
}

} // namespace

PgQuery::PgQuery(PgConnection& owner, std::string name, const std::string& postgresSql)
    : connection_(owner), name_(std::move(name)), isSelect_(IsSelect(postgresSql)) {
  PGconn* connection = connection_.Handle();
  PgResult prepared(PQprepare(connection, name_.c_str(), postgresSql.c_str(), 0, nullptr));
  try {
    RequireSuccess(connection, prepared.get());
  } catch (const std::runtime_error& error) {
    throw std::runtime_error("SQL error in \"" + postgresSql + "\": " + error.what());
  }
  description_.reset(PQdescribePrepared(connection, name_.c_str()));
  RequireSuccess(connection, description_.get());
  parameters_.resize(PQnparams(description_.get()));
}

// A parameter about to change: rows that came along with another query were for the old value.
std::optional<std::string>& PgQuery::Parameter(int index) {
  if (index < 1 || index > static_cast<int>(parameters_.size()))
    throw std::runtime_error("SQL bind: no parameter " + std::to_string(index) + " in " + name_);
  DropPrefetched();
  bound_ = true;
  return parameters_[index - 1];
}

std::vector<const char*> PgQuery::ParameterValues() const {
  std::vector<const char*> values;
  for (const std::optional<std::string>& parameter : parameters_)
    values.push_back(parameter ? parameter->c_str() : nullptr);
  return values;
}

void PgQuery::DropPrefetched() {
  if (!prefetched_) return;
  prefetched_ = false;
  rows_.reset();
}

PgQuery& PgQuery::Bind(int index, std::string_view utf8Text) {
  Parameter(index) = std::string(utf8Text);
  return *this;
}

PgQuery& PgQuery::Bind(int index, std::int64_t value) {
  Parameter(index) = std::to_string(value);
  return *this;
}

PgQuery& PgQuery::Bind(int index, double value) {
  char text[64];
  auto written = std::to_chars(text, text + sizeof text, value);
  Parameter(index) = std::string(text, written.ptr);
  return *this;
}

PgQuery& PgQuery::BindNull(int index) {
  Parameter(index).reset();
  return *this;
}

bool PgQuery::Step() {
  if (!rows_) connection_.Run(*this);
  prefetched_ = false;
  try {
    RequireSuccess(connection_.Handle(), rows_.get());
  } catch (...) {
    rows_.reset();
    throw;
  }
  return ++row_ < PQntuples(rows_.get());
}

void PgQuery::Reset() {
  rows_.reset();
  prefetched_ = false;
  bound_ = false;
  row_ = -1;
  for (std::optional<std::string>& parameter : parameters_)
    parameter.reset();
}

int PgQuery::ColumnCount() const {
  return PQnfields(description_.get());
}

std::string_view PgQuery::ColumnName(int column) const {
  return PQfname(description_.get(), column);
}

ColumnKind PgQuery::Kind(int column) const {
  switch (Type(column)) {
  case kPgDate:
    return ColumnKind::Date;
  case kPgTimestamp:
  case kPgTimestampTz:
    return ColumnKind::DateTime;
  case kPgBool:
    return ColumnKind::Boolean;
  default:
    return ColumnKind::Other;
  }
}

bool PgQuery::IsNull(int column) const {
  return PQgetisnull(rows_.get(), row_, column) != 0;
}

// SQLite stores a boolean as the number 0 or 1.
bool PgQuery::IsNumber(int column) const {
  Oid type = Type(column);
  return !IsNull(column) && (IsPgInteger(type) || IsPgReal(type) || type == kPgBool);
}

std::string_view PgQuery::Stored(int column) const {
  return {PQgetvalue(rows_.get(), row_, column),
          static_cast<std::size_t>(PQgetlength(rows_.get(), row_, column))};
}

std::string PgQuery::Text(int column) const {
  if (Type(column) == kPgBool && !IsNull(column)) return Stored(column) == "t" ? "1" : "0";
  return std::string(Stored(column));
}

std::int64_t PgQuery::Int(int column) const {
  Oid type = Type(column);
  if (type == kPgBool) return Stored(column) == "t" ? 1 : 0;
  if (IsPgReal(type)) return static_cast<std::int64_t>(Real(column));
  std::int64_t value = 0;
  std::string_view text = Stored(column);
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

double PgQuery::Real(int column) const {
  if (Type(column) == kPgBool) return static_cast<double>(Int(column));
  std::string_view text = Stored(column);
  return PgRealValue(text.data(), text.size());
}

std::string PgQuery::EditorText(int column) const {
  std::string text;
  AppendEditorText(text, column);
  return text;
}

void PgQuery::AppendEditorText(std::string& out, int column) const {
  AppendPgEditorText(out, rows_.get(), row_, column);
}

} // namespace orvane::server
