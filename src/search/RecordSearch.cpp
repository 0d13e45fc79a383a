#include "search/RecordSearch.h"

#include "form/TAxOrvane.h"
#include "net/UrlText.h"
#include "record/RecordSave.h"
#include "record/SqlValues.h"
#include "text/Cp1252.h"
#include "text/TextTools.h"

#include <optional>

namespace orvane {
namespace {

// The number typed, as the statement writes it: digits only, blanks around it dropped. A sign,
// a decimal point or any other character would let the text change what the statement asks.
std::optional<std::string> StockNumber(const std::string& typed) {
  // "34 00" is no stock number: blanks between digits are not dropped here.
  const auto first = typed.find_first_not_of(' ');
  if (first != std::string::npos && typed.find(' ', first) < typed.find_last_not_of(' '))
    return std::nullopt;
  std::optional<std::string> number = SqlNumber(typed, true);
  if (!number || (*number)[0] == '+' || (*number)[0] == '-') return std::nullopt;
  return number;
}

// The rows at or after (Direction 0), after (above 0) or before (below 0) number, nearest
// first, of the concession and, unless site is a wildcard, of the site.
std::string SearchStatement(const std::string& number, int direction, const std::string& concession,
                            const std::string& site) {
  std::string sql = "SELECT NVO, idtVO, idVO, InfoMarque, InfoVersion FROM tVehicles ";
  sql += direction > 0 ? "WHERE (NVO>" : direction == 0 ? "WHERE (NVO>=" : "WHERE (NVO<";
  sql += number + ") ";
  sql += " AND (Concession=" + SqlText(concession) + ") ";
  if (site != "#" && site != "*") sql += " AND (Site=" + SqlText(site) + ")";
  sql += " ORDER BY NVO";
  if (direction < 0) sql += " desc";
  return sql;
}

} // namespace

void RecordSearch::BindHandlers() {
  Form.JvXPBtnSearch->OnClick = [this](TControl& sender) { JvXPBtnSearchClick(sender); };
  Form.FindControl("BtnOKSearch").OnClick = [this](TControl& sender) { BtnOKSearchClick(sender); };
  Form.FindControl("BtnCancelSearch").OnClick = [this](TControl& sender) {
    BtnCancelSearchClick(sender);
  };
  Form.FindControl("BtnPrevSearch").OnClick = [this](TControl& sender) {
    BtnPrevSearchClick(sender);
  };
  Form.FindControl("BtnNextSearch").OnClick = [this](TControl& sender) {
    BtnNextSearchClick(sender);
  };
}

void RecordSearch::JvXPBtnSearchClick(TControl&) {
  Form.Control<TEdit>("SearchNVO").SetText(Form.Control<TCustomEdit>("xcInfoNVO").Text());
  // The panel follows every control of the form but the splash, which start-up has hidden:
  // shown, it is in front of them.
  Form.PanelSearch->SetVisible(true);
}

void RecordSearch::BtnOKSearchClick(TControl&) {
  // The edits of the record shown are saved before another record replaces them; a save that
  // fails keeps them, and the panel, as they are.
  if (!Form.Saving.SavePendingBeforeLeaving()) return;
  if (!HttpSearchNVO(0) || FoundIdTVO.empty()) return;
  // The load resets FoundIdTVO.
  const std::string id = FoundIdTVO;
  const std::string url = Form.RecordUrl(id);
  if (!Form.LoadRecord(url)) return;
  Form.Record().SetCurrentUrl(url);
  Form.LbIdTVO->SetCaption(id);
  Form.PanelSearch->SetVisible(false);
}

void RecordSearch::BtnCancelSearchClick(TControl&) {
  Form.PanelSearch->SetVisible(false);
  // Only the search's own message goes: an error of another action stays in view.
  if (!OwnMessage.empty() && Form.LbDebugInfo0->Caption() == OwnMessage)
    Form.LbDebugInfo0->SetCaption("");
  OwnMessage.clear();
}

void RecordSearch::BtnPrevSearchClick(TControl&) {
  HttpSearchNVO(-1);
}

void RecordSearch::BtnNextSearchClick(TControl&) {
  HttpSearchNVO(+1);
}

bool RecordSearch::HttpSearchNVO(int Direction) {
  TEdit& searchNVO = Form.Control<TEdit>("SearchNVO");
  const std::string typed = searchNVO.Text();
  const std::optional<std::string> number = StockNumber(typed);
  if (!number) {
    ShowMessage(Utf8ToCp1252("Recherche non envoyée : le N° VO \"") + typed +
                Utf8ToCp1252("\" doit s'écrire en chiffres seulement."));
    return false;
  }
  const std::string sql = SearchStatement(*number, Direction, Form.UserConcession, Form.UserSite);
  const std::string script = Form.HttpRoot + "AxQuery?XMLC_OutputFormat=XML&SQL=";
  Form.LbDebugInfo1->SetCaption(script + sql);
  const std::string replyFile = ReplyFile("XmlSearch.xml");
  // A failed request or the server's error items (in LbDebugInfo0) leave the panel as it was.
  if (!Form.HttpExecute(script + QueryValue(sql), replyFile).Succeeded()) return false;

  TXml reply;
  reply.Source = LoadTextFile(replyFile);
  XmlFind(reply, "AXQuery");
  const std::string found = ElementText(reply, "NVO");
  // A textual comparison: " 3400" or "03400" is not what the server calls 3400.
  const bool exact = Direction != 0 || typed == found;
  if (!exact) ShowMessage(typed + Utf8ToCp1252(" non trouvé..."));
  searchNVO.SetText(found);
  Form.Control<TLabel>("LbInfSearch1").SetCaption(ElementText(reply, "InfoMarque"));
  Form.Control<TLabel>("LbInfSearch2").SetCaption(ElementText(reply, "InfoVersion"));
  FoundIdTVO = ElementText(reply, "idtVO");
  return exact;
}

void RecordSearch::ShowMessage(std::string text) {
  OwnMessage = std::move(text);
  Form.LbDebugInfo0->SetCaption(OwnMessage);
}

} // namespace orvane
