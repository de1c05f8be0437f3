/* Watches an X screen and reports, in seconds after a given start time, when the question
 * page's background first shows and when its first text shows.
 *   paintprobe <start-epoch-seconds> [timeout-seconds]
 * The page background is the page's own colour #fbfcfe; text is a dark pixel (each channel
 * below 90) inside the box that the page colour covers. Prints "page <s> text <s>". */
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <stdio.h>
#include <stdlib.h>
#include <sys/time.h>
#include <unistd.h>

static double now(void)
{
    struct timeval tv;
    gettimeofday(&tv, NULL);
    return tv.tv_sec + tv.tv_usec / 1e6;
}

int main(int argc, char **argv)
{
    if (argc < 2) {
        fprintf(stderr, "usage: paintprobe <start-epoch-seconds> [timeout-seconds]\n");
        return 2;
    }
    const double start = atof(argv[1]);
    const double timeout = argc > 2 ? atof(argv[2]) : 15.0;
    Display *display = XOpenDisplay(NULL);
    if (!display) {
        fprintf(stderr, "paintprobe: no display\n");
        return 2;
    }
    const Window root = DefaultRootWindow(display);
    XWindowAttributes attributes;
    XGetWindowAttributes(display, root, &attributes);
    double page = -1, text = -1;
    while (text < 0 && now() - start < timeout) {
        XImage *image = XGetImage(display, root, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
        if (!image)
            break;
        const double at = now() - start;
        int left = attributes.width, right = -1, top = attributes.height, bottom = -1;
        long pagePixels = 0;
        for (int y = 0; y < attributes.height; y += 2)
            for (int x = 0; x < attributes.width; x += 2) {
                if ((XGetPixel(image, x, y) & 0xffffff) == 0xfbfcfe) {
                    ++pagePixels;
                    if (x < left) left = x;
                    if (x > right) right = x;
                    if (y < top) top = y;
                    if (y > bottom) bottom = y;
                }
            }
        if (pagePixels > 5000) {
            if (page < 0)
                page = at;
            for (int y = top; y <= bottom && text < 0; ++y)
                for (int x = left; x <= right; ++x) {
                    const unsigned long p = XGetPixel(image, x, y);
                    if (((p >> 16) & 0xff) < 90 && ((p >> 8) & 0xff) < 90 && (p & 0xff) < 90) {
                        text = at;
                        break;
                    }
                }
        }
        XDestroyImage(image);
        usleep(2000);
    }
    XCloseDisplay(display);
    printf("page %.3f text %.3f\n", page, text);
    return text < 0;
}
