// SPDX-License-Identifier: GPL-3.0-or-later
// The Ogg module: a recording's Vorbis or Opus stream decoded from memory to
// mono 16-bit samples, loaded the first time such a recording is played, so
// that the program starts without the codecs.

#include <QByteArray>
#include <QtGlobal>

#include <algorithm>
#include <cstring>
#include <memory>
#include <opus/opusfile.h>
#include <vorbis/vorbisfile.h>

namespace {

constexpr int kLowestRate = 4000;
constexpr int kHighestRate = 192000;
// A stream of nothing but gaps is damaged, not a word.
constexpr int kMostHoles = 64;

// Appends frames of interleaved samples mixed to one channel, at most up to `limit` samples in all.
template <typename Sample, typename ToInt>
void appendMono(QByteArray& out, const Sample* interleaved, long frames, int channels, qsizetype limit, ToInt toInt)
{
    const qsizetype room = limit - out.size() / 2;
    frames = long(std::min<qsizetype>(frames, room));
    if (frames <= 0)
        return;
    const qsizetype at = out.size();
    out.resize(at + qsizetype(frames) * 2);
    auto* mono = reinterpret_cast<qint16*>(out.data() + at);
    for (long f = 0; f < frames; ++f) {
        long sum = 0;
        for (int c = 0; c < channels; ++c)
            sum += toInt(interleaved[qsizetype(f) * channels + c]);
        mono[f] = qint16(std::clamp<long>(sum / channels, -32768, 32767));
    }
}

// libvorbisfile reads through these from the bytes in memory.
struct Memory {
    const QByteArray* bytes;
    qsizetype at = 0;
};

size_t memoryRead(void* to, size_t size, size_t count, void* source)
{
    auto* m = static_cast<Memory*>(source);
    if (size == 0)
        return 0;
    const size_t items = std::min<size_t>(count, size_t(m->bytes->size() - m->at) / size);
    std::memcpy(to, m->bytes->constData() + m->at, items * size);
    m->at += qsizetype(items * size);
    return items;
}

int memorySeek(void* source, ogg_int64_t offset, int whence)
{
    auto* m = static_cast<Memory*>(source);
    const qint64 base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? m->at : m->bytes->size();
    const qint64 to = base + offset;
    if (to < 0 || to > m->bytes->size())
        return -1;
    m->at = qsizetype(to);
    return 0;
}

long memoryTell(void* source) { return long(static_cast<Memory*>(source)->at); }

bool decodeVorbis(const QByteArray& bytes, int maxSeconds, QByteArray& out, int& rate)
{
    Memory memory{&bytes};
    const ov_callbacks callbacks{memoryRead, memorySeek, nullptr, memoryTell};
    OggVorbis_File file;
    if (ov_open_callbacks(&memory, &file, nullptr, 0, callbacks) != 0)
        return false;
    const std::unique_ptr<OggVorbis_File, int (*)(OggVorbis_File*)> closer(&file, ov_clear);
    const vorbis_info* info = ov_info(&file, -1);
    if (!info || info->channels < 1 || info->rate < kLowestRate || info->rate > kHighestRate)
        return false;
    rate = int(info->rate);
    const int channels = info->channels;
    const qsizetype limit = qsizetype(rate) * maxSeconds;
    int section = 0;
    int holes = 0;
    for (;;) {
        float** pcm = nullptr;
        const long frames = ov_read_float(&file, &pcm, 4096, &section);
        if (frames == OV_HOLE && ++holes < kMostHoles)
            continue; // a gap in the stream: what follows still plays
        if (frames <= 0 || out.size() / 2 >= limit)
            break;
        // A chained stream may change its channels: only the first stream's layout is trusted.
        const vorbis_info* now = ov_info(&file, section);
        if (!now || now->channels != channels || now->rate != info->rate)
            break;
        const qsizetype room = limit - out.size() / 2;
        const long take = long(std::min<qsizetype>(frames, room));
        const qsizetype at = out.size();
        out.resize(at + qsizetype(take) * 2);
        auto* mono = reinterpret_cast<qint16*>(out.data() + at);
        for (long f = 0; f < take; ++f) {
            float sum = 0;
            for (int c = 0; c < channels; ++c)
                sum += pcm[c][f];
            const float v = std::clamp(sum / float(channels), -1.0f, 1.0f);
            mono[f] = qint16(v * 32767.0f);
        }
    }
    return !out.isEmpty();
}

bool decodeOpus(const QByteArray& bytes, int maxSeconds, QByteArray& out, int& rate)
{
    int error = 0;
    OggOpusFile* file = op_open_memory(reinterpret_cast<const unsigned char*>(bytes.constData()), size_t(bytes.size()), &error);
    if (!file)
        return false;
    const std::unique_ptr<OggOpusFile, void (*)(OggOpusFile*)> closer(file, op_free);
    rate = 48000; // Opus always decodes at 48 kHz
    const qsizetype limit = qsizetype(rate) * maxSeconds;
    // Stereo at most: opusfile downmixes streams of more channels itself.
    std::unique_ptr<opus_int16[]> pcm(new opus_int16[5760 * 2]);
    int holes = 0;
    while (out.size() / 2 < limit) {
        const int frames = op_read_stereo(file, pcm.get(), 5760 * 2);
        if (frames == OP_HOLE && ++holes < kMostHoles)
            continue;
        if (frames <= 0)
            break;
        appendMono(out, pcm.get(), frames, 2, limit, [](opus_int16 s) { return long(s); });
    }
    return !out.isEmpty();
}

} // namespace

extern "C" Q_DECL_EXPORT bool quendo_ogg_decode(const QByteArray& bytes, int maxSeconds, QByteArray& samples, int& rate)
{
    samples.clear();
    rate = 0;
    // The stream's first packet says which codec it is.
    if (bytes.size() < 64 || !bytes.startsWith("OggS"))
        return false;
    const QByteArray head = bytes.left(64);
    if (head.contains("OpusHead"))
        return decodeOpus(bytes, maxSeconds, samples, rate);
    if (head.contains("\x01vorbis"))
        return decodeVorbis(bytes, maxSeconds, samples, rate);
    return false;
}
