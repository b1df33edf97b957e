#include "console/keys.h"

std::string keyName(const Key& key) {
  if (key.isExtended()) {
    if (key.scan >= SCAN_F1 && key.scan <= SCAN_F10) return "F" + std::to_string(key.scan - SCAN_F1 + 1);
    switch (key.scan) {
      case SCAN_HOME: return "Home";
      case SCAN_UP: return "Up";
      case SCAN_PGUP: return "PgUp";
      case SCAN_LEFT: return "Left";
      case SCAN_RIGHT: return "Right";
      case SCAN_END: return "End";
      case SCAN_DOWN: return "Down";
      case SCAN_PGDN: return "PgDn";
      case SCAN_INS: return "Ins";
      case SCAN_DEL: return "Del";
      default: return "scan " + std::to_string(key.scan);
    }
  }
  switch (key.code) {
    case KEY_ENTER: return "ENTER";
    case KEY_BACKSPACE: return "Backspace";
    case KEY_ESC: return "ESC";
    case KEY_TAB: return "TAB";
    default: break;
  }
  if (key.code >= 32 && key.code < 127) return std::string("'") + static_cast<char>(key.code) + "'";
  return "code " + std::to_string(key.code);
}
