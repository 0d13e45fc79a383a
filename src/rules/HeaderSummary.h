#pragma once
// The header strip: stock number, title, colour, power and mileage, days in stock.
namespace orvane {

class TAxOrvane;
class TControl;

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
  TAxOrvane& Form;
};

} // namespace orvane
