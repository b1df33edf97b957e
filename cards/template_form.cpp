#include "cards/template_form.h"

#include <string>

#include "cards/card_editor.h"
#include "console/field_editor.h"

namespace {

constexpr int LAST_COLUMN = 80;
// Typed into a field, a bracket would change the form at the next edit.
constexpr const char* BRACKETS = "[]";

struct FormField {
  int row;
  int col;              // the first cell after the "["
  std::string content;  // the cells between the brackets as the scan found them
};

void showContent(Console& con, const FormField& field) {
  con.screenColors();
  con.printAt(field.row, field.col, field.content);
}

// Edits one field until a key that the form answers ends the input; F3 and F6 beep and the
// field is edited again with its scanned content.
ExitKey editFormField(Console& con, const FormField& field) {
  std::string mask(field.content.size(), 'X');
  for (;;) {
    con.locate(field.row, field.col);
    ExitKey key = editField(con, mask, field.content, BRACKETS).exitKey;
    if (key != ExitKey::Screen && key != ExitKey::Save) return key;
    con.beep();
    showContent(con, field);
  }
}

}  // namespace

FormEnd fillTemplateForm(Console& con) {
  bool backPending = false;
  int row = 1;
  int col = 1;
  int fieldStart = 0;  // the column of the "[" of the field being scanned; 0 for none
  std::string content;
  while (row <= CARD_EDIT_ROWS) {
    if (col > LAST_COLUMN) {
      ++row;
      col = 1;
      fieldStart = 0;
      continue;
    }
    uint8_t ch = con.screen().cell(row, col).ch;
    if (ch == '[') {
      fieldStart = col;
      content.clear();
    } else if (ch != ']') {
      if (fieldStart > 0) content += static_cast<char>(ch);
    } else if (fieldStart > 0 && !content.empty()) {
      FormField field{row, fieldStart + 1, content};
      fieldStart = 0;
      ExitKey key = editFormField(con, field);
      if (key == ExitKey::Exit) return FormEnd::MainMenu;
      if (key == ExitKey::Print) return FormEnd::PrintCard;
      // The editor may leave a field blank that was typed into and wiped again; the page is
      // read back from the screen, so the field must show its content again.
      if (key != ExitKey::Accept) showContent(con, field);
      if (key == ExitKey::Skip) return FormEnd::Filled;
      if (key == ExitKey::Back) {
        if (row > 1 && backPending) {
          backPending = false;
          --row;
        } else {
          backPending = true;
        }
        col = 1;
        continue;
      }
    } else {
      fieldStart = 0;  // "[]", or a "]" without a "[": plain text
    }
    ++col;
  }
  return FormEnd::Filled;
}
