#pragma once
// A tokeniser for the SQL text the editor sends, just fine enough to rewrite the Access
// dialect and to find the parts of a statement the server needs (its kind, an INSERT's columns
// and values, further statements after ";"). Concatenating the tokens gives back the text.
#include <string>
#include <string_view>
#include <vector>

namespace orvane::server {

enum class TokenKind {
  Word,        // a name or keyword: letters, digits, "_", "$" and bytes above 0x7F
  Number,      // 12, 12.5, .5, 1e3
  String,      // '...', with '' standing for one quote
  QuotedName,  // "...", with "" standing for one double quote
  BracketName, // [...]
  Date,        // #...#, the Access date literal
  Parameter,   // :name, @name, $name, ?, ?12
  Space,       // blanks, tabs and line ends
  Comment,     // -- to the end of the line, or /* ... */, nested as in PostgreSQL
  Symbol,      // any other single character
};

struct SqlToken {
  TokenKind Kind;
  std::string_view Text; // a view into the tokenised text, delimiters included
};

// Throws ScriptError for a string, name, date or comment that is not closed.
std::vector<SqlToken> TokenizeSql(std::string_view sql);

// True for the tokens that carry no meaning: blanks and comments.
inline bool IsBlank(const SqlToken& token) {
  return token.Kind == TokenKind::Space || token.Kind == TokenKind::Comment;
}

// Case-insensitive comparison of a word with an ASCII keyword.
bool IsKeyword(const SqlToken& token, std::string_view keyword);

// True for the tokens that name something: Word, QuotedName and BracketName.
inline bool IsName(const SqlToken& token) {
  return token.Kind == TokenKind::Word || token.Kind == TokenKind::QuotedName ||
         token.Kind == TokenKind::BracketName;
}

// The name a Word, QuotedName or BracketName token stands for, without its delimiters.
std::string_view NameOf(const SqlToken& token);

// True for the Symbol token of that one character.
inline bool IsSymbol(const SqlToken& token, char symbol) {
  return token.Kind == TokenKind::Symbol && token.Text[0] == symbol;
}

// The name in double quotes, any double quote in it doubled.
std::string QuotedName(std::string_view name);

} // namespace orvane::server
