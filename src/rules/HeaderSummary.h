#pragma once
// The header strip: stock number, title, colour, power and mileage, days in stock. Display
// only: nothing in it is saved.
#include <string_view>

namespace orvane {

class TAxOrvane;
class TControl;
class TCustomEdit;

class HeaderSummary {
public:
  explicit HeaderSummary(TAxOrvane& form) : Form(form) {}

  // Binds the four handlers to their controls; the form calls it before the first build.
  void BindHandlers();

  void cNVOChange(TControl& Sender);
  void cInfoCouleurChange(TControl& Sender);
  void cCVKMSChange(TControl& Sender);
  void cDateEntreeChange(TControl& Sender);

private:
  TCustomEdit& Header(std::string_view name) const;
  // The header field name shows the text of Sender.
  void ShowInHeader(std::string_view name, const TControl& Sender) const;

  TAxOrvane& Form;
};

} // namespace orvane
