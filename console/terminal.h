// The interface between a Screen and a person: present the screen, poll for a key, beep.
// CursesTerminal is the real one; ScriptedTerminal plays a test's keys.
#pragma once

#include <optional>
#include <string>

#include "console/keys.h"
#include "console/screen.h"

// Thrown by a terminal that is gone (its input ended or failed, or it hung up): nobody can
// answer the program any more. It unwinds the program, so that its files are closed, its locks
// released and its work files removed, and the program then ends as on a hang-up.
class TerminalGone {};

class Terminal {
 public:
  virtual ~Terminal() = default;
  // Shows the screen's current contents (only what changed since the last call).
  virtual void present(const Screen& screen) = 0;
  // Shows the screen during a long pass that changes it all the time (a print run's record
  // number): a real terminal is brought up to date at most about 30 times a second, and the
  // next present() shows whatever this left out.
  virtual void presentProgress(const Screen& screen) { present(screen); }
  // Returns a key if one is available, waiting only briefly (tens of milliseconds at most), so
  // that polling loops neither burn a core nor feel sluggish.
  virtual std::optional<Key> pollKey() = 0;
  // Returns a key if one is waiting, without waiting for one: for loops that do work between
  // two looks at the keyboard (printing a file line by line).
  virtual std::optional<Key> checkKey() = 0;
  // Waits for a key as long as it takes. The real terminal sleeps until a key, a resize or a
  // signal arrives, so that a program waiting at a menu never wakes; a terminal without such a
  // wait polls.
  virtual Key waitKey() {
    for (;;) {
      if (auto key = pollKey()) return *key;
    }
  }
  virtual void beep() = 0;
  // On a screen where ESC is a key of its own (true): ESC acts at once and a digit after it is
  // an ordinary key. Elsewhere (false, the default) ESC then 1-6 is F1-F6. A terminal that
  // hands out whole keys has nothing to do.
  virtual void setEscapeIsAKey(bool isAKey) { (void)isAKey; }
  // Text to show once the terminal is restored at the end of the program: what its last screen
  // said, such as the message of a program that cannot go on. The full-screen display is put
  // away when the program ends, and the text would vanish with it.
  virtual void leaveOnExit(const std::string& text) = 0;
};
