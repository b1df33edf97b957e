// "SORT FILE": sorts the address file in place by name, city or ZIP code through SORTER.
#include <string>
#include <vector>

#include "addresser/address_file.h"
#include "addresser/screens.h"
#include "console/field_editor.h"
#include "console/screen_routines.h"
#include "console/services.h"
#include "storage/file_lock.h"

namespace {

constexpr const char* TITLE = "SORT FILE";
constexpr const char* QUESTION = "Sort by Name, City, or Zip (N/C/Z): ";
constexpr int QUESTION_ROW = 5;
constexpr int SORTER_OUTPUT_ROW = 7;
constexpr int RESULT_ROW = 20;

// N, C or Z; nothing for F1. Anything else beeps and the screen starts again.
std::optional<char> askSortKey(Console& con) {
  for (;;) {
    drawScreenHead(con, TITLE);
    centerText(con, QUESTION_ROW, QUESTION);
    FieldResult answer = editField(con, "X", "");
    if (answer.exitKey == ExitKey::Exit) return std::nullopt;
    if (answer.exitKey == ExitKey::Accept &&
        (answer.text == "N" || answer.text == "C" || answer.text == "Z")) {
      return answer.text[0];
    }
    con.beep();
  }
}

// SORTER's arguments: fixed records of 240 bytes; by name its default key (the record's start),
// by city from column 145, by ZIP code from column 181, each to the end of the record.
std::vector<std::string> sorterArguments(const AddresserState& state, char key) {
  std::vector<std::string> arguments{addressFileName(state.sessionName), "/F240"};
  if (key == 'C') arguments.push_back("/145");
  if (key == 'Z') arguments.push_back("/181");
  return arguments;
}

}  // namespace

void sortScreen(Console& con, AddresserState& state) {
  std::optional<char> key = askSortKey(con);
  if (!key) return;
  // No file is open while SORTER replaces the address file.
  state.addressFile.close();
  con.locate(SORTER_OUTPUT_ROW, 1);
  LockSharedWithPrograms sorterHoldsTheLock(state.addressLock);
  ProcessResult result = runSorter(con, sorterArguments(state, *key));
  openAddressFile(state);
  // A sort that failed keeps its messages on the screen until the user has read them.
  if (!sortSucceeded(con, result, RESULT_ROW)) waitForEnter(con);
}
