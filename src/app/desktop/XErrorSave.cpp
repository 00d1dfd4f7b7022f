/*
 * Hooks Xlib's two error handlers so that a save callback runs before the process may end. Both
 * handlers go through SaveOnce, which uses up the callback, so one Install gives at most one save.
 */
#include "app/desktop/XErrorSave.h"

#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace App::Desktop {
namespace {

std::function<void()> g_save;
XErrorHandler g_previousError = nullptr;
XIOErrorHandler g_previousIoError = nullptr;
bool g_installed = false;

void SaveOnce(const char* why) {
    if (!g_save) return;
    // The callback is taken out before it runs, so an X error raised during the save finds g_save
    // empty and does not start it again.
    std::function<void()> save = std::move(g_save);
    g_save = nullptr;
    std::fprintf(stderr, "timbercrew: %s; saving the game before the end\n", why);
    std::fflush(stderr);
    save();
}

int OnXError(Display* display, XErrorEvent* event) {
    SaveOnce("an X error (the window may be gone)");
    return g_previousError ? g_previousError(display, event) : 0;
}

int OnXIoError(Display*) {
    SaveOnce("the connection to the X server was lost");
    // Xlib cannot go on after a lost connection; its own handler would only print and exit.
    std::fflush(stdout);
    // Skips destructors and exit handlers, which might still use the lost display. It need not
    // flush stdio either, hence the flush above.
    std::_Exit(1);
}

}  // namespace

void XErrorSave::Install(std::function<void()> save) {
    g_save = std::move(save);
    // A second call only swaps the callback. Setting the handlers again would record OnXError as
    // its own predecessor and make it call itself.
    if (g_installed) return;
    g_installed = true;
    g_previousError = XSetErrorHandler(OnXError);
    g_previousIoError = XSetIOErrorHandler(OnXIoError);
}

void XErrorSave::Uninstall() {
    g_save = nullptr;
    if (!g_installed) return;
    g_installed = false;
    XSetErrorHandler(g_previousError);
    XSetIOErrorHandler(g_previousIoError);
}

}  // namespace App::Desktop
