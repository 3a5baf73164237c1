#pragma once

// Line count and append line, as data: the same table runs against the text
// model and against the on-screen editor.

#include <string>
#include <vector>

namespace cellforge::testing {

struct SectionCase {
    const char* name;
    std::string before;
    std::vector<std::string> appends;
    std::string after;
    // The line count before each append, then after the last one.
    std::vector<int> counts;
};

inline const std::vector<SectionCase>& sectionCases() {
    static const std::vector<SectionCase> cases = {
        {"header and line break", "H\r\n", {"L"}, "H\r\nL\r\n", {1, 2}},
        {"typed line without line break", "H\r\nT", {"L"}, "H\r\nT\r\nL", {2, 3}},
        {"empty line after header", "H\r\n\r\n", {"L"}, "H\r\n\r\nL\r\n", {2, 3}},
        {"header without line break", "H", {"L"}, "H\r\nL", {1, 2}},
        {"empty text", "", {"L"}, "L\r\n", {0, 1}},
        {"lone line break", "\r\n", {"L"}, "\r\nL\r\n", {1, 2}},
        {"three appends", "H\r\n", {"L1", "L2", "L3"}, "H\r\nL1\r\nL2\r\nL3\r\n", {1, 2, 3, 4}},
        {"empty line after line break", "H\r\n", {""}, "H\r\n\r\n", {1, 2}},
        {"empty line after open header", "H", {""}, "H\r\n", {1, 1}},
        {"typed line then header lines", "H\r\nT\r\n", {"L"}, "H\r\nT\r\nL\r\n", {2, 3}},
        // Characters that an editor may take for breaks or show as nothing:
        // only CR LF breaks a line.
        {"separators and hidden characters inside a line",
         "H\r\nA\vB\u2028C\u2029D\u202eE\u0085F\U000E0041G\uFFFC\r\n",
         {"L"},
         "H\r\nA\vB\u2028C\u2029D\u202eE\u0085F\U000E0041G\uFFFC\r\nL\r\n",
         {2, 3}},
        {"line wider than any editor",
         "H\r\n",
         {std::string(5000, 'w')},
         "H\r\n" + std::string(5000, 'w') + "\r\n",
         {1, 2}},
    };
    return cases;
}

} // namespace cellforge::testing
