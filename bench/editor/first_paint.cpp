// Starts a program and prints the milliseconds until its window shows print: the first window whose name
// holds NAME, once the region X,Y,W×H of it shows dark print on light paper. Looked at every 2 ms, straight
// from the X server, so the figure is the program's and not the looking's:
//   bench_first_paint NAME X Y W H PROGRAM [ARGS…]
// Gives up after 20 seconds (and prints nothing).
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

bool named(Display* x, Window w, const char* name) {
    XTextProperty text{};
    if (!XGetWMName(x, w, &text) || !text.value) return false;
    const bool found = std::strstr(reinterpret_cast<const char*>(text.value), name) != nullptr;
    XFree(text.value);
    return found;
}

// The shown top-level window named like `name`, or none. Without a window manager every top-level window is a
// child of the root.
Window findWindow(Display* x, const char* name) {
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(x, DefaultRootWindow(x), &root, &parent, &children, &count)) return 0;
    Window found = 0;
    for (unsigned i = 0; i < count && !found; ++i) {
        XWindowAttributes a{};
        if (XGetWindowAttributes(x, children[i], &a) && a.map_state == IsViewable &&
            named(x, children[i], name))
            found = children[i];
    }
    if (children) XFree(children);
    return found;
}

bool showsPrint(Display* x, Window w, int left, int top, int width, int height) {
    // Only what lies within the window can be read.
    XWindowAttributes a{};
    if (!XGetWindowAttributes(x, w, &a)) return false;
    width = std::min(width, a.width - left);
    height = std::min(height, a.height - top);
    if (width <= 0 || height <= 0) return false;
    XImage* image = XGetImage(x, w, left, top, unsigned(width), unsigned(height), AllPlanes, ZPixmap);
    if (!image) return false;
    // Print on paper: some dark pixels, and light ones for at least half (a window not painted yet is black;
    // paper stays light even under a dialog's shade).
    long dark = 0, light = 0;
    for (int y = 0; y < height; ++y)
        for (int xx = 0; xx < width; ++xx) {
            // 24-bit screens hold a pixel in 32 bits; read straight rather than through XGetPixel.
            const unsigned long p =
                image->bits_per_pixel == 32
                    ? reinterpret_cast<const std::uint32_t*>(image->data + y * image->bytes_per_line)[xx]
                    : XGetPixel(image, xx, y);
            const int r = int(p >> 16 & 0xff), g = int(p >> 8 & 0xff), b = int(p & 0xff);
            dark += r * 0.3 + g * 0.59 + b * 0.11 < 77; // below 30 % of white
            light += std::min({r, g, b}) >= 128;
        }
    XDestroyImage(image);
    return dark > 0 && 2 * light >= long(width) * height;
}

int ignoreErrors(Display*, XErrorEvent*) {
    return 0; // a window closed or resized between looking and reading
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 7) {
        std::fprintf(stderr, "usage: bench_first_paint NAME X Y W H PROGRAM [ARGS…]\n");
        return 2;
    }
    Display* x = XOpenDisplay(nullptr);
    if (!x) {
        std::fprintf(stderr, "bench_first_paint: no X display\n");
        return 2;
    }
    XSetErrorHandler(ignoreErrors);
    const char* name = argv[1];
    const int left = std::atoi(argv[2]), top = std::atoi(argv[3]), width = std::atoi(argv[4]),
              height = std::atoi(argv[5]);

    const Clock::time_point start = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
        // The program's own output would mix with the figure.
        const int quiet = open("/dev/null", O_WRONLY);
        dup2(quiet, STDOUT_FILENO);
        dup2(quiet, STDERR_FILENO);
        execvp(argv[6], argv + 6);
        std::perror("bench_first_paint");
        _exit(127);
    }
    const auto elapsed = [&] {
        return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    };
    Window w = 0;
    bool painted = false;
    while (!painted && elapsed() < 20000) {
        if (!w) w = findWindow(x, name);
        painted = w && showsPrint(x, w, left, top, width, height);
        if (!painted) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    const double ms = elapsed();
    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
    XCloseDisplay(x);
    if (!painted) return 1;
    std::printf("%.0f\n", ms);
    return 0;
}
