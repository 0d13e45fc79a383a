#pragma once
// The three documents the editor downloads: the structure of the pages, the choice and code
// lists, and one vehicle record. Each is returned without XML declaration, as Windows-1252
// bytes, names and values escaped (XmlReply.h). Errors are ScriptError with a UTF-8 message.
#include "db/Session.h"

#include <string>
#include <string_view>

namespace orvane::server {

// "axStructS": the page and field rows of every vehicle type and the cost grid's columns.
// Throws ScriptError for an unknown concession.
std::string StructDocument(Session& db, std::string_view concession);

// The parameter lists ("ParsS") with the concession's sites and staff, the catalogue lists
// and the equipment code lists. Throws ScriptError for an unknown concession.
std::string EquipDocument(Session& db, std::string_view concession);

// "tVO" with every field of the record, the user's groups ("GNames") and concession
// ("User"), the photos ("ImageS") and cost rows ("FrevoS"). Throws ScriptError for an
// unknown record or user.
std::string RecordDocument(Session& db, std::string_view idTVO, std::string_view userId);

} // namespace orvane::server
