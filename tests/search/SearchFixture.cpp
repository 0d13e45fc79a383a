#include "SearchFixture.h"

#include "support/DatabaseFile.h"
#include "support/FormStartUp.h"

namespace orvane::test {

void SearchFixture::SetUp() {
  form = std::make_unique<TAxOrvane>();
  StartUp(*form, server);
  ASSERT_EQ(form->LbDebugInfo0()->Caption(), "");
  ASSERT_EQ(Field("cNVO").Text(), "3400");
}

void SearchFixture::TearDown() {
  form.reset();
  Application().SetCursor(TCursor::crDefault);
}

std::optional<std::string> SearchFixture::Sql(const std::string& sql) const {
  return DatabaseFile(server).Value(sql);
}

} // namespace orvane::test
