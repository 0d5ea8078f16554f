/*
 * Turns romanised text into samples in two passes. The parser cuts the text into timed segments
 * with target formants, loudness and pitch, and at each phrase end goes back over the syllables
 * since the previous one to give them a melody. Speak then renders the segments sample by sample,
 * its levels, pitch and formants gliding towards the current targets while pulses and noise feed
 * the filters. Both passes draw from one generator, so the noise also depends on how many draws
 * the melody took.
 */
#include "Speech.hpp"

#include <algorithm>
#include <string>

namespace contentgen {

namespace {

struct Formants {
  float f1, f2, f3;
};

enum class Kind { Silence, Voiced, Hiss, Aspirated };

// Segments are built with positional braces, so the order of these fields matters. The amplitude
// drives the voice, the hiss or the breath according to the kind; a silence can still sound
// through its voicing.
struct Segment {
  Kind kind;
  float seconds;
  Formants formants;
  float amplitude;
  float noiseHz = 0;  // centre of a hiss
  float voicing = 0;  // voice under a hiss (z, j) or in a closure (b, d, g)
  float pitch = 1;    // factor on the phrase's pitch
  bool mora = false;  // the vowel or nasal that carries a syllable's pitch
};

Formants Vowel(char v) {
  switch (v) {
    case 'a':
      return {800, 1250, 2750};
    case 'i':
      return {300, 2300, 3000};
    case 'u':
      return {350, 1400, 2500};
    case 'e':
      return {480, 2000, 2800};
    default:
      return {500, 900, 2700};  // o
  }
}

bool IsVowel(char c) {
  return c == 'a' || c == 'i' || c == 'u' || c == 'e' || c == 'o';
}

// Good for one Parse call, since segments_ is never cleared and a second text would be appended to
// the first. The voice and the generator are held by reference and must outlive the parser.
class Parser {
 public:
  Parser(const Voice& voice, Random& random) : voice_(voice), random_(random) {}

  std::vector<Segment> Parse(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
      const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(text[i])));
      // Tested before the single full stop, otherwise an ellipsis would become three ordinary
      // phrase ends with three pauses.
      if (text.substr(i, 3) == "...") {
        EndPhrase(0.8f, 0.4f);
        i += 3;
      } else if (c == ',' || c == '.') {
        EndPhrase(1.f, c == ',' ? 0.16f : 0.3f);
        ++i;
      } else if (c == '!') {
        EndPhrase(1.25f, 0.22f);
        ++i;
      } else if (c == '?') {
        EndPhrase(1.4f, 0.25f);
        ++i;
      } else if (c == '-') {
        Lengthen();
        ++i;
      } else if (c == ' ') {
        Pause(0.035f);
        ++i;
      } else if (IsVowel(c)) {
        AddVowel(c);
        ++i;
      } else {
        i = Consonant(text, i);
      }
    }
    // Text may stop without punctuation; this gives the syllables still waiting their melody, and
    // leaves at least one segment even for empty text.
    EndPhrase(1.f, 0.05f);
    return segments_;
  }

 private:
  float Time(float seconds) const { return seconds / voice_.rate; }
  // The pause keeps the last vowel's formants as its target, so the resonators do not wander off
  // during the gap.
  void Pause(float seconds) { segments_.push_back({Kind::Silence, Time(seconds), last_, 0}); }
  void Add(Segment s) {
    s.seconds = Time(s.seconds);
    segments_.push_back(s);
  }

  void AddVowel(char v) {
    last_ = Vowel(v);
    Add({Kind::Voiced, 0.105f, last_, 1.f, 0, 0, 1, true});
  }

  // Searches backwards past pauses and consonants for the latest mora and stretches it by a tenth
  // of a second at rate 1, so a vowel of 0.105 s becomes 0.205 s. Without an earlier mora it does
  // nothing.
  void Lengthen() {
    for (auto it = segments_.rbegin(); it != segments_.rend(); ++it)
      if (it->mora) {
        it->seconds += Time(0.1f);
        return;
      }
  }

  // Gives the syllables since the last phrase end their melody, then pauses.
  void EndPhrase(float endLift, float pause) {
    // These pointers into segments_ hold only until the next push_back, so the closing pause must
    // be added after the last use of them.
    std::vector<Segment*> morae;
    for (std::size_t k = phraseStart_; k < segments_.size(); ++k)
      if (segments_[k].mora) morae.push_back(&segments_[k]);
    const float n = static_cast<float>(morae.size());
    for (std::size_t k = 0; k < morae.size(); ++k) {
      // The pitch sinks by 0.2 over the phrase. Five morae get 1.06, 1.01, 0.96, 0.91 and 0.86
      // before the random part, and the first is then lowered to about 0.975. A single mora takes
      // 0, which avoids dividing by zero.
      const float along = n > 1 ? k / (n - 1) : 0;
      float p = 1.06f - 0.2f * along + 0.07f * random_.Signed();
      if (k == 0 && n > 2) p *= 0.92f;  // phrases start low and rise onto the second syllable
      morae[k]->pitch = p;
    }
    if (!morae.empty()) {
      morae.back()->pitch *= endLift;
      // A lifted ending starts one mora early at half strength: a lift of 1.25 raises the last by
      // 1.25 and the one before by 1.125.
      if (endLift > 1.f && morae.size() > 1) morae[morae.size() - 2]->pitch *= (1 + endLift) / 2;
      if (endLift != 1.f) morae.back()->seconds *= 1.35f;
    }
    Pause(pause);
    phraseStart_ = segments_.size();
  }

  // Handles the consonant at `i` and returns the index of the first letter not yet used, which is
  // always beyond `i`, so the loop in Parse advances. The vowel itself is left to Parse.
  std::size_t Consonant(std::string_view text, std::size_t i) {
    auto at = [&](std::size_t k) {
      return k < text.size() ? static_cast<char>(std::tolower(static_cast<unsigned char>(text[k])))
                             : '\0';
    };
    const char c = at(i);
    const char next = at(i + 1);
    if (c == next && c != 'n') {  // a doubled consonant: a held silence before it
      Pause(0.08f);
      // Only the first of the pair is consumed; the second is read as a normal consonant on the
      // next pass.
      return i + 1;
    }
    // An n before a vowel or y opens a syllable instead. In "nna" the first n is syllabic and the
    // second belongs to "na"; at the end of the text `next` is '\0', so a final n is syllabic too.
    if (c == 'n' && !IsVowel(next) && next != 'y') {  // the syllabic n
      Add({Kind::Voiced, 0.11f, {280, 1500, 2600}, 0.55f, 0, 0, 1, true});
      return i + 1;
    }
    std::string cluster(1, c);
    if ((c == 's' || c == 'c') && next == 'h') cluster += 'h';
    if (c == 't' && next == 's') cluster += 's';
    std::size_t after = i + cluster.size();
    const bool palatal = at(after) == 'y' && cluster.size() == 1 && c != 'y';
    if (palatal) ++after;
    // The consonant already aims at the coming vowel's formants, so the glide is under way when
    // the vowel starts. For "kya" that is a, with a short i-like glide added between; the glide is
    // no mora and gets no melody.
    Closure(cluster, IsVowel(at(after)) ? Vowel(at(after)) : last_);
    if (palatal) Add({Kind::Voiced, 0.04f, Vowel('i'), 0.7f});
    return after;
  }

  // The consonant before the vowel `v`.
  void Closure(const std::string& c, Formants v) {
    const Formants nasal{280, c == "m" ? 1100.f : 1700.f, 2600};
    if (c == "k" || c == "g") {
      Add({Kind::Silence, 0.045f, v, 0, 0, c == "g" ? 0.2f : 0});
      Add({Kind::Hiss, 0.018f, v, 0.5f, 2400, 0});
    } else if (c == "t" || c == "d") {
      Add({Kind::Silence, 0.04f, v, 0, 0, c == "d" ? 0.2f : 0});
      Add({Kind::Hiss, 0.014f, v, 0.5f, 4200, 0});
    } else if (c == "p" || c == "b") {
      Add({Kind::Silence, 0.045f, v, 0, 0, c == "b" ? 0.2f : 0});
      Add({Kind::Hiss, 0.01f, v, 0.45f, 1200, 0});
    } else if (c == "s" || c == "z") {
      Add({Kind::Hiss, 0.09f, v, 0.38f, 6500, c == "z" ? 0.35f : 0});
    } else if (c == "sh" || c == "j") {
      Add({Kind::Hiss, 0.1f, v, 0.42f, 3300, c == "j" ? 0.35f : 0});
    } else if (c == "ch" || c == "ts") {
      Add({Kind::Silence, 0.035f, v, 0});
      Add({Kind::Hiss, 0.07f, v, 0.42f, c == "ch" ? 3300.f : 6000.f, 0});
    } else if (c == "h" || c == "f") {
      Add({Kind::Aspirated, 0.065f, v, 0.5f});
    } else if (c == "m" || c == "n") {
      Add({Kind::Voiced, 0.06f, nasal, 0.5f});
    } else if (c == "r") {
      Add({Kind::Voiced, 0.03f, {350, 1500, 2400}, 0.55f});
    } else if (c == "y") {
      Add({Kind::Voiced, 0.05f, Vowel('i'), 0.75f});
    } else if (c == "w") {
      Add({Kind::Voiced, 0.05f, {330, 800, 2400}, 0.75f});
    } else {
      Add({Kind::Silence, 0.03f, v, 0});  // an unknown letter: a short gap
    }
  }

  const Voice& voice_;
  Random& random_;
  std::vector<Segment> segments_;
  std::size_t phraseStart_ = 0;
  Formants last_{500, 1500, 2500};
};

// The glottal flow of one period (phase 0..1): a smooth opening, a quicker close, then rest.
float GlottalPulse(float phase) {
  // The flow climbs to 1 at phase 0.42, is back at 0 by 0.58 and rests until the period ends. The
  // steep close gives the strongest excitation once Speak takes the slope.
  constexpr float open = 0.42f, close = 0.16f;
  if (phase < open) return 0.5f * (1 - std::cos(kPi * phase / open));
  if (phase < open + close) return std::cos(0.5f * kPi * (phase - open) / close);
  return 0;
}

}  // namespace

Samples Speak(const Voice& voice, std::string_view romaji, Random random) {
  const std::vector<Segment> segments = Parser(voice, random).Parse(romaji);
  Samples out;
  Resonator r1, r2, r3, r4;
  Biquad hiss = Biquad::BandPass(4000, 2.f);
  Biquad dcBlock = Biquad::HighPass(70);
  float phase = 0, previousFlow = 0, pitch = 1, amplitude = 0, hissAmp = 0, breathAmp = 0,
        voicing = 0;
  // Starting on the first segment's formants avoids an audible sweep at the beginning.
  Formants f = segments.empty() ? Formants{500, 1500, 2500} : segments.front().formants;
  float t = 0;
  for (const Segment& s : segments) {
    hiss.TakeCoefficients(Biquad::BandPass(s.noiseHz > 0 ? s.noiseHz : 4000, 2.5f));
    const long n = ToSamples(s.seconds);
    for (long i = 0; i < n; ++i, t += 1.f / kSampleRate) {
      // Everything glides towards the segment's targets, so nothing clicks.
      const float target = s.kind == Kind::Voiced ? s.amplitude : 0.f;
      // Each factor is the share of the remaining distance covered per sample, so 0.012 takes
      // about 83 samples to cover 63 percent and 0.05 about 20. The hiss needs the quick one
      // because its bursts are very short. A different sample rate would change all these times.
      amplitude += (target - amplitude) * 0.012f;
      hissAmp += ((s.kind == Kind::Hiss ? s.amplitude : 0.f) - hissAmp) * 0.05f;
      breathAmp += ((s.kind == Kind::Aspirated ? s.amplitude : 0.f) - breathAmp) * 0.02f;
      voicing += (s.voicing - voicing) * 0.02f;
      // Pitch holds still through silences and hisses, so the voice resumes where it left off.
      if (s.kind == Kind::Voiced) pitch += (s.pitch - pitch) * 0.0015f;
      f.f1 += (s.formants.f1 - f.f1) * 0.003f;
      f.f2 += (s.formants.f2 - f.f2) * 0.003f;
      f.f3 += (s.formants.f3 - f.f3) * 0.003f;
      // Formants move slowly enough to retune every 16 samples. As `i` restarts at 0, the
      // resonators are also tuned before their first sample.
      if (i % 16 == 0) {
        r1.Tune(f.f1 * voice.formantScale, 90);
        r2.Tune(f.f2 * voice.formantScale, 120);
        r3.Tune(f.f3 * voice.formantScale, 180);
        r4.Tune(3600 * voice.formantScale, 300);
      }
      const float hz = voice.pitch * pitch * (1 + 0.012f * std::sin(2 * kPi * 5.5f * t));
      phase += hz / kSampleRate;
      if (phase >= 1) phase -= 1;
      const float flow = GlottalPulse(phase);
      // A lower pitch spreads the same flow over more samples and makes each difference smaller;
      // multiplying by the period in samples cancels that, so loudness does not follow pitch.
      const float pulse =
          (flow - previousFlow) * (kSampleRate / hz) * 0.25f;  // the lips radiate the flow's slope
      previousFlow = flow;
      const float noise = random.Signed();
      // The voice's breath noise is scaled by the flow and so pulses with it, while the noise of
      // an aspirated segment is steady.
      const float source = (amplitude + voicing * 0.5f) * (pulse + voice.breath * noise * flow) +
                           breathAmp * noise * 0.8f;
      const float voiced = r3(r2(r1(source)));
      const float fricative = hissAmp * hiss(noise) * 2.5f;
      // The hiss bypasses the formant resonators, and the fixed fourth one is mixed in beside the
      // chain at a low level.
      out.push_back(dcBlock(voiced + 0.06f * r4(source) + fricative));
    }
  }
  Normalise(out, 0.9f);
  return out;
}

}  // namespace contentgen
