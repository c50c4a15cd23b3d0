// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One running copy per user: a lock on a file in the user's runtime folder.
// The system holds it for the process and lets it go when the process ends,
// however it ends, so a crashed copy never leaves a lock behind; taking it
// writes nothing to the disk and waits for nothing (a lock file that is
// synced to the disk cost the start 36 ms before the splash on a disk).

#include <QString>

namespace quendo {

class SingleInstance {
public:
    explicit SingleInstance(const QString& lockPath);
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;
    // True when this is the only copy; the lock is held until destruction.
    // False also when the lock file cannot be made.
    bool acquire();

private:
    QString m_path;
    int m_fd = -1;
};

} // namespace quendo
