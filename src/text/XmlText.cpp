#include "text/XmlText.h"

#include <ostream>
#include <utility>

namespace orvane {

XmlText::XmlText(std::string text) {
  if (text.empty()) return;
  buffer_ = std::make_shared<const std::string>(std::move(text));
  range_ = *buffer_;
}

XmlText::XmlText(XmlText&& other) noexcept
    : buffer_(std::move(other.buffer_)), range_(std::exchange(other.range_, {})) {}

XmlText& XmlText::operator=(XmlText&& other) noexcept {
  buffer_ = std::move(other.buffer_);
  range_ = std::exchange(other.range_, {});
  return *this;
}

std::ostream& operator<<(std::ostream& out, const XmlText& text) {
  return out << text.view();
}

} // namespace orvane
