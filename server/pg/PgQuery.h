#pragma once
// The PostgreSQL form of Query: a statement prepared on its connection under a name of its
// own, kept as long as the connection, run with its parameters as text when first stepped
// (or, for a bound SELECT, along with another statement of its connection: see PgConnection).
// Values arrive as text too and are read by the type of their column, so that they reach the
// editor as on SQLite: dates and timestamps as ISO text, booleans as 0/1 (TRUE/FALSE in a
// document), reals in their shortest exact form.
#include "db/Query.h"
#include "pg/PgCommand.h"

#include <libpq-fe.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvane::server {

class PgConnection;

class PgQuery : public Query {
public:
  // Prepares `postgresSql` (already in PostgreSQL's dialect) as `name`; throws
  // std::runtime_error with the server's message.
  PgQuery(PgConnection& connection, std::string name, const std::string& postgresSql);
  PgQuery(const PgQuery&) = delete;
  PgQuery& operator=(const PgQuery&) = delete;

  using Query::Bind;
  PgQuery& Bind(int index, std::string_view utf8Text) override;
  PgQuery& Bind(int index, std::int64_t value) override;
  PgQuery& Bind(int index, double value) override;
  PgQuery& BindNull(int index) override;

  bool Step() override;
  void Reset() override;

  int ColumnCount() const override;
  std::string_view ColumnName(int column) const override;
  ColumnKind Kind(int column) const override;
  bool IsNull(int column) const override;
  bool IsNumber(int column) const override;
  std::string Text(int column) const override;
  std::int64_t Int(int column) const override;
  double Real(int column) const override;
  std::string EditorText(int column) const override;
  void AppendEditorText(std::string& out, int column) const override;

private:
  friend class PgConnection;
  std::optional<std::string>& Parameter(int index);
  // A query bound and not run yet, which may go along with another that runs.
  bool WaitsToRun() const { return isSelect_ && bound_ && !rows_; }
  std::vector<const char*> ParameterValues() const;
  void DropPrefetched();
  std::string_view Stored(int column) const;
  Oid Type(int column) const { return PQftype(description_.get(), column); }

  PgConnection& connection_;
  std::string name_;
  bool isSelect_;
  PgResult description_; // the parameters and result columns, known from preparing
  std::vector<std::optional<std::string>> parameters_;
  bool bound_ = false; // a parameter was bound since the last reset
  PgResult rows_;
  bool prefetched_ = false; // rows_ came along with another query, and none was read yet
  int row_ = -1;
};

} // namespace orvane::server
