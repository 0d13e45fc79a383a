#pragma once
// A multipart/form-data body built part by part, in the order the parts are added. Field values
// and file contents are sent byte for byte.
#include <string>
#include <string_view>

namespace orvane {

class MultipartForm {
public:
  MultipartForm();

  void AddField(std::string_view name, std::string_view value);
  // Reads the file now; its path, as given, is the part's file name. Throws std::system_error
  // when the file can't be read.
  void AddFile(std::string_view name, const std::string& path, std::string_view contentType);

  // "multipart/form-data; boundary=" + the boundary of this form.
  std::string ContentType() const;
  // The parts added so far, followed by the closing boundary.
  std::string Body() const;

private:
  void BeginPart(std::string_view disposition);

  std::string boundary_;
  std::string parts_;
};

} // namespace orvane
