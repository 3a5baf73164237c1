#include "app/platform/windows/windows_platform.h"

#include "app/platform/plain/plain_platform.h"

namespace cellforge::app {

namespace {

// The names that QApplication keeps the platform theme's fonts for classes of
// widgets by (Qt fills them in from QPlatformTheme::font() at start-up, and
// QApplication::font(widget) looks up the widget's class and its bases); a
// class without a font of its own answers with the application's font. Qt
// names them in its own source only, no public list: checked against Qt 6.4.2
// under Wine by tests/wine/smoke.py.
constexpr const char* kThemeFontClasses[] = {
    "QMenu",       "QMenuBar",    "QMenuItem",    "QMessageBox",           "QLabel",
    "QTipLabel",   "QTitleBar",   "QStatusBar",   "QMdiSubWindowTitleBar", "QDockWidgetTitle",
    "QPushButton", "QCheckBox",   "QRadioButton", "QToolButton",           "QAbstractItemView",
    "QListView",   "QHeaderView", "QListBox",     "QComboMenuItem",        "QComboLineEdit",
    "QSmallFont",  "QMiniFont"};

class WindowsPlatform final : public PlainPlatform {
public:
    // They name faces of Windows (menu bars, menus, message boxes, tool tips,
    // item views such as the font dialog's lists), which Wine may lack.
    std::span<const char* const> themeFontClassesThatMayLackTheirFace() const override {
        return kThemeFontClasses;
    }
    // Wine (8 and 10, seen with Qt 6.8.2's default DirectWrite font engine,
    // on a prefix without Windows' fonts) draws a stand-in smoothed but with
    // its outlines unhinted across: at 11 pixels Liberation Sans' zeros, 5.2
    // pixels of ink on a 6-pixel advance, share a column, and "1000" reads as
    // one run of ink; at 12 pixels a clear column parts them. Qt's GDI engine
    // there draws them unsmoothed, its FreeType engine and every hinting
    // preference just as touching. Where only a stand-in is on Windows itself,
    // its GDI-compatible hinting puts stems on whole pixels, and the
    // measurement keeps the designed size.
    bool measuresStandInSize() const override { return true; }
};

} // namespace

std::unique_ptr<Platform> makeWindowsPlatform() {
    return std::make_unique<WindowsPlatform>();
}

} // namespace cellforge::app
