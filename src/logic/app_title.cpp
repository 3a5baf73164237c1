#include "logic/app_title.h"

#include <cctype>

namespace cellforge {

std::string applicationTitle(std::string_view programPath) {
    const auto folderEnd = programPath.find_last_of("/\\");
    std::string_view name =
        folderEnd == std::string_view::npos ? programPath : programPath.substr(folderEnd + 1);
    name = name.substr(0, name.find('.'));
    std::string title(name);
    for (std::size_t i = 1; i < title.size(); ++i)
        title[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(title[i])));
    return title;
}

} // namespace cellforge
