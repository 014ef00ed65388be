/*
 * Synthesises the game's short sound effects from notes and noise, and keeps the table that ties
 * each WAV file name to the function that builds it. Each builder creates a SoundBuffer of a fixed
 * length in seconds, layers parts into it with Add, calls Finish once with a peak level and
 * returns the buffer by value. The builders share no changing state, so they can run in any order.
 * They are private to this file, and callers reach them through ClipBook::All or ClipBook::Find.
 */
#include "ClipBook.h"

namespace lexora::sfx {
namespace {

// Interface sounds sit a little under the game's events, so a tap never drowns a found word.
constexpr double kInterfacePeak = 0.5;  // about -6 dBFS
constexpr double kEventPeak = 0.7;      // about -3 dBFS
// The highest peak used here: 20 * log10(0.75) is about -2.5 dBFS, a little above the ordinary
// events.
constexpr double kFanfarePeak = 0.75;

// A short, bright blip with a soft octave below: the most frequent sound, so the least tiring.
SoundBuffer Tap() {
    // The buffer length is set apart from the notes. The longer note ends at 0.085 s, inside these
    // 0.09 s, so stretching a note means checking this number too.
    SoundBuffer b(0.09);
    // Fields left out, here wave and gain, keep the defaults declared in Note. Designated
    // initialisers must also follow the order in which Note declares its members, or the code does
    // not compile.
    b.Add(Note{.start = 0,
               .length = 0.085,
               .freq = Midi(91),
               .freqEnd = Midi(89),
               .attack = 0.003,
               .decay = 0.025,
               .release = 0.02});
    // 79 is 12 semitones below the 91 above, which makes the octave. This note has no freqEnd, so
    // only the upper one is given a slide.
    b.Add(Note{.start = 0,
               .length = 0.07,
               .freq = Midi(79),
               .wave = Wave::Triangle,
               .gain = 0.3,
               .attack = 0.003,
               .decay = 0.02,
               .release = 0.02});
    b.Finish(kInterfacePeak);
    return b;
}

// Two quick rising notes: a choice made.
SoundBuffer ModePick() {
    SoundBuffer b(0.2);
    b.Add(Note{.start = 0,
               .length = 0.08,
               .freq = Midi(88),
               .wave = Wave::Triangle,
               .attack = 0.003,
               .decay = 0.05,
               .release = 0.02});
    // Starts 0.02 s before the first note ends, so the two join without a gap. From 88 to 95 is
    // seven semitones, a fifth, and the end at 0.195 s fits the 0.2 s buffer.
    b.Add(Note{.start = 0.06,
               .length = 0.135,
               .freq = Midi(95),
               .wave = Wave::Triangle,
               .attack = 0.003,
               .decay = 0.06,
               .release = 0.04});
    b.Finish(kInterfacePeak);
    return b;
}

// An upward glide: something opens.
SoundBuffer PopupOpen() {
    SoundBuffer b(0.23);
    b.Add(Note{.start = 0,
               .length = 0.22,
               .freq = 420,
               .freqEnd = 1050,
               .attack = 0.012,
               .release = 0.08});
    // Both ends of this glide are double those of the first (840 = 2 * 420, 2100 = 2 * 1050), so
    // it stays an octave above all the way. Change the two pairs together.
    b.Add(Note{.start = 0,
               .length = 0.22,
               .freq = 840,
               .freqEnd = 2100,
               .gain = 0.15,
               .attack = 0.012,
               .release = 0.08});
    b.Finish(kInterfacePeak);
    return b;
}

// The same glide turned down, a little shorter: it closes again.
SoundBuffer PopupClose() {
    SoundBuffer b(0.2);
    b.Add(Note{.start = 0,
               .length = 0.19,
               .freq = 1000,
               .freqEnd = 380,
               .attack = 0.008,
               .release = 0.08});
    // Again an octave above the main glide at both ends: 2000 = 2 * 1000 and 760 = 2 * 380.
    b.Add(Note{.start = 0,
               .length = 0.19,
               .freq = 2000,
               .freqEnd = 760,
               .gain = 0.12,
               .attack = 0.008,
               .release = 0.08});
    b.Finish(kInterfacePeak);
    return b;
}

// A plucked fifth: firmer than a mode pick.
SoundBuffer DifficultyPick() {
    SoundBuffer b(0.24);
    b.Add(Note{.start = 0,
               .length = 0.2,
               .freq = Midi(81),
               .wave = Wave::Pluck,
               .attack = 0.003,
               .release = 0.06});
    // The 0.035 s delay makes the two notes sound like one strummed pluck instead of a flat chord.
    // This one ends at 0.235 s, just inside the 0.24 s buffer.
    b.Add(Note{.start = 0.035,
               .length = 0.2,
               .freq = Midi(88),
               .wave = Wave::Pluck,
               .gain = 0.8,
               .attack = 0.003,
               .release = 0.06});
    b.Finish(kInterfacePeak);
    return b;
}

// Three falling bells: home again.
SoundBuffer BackToMain() {
    SoundBuffer b(0.4);
    const int notes[] = {91, 88, 84};
    // Notes start at 0, 0.09 and 0.18 s but last 0.2 s each, so they overlap and ring into one
    // another. The last ends at 0.38 s of 0.4.
    for (int i = 0; i < 3; ++i)
        b.Add(Note{.start = 0.09 * i,
                   .length = 0.2,
                   .freq = Midi(notes[i]),
                   .wave = Wave::Bell,
                   .attack = 0.003,
                   .decay = 0.1,
                   .release = 0.05});
    b.Finish(kInterfacePeak);
    return b;
}

// A quick major arpeggio of bells, the top note ringing on: the reward heard most often.
SoundBuffer WordFound() {
    SoundBuffer b(0.55);
    const int notes[] = {84, 88, 91, 96};
    // The last note (i == 3) starts at 0.165 s and ends at 0.495 s. It gets more length, gain and
    // decay than the three before it, so a note added to the list must also move these i == 3
    // tests.
    for (int i = 0; i < 4; ++i)
        b.Add(Note{.start = 0.055 * i,
                   .length = i == 3 ? 0.33 : 0.16,
                   .freq = Midi(notes[i]),
                   .wave = Wave::Bell,
                   .gain = i == 3 ? 1.0 : 0.8,
                   .attack = 0.003,
                   .decay = i == 3 ? 0.14 : 0.08,
                   .release = 0.06});
    b.Finish(kEventPeak);
    return b;
}

// Two low, slightly sagging reed notes: a gentle "no", never a harsh buzzer.
SoundBuffer WrongSelection() {
    SoundBuffer b(0.34);
    for (int i = 0; i < 2; ++i) {
        // The second note enters at 0.15 s, 0.01 s before the first ends, and is over by 0.31 s.
        const double at = 0.15 * i;
        b.Add(Note{.start = at,
                   .length = 0.16,
                   .freq = Midi(55),
                   .freqEnd = Midi(53),
                   .wave = Wave::SoftSquare,
                   .attack = 0.006,
                   .decay = 0.09,
                   .release = 0.05});
        // A quieter copy tuned 0.6% sharp at both ends of the slide. The small mismatch makes the
        // pair beat slowly, which thickens the tone without sounding like a second note.
        b.Add(Note{.start = at,
                   .length = 0.16,
                   .freq = Midi(55) * 1.006,
                   .freqEnd = Midi(53) * 1.006,
                   .wave = Wave::SoftSquare,
                   .gain = 0.5,
                   .attack = 0.006,
                   .decay = 0.09,
                   .release = 0.05});
    }
    // 0.7 * 0.9 = 0.63, so a mistake peaks lower than a found word.
    b.Finish(kEventPeak * 0.9);
    return b;
}

// A full chord that scoops up into pitch, with a breath of noise: the start signal.
SoundBuffer Go() {
    SoundBuffer b(0.6);
    const int notes[] = {72, 76, 79, 84};
    for (int n : notes) {
        // Starting at 0.96 of the pitch is about 0.7 of a semitone flat. Each chord note climbs
        // from there to its true frequency.
        b.Add(Note{.start = 0,
                   .length = 0.58,
                   .freq = Midi(n) * 0.96,
                   .freqEnd = Midi(n),
                   .wave = Wave::SoftSquare,
                   .gain = 0.35,
                   .attack = 0.008,
                   .decay = 0.28,
                   .release = 0.15});
        // The same chord an octave up, without the scoop: it holds the true pitch from the start
        // while the reed notes slide towards it.
        b.Add(Note{.start = 0,
                   .length = 0.58,
                   .freq = Midi(n + 12),
                   .wave = Wave::Triangle,
                   .gain = 0.15,
                   .attack = 0.008,
                   .decay = 0.2,
                   .release = 0.15});
    }
    // The noise lasts only the first 0.12 s, and its cutoff falls from 6000 to 1500, so it colours
    // the onset and leaves the chord clear.
    b.Add(Noise{.start = 0,
                .length = 0.12,
                .gain = 0.5,
                .cutoff = 6000,
                .cutoffEnd = 1500,
                .attack = 0.003,
                .decay = 0.04,
                .release = 0.04});
    b.Finish(kEventPeak);
    return b;
}

// Three falling reed notes, the last one longest: the clock has run out.
SoundBuffer TimeUp() {
    SoundBuffer b(0.95);
    const int notes[] = {79, 74, 67};
    // Runs parallel to notes, one length for each, and the loop below counts to 3. All three must
    // change together, or the loop reads past an array or skips a note.
    const double lengths[] = {0.2, 0.2, 0.5};
    for (int i = 0; i < 3; ++i) {
        // The first two notes last 0.2 s in a 0.22 s step, which leaves a short gap between them.
        // The last runs from 0.44 to 0.94 s, close to the end of the 0.95 s buffer.
        b.Add(Note{.start = 0.22 * i,
                   .length = lengths[i],
                   .freq = Midi(notes[i]),
                   .wave = Wave::SoftSquare,
                   .gain = 0.7,
                   .attack = 0.01,
                   .decay = i == 2 ? 0.3 : 0.15,
                   .release = i == 2 ? 0.2 : 0.05});
        b.Add(Note{.start = 0.22 * i,
                   .length = lengths[i],
                   .freq = Midi(notes[i] - 12),
                   .wave = Wave::Triangle,
                   .gain = 0.4,
                   .attack = 0.01,
                   .decay = i == 2 ? 0.3 : 0.15,
                   .release = i == 2 ? 0.2 : 0.05});
    }
    b.Finish(kEventPeak);
    return b;
}

// A brass-like pickup into a held, shimmering chord with bells on top: the big win.
SoundBuffer ClearFanfare() {
    SoundBuffer b(1.85);
    const int pickup[] = {67, 72, 76, 79};
    // The pickup notes start 0.11 s apart, and the last ends at 0.33 + 0.13 = 0.46 s, exactly
    // where the chord enters. Changing the step, length or count moves that meeting point.
    for (int i = 0; i < 4; ++i)
        b.Add(Note{.start = 0.11 * i,
                   .length = 0.13,
                   .freq = Midi(pickup[i]),
                   .wave = Wave::SoftSquare,
                   .gain = 0.55,
                   .attack = 0.008,
                   .release = 0.04});
    const int chord[] = {72, 76, 79, 84};
    for (int n : chord) {
        // Held from 0.46 to 1.81 s, which sets how long the 1.85 s buffer must be. Only this layer
        // has vibrato.
        b.Add(Note{.start = 0.46,
                   .length = 1.35,
                   .freq = Midi(n),
                   .wave = Wave::SoftSquare,
                   .gain = 0.28,
                   .attack = 0.02,
                   .decay = 0.9,
                   .release = 0.45,
                   .vibratoHz = 5.5,
                   .vibratoDepth = 0.004});
        // Tuned 0.3% sharp and kept steady, so it drifts against the vibrato of the layer above,
        // and that gives the chord its shimmer.
        b.Add(Note{.start = 0.46,
                   .length = 1.35,
                   .freq = Midi(n) * 1.003,
                   .wave = Wave::Triangle,
                   .gain = 0.18,
                   .attack = 0.02,
                   .decay = 0.9,
                   .release = 0.45});
    }
    // These are the four chord notes raised by 24, two octaves, so the bells stay in harmony. If
    // the chord changes, change these as well.
    const int sparkle[] = {96, 100, 103, 108};
    for (int i = 0; i < 4; ++i)
        b.Add(Note{.start = 0.5 + 0.07 * i,
                   .length = 0.5,
                   .freq = Midi(sparkle[i]),
                   .wave = Wave::Bell,
                   .gain = 0.2,
                   .attack = 0.003,
                   .decay = 0.2,
                   .release = 0.15});
    b.Finish(kFanfarePeak);
    return b;
}

// Soft bells over a quiet pad: well done, calmer than the fanfare.
SoundBuffer TutorialClear() {
    SoundBuffer b(1.25);
    // The pad is this note and the one seven semitones above it. Their 0.15 s attack lets them
    // swell in under the bells, which strike in 0.004 s.
    b.Add(Note{
        .start = 0, .length = 1.2, .freq = Midi(60), .gain = 0.25, .attack = 0.15, .release = 0.4});
    b.Add(Note{
        .start = 0, .length = 1.2, .freq = Midi(67), .gain = 0.2, .attack = 0.15, .release = 0.4});
    const int bells[] = {88, 91, 96};
    // The last bell starts at 0.3 s and lasts 0.9 s, so it ends at 1.2 s together with the pad.
    for (int i = 0; i < 3; ++i)
        b.Add(Note{.start = 0.15 * i,
                   .length = i == 2 ? 0.9 : 0.4,
                   .freq = Midi(bells[i]),
                   .wave = Wave::Bell,
                   .attack = 0.004,
                   .decay = i == 2 ? 0.35 : 0.15,
                   .release = 0.2});
    b.Finish(kEventPeak);
    return b;
}

// A quick major scale up to a held third: one level higher.
SoundBuffer LevelUp() {
    SoundBuffer b(1.0);
    const int scale[] = {72, 74, 76, 77, 79, 81, 83};
    // Seven steps of 0.065 s come to 0.455 s, the start of the two held notes below. Adding a step
    // or changing the tempo means moving both of those starts.
    for (int i = 0; i < 7; ++i)
        b.Add(Note{.start = 0.065 * i,
                   .length = 0.09,
                   .freq = Midi(scale[i]),
                   .wave = Wave::Triangle,
                   .gain = 0.7,
                   .attack = 0.004,
                   .release = 0.03});
    // 84 is the octave of the scale's first note and completes it. The note below, 88, adds the
    // major third.
    b.Add(Note{.start = 0.455,
               .length = 0.52,
               .freq = Midi(84),
               .wave = Wave::Triangle,
               .attack = 0.005,
               .decay = 0.3,
               .release = 0.2});
    b.Add(Note{.start = 0.455,
               .length = 0.52,
               .freq = Midi(88),
               .wave = Wave::Triangle,
               .gain = 0.6,
               .attack = 0.005,
               .decay = 0.3,
               .release = 0.2});
    b.Finish(kEventPeak);
    return b;
}

// Fast ratchet ticks over a low hum that swells and settles: reels spinning.
SoundBuffer SlotReels() {
    SoundBuffer b(1.6);
    b.Add(Note{.start = 0,
               .length = 1.58,
               .freq = 110,
               .wave = Wave::Triangle,
               .gain = 0.25,
               .attack = 0.2,
               .release = 0.5});
    // Gives 28 ticks: i = 27 passes (1.485 < 1.5) and i = 28 does not (1.54). The last tick starts
    // at 1.505 s and its note ends at 1.535 s, inside the 1.6 s buffer.
    for (int i = 0; i * 0.055 < 1.5; ++i) {
        const double at = 0.02 + 0.055 * i;
        // Even ticks are at 2200 and odd ones at 1800, so the rattle alternates instead of
        // repeating one click.
        b.Add(Note{.start = at,
                   .length = 0.03,
                   .freq = i % 2 ? 1800.0 : 2200.0,
                   .gain = 0.5,
                   .attack = 0.001,
                   .decay = 0.006,
                   .release = 0.01});
        // A noise burst on the same instant gives each tick its mechanical edge; the note alone
        // would be a plain beep.
        b.Add(Noise{.start = at,
                    .length = 0.02,
                    .gain = 0.6,
                    .cutoff = 5000,
                    .attack = 0.001,
                    .decay = 0.004,
                    .release = 0.008});
    }
    b.Finish(kEventPeak * 0.85);
    return b;
}

// A rising breath of noise into a bright ping: off you go.
SoundBuffer PlayStart() {
    SoundBuffer b(0.65);
    b.Add(Noise{.start = 0,
                .length = 0.36,
                .gain = 0.9,
                .cutoff = 300,
                .cutoffEnd = 5000,
                .attack = 0.2,
                .release = 0.1});
    // The bells enter at 0.3 s, before the noise ends at 0.36 s, so the sweep runs into the ping
    // with no hole between them. Both bells end at 0.64 s of 0.65.
    b.Add(Note{.start = 0.3,
               .length = 0.34,
               .freq = Midi(79),
               .wave = Wave::Bell,
               .attack = 0.003,
               .decay = 0.12,
               .release = 0.1});
    b.Add(Note{.start = 0.3,
               .length = 0.34,
               .freq = Midi(86),
               .wave = Wave::Bell,
               .gain = 0.7,
               .attack = 0.003,
               .decay = 0.12,
               .release = 0.1});
    b.Finish(kEventPeak);
    return b;
}

// Four seconds of a clock, one beat a second, each beat higher, with a softer tock between;
// the last beat doubles. It lasts exactly as long as the time left when it starts.
SoundBuffer HurryUp() {
    SoundBuffer b(4.0);
    for (int beat = 0; beat < 4; ++beat) {
        const double at = beat;
        // The beats climb by whole tones: 81, 83, 85, 87.
        const double pitch = Midi(81 + 2 * beat);
        b.Add(Note{.start = at,
                   .length = 0.12,
                   .freq = pitch,
                   .wave = Wave::Triangle,
                   .attack = 0.003,
                   .decay = 0.05,
                   .release = 0.04});
        b.Add(Note{.start = at,
                   .length = 0.12,
                   .freq = pitch * 2,
                   .gain = 0.2,
                   .attack = 0.003,
                   .decay = 0.03,
                   .release = 0.04});
        // The last beat is repeated after 0.15 s at the same pitch. The first three get a tock
        // half a second later at pitch / 2, an octave lower. Nothing is added after 3.27 s, so the
        // full four seconds come from the buffer length, not from the notes.
        if (beat == 3)
            b.Add(Note{.start = at + 0.15,
                       .length = 0.12,
                       .freq = pitch,
                       .wave = Wave::Triangle,
                       .attack = 0.003,
                       .decay = 0.05,
                       .release = 0.04});
        else
            b.Add(Note{.start = at + 0.5,
                       .length = 0.06,
                       .freq = pitch / 2,
                       .wave = Wave::Triangle,
                       .gain = 0.45,
                       .attack = 0.002,
                       .decay = 0.025,
                       .release = 0.03});
    }
    b.Finish(0.6);
    return b;
}

}  // namespace

const std::vector<ClipRecipe>& ClipBook::All() {
    // Built once, on the first call, and never changed afterwards, so references and pointers into
    // it stay good until static objects are destroyed at exit. The builders are named here, not
    // called, so making the table renders no sound. A new clip needs a row here to be found.
    static const std::vector<ClipRecipe> book = {
        {"ui_tap.wav", "tap", Tap},
        {"ui_mode_pick.wav", "mode pick", ModePick},
        {"ui_popup_open.wav", "popup open", PopupOpen},
        {"ui_popup_close.wav", "popup close", PopupClose},
        {"ui_difficulty_pick.wav", "difficulty pick", DifficultyPick},
        {"ui_back_to_main.wav", "back to main", BackToMain},
        {"game_word_found.wav", "word found", WordFound},
        {"game_wrong_selection.wav", "wrong selection", WrongSelection},
        {"game_go.wav", "go", Go},
        {"game_time_up.wav", "time up", TimeUp},
        {"game_clear_fanfare.wav", "clear fanfare", ClearFanfare},
        {"game_tutorial_clear.wav", "tutorial clear", TutorialClear},
        {"game_level_up.wav", "level up", LevelUp},
        {"game_slot_reels.wav", "slot reels", SlotReels},
        {"play_start.wav", "play start", PlayStart},
        {"play_hurry_up.wav", "hurry up", HurryUp},
    };
    return book;
}

// Walks the table in order and compares the whole file name, extension included: "ui_tap.wav"
// matches, while the label "tap" does not. If two rows shared a name, the first would win.
const ClipRecipe* ClipBook::Find(const std::string& file) {
    // r has to be a reference: the address returned must point at the table's own entry, not at a
    // loop copy that is gone after the return.
    for (const ClipRecipe& r : All())
        if (r.file == file) return &r;
    // An unknown name is an ordinary result, so callers must test for null before using the
    // recipe.
    return nullptr;
}

}  // namespace lexora::sfx
