// The real terminal: ncursesw, one full-screen window. The Screen is the source of truth; each
// present() draws only the cells that changed; presentProgress() draws at most about 30 times a
// second. Code page 437 is shown through its Unicode
// equivalents (ASCII look-alikes where the locale is not UTF-8), and keyboard input is decoded
// into Keys by the KeyDecoder. The terminal is restored on every way out.
//
// A program needs a real terminal that can place its cursor anywhere: when standard input or
// output is not a terminal, or the terminal cannot address the cursor (TERM=dumb), creating a
// CursesTerminal prints "<program>: needs a terminal of at least 80 x 25" on standard error
// and ends the program with status 1.
#pragma once

#include <memory>
#include <string>

#include "console/terminal.h"

class CursesTerminal : public Terminal {
 public:
  explicit CursesTerminal(const std::string& programName);
  ~CursesTerminal() override;
  CursesTerminal(const CursesTerminal&) = delete;
  CursesTerminal& operator=(const CursesTerminal&) = delete;

  void present(const Screen& screen) override;
  void presentProgress(const Screen& screen) override;
  std::optional<Key> pollKey() override;
  std::optional<Key> checkKey() override;
  Key waitKey() override;
  void beep() override;
  void setEscapeIsAKey(bool isAKey) override;
  void leaveOnExit(const std::string& text) override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};
