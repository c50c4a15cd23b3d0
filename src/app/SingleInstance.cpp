// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/SingleInstance.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace quendo {

SingleInstance::SingleInstance(const QString& lockPath) : m_path(lockPath)
{
    // Creates the folder first so that open with O_CREAT can make the file there.
    QDir().mkpath(QFileInfo(lockPath).absolutePath());
}

SingleInstance::~SingleInstance()
{
    if (m_fd >= 0)
        ::close(m_fd); // lets the lock go
}

bool SingleInstance::acquire()
{
    // A second call on the same object keeps the lock it already holds.
    if (m_fd >= 0)
        return true;
    const int fd = ::open(QFile::encodeName(m_path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    int taken;
    // LOCK_NB fails at once when another copy holds the lock; only an interruption by a signal
    // (EINTR) is retried.
    do
        taken = ::flock(fd, LOCK_EX | LOCK_NB);
    while (taken != 0 && errno == EINTR);
    if (taken != 0) {
        ::close(fd);
        return false;
    }
    // Who holds it, for a person looking; nothing reads it.
    const QByteArray pid = QByteArray::number(qint64(::getpid())) + '\n';
    // Truncated first so that a shorter pid leaves no older digits behind; a failed write still
    // keeps the lock.
    if (::ftruncate(fd, 0) == 0)
        (void)!::pwrite(fd, pid.constData(), size_t(pid.size()), 0);
    m_fd = fd;
    return true;
}

} // namespace quendo
