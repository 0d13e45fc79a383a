#pragma once
// The text held by a tag reader: an immutable buffer shared by every copy, plus the range of
// it that this text covers. Walking a document narrows ranges instead of copying text, so a
// walk over a list costs time linear in the document, and copying a reader stays cheap.
#include <cstddef>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>

namespace orvane {

class XmlText {
public:
  XmlText() = default;
  XmlText(std::string text);
  XmlText(std::string_view text) : XmlText(std::string(text)) {}
  XmlText(const char* text) : XmlText(std::string_view(text)) {}

  XmlText(const XmlText&) = default;
  // A walk assigns between texts of one document: the buffer is then left alone, which saves
  // the atomic count updates of a shared_ptr assignment.
  XmlText& operator=(const XmlText& other) {
    if (buffer_.owner_before(other.buffer_) || other.buffer_.owner_before(buffer_))
      buffer_ = other.buffer_;
    range_ = other.range_;
    return *this;
  }
  // A moved-from text is empty, never a range into a buffer it no longer holds.
  XmlText(XmlText&& other) noexcept;
  XmlText& operator=(XmlText&& other) noexcept;

  std::string_view view() const { return range_; }
  std::string str() const { return std::string(range_); }
  operator std::string_view() const { return range_; }
  bool empty() const { return range_.empty(); }
  std::size_t size() const { return range_.size(); }

  // Keeps only the part of count bytes from pos (clamped to the text), sharing the buffer.
  // Inline: a walk narrows twice per element.
  void Narrow(std::size_t pos, std::size_t count = std::string_view::npos) {
    range_ = pos < range_.size() ? range_.substr(pos, count) : std::string_view();
  }

  friend bool operator==(const XmlText& a, const XmlText& b) { return a.range_ == b.range_; }
  friend bool operator==(const XmlText& a, std::string_view b) { return a.range_ == b; }
  friend bool operator==(const XmlText& a, const std::string& b) { return a.range_ == b; }
  friend bool operator==(const XmlText& a, const char* b) { return a.range_ == b; }

private:
  std::shared_ptr<const std::string> buffer_;
  std::string_view range_;
};

std::ostream& operator<<(std::ostream& out, const XmlText& text);

} // namespace orvane
