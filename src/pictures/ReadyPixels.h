// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A few built-in pictures also lie in the program as the pixels a pixmap is
// made of (made at build time by resources/make_pixels.cpp), so they are
// shown without decoding: the splash's, which come before anything else.

#include <QtGlobal>

namespace quendo {

struct ReadyPixels {
    const char16_t* path; // the PNG's resource path; nullptr ends the table
    int width;
    int height;
    bool opaque; // RGB with alpha 255, else premultiplied ARGB
    const quint32* pixels; // row after row
};

extern const ReadyPixels readyPixelTable[];

} // namespace quendo
