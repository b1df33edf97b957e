#include "console/scripted_terminal.h"

#include "base/errors.h"

ScriptedTerminal& ScriptedTerminal::key(Key k) {
  script_.push_back(Step{k, 0});
  return *this;
}

ScriptedTerminal& ScriptedTerminal::type(std::string_view text) {
  for (char c : text) key(Key::character(static_cast<uint8_t>(c)));
  return *this;
}

ScriptedTerminal& ScriptedTerminal::play(const std::vector<ScriptKey>& keys) {
  for (const ScriptKey& k : keys) script_.push_back(Step{k.key, 0, k.during, k.checksBefore});
  return *this;
}

ScriptedTerminal& ScriptedTerminal::idle(int polls) {
  if (polls > 0) script_.push_back(Step{Key{}, polls});
  return *this;
}

void ScriptedTerminal::present(const Screen& screen) {
  ++presents_;
  presented_ = &screen;
  if (watcher_) watcher_(screen);
}

std::optional<Key> ScriptedTerminal::pollKey() {
  ++polls_;
  if (replay_) return replayRead();
  if (script_.empty()) {
    if (idleAtEnd_++ >= idleLimit_) throw ScriptEnded{};
    return std::nullopt;
  }
  idleAtEnd_ = 0;
  Step& step = script_.front();
  if (step.idlePolls > 0) {
    if (--step.idlePolls == 0) script_.pop_front();
    return std::nullopt;
  }
  return take();
}

std::optional<Key> ScriptedTerminal::checkKey() {
  ++checks_;
  if (replay_) return replayCheck();
  return pollKey();
}

Key ScriptedTerminal::take() {
  Key k = script_.front().key;
  script_.pop_front();
  emptyChecks_ = 0;
  return k;
}

std::optional<Key> ScriptedTerminal::replayRead() {
  if (presented_) screenAtLastRead_ = *presented_;
  while (!script_.empty() && script_.front().idlePolls > 0) script_.pop_front();
  if (script_.empty()) throw ScriptEnded{};
  return take();
}

std::optional<Key> ScriptedTerminal::replayCheck() {
  if (!script_.empty()) {
    const Step& next = script_.front();
    if (next.during && emptyChecks_ >= next.checksBefore) return take();
  }
  ++emptyChecks_;
  return std::nullopt;
}

int ScriptedTerminal::takeBeeps() {
  int n = beeps_;
  beeps_ = 0;
  return n;
}
