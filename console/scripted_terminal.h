// A terminal without a person: it plays a list of keys and records beeps. For tests, when the
// keys have run out, polls find no key for a while (so that a loop which only checks the
// keyboard goes on), and then it throws ScriptEnded, so a test can drive a whole program and
// inspect the end. For --keys it plays a key script as a replay of the recorded session
// (replayAsRecorded).
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "console/key_script.h"
#include "console/terminal.h"

class ScriptedTerminal : public Terminal {
 public:
  // Queues one key.
  ScriptedTerminal& key(Key k);
  // Queues the characters of a text, one key each.
  ScriptedTerminal& type(std::string_view text);
  ScriptedTerminal& enter() { return key(Key::character(KEY_ENTER)); }
  ScriptedTerminal& fkey(int n) { return key(functionKey(n)); }
  // Queues the keys of a key script, with their {DURING} marks.
  ScriptedTerminal& play(const std::vector<ScriptKey>& keys);
  // Plays the keys as the session that recorded them read them: a read that waits takes the
  // next key at once, and throws ScriptEnded when there is none; a look at the keyboard without
  // waiting sees only a key marked {DURING n}, and that only after n looks that found nothing.
  void replayAsRecorded() { replay_ = true; }
  // In a replay: the screen as it stood at the last read that waited for a key (the screen
  // that a quitting program clears is still there).
  const Screen& screenAtLastRead() const { return screenAtLastRead_; }
  // Queues n polls that find no key (lets a polling loop run on for a while).
  ScriptedTerminal& idle(int polls);
  // How many polls find no key after the last scripted one before ScriptEnded is thrown.
  void endAfterIdlePolls(int polls) { idleLimit_ = polls; }
  // Calls the watcher with the screen each time the screen is presented, so that a test can see
  // what a long pass showed while it ran.
  void watchPresents(std::function<void(const Screen&)> watcher) { watcher_ = std::move(watcher); }

  void present(const Screen& screen) override;
  std::optional<Key> pollKey() override;
  std::optional<Key> checkKey() override;
  void beep() override { ++beeps_; }
  void leaveOnExit(const std::string& text) override { leftOnExit_ = text; }

  int beeps() const { return beeps_; }
  // The number of beeps since the last call, then resets the count.
  int takeBeeps();
  bool finished() const { return script_.empty(); }
  int presents() const { return presents_; }
  // How often a key was asked for in all (idle polls and checks included).
  int polls() const { return polls_; }
  // How often the keyboard was checked without waiting.
  int checks() const { return checks_; }
  // The text the program asked to leave behind when it ended.
  const std::string& leftOnExit() const { return leftOnExit_; }

 private:
  struct Step {
    Key key;
    int idlePolls = 0;
    bool during = false;
    long checksBefore = 0;
  };
  std::optional<Key> replayRead();
  std::optional<Key> replayCheck();
  Key take();
  std::deque<Step> script_;
  int beeps_ = 0;
  int presents_ = 0;
  int polls_ = 0;
  int checks_ = 0;
  int idleLimit_ = 1000;
  int idleAtEnd_ = 0;
  std::string leftOnExit_;
  bool replay_ = false;
  long emptyChecks_ = 0;  // replay: looks that found no key since the last key was taken
  const Screen* presented_ = nullptr;
  Screen screenAtLastRead_;
  std::function<void(const Screen&)> watcher_;
};
