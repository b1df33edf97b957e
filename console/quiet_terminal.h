// A terminal for work that runs without a person at the keyboard (the command-line print
// modes): the screen is shown nowhere and no key ever comes. Checking the keyboard finds
// nothing, so a long pass that looks for "S" between records runs to its end; waiting for a
// key is a fault of the caller, reported as an internal error instead of waiting for good.
#pragma once

#include "console/terminal.h"

class QuietTerminal : public Terminal {
 public:
  void present(const Screen&) override {}
  std::optional<Key> pollKey() override;
  std::optional<Key> checkKey() override { return std::nullopt; }
  void beep() override {}
  void leaveOnExit(const std::string&) override {}
};
