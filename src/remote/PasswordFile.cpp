// SPDX-License-Identifier: GPL-3.0-or-later
#include "remote/PasswordFile.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quendo::remote {

namespace {

// Fills why when the caller passed one and returns nothing, so each check below can refuse in a
// single statement.
std::optional<QString> refuse(QString* why, const QString& text)
{
    if (why)
        *why = text;
    return std::nullopt;
}

QString tr(const char* text) { return QCoreApplication::translate("PasswordFile", text); }

} // namespace

std::optional<QString> readPasswordFile(const QString& path, QString* why)
{
    // The checks and the reading see one and the same file, whatever is renamed meanwhile.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    // O_NONBLOCK lets the open of a FIFO return at once instead of waiting for a writer; the fstat
    // check below then refuses it.
    if (fd < 0)
        return refuse(why, tr("The password file %1 cannot be read.").arg(path));
    // Closes the descriptor on every return below, refusals included.
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st { };
    // The checks use the open descriptor, not the path, so a directory, pipe or device is refused,
    // and so is a file swapped in after the open.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
        return refuse(why, tr("The password file %1 is not a file.").arg(path));
    // The file must belong to the effective user, and no group or other permission bit may be set.
    // For example, mode 0600 or 0400 passes, while 0640 or 0604 fails.
    if (st.st_uid != ::geteuid() || (st.st_mode & (S_IRWXG | S_IRWXO)) != 0)
        return refuse(why,
                      tr("The password file %1 may be read or changed by others: it must belong to you and be "
                         "readable by you only (chmod 600).")
                          .arg(path));
    if (st.st_size > kMaxPasswordFileBytes)
        return refuse(why, tr("The password file %1 is too large for a password.").arg(path));
    // One byte beyond the limit leaves room for a file that grew after the size check, without
    // ever reading more than that.
    QByteArray bytes(qsizetype(kMaxPasswordFileBytes) + 1, Qt::Uninitialized);
    const ssize_t got = ::read(fd, bytes.data(), size_t(bytes.size()));
    if (got < 0)
        return refuse(why, tr("The password file %1 cannot be read.").arg(path));
    bytes.truncate(got);
    // Only the first line counts, with a trailing CR dropped. For example, "secret\r\nrest" gives
    // "secret".
    const qsizetype end = bytes.indexOf('\n');
    QByteArray line = end < 0 ? bytes : bytes.left(end);
    if (line.endsWith('\r'))
        line.chop(1);
    // An empty first line is refused even when later lines hold text.
    if (line.isEmpty())
        return refuse(why, tr("The password file %1 holds no password.").arg(path));
    return QString::fromUtf8(line);
}

} // namespace quendo::remote
