// "PURGE FILE": rewrites the address file without the records that deletion has blanked, so
// that the space they took is freed. The records kept stay in their order.
#include <string>
#include <string_view>

#include "addresser/address_file.h"
#include "addresser/address_record.h"
#include "addresser/screens.h"
#include "console/field_editor.h"
#include "console/file_screens.h"
#include "console/screen_routines.h"

namespace {

constexpr const char* TITLE = "PURGE FILE";
constexpr int CONFIRM_ROW = 12;
constexpr int PROGRESS_ROW = 14;
constexpr int PROGRESS_COLUMN = 38;
constexpr int LOC_PURGE = 3401;

void drawPurgeScreen(Console& con) {
  drawScreenHead(con, TITLE);
  con.locate(5, 1);
  con.printLine("   When you delete addresses, they are erased, but the space which they");
  con.printLine("which they took up remains taken.");
  con.printLine("   This function removes blank addresses from the file, thus freeing up");
  con.printLine("addresses from the file, thus freeing up disk space.");
  centerText(con, CONFIRM_ROW, "EXIT or SAVE to continue");
}

// A record is dropped only when all its fields are blank, as deletion leaves them: a record
// that still holds any text (an address without a city among them) is kept.
bool keepsAddress(std::string_view record) { return !isErasedAddress(record); }

}  // namespace

void purgeScreen(Console& con, AddresserState& state) {
  drawPurgeScreen(con);
  if (confirmExitOr(con, ExitKey::Save) == ExitKey::Exit) return;
  state.addressFile.close();
  RecordRewrite rewrite;
  rewrite.path = addressFileName(state.sessionName);
  rewrite.oldLength = ADDRESS_RECORD_LENGTH;
  rewrite.newLength = ADDRESS_RECORD_LENGTH;
  rewrite.workFile = state.sessionName + ".$$$";
  rewrite.location = LOC_PURGE;
  rewrite.showProgress = [&con](long n) {
    con.locate(PROGRESS_ROW, PROGRESS_COLUMN);
    printNumber(con, static_cast<double>(n));
  };
  rewrite.keepRecord = keepsAddress;
  rewriteRecordFile(con, rewrite);
  openAddressFile(state);
}
