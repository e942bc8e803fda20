// Reading a file that zphost is given: a path, or "-" for standard input.
// Whatever goes wrong (a folder, a file that is missing or may not be read,
// a read that fails) is said in words, never thrown.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zphost {

// "-" stands for standard input, as in the usual Unix tools.
bool IsStandardStream(const std::string& path);

// How messages name the file: the path, or "standard input".
std::string InputName(const std::string& path);

// The whole file into `bytes`. False, with `error` saying why ("is a
// folder", "No such file or directory", ...), when it cannot be read.
bool ReadInput(const std::string& path, std::vector<uint8_t>& bytes, std::string& error);

// Standard output takes bytes as they are: no line ends are translated
// (the Windows runtime writes "\r\n" for "\n" on a text stream).
void UseBinaryStandardOutput();

}  // namespace zphost
