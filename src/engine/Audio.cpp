/*
 * Turns the play, stop, loop, mute and volume calls of a sound source into voices of a backend,
 * and adds a record for each play. A voice is followed by its id and the real time it ends, so the
 * source tells by the clock, without asking the backend, whether it still sounds. Plays made
 * before a device is there are kept, started by open, and their early ids translated from then on.
 * Records are named by sequence numbers, which stay right when old ones are dropped.
 */
#include "engine/Audio.h"

#include <limits>

#include "engine/Engine.h"

namespace bank {

namespace {
constexpr double kForever = std::numeric_limits<double>::infinity();
constexpr size_t kHistoryMax = 2048;
}  // namespace

Audio::Audio(std::unique_ptr<AudioBackend> backend) : backend_(std::move(backend)) {}
Audio::~Audio() = default;

uint64_t Audio::add(SoundRecord r) {
  // Half goes at once, so the shift of the rest is rare. With 2048 records from number 1, the next
  // add drops 1024, first_ becomes 1025, and the new record gets 1025 + 1025 - 1 = 2049, as if
  // none had been dropped.
  if (history_.size() >= kHistoryMax) {
    size_t drop = kHistoryMax / 2;
    history_.erase(history_.begin(), history_.begin() + long(drop));
    first_ += drop;
  }
  history_.push_back(std::move(r));
  return first_ + history_.size() - 1;
}

// The pointer is good only until the next add or clearHistory, which may move or remove the
// records.
SoundRecord* Audio::record(uint64_t seq) {
  if (seq < first_ || seq >= first_ + history_.size()) return nullptr;
  return &history_[size_t(seq - first_)];
}

void Audio::clearHistory() {
  // The numbers go on after a clear, so an old one finds null and not a newer record.
  first_ += history_.size();
  history_.clear();
}

// Kept plays have ids below zero, the device's above.
int LateAudio::start(const AudioClipData& clip, bool loop, float volume) {
  if (opened_) return device_ ? device_->start(clip, loop, volume) : 0;
  waiting_.push_back(Waiting{-++next_, clip, loop, volume});
  return waiting_.back().id;
}

LateAudio::Waiting* LateAudio::waiting(int voice) {
  for (auto& w : waiting_)
    if (w.id == voice) return &w;
  return nullptr;
}

int LateAudio::real(int voice) const {
  if (voice > 0) return voice;
  // A kept play that the device could not start has no entry here; the 0 then makes the callers
  // leave the device alone.
  for (auto& [kept, id] : started_)
    if (kept == voice) return id;
  return 0;
}

void LateAudio::stop(int voice) {
  if (!opened_) std::erase_if(waiting_, [&](const Waiting& w) { return w.id == voice; });
  else if (device_ && real(voice)) device_->stop(real(voice));
}

void LateAudio::setVolume(int voice, float volume) {
  if (Waiting* w = opened_ ? nullptr : waiting(voice)) w->volume = volume;
  else if (device_ && real(voice)) device_->setVolume(real(voice), volume);
}

void LateAudio::endAfter(int voice, double seconds) {
  if (Waiting* w = opened_ ? nullptr : waiting(voice)) w->endAfter = seconds;
  else if (device_ && real(voice)) device_->endAfter(real(voice), seconds);
}

void LateAudio::pauseAll(bool paused) {
  paused_ = paused;
  if (device_) device_->pauseAll(paused);
}

void LateAudio::open(std::unique_ptr<AudioBackend> device) {
  if (opened_) return;
  opened_ = true;
  device_ = std::move(device);
  if (device_) {
    for (auto& w : waiting_) {
      int id = device_->start(w.clip, w.loop, w.volume);
      if (!id) continue;
      if (w.endAfter >= 0) device_->endAfter(id, w.endAfter);
      started_.emplace_back(w.id, id);
    }
    // pauseAll may have come before the device, so the pause is passed on once the kept plays are
    // on it.
    if (paused_) device_->pauseAll(true);
  }
  waiting_.clear();
}

void LateAudio::shutdown() {
  if (device_) device_->shutdown();
}

double AudioSource::now() const { return engine().realTime(); }

void AudioSource::cut(Voice& v) {
  if (!v.id) return;
  double t = now();
  // A voice past its end is only forgotten: the backend is not called, and its record keeps the
  // end of -1.
  if (t < v.endAt) {
    engine().audio().backend().stop(v.id);
    if (auto* r = engine().audio().record(v.record)) r->end = t;
    v.endAt = t;
  }
  v.id = 0;
}

AudioSource::Voice AudioSource::startVoice(const Clip& c, bool looping, float scale, bool oneShot) {
  Voice v;
  v.clip = c;
  v.scale = scale;
  v.started = now();
  v.endAt = looping ? kForever : v.started + c->seconds;
  v.id = engine().audio().backend().start(*c, looping, effective(scale));
  SoundRecord r;
  r.start = v.started;
  r.source = gameObject() ? gameObject()->path() : "";
  r.clip = c->name;
  r.oneShot = oneShot;
  r.loop = looping;
  r.mutedAtStart = mute;
  r.volumeAtStart = volume * scale;
  v.record = engine().audio().add(r);
  return v;
}

void AudioSource::play() {
  cut(main_);
  if (!clip) return;  // an empty slot plays nothing
  main_ = startVoice(clip, loop, 1, false);
}

void AudioSource::playOneShot(const Clip& c, float scale) {
  if (!c) return;
  double t = now();
  // Ended shots are dropped here, so the list does not grow with every shot.
  std::erase_if(shots_, [&](const Voice& v) { return v.endAt <= t; });
  shots_.push_back(startVoice(c, false, scale, true));
}

void AudioSource::stop() { cut(main_); }

bool AudioSource::isPlaying() const { return main_.id && now() < main_.endAt; }

void AudioSource::setLoop(bool on) {
  if (loop == on) return;
  loop = on;
  if (!isPlaying()) return;
  double t = now();
  auto& be = engine().audio().backend();
  if (on) {
    // Loop what sounds: it goes on from the start of its clip again.
    be.stop(main_.id);
    main_.id = be.start(*main_.clip, true, effective(1));
    main_.started = t;
    main_.endAt = kForever;
    if (auto* r = engine().audio().record(main_.record)) r->loop = true;
  } else {
    // The current pass still ends.
    double len = main_.clip->seconds > 0 ? main_.clip->seconds : 0.001;
    // Started at 10 with a clip of 4 s, and now at 19: 9 s have passed, which is 1 s into a pass,
    // so 3 s remain and endAt becomes 22.
    double into = std::fmod(t - main_.started, len);
    double rest = len - into;
    be.endAfter(main_.id, rest);
    main_.endAt = t + rest;
  }
}

void AudioSource::setMute(bool on) {
  mute = on;
  auto& be = engine().audio().backend();
  if (isPlaying()) be.setVolume(main_.id, effective(1));
  for (auto& v : shots_) be.setVolume(v.id, effective(v.scale));
}

void AudioSource::setVolume(float v) {
  volume = v < 0 ? 0 : v > 1 ? 1 : v;
  auto& be = engine().audio().backend();
  if (isPlaying()) be.setVolume(main_.id, effective(1));
  for (auto& s : shots_) be.setVolume(s.id, effective(s.scale));
}

void AudioSource::start() {
  if (playOnAwake) play();
}

void AudioSource::onDestroy() {
  cut(main_);
  for (auto& v : shots_) cut(v);
  shots_.clear();
}

}  // namespace bank
