#pragma once
// Small text helpers shared by every subsystem.
#include <string>
#include <string_view>

namespace orvane {

// The whole file, byte for byte; fileName is in the system's bytes (see platform/Folders.h).
// Throws std::system_error naming the file when it can't be opened or read.
std::string ReadWholeFile(const std::string& fileName);

// The whole file, with every line (the last one included) ended by CR LF, whether it ended at
// CR LF, a lone CR or a lone LF; a NUL byte ends the text. Throws std::system_error naming
// the file when it can't be opened or read.
std::string LoadTextFile(const std::string& fileName);

// Field number index (counted from 1) of a ";"-separated list, untrimmed; empty when index is
// below 1 or beyond the last field.
std::string ListField(std::string_view text, int index);

// Upper-casing for comparisons: only the letters a to z change.
std::string UpperCase(std::string text);

} // namespace orvane
