// SPDX-License-Identifier: GPL-3.0-or-later
#include "OggEncode.h"

#include <cmath>
#include <cstring>
#include <ogg/ogg.h>
#include <opus/opus.h>
#include <vector>
#include <vorbis/vorbisenc.h>

namespace quendo::test {

namespace {

// Encodes a 440 Hz sine into complete Ogg files for the tests. vorbisTone drives libvorbisenc
// block by block, and opusTone feeds libopus 20 ms frames and builds its own header packets. Both
// pass every packet to one ogg_stream_state and copy finished pages to the output through
// appendPages. Either returns an empty array when its encoder cannot be set up.
double tone(long i, int rate, double amplitude) { return amplitude * std::sin(2 * M_PI * 440 * double(i) / rate); }

void appendPages(ogg_stream_state& stream, QByteArray& out, bool flush)
{
    ogg_page page;
    // Pageout yields only pages that are full enough, while flush also emits the partial last
    // page. Headers and the end of the stream use flush so nothing stays buffered.
    while (flush ? ogg_stream_flush(&stream, &page) : ogg_stream_pageout(&stream, &page)) {
        out.append(reinterpret_cast<const char*>(page.header), page.header_len);
        out.append(reinterpret_cast<const char*>(page.body), page.body_len);
    }
}

} // namespace

QByteArray vorbisTone(int rate, int channels, double seconds, double amplitude)
{
    QByteArray out;
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, channels, rate, 0.3f) != 0)
        return {};
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 1);
    ogg_packet head, commentPacket, code;
    vorbis_analysis_headerout(&dsp, &comment, &head, &commentPacket, &code);
    ogg_stream_packetin(&stream, &head);
    ogg_stream_packetin(&stream, &commentPacket);
    ogg_stream_packetin(&stream, &code);
    appendPages(stream, out, true);

    const long frames = long(seconds * rate);
    // Drains every block the analysis has ready and encodes each one. Each resulting packet goes
    // into the stream, and any page that fills is appended.
    auto blocksOut = [&] {
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                appendPages(stream, out, false);
            }
        }
    };
    // Input goes in chunks of at most 1024 frames. The same tone value is written to every channel
    // of the per-channel float buffer.
    for (long at = 0; at < frames; at += 1024) {
        const long n = std::min<long>(1024, frames - at);
        float** buffer = vorbis_analysis_buffer(&dsp, int(n));
        for (long i = 0; i < n; ++i)
            for (int c = 0; c < channels; ++c)
                buffer[c][i] = float(tone(at + i, rate, amplitude));
        vorbis_analysis_wrote(&dsp, int(n));
        blocksOut();
    }
    vorbis_analysis_wrote(&dsp, 0); // the end: the last block and the end of the stream
    blocksOut();
    appendPages(stream, out, true);
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

QByteArray opusTone(int channels, double seconds, double amplitude)
{
    // 960 samples is 20 ms at 48 kHz. preSkip is written into the head low byte first, and the
    // granule count starts from it.
    constexpr int rate = 48000, frame = 960, preSkip = 312;
    int error = 0;
    OpusEncoder* encoder = opus_encoder_create(rate, channels, OPUS_APPLICATION_VOIP, &error);
    if (!encoder)
        return {};
    QByteArray out;
    ogg_stream_state stream;
    ogg_stream_init(&stream, 2);
    unsigned char head[19] = {'O', 'p', 'u', 's', 'H', 'e', 'a', 'd', 1, static_cast<unsigned char>(channels),
                              preSkip & 0xff, preSkip >> 8, 0x80, 0xbb, 0, 0, 0, 0, 0}; // 48000 Hz, no gain, family 0
    unsigned char tags[16] = {'O', 'p', 'u', 's', 'T', 'a', 'g', 's', 0, 0, 0, 0, 0, 0, 0, 0};
    ogg_packet packet{};
    packet.packet = head;
    packet.bytes = sizeof head;
    packet.b_o_s = 1;
    ogg_stream_packetin(&stream, &packet);
    appendPages(stream, out, true);
    packet = {};
    packet.packet = tags;
    packet.bytes = sizeof tags;
    packet.packetno = 1;
    ogg_stream_packetin(&stream, &packet);
    appendPages(stream, out, true);

    const long frames = long(seconds * rate);
    std::vector<opus_int16> pcm(std::size_t(frame * channels));
    std::vector<unsigned char> coded(4000);
    long granule = preSkip;
    for (long at = 0, no = 2; at < frames; at += frame, ++no) {
        // A final partial frame is padded with zeros after the last real sample.
        for (int i = 0; i < frame; ++i)
            for (int c = 0; c < channels; ++c)
                pcm[std::size_t(i * channels + c)] =
                    opus_int16(at + i < frames ? std::lround(tone(at + i, rate, amplitude) * 32767) : 0);
        const int bytes = opus_encode(encoder, pcm.data(), frame, coded.data(), int(coded.size()));
        if (bytes < 0)
            break;
        granule += frame;
        packet = {};
        packet.packet = coded.data();
        packet.bytes = bytes;
        packet.packetno = no;
        packet.e_o_s = at + frame >= frames;
        // Granule positions count samples including preSkip. The last packet states frames +
        // preSkip, so a decoder drops the padding. For 0.61 s, 29280 frames need 31 packets, and
        // the final granule of 29592 sits 480 below 31 × 960 + 312.
        packet.granulepos = packet.e_o_s ? frames + preSkip : granule;
        ogg_stream_packetin(&stream, &packet);
        appendPages(stream, out, false);
    }
    appendPages(stream, out, true);
    ogg_stream_clear(&stream);
    opus_encoder_destroy(encoder);
    return out;
}

} // namespace quendo::test
