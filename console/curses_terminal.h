// The real terminal: ncursesw, one full-screen window. The Screen is the source of truth; each
// present() draws only the cells that changed. Code page 437 is shown through its Unicode
// equivalents (ASCII look-alikes where the locale is not UTF-8), and keyboard input is decoded
// into Keys by the KeyDecoder. The terminal is restored on every way out.
#pragma once

#include <memory>

#include "console/terminal.h"

class CursesTerminal : public Terminal {
 public:
  CursesTerminal();
  ~CursesTerminal() override;
  CursesTerminal(const CursesTerminal&) = delete;
  CursesTerminal& operator=(const CursesTerminal&) = delete;

  void present(const Screen& screen) override;
  std::optional<Key> pollKey() override;
  std::optional<Key> checkKey() override;
  void beep() override;
  void leaveOnExit(const std::string& text) override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};
