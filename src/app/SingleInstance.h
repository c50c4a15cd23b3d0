// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One running copy per user: a lock file in the user's runtime folder. A lock
// left by a crashed copy is taken over, since its process no longer exists.

#include <QLockFile>
#include <QString>
#include <memory>

namespace quendo {

class SingleInstance {
public:
    explicit SingleInstance(const QString& lockPath);
    // True when this is the only copy; the lock is held until destruction.
    bool acquire();

private:
    std::unique_ptr<QLockFile> m_lock;
};

} // namespace quendo
