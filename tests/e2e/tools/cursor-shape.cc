// Prints the pointer's cursor as the X server shows it: its name ("-" for an unnamed one), its
// size, hot spot and a checksum of its pixels. The end-to-end cases read the cursor with it.
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

#include <cstdio>

int main() {
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "cursor-shape: cannot open the display\n");
        return 1;
    }
    int eventBase = 0, errorBase = 0;
    if (!XFixesQueryExtension(display, &eventBase, &errorBase)) {
        std::fprintf(stderr, "cursor-shape: the X server has no XFixes\n");
        XCloseDisplay(display);
        return 1;
    }
    XFixesCursorImage* cursor = XFixesGetCursorImage(display);
    if (!cursor) {
        std::fprintf(stderr, "cursor-shape: no cursor image\n");
        XCloseDisplay(display);
        return 1;
    }
    unsigned long sum = 0;
    for (unsigned long i = 0; i < static_cast<unsigned long>(cursor->width) * cursor->height; ++i)
        sum = sum * 31 + cursor->pixels[i];
    std::printf("%s %u %u %u %u %lx\n", cursor->name && cursor->name[0] ? cursor->name : "-", cursor->width,
                cursor->height, cursor->xhot, cursor->yhot, sum);
    XFree(cursor);
    XCloseDisplay(display);
    return 0;
}
