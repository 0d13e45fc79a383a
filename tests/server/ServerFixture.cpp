#include "ServerFixture.h"

#include "support/ProgramRun.h"

namespace orvane::test {

ServerFixture::ServerFixture(ReferenceServerOptions options)
    : server_(std::move(options)), db_(server_) {
  db_.Execute(R"sql(
    INSERT INTO tConcessions (Concession, Nom) VALUES ('07', 'Garage du Centre');
    INSERT INTO tConcessionCodes (Concession) VALUES ('07');
    INSERT INTO tSites (Site, Concession, Nom) VALUES ('S1', '07', 'Centre');
    INSERT INTO tUsers (idUser, Nom, Concession, Site) VALUES (564, 'Martin', '07', 'S1');
    INSERT INTO tVehicles (idtVO, idVO, TypeVO, Concession, Site, NVO, InfoMarque, InfoVersion,
                           InfoCouleur, CV, KMS, MEC, DateEntree, FlagVendu, PrixVente)
      VALUES (10, 1234, 1, '07', 'S1', 501, 'Peugeot', '208 Allure', 'BLEU', 5, 42000,
              '2006-04-01', NULL, FALSE, 9990.5),
             (11, 1235, 1, '07', 'S1', 502, 'Renault', 'Clio', 'NOIR', 4, 15000, NULL, NULL,
              TRUE, NULL);
    INSERT INTO "tVO - Frevo" (idFrevo, idVO, DateFrevo, LibelleFrevo, TypeFrevo, MontantHT)
      VALUES (17, 1234, '2008-03-01', 'Vidange', 'Interne', 80);
    INSERT INTO "tVO - Liens Images" (idImage, idVO, NumImage, NomImage, DateImage)
      VALUES (3, 1234, 1, 'V0001234-01', '2008-03-02 10:00:00');
  )sql");
}

std::vector<std::string> ServerFixture::JournalEntries(const std::vector<std::string>& filter) {
  const bool postgres = !server_.PostgresConninfo().empty();
  std::vector<std::string> arguments = {"--journal", postgres ? "--pg" : "--db",
                                        postgres ? server_.PostgresConninfo()
                                                 : server_.DatabasePath().string()};
  arguments.insert(arguments.end(), filter.begin(), filter.end());
  ProgramRun run = RunProgram(ORVANE_SERVER_PATH, arguments);
  EXPECT_EQ(run.ExitCode, 0) << run.Errors;
  EXPECT_EQ(run.Errors, "");
  std::vector<std::string> entries;
  for (std::size_t start = 0, end; (end = run.Output.find("\n\n", start)) != std::string::npos;
       start = end + 2)
    entries.push_back(run.Output.substr(start, end - start));
  return entries;
}

ScriptReply ServerFixture::Script(const std::string& script, const std::string& query) {
  return EditorGet(server_.HttpRoot() + script + "?XMLC_OutputFormat=XML&" + query);
}

} // namespace orvane::test
