// SPDX-License-Identifier: GPL-3.0-or-later
// Prints "hidden" or "shown": whether the pointer on the X display shows a cursor
// picture (XFixes sees what is drawn at the pointer, whoever set it).
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

#include <cstdio>

int main(void) {
    Display* d = XOpenDisplay(nullptr);
    if (d == nullptr) {
        fprintf(stderr, "pointer_state: cannot open the display\n");
        return 2;
    }
    int event_base = 0, error_base = 0;
    if (!XFixesQueryExtension(d, &event_base, &error_base)) {
        fprintf(stderr, "pointer_state: the display has no XFixes\n");
        return 2;
    }
    XFixesCursorImage* image = XFixesGetCursorImage(d);
    if (image == nullptr) {
        fprintf(stderr, "pointer_state: no cursor image\n");
        return 2;
    }
    int visible = 0;
    for (int i = 0; i < image->width * image->height; ++i)
        if ((image->pixels[i] >> 24) != 0) visible = 1;
    printf("%s\n", visible ? "shown" : "hidden");
    XFree(image);
    XCloseDisplay(d);
    return 0;
}
