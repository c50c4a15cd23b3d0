// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the game's three background pieces as Standard MIDI Files (format 1).
// The melodies are written out below; bass, chords and drums are laid out
// from each piece's chord chart. Deterministic: always the same bytes.
//
//   make_music <output folder>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

// ---- MIDI events and tracks -------------------------------------------------

struct Event {
    // Absolute tick from the start of the piece. chunk turns it into delta times.
    std::uint32_t tick;
    // Order 1 before 2 means a key released and struck again at the same tick gets its note-off
    // before the new note-on.
    int order; // at the same tick: meta and controllers, then note-offs, then note-ons
    std::vector<std::uint8_t> bytes;
};

// Collects events in any order with absolute ticks. chunk sorts them and encodes the result as one
// MTrk chunk.
class Track {
public:
    // A meta event is FF, the type, the data length as a variable-length number, then the data
    // bytes.
    void meta(std::uint32_t tick, std::uint8_t type, const std::string& data)
    {
        std::vector<std::uint8_t> b{0xFF, type};
        varLen(b, static_cast<std::uint32_t>(data.size()));
        b.insert(b.end(), data.begin(), data.end());
        m_events.push_back({tick, 0, b});
    }
    void name(const std::string& text) { meta(0, 0x03, text); }
    void tempo(std::uint32_t tick, double bpm)
    {
        // Tempo is stored as microseconds per quarter note, rounded to the nearest integer: 104
        // bpm gives 576923. It is written as three big-endian bytes.
        const auto us = static_cast<std::uint32_t>(60000000.0 / bpm + 0.5);
        meta(tick, 0x51, std::string{char(us >> 16), char((us >> 8) & 0xFF), char(us & 0xFF)});
    }
    void timeSignature(std::uint32_t tick, int num, int denPow2)
    {
        // The denominator is a power of two (2 means quarters). It is followed by 24 MIDI clocks
        // per click and 8 thirty-seconds per quarter.
        meta(tick, 0x58, std::string{char(num), char(denPow2), char(24), char(8)});
    }
    void keySignature(std::uint32_t tick, int sharps, bool minor)
    {
        // Negative sharps mean flats, so -1 is one flat. The char cast stores it as a signed byte.
        meta(tick, 0x59, std::string{char(sharps), char(minor ? 1 : 0)});
    }
    void program(std::uint32_t tick, int ch, int prog) { m_events.push_back({tick, 0, {std::uint8_t(0xC0 | ch), std::uint8_t(prog)}}); }
    void control(std::uint32_t tick, int ch, int cc, int value)
    {
        // Controller values are clamped to 0 to 127.
        m_events.push_back({tick, 0, {std::uint8_t(0xB0 | ch), std::uint8_t(cc), std::uint8_t(std::clamp(value, 0, 127))}});
    }
    void note(std::uint32_t tick, std::uint32_t length, int ch, int key, int velocity)
    {
        // Zero-length notes are dropped. Their note-off would sort before the note-on at the same
        // tick and leave the note hanging. Keys outside 0 to 127, for example after a transpose,
        // are dropped as well.
        if (length == 0 || key < 0 || key > 127)
            return;
        // Velocity is clamped to at least 1, because a note-on with velocity 0 counts as a
        // note-off in MIDI.
        m_events.push_back({tick, 2, {std::uint8_t(0x90 | ch), std::uint8_t(key), std::uint8_t(std::clamp(velocity, 1, 127))}});
        m_events.push_back({tick + length, 1, {std::uint8_t(0x80 | ch), std::uint8_t(key), 0}});
    }
    // The track's bytes, ending at endTick.
    std::vector<std::uint8_t> chunk(std::uint32_t endTick) const
    {
        // The events are sorted on a copy, so chunk stays const and can be called again.
        auto events = m_events;
        // stable_sort keeps events with the same tick and order in the order they were added. This
        // keeps chord notes and setup controllers in a fixed order, so every run gives the same
        // bytes.
        std::stable_sort(events.begin(), events.end(),
                         [](const Event& a, const Event& b) { return a.tick != b.tick ? a.tick < b.tick : a.order < b.order; });
        std::vector<std::uint8_t> body;
        std::uint32_t now = 0;
        for (const Event& e : events) {
            // Events past endTick are moved to endTick, so notes still ringing at the end are cut
            // off there, before the end-of-track event.
            const std::uint32_t t = std::min(e.tick, endTick);
            varLen(body, t - now);
            now = t;
            body.insert(body.end(), e.bytes.begin(), e.bytes.end());
        }
        // The last delta runs up to endTick, followed by the end-of-track meta event FF 2F 00.
        varLen(body, endTick - now);
        body.insert(body.end(), {0xFF, 0x2F, 0x00});
        std::vector<std::uint8_t> out{'M', 'T', 'r', 'k'};
        // The chunk length is written big-endian and covers only the body, not the MTrk tag or the
        // length itself.
        put32(out, static_cast<std::uint32_t>(body.size()));
        out.insert(out.end(), body.begin(), body.end());
        return out;
    }

    // Variable-length numbers carry 7 bits per byte, most significant group first, with the top
    // bit set on every byte except the last. For example, 200 becomes 0x81 0x48. A 32-bit value
    // needs at most five bytes.
    static void varLen(std::vector<std::uint8_t>& b, std::uint32_t v)
    {
        std::uint8_t tmp[5];
        int n = 0;
        tmp[n++] = v & 0x7F;
        while (v >>= 7)
            tmp[n++] = static_cast<std::uint8_t>((v & 0x7F) | 0x80);
        while (n)
            b.push_back(tmp[--n]);
    }
    static void put32(std::vector<std::uint8_t>& b, std::uint32_t v)
    {
        for (int k = 3; k >= 0; --k)
            b.push_back(static_cast<std::uint8_t>(v >> (8 * k)));
    }

private:
    std::vector<Event> m_events;
};

bool writeSmf(const std::string& path, int division, const std::vector<Track>& tracks, std::uint32_t endTick)
{
    // Header: MThd, length 6 and format 1, then the track count and the ticks per quarter, each as
    // two big-endian bytes.
    std::vector<std::uint8_t> out{'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1};
    out.push_back(static_cast<std::uint8_t>(tracks.size() >> 8));
    out.push_back(static_cast<std::uint8_t>(tracks.size()));
    out.push_back(static_cast<std::uint8_t>(division >> 8));
    out.push_back(static_cast<std::uint8_t>(division));
    for (const Track& t : tracks) {
        const auto c = t.chunk(endTick);
        out.insert(out.end(), c.begin(), c.end());
    }
    std::ofstream f(path, std::ios::binary);
    f.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
    // Reports whether the stream is still good after the write.
    return static_cast<bool>(f);
}

// ---- Notation ---------------------------------------------------------------

// "C5", "F#4", "Bb3" -> MIDI key (C4 = 60).
int key(const std::string& name)
{
    static const std::map<char, int> base{{'C', 0}, {'D', 2}, {'E', 4}, {'F', 5}, {'G', 7}, {'A', 9}, {'B', 11}};
    // base.at throws std::out_of_range for a letter outside A to G.
    int k = base.at(name[0]);
    std::size_t i = 1;
    // Any number of accidentals is accepted, each # adding one and each b taking one away. The
    // rest of the name is the octave.
    for (; i < name.size() && (name[i] == '#' || name[i] == 'b'); ++i)
        k += name[i] == '#' ? 1 : -1;
    // The octave counts from C-1 = 0, so C4 is 0 + 12 × 5 = 60, F#4 is 66 and Bb3 is 10 + 48 = 58.
    return k + 12 * (std::stoi(name.substr(i)) + 1);
}

struct Note {
    int key; // -1 is a rest
    int sixteenths;
};

// "A4:4 C5:4 r:2 ..." : pitch or r, and the length in sixteenth notes.
std::vector<Note> melody(const std::string& text)
{
    std::vector<Note> notes;
    std::string spaced = text;
    // Bar lines become spaces, so they only help reading. Note lengths are never checked against
    // the bars.
    std::replace(spaced.begin(), spaced.end(), '|', ' ');
    std::istringstream in(spaced);
    std::string tok;
    while (in >> tok) {
        const auto colon = tok.find(':');
        const std::string pitch = tok.substr(0, colon);
        // The pitch "r" becomes key -1, a rest. Any other pitch goes through key().
        notes.push_back({pitch == "r" ? -1 : key(pitch), std::stoi(tok.substr(colon + 1))});
    }
    return notes;
}

// A chord from its symbol: root pitch class and the intervals above it.
struct Chord {
    int root;
    std::vector<int> tones;
};

Chord chord(const std::string& sym)
{
    static const std::map<char, int> base{{'C', 0}, {'D', 2}, {'E', 4}, {'F', 5}, {'G', 7}, {'A', 9}, {'B', 11}};
    // Unlike key(), only one accidental is read here. Everything after it is the chord kind.
    int root = base.at(sym[0]);
    std::size_t i = 1;
    if (i < sym.size() && (sym[i] == '#' || sym[i] == 'b'))
        root += sym[i++] == '#' ? 1 : -1;
    const std::string kind = sym.substr(i);
    std::vector<int> tones;
    if (kind.empty()) tones = {0, 4, 7};
    else if (kind == "m") tones = {0, 3, 7};
    else if (kind == "7") tones = {0, 4, 7, 10};
    else if (kind == "m7") tones = {0, 3, 7, 10};
    else if (kind == "maj7") tones = {0, 4, 7, 11};
    else if (kind == "6") tones = {0, 4, 7, 9};
    else if (kind == "sus4") tones = {0, 5, 7};
    else throw std::runtime_error("chord " + sym);
    // The root is folded into 0 to 11, so Cb becomes 11 instead of -1.
    return {(root + 12) % 12, tones};
}

// One chord of the chart with its place in the piece.
struct Span {
    // Start tick of the chord.
    std::uint32_t start;
    // Length in ticks.
    std::uint32_t length;
    Chord chord;
    int section; // index of the section it belongs to
    // Set on the first chord of each section.
    bool sectionStart;
    bool sectionEnd; // the last chord of its section
};

// Chart text: bars separated by "|", one or two chords per bar.
std::vector<Span> chart(const std::vector<std::string>& sections, std::uint32_t barTicks, std::uint32_t start = 0)
{
    // Sections follow one another without gaps, so t carries on from one section into the next.
    std::vector<Span> spans;
    std::uint32_t t = start;
    for (std::size_t s = 0; s < sections.size(); ++s) {
        std::istringstream bars(sections[s]);
        std::string bar;
        bool first = true;
        while (std::getline(bars, bar, '|')) {
            std::istringstream syms(bar);
            std::vector<std::string> names;
            std::string n;
            while (syms >> n)
                names.push_back(n);
            // Empty bars, such as a trailing "|", are skipped and take up no time.
            if (names.empty())
                continue;
            // The bar is shared evenly: "Gm7 C7" in a 1536-tick bar gives two spans of 768.
            // Integer division would drop any remainder.
            const std::uint32_t each = barTicks / static_cast<std::uint32_t>(names.size());
            for (const auto& name : names) {
                spans.push_back({t, each, chord(name), static_cast<int>(s), first, false});
                first = false;
                t += each;
            }
        }
        // Marks the last span added so far as the section's end.
        if (!spans.empty())
            spans.back().sectionEnd = true;
    }
    return spans;
}

// Chord tones voiced close to the previous voicing, within [low, high].
std::vector<int> voice(const Chord& c, std::vector<int>& previous, int low, int high)
{
    // Tries every bottom note from low to high - 7 and keeps the cheapest close-position voicing
    // of the chord that fits below high.
    std::vector<int> best;
    int bestCost = 1 << 30;
    for (int bottom = low; bottom <= high - 7; ++bottom) {
        // Adding 120 keeps the modulo non-negative for keys up to ten octaves below the root. Only
        // bottoms that are chord tones are tried.
        if ((bottom - c.root + 120) % 12 != 0 && std::find(c.tones.begin(), c.tones.end(), (bottom - c.root + 120) % 12) == c.tones.end())
            continue;
        std::vector<int> v;
        // Takes the next chord tones upward from the bottom, one per tone of the chord.
        for (int k = bottom; k <= high && v.size() < c.tones.size(); ++k)
            if (std::find(c.tones.begin(), c.tones.end(), (k - c.root + 120) % 12) != c.tones.end())
                v.push_back(k);
        // A voicing that runs past high before it has all its tones is skipped.
        if (v.size() < c.tones.size())
            continue;
        int cost = 0;
        // With no previous voicing, the cost is the bottom note's distance from the middle of the
        // range. For C major in 52 to 67 (middle 59), the bottoms 52, 55 and 60 cost 7, 4 and 1,
        // so 60-64-67 wins.
        if (previous.empty())
            cost = std::abs(v.front() - (low + high) / 2);
        else
            for (std::size_t i = 0; i < v.size(); ++i)
                cost += std::abs(v[i] - previous[std::min(i, previous.size() - 1)]);
        // The strict comparison keeps the lowest bottom when costs tie.
        if (cost < bestCost) {
            bestCost = cost;
            best = v;
        }
    }
    // The choice becomes the reference for the next chord. If nothing fitted, the result and the
    // reference are empty, and the next chord is centred again.
    previous = best;
    return best;
}

// A little life in the velocities, always the same.
int humanise(int velocity, std::uint32_t tick, int salt)
{
    // The tick is multiplied by Knuth's constant and mixed with the salt, so the same tick and
    // salt always give the same offset.
    const std::uint32_t h = (tick * 2654435761u) ^ static_cast<std::uint32_t>(salt * 40503);
    // (h >> 13) % 7 - 3 gives an offset from -3 to +3.
    return velocity + static_cast<int>((h >> 13) % 7) - 3;
}

// Places a melody from `start`; returns the tick after its last note.
std::uint32_t place(Track& t, int ch, std::uint32_t start, std::uint32_t sixteenth, const std::vector<Note>& notes,
                    int velocity, double legato = 0.92, int transpose = 0)
{
    std::uint32_t now = start;
    for (const Note& n : notes) {
        // Rests only move time forward.
        const std::uint32_t len = static_cast<std::uint32_t>(n.sixteenths) * sixteenth;
        if (n.key >= 0) {
            const std::uint32_t beat = sixteenth * 4;
            // The accent is measured from tick 0, not from start, so it falls on the piece's own
            // beats.
            const int accent = (now % beat == 0) ? 6 : 0;
            // The sounding length is cut to len × legato. A quarter of 384 ticks at 0.92 sounds
            // for 353 ticks and leaves a short gap.
            t.note(now, static_cast<std::uint32_t>(len * legato), ch, n.key + transpose, humanise(velocity + accent, now, ch));
        }
        now += len;
    }
    return now;
}

// Resets the controllers (CC 121) first, then sets the program, volume (7), pan (10), reverb (91)
// and chorus (93). All of these are at tick 0 with order 0, and the stable sort keeps them in this
// order.
void setup(Track& t, int ch, int program, int volume, int pan, int reverb, int chorus = 0)
{
    t.control(0, ch, 121, 0);
    t.program(0, ch, program);
    t.control(0, ch, 7, volume);
    t.control(0, ch, 10, pan);
    t.control(0, ch, 91, reverb);
    t.control(0, ch, 93, chorus);
}

// The bass register: a chord root between Bb1 and A2.
int bassRoot(int pitchClass)
{
    // Maps every pitch class into 34 to 45. C gives 36, F gives 41, Bb gives 34 and A gives 45.
    const int r = (pitchClass + 7) % 12;
    return 36 + r - 7 + (r < 5 ? 12 : 0);
}

// The note that leads the bass into the next chord: the scale step next to
// the next root, from the side the bass comes from; the chord's third when
// the chord does not change.
int approach(int target, int from, const Chord& current, int keyRoot)
{
    // When the root does not change, the approach note is the chord's third: F to F gives 41 + 4 =
    // 45.
    if (target == from)
        return from + current.tones[1];
    static const int major[7] = {0, 2, 4, 5, 7, 9, 11};
    auto inKey = [&](int k) {
        const int pc = ((k - keyRoot) % 12 + 12) % 12;
        return std::find(std::begin(major), std::end(major), pc) != std::end(major);
    };
    // From below, the search steps down from the target; from above, it steps up. Either way it
    // ends next to the target on the side the bass comes from.
    const int dir = target > from ? -1 : 1;
    // Tries one and then two semitones away for a note in the major key on keyRoot. If neither is
    // in the key, it falls back to one semitone. F (41) to Dm (38) tries 39, which is out of F
    // major, then takes 40.
    for (int d = 1; d <= 2; ++d)
        if (inKey(target + dir * d))
            return target + dir * d;
    return target + dir;
}

namespace gm {
// General MIDI percussion key numbers.
constexpr int Kick = 36, SideStick = 37, Snare = 38, Clap = 39, ClosedHat = 42, PedalHat = 44, OpenHat = 46, LowTom = 45,
              MidTom = 47, HighTom = 50, Crash = 49, Ride = 51, Tambourine = 54, Cabasa = 69, Shaker = 70, Triangle = 81,
              MuteTriangle = 80;
}
// Channel 10 counted from one, the General MIDI percussion channel.
constexpr int Drums = 9;

// ---- Piece 101: a walk on a sunny day (F major, 4/4) -------------------------

bool piece101(const std::string& dir)
{
    // 384 ticks per quarter, which is also the division written to the header. A bar is 1536
    // ticks.
    const std::uint32_t q = 384, s16 = q / 4, bar = 4 * q;
    const std::string intro = "F | Dm | Gm7 | C7";
    const std::string a = "F | Dm | Gm7 | C7 | F | Dm | Gm7 C7 | F";
    const std::string b = "Bb | C | Am | Dm | Bb | C | Gm7 | C7";
    const std::string c = "Dm | Am | Bb | F | Gm7 | Am | Bb | C7";
    const std::string outro = "F | Bb | C7 | F";
    // Section indices: 0 intro, 1 and 2 A, 3 B, 4 A, 5 C, 6 B, 7 A, 8 outro. That is 4 + 7 × 8 + 4
    // = 64 bars.
    const std::vector<std::string> form = {intro, a, a, b, a, c, b, a, outro};
    const auto spans = chart(form, bar);
    // The piece ends where the last chord of the chart ends.
    const std::uint32_t end = spans.back().start + spans.back().length;

    const std::string melA = "A4:4 C5:4 F5:6 E5:2 | D5:4 C5:4 A4:8 | Bb4:4 D5:4 F5:4 D5:4 | E5:6 D5:2 C5:8 |"
                             "A4:4 C5:4 F5:6 G5:2 | A5:4 F5:4 D5:8 | Bb4:4 D5:4 C5:2 Bb4:2 G4:4 | F4:12 r:4";
    const std::string melA2 = "A4:4 C5:4 F5:6 E5:2 | D5:4 C5:4 A4:8 | Bb4:4 D5:4 F5:4 D5:4 | E5:6 D5:2 C5:8 |"
                              "A4:4 C5:4 F5:6 G5:2 | A5:4 F5:4 D5:8 | Bb4:4 D5:4 C5:2 Bb4:2 G4:4 | F4:4 A4:4 C5:4 r:4";
    const std::string melB = "D5:6 C5:2 Bb4:4 D5:4 | E5:6 D5:2 C5:4 E5:4 | C5:4 E5:4 A5:6 G5:2 | F5:8 D5:8 |"
                             "D5:4 F5:4 Bb5:6 A5:2 | G5:4 E5:4 C5:8 | D5:4 Bb4:4 G4:4 Bb4:4 | C5:4 E5:4 G5:4 Bb5:4";
    const std::string melC = "F5:8 E5:4 D5:4 | E5:8 C5:8 | D5:8 C5:4 Bb4:4 | C5:12 A4:4 |"
                             "Bb4:8 D5:4 G5:4 | E5:8 C5:4 A4:4 | D5:4 F5:4 Bb5:4 A5:4 | G5:8 E5:4 C5:4";
    const std::string melOut = "A4:8 C5:8 | D5:8 F5:8 | E5:4 G5:4 Bb5:8 | A5:16";

    std::vector<Track> tracks(6);
    Track& cond = tracks[0];
    cond.name("Sunny Stroll");
    cond.meta(0, 0x02, "Quendo");
    cond.timeSignature(0, 4, 2);
    cond.keySignature(0, -1, false);
    cond.tempo(0, 104);
    // A breath before the bridge, then back; the last bars slow down.
    const std::uint32_t bridge = (4 + 8 * 4) * bar;
    cond.tempo(bridge, 100);
    cond.tempo(bridge + 8 * bar, 104);
    cond.tempo(end - 2 * bar, 98);
    cond.tempo(end - bar, 90);
    // The tempo slows in three steps: two bars before the end, one bar before, and for the last
    // half bar.
    cond.tempo(end - 2 * q, 80);

    // Melody: flute, clarinet for the B parts, vibraphone for the bridge.
    Track& mel = tracks[1];
    mel.name("Melody");
    setup(mel, 0, 73, 104, 60, 50, 10);
    // The melody starts after the four-bar intro.
    std::uint32_t t = 4 * bar;
    struct Part {
        const std::string* notes;
        int program;
        int velocity;
    };
    // One part per section from 1 to 8. The program is switched only when it differs from the last
    // one.
    const std::vector<Part> parts = {{&melA, 73, 84}, {&melA2, 73, 88}, {&melB, 71, 86}, {&melA, 73, 90},
                                     {&melC, 11, 92},  {&melB, 71, 88},  {&melA, 73, 92}, {&melOut, 73, 86}};
    int current = 73;
    for (const Part& p : parts) {
        if (p.program != current) {
            // The change goes one sixteenth early, so the new sound is set before the part's first
            // note. The guard keeps the tick from going below zero.
            mel.program(t > s16 ? t - s16 : t, 0, p.program);
            current = p.program;
        }
        // Program 11 plays fully legato. Every other part plays at 0.9.
        t = place(mel, 0, t, s16, melody(*p.notes), p.velocity, p.program == 11 ? 1.0 : 0.9);
    }

    // Guitar: picked broken chords in eighths.
    Track& gtr = tracks[2];
    gtr.name("Guitar");
    setup(gtr, 1, 24, 92, 44, 40);
    std::vector<int> prev;
    for (const Span& sp : spans) {
        const auto v = voice(sp.chord, prev, 52, 67);
        // Indices into the voicing. The modulo turns index 3 into 0 for three-note chords.
        const int pattern[8] = {0, 1, 2, 1, 3, 1, 2, 1};
        for (std::uint32_t k = 0; k * (q / 2) < sp.length; ++k) {
            // The pattern position counts eighths from the piece start, so a half-bar chord
            // continues the pattern instead of starting it again.
            const int idx = pattern[(k + (sp.start / (q / 2))) % 8] % static_cast<int>(v.size());
            const std::uint32_t at = sp.start + k * (q / 2);
            const bool last = sp.start + sp.length == end;
            // The final chord gets a single note that rings for the whole span.
            if (last && k > 0)
                break;
            // Each eighth is given a quarter's length, so the picked notes overlap. Off-beats are
            // softer (58 against 68).
            gtr.note(at, last ? sp.length : q, 1, idx == 0 && k % 4 == 0 ? v[0] : v[static_cast<std::size_t>(idx)],
                     humanise(k % 2 ? 58 : 68, at, 2));
        }
    }

    // Strings: long soft chords, only from the second A on.
    Track& str = tracks[3];
    str.name("Strings");
    setup(str, 2, 48, 72, 84, 70, 20);
    prev.clear();
    for (const Span& sp : spans) {
        // Sections 0 and 1 (the intro and the first A) have no strings.
        if (sp.section < 2)
            continue;
        const auto v = voice(sp.chord, prev, 57, 74);
        for (int k : v)
            str.note(sp.start, sp.length - 8, 2, k, humanise(sp.section == 5 ? 62 : 54, sp.start, k));
    }

    // Bass: root and fifth, with a step into the next chord.
    Track& bass = tracks[4];
    bass.name("Bass");
    setup(bass, 3, 32, 100, 64, 20);
    for (std::size_t i = 0; i < spans.size(); ++i) {
        const Span& sp = spans[i];
        const int root = bassRoot(sp.chord.root);
        const int fifth = root + 7;
        // The final chord is a single held root.
        if (sp.start + sp.length == end) {
            bass.note(sp.start, sp.length, 3, root, 90);
            continue;
        }
        // A whole bar gets: root for a dotted quarter, root on the and of two, the fifth on three,
        // and an approach note on four. A half bar gets root and fifth only.
        if (sp.length == bar) {
            bass.note(sp.start, q + q / 2, 3, root, humanise(92, sp.start, 3));
            bass.note(sp.start + 3 * q / 2, q / 2, 3, root, humanise(70, sp.start, 4));
            bass.note(sp.start + 2 * q, q, 3, fifth, humanise(84, sp.start, 5));
            // The last chord approaches its own root. The key root 5 is F.
            const int next = i + 1 < spans.size() ? spans[i + 1].chord.root : sp.chord.root;
            bass.note(sp.start + 3 * q, q, 3, approach(bassRoot(next), root, sp.chord, 5), humanise(76, sp.start, 6));
        } else {
            bass.note(sp.start, q, 3, root, humanise(90, sp.start, 3));
            bass.note(sp.start + q, q, 3, fifth, humanise(78, sp.start, 4));
        }
    }

    // Drums: brushed feel, kick and side stick, hi-hat eighths; a crash at each new part.
    Track& dr = tracks[5];
    dr.name("Drums");
    setup(dr, Drums, 0, 88, 64, 40);
    for (std::uint32_t b0 = 0; b0 + bar <= end; b0 += bar) {
        const bool introBar = b0 < 4 * bar;
        const bool lastBar = b0 + bar == end;
        bool sectionStart = false, fillBar = false;
        for (const Span& sp : spans) {
            if (sp.start == b0 && sp.sectionStart)
                sectionStart = true;
            // A fill bar is one that contains the end of the last chord of a section.
            if (sp.sectionEnd && sp.start < b0 + bar && sp.start + sp.length >= b0 + bar)
                fillBar = true;
        }
        // The final bar gets one kick and crash, and the loop stops there.
        if (lastBar) {
            dr.note(b0, q, Drums, gm::Kick, 90);
            dr.note(b0, q, Drums, gm::Crash, 80);
            break;
        }
        // A crash marks each section start except the very first tick.
        if (sectionStart && b0 > 0)
            dr.note(b0, q, Drums, gm::Crash, 74);
        for (int e = 0; e < 8; ++e) {
            const std::uint32_t at = b0 + static_cast<std::uint32_t>(e) * q / 2;
            // The intro only gets hi-hats on the quarters.
            if (!introBar || e % 2 == 0)
                dr.note(at, q / 4, Drums, gm::ClosedHat, humanise(e % 2 ? 44 : 58, at, 9));
        }
        dr.note(b0, q / 2, Drums, gm::Kick, humanise(84, b0, 10));
        dr.note(b0 + 2 * q, q / 2, Drums, gm::Kick, humanise(74, b0, 11));
        if (!introBar) {
            dr.note(b0 + q, q / 2, Drums, gm::SideStick, humanise(70, b0, 12));
            // The fill is four sixteenths on beat four, going down from the high tom to the low
            // tom.
            if (fillBar) {
                dr.note(b0 + 3 * q, q / 4, Drums, gm::HighTom, 70);
                dr.note(b0 + 3 * q + q / 4, q / 4, Drums, gm::HighTom, 64);
                dr.note(b0 + 3 * q + q / 2, q / 4, Drums, gm::MidTom, 72);
                dr.note(b0 + 3 * q + 3 * q / 4, q / 4, Drums, gm::LowTom, 76);
            } else {
                dr.note(b0 + 3 * q, q / 2, Drums, gm::SideStick, humanise(74, b0, 13));
                dr.note(b0 + 3 * q + q / 2, q / 4, Drums, gm::Kick, humanise(60, b0, 14));
            }
        }
    }
    return writeSmf(dir + "/101.mid", q, tracks, end);
}

// ---- Piece 102: a bouncy tune (C major, 4/4, brisk) --------------------------

bool piece102(const std::string& dir)
{
    const std::uint32_t q = 384, s16 = q / 4, bar = 4 * q;
    const std::string intro = "C | G7";
    const std::string a = "C | Am | F | G7 | C | Am | Dm7 G7 | C";
    const std::string b = "F | G | Em7 | Am | Dm7 | G | Em7 A7 | Dm7 G7";
    const std::string tag = "C | C";
    // 2 + 8 + 8 + 8 + 2 = 28 bars. Sections are 0 intro, 1 A, 2 B, 3 A and 4 tag.
    const std::vector<std::string> form = {intro, a, b, a, tag};
    const auto spans = chart(form, bar);
    const std::uint32_t end = spans.back().start + spans.back().length;

    const std::string melA = "E5:2 G5:2 r:2 G5:2 A5:2 G5:2 E5:4 | C5:2 E5:2 r:2 E5:2 G5:2 E5:2 C5:4 |"
                             "A4:2 C5:2 F5:4 E5:2 D5:2 C5:4 | D5:2 B4:2 G4:4 B4:4 D5:4 |"
                             "E5:2 G5:2 r:2 G5:2 A5:2 G5:2 C6:4 | B5:2 A5:2 E5:4 A5:4 G5:4 |"
                             "F5:4 A5:4 G5:4 F5:2 D5:2 | C5:8 r:8";
    const std::string melB = "A5:6 G5:2 F5:4 C5:4 | B5:6 A5:2 G5:4 D5:4 | G5:4 E5:4 B4:4 E5:4 | A5:8 E5:4 C5:4 |"
                             "F5:4 A5:4 C6:4 A5:4 | B5:4 G5:4 D5:8 | E5:4 G5:4 A5:4 C#6:4 | D6:4 C6:2 B5:2 A5:4 G5:4";
    const std::string melTag = "C6:4 G5:4 E5:4 G5:4 | C6:4 r:12";

    std::vector<Track> tracks(9);
    Track& cond = tracks[0];
    cond.name("Hop Along");
    cond.meta(0, 0x02, "Quendo");
    cond.timeSignature(0, 4, 2);
    cond.keySignature(0, 0, false);
    cond.tempo(0, 132);
    // B starts after the intro and the first A (10 bars), and the second A eight bars later.
    const std::uint32_t bStart = 10 * bar, a2Start = 18 * bar;
    cond.tempo(bStart, 135);
    cond.tempo(a2Start, 133);
    cond.tempo(end - bar, 120);

    // Melody: marimba.
    Track& mel = tracks[1];
    mel.name("Marimba");
    setup(mel, 0, 12, 110, 54, 40);
    // The tag follows straight after the second A, because each place returns the tick after its
    // part.
    std::uint32_t t = 2 * bar;
    t = place(mel, 0, t, s16, melody(melA), 92, 0.8);
    t = place(mel, 0, t, s16, melody(melB), 94, 0.8);
    t = place(mel, 0, t, s16, melody(melA), 96, 0.8);
    place(mel, 0, t, s16, melody(melTag), 96, 0.9);

    // Flute: long chord tones under the B part, then a third below the tune.
    Track& fl = tracks[2];
    fl.name("Flute");
    setup(fl, 1, 73, 86, 80, 55, 10);
    // Only in the B part: the third and then the fifth of each chord, in the octave from 72, each
    // half a span long minus 16 ticks. For Em7 the third is 72 + 7 = 79.
    for (const Span& sp : spans)
        if (sp.section == 2) {
            const int third = 72 + (sp.chord.root + sp.chord.tones[1]) % 12;
            fl.note(sp.start, sp.length / 2 - 16, 1, third, humanise(70, sp.start, 21));
            const int fifth = 72 + (sp.chord.root + sp.chord.tones[2]) % 12;
            fl.note(sp.start + sp.length / 2, sp.length / 2 - 16, 1, fifth, humanise(66, sp.start, 22));
        }
    {
        static const int scale[7] = {0, 2, 4, 5, 7, 9, 11};
        // The second voice only plays under the second A.
        std::uint32_t now = a2Start;
        for (const Note& n : melody(melA)) {
            const std::uint32_t len = static_cast<std::uint32_t>(n.sixteenths) * s16;
            if (n.key >= 0) {
                const int pc = n.key % 12;
                int deg = 0;
                while (deg < 7 && scale[deg] != pc)
                    ++deg;
                // Takes the scale note two degrees below: E5 (76) gives C5 (72) and G5 (79) gives
                // E5 (76). A pitch outside the scale drops three semitones.
                const int below = deg < 7 ? n.key - (pc - scale[(deg + 5) % 7] + 12) % 12 : n.key - 3;
                fl.note(now, static_cast<std::uint32_t>(len * 0.85), 1, below, humanise(68, now, 23));
            }
            now += len;
        }
    }

    // Piano: chords on the off-beats.
    Track& pno = tracks[3];
    pno.name("Piano");
    setup(pno, 2, 0, 84, 70, 35);
    std::vector<int> prev;
    for (const Span& sp : spans) {
        const auto v = voice(sp.chord, prev, 55, 70);
        const bool last = sp.start + sp.length == end;
        // The final chord is held for its whole span, and the loop ends.
        if (last) {
            for (int k : v)
                pno.note(sp.start, sp.length, 2, k, 80);
            break;
        }
        // Chords go on the and of each beat. The ones after beats one and three are louder.
        for (std::uint32_t off = q / 2; off < sp.length; off += q)
            for (int k : v)
                pno.note(sp.start + off, q / 4, 2, k, humanise(off % (2 * q) == q / 2 ? 66 : 58, sp.start + off, k));
    }

    // Strings: a pad from the B part on.
    Track& str = tracks[4];
    str.name("Strings");
    setup(str, 3, 49, 70, 40, 70, 20);
    prev.clear();
    // Sections 2 to 4: the B part, the second A and the tag.
    for (const Span& sp : spans)
        if (sp.section >= 2) {
            const auto v = voice(sp.chord, prev, 52, 67);
            for (int k : v)
                str.note(sp.start, sp.length - 8, 3, k, humanise(52, sp.start, k + 3));
        }

    // Bass: bouncing root, fifth, octave.
    Track& bass = tracks[5];
    bass.name("Bass");
    setup(bass, 4, 33, 104, 64, 15);
    for (const Span& sp : spans) {
        const int root = bassRoot(sp.chord.root);
        if (sp.start + sp.length == end) {
            bass.note(sp.start, sp.length, 4, root, 96);
            break;
        }
        // Root, fifth, octave, fifth on the quarters. The pattern starts again with each span, so
        // a half-bar chord gets only root and fifth.
        const int steps[4] = {0, 7, 12, 7};
        for (std::uint32_t k = 0; k * q < sp.length; ++k)
            bass.note(sp.start + k * q, q - 40, 4, root + steps[k % 4], humanise(k == 0 ? 96 : 82, sp.start + k * q, 41));
    }

    // Glockenspiel: a sparkle where the tune takes a breath.
    Track& gl = tracks[6];
    gl.name("Glockenspiel");
    setup(gl, 5, 9, 80, 90, 60);
    for (std::uint32_t s0 : {2 * bar, a2Start}) {
        // In the eighth bar of each A part, from beat three, the melody rests. Four eighths climb
        // there and get louder.
        const std::uint32_t answer = s0 + 7 * bar + 2 * q;
        const int fig[4] = {79, 84, 88, 91};
        for (int k = 0; k < 4; ++k)
            gl.note(answer + static_cast<std::uint32_t>(k) * q / 2, q / 2, 5, fig[k], 70 + 4 * k);
    }
    gl.note(bStart, q, 5, 84, 76);
    gl.note(end - bar, bar, 5, 96, 74);

    // Pizzicato strings: broken chords in eighths in the B part and the last A.
    Track& piz = tracks[7];
    piz.name("Pizzicato");
    setup(piz, 6, 45, 84, 20, 40);
    prev.clear();
    for (const Span& sp : spans) {
        // Only sections 2 and 3, the B part and the second A.
        if (sp.section < 2 || sp.section > 3)
            continue;
        const auto v = voice(sp.chord, prev, 60, 76);
        const int order[4] = {0, 1, 2, 1};
        for (std::uint32_t k = 0; k * (q / 2) < sp.length; ++k)
            piz.note(sp.start + k * (q / 2), q / 3, 6, v[static_cast<std::size_t>(order[k % 4]) % v.size()],
                     humanise(k % 2 ? 60 : 72, sp.start + k, 71));
    }

    // Drums.
    Track& dr = tracks[8];
    dr.name("Drums");
    setup(dr, Drums, 0, 92, 64, 35);
    for (std::uint32_t b0 = 0; b0 < end; b0 += bar) {
        if (b0 + bar == end) {
            dr.note(b0, q, Drums, gm::Kick, 96);
            dr.note(b0, q, Drums, gm::Crash, 84);
            break;
        }
        const bool inB = b0 >= bStart && b0 < a2Start;
        // Crashes at the first A, the B part and the second A.
        if (b0 == 2 * bar || b0 == bStart || b0 == a2Start)
            dr.note(b0, q, Drums, gm::Crash, 80);
        for (int e = 0; e < 8; ++e) {
            const std::uint32_t at = b0 + static_cast<std::uint32_t>(e) * q / 2;
            // The last eighth of each bar in the B part is an open hi-hat.
            dr.note(at, q / 4, Drums, e == 7 && inB ? gm::OpenHat : gm::ClosedHat, humanise(e % 2 ? 50 : 64, at, 81));
        }
        dr.note(b0, q / 2, Drums, gm::Kick, humanise(94, b0, 82));
        dr.note(b0 + 2 * q, q / 2, Drums, gm::Kick, humanise(86, b0, 83));
        dr.note(b0 + 2 * q + q / 2, q / 2, Drums, gm::Kick, humanise(62, b0, 84));
        // The intro has no snare.
        if (b0 >= 2 * bar) {
            // In the bar before the second A, beat four becomes four sixteenth snares rising from
            // velocity 60 to 78.
            const bool fill = b0 + bar == a2Start;
            dr.note(b0 + q, q / 2, Drums, gm::Snare, humanise(76, b0, 85));
            if (fill) {
                for (int k = 0; k < 4; ++k)
                    dr.note(b0 + 3 * q + static_cast<std::uint32_t>(k) * q / 4, q / 4, Drums, gm::Snare, 60 + 6 * k);
            } else {
                dr.note(b0 + 3 * q, q / 2, Drums, gm::Snare, humanise(80, b0, 86));
            }
            if (inB) {
                dr.note(b0 + q, q / 2, Drums, gm::Tambourine, humanise(62, b0, 87));
                dr.note(b0 + 3 * q, q / 2, Drums, gm::Tambourine, humanise(62, b0, 88));
            }
        }
    }
    return writeSmf(dir + "/102.mid", q, tracks, end);
}

// ---- Piece 103: a little waltz (G major, 3/4) --------------------------------

bool piece103(const std::string& dir)
{
    // 192 ticks per quarter and three quarters to a bar (576 ticks). The form is 4 + 16 + 16 + 16
    // + 8 = 60 bars.
    const std::uint32_t q = 192, s16 = q / 4, bar = 3 * q;
    const std::string intro = "G | D7 | G | D7";
    const std::string a = "G | G | D7 | D7 | D7 | D7 | G | G | G | G7 | C | C | G | D7 | G | G";
    const std::string b = "C | C | G | G | Am | D7 | G | G | C | C | G | Em | Am | D7 | G | D7";
    const std::string coda = "C | G | D7 | G | C | G | D7 | G";
    const std::vector<std::string> form = {intro, a, b, a, coda};
    const auto spans = chart(form, bar);
    const std::uint32_t end = spans.back().start + spans.back().length;

    const std::string melA = "B4:8 D5:4 | G5:8 F#5:2 E5:2 | D5:8 C5:4 | A4:12 | A4:4 C5:4 F#5:4 | E5:8 D5:4 |"
                             "B4:4 D5:4 G5:4 | B4:12 | B4:8 D5:4 | F5:8 E5:2 D5:2 | E5:8 G5:4 | C5:12 |"
                             "B4:4 D5:4 G5:4 | A5:8 F#5:4 | G5:12 | G4:4 r:8";
    const std::string melB = "E5:4 G5:4 E5:4 | C5:12 | D5:4 G5:4 D5:4 | B4:12 | C5:4 E5:4 A5:4 | F#5:8 E5:2 D5:2 |"
                             "D5:8 B4:4 | G4:12 | G5:4 E5:4 C5:4 | E5:8 G5:4 | G5:4 D5:4 B4:4 | E5:8 G5:4 |"
                             "A5:8 G5:2 F#5:2 | E5:4 D5:4 C5:4 | B4:8 A4:4 | A4:4 D5:4 F#5:4";
    const std::string melCoda = "E5:8 D5:4 | D5:8 B4:4 | A4:4 C5:4 F#5:4 | G5:12 | E5:8 C5:4 | B4:8 G4:4 |"
                                "A4:4 D5:4 F#5:4 | G5:12";

    std::vector<Track> tracks(4);
    Track& cond = tracks[0];
    cond.name("Garden Waltz");
    cond.meta(0, 0x02, "Quendo");
    // Three beats with denominator 2^2, a quarter.
    cond.timeSignature(0, 3, 2);
    cond.keySignature(0, 1, false);
    cond.tempo(0, 140);
    // The coda is the last eight bars.
    const std::uint32_t codaStart = end - 8 * bar;
    cond.tempo(codaStart, 136);
    cond.tempo(end - 2 * bar, 124);
    cond.tempo(end - bar, 108);

    // Melody: accordion, a music box for the middle part.
    Track& mel = tracks[1];
    mel.name("Melody");
    setup(mel, 0, 21, 96, 64, 45, 15);
    std::uint32_t t = 4 * bar;
    t = place(mel, 0, t, s16, melody(melA), 84, 0.9);
    // A sixteenth before the B part, the program and volume switch for the middle part. They
    // switch back the same way before the second A.
    mel.program(t - s16, 0, 10);
    mel.control(t - s16, 0, 7, 112);
    t = place(mel, 0, t, s16, melody(melB), 92, 0.95);
    mel.program(t - s16, 0, 21);
    mel.control(t - s16, 0, 7, 96);
    t = place(mel, 0, t, s16, melody(melA), 88, 0.9);
    place(mel, 0, t, s16, melody(melCoda), 86, 0.92);

    // Accompaniment: bass on one (channel 2), chords on two and three (channel 3).
    Track& acc = tracks[2];
    acc.name("Accompaniment");
    // One track carries two channels: 1 for the bass and 2 for the chords.
    setup(acc, 1, 32, 98, 60, 25);
    setup(acc, 2, 24, 84, 74, 40);
    std::vector<int> prev;
    bool alternate = false;
    for (const Span& sp : spans) {
        const int root = bassRoot(sp.chord.root);
        const auto v = voice(sp.chord, prev, 55, 69);
        if (sp.start + sp.length == end) {
            acc.note(sp.start, sp.length, 1, root, 88);
            for (int k : v)
                acc.note(sp.start, sp.length, 2, k, 70);
            break;
        }
        // Successive chords alternate between root and fifth. A fifth above 50 drops an octave, so
        // A (45) gets 40 instead of 52.
        acc.note(sp.start, q + q / 2, 1, alternate ? root + 7 - (root + 7 > 50 ? 12 : 0) : root, humanise(88, sp.start, 31));
        alternate = !alternate;
        // The chords sound on beats two and three, an eighth long each.
        for (int beat = 1; beat < 3; ++beat)
            for (int k : v)
                acc.note(sp.start + static_cast<std::uint32_t>(beat) * q, q / 2, 2, k, humanise(beat == 1 ? 62 : 56, sp.start + beat, k));
    }

    // Percussion: a soft kick on one, hi-hat on two and three, a triangle now and then.
    Track& dr = tracks[3];
    dr.name("Percussion");
    setup(dr, Drums, 0, 80, 64, 45);
    int barNo = 0;
    for (std::uint32_t b0 = 0; b0 < end; b0 += bar, ++barNo) {
        if (b0 + bar == end) {
            dr.note(b0, q, Drums, gm::Kick, 80);
            dr.note(b0, 2 * q, Drums, gm::Triangle, 70);
            break;
        }
        dr.note(b0, q / 2, Drums, gm::Kick, humanise(76, b0, 51));
        dr.note(b0 + q, q / 4, Drums, gm::ClosedHat, humanise(54, b0, 52));
        dr.note(b0 + 2 * q, q / 4, Drums, gm::ClosedHat, humanise(50, b0, 53));
        // From bar 4, after the intro, shaker notes go on the off-beats after beats two and three.
        if (barNo >= 4) {
            dr.note(b0 + q / 2 + q, q / 4, Drums, gm::Shaker, humanise(40, b0, 54));
            dr.note(b0 + q / 2 + 2 * q, q / 4, Drums, gm::Shaker, humanise(40, b0, 55));
        }
        // A triangle every fourth bar after the intro.
        if (barNo % 4 == 0 && barNo >= 4)
            dr.note(b0, q, Drums, gm::Triangle, 58);
    }
    // Writes the file with 192 ticks per quarter as the division.
    return writeSmf(dir + "/103.mid", q, tracks, end);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_music <output folder>\n");
        return 2;
    }
    const std::string dir = argv[1];
    // Pieces are written in order. The first failure stops the rest.
    if (!piece101(dir) || !piece102(dir) || !piece103(dir)) {
        std::fprintf(stderr, "cannot write the music files\n");
        return 1;
    }
    return 0;
}
