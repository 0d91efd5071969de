// Writes the four alarm sounds (16-bit PCM mono WAV, 22050 Hz) into the folder given as the
// only argument: "coo-coo.wav", "synthetic.wav", "bell.wav" and "big-bell.wav". Everything is
// synthesised here, so the sounds are ours and reproducible.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;

using Samples = std::vector<double>;

Samples silence(double seconds) {
    return Samples(size_t(seconds * kRate), 0.0);
}

// Adds a tone at `start` seconds: partials {ratio, gain, decay per second} under an attack ramp
// and an exponential release; `glide` bends the pitch linearly over the tone (ratio at the end).
struct Partial {
    double ratio, gain, decay;
};
void addTone(Samples& s, double start, double seconds, double freq,
             std::initializer_list<Partial> partials, double attack, double glide = 1.0) {
    const size_t first = size_t(start * kRate);
    const size_t n = size_t(seconds * kRate);
    if (s.size() < first + n) s.resize(first + n, 0.0);
    std::vector<double> phase(partials.size(), 0.0);
    for (size_t i = 0; i < n; ++i) {
        const double t = double(i) / kRate;
        const double f = freq * (1.0 + (glide - 1.0) * t / seconds);
        const double env =
            std::min(1.0, t / attack) * std::min(1.0, (seconds - t) / 0.02);  // no click at the end
        double v = 0.0;
        size_t k = 0;
        for (const Partial& p : partials) {
            phase[k] += 2.0 * kPi * f * p.ratio / kRate;
            v += p.gain * std::exp(-p.decay * t) * std::sin(phase[k]);
            ++k;
        }
        s[first + i] += env * v;
    }
}

void normalise(Samples& s, double peak) {
    double max = 0.0;
    for (double v : s) max = std::max(max, std::fabs(v));
    if (max > 0.0)
        for (double& v : s) v *= peak / max;
}

bool writeWav(const std::string& path, const Samples& s) {
    std::ofstream out(path, std::ios::binary);
    if (!out) return false;
    auto u32 = [&out](uint32_t v) {
        for (int i = 0; i < 4; ++i) out.put(char((v >> (8 * i)) & 0xFF));
    };
    auto u16 = [&out](uint16_t v) {
        out.put(char(v & 0xFF));
        out.put(char(v >> 8));
    };
    const uint32_t dataBytes = uint32_t(s.size() * 2);
    out.write("RIFF", 4);
    u32(36 + dataBytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(kRate);
    u32(kRate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(dataBytes);
    for (double v : s) {
        const double c = std::clamp(v, -1.0, 1.0);
        u16(uint16_t(int16_t(std::lround(c * 32767.0))));
    }
    return bool(out);
}

// A cuckoo: two soft, slightly falling calls a major third apart, twice.
Samples cooCoo() {
    Samples s = silence(1.6);
    const std::initializer_list<Partial> voice{{1.0, 1.0, 3.0}, {2.0, 0.18, 6.0}, {3.0, 0.05, 9.0}};
    for (int call = 0; call < 2; ++call) {
        const double at = 0.05 + call * 0.8;
        addTone(s, at, 0.26, 784.0, voice, 0.03, 0.97);
        addTone(s, at + 0.32, 0.34, 622.3, voice, 0.03, 0.96);
    }
    normalise(s, 0.75);
    return s;
}

// A bright rising arpeggio of soft square-like tones, played twice.
Samples synthetic() {
    Samples s = silence(1.2);
    const double notes[] = {523.25, 659.25, 783.99, 1046.5};
    const std::initializer_list<Partial> square{
        {1.0, 1.0, 4.0}, {3.0, 0.33, 6.0}, {5.0, 0.2, 8.0}, {7.0, 0.14, 10.0}};
    for (int round = 0; round < 2; ++round)
        for (int i = 0; i < 4; ++i)
            addTone(s, 0.02 + round * 0.58 + i * 0.13, 0.12, notes[i], square, 0.005);
    normalise(s, 0.6);
    return s;
}

// A small hand bell: inharmonic partials that die away at their own rates.
Samples bell() {
    Samples s = silence(1.6);
    addTone(
        s, 0.0, 1.55, 880.0,
        {{1.0, 1.0, 2.2}, {2.0, 0.55, 3.0}, {2.76, 0.45, 4.0}, {5.4, 0.25, 6.5}, {8.93, 0.12, 9.0}},
        0.002);
    normalise(s, 0.8);
    return s;
}

// A church bell: low strike with a hum below the strike note, struck twice.
Samples bigBell() {
    Samples s = silence(2.0);
    const std::initializer_list<Partial> bronze{
        {0.5, 0.6, 0.9},  {1.0, 1.0, 1.3},   {1.19, 0.5, 1.8}, {1.5, 0.35, 2.2},
        {2.0, 0.45, 2.6}, {2.52, 0.25, 3.5}, {3.01, 0.15, 4.5}};
    addTone(s, 0.0, 1.95, 220.0, bronze, 0.003);
    addTone(s, 0.9, 1.05, 220.0, bronze, 0.003);
    normalise(s, 0.85);
    return s;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
        return 2;
    }
    const std::string dir = argv[1];
    const struct {
        const char* name;
        Samples samples;
    } sounds[] = {{"coo-coo.wav", cooCoo()},
                  {"synthetic.wav", synthetic()},
                  {"bell.wav", bell()},
                  {"big-bell.wav", bigBell()}};
    for (const auto& snd : sounds) {
        if (!writeWav(dir + "/" + snd.name, snd.samples)) {
            std::fprintf(stderr, "cannot write %s/%s\n", dir.c_str(), snd.name);
            return 1;
        }
    }
    return 0;
}
