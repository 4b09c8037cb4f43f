#pragma once
// The kit's objects. A family's line objects, builders, marker and choices are these classes
// registered under the family's names, each carrying its TalkPart as its row.
#include <string>

#include "engine/world/object_def.hpp"
#include "game/dialogue/talk_family.hpp"

namespace nyla::game {

// A line of one speaker: types its text one character a drawn frame, counts its time down
// from 80, lets a held button show it whole, and acts once at countdown 5.
struct talk_line : Instance {
  NYLA_OBJECT(talk_line, Instance)
  std::string dialog;     // the whole text in the current language, looked up as it is drawn
  Real stringpos = 0;     // characters typed
  Real messagetime = 80;  // the countdown
  Real destroy = 0;       // 1: go at the end of the next step
  Real go = 0;            // 1 once the drawing delay is over

  virtual Real& number() { return unnumbered_; }
  int line() { return number().i(); }
  const TalkPart* part() const { return row<TalkPart>(); }

  void create() override;
  void alarm(int n) override;
  void step() override;
  void draw() override;
  NYLA_FIELDS(dialog, stringpos, messagetime, destroy, go)

 private:
  Real unnumbered_ = 0;
  // What `dialog` was last looked up for: the line and the language.
  int looked_line_ = -1;
  std::string looked_language_;
  // The text whose characters were last counted, and their count.
  std::string counted_;
  std::size_t counted_length_ = 0;
};

// The other speaker's line object: its number is `speak`.
struct speak_line : talk_line {
  NYLA_OBJECT(speak_line, talk_line)
  Real speak = 0;
  Real& number() override { return speak; }
  NYLA_FIELDS(speak)
};

// The girl's line object (and the cat talks' one for both speakers): `nyladialog`.
struct nyla_line : talk_line {
  NYLA_OBJECT(nyla_line, talk_line)
  Real nyladialog = 0;
  Real& number() override { return nyladialog; }
  NYLA_FIELDS(nyladialog)
};

// Lays its line's bubble out once, one frame after its creation, and takes it away again.
struct talk_builder : Instance {
  NYLA_OBJECT(talk_builder, Instance)
  Real once = 1;
  Real go = 0;
  Real destroy = 0;
  void create() override;
  void alarm(int n) override;
  void step() override;
  NYLA_FIELDS(once, go, destroy)
};

// Bubble pieces: pictures, nothing more. A set's begin, middle and end pieces are its body;
// the tail points at the speaker.
struct speak_body8 : Instance {
  NYLA_OBJECT(speak_body8, Instance)
};
struct obj_speakbegin8 : speak_body8 {
  NYLA_OBJECT(obj_speakbegin8, speak_body8)
};
struct obj_speakmiddle8 : speak_body8 {
  NYLA_OBJECT(obj_speakmiddle8, speak_body8)
};
struct obj_speakend8 : speak_body8 {
  NYLA_OBJECT(obj_speakend8, speak_body8)
};
struct obj_speak8 : Instance {
  NYLA_OBJECT(obj_speak8, Instance)
};
struct speak_body : Instance {
  NYLA_OBJECT(speak_body, Instance)
};
struct obj_speakbegin : speak_body {
  NYLA_OBJECT(obj_speakbegin, speak_body)
};
struct obj_speakmiddle : speak_body {
  NYLA_OBJECT(obj_speakmiddle, speak_body)
};
struct obj_speakend : speak_body {
  NYLA_OBJECT(obj_speakend, speak_body)
};
struct obj_speak : Instance {
  NYLA_OBJECT(obj_speak, Instance)
};

// Pieces that fade in; no conversation uses them.
struct fading_piece : Instance {
  NYLA_OBJECT(fading_piece, Instance)
  void create() override { image_alpha = 0; }
  void step() override;
  virtual double rate() const { return 0.2; }
};
struct obj_speak4 : fading_piece {
  NYLA_OBJECT(obj_speak4, fading_piece)
};
struct obj_speakmiddle4 : fading_piece {
  NYLA_OBJECT(obj_speakmiddle4, fading_piece)
  double rate() const override { return 0.18; }
};
struct obj_speakend4 : fading_piece {
  NYLA_OBJECT(obj_speakend4, fading_piece)
  double rate() const override { return 0.16; }
};

// The continue marker at a bubble's end: grows in after 30 frames, takes a press anywhere
// from 50 frames on and then runs its family's rows.
struct talk_marker : Instance {
  NYLA_OBJECT(talk_marker, Instance)
  Real grow = 0;
  Real click = 0;
  void create() override;
  void alarm(int n) override;
  void step() override;
  void global_press(Button b) override;
  NYLA_FIELDS(grow, click)
};

// The answer window: rises to the view's top + 390 while `dialog` is 1 or 3, sinks while 2.
struct obj_dialogwin : Instance {
  NYLA_OBJECT(obj_dialogwin, Instance)
  Real spd = 9;
  void create() override;
  void step() override;
  NYLA_FIELDS(spd)
};

// The girl's small face in the window, blinking while it is open.
struct obj_mininylaface : Instance {
  NYLA_OBJECT(obj_mininylaface, Instance)
  Real blink = 0;
  Real spd = 2;
  void create() override;
  void alarm(int n) override;
  void step() override;
  NYLA_FIELDS(blink, spd)
};

// The answer markers at the window's ends: frame 0 ready, 1 pressed.
struct answer_marker : Instance {
  NYLA_OBJECT(answer_marker, Instance)
  void create() override { image_speed = 0; }
  void step() override;
  virtual double offset_x() const { return 10; }
};
struct obj_diaA : answer_marker {
  NYLA_OBJECT(obj_diaA, answer_marker)
};
struct obj_diaB : answer_marker {
  NYLA_OBJECT(obj_diaB, answer_marker)
  double offset_x() const override { return 694; }
};

// One of a family's two answers, riding on the window.
struct answer_choice : Instance {
  NYLA_OBJECT(answer_choice, Instance)
  Real switch1 = 0;  // the set on offer
  std::string dialog;
  Real show = 1;  // the show flag, the game's `draw`: 1 shown and pressable
  const TalkPart* part() const { return row<TalkPart>(); }
  void create() override;
  void step() override;
  void press(Button b) override;
  void draw() override;
  void fields(FieldVisitor& v) override {
    Instance::fields(v);
    v("switch1", switch1);
    v("dialog", dialog);
    v("draw", show);
  }

 private:
  // The text is looked up anew only when what it is looked up by, or the text, changed.
  struct Looked {
    const char* stem = nullptr;
    std::string language;
    long number = 0;
    std::string dialog;
  } looked_;
};

// Where the kit's pieces stand in depth: the text over its bubble, the choices over the window.
// Bubbles, their markers and their text come over the insane frame's strips (-95), which would
// hide a bubble at the top of the view, and under the fades (-100) and the close-ups.
inline constexpr int kBubbleDepth = -96, kMarkerDepth = -97, kLineDepth = -98, kWindowDepth = -86,
                     kWindowPartDepth = -88, kChoiceDepth = -90;
// Choices stand at these x; the window at the view's left edge + 48, top + 390 when up.
inline constexpr double kChoiceAX = 232, kChoiceBX = 610;
inline constexpr double kWindowX = 48, kWindowUp = 390, kWindowDown = 480, kWindowRest = 396;

}  // namespace nyla::game
