#include "BuilderFixture.h"

#include "platform/DateTime.h"
#include "record/TabBuilder.h"
#include "ui/Application.h"

#include <fstream>

namespace orvane::test {

StructRow PageRow(std::string type, std::string number, std::string caption, std::string key,
                  std::string prefix) {
  return {.descInfo = std::move(type),
          .idNum = std::move(number),
          .txtInfo = std::move(caption),
          .vInfo = std::move(key),
          .tag = "tVehicles",
          .defval = std::move(prefix),
          .width = "",
          .left = "",
          .top = "",
          .height = "",
          .color = "",
          .tInfo = "",
          .tControl = ""};
}

std::vector<StructRow> UsedVehiclePages(const std::string& table) {
  StructRow recordLevel = PageRow("_TVO", "0", "VO", "TVO", "");
  recordLevel.tag = table;
  return {recordLevel, PageRow("_TVO", "1", "VO", "VO")};
}

std::string StructDocument(const std::vector<StructRow>& rows) {
  std::string text = "<?xml version=\"1.0\"?>\n<axStructS>";
  auto element = [&text](const char* name, const std::string& value) {
    text += std::string("<") + name + ">" + value + "</" + name + ">";
  };
  for (const StructRow& row : rows) {
    text += "<axStruct>";
    element("descInfo", row.descInfo);
    element("idNum", row.idNum);
    element("txtInfo", row.txtInfo);
    element("vInfo", row.vInfo);
    element("tag", row.tag);
    element("defval", row.defval);
    element("width", row.width);
    element("left", row.left);
    element("top", row.top);
    element("height", row.height);
    element("color", row.color);
    element("tInfo", row.tInfo);
    element("tControl", row.tControl);
    element("notNull", row.notNull);
    text += "</axStruct>";
  }
  return text + "</axStructS>\n";
}

std::string RecordDocument(const std::vector<std::pair<std::string, std::string>>& fields,
                           const std::vector<std::string>& groups, bool withGroups) {
  std::string text = "<AxInfoVO><tVO>";
  for (const auto& [name, value] : fields)
    text += "<" + name + ">" + value + "</" + name + ">";
  text += "</tVO>";
  if (withGroups) {
    text += "<GNames>";
    for (const std::string& group : groups)
      text += "<GName>" + group + "</GName>";
    text += "</GNames>";
  }
  return text + "</AxInfoVO>\n";
}

std::string ParsItems(const std::string& type, const std::vector<std::string>& texts) {
  std::string items;
  for (const std::string& text : texts)
    items += "<Pars><type>" + type + "</type><text>" + text + "</text></Pars>";
  return items;
}

void BuilderTest::SetUp() {
  form = std::make_unique<TAxOrvane>();
}

void BuilderTest::TearDown() {
  form.reset();
  SetClock({});
}

void BuilderTest::WriteReply(const std::string& name, const std::string& text) const {
  std::ofstream(environment.Temp() / name, std::ios::binary) << text;
}

void BuilderTest::Build(const std::vector<StructRow>& structure, const std::string& record,
                        const std::string& equipment) {
  WriteReply("XmlStruct.xml", StructDocument(structure));
  WriteReply("XmlVO.xml", record);
  WriteReply("XmlEquip.xml", equipment);
  form->Builder.UpdateTabDesc();
}

} // namespace orvane::test
