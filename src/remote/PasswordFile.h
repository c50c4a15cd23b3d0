// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The password of --password-file: read only from a regular file that no one
// but its owner may read or write, so a script's secret is not one for
// everybody on the machine.

#include <QString>
#include <optional>

namespace quendo::remote {

inline constexpr qint64 kMaxPasswordFileBytes = 1024;

// The file's first line (without its line end), or nothing with why in the
// words the command line prints.
std::optional<QString> readPasswordFile(const QString& path, QString* why);

} // namespace quendo::remote
