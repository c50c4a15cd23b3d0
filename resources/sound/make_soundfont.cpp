// SPDX-License-Identifier: GPL-3.0-or-later
// The music's own soundfont: from a General MIDI soundfont (SoundFont 2),
// only the presets our MIDI pieces play, with their instruments and samples.
// FluidSynth keeps every zone of a loaded soundfont in memory (about 2 KiB
// each, over 2000 in a whole General MIDI set); the three pieces need a few
// dozen instruments. The sound of those stays exactly as it was: the same
// samples, generators and modulators, only renumbered.
//
//   make_soundfont <general-midi.sf2> <out.sf2> <piece.mid>...
//
// Exit status 0 on success, 1 with a message on any unreadable input.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Every failure throws; main catches it, prints the message after the program name and exits with
// status 1.
[[noreturn]] void fail(const std::string& why) { throw std::runtime_error(why); }

Bytes readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        fail("cannot read " + path);
    // Reads the whole file into memory; the default-constructed iterator stands for the end of the
    // stream.
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

// SoundFont fields are little-endian, so bytes 01 02 03 04 read as 0x04030201. Each reader checks
// bounds first, so a short file fails with a message instead of reading past the buffer.
std::uint32_t le32(const Bytes& b, size_t at)
{
    if (at + 4 > b.size())
        fail("truncated file");
    // The top byte is widened before its shift by 24, so a byte of 0x80 or more is not shifted
    // into the sign of an int.
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | std::uint32_t(b[at + 3]) << 24;
}
std::uint16_t le16(const Bytes& b, size_t at)
{
    if (at + 2 > b.size())
        fail("truncated file");
    return std::uint16_t(b[at] | b[at + 1] << 8);
}
// MIDI lengths are big-endian: 00 00 00 06 reads as 6.
std::uint32_t be32(const Bytes& b, size_t at)
{
    if (at + 4 > b.size())
        fail("truncated MIDI file");
    return std::uint32_t(b[at]) << 24 | b[at + 1] << 16 | b[at + 2] << 8 | b[at + 3];
}
// Appends low byte first, the order every SoundFont record uses; put32 does the same for four
// bytes.
void put16(Bytes& b, std::uint16_t v)
{
    b.push_back(v & 0xff);
    b.push_back(v >> 8);
}
void put32(Bytes& b, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b.push_back((v >> (8 * i)) & 0xff);
}

// ---- The presets a set of MIDI files plays: (bank, program), drums in bank 128.

using Preset = std::pair<int, int>;

// Turns each track into events with absolute ticks, then replays them in time order over sixteen
// channels. Each note-on adds the bank and program its channel holds at that moment.
std::set<Preset> presetsOf(const Bytes& midi)
{
    if (midi.size() < 14 || std::memcmp(midi.data(), "MThd", 4) != 0)
        fail("not a MIDI file");
    struct Event {
        std::uint64_t tick;
        int channel;
        // The sort below orders events of one tick by kind, so program and bank changes come
        // before notes.
        int kind; // 0 program, 1 bank, 2 note
        int value;
    };
    std::vector<Event> events;
    // Skips the header chunk: 8 bytes of id and length plus the length at offset 4. A header of
    // length 6 puts the first track at 14.
    size_t at = 8 + be32(midi, 4);
    while (at + 8 <= midi.size()) {
        const std::uint32_t length = be32(midi, at + 4);
        const bool track = std::memcmp(&midi[at], "MTrk", 4) == 0;
        size_t p = at + 8;
        // end is clamped to the file, so an overlong track is read only up to the last byte; at
        // still moves by the declared length, which ends the outer loop.
        const size_t end = std::min<size_t>(midi.size(), p + length);
        at = p + length;
        // Chunks that are not MTrk are skipped whole.
        if (!track)
            continue;
        std::uint64_t tick = 0;
        int status = 0;
        // Reads a variable-length number: seven bits per byte, high bit set while more bytes
        // follow, at most four bytes. For example 81 00 gives 1 << 7 | 0 = 128.
        auto varLength = [&] {
            std::uint32_t v = 0;
            for (int i = 0; i < 4 && p < end; ++i) {
                const std::uint8_t c = midi[p++];
                v = v << 7 | (c & 0x7f);
                if (!(c & 0x80))
                    return v;
            }
            // Reached when four bytes all had the high bit set or the track ran out.
            fail("bad length in a MIDI file");
        };
        while (p < end) {
            tick += varLength();
            if (p >= end)
                break;
            // A data byte here means running status: the previous channel status is used again.
            if (midi[p] & 0x80)
                status = midi[p++];
            // Meta events are a type byte, a length and data, all skipped. Status goes back to 0
            // so that no data byte may follow by running status; one that does fails below.
            if (status == 0xff) {
                ++p; // the meta event's type
                p += varLength();
                status = 0;
            } else if (status == 0xf0 || status == 0xf7) {
                p += varLength();
                status = 0;
            } else if (status >= 0x80) {
                const int type = status & 0xf0, channel = status & 0x0f;
                // Data bytes past the end of the track read as 0.
                const int data1 = p < end ? midi[p] : 0;
                const int data2 = p + 1 < end ? midi[p + 1] : 0;
                // Program change and channel pressure carry one data byte; the other channel
                // messages carry two.
                p += (type == 0xc0 || type == 0xd0) ? 1 : 2;
                // Only program changes, controller 0 (bank select) and note-ons with nonzero
                // velocity count; a note-on with velocity 0 ends a note.
                if (type == 0xc0)
                    events.push_back({tick, channel, 0, data1});
                else if (type == 0xb0 && data1 == 0)
                    events.push_back({tick, channel, 1, data2});
                else if (type == 0x90 && data2 > 0)
                    events.push_back({tick, channel, 2, 0});
            } else {
                fail("MIDI data without a status");
            }
        }
    }
    // Tracks play at once: their events in the order of time, changes of
    // program before the notes of the same moment.
    std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) {
        // The sort is stable, so events of equal tick and kind keep the order of their tracks in
        // the file.
        return a.tick != b.tick ? a.tick < b.tick : a.kind < b.kind;
    });
    // Every channel starts at bank 0, program 0 until an event changes it.
    int bank[16] = {}, program[16] = {};
    std::set<Preset> used;
    for (const Event& e : events) {
        // Notes on channel 9 are recorded as bank 128 with the channel's program, whatever bank
        // was selected there.
        if (e.kind == 0)
            program[e.channel] = e.value;
        else if (e.kind == 1)
            bank[e.channel] = e.value;
        else
            used.insert({e.channel == 9 ? 128 : bank[e.channel], program[e.channel]});
    }
    return used;
}

// ---- SoundFont 2: the chunks, the records of the preset data, the subset.

struct Chunk {
    // data is the offset of the chunk's contents in the file, size their length in bytes.
    size_t data = 0, size = 0;
    bool found = false;
};

// Keeps the whole file and finds chunks by offset without copying them. The constructor walks the
// RIFF tree and insists on INFO, smpl and all nine preset-data chunks, so later lookups by name
// cannot miss.
struct SoundFont {
    Bytes file;
    Chunk info, smpl, sm24;
    std::map<std::string, Chunk> pdta;

    explicit SoundFont(Bytes bytes) : file(std::move(bytes))
    {
        if (file.size() < 12 || std::memcmp(file.data(), "RIFF", 4) != 0 || std::memcmp(&file[8], "sfbk", 4) != 0)
            fail("not a SoundFont 2 file");
        // The RIFF size counts from offset 8, so the body ends at 8 + size, clamped to the file;
        // the walk starts after "RIFF", the size and "sfbk".
        walk(12, std::min<size_t>(file.size(), 8 + size_t(le32(file, 4))), "");
        if (!info.found || !smpl.found)
            fail("a SoundFont without INFO or sample data");
        // pdta[name] inserts an empty, not-found entry for a missing name, which the check then
        // rejects.
        for (const char* name : {"phdr", "pbag", "pmod", "pgen", "inst", "ibag", "imod", "igen", "shdr"})
            if (!pdta[name].found)
                fail(std::string("a SoundFont without ") + name);
    }

    // Walks the chunks in [at, end). Each LIST passes its kind down, so smpl and sm24 are taken
    // only inside sdta and preset records only inside pdta.
    void walk(size_t at, size_t end, const std::string& list)
    {
        while (at + 8 <= end) {
            const std::string id(reinterpret_cast<const char*>(&file[at]), 4);
            const size_t size = le32(file, at + 4);
            if (at + 8 + size > end)
                fail("a chunk runs past its list: " + id);
            if (id == "LIST" && size >= 4) {
                const std::string kind(reinterpret_cast<const char*>(&file[at + 8]), 4);
                // INFO is stored from its LIST header with size + 8, so write copies it byte for
                // byte.
                if (kind == "INFO")
                    info = {at, size + 8, true}; // kept whole, header included
                else
                    walk(at + 12, at + 8 + size, kind);
            } else if (list == "sdta" && id == "smpl") {
                smpl = {at + 8, size, true};
            } else if (list == "sdta" && id == "sm24") {
                sm24 = {at + 8, size, true};
            } else if (list == "pdta") {
                // A repeated id inside pdta overwrites the earlier one.
                pdta[id] = {at + 8, size, true};
            }
            // Chunks are padded to even length: a chunk of 5 bytes takes 8 + 5 + 1 = 14.
            at += 8 + size + (size & 1);
        }
    }

    // Record i of a preset-data chunk of records of `width` bytes.
    size_t record(const char* chunk, size_t i, size_t width) const
    {
        const Chunk& c = pdta.at(chunk);
        // Record i needs (i + 1) * width bytes: i = 2 with width 4 needs 12.
        if ((i + 1) * width > c.size)
            fail(std::string("an index past the end of ") + chunk);
        return c.data + i * width;
    }
    // Counts whole records only; a partial one at the end is left out.
    size_t count(const char* chunk, size_t width) const { return pdta.at(chunk).size / width; }
};

// Bytes in one record of each preset-data chunk; record and count step through chunks by these
// widths.
constexpr size_t kPhdr = 38, kBag = 4, kMod = 10, kGen = 4, kInst = 22, kShdr = 46;
// The two generators whose amount is an index into inst or shdr; copyZones renumbers them.
constexpr std::uint16_t kGenInstrument = 41, kGenSampleId = 53;
// Each copied sample is followed by this many zero points, and the shifted sample headers end
// before them.
constexpr size_t kSamplePadding = 46; // zero points after every sample

// The new chunk contents, without chunk headers, built by subset and wrapped by write.
struct Subset {
    Bytes phdr, pbag, pmod, pgen, inst, ibag, imod, igen, shdr, smpl, sm24;
};

// Copies zones [firstBag, endBag) with their generators and modulators into
// the new bag, generator and modulator lists; `map` renumbers the one
// generator that refers to the next level (instrument or sample).
template <typename Map>
void copyZones(const SoundFont& sf, const char* bagName, const char* genName, const char* modName, size_t firstBag,
               size_t endBag, std::uint16_t referring, Map map, Bytes& bags, Bytes& gens, Bytes& mods)
{
    // A bag holds where its zone's generators and modulators start; the next bag gives where they
    // end, so bag b + 1 must exist, and for the last zone the terminal bag supplies it.
    for (size_t b = firstBag; b < endBag; ++b) {
        const size_t genFrom = le16(sf.file, sf.record(bagName, b, kBag));
        const size_t genTo = le16(sf.file, sf.record(bagName, b + 1, kBag));
        const size_t modFrom = le16(sf.file, sf.record(bagName, b, kBag) + 2);
        const size_t modTo = le16(sf.file, sf.record(bagName, b + 1, kBag) + 2);
        if (genTo < genFrom || modTo < modFrom)
            fail("zones out of order");
        // New bags point at the count of records already in the output lists, where this zone's
        // records will land.
        put16(bags, std::uint16_t(gens.size() / kGen));
        put16(bags, std::uint16_t(mods.size() / kMod));
        for (size_t g = genFrom; g < genTo; ++g) {
            const size_t r = sf.record(genName, g, kGen);
            const std::uint16_t oper = le16(sf.file, r);
            put16(gens, oper);
            // Only the referring generator's amount is mapped from old to new index; other
            // generators and all modulators are copied unchanged.
            put16(gens, oper == referring ? map(le16(sf.file, r + 2)) : le16(sf.file, r + 2));
        }
        for (size_t m = modFrom; m < modTo; ++m) {
            const size_t r = sf.record(modName, m, kMod);
            mods.insert(mods.end(), sf.file.begin() + r, sf.file.begin() + r + kMod);
        }
    }
}

// The zones of item i of a header chunk: [bag of i, bag of i + 1).
std::pair<size_t, size_t> zonesOf(const SoundFont& sf, const char* header, size_t width, size_t bagOffset, size_t i)
{
    // For the last real item, the terminal record after it supplies the end.
    return {le16(sf.file, sf.record(header, i, width) + bagOffset),
            le16(sf.file, sf.record(header, i + 1, width) + bagOffset)};
}

Subset subset(const SoundFont& sf, const std::set<Preset>& wanted, std::vector<std::string>& kept)
{
    const size_t presets = sf.count("phdr", kPhdr) - 1; // the last record ends the list
    std::map<Preset, size_t> byNumber;
    for (size_t i = 0; i < presets; ++i) {
        const size_t r = sf.record("phdr", i, kPhdr);
        // Bank sits at offset 22 and preset number at 20; emplace keeps the first header with a
        // given pair.
        byNumber.emplace(Preset{le16(sf.file, r + 22), le16(sf.file, r + 20)}, i);
    }
    // What FluidSynth falls back to for a preset the set lacks.
    std::set<size_t> chosen;
    for (const Preset& p : wanted) {
        // Example: (8, 48) missing falls back to (0, 48), drums (128, 25) to (128, 0), then either
        // to (0, 0). If none of them exists, nothing is chosen.
        for (const Preset& candidate : {p, Preset{p.first == 128 ? 128 : 0, p.first == 128 ? 0 : p.second}, Preset{0, 0}}) {
            if (const auto it = byNumber.find(candidate); it != byNumber.end()) {
                chosen.insert(it->second);
                break;
            }
        }
    }

    // The instruments and samples the chosen presets reach, in their order.
    std::map<size_t, std::uint16_t> instruments, samples;
    // Collects the amounts of generator oper over zones [firstBag, endBag). The value 0 is filled
    // with the new index later; the map orders by old index, so the renumbering keeps the original
    // order.
    auto referred = [&](const char* bagName, const char* genName, size_t firstBag, size_t endBag, std::uint16_t oper,
                        std::map<size_t, std::uint16_t>& into) {
        for (size_t b = firstBag; b < endBag; ++b)
            for (size_t g = le16(sf.file, sf.record(bagName, b, kBag)); g < le16(sf.file, sf.record(bagName, b + 1, kBag)); ++g)
                if (le16(sf.file, sf.record(genName, g, kGen)) == oper)
                    into.emplace(le16(sf.file, sf.record(genName, g, kGen) + 2), 0);
    };
    for (size_t p : chosen) {
        const auto [first, end] = zonesOf(sf, "phdr", kPhdr, 24, p);
        referred("pbag", "pgen", first, end, kGenInstrument, instruments);
    }
    for (auto& [i, _] : instruments) {
        const auto [first, end] = zonesOf(sf, "inst", kInst, 20, i);
        referred("ibag", "igen", first, end, kGenSampleId, samples);
    }
    // A stereo sample's other side comes along.
    for (bool grew = true; grew;) {
        grew = false;
        for (const auto& [s, _] : samples) {
            const std::uint16_t link = le16(sf.file, sf.record("shdr", s, kShdr) + 42);
            const std::uint16_t type = le16(sf.file, sf.record("shdr", s, kShdr) + 44);
            if ((type & 0x0e) && !samples.count(link) && size_t(link) + 1 < sf.count("shdr", kShdr)) {
                samples.emplace(link, 0);
                grew = true;
                break;
            }
        }
    }
    // New indexes follow old order: instruments 3, 17 and 40 become 0, 1 and 2.
    std::uint16_t n = 0;
    for (auto& [_, index] : instruments)
        index = n++;
    n = 0;
    for (auto& [_, index] : samples)
        index = n++;

    Subset out;
    // Copies the first nameAndNumbers bytes of the old record unchanged.
    auto nameRecord = [&](Bytes& into, const char* chunk, size_t i, size_t width, size_t nameAndNumbers) {
        const size_t r = sf.record(chunk, i, width);
        into.insert(into.end(), sf.file.begin() + r, sf.file.begin() + r + nameAndNumbers);
    };
    for (size_t p : chosen) {
        nameRecord(out.phdr, "phdr", p, kPhdr, 24); // name, preset, bank
        // The old bag index is replaced by where this preset's zones start in the new pbag; the
        // fields after it are copied as they are.
        put16(out.phdr, std::uint16_t(out.pbag.size() / kBag));
        const size_t r = sf.record("phdr", p, kPhdr);
        out.phdr.insert(out.phdr.end(), sf.file.begin() + r + 26, sf.file.begin() + r + kPhdr);
        const auto [first, end] = zonesOf(sf, "phdr", kPhdr, 24, p);
        copyZones(sf, "pbag", "pgen", "pmod", first, end, kGenInstrument,
                  [&](std::uint16_t i) { return instruments.at(i); }, out.pbag, out.pgen, out.pmod);
        // The 20-byte name need not end in a zero, so strnlen bounds it. Each entry reads
        // "bank:program name", e.g. "0:48 " followed by the name.
        char name[20] = {};
        std::memcpy(name, &sf.file[r], 20);
        kept.push_back(std::to_string(le16(sf.file, r + 22)) + ":" + std::to_string(le16(sf.file, r + 20)) + " "
                       + std::string(name, strnlen(name, 20)));
    }
    for (const auto& [i, _] : instruments) {
        nameRecord(out.inst, "inst", i, kInst, 20);
        put16(out.inst, std::uint16_t(out.ibag.size() / kBag));
        const auto [first, end] = zonesOf(sf, "inst", kInst, 20, i);
        copyZones(sf, "ibag", "igen", "imod", first, end, kGenSampleId,
                  [&](std::uint16_t s) { return samples.at(s); }, out.ibag, out.igen, out.imod);
    }
    // smpl holds 16-bit points, two bytes each.
    const size_t points = sf.smpl.size / 2;
    for (const auto& [s, _] : samples) {
        const size_t r = sf.record("shdr", s, kShdr);
        const std::uint32_t start = le32(sf.file, r + 20), end = le32(sf.file, r + 24);
        const std::uint32_t loopStart = le32(sf.file, r + 28), loopEnd = le32(sf.file, r + 32);
        // Copies from the earlier of start and loop start to the later of end and loop end,
        // clamped to the data: start 1000, end 5000, loop 1200 to 4990 copies points 1000 to 5000.
        const size_t from = std::min(start, loopStart), to = std::min<size_t>(points, std::max(end, loopEnd));
        if (from > to || start > end)
            fail("a sample outside the sample data");
        // Moves positions from old to new numbering by unsigned wraparound: with 300 points
        // already out and from 1000, start 1000 becomes 300.
        const std::uint32_t shift = std::uint32_t(out.smpl.size() / 2) - std::uint32_t(from);
        out.smpl.insert(out.smpl.end(), sf.file.begin() + sf.smpl.data + 2 * from, sf.file.begin() + sf.smpl.data + 2 * to);
        out.smpl.insert(out.smpl.end(), 2 * kSamplePadding, 0);
        // sm24 has one byte per point, so it is copied only when it reaches point `to`.
        if (sf.sm24.found && sf.sm24.size >= to) {
            out.sm24.insert(out.sm24.end(), sf.file.begin() + sf.sm24.data + from, sf.file.begin() + sf.sm24.data + to);
            out.sm24.insert(out.sm24.end(), kSamplePadding, 0);
        }
        nameRecord(out.shdr, "shdr", s, kShdr, 20);
        for (std::uint32_t v : {start, end, loopStart, loopEnd})
            put32(out.shdr, v + shift);
        out.shdr.insert(out.shdr.end(), sf.file.begin() + r + 36, sf.file.begin() + r + 42); // rate, pitch, correction
        const std::uint16_t link = le16(sf.file, r + 42);
        // The link is renumbered when the partner was kept, otherwise 0; the type is copied.
        put16(out.shdr, samples.count(link) ? samples.at(link) : 0);
        put16(out.shdr, le16(sf.file, r + 44));
    }

    // Each list ends with a record that only closes the one before it.
    auto terminal = [](Bytes& into, const char* name, size_t nameLength, size_t width, size_t bagCount) {
        Bytes t(width, 0);
        std::memcpy(t.data(), name, std::strlen(name));
        t[nameLength] = bagCount & 0xff;
        t[nameLength + 1] = (bagCount >> 8) & 0xff;
        into.insert(into.end(), t.begin(), t.end());
    };
    terminal(out.phdr, "EOP", 24, kPhdr, out.pbag.size() / kBag);
    // The terminal bag points one past the last generator and modulator, closing the last zone;
    // the zero records after it end those lists.
    put16(out.pbag, std::uint16_t(out.pgen.size() / kGen));
    put16(out.pbag, std::uint16_t(out.pmod.size() / kMod));
    out.pmod.insert(out.pmod.end(), kMod, 0);
    out.pgen.insert(out.pgen.end(), kGen, 0);
    terminal(out.inst, "EOI", 20, kInst, out.ibag.size() / kBag);
    put16(out.ibag, std::uint16_t(out.igen.size() / kGen));
    put16(out.ibag, std::uint16_t(out.imod.size() / kMod));
    out.imod.insert(out.imod.end(), kMod, 0);
    out.igen.insert(out.igen.end(), kGen, 0);
    // The sample list ends with a zero record named EOS.
    out.shdr.insert(out.shdr.end(), kShdr, 0);
    std::memcpy(&out.shdr[out.shdr.size() - kShdr], "EOS", 3);
    return out;
}

// Writes id, little-endian size without padding, the data, and a zero byte when the size is odd.
void chunk(Bytes& into, const char* id, const Bytes& data)
{
    into.insert(into.end(), id, id + 4);
    put32(into, std::uint32_t(data.size()));
    into.insert(into.end(), data.begin(), data.end());
    if (data.size() & 1)
        into.push_back(0);
}

// A LIST body is its 4-byte kind followed by its chunks.
Bytes list(const char* kind, const Bytes& chunks)
{
    Bytes body(kind, kind + 4);
    body.insert(body.end(), chunks.begin(), chunks.end());
    Bytes out;
    chunk(out, "LIST", body);
    return out;
}

// Builds RIFF sfbk from the input's INFO, then sdta with smpl and, when present, sm24, then pdta
// with the nine chunks in the order listed here.
Bytes write(const SoundFont& sf, const Subset& s)
{
    Bytes sdta;
    chunk(sdta, "smpl", s.smpl);
    if (!s.sm24.empty())
        chunk(sdta, "sm24", s.sm24);
    Bytes pdta;
    for (const auto& [id, data] : std::initializer_list<std::pair<const char*, const Bytes*>>{
             {"phdr", &s.phdr}, {"pbag", &s.pbag}, {"pmod", &s.pmod}, {"pgen", &s.pgen}, {"inst", &s.inst},
             {"ibag", &s.ibag}, {"imod", &s.imod}, {"igen", &s.igen}, {"shdr", &s.shdr}})
        chunk(pdta, id, *data);
    Bytes body{'s', 'f', 'b', 'k'};
    body.insert(body.end(), sf.file.begin() + sf.info.data, sf.file.begin() + sf.info.data + sf.info.size);
    for (const Bytes& part : {list("sdta", sdta), list("pdta", pdta)})
        body.insert(body.end(), part.begin(), part.end());
    Bytes out;
    chunk(out, "RIFF", body);
    return out;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: make_soundfont <general-midi.sf2> <out.sf2> <piece.mid>...\n");
        return 1;
    }
    try {
        // Presets of all pieces are merged before the SoundFont is read.
        std::set<Preset> wanted;
        for (int i = 3; i < argc; ++i)
            for (const Preset& p : presetsOf(readFile(argv[i])))
                wanted.insert(p);
        const SoundFont sf(readFile(argv[1]));
        std::vector<std::string> kept;
        const Bytes out = write(sf, subset(sf, wanted, kept));
        // Writing to a .part file and renaming leaves out.sf2 untouched when the write fails.
        const std::string temporary = std::string(argv[2]) + ".part";
        {
            // The inner block closes the stream before the rename.
            std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
            file.write(reinterpret_cast<const char*>(out.data()), std::streamsize(out.size()));
            if (!file)
                fail("cannot write " + temporary);
        }
        if (std::rename(temporary.c_str(), argv[2]) != 0)
            fail(std::string("cannot write ") + argv[2]);
        // Reports the kept presets against the total, each as bank:program and name.
        std::printf("make_soundfont: %zu presets of %zu, %zu bytes:", kept.size(), sf.count("phdr", kPhdr) - 1,
                    out.size());
        for (const std::string& k : kept)
            std::printf(" [%s]", k.c_str());
        std::printf("\n");
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "make_soundfont: %s\n", e.what());
        return 1;
    }
}
