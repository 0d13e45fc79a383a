#include "net/MultipartForm.h"

#include "text/TextTools.h"

#include <random>

namespace orvane {

namespace {

// A random boundary: 128 bits cannot turn up inside a photo or a statement by chance.
std::string RandomBoundary() {
  std::random_device source;
  static constexpr char digits[] = "0123456789abcdef";
  std::string boundary = "----------OrvaneFormBoundary";
  for (int i = 0; i < 32; ++i)
    boundary += digits[source() % 16];
  return boundary;
}

// Quotes, CR and LF in a header parameter are written as in the HTML form encoding, so that a
// name or a path can't end the quoted value early or start a header of its own.
std::string QuotedParameter(std::string_view value) {
  std::string quoted = "\"";
  for (char c : value) {
    if (c == '"')
      quoted += "%22";
    else if (c == '\r')
      quoted += "%0D";
    else if (c == '\n')
      quoted += "%0A";
    else
      quoted += c;
  }
  return quoted + "\"";
}

} // namespace

MultipartForm::MultipartForm() : boundary_(RandomBoundary()) {}

void MultipartForm::BeginPart(std::string_view disposition) {
  parts_ += "--" + boundary_ + "\r\n";
  parts_ += "Content-Disposition: form-data; ";
  parts_ += disposition;
  parts_ += "\r\n";
}

void MultipartForm::AddField(std::string_view name, std::string_view value) {
  BeginPart("name=" + QuotedParameter(name));
  parts_ += "\r\n";
  parts_ += value;
  parts_ += "\r\n";
}

void MultipartForm::AddFile(std::string_view name, const std::string& path,
                            std::string_view contentType) {
  std::string content = ReadWholeFile(path);
  BeginPart("name=" + QuotedParameter(name) + "; filename=" + QuotedParameter(path));
  parts_ += "Content-Type: ";
  parts_ += contentType;
  parts_ += "\r\n\r\n";
  parts_ += content;
  parts_ += "\r\n";
}

std::string MultipartForm::ContentType() const {
  return "multipart/form-data; boundary=" + boundary_;
}

std::string MultipartForm::Body() const {
  return parts_ + "--" + boundary_ + "--\r\n";
}

} // namespace orvane
