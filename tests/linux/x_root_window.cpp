/*
 * Answers questions about a whole X screen by opening a short-lived connection to the named
 * display for each call; DisplayPtr closes it on every return path. WindowManagerRunning looks for
 * the window ID that a window manager puts on the root window. SaveScreenPng reads the root
 * window's pixels into a QImage and writes that image as a PNG file.
 */
#include "linux/x_root_window.hpp"

#include <QImage>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <memory>

namespace vt::test {
namespace {

struct DisplayCloser {
    void operator()(Display* display) const { XCloseDisplay(display); }
};
using DisplayPtr = std::unique_ptr<Display, DisplayCloser>;

DisplayPtr open(const QString& display) {
    return DisplayPtr(XOpenDisplay(display.toLocal8Bit().constData()));
}

} // namespace

bool WindowManagerRunning(const QString& name) {
    const DisplayPtr display = open(name);
    if (!display) {
        return false;
    }
    // With only_if_exists set to True, a display where no client has created the atom returns
    // None, so no window manager can have set it.
    const Atom check = XInternAtom(display.get(), "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) {
        return false;
    }
    Atom type = None;
    int format = 0;
    unsigned long items = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    const int status =
        XGetWindowProperty(display.get(), DefaultRootWindow(display.get()), check, 0, 1, False,
                           XA_WINDOW, &type, &format, &items, &after, &data);
    const bool running = status == Success && items == 1;
    // Xlib may allocate data even when no items are returned, so it is freed whenever it is set.
    if (data) {
        XFree(data);
    }
    return running;
}

bool SaveScreenPng(const QString& name, const QString& file, QString* error) {
    const DisplayPtr display = open(name);
    if (!display) {
        *error = QStringLiteral("XOpenDisplay failed");
        return false;
    }
    const int screen = DefaultScreen(display.get());
    const int width = DisplayWidth(display.get(), screen);
    const int height = DisplayHeight(display.get(), screen);
    // The whole screen is read as a ZPixmap from its top-left corner, one pixel value per point.
    XImage* picture =
        XGetImage(display.get(), RootWindow(display.get(), screen), 0, 0,
                  static_cast<unsigned>(width), static_cast<unsigned>(height), AllPlanes, ZPixmap);
    if (!picture) {
        *error = QStringLiteral("XGetImage failed");
        return false;
    }
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const unsigned long pixel = XGetPixel(picture, x, y);
            // The shifts take red from bits 16 to 23, green from 8 to 15 and blue from 0 to 7 of
            // each pixel value.
            line[x] = qRgb(static_cast<int>((pixel & picture->red_mask) >> 16),
                           static_cast<int>((pixel & picture->green_mask) >> 8),
                           static_cast<int>(pixel & picture->blue_mask));
        }
    }
    // The XImage is released before the save so that it is freed on the failure path too.
    XDestroyImage(picture);
    if (!image.save(file, "PNG")) {
        *error = QStringLiteral("cannot write ") + file;
        return false;
    }
    return true;
}

} // namespace vt::test
