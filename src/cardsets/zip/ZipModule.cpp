// SPDX-License-Identifier: GPL-3.0-or-later
// The zip module: libzip over memory buffers, loaded by the set reader and
// writer the first time a set file is read or written, so that the program
// starts without libzip and the cryptography library under it.

#include "cardsets/ZipArchive.h"

#include <QSet>
#include <QStringDecoder>

#include <cstring>
#include <memory>
#include <sys/stat.h>
#include <zip.h>

namespace quendo::zip {

namespace {

// Deleters for unique_ptr; zip_discard closes an archive without writing anything back, which a
// read-only archive needs.
struct ArchiveCloser {
    void operator()(zip_t* za) const { zip_discard(za); }
};
struct FileCloser {
    void operator()(zip_file_t* f) const { zip_fclose(f); }
};
using Archive = std::unique_ptr<zip_t, ArchiveCloser>;
using File = std::unique_ptr<zip_file_t, FileCloser>;

// QString::fromUtf8 replaces bad bytes instead of failing, so this separate decoder check is what
// turns them into UnsafeName.
bool validUtf8(const char* raw)
{
    QStringDecoder decoder(QStringDecoder::Utf8);
    // The decoding happens when the result becomes a text.
    const QString text = decoder.decode(QByteArrayView(raw, qsizetype(std::strlen(raw))));
    return !decoder.hasError();
}

// A Unix file type other than a plain file (a link, a device, a pipe).
bool specialFile(zip_t* za, zip_uint64_t index)
{
    zip_uint8_t opsys = 0;
    zip_uint32_t attributes = 0;
    // An entry whose attributes cannot be read is treated as special, so it is refused as a Link.
    if (zip_file_get_external_attributes(za, index, 0, &opsys, &attributes) != 0)
        return true;
    if (opsys != ZIP_OPSYS_UNIX)
        return false;
    // The Unix mode sits in the top 16 bits: a symlink stored as 0120777 << 16 gives S_IFLNK and
    // is special, while a mode of 0, with no type, counts as plain.
    const mode_t mode = mode_t(attributes >> 16);
    return (mode & S_IFMT) != 0 && (mode & S_IFMT) != S_IFREG && (mode & S_IFMT) != S_IFDIR;
}

ReadResult refused(Problem problem, const QString& entry = {})
{
    ReadResult r;
    r.problem = problem;
    r.entry = entry;
    return r;
}

ReadResult read(const QByteArray& bytes, const Limits& limits)
{
    // libzip takes no bytes at all for an empty archive; no set is empty.
    if (bytes.isEmpty())
        return refused(Problem::NotAZip);
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(bytes.constData(), zip_uint64_t(bytes.size()), 0, &error);
    if (!source) {
        zip_error_fini(&error);
        return refused(Problem::NotAZip);
    }
    // ZIP_CHECKCONS makes libzip check the archive's consistency on open, so a damaged directory
    // ends as NotAZip here. On success the archive owns source; on failure it is still ours, hence
    // the free below.
    Archive za(zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error));
    zip_error_fini(&error);
    if (!za) {
        zip_source_free(source);
        return refused(Problem::NotAZip);
    }
    const zip_int64_t count = zip_get_num_entries(za.get(), 0);
    if (count < 0)
        return refused(Problem::NotAZip);
    // Counted before any entry is read, so an archive with too many entries costs no inflation.
    if (count > limits.maxEntries)
        return refused(Problem::TooManyEntries);

    ReadResult result;
    QSet<QString> names;
    qint64 total = 0;
    // One 64 KiB buffer reused for every read; data grows only by the bytes actually inflated.
    QByteArray chunk(64 * 1024, Qt::Uninitialized);
    for (zip_int64_t i = 0; i < count; ++i) {
        const zip_uint64_t index = zip_uint64_t(i);
        const char* raw = zip_get_name(za.get(), index, ZIP_FL_ENC_GUESS);
        if (!raw)
            return refused(Problem::NotAZip);
        const QString name = QString::fromUtf8(raw);
        if (!validUtf8(raw) || !safeEntryName(name))
            return refused(Problem::UnsafeName, name);
        if (names.contains(name))
            return refused(Problem::DuplicateName, name);
        names.insert(name);
        if (specialFile(za.get(), index))
            return refused(Problem::Link, name);
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(za.get(), index, 0, &st) != 0)
            return refused(Problem::NotAZip, name);
        if ((st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE)
            return refused(Problem::Encrypted, name);
        if ((st.valid & ZIP_STAT_COMP_METHOD) && st.comp_method != ZIP_CM_STORE && st.comp_method != ZIP_CM_DEFLATE)
            return refused(Problem::UnknownMethod, name);
        // Folders are passed over only after the name, type, encryption and method checks, so a
        // bad folder still refuses the whole archive.
        if (name.endsWith(QLatin1Char('/')))
            continue;

        // The header's sizes only serve to refuse early; the bytes inflated are
        // counted as they come, so a header that lies gains nothing.
        const qint64 ceiling = limits.maxEntry(name);
        // With the default ceiling of 16 MiB, a header claiming 20 MiB is refused here without
        // inflating; a header claiming 1 KiB whose data inflates to 20 MiB is caught in the loop
        // once data would pass 16 MiB.
        if ((st.valid & ZIP_STAT_SIZE) && st.size > zip_uint64_t(ceiling))
            return refused(Problem::EntryTooLarge, name);
        File file(zip_fopen_index(za.get(), index, 0));
        if (!file)
            return refused(Problem::Damaged, name);
        QByteArray data;
        for (;;) {
            const zip_int64_t n = zip_fread(file.get(), chunk.data(), zip_uint64_t(chunk.size()));
            if (n < 0)
                return refused(Problem::Damaged, name);
            if (n == 0)
                break;
            if (data.size() + n > ceiling)
                return refused(Problem::EntryTooLarge, name);
            total += n;
            // total spans every file so far, so many entries that are each under their own ceiling
            // still stop at maxTotal; the entry named is the one that crossed it.
            if (total > limits.maxTotal)
                return refused(Problem::TooLargeInAll, name);
            data.append(chunk.constData(), qsizetype(n));
        }
        result.entries.append({name, std::move(data)});
    }
    return result;
}

QByteArray write(const QList<Entry>& entries, const std::function<bool(const QString&)>& store)
{
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* target = zip_source_buffer_create(nullptr, 0, 0, &error);
    if (!target) {
        zip_error_fini(&error);
        return {};
    }
    // The archive is written into target, which must outlive zip_close.
    zip_source_keep(target);
    zip_t* za = zip_open_from_source(target, ZIP_TRUNCATE, &error);
    zip_error_fini(&error);
    if (!za) {
        // zip_source_keep added a reference, so two frees drop both it and the one from creation.
        zip_source_free(target);
        zip_source_free(target);
        return {};
    }
    bool ok = true;
    for (const Entry& e : entries) {
        // The entries' bytes live in `entries` until zip_close has read them.
        zip_source_t* s = zip_source_buffer(za, e.data.constData(), zip_uint64_t(e.data.size()), 0);
        const zip_int64_t index = s ? zip_file_add(za, e.name.toUtf8().constData(), s, ZIP_FL_ENC_UTF_8) : -1;
        if (index < 0) {
            if (s)
                zip_source_free(s);
            ok = false;
            break;
        }
        const bool stored = store && store(e.name);
        zip_set_file_compression(za, zip_uint64_t(index), stored ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 0);
        // Each entry is marked as a Unix plain file with mode 0644, which specialFile accepts when
        // the archive is read back.
        zip_file_set_external_attributes(za, zip_uint64_t(index), 0, ZIP_OPSYS_UNIX, (S_IFREG | 0644u) << 16);
    }
    if (!ok || zip_close(za) != 0) {
        zip_discard(za);
        // Drops the reference kept for reading back; the creation reference went with the archive.
        zip_source_free(target);
        return {};
    }
    QByteArray out;
    // After zip_close, target holds the written archive: it is opened, sized by stat and read
    // whole, and a short read leaves out empty.
    if (zip_source_open(target) == 0) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_source_stat(target, &st) == 0 && (st.valid & ZIP_STAT_SIZE)) {
            out.resize(qsizetype(st.size));
            if (zip_source_read(target, out.data(), st.size) != zip_int64_t(st.size))
                out.clear();
        }
        zip_source_close(target);
    }
    zip_source_free(target);
    return out;
}

} // namespace

} // namespace quendo::zip

extern "C" Q_DECL_EXPORT void quendo_zip_read(const QByteArray& bytes, const quendo::zip::Limits& limits,
                                              quendo::zip::ReadResult& out)
{
    // Exported with C names so that dlsym in the loader finds them; the result is written through
    // out rather than returned.
    out = quendo::zip::read(bytes, limits);
}

extern "C" Q_DECL_EXPORT void quendo_zip_write(const QList<quendo::zip::Entry>& entries,
                                               const std::function<bool(const QString&)>& store, QByteArray& out)
{
    out = quendo::zip::write(entries, store);
}
