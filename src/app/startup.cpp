#include "app/startup.h"

#include <QApplication>
#include <QIcon>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "app/input/access_keys.h"
#include "app/input/accessible_focus.h"
#include "app/input/application_input.h"
#include "app/look/window_font.h"
#include "app/platform/graphical_session.h"
#include "app/platform/platform.h"
#include "app/teardown_watch.h"
#include "app/windows/Unit1.h"
#include "app/windows/Unit2.h"
#include "app/windows/Unit3.h"
#include "app/windows/Unit4.h"
#include "app/windows/Unit5.h"
#include "app/windows/Unit6.h"

// The resources live in a static library, which the linker would otherwise drop.
static void initResources() {
    Q_INIT_RESOURCE(resources);
    Q_INIT_RESOURCE(dialog_resources);
}

namespace cellforge::app {

void startUp() {
    initResources();
    // The desktop entry's name, so that the desktop shows the windows with its
    // name and icon: Qt gives it to Wayland as the app id and to X11 window
    // managers beside WM_CLASS, which the entry's StartupWMClass names.
    QGuiApplication::setDesktopFileName(QStringLiteral(CELLFORGE_APP_ID));
    reportOnlyTheFocusedControl();
    standInForMissingFaces();
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/cellforge/cellforge.png")));
    // Only closing the main window ends the program; hiding every window does not.
    QApplication::setQuitOnLastWindowClosed(false);
    Form1 = new TForm1;
    Form2 = new TForm2;
    Form3 = new TForm3;
    Form4 = new TForm4;
    Form5 = new TForm5;
    Form6 = new TForm6;
    // The rules of the windows came with them; this one serves them all.
    ApplicationInput::instance().add(InputRule::UnclaimedAltKeys, *Form1, &isUnclaimedAltKey);
    Form1->showMaximizedFirst();
}

void tearDown() {
    // In reverse order of creation; the dialogs reach Form1 while they live.
    delete Form6;
    delete Form5;
    delete Form4;
    delete Form3;
    delete Form2;
    delete Form1;
    Form6 = nullptr;
    Form5 = nullptr;
    Form4 = nullptr;
    Form3 = nullptr;
    Form2 = nullptr;
    Form1 = nullptr;
}

int run(int argc, char** argv) {
    std::string_view program = argc > 0 ? argv[0] : "cellforge";
    program.remove_prefix(program.find_last_of('/') + 1);
    if (!graphicalSessionFound()) {
        std::fprintf(stderr,
                     "%.*s: no graphical session was found: neither an X11 display (DISPLAY) nor "
                     "a Wayland display (WAYLAND_DISPLAY) answers\n",
                     static_cast<int>(program.size()), program.data());
        return 1;
    }
    int status = 0;
    // Destroyed after the application object, which it watches.
    std::optional<TeardownWatch> toolkitTeardown;
    {
        QApplication application(argc, argv);
        startUp();
        status = QApplication::exec();
        tearDown();
        // The windows are gone and with them the sections: a toolkit that
        // would hang on the way out is left unfinished.
        using namespace std::chrono_literals;
        if (platform().toolkitTeardownMayHang())
            toolkitTeardown.emplace(3s, [status, program] {
                std::fprintf(stderr,
                             "%.*s: Qt's teardown did not end within 3 s; ended without it\n",
                             static_cast<int>(program.size()), program.data());
                std::_Exit(status);
            });
    }
    return status;
}

} // namespace cellforge::app
