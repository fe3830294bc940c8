#include "audio/SoundSynthKit.h"

#include <algorithm>
#include <deque>
#include <limits>
#include <utility>

#include "platform/audio/AudioClip.h"

namespace synth {

namespace {
thread_local const std::atomic<bool>* t_stop = nullptr;
}  // namespace

const Timbre kMarimba{{{1.0, 1.0}, {4.0, 0.18, 18.0}, {9.2, 0.04, 40.0}}, 0.002, 3.2, 0.04};
const Timbre kBells{{{1.0, 1.0}, {2.76, 0.22, 8.0}, {5.4, 0.06, 15.0}}, 0.001, 3.5, 0.05};

std::size_t at(double seconds) { return static_cast<std::size_t>(std::llround(std::max(0.0, seconds) * kRate)); }
double midi(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

WantedWhile::WantedWhile(const std::atomic<bool>* stop) : outer_(t_stop) { t_stop = stop; }
WantedWhile::~WantedWhile() { t_stop = outer_; }

void check_wanted() {
    if (t_stop != nullptr && t_stop->load(std::memory_order_relaxed)) throw Abandoned{};
}

// Most notes hold their pitch: each partial is then a damped resonator
// (two multiplies a sample), the note's fall folded into it. A note with a
// glide or vibrato turns a phasor per partial instead. The attack and the
// release are laid over at the end.
void tone(Samples& out, const Timbre& timbre, double start, double length, double freq, double level) {
    check_wanted();
    const std::size_t begin = at(start);
    if (begin >= out.size() || length <= 0.0) return;
    const std::size_t full = at(length);
    std::size_t count = std::min(full, out.size() - begin);
    const double note_fall = std::exp(-timbre.decay / kRate);
    if (timbre.decay > 0.0) count = std::min(count, at(std::log(1e5) / timbre.decay) + 1);  // died away
    thread_local std::vector<double> raw;
    raw.assign(count, 0.0);
    // Steady partials, four at a time: four resonator chains side by side
    // keep the processor busy where one would wait on itself.
    constexpr std::size_t kLanes = 4;
    double c[kLanes] = {}, r2[kLanes] = {}, y1[kLanes] = {}, y2[kLanes] = {};
    std::size_t lanes = 0;
    std::size_t lanes_count = 0;
    const auto run_lanes = [&] {
        if (lanes == 0) return;
        for (std::size_t i = 1; i < lanes_count; ++i) {
            double sum = 0.0;
            for (std::size_t l = 0; l < kLanes; ++l) {
                const double y = c[l] * y1[l] - r2[l] * y2[l];
                y2[l] = y1[l];
                y1[l] = y;
                sum += y;
            }
            raw[i] += sum;
        }
        for (std::size_t l = 0; l < kLanes; ++l) c[l] = r2[l] = y1[l] = y2[l] = 0.0;
        lanes = 0;
        lanes_count = 0;
    };
    // Partials whose pitch moves: each turns a phasor, whose step is set
    // anew every 16 samples (under a millisecond) from the glide and vibrato.
    struct Bent {
        double step;
        double fall;
        double amp;
        double re = 1.0;  // the phasor, by hand: std::complex's multiply
        double im = 0.0;  // checks for infinities at every step
    };
    thread_local std::vector<Bent> bending;
    bending.clear();
    const bool bends = timbre.glide != 0.0 || timbre.vibrato != 0.0;
    for (const Partial& part : timbre.partials) {
        const double f = freq * part.ratio;
        if (f >= 0.45 * kRate) continue;  // would fold down as noise
        const double step = kTau * f / kRate;
        const double fall = note_fall * std::exp(-part.fade / kRate);
        double amp = part.level;
        if (bends) {
            bending.push_back({step, fall, amp});
        } else {
            // y[n] = 2 r cos(w) y[n-1] - r^2 y[n-2]: a sine of step w fading
            // by r a sample, from y[0] = 0. A partial that fades fast ends
            // early, once it is 100 dB down.
            const double rate = timbre.decay + part.fade;
            const std::size_t own = rate > 0.0 ? std::min(count, at(std::log(1e5) / rate) + 1) : count;
            c[lanes] = 2.0 * fall * std::cos(step);
            r2[lanes] = fall * fall;
            y1[lanes] = 0.0;
            y2[lanes] = -amp * std::sin(step) * fall / r2[lanes];  // so that y[1] = amp sin(w) r
            lanes_count = std::max(lanes_count, own);
            if (++lanes == kLanes) run_lanes();
        }
    }
    run_lanes();
    const double onset = timbre.vibrato_delay * kRate;
    for (std::size_t block = 0; block < count && !bending.empty(); block += 16) {
        const double i_mid = static_cast<double>(block) + 8.0;
        double bend = 1.0 + timbre.glide * i_mid / kRate / length;
        if (timbre.vibrato != 0.0 && i_mid > onset) {
            const double depth = timbre.vibrato * std::min(1.0, (i_mid - onset) / (0.2 * kRate));
            bend *= 1.0 + depth * std::sin(kTau * 5.5 * i_mid / kRate);
        }
        const std::size_t end = std::min(count, block + 16);
        for (Bent& b : bending) {
            const double turn_re = std::cos(b.step * bend);
            const double turn_im = std::sin(b.step * bend);
            const double size = std::sqrt(b.re * b.re + b.im * b.im);
            double re = b.re / size;
            double im = b.im / size;
            for (std::size_t i = block; i < end; ++i) {
                const double next_re = re * turn_re - im * turn_im;
                im = re * turn_im + im * turn_re;
                re = next_re;
                raw[i] += b.amp * im;
                b.amp *= b.fall;
            }
            b.re = re;
            b.im = im;
        }
    }

    // The attack rises over its samples; the release falls over the last
    // ones before the note's written end.
    const double attack = std::max(1.0, timbre.attack * kRate);
    const double release = std::max(1.0, timbre.release * kRate);
    const auto attack_end = std::min(count, static_cast<std::size_t>(std::ceil(attack)));
    const auto release_begin = std::clamp(static_cast<std::size_t>(static_cast<double>(full) - release), attack_end, count);
    float* dst = out.data() + begin;
    const auto shaped = [&](std::size_t i) {
        double shape = std::min(1.0, static_cast<double>(i) / attack);
        shape *= std::min(1.0, static_cast<double>(full - i) / release);
        dst[i] += static_cast<float>(level * shape * raw[i]);
    };
    for (std::size_t i = 0; i < attack_end; ++i) shaped(i);
    for (std::size_t i = attack_end; i < release_begin; ++i) dst[i] += static_cast<float>(level * raw[i]);
    for (std::size_t i = release_begin; i < count; ++i) shaped(i);
}

void burst(Samples& out, const Burst& b, Noise& noise) {
    check_wanted();
    const std::size_t begin = at(b.start);
    const std::size_t count = at(b.length);
    double low = 0.0;
    const double fall = std::exp(-b.decay / kRate);
    double envelope = 1.0;
    for (std::size_t i = 0; i < count && begin + i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double x = noise.next();
        low += b.lowpass * (x - low);
        const double v = b.bright ? x - low : low;
        const double shape = std::min(1.0, t / b.attack) * std::clamp((b.length - t) / 0.005, 0.0, 1.0);
        out[begin + i] += static_cast<float>(b.level * envelope * shape * v);
        envelope *= fall;
    }
}

void ring(Samples& out, double start, double freq, double level, double decay) {
    static const Timbre struck{{{1.0, 1.0}}, 0.0005, 0.0, 0.01};
    Timbre t = struck;
    t.decay = decay;
    tone(out, t, start, std::min(8.0 / decay, 2.0), freq, level);
}

void lowpass(Samples& s, double coefficient) {
    double y = 0.0;
    for (float& x : s) {
        y += coefficient * (x - y);
        x = static_cast<float>(y);
    }
}

void highpass(Samples& s, double coefficient) {
    double y = 0.0;
    for (float& x : s) {
        y += coefficient * (x - y);
        x = static_cast<float>(x - y);
    }
}

double rms_db(const Samples& s) {
    if (s.empty()) return -std::numeric_limits<double>::infinity();
    double energy = 0.0;
    for (float x : s) energy += static_cast<double>(x) * x;
    return 10.0 * std::log10(energy / static_cast<double>(s.size()));
}

double peak(const Samples& s) {
    float top = 0.0f;
    for (float x : s) top = std::max(top, std::fabs(x));
    return top;
}

namespace {

// Turns a clip down for a few milliseconds around each peak that would go
// over `ceiling`, never past it, and back up over about 50 ms: the peaks
// are ducked, not squared off, so nothing distorts. It reads sample i as
// get(i) and writes it with put(i, value), in order, reading each sample
// before it writes it: the samples can be turned down where they lie,
// whatever form they are kept in, with no copy of the clip.
template <class Get, class Put>
void limit(std::size_t n, float ceiling, const Get& get, const Put& put) {
    constexpr std::size_t kReach = 128;  // about 6 ms either side of a peak
    constexpr std::size_t kHalf = kReach / 2;
    // The samples that would go over, and the gain each wants. Peaks are few.
    struct Peak {
        std::size_t at;
        float wanted;
    };
    std::vector<Peak> peaks;
    for (std::size_t i = 0; i < n; ++i) {
        const float size = std::fabs(get(i));
        if (size > ceiling) peaks.push_back({i, ceiling / size});
    }
    if (peaks.empty()) {
        for (std::size_t i = 0; i < n; ++i) put(i, get(i));
        return;
    }
    // The least gain any sample within kReach wants: the least of the peaks
    // near it (a sliding minimum, their gains rising from the front).
    std::deque<Peak> near;
    std::size_t next_peak = 0;
    const auto least_at = [&](std::size_t j) {
        for (; next_peak < peaks.size() && peaks[next_peak].at <= j + kReach; ++next_peak) {
            while (!near.empty() && near.back().wanted >= peaks[next_peak].wanted) near.pop_back();
            near.push_back(peaks[next_peak]);
        }
        while (!near.empty() && near.front().at + kReach < j) near.pop_front();
        return near.empty() ? 1.0f : std::min(1.0f, near.front().wanted);
    };
    // Averaged over half the reach either side, the gain still stays under
    // what every sample wants, and moves smoothly.
    constexpr std::size_t kRing = 256;  // more than the window's 2 * kHalf + 1
    float window[kRing];
    double window_sum = 0.0;
    std::size_t window_count = 0;
    std::size_t lowered = 0;  // samples in the window that want less than 1
    const auto enter = [&](std::size_t j) {
        const float least = least_at(j);
        window[j % kRing] = least;
        window_sum += least;
        ++window_count;
        if (least < 1.0f) ++lowered;
    };
    const auto leave = [&](std::size_t j) {
        const float least = window[j % kRing];
        window_sum -= least;
        --window_count;
        if (least < 1.0f) --lowered;
    };
    for (std::size_t j = 0; j < std::min(n, kHalf + 1); ++j) enter(j);
    const double recover = 1.0 / (0.05 * kRate);
    double gain = 1.0;
    for (std::size_t i = 0; i < n; ++i) {
        float x = get(i);
        if (gain < 1.0 || lowered > 0) {
            const double smooth = lowered > 0 ? window_sum / static_cast<double>(window_count) : 1.0;
            gain = std::min(smooth, gain + (1.0 - gain) * recover);
            if (lowered == 0 && gain > 1.0 - 1e-6) gain = 1.0;
            x = static_cast<float>(x * gain);
        }
        put(i, x);
        if (i + kHalf + 1 < n) enter(i + kHalf + 1);
        if (i >= kHalf) leave(i - kHalf);
    }
}

// set_level's two rounds, on samples read with get(i) and written with put(i, value).
template <class Get, class Put>
void level(std::size_t n, double rms_dbfs, float ceiling, const Get& get, const Put& put) {
    for (int round = 0; round < 2; ++round) {
        double energy = 0.0;
        for (std::size_t i = 0; i < n; ++i) {
            const float x = get(round, i);
            energy += static_cast<double>(x) * x;
        }
        const double now = n > 0 ? 10.0 * std::log10(energy / static_cast<double>(n))
                                 : -std::numeric_limits<double>::infinity();
        const auto gain = std::isfinite(now) ? static_cast<float>(std::pow(10.0, (rms_dbfs - now) / 20.0)) : 1.0f;
        limit(n, ceiling, [&](std::size_t i) { return get(round, i) * gain; }, put);
    }
}

}  // namespace

void set_level(Samples& s, double rms_dbfs, float ceiling) {
    // Two rounds: ducking the peaks takes a little of the level away.
    level(
        s.size(), rms_dbfs, ceiling, [&s](int, std::size_t i) { return s[i]; },
        [&s](std::size_t i, float x) { s[i] = x; });
}

void fade_ends(Samples& s, double seconds) {
    const std::size_t n = std::min(at(seconds), s.size() / 2);
    for (std::size_t i = 0; i < n; ++i) {
        const float w = static_cast<float>(i) / static_cast<float>(n);
        s[i] *= w;
        s[s.size() - 1 - i] *= w;
    }
}

Samples wrap_loop(Samples longer, std::size_t length) {
    if (longer.size() < length) longer.resize(length, 0.0f);
    for (std::size_t i = length; i < longer.size(); ++i) longer[i % length] += longer[i];
    longer.resize(length);
    return longer;
}

Samples fold_loop(Samples longer, std::size_t length) {
    const std::size_t fade = longer.size() - length;
    for (std::size_t i = 0; i < fade; ++i) {
        const float w = static_cast<float>(i) / static_cast<float>(fade);
        longer[i] = longer[i] * w + longer[length + i] * (1.0f - w);
    }
    longer.resize(length);
    return longer;
}

}  // namespace synth

namespace synth {

LongClip::LongClip(std::size_t length, std::size_t held)
    : samples_(length), scales_((length + kBlock - 1) / kBlock, 0.0f),
      head_(std::min(length, (held + kBlock - 1) / kBlock * kBlock), 0.0f) {}

void LongClip::store_block(std::size_t block, const float* from, std::size_t count) {
    float top = 0.0f;
    for (std::size_t i = 0; i < count; ++i) top = std::max(top, std::fabs(from[i]));
    scales_[block] = top / 32767.0f;
    const float to_units = top > 0.0f ? 32767.0f / top : 0.0f;
    std::int16_t* to = samples_.data() + block * kBlock;
    for (std::size_t i = 0; i < count; ++i) {
        const float units = std::clamp(from[i] * to_units, -32767.0f, 32767.0f);
        to[i] = static_cast<std::int16_t>(units + (units >= 0.0f ? 0.5f : -0.5f));
    }
}

void LongClip::append(const float* from, std::size_t count) {
    count = std::min(count, samples_.size() - written_);
    while (count > 0) {
        if (written_ < head_.size()) {
            const std::size_t part = std::min(count, head_.size() - written_);
            std::copy(from, from + part, head_.begin() + static_cast<std::ptrdiff_t>(written_));
            from += part;
            count -= part;
            written_ += part;
            continue;
        }
        // Into the block being filled; a full one (or the clip's last) is stored.
        const std::size_t block = written_ / kBlock;
        const std::size_t block_end = std::min(samples_.size(), (block + 1) * kBlock);
        const std::size_t part = std::min(count, block_end - written_);
        pending_.insert(pending_.end(), from, from + part);
        from += part;
        count -= part;
        written_ += part;
        if (written_ == block_end) {
            store_block(block, pending_.data(), pending_.size());
            pending_.clear();
        }
    }
}

void LongClip::add_to_start(const float* from, std::size_t count) {
    count = std::min(count, head_.size());
    for (std::size_t i = 0; i < count; ++i) head_[i] += from[i];
}

std::vector<std::int16_t> LongClip::level(double rms_dbfs, float ceiling) && {
    for (std::size_t start = 0; start < head_.size(); start += kBlock) {
        store_block(start / kBlock, head_.data() + start, std::min(kBlock, head_.size() - start));
    }
    head_ = {};
    pending_ = {};
    // The first round reads the blocks and writes plain 16 bits in their
    // place (it reads only ahead of where it writes); the second reads and
    // writes plain 16 bits.
    synth::level(
        samples_.size(), rms_dbfs, ceiling,
        [this](int round, std::size_t i) {
            return round == 0 ? static_cast<float>(samples_[i]) * scales_[i / kBlock]
                              : platform::from_pcm16(samples_[i]);
        },
        [this](std::size_t i, float x) { samples_[i] = platform::to_pcm16(x); });
    return std::move(samples_);
}

}  // namespace synth
