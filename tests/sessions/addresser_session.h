// What the addresser's session tests share: address records written byte by byte, the keys
// that type an address into the address screen, and a fixture with its own directory, console
// and program state.
#pragma once

#include <string>
#include <vector>

#include "addresser/address_file.h"
#include "addresser/address_record.h"
#include "addresser/addresser_state.h"
#include "addresser/app.h"
#include "addresser/screens.h"
#include "console/screen_routines.h"
#include "console/services.h"
#include "support/fixed_width.h"
#include "support/harness.h"

// The seven texts of an address as a person types them (capitals, no padding).
struct Address {
  std::string name, company, address, address2, city, zip, phone;
};

// The 240 bytes of a record: the fields padded to their widths, then the reserved tail (37
// blanks unless given).
inline std::string addressBytes(const Address& a, const std::string& tail = std::string(37, ' ')) {
  return fit(a.name, 36) + fit(a.company, 36) + fit(a.address, 36) + fit(a.address2, 36) +
         fit(a.city, 36) + fit(a.zip, 10) + fit(a.phone, 13) + fit(tail, 37);
}

inline std::string addressFileBytes(const std::vector<Address>& addresses) {
  std::string bytes;
  for (const Address& a : addresses) bytes += addressBytes(a);
  return bytes;
}

// A small mailing list; every record has its own company and telephone.
inline std::vector<Address> sampleAddresses() {
  return {
      {"JOHN SMITH", "ACME TOOLS", "12 MAIN ST", "", "SPRINGFIELD, IL", "62701", "(217)555-0101"},
      {"MARY JONES", "BLUE SKY INC", "400 OAK AVE", "SUITE 9", "DAYTON, OH", "45402-1234",
       "(937)555-0102"},
      {"PETER BROWN", "CORNER SHOP", "7 ELM RD", "", "AUSTIN, TX", "73301", "(512)555-0103"},
  };
}

// Types one field of the address screen: the text, then ENTER unless the text fills the field
// (a filled field ends by itself). An empty text is ENTER alone, which keeps the value.
inline void typeField(ScriptedTerminal& keys, const std::string& text, size_t fieldLength) {
  keys.type(text);
  if (text.size() < fieldLength) keys.enter();
}

// Types the seven fields of an address as the address screen asks for them; the telephone is
// typed as its digits (the literals are the field's).
inline void typeAddress(ScriptedTerminal& keys, const Address& a) {
  typeField(keys, a.name, 36);
  typeField(keys, a.company, 36);
  typeField(keys, a.address, 36);
  typeField(keys, a.address2, 36);
  typeField(keys, a.city, 36);
  typeField(keys, a.zip, 10);
  std::string digits;
  for (char c : a.phone) {
    if (c >= '0' && c <= '9') digits += c;
  }
  typeField(keys, digits, 10);
}

// Whether the text stands on the row exactly where centerText puts it.
inline testing::AssertionResult centredAt(TestConsole& tc, int row, const std::string& text) {
  int length = static_cast<int>(text.size());
  if (tc.textAt(row, centerColumn(length), length) == text) return testing::AssertionSuccess();
  return testing::AssertionFailure() << "\"" << text << "\" is not centred on row " << row
                                     << ":\n" << tc.screenText();
}

// A session of one addresser screen: a fresh directory, a console in the addresser's style and
// the program state on the address file TEST.ADR.
class AddresserSession : public testing::Test {
 protected:
  // Writes TEST.ADR and opens it as the session's file.
  void useAddressFile(const std::string& bytes) {
    writeFileBytes("TEST.ADR", bytes);
    state.sessionName = "TEST";
    openAddressFile(state);
  }
  std::string addressFile() { return readFileBytes("TEST.ADR"); }

  // Runs a screen until it returns to the main menu (true) or the keys run out (false).
  bool returnsToMenu(void (*screen)(Console&, AddresserState&)) {
    return !tc.runUntilScriptEnds([&] { screen(tc.con, state); });
  }

  TestDir dir;
  TestConsole tc{addresserStyle()};
  AddresserState state;
};

// Runs the whole program from its start-up screen until the keys run out.
inline void runAddresserProgram(TestConsole& tc) {
  EXPECT_TRUE(tc.runUntilScriptEnds([&] { runAddresser(tc.con); }));
}
