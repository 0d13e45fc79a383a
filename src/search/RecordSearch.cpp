#include "search/RecordSearch.h"

#include "net/UrlText.h"
#include "record/RecordSave.h"
#include "record/RecordWindow.h"
#include "record/SqlValues.h"
#include "text/Cp1252.h"
#include "text/TagReader.h"
#include "text/TextTools.h"
#include "ui/Controls.h"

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

// The row at or after (Direction 0), after (above 0) or before (below 0) number, the nearest
// only, of the concession and, unless site is a wildcard, of the site.
std::string SearchStatement(const std::string& number, int direction, const std::string& concession,
                            const std::string& site) {
  std::string sql = "SELECT TOP 1 NVO, idtVO, idVO, InfoMarque, InfoVersion FROM tVehicles ";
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
  Controls.FindControl("JvXPBtnSearch").OnClick = [this](TControl& sender) {
    JvXPBtnSearchClick(sender);
  };
  Controls.FindControl("BtnOKSearch").OnClick = [this](TControl& sender) {
    BtnOKSearchClick(sender);
  };
  Controls.FindControl("BtnCancelSearch").OnClick = [this](TControl& sender) {
    BtnCancelSearchClick(sender);
  };
  Controls.FindControl("BtnPrevSearch").OnClick = [this](TControl& sender) {
    BtnPrevSearchClick(sender);
  };
  Controls.FindControl("BtnNextSearch").OnClick = [this](TControl& sender) {
    BtnNextSearchClick(sender);
  };
}

void RecordSearch::JvXPBtnSearchClick(TControl&) {
  Controls.Control<TEdit>("SearchNVO").SetText(Controls.Control<TCustomEdit>("xcInfoNVO").Text());
  // The panel follows every control of the form but the splash, which start-up has hidden:
  // shown, it is in front of them.
  Controls.Control<TPanel>("PanelSearch").SetVisible(true);
}

void RecordSearch::BtnOKSearchClick(TControl&) {
  // The edits of the record shown are saved before another record replaces them; a save that
  // fails keeps them, and the panel, as they are.
  if (!Saving.SavePendingBeforeLeaving()) return;
  if (!HttpSearchNVO(0) || FoundIdTVO.empty()) return;
  // The load resets FoundIdTVO.
  const std::string id = FoundIdTVO;
  if (!Saving.OpenStoredRecord(id, Controls.Control<TLabel>("LbIdTVO"))) return;
  Controls.Control<TPanel>("PanelSearch").SetVisible(false);
}

void RecordSearch::BtnCancelSearchClick(TControl&) {
  Controls.Control<TPanel>("PanelSearch").SetVisible(false);
  Controls.Control<TLabel>("LbSearchMessage").SetCaption("");
  // Only the search's own message goes: an error of another action stays in view.
  if (!OwnMessage.empty() && Controls.Control<TLabel>("LbDebugInfo0").Caption() == OwnMessage)
    Controls.Control<TLabel>("LbDebugInfo0").SetCaption("");
  OwnMessage.clear();
}

void RecordSearch::BtnPrevSearchClick(TControl&) {
  HttpSearchNVO(-1);
}

void RecordSearch::BtnNextSearchClick(TControl&) {
  HttpSearchNVO(+1);
}

bool RecordSearch::HttpSearchNVO(int Direction) {
  TEdit& searchNVO = Controls.Control<TEdit>("SearchNVO");
  const std::string typed = searchNVO.Text();
  const std::optional<std::string> number = StockNumber(typed);
  if (!number) {
    ShowMessage(Utf8ToCp1252("Recherche non envoyée : le N° VO \"") + typed +
                Utf8ToCp1252("\" doit s'écrire en chiffres seulement."));
    return false;
  }
  const std::string sql = SearchStatement(*number, Direction, Window.Concession(), Window.Site());
  const std::string script = Window.ScriptsRoot() + "AxQuery?XMLC_OutputFormat=XML&SQL=";
  Controls.Control<TLabel>("LbDebugInfo1").SetCaption(script + sql);
  const std::string replyFile = ReplyFile("XmlSearch.xml");
  // A failed request or the server's error items (in LbDebugInfo0) leave the panel as it was.
  if (!Window.HttpExecute(script + QueryValue(sql), replyFile).Succeeded()) return false;

  TXml reply;
  reply.Source = LoadTextFile(replyFile);
  XmlFind(reply, "AXQuery");
  const std::string found = ElementText(reply, "NVO");
  Controls.Control<TLabel>("LbSearchMessage").SetCaption("");
  if (found.empty()) {
    // Nothing on that side: the number typed and the row shown stay for the next try.
    FoundIdTVO.clear();
    const std::string side = Direction < 0 ? "avant " : Utf8ToCp1252("après ");
    if (Direction != 0)
      ShowMessage(Utf8ToCp1252("Aucun numéro ") + side + *number);
    else
      ShowMessage(typed + Utf8ToCp1252(" non trouvé..."),
                  typed + Utf8ToCp1252(" non trouvé : aucun numéro après"));
    return false;
  }
  // A textual comparison: " 3400" or "03400" is not what the server calls 3400.
  const bool exact = Direction != 0 || typed == found;
  if (!exact)
    ShowMessage(typed + Utf8ToCp1252(" non trouvé..."),
                typed + Utf8ToCp1252(" non trouvé : ") + found + Utf8ToCp1252(" proposé"));
  searchNVO.SetText(found);
  Controls.Control<TLabel>("LbInfSearch1").SetCaption(ElementText(reply, "InfoMarque"));
  Controls.Control<TLabel>("LbInfSearch2").SetCaption(ElementText(reply, "InfoVersion"));
  FoundIdTVO = ElementText(reply, "idtVO");
  return exact;
}

void RecordSearch::ShowMessage(std::string text, std::string panelText) {
  Controls.Control<TLabel>("LbSearchMessage").SetCaption(panelText.empty() ? text : panelText);
  OwnMessage = std::move(text);
  Controls.Control<TLabel>("LbDebugInfo0").SetCaption(OwnMessage);
}

} // namespace orvane
