#pragma once
// The rows shown of the stock list as a CSV file that French spreadsheet programs open as they
// are: UTF-8 with a byte-order mark, ";" between fields, "," as decimal mark, dates dd/mm/yyyy,
// a line of column titles first, lines ended by CR LF.
#include "stock/StockTable.h"

#include <string>

namespace orvane {

// The file's bytes: every column but the photo, in the order shown.
std::string StockCsv(const StockTable& table);

} // namespace orvane
