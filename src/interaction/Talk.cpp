/*
 * Plays a scripted talk line by line as a coroutine, matching each line to its speaker by name and
 * counting the voices each speaker has used. The data check applies the same name matching to
 * report lines that no speaker would say.
 */
#include "interaction/Talk.h"

#include <algorithm>

#include "engine/Animation.h"
#include "engine/DataCheck.h"
#include "engine/Switches.h"

namespace bank {

namespace {
bool says(const TalkLine& l) { return !l.who.empty() && l.text.empty(); }

// One line: a text written, a speaker's bubble shown, or both bubbles gone.
void run(const std::vector<Speaker>& speakers, const TalkLine& line, std::vector<int>& said, const TalkFill& fill) {
  if (!line.who.empty() && !line.text.empty()) {
    for (auto& s : speakers)
      if (s.who == line.who && s.text) s.text->text = fill ? fill(line.text) : line.text;
    return;
  }
  // Hiding all bubbles first also serves the pause, whose empty who matches no named speaker
  // below.
  for (auto& s : speakers) show(s.bubble, false);
  for (size_t k = 0; k < speakers.size(); ++k) {
    const Speaker& s = speakers[k];
    if (s.who != line.who) continue;
    show(s.bubble, true);
    playClip(s.bubble, s.clip);
    // With firstVoice 4, two spoken lines ask for voices 4 and 5; text lines return earlier and
    // use none.
    if (s.voice) s.voice(s.firstVoice + said[k]++);
  }
}
}  // namespace

// Parameters are taken by value so the coroutine still owns them after a wait.
Task playTalk(std::vector<Speaker> speakers, std::vector<TalkLine> lines, TalkFill fill) {
  std::vector<int> said(speakers.size(), 0);
  for (const TalkLine& line : lines) {
    run(speakers, line, said, fill);
    // Without a wait the next line runs at once, so a text can be written just before its bubble
    // shows.
    if (line.wait > 0) co_await wait(line.wait);
  }
}

int timesSaid(const std::vector<TalkLine>& lines, const std::string& who) {
  return int(std::count_if(lines.begin(), lines.end(), [&](const TalkLine& l) { return says(l) && l.who == who; }));
}

void checkTalk(DataCheck& d, std::string_view field, const std::vector<TalkLine>& lines,
               std::initializer_list<std::string_view> speakers) {
  for (size_t k = 0; k < lines.size(); ++k) {
    const std::string& who = lines[k].who;
    if (who.empty() || std::find(speakers.begin(), speakers.end(), who) != speakers.end()) continue;
    std::string names;
    for (auto n : speakers) names += std::string(names.empty() ? "" : " or ") + "\"" + std::string(n) + "\"";
    d.fail(field, k, "who is \"" + who + "\"; a line is said by " + names + ", or is a pause without who");
  }
}

}  // namespace bank
