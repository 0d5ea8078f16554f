// The 36 sounds of the game: two music loops, voices, looping background voices and effects.

#include "Sounds.hpp"

#include <cstdio>
#include <functional>
#include <string>

#include "Speech.hpp"
#include "Synth.hpp"

namespace contentgen {

namespace {

// A loop of `beats` beats, each a whole number of samples long so that the bars line up exactly.
struct Groove {
  // Rounded once, in AtTempo; loop length and note positions are all computed from this number, so
  // they can't drift apart.
  long samplesPerBeat;
  int beats;
  long Length() const { return samplesPerBeat * beats; }
  // Takes fractions of a beat too and rounds to the nearest sample, as for the swung notes at
  // .667.
  long At(float beat) const { return std::lround(beat * samplesPerBeat); }
  float BeatSeconds() const { return static_cast<float>(samplesPerBeat) / kSampleRate; }
};

// The tempo gives way to the whole number of samples. At 44100 samples a second, for example, 92
// beats a minute would be 28760.87 samples a beat and becomes 28761.
Groove AtTempo(float bpm, int beats) {
  return {std::lround(kSampleRate * 60.f / bpm), beats};
}

// Start in beats from the top of the loop, MIDI note number, and length in beats.
struct Note {
  float beat, midi, beats;
};

// Scales the end of the sound in place down to exactly 0 on the last sample, so that it stops
// without a click. A sound shorter than `seconds` fades over its whole length, and an empty one is
// left alone.
void FadeOut(Samples& s, float seconds) {
  const long n = std::min<long>(ToSamples(seconds), static_cast<long>(s.size()));
  for (long i = 0; i < n; ++i) s[s.size() - n + i] *= 1.f - static_cast<float>(i + 1) / n;
}

// --- music ------------------------------------------------------------------------------------

Samples TwinsSwing() {
  // C major, 120 beats a minute, four bars of swing: walking bass, piano on two and four, a
  // vibraphone tune and a ride cymbal with brushes.
  const Groove g = AtTempo(120, 16);
  // The buffer has its final length from the start. Loops pass true as MixInto's last argument,
  // which one-shots leave out, so that a tail running past the end carries on at the beginning.
  Samples mix(g.Length(), 0.f);
  // Seeded by name, so the piece doesn't depend on which sounds were made before it. The layers
  // share this one generator: an extra random call changes the noise of everything after it.
  Random random = Random::FromName("TwinsSwing");
  // Four notes to a bar, one on each beat. The first of each bar is the root of the chord below:
  // C, A, D and G.
  const int bass[16] = {36, 40, 43, 45, 33, 36, 40, 43, 38, 41, 45, 48, 31, 35, 38, 40};
  for (int i = 0; i < 16; ++i)
    MixInto(mix, PluckBass(MidiToHz(bass[i]), 0.42f, random), g.At(i), 0.7f, true);
  // C6, A minor 7, D minor 7 and G7, one to a bar; the G7 leads back to the C at the loop's start.
  const int chords[4][4] = {{60, 64, 67, 69}, {57, 60, 64, 67}, {62, 65, 69, 72}, {55, 59, 62, 65}};
  for (int bar = 0; bar < 4; ++bar)
    for (float beat : {1.f, 3.f, bar % 2 ? 3.667f : -1.f}) {
      // Beats count from 0, so 1 and 3 are two and four. The second and fourth bars get an extra
      // swung chord at 3.667; in the others -1 stands for no chord and is skipped here.
      if (beat < 0) continue;
      for (int note : chords[bar])
        MixInto(mix, ElectricPiano(MidiToHz(note), 0.22f, 0.7f), g.At(bar * 4 + beat), 0.11f, true);
    }
  // Off-beat notes sit at .667, the last third of the beat, which makes the swing. The final one
  // at 15.667 leads into the repeat.
  const Note tune[] = {{0, 76, .6f},       {.667f, 79, .3f}, {1, 81, .9f},       {2, 79, .6f},
                       {2.667f, 76, .3f},  {3, 74, .9f},     {4, 72, .6f},       {4.667f, 76, .3f},
                       {5, 79, 1.8f},      {7, 81, .6f},     {7.667f, 79, .3f},  {8, 77, .6f},
                       {8.667f, 81, .3f},  {9, 84, .9f},     {10, 81, .6f},      {10.667f, 77, .3f},
                       {11, 74, .9f},      {12, 79, .6f},    {12.667f, 77, .3f}, {13, 74, .6f},
                       {13.667f, 71, .3f}, {14, 74, 1.4f},   {15.667f, 71, .3f}};
  for (const Note& n : tune)
    MixInto(mix, Vibes(MidiToHz(n.midi), n.beats * g.BeatSeconds()), g.At(n.beat), 0.3f, true);
  for (int beat = 0; beat < 16; ++beat) {
    MixInto(mix, Ride(random), g.At(beat), 0.16f, true);
    // Odd beats add a brushed snare and a second, swung ride stroke, even beats a kick, so the
    // ride plays one stroke and two strokes by turns.
    if (beat % 2 == 1) {
      MixInto(mix, Ride(random), g.At(beat + 0.667f), 0.1f, true);
      MixInto(mix, Snare(random, 1.f), g.At(beat), 0.22f, true);
    } else {
      MixInto(mix, Kick(0.6f), g.At(beat), 0.35f, true);
    }
  }
  // MakeSounds sets the final loudness afterwards, so the gains above matter for the balance
  // between the instruments and not for how loud the music ends up.
  Normalise(mix, 0.85f);
  return mix;
}

Samples SoSweet() {
  // E flat major, 92 beats a minute, four bars: electric piano arpeggios, a sine bass, a bell
  // tune, soft kick, finger snaps and a shaker.
  const Groove g = AtTempo(92, 16);
  Samples mix(g.Length(), 0.f);
  Random random = Random::FromName("SoSweet");
  const int roots[4] = {39, 36, 44, 46};
  // E flat major 7, C minor 7, A flat major 7 and B flat 7, matching the bass roots above.
  const int chords[4][4] = {{63, 67, 70, 74}, {60, 63, 67, 70}, {56, 60, 63, 67}, {58, 62, 65, 68}};
  for (int bar = 0; bar < 4; ++bar) {
    const float b = bar * 4.f;
    MixInto(mix, SineBass(MidiToHz(roots[bar]), 1.4f * g.BeatSeconds()), g.At(b), 0.5f, true);
    // Seven semitones up is the fifth. It starts at 2.5 and lasts 0.45 beats, so it ends just
    // before the root returns on 3.
    MixInto(mix, SineBass(MidiToHz(roots[bar] + 7), 0.45f * g.BeatSeconds()), g.At(b + 2.5f), 0.4f,
            true);
    MixInto(mix, SineBass(MidiToHz(roots[bar]), 0.9f * g.BeatSeconds()), g.At(b + 3), 0.45f, true);
    for (int step = 0; step < 8; ++step) {
      // Eighth notes climb through the chord and then again an octave higher: the first bar plays
      // 63, 67, 70, 74, 75, 79, 82, 86.
      const int note = chords[bar][step % 4] + (step >= 4 ? 12 : 0);
      MixInto(mix, ElectricPiano(MidiToHz(note), 0.4f * g.BeatSeconds()), g.At(b + step * 0.5f),
              0.12f, true);
    }
  }
  const Note tune[] = {{0, 79, 1.5f},    {1.5f, 82, .5f}, {2, 86, 1.5f}, {3.5f, 84, .5f},
                       {4, 82, 2},       {6, 79, 1},      {7, 75, 1},    {8, 80, 1.5f},
                       {9.5f, 79, .5f},  {10, 75, 1},     {11, 72, 1},   {12, 74, 1.5f},
                       {13.5f, 77, .5f}, {14, 82, 2}};
  // The extra 0.6 s lets each bell ring into the next note. The last one starts on beat 14 and
  // lasts two beats, so its ring crosses the loop's end.
  for (const Note& n : tune)
    MixInto(mix, Bell(MidiToHz(n.midi), n.beats * g.BeatSeconds() + 0.6f), g.At(n.beat), 0.22f,
            true);
  for (int beat = 0; beat < 16; ++beat) {
    if (beat % 4 == 0) MixInto(mix, Kick(), g.At(beat), 0.5f, true);
    // The softer kick falls on the half beat after three, together with the bass's fifth.
    if (beat % 4 == 2) MixInto(mix, Kick(0.7f), g.At(beat + 0.5f), 0.4f, true);
    if (beat % 2 == 1) MixInto(mix, Snap(random), g.At(beat), 0.3f, true);
    for (float half : {0.f, 0.5f})
      MixInto(mix, Shaker(random, 0.1f, half ? 0.5f : 1.f), g.At(beat + half), 0.08f, true);
  }
  Normalise(mix, 0.85f);
  return mix;
}

// --- voices -----------------------------------------------------------------------------------

Samples Line(const Voice& voice, std::string_view romaji, std::string_view id) {
  // The id seeds the voice, so a line keeps its sound when others are added or moved.
  Samples s = Speak(voice, romaji, Random::FromName(id));
  FadeOut(s, 0.02f);
  return s;
}

// Both twins at once, Sabra a hair later.
Samples Unison(std::string_view romaji, std::string_view id) {
  Samples s = Speak(kMirelVoice, romaji, Random::FromName(id));
  // The added "b" gives Sabra a different random sequence from Mirel's, and the 12 ms delay and
  // lower gain keep the two voices apart.
  MixInto(s, Speak(kSabraVoice, romaji, Random::FromName(std::string(id) + "b")), ToSamples(0.012f),
          0.8f);
  // Two voices added together can exceed full scale, so the sum is levelled before the fade.
  Normalise(s, 0.9f);
  FadeOut(s, 0.02f);
  return s;
}

struct Syllable {
  float beat;
  const char* romaji;
};

// Short shouts or hums on the beats of a loop: the background voices of the dances.
Samples Chant(const Voice& voice, Groove g, std::initializer_list<Syllable> syllables,
              std::string_view id) {
  Samples loop(g.Length(), 0.f);
  // The counter goes into the seed, so repeated words such as "hai!" aren't exact copies.
  // Inserting a syllable renumbers those after it and changes their sound.
  int k = 0;
  for (const Syllable& s : syllables)
    MixInto(loop, Speak(voice, s.romaji, Random::FromName(std::string(id) + std::to_string(k++))),
            g.At(s.beat), 0.7f, true);
  Normalise(loop, 0.85f);
  return loop;
}

// --- effect loops -----------------------------------------------------------------------------

Samples TapLoop(float bpm, bool shuffle, std::string_view id) {
  // Four beats last 2.4 s at 100 beats a minute, two rounds of Sabra's clapping, and about 1.71 s
  // at 140, two rounds of her shuffle. A new tempo here needs the same change in the dances.
  const Groove g = AtTempo(bpm, 4);
  Samples loop(g.Length(), 0.f);
  Random random = Random::FromName(id);
  // The fourth tap comes at 1.75 and not 1.5, which breaks up the even eighths. The fast pattern
  // uses every quarter of a beat except 0.75 and 2.75.
  const float slow[] = {0, 0.5f, 1, 1.75f, 2, 2.5f, 3, 3.5f};
  const float fast[] = {0, 0.25f, 0.5f, 1, 1.25f, 1.5f, 1.75f,
                        2, 2.25f, 2.5f, 3, 3.25f, 3.5f, 3.75f};
  // Each sound starts 10 ms after its beat, so the loop's seam lies in the quiet before the
  // first step and not on its attack.
  const long lead = ToSamples(0.01f);
  // Counts the taps and not the beats, so the two kinds of tap alternate across gaps in the
  // pattern. Both patterns have an even number of taps (8 and 14), so the alternation also holds
  // across the seam.
  int k = 0;
  for (float beat : shuffle ? std::vector<float>(std::begin(fast), std::end(fast))
                            : std::vector<float>(std::begin(slow), std::end(slow)))
    MixInto(loop, Tap(random, (k++ % 2) ? 0.2f : 0.9f), g.At(beat) + lead, 0.8f, true);
  if (shuffle)
    for (float beat : {1.f, 3.f}) MixInto(loop, Clap(random), g.At(beat) + lead, 0.6f, true);
  Normalise(loop, 0.8f);
  return loop;
}

Samples ShakerLoop(float bpm, bool fast, std::string_view id) {
  const Groove g = AtTempo(bpm, 4);
  Samples loop(g.Length(), 0.f);
  Random random = Random::FromName(id);
  // Sixteen strokes, each 0.24 of a beat long in a slot of 0.25, with an accent on every beat.
  for (int i = 0; i < 16; ++i)
    MixInto(loop, Shaker(random, g.BeatSeconds() * 0.24f, i % 4 == 0 ? 1.f : 0.55f),
            g.At(i * 0.25f), 1.f, true);
  // The fast loop marks the half beats with a hi-hat, the slow one has a soft kick on the first
  // and third beats.
  if (fast)
    for (int i = 0; i < 4; ++i) MixInto(loop, HiHat(random, 0.04f), g.At(i + 0.5f), 0.5f, true);
  else
    for (int i = 0; i < 4; i += 2)
      MixInto(loop, Kick(0.5f), g.At(static_cast<float>(i)), 0.5f, true);
  Normalise(loop, 0.8f);
  return loop;
}

Samples BlockLoop(float bpm, float pitch, std::string_view id) {
  const Groove g = AtTempo(bpm, 4);
  Samples loop(g.Length(), 0.f);
  (void)id;
  // High blocks, low blocks and cowbell share out eight different moments of the bar, so no two
  // strokes coincide. `pitch` scales both blocks alike: 1.25 gives 1125 and 750 Hz, the same
  // interval as 900 and 600.
  for (float beat : {0.f, 0.75f, 1.5f, 2.5f, 3.f})
    MixInto(loop, WoodBlock(900 * pitch), g.At(beat), 0.8f, true);
  for (float beat : {1.f, 3.5f}) MixInto(loop, WoodBlock(600 * pitch), g.At(beat), 0.6f, true);
  MixInto(loop, Cowbell(), g.At(2), 0.5f, true);
  Normalise(loop, 0.8f);
  return loop;
}

// --- one-shot effects -------------------------------------------------------------------------

Samples Swoosh(bool rising, std::string_view id) {
  Random random = Random::FromName(id);
  // The noise sweep and the chirp move in the same direction. The chirp starts at 0.05 s and lasts
  // 0.6 s, so it finishes inside the 0.7 s of noise.
  Samples s = Whoosh(random, 0.7f, rising ? 300.f : 4000.f, rising ? 4000.f : 300.f);
  MixInto(s, Chirp(rising ? 600.f : 1800.f, rising ? 1800.f : 500.f, 0.6f, 3), ToSamples(0.05f),
          0.25f);
  Normalise(s, 0.85f);
  FadeOut(s, 0.02f);
  return s;
}

Samples ChordHit(std::string_view id) {
  Random random = Random::FromName(id);
  // One-shots start empty and grow as parts are mixed in, unlike the loops with their fixed
  // length.
  Samples s;
  for (float note : {60.f, 64.f, 67.f, 72.f, 76.f}) MixInto(s, Bell(MidiToHz(note), 2.2f), 0, 0.3f);
  Samples crash;
  // The filter carries its state from one sample to the next, so one instance has to run through
  // the noise in order. The decay reaches exp(-4.84), about 0.008, after 2.2 s, the length given
  // to the bells.
  Biquad high = Biquad::HighPass(3000);
  for (long i = 0; i < ToSamples(2.2f); ++i)
    crash.push_back(high(random.Signed()) * std::exp(-static_cast<float>(i) / kSampleRate * 2.2f));
  MixInto(s, crash, 0, 0.5f);
  MixInto(s, Kick(), 0, 0.6f);
  Normalise(s, 0.85f);
  FadeOut(s, 0.05f);
  return s;
}

Samples Fanfare(std::string_view id) {
  Random random = Random::FromName(id);
  Samples s;
  // Three short notes start at 0, 0.11 and 0.22 s, each a tenth shorter than the step to separate
  // them. The chord, snare and kick land together at 0.33 s.
  const float step = 0.11f;
  const float run[] = {67, 72, 76};
  for (int i = 0; i < 3; ++i)
    MixInto(s, Brass(MidiToHz(run[i]), step * 0.9f), ToSamples(i * step), 0.35f);
  for (float note : {67.f, 72.f, 76.f, 79.f})
    MixInto(s, Brass(MidiToHz(note), 0.9f), ToSamples(3 * step), 0.25f);
  MixInto(s, Snare(random), ToSamples(3 * step), 0.5f);
  MixInto(s, Kick(), ToSamples(3 * step), 0.5f);
  Normalise(s, 0.85f);
  FadeOut(s, 0.05f);
  return s;
}

Samples Blip() {
  Samples s = Chirp(880, 900, 0.07f, 30);
  // The second tone starts as the first one's 0.07 s are over, and lies a fifth higher: 1320 to
  // 880 is 3 to 2.
  MixInto(s, Chirp(1320, 1330, 0.09f, 30), ToSamples(0.07f), 1.f);
  Normalise(s, 0.8f);
  FadeOut(s, 0.01f);
  return s;
}

Samples Pop(std::string_view id) {
  Random random = Random::FromName(id);
  Samples s = Chirp(700, 140, 0.16f, 22);
  // The tap gives the falling chirp a sharp start.
  MixInto(s, Tap(random, 1.f), 0, 0.4f);
  Normalise(s, 0.85f);
  FadeOut(s, 0.01f);
  return s;
}

Samples Ding() {
  Samples s = Bell(MidiToHz(91), 1.2f);
  Normalise(s, 0.8f);
  FadeOut(s, 0.05f);
  return s;
}

Samples Sparkle() {
  Samples s;
  const float notes[] = {84, 86, 88, 91, 93, 96, 98};
  // A new note every 55 ms, each 0.5 s long, so the last starts at 0.33 s while the first is still
  // sounding.
  for (int i = 0; i < 7; ++i)
    MixInto(s, Bell(MidiToHz(notes[i]), 0.5f), ToSamples(i * 0.055f), 0.4f);
  Normalise(s, 0.8f);
  FadeOut(s, 0.03f);
  return s;
}

// --- the list ---------------------------------------------------------------------------------

struct SoundRecipe {
  // Also the name of the WAV file, so it must be unique. The recipes that need a seed pass the
  // same text again inside `make`.
  const char* id;
  // Chooses the loudness in TargetLoudness, where just VOICE and BGVOICE are told apart from the
  // rest, and goes into the manifest.
  const char* style;
  // Must agree with how `make` builds the sound: the levelling and the manifest both rely on it.
  bool loop;
  const char* shows;
  // Holds a plain function or a lambda. Nothing is synthesised until MakeSounds calls it.
  std::function<Samples()> make;
};

std::vector<SoundRecipe> AllSounds() {
  // The lambda that uses this copies it with [=]; a reference would dangle, because the recipes
  // outlive this function.
  const Groove beat120 = AtTempo(120, 4);
  return {
      {"SoSweet", "BGM", true,
       "Play music: sweet E-flat electric piano, bells, snaps; 4 bars at 92 bpm.", SoSweet},
      {"TwinsSwing", "BGM", true,
       "Title and story music: C major swing with walking bass, vibes, ride; 4 bars at 120 bpm.",
       TwinsSwing},
      {"Vm001_049", "VOICE", false, "Mirel: \"Sabra, look! A dance festival tonight!\" (story w1)",
       [] { return Line(kMirelVoice, "saburaa, mite! konya, dansu matsuri datte!", "Vm001_049"); }},
      {"Vm001_050", "VOICE", false,
       "Sabra: \"Without music, we can't find our tempo...\" (story w2)",
       [] { return Line(kSabraVoice, "ongaku ga nai to, tenpo ga wakaranai yo...", "Vm001_050"); }},
      {"Vm001_051", "VOICE", false, "Mirel: \"Everyone is waiting for us...\" (story w3)",
       [] { return Line(kMirelVoice, "minna, watashitachi wo matteru...", "Vm001_051"); }},
      {"Vm001_052", "VOICE", false, "Sabra: \"Then someone must keep the beat for us!\" (story w4)",
       [] { return Line(kSabraVoice, "jaa, dareka ni rizumu wo kizande moraou!", "Vm001_052"); }},
      {"Vm001_053", "VOICE", false,
       "Mirel: \"Move your hand up and down. That's our tempo!\" (story w5)",
       [] {
         return Line(kMirelVoice, "te wo jouge ni ugokashite. sore ga, watashitachi no tenpo!",
                     "Vm001_053");
       }},
      {"Vm001_054", "VOICE", false, "Sabra: \"Faster hands, faster steps. Let's go!\" (story w6)",
       [] { return Line(kSabraVoice, "hayaku sureba, hayaku odoru yo. saa, ikou!", "Vm001_054"); }},
      {"Vm001_060", "VOICE", false,
       "Both twins call the title: \"Tempo!\" (title voice, voice slider test)",
       [] { return Unison("tenpo-!", "Vm001_060"); }},
      {"Vm001_002", "BGVOICE", true,
       "Mirel hums \"ra ra ra\" on the beat while she dances (scene 1).",
       [=] {
         return Chant(kMirelVoice, beat120,
                      {{0, "ra-"}, {1, "ra"}, {1.5f, "ra"}, {2, "ra-"}, {3, "run"}, {3.5f, "ra"}},
                      "Vm001_002");
       }},
      {"Vm001_012", "BGVOICE", true, "Mirel cheers \"hai! hai!\" faster (scene 1, later dance).",
       [] {
         // The same tempo and length as position_b, so the cheers and the fast taps keep step.
         return Chant(kMirelVoice, AtTempo(140, 4),
                      {{0, "hai!"}, {1, "hai!"}, {2, "hai!"}, {3, "sore!"}}, "Vm001_012");
       }},
      {"Vm001_014", "VOICE", false, "Mirel's finish: \"Yatta!\" (scene 1)",
       [] { return Line(kMirelVoice, "yatta-!", "Vm001_014"); }},
      {"Vm001_015", "VOICE", false,
       "Mirel after the finish: \"Thank you! That was fun!\" (scene 1)",
       [] { return Line(kMirelVoice, "arigatou! tanoshikatta!", "Vm001_015"); }},
      {"Vm001_018", "BGVOICE", true, "Sabra counts \"one, two\" to the steps (scene 2).",
       [] {
         return Chant(kSabraVoice, AtTempo(110, 4),
                      {{0, "wan"}, {1, "tsu-"}, {2, "wan"}, {3, "tsu-"}}, "Vm001_018");
       }},
      {"Vm001_024", "BGVOICE", true, "Sabra's quick \"ta-ta-ta\" scat (scene 2, later dance).",
       [] {
         // At 150 beats a minute the four beats last 1.6 s; "ta-" has a whole beat to itself where
         // the short ones have half.
         return Chant(kSabraVoice, AtTempo(150, 4),
                      {{0, "ta"}, {0.5f, "ta"}, {1, "ta-"}, {2, "ta"}, {2.5f, "ta"}, {3, "hai!"}},
                      "Vm001_024");
       }},
      {"Vm001_030", "VOICE", false, "Sabra's finish: \"Finale!\" (scene 2)",
       [] { return Line(kSabraVoice, "fina-re!", "Vm001_030"); }},
      {"Vm001_031", "VOICE", false,
       "Sabra after the finish: \"That was the best tempo!\" (scene 2)",
       [] { return Line(kSabraVoice, "saikou no tenpo datta yo!", "Vm001_031"); }},
      {"Vm001_033", "BGVOICE", true, "Tobin's low drum chant \"don, don, don, ka\" (scene 3).",
       [] {
         return Chant(kTobinVoice, AtTempo(100, 4), {{0, "don"}, {1, "don"}, {2, "don"}, {3, "ka"}},
                      "Vm001_033");
       }},
      {"Vm001_043", "BGVOICE", true, "Tobin shouts \"hey! ho!\" (scene 3, later dance).",
       [] {
         return Chant(kTobinVoice, AtTempo(128, 4),
                      {{0, "hei!"}, {1, "ho!"}, {2, "hei!"}, {3, "ho!"}}, "Vm001_043");
       }},
      {"Vm001_046", "VOICE", false, "Tobin's finish: \"Nailed it!\" (scene 3)",
       [] { return Line(kTobinVoice, "kimatta ze!", "Vm001_046"); }},
      {"Vm001_048", "VOICE", false,
       "Tobin after the finish: \"Let's play together again!\" (scene 3)",
       [] { return Line(kTobinVoice, "mata issho ni yarou ze!", "Vm001_048"); }},
      {"LoopA_Slow", "BGSE", true, "Shaker loop in sixteenths with a soft kick, 90 bpm.",
       [] { return ShakerLoop(90, false, "LoopA_Slow"); }},
      {"LoopA_Fast", "BGSE", true, "Shaker loop in sixteenths with off-beat hi-hats, 135 bpm.",
       [] { return ShakerLoop(135, true, "LoopA_Fast"); }},
      {"LoopB_Slow", "BGSE", true, "Wood block and cowbell pattern, 90 bpm.",
       [] { return BlockLoop(90, 1.f, "LoopB_Slow"); }},
      {"LoopB_Fast", "BGSE", true, "Wood block and cowbell pattern, higher, 135 bpm.",
       [] { return BlockLoop(135, 1.25f, "LoopB_Fast"); }},
      {"Effect_C", "SE", false, "A single high bell ding.", Ding},
      {"Effect_A", "SE", false, "A bubbly pop.", [] { return Pop("Effect_A"); }},
      {"Effect_F", "SE", false, "A rising sparkle of bell notes.", Sparkle},
      {"System", "SE", false, "UI blip, two rising tones (effect slider test).", Blip},
      {"Vm001_001_re", "VOICE", false,
       "Mirel as she starts to dance: \"Here I go! Give me a beat!\" (with subtitle)",
       [] { return Line(kMirelVoice, "iku yo! rizumu wo choudai!", "Vm001_001_re"); }},
      {"position_a", "BGSE", true, "Tap-dance steps, heel and toe, 100 bpm.",
       [] { return TapLoop(100, false, "position_a"); }},
      {"position_b", "BGSE", true, "Fast tap-dance shuffle with claps, 140 bpm.",
       [] { return TapLoop(140, true, "position_b"); }},
      {"effect_in", "SE", false, "Rising whoosh with a rising shimmer: the dance begins.",
       [] { return Swoosh(true, "effect_in"); }},
      {"finish_a", "SE", false, "Grand finale hit: bell chord, cymbal and kick.",
       [] { return ChordHit("finish_a"); }},
      {"finish_b", "SE", false, "Grand finale fanfare: brass run into a held chord.",
       [] { return Fanfare("finish_b"); }},
      {"effect_out", "SE", false, "Falling whoosh with a falling shimmer: the dance winds down.",
       [] { return Swoosh(false, "effect_out"); }},
  };
}

float Decibels(float level) {
  // The logarithm of 0 is minus infinity, so silence is reported as -120. A level of 0.5 gives
  // about -6.
  return level > 0 ? 20 * std::log10(level) : -120.f;
}

// The inverse of Decibels for levels above 0: -13 gives about 0.224 and -15 about 0.178.
float Level(float decibels) {
  return std::pow(10.f, decibels / 20);
}

// Every sound of one kind plays at one loudness (ActiveLoudness), so that one volume slider
// moves sounds that already match: music, voices (one-shot and background) and effects
// (one-shot and background). Peaks stay below -1 dBFS.
float TargetLoudness(std::string_view style) {
  // Music and effects share one level; voices sit a little above them.
  return Level(style == "VOICE" || style == "BGVOICE" ? -13 : -15);
}
// About 0.891 of full scale.
const float kCeiling = Level(-1);

}  // namespace

// A file that can't be written is reported and makes the result false, but the loop goes on and
// its manifest entry is still added, so the caller has to check the result. create_directories
// accepts a folder that already exists and throws if it can't make one.
bool MakeSounds(const std::filesystem::path& contentDir, Manifest& manifest) {
  std::filesystem::create_directories(contentDir / "sounds");
  bool ok = true;
  for (const SoundRecipe& recipe : AllSounds()) {
    Samples samples = recipe.make();
    // Levelling comes before saving and measuring, so the file, the printed table and the manifest
    // all describe the same samples.
    NormaliseLoudness(samples, TargetLoudness(recipe.style), kCeiling, recipe.loop);
    // Relative to the content folder, and stored that way in the manifest; contentDir is put in
    // front just for writing.
    const std::string file = "sounds/" + std::string(recipe.id) + ".wav";
    if (!SaveWav(contentDir / file, samples)) {
      std::fprintf(stderr, "contentgen: cannot write %s\n", file.c_str());
      ok = false;
    }
    const float peak = Peak(samples), rms = Rms(samples);
    std::printf("  %-13s %-8s %-4s %6.2f s  peak %6.1f dBFS  rms %6.1f dBFS  active %6.1f dBFS\n",
                recipe.id, recipe.style, recipe.loop ? "loop" : "",
                samples.size() / static_cast<float>(kSampleRate), Decibels(peak), Decibels(rms),
                Decibels(ActiveLoudness(samples)));
    // The length goes in as a number of samples, which, unlike the rounded seconds in the
    // printout, gives a loop's exact end.
    manifest.Add(SoundEntry{recipe.id, file, recipe.style, recipe.loop, kSampleRate,
                            static_cast<long>(samples.size()), peak, rms, recipe.shows});
  }
  return ok;
}

}  // namespace contentgen
