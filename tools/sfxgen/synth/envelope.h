#pragma once
// Attack-decay-sustain-release loudness shape of one note.

namespace sfxgen {

struct Adsr {
  double attack = 0.005;  // seconds from silence to full level
  double decay = 0.1;     // seconds from full level down to the sustain level
  double sustain = 0.7;   // level held while the note is down, 0..1
  double release = 0.1;   // seconds from the level at note-off down to silence

  // Level at time t (seconds) of a note held for gate seconds. Exactly 0 at t = 0 and from
  // gate + release on, so a rendered note never starts or stops with a click.
  double At(double t, double gate) const;

  // Seconds until the note is silent.
  double Length(double gate) const { return gate + release; }

 private:
  double Held(double t) const;
};

}  // namespace sfxgen
