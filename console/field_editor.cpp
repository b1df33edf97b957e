#include "console/field_editor.h"

#include <algorithm>

#include "console/screen_routines.h"

namespace {

constexpr char MASK_ANY = 'X';
constexpr char MASK_NUMERIC = '9';
constexpr uint8_t CODE_CTRL_RIGHT_BRACKET = 29;  // the second key that deletes backwards
constexpr uint8_t HIGHEST_KEY_CODE = 122;        // "z"; every code above it is refused
constexpr uint8_t LOWEST_FIELD_CHAR = 32;
constexpr uint8_t LOWEST_NUMERIC_CHAR = 45;   // "-"
constexpr uint8_t HIGHEST_NUMERIC_CHAR = 57;  // "9"
constexpr int MARK_FG = 0;  // the file cabinet and addresser mark the waiting position
constexpr int MARK_BG = 7;  // in black on white
constexpr int BLINK = 16;

bool isLiteral(char maskChar) {
  return maskChar != MASK_ANY && maskChar != MASK_NUMERIC;
}

// The field as shown before anything is typed: input positions shaded, literals as they are.
std::string shadedMask(std::string_view mask) {
  std::string shown(mask);
  for (char& c : shown) {
    if (!isLiteral(c)) c = static_cast<char>(CH_SHADE_LIGHT);
  }
  return shown;
}

// What the loop does after one key.
enum class Step { Stay, Advance, End };

// One call of the editor: the mask, the position, the value built so far and the initial value
// that is shown until the first character is typed.
class FieldEdit {
 public:
  FieldEdit(Console& con, std::string_view mask, std::string_view initial,
            std::string_view refusedChars)
      : con_(con),
        refusedChars_(refusedChars),
        mask_(mask),
        maskLen_(static_cast<int>(mask.size())),
        // An initial value longer than the field is shown only as far as the field reaches.
        pendingInitial_(initial.substr(0, mask.size())),
        initialLen_(static_cast<int>(pendingInitial_.size())),
        originRow_(con.row()),
        originCol_(con.col()) {}

  FieldResult run() {
    open();
    editPositions();
    close();
    return FieldResult{value_, exitKey_};
  }

 private:
  int column(int position) const { return originCol_ + position - 1; }
  void moveTo(int position) { con_.locate(originRow_, column(position)); }
  char maskAt(int position) const { return mask_[static_cast<size_t>(position - 1)]; }
  void cutValue(int length) { value_.resize(static_cast<size_t>(length)); }

  // Draws the function-key bar and the field, and leaves the cursor at the origin.
  void open() {
    const ProgramStyle& style = con_.style();
    con_.fieldColors();
    con_.printAt(25, style.keyBarColumn, style.keyBar);
    moveTo(1);
    if (initialLen_ > 0) {
      con_.print(pendingInitial_);
      con_.print(repeatChar(CH_SHADE_LIGHT, maskLen_ - initialLen_));
    } else {
      con_.print(shadedMask(mask_));
    }
    moveTo(1);
  }

  // Walks the positions until a key ends the input or the field is full.
  void editPositions() {
    for (position_ = 1; position_ <= maskLen_; ++position_) {
      if (isLiteral(maskAt(position_))) {
        moveTo(position_);
        con_.putChar(static_cast<uint8_t>(maskAt(position_)));
        value_ += maskAt(position_);
        continue;
      }
      Step step = Step::Stay;
      while (step == Step::Stay) step = handleKey(waitForKey());
      if (step == Step::End) return;
    }
  }

  // Draws the mark of the waiting position and waits for a key; a blinking mark blinks by its
  // attribute, so nothing needs drawing while the field waits.
  Key waitForKey() {
    drawMark();
    return con_.waitKey();
  }

  void drawMark() {
    moveTo(position_);
    char pending = pendingCharAt(position_);
    if (con_.style().blinkingMark) {
      con_.color(con_.colors.fieldFg + BLINK, con_.colors.fieldBg);
      if (pendingInitial_.empty()) {
        con_.putChar(CH_BLOCK);
      } else if (pending != 0) {
        con_.putChar(static_cast<uint8_t>(pending));
      }
    } else {
      con_.color(MARK_FG, MARK_BG);
      if (pending != 0) con_.putChar(static_cast<uint8_t>(pending));
    }
    con_.fieldColors();
    moveTo(position_);
  }

  // The character of the still pending initial value at a position, or 0 when there is none.
  char pendingCharAt(int position) const {
    if (position > static_cast<int>(pendingInitial_.size())) return 0;
    return pendingInitial_[static_cast<size_t>(position - 1)];
  }

  Step handleKey(Key key) {
    lastKeyWasEnter_ = false;
    if (key.code > HIGHEST_KEY_CODE) {
      con_.beep();
      return Step::Stay;
    }
    uint8_t code = key.code;
    if (code >= 'a' && code <= 'z') code = static_cast<uint8_t>(code - 32);
    if (code == KEY_BACKSPACE || code == CODE_CTRL_RIGHT_BRACKET) {
      backspace();
      return Step::Stay;
    }
    exitKey_ = ExitKey::Accept;
    if (key.isExtended() && key.scan >= SCAN_F1 && key.scan <= SCAN_F6) {
      endByFunctionKey(key.scan - SCAN_F1 + 1);
      return Step::End;
    }
    if (code == KEY_ENTER) {
      lastKeyWasEnter_ = true;
      return Step::End;
    }
    if (key.isExtended() || !accepts(maskAt(position_), code)) {
      con_.beep();
      return Step::Stay;
    }
    acceptChar(static_cast<char>(code));
    return Step::Advance;
  }

  // Whether a mask position takes the (already upper-cased) character. A literal position takes
  // nothing: the editor writes literals by itself.
  bool accepts(char maskChar, uint8_t code) const {
    if (refusedChars_.find(static_cast<char>(code)) != std::string_view::npos) return false;
    if (maskChar == MASK_ANY)
      return code >= LOWEST_FIELD_CHAR && code <= con_.style().highestFieldChar;
    if (maskChar == MASK_NUMERIC)
      return code >= LOWEST_NUMERIC_CHAR && code <= HIGHEST_NUMERIC_CHAR;
    return false;
  }

  void endByFunctionKey(int number) {
    exitKey_ = static_cast<ExitKey>(number);
    if (exitKey_ != ExitKey::Exit) return;
    // F1 leaves at once: the initial value, if nothing was typed, is shown as plain text.
    con_.screenColorsAndBorder();
    moveTo(1);
    con_.print(pendingInitial_);
    con_.fieldColors();
  }

  void acceptChar(char c) {
    value_ += c;
    pendingInitial_.clear();
    moveTo(position_);
    con_.putChar(static_cast<uint8_t>(c));
    if (initialLen_ > 0 && position_ <= 2) {
      // The first typed character replaces the whole old value: wipe the rest of it.
      con_.print(repeatChar(CH_SHADE_LIGHT, maskLen_ - static_cast<int>(value_.size())));
      moveTo(position_ + 1);
    }
  }

  // Deletes the character before the cursor, backing over at most one literal; the leading
  // literal of a mask and the first position cannot be deleted.
  void backspace() {
    if (position_ == 1 || (position_ == 2 && isLiteral(maskAt(1)))) {
      con_.beep();
      return;
    }
    --position_;
    cutValue(position_ - 1);
    if (isLiteral(maskAt(position_)) && position_ > 1) {
      moveTo(position_ + 1);
      con_.putChar(CH_SHADE_LIGHT);
      --position_;
      cutValue(position_ - 1);
    }
    moveTo(position_ + 1);
    con_.putChar(CH_SHADE_LIGHT);
    moveTo(position_);
    con_.putChar(CH_BLOCK);
    moveTo(position_);
  }

  // Decides Empty, shows the field as plain text in the screen colours and, where the program
  // does that, the unchanged initial value again.
  void close() {
    bool onlyLeadingLiteral = maskLen_ > 0 && isLiteral(maskAt(1)) && value_.size() == 1;
    if (onlyLeadingLiteral && lastKeyWasEnter_) exitKey_ = ExitKey::Empty;
    if (value_.empty() && exitKey_ == ExitKey::Accept) exitKey_ = ExitKey::Empty;
    con_.screenColorsAndBorder();
    if (exitKey_ != ExitKey::Exit) {
      moveTo(1);
      con_.print(value_);
      con_.print(std::string(static_cast<size_t>(maskLen_) - value_.size(), ' '));
    }
    bool redrawInitial = con_.style().redrawInitialOnAnyExit ? exitKey_ != ExitKey::Accept
                                                             : exitKey_ == ExitKey::Empty;
    if (redrawInitial) {
      moveTo(1);
      con_.print(pendingInitial_);
      con_.print(std::string(static_cast<size_t>(maskLen_ - initialLen_), ' '));
    }
  }

  Console& con_;
  std::string_view refusedChars_;
  std::string_view mask_;
  int maskLen_;
  std::string pendingInitial_;
  int initialLen_;
  int originRow_;
  int originCol_;
  int position_ = 1;
  std::string value_;
  ExitKey exitKey_ = ExitKey::Accept;
  bool lastKeyWasEnter_ = false;
};

}  // namespace

FieldResult editField(Console& con, std::string_view mask, std::string_view initial) {
  return FieldEdit(con, mask, initial, "").run();
}

FieldResult editField(Console& con, std::string_view mask, std::string_view initial,
                      std::string_view refusedChars) {
  return FieldEdit(con, mask, initial, refusedChars).run();
}

namespace {

// Reads a one-character field at the cursor until F1 or one of the keys given ends it; every
// other key beeps and the field is read again at the same place.
ExitKey confirmWith(Console& con, ExitKey confirmingKey, bool takesBack) {
  int row = con.row();
  int col = con.col();
  for (;;) {
    con.locate(row, col);
    ExitKey key = editField(con, "X", "").exitKey;
    if (key == ExitKey::Exit || key == confirmingKey) return key;
    if (takesBack && key == ExitKey::Back) return key;
    con.beep();
  }
}

}  // namespace

ExitKey confirmExitBackOr(Console& con, ExitKey confirmingKey) {
  return confirmWith(con, confirmingKey, true);
}

ExitKey confirmExitOr(Console& con, ExitKey confirmingKey) {
  return confirmWith(con, confirmingKey, false);
}
