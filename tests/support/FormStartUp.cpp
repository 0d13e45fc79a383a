#include "support/FormStartUp.h"

namespace orvane::test {

void AssignHostValues(TAxOrvane& form, const ReferenceServer& server, const std::string& httpRoot) {
  form.Set_HttpRoot(httpRoot);
  form.Set_UserConcession("07");
  form.Set_UserSite("AUBENAS");
  form.Set_PhotoWebRoot(server.PhotoWebRoot());
  form.Set_FtpHost("127.0.0.1");
  form.Set_FtpPort(2121);
  form.Set_FtpUser("fotovault");
  form.Set_FtpPassword("secret");
}

void StartUp(TAxOrvane& form, const ReferenceServer& server, const std::string& id) {
  AssignHostValues(form, server);
  form.Set_idTVO(id);
  form.Timer1->Tick();
}

} // namespace orvane::test
