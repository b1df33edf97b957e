// A scripted terminal for long random sessions: it remembers the last keys the program took
// (for a failure message), where the cursor stood whenever the screen was shown, and the first
// report of the program-wide error handler.
#pragma once

#include <deque>
#include <optional>
#include <string>

#include "console/scripted_terminal.h"

class WatchingTerminal : public ScriptedTerminal {
 public:
  void present(const Screen& screen) override {
    ScriptedTerminal::present(screen);
    bool cursorOnScreen = screen.row() >= 1 && screen.row() <= Screen::ROWS && screen.col() >= 1 &&
                          screen.col() <= Screen::COLS;
    if (!cursorOnScreen && badCursor.empty()) {
      badCursor = "cursor at row " + std::to_string(screen.row()) + ", column " +
                  std::to_string(screen.col()) + " after " + recentKeys() + "\n" +
                  screen.toString();
    }
    bool errorShown = screen.rowText(25).find("Dangerous error") != std::string::npos;
    if (errorShown && !errorWasShown_ && firstError.empty()) {
      firstError = screen.rowText(25) + " after " + recentKeys() + "\n" + screen.toString();
    }
    errorWasShown_ = errorShown;
  }

  std::optional<Key> pollKey() override {
    std::optional<Key> key = ScriptedTerminal::pollKey();
    if (key) {
      ++keysTaken;
      recent_.push_back(*key);
      if (recent_.size() > KEYS_REMEMBERED) recent_.pop_front();
    }
    return key;
  }

  // The last keys the program took, oldest first.
  std::string recentKeys() const {
    std::string names = "the keys (last " + std::to_string(recent_.size()) + " of " +
                        std::to_string(keysTaken) + "):";
    for (const Key& key : recent_) names += " " + keyName(key);
    return names;
  }

  std::string badCursor;   // the first place the cursor left the screen
  std::string firstError;  // the first error the error handler reported
  long keysTaken = 0;

 private:
  static constexpr size_t KEYS_REMEMBERED = 40;
  std::deque<Key> recent_;
  bool errorWasShown_ = false;
};
