#pragma once
// A scripted talk between two speakers with speech bubbles, as scene data.
// Its lines run in turn, each followed by its `wait` in seconds:
//
//   {"who": "guard", "text": "Hello!", "wait": 1.5}  the guard's bubble gets its text (still hidden)
//   {"who": "guard", "wait": 2}                       the guard says it: their bubble shows, with its
//                                                     clip and the guard's next voice; the other's goes
//   {"wait": 0.5}                                     nobody speaks: the bubbles go
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Engine.h"
#include "engine/Record.h"

namespace bank {

class DataCheck;

struct TalkLine {
  std::string who, text;
  float wait = 0;
  static void describe(RecordBuilder<TalkLine>& r) {
    r.member("who", &TalkLine::who)
        .member("text", &TalkLine::text)
        .member("wait", &TalkLine::wait, Required.within(0, 3600));
  }
};

// One of the two: the name the lines give them, their bubble and its text,
// the clip the bubble plays as it shows, and their voice: a speaker says
// voices `firstVoice`, `firstVoice` + 1, ... in turn.
struct Speaker {
  std::string who;
  SceneObject* bubble = nullptr;
  Text* text = nullptr;
  std::string clip;
  std::function<void(int)> voice;
  int firstVoice = 0;
};

// What a line's text becomes on screen (a placeholder filled in).
using TalkFill = std::function<std::string(const std::string&)>;

// The lines in turn, each followed by its wait.
Task playTalk(std::vector<Speaker> speakers, std::vector<TalkLine> lines, TalkFill fill = {});
// How many times `who` speaks in `lines`.
int timesSaid(const std::vector<TalkLine>& lines, const std::string& who);
// Every line is one of the speakers' or a pause.
void checkTalk(DataCheck& d, std::string_view field, const std::vector<TalkLine>& lines,
               std::initializer_list<std::string_view> speakers);

}  // namespace bank
