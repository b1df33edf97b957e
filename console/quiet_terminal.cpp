#include "console/quiet_terminal.h"

#include "base/errors.h"

namespace {

constexpr int LOC_KEY_WITHOUT_KEYBOARD = 9301;

}  // namespace

std::optional<Key> QuietTerminal::pollKey() {
  throw RuntimeError(ERR_INTERNAL, LOC_KEY_WITHOUT_KEYBOARD, "a key was asked for with nobody at the keyboard");
}
