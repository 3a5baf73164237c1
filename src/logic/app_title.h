#pragma once

#include <string>
#include <string_view>

namespace cellforge {

// The program file's name without its folder and without everything from its
// first full stop on, every character after the first in lower case:
// "C:\\Games\\ABC.EXE" gives "Abc".
std::string applicationTitle(std::string_view programPath);

} // namespace cellforge
