#pragma once
// Runs one of the built programs to its end, as a shell would, and keeps what it printed. A
// program still running after a minute is killed and the run throws.
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace orvane::test {

struct ProgramRun {
  int ExitCode = -1; // 128 + the signal's number when a signal ended it, as a shell reports it
  std::string Output;
  std::string Errors;
};

// Runs program with arguments, in this process's environment changed by `environment`: a name
// with a value is set, a name with none is removed. Standard input is empty.
ProgramRun RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                      const std::map<std::string, std::optional<std::string>>& environment = {});

// The text up to its first line end.
std::string FirstLine(const std::string& text);

// How a command line is answered: run ended with exitCode and, on success, printed firstLine
// first; on failure it printed that one line on its error output and nothing else. A
// mismatch fails the running test, naming arguments.
void ExpectAnswer(const ProgramRun& run, const std::vector<std::string>& arguments, int exitCode,
                  const std::string& firstLine);

} // namespace orvane::test
