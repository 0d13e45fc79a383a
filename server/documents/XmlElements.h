#pragma once
// Writing the elements of the documents: names and values escaped by the rule of XmlReply.h.
#include "db/Query.h"

#include <string>
#include <string_view>

namespace orvane::server {

// Appends <name>value</name>, both escaped; value is Windows-1252 text.
void AppendElement(std::string& document, std::string_view name, std::string_view value);

// Appends one element per column of the current row, named by the column and holding its
// value as the editor reads it (EditorText).
void AppendColumnElements(std::string& document, const Query& row);

// Appends the list <itemS><item>columns...</item>...</itemS>, one item per row that rows
// still has to step through.
void AppendList(std::string& document, Query& rows, std::string_view item);

} // namespace orvane::server
