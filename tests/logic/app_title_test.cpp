#include "logic/app_title.h"

#include <gtest/gtest.h>

namespace cellforge {
namespace {

TEST(ApplicationTitle, FromProgramFileName) {
    const std::pair<const char*, const char*> cases[] = {
        {"ABC.EXE", "Abc"},
        {"cellforge", "cellforge"},
        // The first character is kept as it stands.
        {"my.prog.exe", "my"},
        {"/usr/local/bin/cellforge", "cellforge"},
        {"/opt/Tools/CellForge.bin", "Cellforge"},
        {"C:\\Games\\ABC.EXE", "Abc"},
        {"build/bin/.hidden", ""},
    };
    for (const auto& [path, title] : cases)
        EXPECT_EQ(applicationTitle(path), title) << path;
}

} // namespace
} // namespace cellforge
