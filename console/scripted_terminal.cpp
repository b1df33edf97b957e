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

ScriptedTerminal& ScriptedTerminal::idle(int polls) {
  if (polls > 0) script_.push_back(Step{Key{}, polls});
  return *this;
}

void ScriptedTerminal::present(const Screen& screen) {
  ++presents_;
  if (watcher_) watcher_(screen);
}

std::optional<Key> ScriptedTerminal::pollKey() {
  ++polls_;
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
  Key k = step.key;
  script_.pop_front();
  return k;
}

std::optional<Key> ScriptedTerminal::checkKey() {
  ++checks_;
  return pollKey();
}

int ScriptedTerminal::takeBeeps() {
  int n = beeps_;
  beeps_ = 0;
  return n;
}
