// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The XML namespace of the game's messages inside room messages.

namespace quendo::remote {

inline constexpr char kGameNamespace[] = "urn:x-quendo:game:1";

} // namespace quendo::remote
