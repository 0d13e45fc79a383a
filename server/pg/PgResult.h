#pragma once
// A libpq result that is cleared when it goes.
#include <libpq-fe.h>

#include <memory>

namespace orvane::server {

struct PgResultClear {
  void operator()(PGresult* result) const { PQclear(result); }
};
using PgResult = std::unique_ptr<PGresult, PgResultClear>;

} // namespace orvane::server
