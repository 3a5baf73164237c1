#include "app/platform/graphical_session.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "app/platform/x11/x11_display.h"

namespace cellforge::app {

namespace {

const char* variable(const char* name) {
    const char* value = std::getenv(name);
    return value && *value ? value : nullptr;
}

bool waylandDisplayAnswers() {
    const char* display = variable("WAYLAND_DISPLAY");
    if (!display)
        return false;
    // A name is a socket in the runtime folder; a path stands for itself.
    std::string path = display;
    if (path.front() != '/') {
        const char* runtime = variable("XDG_RUNTIME_DIR");
        if (!runtime)
            return false;
        path = std::string(runtime) + "/" + path;
    }
    sockaddr_un address{};
    if (path.size() >= sizeof address.sun_path)
        return false;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socket < 0)
        return false;
    const bool answers =
        ::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(socket);
    return answers;
}

} // namespace

bool graphicalSessionFound() {
    return variable("QT_QPA_PLATFORM") || (variable("DISPLAY") && x11DisplayAnswers()) ||
           waylandDisplayAnswers();
}

} // namespace cellforge::app
