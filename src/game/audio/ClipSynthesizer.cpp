/*
 * Computes the samples of the game's sounds from formulas. Synthesize picks a recipe by sound
 * name, seeds a private generator from name and variant, lets the recipe write into a zeroed
 * buffer and passes the result to Finish, which treats the ends and sets the peak. The same name,
 * variant, length and loop flag therefore give the same samples. FillAll does this for registered
 * clips that have none yet. Recipes share one Synth, and the order of their random draws is part
 * of the sound: adding or moving a draw changes what follows it.
 */
#include "game/audio/ClipSynthesizer.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/DataAsset.h"
#include "game/audio/Sound.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <tuple>

namespace Audio {
namespace {

constexpr double Pi = 3.14159265358979323846;
constexpr double TwoPi = 2 * Pi;
// A double, so that a sample index divided by it gives seconds and not a truncated integer.
constexpr double Rate = ClipSynthesizer::SampleRate;
// Longer clips stay without samples (silent) rather than take hundreds of megabytes.
constexpr double MaxSeconds = 300;
// The synthesiser's own seed: the game's shared generator is never touched.
constexpr uint64_t BaseSeed = 0x51a7'e5c0'ffee'1234ull;

// Hashes the name into the seed; the multiplication wraps at 64 bits. The cast to uint8_t gives
// the same hash whether char is signed or not.
uint64_t Fnv1a(std::string_view text) {
    uint64_t h = 1469598103934665603ull;
    for (char c : text) {
        h ^= uint8_t(c);
        h *= 1099511628211ull;
    }
    return h;
}

// A straight ramp from 0 to 1: with 0.004 seconds, a time of 0.001 gives 0.25. A length of 0 gives
// 1 at once, without a division.
double Attack(double t, double seconds) { return t >= seconds ? 1.0 : t / seconds; }
// Rises from 0 to 1 with a flat slope at both ends, so fades have no corner; 0.25 gives 0.15625.
// The clamp lets callers pass times before the start or after the end of a fade.
double SmoothStep(double u) {
    u = std::clamp(u, 0.0, 1.0);
    return u * u * (3 - 2 * u);
}
// Note 69 is 440 Hz and twelve notes double the frequency, so 81 is 880 Hz.
double MidiToHz(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

// A sine by rotation: a few multiplies a sample instead of a sin() call.
class Sine {
public:
    // Keeps a point on the unit circle and turns it by a fixed angle each sample. With phase 0 the
    // first value is 0, so the tone starts without a jump.
    explicit Sine(double hz, double phase = 0)
        : _c(std::cos(phase)), _s(std::sin(phase)), _wc(std::cos(TwoPi * hz / Rate)), _ws(std::sin(TwoPi * hz / Rate)) {}
    float Next() {
        float out = float(_s);
        // Held in a local because the next line still needs the old cosine.
        double c = _c * _wc - _s * _ws;
        _s = _s * _wc + _c * _ws;
        _c = c;
        if (++_steps == 2048) {  // keep the radius at 1 over long notes
            double r = 1 / std::sqrt(_c * _c + _s * _s);
            _c *= r;
            _s *= r;
            _steps = 0;
        }
        return out;
    }

private:
    double _c, _s, _wc, _ws;
    int _steps = 0;
};

// Two-pole state-variable filter in the trapezoidal form: stable at any cutoff, and cheap
// to retune every sample for sweeps.
struct Svf {
    // A1 to A3 and K come from Tune and hold the response; S1 and S2 carry the signal from one
    // sample to the next.
    double A1 = 0, A2 = 0, A3 = 0, K = 1;
    double S1 = 0, S2 = 0;
    float Low = 0, Band = 0, High = 0;
    // Leaves S1 and S2 alone, so a sweep can retune in mid-sound. The cutoff stops at 0.45 of the
    // rate because the tangent runs off to infinity at half of it, and the floor on q keeps the
    // division finite.
    void Tune(double cutoff, double q) {
        double g = std::tan(Pi * std::clamp(cutoff, 10.0, Rate * 0.45) / Rate);
        K = 1 / std::max(q, 0.3);
        A1 = 1 / (1 + g * (g + K));
        A2 = g * A1;
        A3 = g * A2;
    }
    // One step gives all three outputs for the same sample; callers step once and read the one
    // they want. At the cutoff Band passes a steady tone q times as strong, so 2.5 makes it ring.
    void Step(float x) {
        double v3 = x - S2;
        double v1 = A1 * S1 + A2 * v3;
        double v2 = S2 + A2 * S1 + A3 * v3;
        S1 = 2 * v1 - S1;
        S2 = 2 * v2 - S2;
        Low = float(v2);
        Band = float(v1);
        High = float(x - K * v1 - v2);
    }
};

// A low-pass that moves Y a fixed share A of the way to the input. Until Tune is called A is 1 and
// the input passes unchanged; for a positive cutoff the share stays between 0 and 1, so Y cannot
// overshoot.
struct OnePole {
    float A = 1, Y = 0;
    void Tune(double cutoff) { A = float(1 - std::exp(-TwoPi * cutoff / Rate)); }
    float Step(float x) { return Y += A * (x - Y); }
};

// One clip being made. On a loop, events running past the end come round to the start and
// filters run over the buffer twice, so the last sample leads into the first.
struct Synth {
    // Sized to the clip and zeroed before the recipe runs. Seconds, Fit and the wrap in Add all
    // depend on its length, so a recipe has to keep it.
    std::vector<float> Out;
    Engine::Random Rng;
    size_t Variant = 0;
    bool Loop = false;

    size_t Size() const { return Out.size(); }
    double Seconds() const { return double(Out.size()) / Rate; }
    float Noise() { return Rng.Value() * 2 - 1; }
    float Draw(float lo, float hi) { return Rng.Range(lo, hi); }
    // A frequency moved to a whole number of cycles over a loop, so it repeats exactly.
    double Fit(double hz) const {
        // Over 2 seconds, 47.3 Hz makes 94.6 cycles; rounded to 95 this gives 47.5 Hz. At least
        // one cycle is kept, so a slow wobble never becomes 0 Hz.
        if (!Loop) return hz;
        double cycles = std::max(1.0, std::round(hz * Seconds()));
        return cycles / Seconds();
    }
    // On a loop of 1000 samples, index 1003 lands on 3; on a one-shot it is dropped.
    void Add(size_t index, float v) {
        if (index < Out.size())
            Out[index] += v;
        else if (Loop)
            Out[index % Out.size()] += v;
    }
    // Runs `filter(x) -> y` over the samples in place; twice round on a loop.
    template <typename Filter>
    void FilterAll(std::vector<float>& x, Filter&& filter) const {
        // The first round throws its results away and leaves the buffer as it was; it only brings
        // the filter to the state it has at the end. The filter therefore has to keep its state
        // between calls, as the lambdas do by reference.
        if (Loop)
            for (float v : x) filter(v);
        for (float& v : x) v = filter(v);
    }
    std::vector<float> NoiseBuffer() {
        std::vector<float> n(Out.size());
        for (float& v : n) v = Noise();
        return n;
    }
};

// A tone of a few harmonics with an exponential decay, added at `start` seconds.
// amps[k] is the level of harmonic k + 1; the upper ones die away sooner.
void AddPluck(Synth& s, double start, double hz, double seconds, double tau, float level,
              std::initializer_list<float> amps, double release = 0.08) {
    constexpr size_t MaxPartials = 6;
    size_t first = size_t(std::max(0.0, start) * Rate);
    // Five release times after the held part the release alone is down to about 0.7 percent, so
    // the cut is hardly heard. A 0.6 second note with the default release takes 1 second.
    size_t count = size_t((seconds + release * 5) * Rate);
    // A one-shot is trimmed to the room left, down to nothing for a start past the end. A loop
    // runs the full count and lets Add wrap the tail.
    if (!s.Loop) count = first < s.Size() ? std::min(count, s.Size() - first) : 0;
    std::array<Sine, MaxPartials> partials{Sine(hz),     Sine(hz * 2), Sine(hz * 3),
                                           Sine(hz * 4), Sine(hz * 5), Sine(hz * 6)};
    std::array<float, MaxPartials> gains{}, fall{};
    size_t used = 0;
    for (float a : amps) {
        if (used == MaxPartials || hz * double(used + 1) >= Rate * 0.4) break;  // keep off the top of the band
        gains[used] = a;
        // An extra decay on top of the shared one. The first harmonic gets a factor of 1, so none;
        // the third fades with a time constant of 0.3 tau.
        fall[used] = float(std::exp(-double(used) / (tau * 0.6 * Rate)));
        ++used;
    }
    // Decays by recurrence: one multiply a sample instead of an exp().
    const double decay = std::exp(-1 / (tau * Rate)), fade = std::exp(-1 / (release * Rate));
    // A 4 millisecond rise hides the click of a sudden start; at least one sample keeps the
    // division below valid.
    const size_t attack = std::max<size_t>(1, size_t(0.004 * Rate)), hold = size_t(seconds * Rate);
    double env = 1;
    for (size_t j = 0; j < count; ++j) {
        float v = 0;
        for (size_t k = 0; k < used; ++k) {
            v += gains[k] * partials[k].Next();
            gains[k] *= fall[k];
        }
        double shaped = env * (j < attack ? double(j) / attack : 1.0);
        s.Add(first + j, v * float(shaped) * level);
        // After the hold both factors apply, so the note dies faster without a step in level.
        env *= j < hold ? decay : decay * fade;
    }
}

// ---- recipes ----------------------------------------------------------------------------

void Chop(Synth& s) {
    // One draw scales the resonance, knock and thunk together, so variants differ in size rather
    // than falling out of tune with themselves.
    const double p = s.Draw(0.9f, 1.12f);
    Svf body;
    body.Tune(1150 * p, 2.5);
    OnePole dull;
    dull.Tune(2200);
    Sine knock(340 * p);
    double phase = 0;
    for (size_t i = 0; i < s.Size(); ++i) {
        double t = i / Rate;
        float n = s.Noise();
        body.Step(n);
        double burst = std::exp(-t / 0.016) * Attack(t, 0.0006);
        double thunkEnv = std::exp(-t / 0.075) * Attack(t, 0.001);
        // The phase is summed sample by sample because the pitch moves; a sine of frequency times
        // time would jump. With p at 1 it falls from 218.5 Hz to 115 Hz.
        phase += 115 * p * (1 + 0.9 * std::exp(-t / 0.018)) / Rate;
        double thunk = std::sin(TwoPi * phase);
        double k = knock.Next() * std::exp(-t / 0.035) * Attack(t, 0.001);
        s.Out[i] = float((body.Band * 1.6 + dull.Step(n) * 0.5) * burst + thunk * thunkEnv * 0.9 + k * 0.35);
    }
}

void TreeCreak(Synth& s) {
    const double p = s.Draw(0.95f, 1.05f);
    const double slipRate = s.Draw(7.0f, 10.0f);
    const double L = s.Seconds();
    Svf wood, grain;
    wood.Tune(640 * p, 2.2);
    grain.Tune(1450 * p, 3.5);
    double phase = 0;
    for (size_t i = 0; i < s.Size(); ++i) {
        double t = i / Rate;
        double hz = 62 * p * (1 + 0.18 * std::sin(TwoPi * 0.55 * t) + 0.06 * std::sin(TwoPi * 2.7 * t + 1.3));
        phase += hz / Rate;
        double saw = 2 * (phase - std::floor(phase)) - 1;
        // Stick and slip: the fibres catch and let go a few times a second.
        double slip = 0.5 + 0.5 * std::sin(TwoPi * (slipRate * t + 0.8 * std::sin(TwoPi * 1.1 * t)));
        // The cube narrows the peaks of slip: at 0.5 the level is about 0.34, at 1 it is 1, so the
        // creak comes in grabs over a steady quarter.
        float x = float(saw * (0.25 + 0.75 * slip * slip * slip));
        wood.Step(x);
        grain.Step(x);
        // Fades in over 0.25 and out over 0.45 seconds. In a clip shorter than 0.7 seconds the two
        // overlap and full level is not reached.
        double env = SmoothStep(t / 0.25) * SmoothStep((L - t) / 0.45);
        s.Out[i] = float((wood.Band + grain.Band * 0.5 + x * 0.08) * env);
    }
}

void TreeFall(Synth& s) {
    const double p = s.Draw(0.92f, 1.08f);
    const double L = s.Seconds();
    // The crash comes 68 to 76 percent into the clip, so the proportions hold for other lengths.
    const double crashAt = L * s.Draw(0.68f, 0.76f);
    Svf whoosh, leaves;
    leaves.Tune(3600 * p, 0.8);
    OnePole rumble;
    rumble.Tune(160);
    double crackle = 0, thudPhase = 0;
    for (size_t i = 0; i < s.Size(); ++i) {
        double t = i / Rate;
        double rise = std::min(1.0, t / crashAt);
        // Climbs from 0.08 to 1 at the crash and decays from 1 after it, so the two halves meet
        // without a step.
        double swell = t < crashAt ? 0.08 + 0.92 * std::pow(rise, 1.6) : std::exp(-(t - crashAt) / 0.35);
        // Retuning costs a tangent, so the sweep moves once every 32 samples, from 250 to 2850 Hz
        // times p.
        if ((i & 31) == 0) whoosh.Tune((250 + 2600 * rise * rise) * p, 0.9);
        float n = s.Noise();
        whoosh.Step(n);
        leaves.Step(n);
        // Twigs snapping as the crown sweeps through its neighbours.
        if (t < crashAt && s.Rng.Value() < 0.0015 * swell) crackle = 1;
        // A snap loses half its strength in about 198 samples.
        crackle *= 0.9965;
        double v = whoosh.Low * swell * 1.1 + leaves.Band * swell * (0.2 + crackle) * 0.7;
        if (t >= crashAt) {
            double u = t - crashAt;
            // Phase and decay start from the crash, so the thud begins at the zero of its sine.
            thudPhase += 44 * p * (1 + 0.8 * std::exp(-u / 0.04)) / Rate;
            v += std::sin(TwoPi * thudPhase) * std::exp(-u / 0.3) * Attack(u, 0.003) * 0.45;
            v += rumble.Step(n) * std::exp(-u / 0.45) * 2.5;
        }
        s.Out[i] = float(v * SmoothStep((L - t) / 0.2));
    }
}

void Impact(Synth& s) {
    const double p = s.Draw(0.9f, 1.1f);
    OnePole hit, rumble;
    hit.Tune(380);
    rumble.Tune(140);
    double phase = 0;
    for (size_t i = 0; i < s.Size(); ++i) {
        double t = i / Rate;
        float n = s.Noise();
        // The pitch drops from about 135 Hz to 52 Hz when p is 1, which is heard as a heavy hit.
        phase += 52 * p * (1 + 1.6 * std::exp(-t / 0.025)) / Rate;
        double body = std::sin(TwoPi * phase) * std::exp(-t / 0.16) * Attack(t, 0.002);
        // The low-passes take out most of the noise energy; the factors 3.0 and 3.5 bring them
        // back beside the body.
        double v = body + hit.Step(n) * std::exp(-t / 0.035) * 3.0 + rumble.Step(n) * std::exp(-t / 0.22) * 3.5;
        s.Out[i] = float(v);
    }
}

void LogDrop(Synth& s) {
    const double p = s.Draw(0.88f, 1.12f);
    // The first bounce falls 0.11 to 0.14 seconds after the hit when p is 1, and the last 0.07
    // seconds later, each weaker.
    const double second = 0.11 * p + s.Draw(0.0f, 0.03f);
    const std::array<std::pair<double, float>, 3> knocks{{{0.0, 1.0f}, {second, 0.42f}, {second + 0.07, 0.16f}}};
    // Small separate draws shift two of the three modes against each other, so variants differ in
    // timbre as well as pitch. The braces fix the order of the draws from left to right.
    const std::array<double, 3> modes{185 * p * s.Draw(0.97f, 1.03f), 432 * p, 790 * p * s.Draw(0.97f, 1.03f)};
    const std::array<float, 3> levels{1.0f, 0.55f, 0.3f};
    const std::array<double, 3> decays{0.07, 0.04, 0.022};
    for (auto [at, level] : knocks) {
        size_t start = size_t(at * Rate);
        for (size_t j = 0; start + j < s.Size() && j < size_t(0.3 * Rate); ++j) {
            double t = j / Rate;
            double v = s.Noise() * std::exp(-t / 0.004) * 0.5;
            for (size_t m = 0; m < modes.size(); ++m)
                v += levels[m] * std::sin(TwoPi * modes[m] * t) * std::exp(-t / decays[m]);
            // Added, not assigned: a knock may ring for 0.3 seconds and so overlaps the next one.
            s.Out[start + j] += float(v * Attack(t, 0.0008) * level);
        }
    }
}

void MachineryLoop(Synth& s) {
    const double p = s.Draw(0.97f, 1.03f);
    // Each rate that runs through the whole loop is fitted to it; the multiples of hum used below
    // then repeat exactly too.
    const double hum = s.Fit(47 * p), chug = s.Fit(4), whine = s.Fit(780 * p), wobble = s.Fit(0.5);
    std::vector<float> grind = s.NoiseBuffer();
    Svf band;
    band.Tune(1400 * p, 1.2);
    s.FilterAll(grind, [&](float x) {
        band.Step(x);
        return band.Band;
    });
    // Random start phases keep the harmonics from all peaking together.
    std::array<Sine, 6> harmonics{Sine(hum, s.Draw(0, 6)),     Sine(hum * 2, s.Draw(0, 6)), Sine(hum * 3, s.Draw(0, 6)),
                                  Sine(hum * 4, s.Draw(0, 6)), Sine(hum * 5, s.Draw(0, 6)), Sine(hum * 6, s.Draw(0, 6))};
    Sine saw(whine), wob(wobble), beat(chug);
    for (size_t i = 0; i < s.Size(); ++i) {
        double motor = 0;
        for (size_t k = 0; k < harmonics.size(); ++k) motor += harmonics[k].Next() * 0.8 / double(k + 1);
        // The eighth power turns the smooth beat into short thumps: halfway up it gives about
        // 0.004, at the top 1.
        double pulse = std::pow(0.5 + 0.5 * beat.Next(), 8);
        double whineLevel = 0.1 + 0.05 * wob.Next();
        s.Out[i] = float(motor * (0.55 + 0.25 * pulse) + grind[i] * (0.6 + 1.8 * pulse) + saw.Next() * whineLevel);
    }
    // A metallic tick on every chug, wrapped round the loop like the rest.
    const int ticks = int(std::round(chug * s.Seconds()));
    // The fitted chug makes this a whole number, so the spacing holds across the seam: 4 Hz over 2
    // seconds gives 8 ticks.
    for (int k = 0; k < ticks; ++k) {
        size_t start = size_t(k / chug * Rate);
        for (size_t j = 0; j < size_t(0.05 * Rate); ++j) {
            double t = j / Rate;
            double v = (std::sin(TwoPi * 2300 * p * t) + 0.6 * std::sin(TwoPi * 3710 * p * t)) * std::exp(-t / 0.01);
            s.Add(start + j, float(v * Attack(t, 0.0005) * 0.12));
        }
    }
}

void TruckEngineLoop(Synth& s) {
    const double p = s.Draw(0.96f, 1.04f);
    // The half-rate tone is fitted again, since half of a whole number of cycles may not be whole.
    const double fire = s.Fit(36 * p), sub = s.Fit(fire / 2), throb = s.Fit(5.5);
    std::vector<Sine> harmonics;
    std::vector<float> levels;
    for (int k = 1; k <= 14; ++k) {
        harmonics.emplace_back(fire * k, s.Draw(0, 6));
        // Even harmonics are weaker than odd ones, which roughens the tone: the second gets about
        // 0.32, the third about 0.37.
        levels.push_back(float((k % 2 ? 1.0 : 0.6) / std::pow(k, 0.9)));
    }
    Sine low(sub, s.Draw(0, 6)), am(throb);
    std::vector<float> raw(s.Size());
    for (size_t i = 0; i < raw.size(); ++i) {
        double v = 0;
        for (size_t k = 0; k < harmonics.size(); ++k) v += harmonics[k].Next() * levels[k];
        v += low.Next() * 0.5;
        raw[i] = float(v * (0.85 + 0.15 * am.Next()) + s.Noise() * 0.25);
    }
    OnePole muffle;
    muffle.Tune(900);
    // The noise in raw does not repeat, but running the filter round the loop smooths the join
    // between its last and first samples.
    s.FilterAll(raw, [&](float x) { return muffle.Step(x); });
    s.Out = std::move(raw);
}

void TruckHorn(Synth& s) {
    const double p = s.Draw(0.97f, 1.03f);
    const double L = s.Seconds();
    // A short honk and a long one, squeezed for short clips: 1 second gives 0 to 0.2 and 0.27 to
    // 0.98, half a second gives 0 to 0.15 and 0.2 to 0.48.
    const std::array<std::pair<double, double>, 2> honks{{{0.0, std::min(0.2, L * 0.3)}, {std::min(0.27, L * 0.4), L - 0.02}}};
    const std::array<double, 2> tones{311 * p, 392 * p};
    OnePole muffle;
    muffle.Tune(2800);
    std::array<double, 2> phases{0, 0};
    for (size_t i = 0; i < s.Size(); ++i) {
        double t = i / Rate;
        double env = 0, since = 0;
        for (auto [from, to] : honks)
            if (t >= from && t < to) {
                since = t - from;
                env = SmoothStep(since / 0.012) * SmoothStep((to - t) / 0.04);
            }
        double v = 0;
        for (size_t k = 0; k < tones.size(); ++k) {
            // Each honk starts 2 percent flat and slides up to pitch. The phases also run through
            // the gap, where env is 0.
            phases[k] += tones[k] * (1 - 0.02 * std::exp(-since / 0.03)) / Rate;
            // Levels of 1/h approach a sawtooth; stopping at ten harmonics limits the brightness
            // before the low-pass.
            for (int h = 1; h <= 10; ++h) v += std::sin(TwoPi * phases[k] * h) / h;
        }
        s.Out[i] = muffle.Step(float(v * env));
    }
}

void Coin(Synth& s) {
    // Odd and even variants use two different note pairs, so repeated coins alternate in pitch.
    const bool high = s.Variant % 2 == 1;
    const double a = high ? 1046.5 : 987.8, b = high ? 1568.0 : 1318.5;
    const double split = std::min(0.07, s.Seconds() * 0.3);
    // The 4 millisecond release ends this note about 20 milliseconds after the second one starts,
    // so they barely blur.
    AddPluck(s, 0, a, split, 0.04, 0.7f, {1.0f, 0.35f, 0.12f}, 0.004);
    AddPluck(s, split, b, s.Seconds(), 0.09, 0.8f, {1.0f, 0.35f, 0.12f});
}

void Gem(Synth& s) {
    const double base = 1400 * s.Draw(0.98f, 1.02f);
    // The ratios above 2 are not whole numbers, which makes the sound a bell rather than a plucked
    // string; the higher ones die sooner.
    const std::array<double, 5> ratios{1, 2.0, 2.76, 4.1, 5.4};
    const std::array<float, 5> levels{1.0f, 0.35f, 0.5f, 0.25f, 0.2f};
    const std::array<double, 5> decays{0.35, 0.2, 0.15, 0.08, 0.06};
    // A bell struck, then its fifth a moment later: a glint.
    for (auto [at, pitch, level] : {std::tuple{0.0, 1.0, 1.0f}, std::tuple{0.08, 1.5, 0.6f}}) {
        size_t start = size_t(at * Rate);
        for (size_t j = 0; start + j < s.Size(); ++j) {
            double t = j / Rate;
            double v = 0;
            for (size_t m = 0; m < ratios.size(); ++m)
                if (base * pitch * ratios[m] < Rate * 0.4)
                    v += levels[m] * std::sin(TwoPi * base * pitch * ratios[m] * t) * std::exp(-t / decays[m]);
            s.Out[start + j] += float(v * Attack(t, 0.001) * level);
        }
    }
}

void LevelUp(Synth& s) {
    const std::array<int, 6> run{72, 74, 76, 79, 81, 84};  // C pentatonic, rising
    const double step = 0.085;
    for (size_t k = 0; k < run.size(); ++k)
        AddPluck(s, k * step, MidiToHz(run[k]), 0.6, 0.22, 0.55f, {1.0f, 0.45f, 0.18f});
    // Six notes of 0.085 seconds and a small gap put the chord at 0.55 seconds.
    const double chordAt = run.size() * step + 0.04;
    for (int note : {72, 84, 88, 91})
        AddPluck(s, chordAt, MidiToHz(note), s.Seconds() - chordAt, 0.45, note == 72 ? 0.35f : 0.3f, {1.0f, 0.3f, 0.1f});
}

void ButtonClick(Synth& s) {
    const double p = s.Draw(0.97f, 1.03f);
    OnePole lp;
    lp.Tune(3000);
    for (size_t i = 0; i < s.Size(); ++i) {
        double t = i / Rate;
        float n = s.Noise();
        // Subtracting the low-passed noise leaves the part above about 3000 Hz, the sharp edge of
        // the click.
        double tick = (n - lp.Step(n)) * std::exp(-t / 0.0022);
        double tone = std::sin(TwoPi * 2100 * p * t) * std::exp(-t / 0.009) * 0.5 +
                      std::sin(TwoPi * 1000 * p * t) * std::exp(-t / 0.016) * 0.25;
        s.Out[i] = float((tick * 0.9 + tone) * Attack(t, 0.0003));
    }
}

void WindowOpen(Synth& s) {
    const double L = s.Seconds();
    Svf band;
    double phase = 0;
    for (size_t i = 0; i < s.Size(); ++i) {
        double t = i / Rate, u = t / L;
        // Rises by equal ratios, as pitch is heard: 450 Hz at the start, about 1006 halfway and
        // 2250 at the end.
        if ((i & 15) == 0) band.Tune(450 * std::pow(5.0, u), 2);
        band.Step(s.Noise());
        // Half a sine, zero at both ends, so the swish needs no separate fades.
        double shape = std::sin(Pi * u);
        phase += (520 + 340 * u) / Rate;
        s.Out[i] = float(band.Band * shape * shape * 1.4 + std::sin(TwoPi * phase) * shape * std::exp(-t / 0.12) * 0.35);
    }
}

void AmbientForest(Synth& s) {
    const double L = s.Seconds();
    const double p = s.Draw(0.92f, 1.08f);
    std::vector<float> low = s.NoiseBuffer(), hiss = s.NoiseBuffer();
    Svf lowWind, highWind;
    lowWind.Tune(380 * p, 0.7);
    highWind.Tune(1100 * p, 1.2);
    s.FilterAll(low, [&](float x) {
        lowWind.Step(x);
        return lowWind.Low;
    });
    s.FilterAll(hiss, [&](float x) {
        highWind.Step(x);
        return highWind.Band;
    });
    // Gusts: slow swells with whole cycles over the clip, so the bed repeats smoothly.
    const double slow = std::max(1.0, std::round(L / 4)) / L, slower = slow * 2;
    const double phase1 = s.Draw(0, 6), phase2 = s.Draw(0, 6);
    double energy = 0;
    for (size_t i = 0; i < s.Size(); ++i) {
        double t = i / Rate;
        // The weights keep the gust between 0.2 and 1, so the wind never stops; hiss takes its
        // square and swells more sharply.
        double gust = 0.6 + 0.25 * std::sin(TwoPi * slow * t + phase1) + 0.15 * std::sin(TwoPi * slower * t + phase2);
        s.Out[i] = float(low[i] * gust + hiss[i] * gust * gust * 0.35);
        energy += double(s.Out[i]) * s.Out[i];
    }
    // A soft bed under the birds, whatever the filters made of the noise.
    double rms = std::sqrt(energy / double(std::max<size_t>(s.Size(), 1)));
    if (rms > 0)
        for (float& v : s.Out) v *= float(0.1 / rms);

    const int calls = 2 + s.Rng.Range(0, 3);
    for (int c = 0; c < calls; ++c) {
        // A call may start close to the end; this recipe is seamless, so Add carries the rest
        // round to the start.
        double at = s.Draw(0, float(L));
        const double pitch = s.Draw(2600, 3800);
        const float level = s.Draw(0.1f, 0.18f);
        const int syllables = s.Rng.Range(2, 5);
        const bool upward = s.Rng.Value() < 0.6f;
        for (int k = 0; k < syllables; ++k) {
            const double seconds = s.Draw(0.045f, 0.09f);
            const double from = pitch * s.Draw(0.9f, 1.1f);
            const double to = from * (upward ? s.Draw(1.15f, 1.45f) : s.Draw(0.7f, 0.85f));
            size_t start = size_t(at * Rate);
            // Each syllable starts its own phase; the squared half sine is zero at both ends, so
            // restarting makes no click.
            double phase = 0;
            for (size_t j = 0; j < size_t(seconds * Rate); ++j) {
                double t = j / Rate, u = t / seconds;
                double trill = 1 + 0.04 * std::sin(TwoPi * 28 * t);
                // Glides from one pitch to the other while the trill bends it by 4 percent, 28
                // times a second.
                phase += (from + (to - from) * u) * trill / Rate;
                double shape = std::sin(Pi * u);
                s.Add(start + j, float(std::sin(TwoPi * phase) * shape * shape * level));
            }
            at += seconds + s.Draw(0.03f, 0.07f);
        }
    }
}

// A calm loop in C: four chords under a pentatonic melody in phrases A A' B A, with bars
// stretched a little so that a whole number of them fills the clip.
void MusicLoop(Synth& s) {
    struct Chord {
        int Bass;
        std::array<int, 4> Pad;
        std::array<int, 3> Tones;  // pitch classes the melody lands on
    };
    static const std::array<Chord, 4> chords{{
        {48, {55, 60, 64, 67}, {0, 4, 7}},  // C
        {45, {57, 60, 64, 67}, {9, 0, 4}},  // A minor
        {41, {53, 57, 60, 64}, {5, 9, 0}},  // F
        {43, {55, 59, 62, 67}, {7, 2, 7}},  // G
    }};
    static const std::array<int, 8> scale{67, 69, 72, 74, 76, 79, 81, 84};  // G4 .. C6, pentatonic

    const double L = s.Seconds();
    // A clip of 30 seconds gives 8 bars of 3.75 seconds. At least one bar is kept, so the division
    // below is valid.
    const int bars = std::max(1, int(std::lround(L / 4.0)));
    const double bar = L / bars, eighth = bar / 8;

    // Pads: each chord is voiced once and laid down at every bar that uses it.
    const double padRelease = 1.5;
    std::array<std::vector<float>, 4> pads;
    // Longer than a bar by the release, so each chord rings on under the next.
    std::vector<float> swell(size_t((bar + padRelease) * Rate));
    for (size_t j = 0; j < swell.size(); ++j) {
        double t = j / Rate;
        swell[j] = float(SmoothStep(t / 0.9) * (t > bar ? std::exp(-(t - bar) / 0.45) : 1.0) * 0.05);
    }
    for (size_t c = 0; c < chords.size(); ++c) {
        pads[c].assign(swell.size(), 0.0f);
        for (int note : chords[c].Pad) {
            double hz = MidiToHz(note);
            // Two sines detuned by 0.2 percent either way beat slowly: 440 Hz becomes 439.12 and
            // 440.88, about 1.8 beats a second. They need no fitting to the loop, since each chord
            // fades out.
            Sine a(hz * 0.998, s.Draw(0, 6)), b(hz * 1.002, s.Draw(0, 6)), octave(hz * 2, s.Draw(0, 6));
            for (size_t j = 0; j < pads[c].size(); ++j)
                pads[c][j] += (a.Next() + b.Next() + octave.Next() * 0.15f) * swell[j];
        }
    }
    for (int b = 0; b < bars; ++b) {
        // Computed from the bar number each time, so rounding to samples does not add up over the
        // clip. The last chord's tail wraps into the first bar.
        size_t start = size_t(b * bar * Rate);
        for (size_t j = 0; j < pads[size_t(b % 4)].size(); ++j) s.Add(start + j, pads[size_t(b % 4)][j]);
    }

    // Bass on beats one and three.
    for (int b = 0; b < bars; ++b) {
        int root = chords[size_t(b % 4)].Bass;
        AddPluck(s, b * bar, MidiToHz(root), bar * 0.45, 1.2, 0.28f, {1.0f, 0.3f});
        AddPluck(s, b * bar + bar / 2, MidiToHz(root), bar * 0.45, 1.2, 0.22f, {1.0f, 0.3f});
    }

    // Melody: a four-bar phrase as (eighth, scale index, length in eighths) notes.
    struct Note {
        // Slot counts eighths from the start of the phrase, 0 to 31; Index points into scale.
        int Slot, Index, Length;
    };
    auto inChord = [&](int index, int barOfPhrase) {
        // Compares pitch classes, so the octave does not matter: note 72 gives 0, which is in the
        // C chord.
        int pc = scale[size_t(index)] % 12;
        for (int tone : chords[size_t(barOfPhrase % 4)].Tones)
            if (tone == pc) return true;
        return false;
    };
    // A random walk over the scale, slot by slot, so the notes come out in ascending slot order,
    // which the copy and the playback below rely on.
    auto phrase = [&](int from, int startIndex) {
        std::vector<Note> notes;
        int index = startIndex;
        for (int slot = from; slot < 32; ++slot) {
            bool downbeat = slot % 8 == 0;
            // Starts of bars are the most likely to sound, then the other even slots, then the odd
            // ones.
            float chance = downbeat ? 1.0f : (slot % 2 == 0 ? 0.5f : 0.25f);
            if (slot >= 28) chance *= 0.4f;  // breathe at the end of the phrase
            if (s.Rng.Value() >= chance) continue;
            static const std::array<int, 7> steps{-2, -1, -1, 0, 1, 1, 2};
            // Steps of one are listed twice and so come twice as often as a repeat or a leap of
            // two; the clamp keeps the walk inside the scale.
            index = std::clamp(index + steps[size_t(s.Rng.Range(0, 7))], 0, int(scale.size()) - 1);
            if (downbeat)  // land on a tone of the bar's chord
                for (int d : {0, 1, -1, 2, -2})
                    if (index + d >= 0 && index + d < int(scale.size()) && inChord(index + d, slot / 8)) {
                        // Nearest tones are tried first, upward before downward. In bar 0, index 1
                        // is an A, not in the C chord, so it moves to 2, a C.
                        index += d;
                        break;
                    }
            // A note's length is known only when the next one comes: slots 0 and 2 give 2, slots 0
            // and 6 are capped at 3. The last note keeps its 2.
            if (!notes.empty()) notes.back().Length = std::min(3, slot - notes.back().Slot);
            notes.push_back({slot, index, 2});
        }
        return notes;
    };
    std::vector<Note> a = phrase(0, 2);
    // The variation copies the first three bars and draws a new fourth, carrying on from the last
    // copied note so the line does not leap.
    std::vector<Note> aVaried(a.begin(), std::find_if(a.begin(), a.end(), [](const Note& n) { return n.Slot >= 24; }));
    for (const Note& n : phrase(24, aVaried.empty() ? 2 : aVaried.back().Index)) aVaried.push_back(n);
    std::vector<Note> b = phrase(0, 5);
    const std::array<const std::vector<Note>*, 4> plan{&a, &aVaried, &b, &a};
    for (int first = 0; first < bars; first += 4) {
        const std::vector<Note>& notes = *plan[size_t((first / 4) % 4)];
        for (const Note& n : notes) {
            // Ends a phrase cut off by a bar count that is not a multiple of four; the rest of its
            // notes lie later still.
            if (first + n.Slot / 8 >= bars) break;
            double at = first * bar + n.Slot * eighth;
            float velocity = s.Draw(0.8f, 1.0f);
            AddPluck(s, at, MidiToHz(scale[size_t(n.Index)]), n.Length * eighth * 0.95, 0.9, 0.22f * velocity,
                     {1.0f, 0.22f, 0.06f});
        }
    }
}

// A stand-in for a sound without a recipe.
void Blip(Synth& s) {
    // A quarter of the clip, held between 10 and 50 milliseconds, so the tone has mostly died away
    // by the end unless the clip is very short.
    double tau = std::max(0.01, std::min(0.05, s.Seconds() / 4));
    for (size_t i = 0; i < s.Size(); ++i) {
        double t = i / Rate;
        s.Out[i] = float(std::sin(TwoPi * 660 * t) * std::exp(-t / tau) * Attack(t, 0.002));
    }
}

// Ties a sound name to the function that writes it, the peak level Finish scales it to and whether
// it is always treated as a loop.
struct Recipe {
    std::string_view Sound;
    void (*Make)(Synth&);
    float Peak;
    bool Seamless;
};

// Names have to match exactly. The array size has to equal the number of rows, as a spare row
// would have a null function.
constexpr std::array<Recipe, 15> Recipes{{
    {"SoundChop", Chop, 0.9f, false},
    {"SoundTreeCreak", TreeCreak, 0.8f, false},
    {"SoundTreeFall", TreeFall, 0.85f, false},
    {"SoundImpact", Impact, 0.9f, false},
    {"SoundLogDrop", LogDrop, 0.85f, false},
    {"SoundMachineryLoop", MachineryLoop, 0.7f, true},
    {"SoundTruckEngineLoop", TruckEngineLoop, 0.7f, true},
    {"SoundTruckHorn", TruckHorn, 0.8f, false},
    {"SoundCoin", Coin, 0.7f, false},
    {"SoundGem", Gem, 0.7f, false},
    {"SoundLevelUp", LevelUp, 0.8f, false},
    {"SoundButtonClick", ButtonClick, 0.6f, false},
    {"SoundWindowOpen", WindowOpen, 0.5f, false},
    {"SoundAmbientForest", AmbientForest, 0.6f, true},
    {"SoundMusicLoop", MusicLoop, 0.7f, true},
}};
// HasRecipe recognises this entry by its address, so RecipeFor has to return references and not
// copies.
constexpr Recipe Fallback{"", Blip, 0.5f, false};

const Recipe& RecipeFor(std::string_view sound) {
    for (const Recipe& r : Recipes)
        if (r.Sound == sound) return r;
    return Fallback;
}

// Moves the loop point to the quietest zero crossing near the start. The buffer is circular,
// so turning it changes nothing but where playback begins, and both ends sit at zero.
void StartOnZeroCrossing(std::vector<float>& x) {
    if (x.size() < 3) return;
    size_t window = std::min(x.size(), size_t(0.05 * Rate));
    size_t best = 0;
    // The present seam, from the last sample to the first, is the one to beat; if no crossing is
    // quieter, best stays 0 and nothing turns.
    float bestStraddle = std::abs(x.back()) + std::abs(x[0]);
    for (size_t i = 1; i < window; ++i) {
        float a = x[i - 1], b = x[i];
        // Only a change of sign counts, and the two samples beside it are summed: -0.02 and 0.03
        // score 0.05.
        if ((a <= 0) != (b <= 0) && std::abs(a) + std::abs(b) < bestStraddle) {
            bestStraddle = std::abs(a) + std::abs(b);
            best = i;
        }
    }
    std::rotate(x.begin(), x.begin() + std::ptrdiff_t(best), x.end());
}

// The order matters: one infinite or NaN sample would spoil the mean and the peak, the mean has to
// go before zero crossings are sought, and scaling comes last because the earlier steps change the
// peak.
void Finish(std::vector<float>& x, const Recipe& recipe, bool seamless) {
    for (float& v : x)
        if (!std::isfinite(v)) v = 0;
    if (seamless) {
        double mean = 0;
        for (float v : x) mean += v;
        mean /= double(x.size());
        for (float& v : x) v -= float(mean);
        StartOnZeroCrossing(x);
    } else {
        // One-shots rise from and fall back to silence, so no voice starts or ends on a click.
        size_t in = std::min<size_t>(24, x.size());
        for (size_t i = 0; i < in; ++i) x[i] *= float(i) / float(in);
        // At most a quarter of the clip, so the fade does not swallow a very short sound. The last
        // sample is multiplied by 0.
        size_t out = std::min(x.size() / 4, size_t(0.01 * Rate));
        for (size_t i = 0; i < out; ++i) x[x.size() - 1 - i] *= float(0.5 - 0.5 * std::cos(Pi * double(i) / double(out)));
    }
    float peak = 0;
    for (float v : x) peak = std::max(peak, std::abs(v));
    // A silent buffer stays silent instead of being divided by 0.
    if (peak > 0) {
        float scale = std::min(recipe.Peak, ClipSynthesizer::MaxPeak) / peak;
        for (float& v : x) v *= scale;
    }
}

}  // namespace

bool ClipSynthesizer::HasRecipe(std::string_view soundName) { return &RecipeFor(soundName) != &Fallback; }

bool ClipSynthesizer::IsSeamless(std::string_view soundName) { return RecipeFor(soundName).Seamless; }

std::vector<float> ClipSynthesizer::Synthesize(std::string_view soundName, size_t variant, double seconds, bool loop) {
    const Recipe& recipe = RecipeFor(soundName);
    // An infinite or NaN length counts as 0, which the next step turns into a single sample, so
    // recipes never see an empty buffer.
    double length = std::isfinite(seconds) ? std::clamp(seconds, 0.0, MaxSeconds) : 0.0;
    Synth s;
    s.Out.assign(std::max<size_t>(1, size_t(std::llround(length * Rate))), 0.0f);
    // The multiplier is odd, so different variants of one name give different seeds even when the
    // product wraps.
    s.Rng.Seed(BaseSeed ^ Fnv1a(soundName) ^ (uint64_t(variant) * 0x9e3779b97f4a7c15ull));
    s.Variant = variant;
    // A seamless recipe is built as a loop even when the caller did not ask for one.
    s.Loop = loop || recipe.Seamless;
    recipe.Make(s);
    Finish(s.Out, recipe, s.Loop);
    // The move is written out because a member of a local object would otherwise be copied.
    return std::move(s.Out);
}

size_t ClipSynthesizer::FillAll(Engine::AssetRegistry& assets) {
    auto began = std::chrono::steady_clock::now();
    size_t filled = 0;
    for (const Sound* sound : assets.FindAll<Sound>()) {
        for (size_t k = 0; k < sound->Clips.size(); ++k) {
            const Engine::AudioClip* listed = sound->Clips[k].Clip;
            // Sounds hold read-only clips, so the writable one is looked up by name. Comparing the
            // pointers guards against another clip of the same name.
            Engine::AudioClip* clip = listed ? assets.Find<Engine::AudioClip>(listed->Name()) : nullptr;
            // A clip that already has samples keeps them, so one shared by two sounds is made by
            // the first.
            if (!clip || clip != listed || clip->HasSamples()) continue;
            // Synthesize would cut the length to the limit, and the samples would no longer match
            // the clip.
            if (clip->Length() > MaxSeconds) {
                Engine::Log::Warning("Sound {}: clip {} is {} s long, too long to synthesise; it stays silent",
                                     sound->Name(), clip->Name(), clip->Length());
                continue;
            }
            // The position in the list is the variant, so reordering a sound's clips changes how
            // they sound.
            clip->SetSamples(Synthesize(sound->Name(), k, clip->Length(), sound->Loop), SampleRate, 1);
            ++filled;
        }
    }
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count();
    Engine::Log::Info("Synthesised {} sound clips in {:.0f} ms", filled, ms);
    return filled;
}

}  // namespace Audio
