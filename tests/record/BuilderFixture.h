#pragma once
// A form whose reply files the test writes: the structure, record and equipment documents are
// built row by row in the test, then the tab builder runs on them.
#include "support/FormEnvironment.h"
#include "support/ReportedExceptions.h"
#include "support/ScopedRegionalSettings.h"

#include "form/TAxOrvane.h"

#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace orvane::test {

// One "axStruct" row, its elements in document order. The defaults make a text field
// (edit, 90 x 22 pixels at 100, 30) that every group of the default record may edit.
struct StructRow {
  std::string descInfo = "VO";
  std::string idNum = "";
  std::string txtInfo = "Field:";
  std::string vInfo = "";
  std::string tag = "VENTE";
  std::string defval = "";
  std::string width = "1350";
  std::string left = "1500";
  std::string top = "975";
  std::string height = "330";
  std::string color = "0";
  std::string tInfo = "2";
  std::string tControl = "109";
  std::string notNull = "FALSE";
};

// The page row of page number of type, with the field rows' key and the controls' prefix.
StructRow PageRow(std::string type, std::string number, std::string caption, std::string key,
                  std::string prefix = "c");
// The usual pages of a used vehicle: 0 (record level, naming the record table) and 1 ("VO",
// prefix "c").
std::vector<StructRow> UsedVehiclePages(const std::string& table = "tVehicles");

std::string StructDocument(const std::vector<StructRow>& rows);
// A record document: "tVO" holding the fields in order, then "GNames" with groups (none at all
// when groups is empty and withGroups is false).
std::string RecordDocument(const std::vector<std::pair<std::string, std::string>>& fields,
                           const std::vector<std::string>& groups = {"USER_Vente"},
                           bool withGroups = true);
// "Pars" items of type, one per text.
std::string ParsItems(const std::string& type, const std::vector<std::string>& texts);

class BuilderTest : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;

  // Writes the three reply files and runs the builder.
  void Build(const std::vector<StructRow>& structure, const std::string& record,
             const std::string& equipment = "<AxInfoEquip></AxInfoEquip>");
  void WriteReply(const std::string& name, const std::string& text) const;

  TsDesc& Desc(int page, int row) const { return form->Record().Pages().at(page).Descs.at(row); }
  // The control the builder bound to a row, as the class T it must have.
  template <class T> T& Bound(int page, int row) const {
    TControl* control = Desc(page, row).Control;
    if (!control)
      throw std::logic_error("row " + std::to_string(row) + " of page " + std::to_string(page) +
                             " has no control");
    return dynamic_cast<T&>(*control);
  }
  TTabSheet& Sheet(int page) const { return form->Tabs()->Pages(page - 1); }
  ScopedRegionalSettings scopedRegional{RegionalSettings{}};
  FormEnvironment environment;
  ReportedExceptions reportedExceptions;
  std::unique_ptr<TAxOrvane> form;
};

} // namespace orvane::test
