#pragma once
// The lines a child process prints when it is ready (its addresses, its socket), read from the
// pipe of its standard output.
#include <string>
#include <vector>

namespace orvane::test {

// Reads lines from `fd` until one beginning with each of `prefixes` has come, and returns the
// rest of each such line, in the order of `prefixes`. Throws, naming `program`, when the child
// ends or stays silent for a minute before that.
std::vector<std::string> ReadStartLines(int fd, const std::vector<std::string>& prefixes,
                                        const std::string& program);

} // namespace orvane::test
