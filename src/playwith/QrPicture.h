// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A QR code drawn for a screen: black modules on white with the quiet zone
// a reader needs, each module the same whole number of device pixels (a
// blurred edge is what a camera misreads), at the device pixel ratio.

#include <QImage>

#include "remote/QrCode.h"

namespace quendo {

// The light margin around the code, in modules.
inline constexpr int kQrQuietModules = 4;

// The code within side logical pixels at devicePixelRatio (at least one
// device pixel a module); a null picture for an empty code.
QImage drawQrCode(const remote::QrCode& code, int side, qreal devicePixelRatio);

} // namespace quendo
