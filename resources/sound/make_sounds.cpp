// SPDX-License-Identifier: GPL-3.0-or-later
// Synthesises the game's 22 sound effects as 8-bit PCM wave files.
// Deterministic: the same program always writes the same bytes.
//
//   make_sounds <output folder>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

// Shared by every phase increment and every raised-cosine curve below.
constexpr double Pi = 3.14159265358979323846;

// A small deterministic noise source (xorshift), so that the files never change.
class Noise {
public:
    // A zero seed becomes 1 because xorshift started from state 0 stays at 0 forever and would
    // yield a constant -1.
    explicit Noise(std::uint32_t seed) : m_state(seed ? seed : 1) {}
    double next()
    {
        // Three shift-xor steps, 13, 17 and 5, form one xorshift32 update. Each state depends only
        // on the previous one, so a given seed always replays the same sequence.
        m_state ^= m_state << 13;
        m_state ^= m_state >> 17;
        m_state ^= m_state << 5;
        // Scales the 32-bit state into the range -1 to 1. With a nonzero seed the state never
        // reaches 0, so the lowest value lies just above -1.
        return (m_state / 4294967295.0) * 2.0 - 1.0;
    }

private:
    std::uint32_t m_state;
};

// Band-pass biquad whose centre may move from sample to sample.
class BandPass {
public:
    // Coefficients are recomputed on every call so that the centre can sweep per sample. With b0 =
    // alpha/a0, b1 = 0 and b2 = -alpha/a0, the gain at the centre is 1 for any q.
    double process(double x, double centre, double q, double rate)
    {
        // Clamps the centre to 0.45 of the rate so w stays below pi. At 11025 Hz, for example, a
        // 6000 Hz request becomes 4961.25 Hz.
        const double w = 2 * Pi * std::min(centre, rate * 0.45) / rate;
        const double alpha = std::sin(w) / (2 * q);
        const double a0 = 1 + alpha;
        const double b0 = alpha / a0, b2 = -alpha / a0;
        const double a1 = -2 * std::cos(w) / a0, a2 = (1 - alpha) / a0;
        // Direct form I. Because b1 is zero, m_x1 is only kept so it can become m_x2 on the next
        // call.
        const double y = b0 * x + b2 * m_x2 - a1 * m_y1 - a2 * m_y2;
        m_x2 = m_x1;
        m_x1 = x;
        m_y2 = m_y1;
        m_y1 = y;
        return y;
    }

private:
    // Holds one signal's history, so each separately filtered signal needs its own instance;
    // cardTurn uses bp and bp2 for that reason.
    double m_x1 = 0, m_x2 = 0, m_y1 = 0, m_y2 = 0;
};

struct OnePole {
    double state = 0;
    double lowpass(double x, double cutoff, double rate)
    {
        // The coefficient follows the cutoff. For 5000 Hz at 14000 Hz, exp(-2.244) ≈ 0.106, so a ≈
        // 0.894 and the state covers most of each step.
        const double a = 1 - std::exp(-2 * Pi * cutoff / rate);
        state += a * (x - state);
        return state;
    }
};

// Attack, then exponential decay with time constant tau; zero before start.
double pluck(double t, double attack, double tau)
{
    // Callers pass t minus an onset time, so any time before the onset yields silence.
    if (t < 0)
        return 0;
    // A raised cosine rises from 0 to 1 and meets the decay at exactly 1, so the envelope has no
    // step.
    if (t < attack)
        return 0.5 - 0.5 * std::cos(Pi * t / attack);
    // With tau 0.09, the level is 1/e ≈ 0.37 at 0.09 s after the attack ends. It never reaches
    // zero exactly.
    return std::exp(-(t - attack) / tau);
}

// Attack, sustain level, release at the note's end: a held note.
double held(double t, double length, double attack, double release, double sustain = 1.0, double decay = 0.08)
{
    // Zero outside 0..length, so a caller can loop past the note's end safely.
    if (t < 0 || t > length)
        return 0;
    // After the attack the level falls from 1 toward sustain. With sustain 0.8 and decay 0.08, at
    // 0.08 s past the attack it is 0.8 + 0.2·0.368 ≈ 0.874.
    double e = t < attack ? 0.5 - 0.5 * std::cos(Pi * t / attack)
                          : sustain + (1 - sustain) * std::exp(-(t - attack) / decay);
    const double left = length - t;
    // During the last release seconds, a raised cosine scales the level to 0 at t = length. This
    // can overlap the attack when a note is shorter than attack plus release.
    if (left < release)
        e *= 0.5 - 0.5 * std::cos(Pi * left / release);
    return e;
}

// Equal temperament: MIDI note 69 is 440 Hz and each step multiplies by 2^(1/12), so note 72 gives
// about 523.25 Hz.
double noteHz(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

// One output file. main sizes and zeroes both buffers to frames(), make mixes into them, and
// finish normalises and converts the result.
struct Sound {
    int id;
    int rate;
    int channels;
    double seconds;
    double level; // peak level of the finished sound, 1 = full scale
    // Receives the Sound itself so generators can read its rate. Mono generators ignore the right
    // buffer.
    std::function<void(Sound&, std::vector<double>& left, std::vector<double>& right)> make;
    // The length is rounded: 0.07 s at 11025 Hz is 771.75, which gives 772 frames.
    std::size_t frames() const { return static_cast<std::size_t>(std::lround(seconds * rate)); }
};

// A tone whose partials stay below the Nyquist limit of the sound's rate.
struct Partial {
    // ratio multiplies the note frequency; amp is the partial's weight in the sum.
    double ratio;
    double amp;
    double tau; // own decay, 0 = follows the note
};

// Adds into out instead of overwriting, so several calls mix together. It runs from start to the
// end of the buffer, so the envelope itself must bring the note to silence.
void addTone(std::vector<double>& out, int rate, double start, double hz, const std::vector<Partial>& partials,
             const std::function<double(double)>& envelope, double gain, double vibratoHz = 0, double vibratoDepth = 0)
{
    // Each partial has its own phase accumulator, so vibrato changes integrate without jumps.
    std::vector<double> phase(partials.size(), 0.0);
    // start·rate is truncated: 0.002 s at 11025 Hz is 22.05, so the note begins at sample 22. A
    // negative start is clamped to 0.
    const std::size_t first = static_cast<std::size_t>(std::max(0.0, start * rate));
    for (std::size_t i = first; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / rate - start;
        const double e = envelope(t);
        // Vibrato depth ramps in over the first 0.15 s, so the attack stays on pitch.
        const double vib = vibratoDepth > 0 ? 1 + vibratoDepth * std::sin(2 * Pi * vibratoHz * t) * std::min(1.0, t / 0.15) : 1.0;
        double s = 0;
        for (std::size_t k = 0; k < partials.size(); ++k) {
            const double f = hz * partials[k].ratio * vib;
            // The phase advances even for skipped partials, so a partial that vibrato pushes back
            // below the limit resumes where it would have been.
            phase[k] += 2 * Pi * f / rate;
            // Partials at or above 0.45 of the rate are dropped. For example, Marimba's 9.2 ratio
            // on note 88 (1318.5 Hz) is about 12130 Hz, which is above 9922.5 at 22050 Hz.
            if (f >= rate * 0.45)
                continue;
            // A partial's own decay counts from the note onset and multiplies the shared envelope.
            const double pe = partials[k].tau > 0 ? std::exp(-t / partials[k].tau) : 1.0;
            s += partials[k].amp * pe * std::sin(phase[k]);
        }
        out[i] += gain * e * s;
    }
}

// A brass-like note: harmonic partials whose brightness opens during the attack.
void addBrass(std::vector<double>& out, int rate, double start, double length, double hz, double gain)
{
    double phase = 0;
    // Unlike addTone, start is not clamped here; every caller passes a positive start.
    const std::size_t first = static_cast<std::size_t>(start * rate);
    for (std::size_t i = first; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / rate - start;
        // held is zero past length, so the loop stops at the note end instead of running to the
        // end of the buffer.
        if (t > length)
            break;
        const double e = held(t, length, 0.018, 0.045, 0.78, 0.09);
        // Adds 0.4% vibrato at 5.5 Hz, ramped in between 0.18 and 0.33 s, so notes of 0.18 s or
        // less get none.
        const double vib = 1 + 0.004 * std::sin(2 * Pi * 5.5 * t) * std::clamp((t - 0.18) / 0.15, 0.0, 1.0);
        phase += 2 * Pi * hz * vib / rate;
        // bright opens from 500 to 2800 Hz over the first 50 ms. While it is low, exp(-f/bright)
        // mutes the upper harmonics more.
        const double bright = 500 + 2300 * std::min(1.0, t / 0.05);
        double s = 0;
        // Harmonics stop at the first one at or above 0.44 of the rate. For note 79 (784 Hz) at
        // 8000 Hz, the limit is 3520, so only harmonics 1 to 4 sound.
        for (int k = 1; k < 24; ++k) {
            const double f = hz * k;
            if (f >= rate * 0.44)
                break;
            // sin(k·phase) keeps every harmonic locked to the fundamental's vibrato. The k^-1.1
            // factor sets the basic slope.
            s += std::pow(k, -1.1) * std::exp(-f / bright) * std::sin(k * phase);
        }
        out[i] += gain * e * s;
    }
}

// In each table the first entry is the fundamental with no own decay. The other partials fade
// faster, each by its own tau.
const std::vector<Partial> Bell = {{1, 1, 0}, {2, 0.35, 0.12}, {3, 0.12, 0.06}, {2.76, 0.08, 0.05}};
const std::vector<Partial> Vibes = {{1, 1, 0}, {4, 0.22, 0.04}, {10, 0.05, 0.015}};
const std::vector<Partial> Marimba = {{1, 1, 0}, {3.9, 0.3, 0.025}, {9.2, 0.08, 0.008}};
const std::vector<Partial> Chime = {{1, 1, 0}, {2.0, 0.4, 0.25}, {2.76, 0.25, 0.12}, {5.4, 0.1, 0.05}};

// A card taken and laid down: a papery band of noise with a soft thump below it.
void cardTurn(Sound& s, std::vector<double>& out, double band, double thumpHz, double secondAt, std::uint32_t seed)
{
    Noise n(seed);
    BandPass bp, bp2;
    const int rate = s.rate;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        // Two flicks: the take at t = 0 and a weaker lay-down at secondAt.
        const double flick = pluck(t, 0.0015, 0.011) + 0.55 * pluck(t - secondAt, 0.001, 0.008);
        // The band centre starts 15% high and settles within a few tens of milliseconds.
        const double paper = bp.process(n.next(), band * (1 + 0.15 * std::exp(-t / 0.01)), 1.3, rate);
        // A second draw from the same generator gives the rustle different samples. Changing the
        // order of next() calls changes the output bytes.
        const double rustle = bp2.process(n.next(), band * 0.55, 2.0, rate) * pluck(t, 0.004, 0.02);
        // The thump pitch starts 1.6 times higher and falls with a 6 ms time constant, so 165 Hz
        // begins near 264 Hz.
        const double f = thumpHz * (1 + 0.6 * std::exp(-t / 0.006));
        const double thump = std::sin(2 * Pi * f * t) * pluck(t - 0.0005, 0.001, 0.014);
        out[i] += 1.6 * paper * flick + 0.7 * rustle + 0.45 * thump;
    }
}

std::vector<Sound> sounds()
{
    using V = std::vector<double>;
    // Each generator mixes into buffers that main has already sized and zeroed.
    return {
        {101, 11025, 1, 0.07, 0.80, [](Sound& s, V& l, V&) { cardTurn(s, l, 2300, 165, 0.026, 101); }},
        {102, 11025, 1, 0.06, 0.80, [](Sound& s, V& l, V&) { cardTurn(s, l, 3000, 205, 0.020, 102); }},
        {103, 22050, 1, 0.04, 0.55,
         [](Sound& s, V& l, V&) {
             addTone(l, s.rate, 0.0005, 1500, {{1, 1, 0}, {2.1, 0.3, 0.003}}, [](double t) { return pluck(t, 0.0007, 0.006); }, 1.0);
             Noise n(103);
             BandPass bp;
             // A 4 kHz noise burst that dies within a few milliseconds, laid over the tone as a
             // click.
             for (std::size_t i = 0; i < l.size(); ++i) {
                 const double t = static_cast<double>(i) / s.rate;
                 l[i] += 0.35 * bp.process(n.next(), 4000, 1.0, s.rate) * pluck(t, 0.0004, 0.0015);
             }
         }},
        {104, 22050, 1, 0.27, 0.75,
         [](Sound& s, V& l, V&) {
             // An open fifth, neither major nor minor: nobody won.
             addTone(l, s.rate, 0.002, noteHz(69), Vibes, [](double t) { return pluck(t, 0.003, 0.09); }, 1.0);
             addTone(l, s.rate, 0.120, noteHz(76), Vibes, [](double t) { return pluck(t, 0.003, 0.07); }, 1.0);
         }},
        {105, 22050, 1, 0.26, 0.55,
         [](Sound& s, V& l, V&) {
             // Odd harmonics only, for a soft hollow tone.
             const std::vector<Partial> soft = {{1, 1, 0}, {3, 0.11, 0}, {5, 0.04, 0}};
             addTone(l, s.rate, 0.002, noteHz(63), soft, [](double t) { return held(t, 0.105, 0.005, 0.02, 0.8); }, 1.0);
             // The second note also tilts down 30% over 0.15 s and carries a 6 Hz, 1% vibrato.
             addTone(l, s.rate, 0.110, noteHz(58), soft, [](double t) { return held(t, 0.145, 0.005, 0.05, 0.7) * (1 - 0.3 * t / 0.15); },
                     1.0, 6, 0.01);
         }},
        {106, 11025, 1, 0.71, 0.55,
         [](Sound& s, V& l, V&) {
             // Three sagging notes of a muted horn, the last one with a wobble.
             const std::array<double, 3> starts = {0.0, 0.2, 0.4};
             const std::array<double, 3> lengths = {0.18, 0.18, 0.30};
             const std::array<int, 3> notes = {55, 54, 53};
             for (int n = 0; n < 3; ++n) {
                 // The phase restarts at zero for each note, so every note begins at a zero
                 // crossing.
                 double phase = 0;
                 const double hz = noteHz(notes[n]);
                 for (std::size_t i = static_cast<std::size_t>(starts[n] * s.rate); i < l.size(); ++i) {
                     const double t = static_cast<double>(i) / s.rate - starts[n];
                     if (t > lengths[n])
                         break;
                     const double e = held(t, lengths[n], 0.012, 0.05, 0.85);
                     // Only the last note wobbles 2% at 7 Hz while its pitch sags 4% per second.
                     const double wobble = n == 2 ? 1 + 0.02 * std::sin(2 * Pi * 7 * t) - 0.04 * t : 1.0;
                     phase += 2 * Pi * hz * wobble / s.rate;
                     // The cutoff rises from 350 to 1450 Hz at mid-note and falls back, so each
                     // note brightens and then darkens.
                     const double cutoff = 350 + 1100 * std::sin(Pi * std::min(1.0, t / lengths[n]));
                     double v = 0;
                     // For note 55 (196 Hz) at 11025 Hz, the limit is 4851, so harmonics 1 to 24
                     // are summed.
                     for (int k = 1; k < 30 && hz * k < s.rate * 0.44; ++k)
                         v += std::exp(-hz * k / cutoff) / k * std::sin(k * phase);
                     l[i] += e * v;
                 }
             }
         }},
        {107, 14000, 1, 0.13, 0.75,
         [](Sound& s, V& l, V&) {
             // Cards slid over each other: three quick rubs.
             Noise n(107);
             BandPass bp;
             OnePole lp;
             const std::array<double, 3> at = {0.0, 0.038, 0.079};
             const std::array<double, 3> amp = {1.0, 0.8, 0.9};
             for (std::size_t i = 0; i < l.size(); ++i) {
                 const double t = static_cast<double>(i) / s.rate;
                 double e = 0;
                 for (int k = 0; k < 3; ++k)
                     e += amp[k] * pluck(t - at[k], 0.004, 0.011);
                 // The noise centre slides from 3200 down to 2400 Hz across the sound.
                 const double x = bp.process(n.next(), 3200 - 800 * (t / 0.13), 0.9, s.rate);
                 // The 5 kHz lowpass at a 14000 Hz rate softens the top of the noise. The fixed
                 // 2.0 gain is undone later by normalisation.
                 l[i] += e * lp.lowpass(x, 5000, s.rate) * 2.0;
             }
         }},
        {108, 22050, 2, 0.15, 0.75,
         [](Sound& s, V& l, V& r) {
             // A riffle: thirty cards flicking past from left to right, fast in the middle.
             Noise n(108);
             BandPass bp;
             const int cards = 30;
             std::vector<double> at(cards);
             for (int k = 0; k < cards; ++k) {
                 const double u = static_cast<double>(k) / (cards - 1);
                 // The slope of u + 0.5·sin(2πu)/(2π) is 1.5 at the ends and 0.5 in the middle, so
                 // onsets bunch mid-riffle. They run from 0.004 to 0.134 s.
                 at[k] = 0.004 + 0.13 * (u + 0.5 * std::sin(2 * Pi * u) / (2 * Pi));
             }
             for (std::size_t i = 0; i < l.size(); ++i) {
                 const double t = static_cast<double>(i) / s.rate;
                 const double x = bp.process(n.next(), 4200, 1.4, s.rate);
                 double left = 0, right = 0;
                 for (int k = 0; k < cards; ++k) {
                     // (k·7)%4 cycles 0, 3, 2, 1, giving weights 0.75, 1.0, 0.917 and 0.833 so the
                     // cards are uneven.
                     const double e = pluck(t - at[k], 0.0006, 0.0028) * (0.75 + 0.25 * ((k * 7) % 4) / 3.0);
                     // Cards whose onset has not come yet give zero and are skipped.
                     if (e == 0)
                         continue;
                     // Pan goes from 0 (left only) to π/2 (right only). The cos/sin pair keeps
                     // power constant.
                     const double pan = static_cast<double>(k) / (cards - 1) * Pi / 2;
                     left += e * std::cos(pan);
                     right += e * std::sin(pan);
                 }
                 // A faint held bed under the flicks, equal in both channels.
                 const double bed = 0.12 * held(t, 0.145, 0.01, 0.02);
                 // The same noise sample drives both channels, so only the envelopes differ
                 // between them.
                 l[i] += 1.8 * x * (left + bed);
                 r[i] += 1.8 * x * (right + bed);
             }
         }},
        {109, 11025, 1, 0.45, 0.85,
         [](Sound& s, V& l, V&) {
             const std::array<int, 4> notes = {72, 76, 79, 84};
             // An arpeggio with onsets every 65 ms. The top note rings longer and at full gain.
             for (int k = 0; k < 4; ++k)
                 addTone(l, s.rate, 0.002 + 0.065 * k, noteHz(notes[k]), Bell,
                         [k](double t) { return pluck(t, 0.003, k == 3 ? 0.16 : 0.09); }, k == 3 ? 1.0 : 0.8);
             addTone(l, s.rate, 0.197, noteHz(91), {{1, 1, 0}}, [](double t) { return pluck(t, 0.004, 0.07); }, 0.25);
         }},
        {110, 11025, 1, 0.38, 0.85,
         [](Sound& s, V& l, V&) {
             addTone(l, s.rate, 0.002, noteHz(79), Bell, [](double t) { return pluck(t, 0.003, 0.10); }, 0.85);
             addTone(l, s.rate, 0.100, noteHz(84), Bell, [](double t) { return pluck(t, 0.003, 0.14); }, 1.0);
         }},
        {111, 11025, 1, 0.16, 0.80,
         [](Sound& s, V& l, V&) {
             // A bubble popping: a quick downward sweep with a tiny crack at the start.
             double phase = 0;
             Noise n(111);
             for (std::size_t i = 0; i < l.size(); ++i) {
                 const double t = static_cast<double>(i) / s.rate;
                 // Sweeps from 1210 Hz down toward 260 Hz with a 12 ms time constant. The phase is
                 // accumulated, so the sweep stays continuous.
                 const double f = 260 + 950 * std::exp(-t / 0.012);
                 phase += 2 * Pi * f / s.rate;
                 l[i] += std::sin(phase) * pluck(t, 0.0008, 0.032) + 0.25 * n.next() * pluck(t, 0.0003, 0.0012);
             }
         }},
        {112, 11025, 1, 0.46, 0.75,
         [](Sound& s, V& l, V&) {
             // Air moving past: band-passed noise that sweeps up and down and swells.
             Noise n(112);
             BandPass bp1, bp2;
             for (std::size_t i = 0; i < l.size(); ++i) {
                 const double t = static_cast<double>(i) / s.rate;
                 const double u = t / 0.46;
                 // u runs from 0 to 1. The centre goes 450 → 2750 → 450 Hz, and the 0.8 power
                 // moves the peak earlier, to u ≈ 0.42.
                 const double centre = 450 + 2300 * std::sin(Pi * std::pow(u, 0.8));
                 // The swell is zero at both ends and peaks mid-sound.
                 const double e = std::pow(std::sin(Pi * std::min(1.0, u)), 1.6);
                 const double x = n.next();
                 // One noise sample feeds both filters, the second an octave lower at half weight.
                 l[i] += e * (bp1.process(x, centre, 2.2, s.rate) + 0.5 * bp2.process(x, centre * 0.5, 1.5, s.rate));
             }
         }},
        {113, 8000, 1, 1.10, 0.85,
         [](Sound& s, V& l, V&) {
             addBrass(l, s.rate, 0.002, 0.12, noteHz(67), 0.8);
             addBrass(l, s.rate, 0.140, 0.12, noteHz(72), 0.8);
             addBrass(l, s.rate, 0.280, 0.12, noteHz(76), 0.8);
             // The final chord stacks three notes with the same start and length, the top one
             // loudest.
             addBrass(l, s.rate, 0.420, 0.675, noteHz(79), 0.9);
             addBrass(l, s.rate, 0.420, 0.675, noteHz(76), 0.5);
             addBrass(l, s.rate, 0.420, 0.675, noteHz(72), 0.5);
         }},
        {114, 8000, 1, 0.88, 0.85,
         [](Sound& s, V& l, V&) {
             // Three short repeated notes 0.1 s apart before the chord.
             for (int k = 0; k < 3; ++k)
                 addBrass(l, s.rate, 0.002 + 0.1 * k, 0.08, noteHz(74), 0.8);
             addBrass(l, s.rate, 0.320, 0.555, noteHz(79), 0.9);
             addBrass(l, s.rate, 0.320, 0.555, noteHz(74), 0.5);
             addBrass(l, s.rate, 0.320, 0.555, noteHz(71), 0.5);
         }},
        {115, 8000, 1, 0.83, 0.85,
         [](Sound& s, V& l, V&) {
             addBrass(l, s.rate, 0.002, 0.15, noteHz(72), 0.8);
             addBrass(l, s.rate, 0.170, 0.15, noteHz(79), 0.8);
             // The chord's top note leads at 0.8, the inner notes at 0.45.
             addBrass(l, s.rate, 0.340, 0.485, noteHz(84), 0.8);
             addBrass(l, s.rate, 0.340, 0.485, noteHz(79), 0.45);
             addBrass(l, s.rate, 0.340, 0.485, noteHz(76), 0.45);
             addBrass(l, s.rate, 0.340, 0.485, noteHz(72), 0.45);
         }},
        {116, 11025, 1, 0.04, 0.50,
         [](Sound& s, V& l, V&) {
             addTone(l, s.rate, 0.0005, 760, {{1, 1, 0}, {2.3, 0.2, 0.002}}, [](double t) { return pluck(t, 0.0006, 0.0055); }, 1.0);
         }},
        {117, 7500, 1, 0.66, 0.65,
         [](Sound& s, V& l, V&) {
             // A spring that runs out of bounce.
             double phase = 0;
             for (std::size_t i = 0; i < l.size(); ++i) {
                 const double t = static_cast<double>(i) / s.rate;
                 // Pitch decays from 420 Hz; after 0.5 s it is 420·e^-0.75 ≈ 198 Hz. A 9 Hz wobble
                 // ramps in over 0.2 s.
                 const double f = 420 * std::exp(-t * 1.5) * (1 + 0.05 * std::sin(2 * Pi * 9 * t) * std::min(1.0, t / 0.2));
                 phase += 2 * Pi * f / s.rate;
                 // A length of 0.655 falls just inside the 0.66 s buffer, so the release finishes
                 // before the end.
                 const double e = held(t, 0.655, 0.006, 0.12, 0.55, 0.15);
                 l[i] += e * (std::sin(phase) + 0.3 * std::sin(2 * phase) + 0.1 * std::sin(3 * phase));
             }
         }},
        {118, 7500, 1, 0.51, 0.85,
         [](Sound& s, V& l, V&) {
             // Ta-da: a pick-up note and a bright major chord.
             addBrass(l, s.rate, 0.002, 0.09, noteHz(67), 0.8);
             // The top of the chord is louder than the other two notes.
             for (int n : {72, 76, 79})
                 addBrass(l, s.rate, 0.110, 0.395, noteHz(n), n == 79 ? 0.7 : 0.5);
         }},
        {119, 22050, 1, 0.24, 0.80,
         [](Sound& s, V& l, V&) {
             const std::array<int, 5> notes = {84, 88, 91, 96, 100};
             // Gain rises from 0.7 to 1.0 over the five notes, and the last note rings longest.
             for (int k = 0; k < 5; ++k)
                 addTone(l, s.rate, 0.002 + 0.032 * k, noteHz(notes[k]), {{1, 1, 0}, {2, 0.2, 0.03}},
                         [k](double t) { return pluck(t, 0.002, k == 4 ? 0.06 : 0.035); }, 0.7 + 0.075 * k);
         }},
        {120, 22050, 1, 0.21, 0.80,
         [](Sound& s, V& l, V&) {
             // A bright "pling" that slides up a sixth and rings.
             double phase = 0, phase2 = 0;
             for (std::size_t i = 0; i < l.size(); ++i) {
                 const double t = static_cast<double>(i) / s.rate;
                 // The pitch glides from note 76 toward note 84. After 0.045 s, three time
                 // constants, it has covered 95% of the way.
                 const double f = noteHz(76) + (noteHz(84) - noteHz(76)) * (1 - std::exp(-t / 0.015));
                 phase += 2 * Pi * f / s.rate;
                 // The second harmonic has its own phase accumulator and fades with a 40 ms time
                 // constant.
                 phase2 += 2 * Pi * 2 * f / s.rate;
                 l[i] += pluck(t, 0.003, 0.06) * (std::sin(phase) + 0.25 * std::exp(-t / 0.04) * std::sin(phase2));
             }
         }},
        {121, 22050, 1, 0.20, 0.80,
         [](Sound& s, V& l, V&) {
             addTone(l, s.rate, 0.002, noteHz(81), Marimba, [](double t) { return pluck(t, 0.002, 0.05); }, 0.85);
             addTone(l, s.rate, 0.070, noteHz(88), Marimba, [](double t) { return pluck(t, 0.002, 0.06); }, 1.0);
         }},
        {122, 22050, 1, 0.33, 0.80,
         [](Sound& s, V& l, V&) {
             const std::array<int, 3> notes = {84, 88, 91};
             for (int k = 0; k < 3; ++k)
                 addTone(l, s.rate, 0.002 + 0.03 * k, noteHz(notes[k]), Chime,
                         [](double t) { return pluck(t, 0.003, 0.11) * (1 + 0.25 * std::sin(2 * Pi * 12 * t)) / 1.25; }, 0.8);
         }},
        {123, 22050, 1, 0.035, 0.45,
         [](Sound& s, V& l, V&) {
             // The switch's frame steps on: a soft wooden tick, quieter than a card.
             addTone(l, s.rate, 0.0005, 1250, {{1, 1, 0}, {2.7, 0.25, 0.002}}, [](double t) { return pluck(t, 0.0008, 0.012); }, 1.0);
         }},
    };
}

// Soft edges, the peak set to the sound's level, then unsigned 8-bit samples.
std::vector<std::uint8_t> finish(const Sound& s, std::vector<double>& left, std::vector<double>& right)
{
    const std::size_t n = s.frames();
    // Sounds shorter than 0.1 s get a 4 ms fade-out; longer ones get 8 ms.
    const double fadeIn = 0.001, fadeOut = s.seconds < 0.1 ? 0.004 : 0.008;
    // The tiny floor avoids dividing by zero; a silent sound still comes out as 128s.
    double peak = 1e-9;
    for (int c = 0; c < s.channels; ++c) {
        auto& ch = c == 0 ? left : right;
        for (std::size_t i = 0; i < n; ++i) {
            const double t = static_cast<double>(i) / s.rate;
            // toEnd is 0 on the last frame, so the final sample is always multiplied to zero.
            const double toEnd = static_cast<double>(n - 1 - i) / s.rate;
            if (t < fadeIn)
                ch[i] *= 0.5 - 0.5 * std::cos(Pi * t / fadeIn);
            if (toEnd < fadeOut)
                ch[i] *= 0.5 - 0.5 * std::cos(Pi * toEnd / fadeOut);
            // One peak is shared by both channels, so normalising keeps the stereo balance.
            peak = std::max(peak, std::abs(ch[i]));
        }
    }
    std::vector<std::uint8_t> bytes;
    bytes.reserve(n * s.channels);
    for (std::size_t i = 0; i < n; ++i)
        for (int c = 0; c < s.channels; ++c) {
            // The loudest sample maps to level. With level 0.8, it becomes 128 + 127·0.8 = 229.6,
            // stored as 230.
            const double v = (c == 0 ? left : right)[i] / peak * s.level;
            // Samples are interleaved left then right. The clamp to 1..255 keeps the range
            // symmetric around 128.
            bytes.push_back(static_cast<std::uint8_t>(std::clamp<long>(std::lround(128 + 127 * v), 1, 255)));
        }
    return bytes;
}

// Little-endian, as RIFF requires.
void put32(std::vector<std::uint8_t>& b, std::uint32_t v)
{
    for (int k = 0; k < 4; ++k)
        b.push_back(static_cast<std::uint8_t>(v >> (8 * k)));
}
void put16(std::vector<std::uint8_t>& b, std::uint16_t v)
{
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}

std::vector<std::uint8_t> riff(const Sound& s, const std::vector<std::uint8_t>& samples)
{
    const std::uint32_t data = static_cast<std::uint32_t>(samples.size());
    // RIFF chunks are word-aligned, so an odd data size needs one pad byte after the data.
    const std::uint32_t pad = data & 1;
    std::vector<std::uint8_t> b{'R', 'I', 'F', 'F'};
    // The RIFF size counts "WAVE" (4), the fmt header (8) and body (16), the data header (8), the
    // data and any pad.
    put32(b, 4 + 8 + 16 + 8 + data + pad);
    b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    put32(b, 16);
    put16(b, 1); // PCM
    put16(b, static_cast<std::uint16_t>(s.channels));
    put32(b, static_cast<std::uint32_t>(s.rate));
    // Byte rate: one byte per sample, times channels, times rate.
    put32(b, static_cast<std::uint32_t>(s.rate * s.channels));
    // Block align: bytes per frame, equal to channels at 8 bits.
    put16(b, static_cast<std::uint16_t>(s.channels));
    put16(b, 8);
    b.insert(b.end(), {'d', 'a', 't', 'a'});
    put32(b, data);
    b.insert(b.end(), samples.begin(), samples.end());
    if (pad)
        b.push_back(128);
    return b;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_sounds <output folder>\n");
        return 2;
    }
    // s is a copy, and make receives a reference to that copy.
    for (Sound s : sounds()) {
        // right is allocated even for mono sounds; finish reads it only when channels is 2.
        std::vector<double> left(s.frames(), 0.0), right(s.frames(), 0.0);
        s.make(s, left, right);
        const auto bytes = riff(s, finish(s, left, right));
        // Files are named by id, for example 101.wav in the given folder.
        const std::string path = std::string(argv[1]) + "/" + std::to_string(s.id) + ".wav";
        std::ofstream f(path, std::ios::binary);
        f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // An open or write failure leaves the stream failed. The run then stops with status 1, and
        // files already written stay.
        if (!f) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
