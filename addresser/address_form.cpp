#include "addresser/address_screen.h"

namespace {

constexpr int REFERENCE_COLUMN = 40;
constexpr int REFERENCE_WIDTH = 36;
constexpr int REFERENCE_FIRST_ROW = 7;
constexpr int REFERENCE_LAST_ROW = 15;
constexpr std::array<int, ADDRESS_FIELD_COUNT> COMPARED_ROWS = {7, 9, 11, 12, 13, 14, 15};

}  // namespace

const std::array<FormField, ADDRESS_FIELD_COUNT>& addressForm() {
  static const std::string TEXT_MASK(36, 'X');
  static const std::array<FormField, ADDRESS_FIELD_COUNT> form = {{
      {"          NAME: ", 7, TEXT_MASK},
      {"  COMPANY NAME: ", 9, TEXT_MASK},
      {"       ADDRESS: ", 11, TEXT_MASK},
      {"     ADDRESS 2: ", 13, TEXT_MASK},
      {"      CITY, ST: ", 15, TEXT_MASK},
      {"           ZIP: ", 17, "9999999999"},
      {"         PHONE: ", 19, "(999)999-9999"},
  }};
  return form;
}

void blankRow(Console& con, int row) { con.printAt(row, 1, std::string(79, ' ')); }

void blankReferenceArea(Console& con) {
  for (int row = REFERENCE_FIRST_ROW; row <= REFERENCE_LAST_ROW; ++row) {
    con.printAt(row, REFERENCE_COLUMN, std::string(REFERENCE_WIDTH, ' '));
  }
}

void showComparedRecord(Console& con, std::string_view record) {
  for (int k = 0; k < ADDRESS_FIELD_COUNT; ++k) {
    con.printAt(COMPARED_ROWS[k], REFERENCE_COLUMN, addressField(record, k));
  }
}
