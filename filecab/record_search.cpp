#include "filecab/record_search.h"

#include <algorithm>
#include <cmath>

#include "base/numbers.h"
#include "console/field_editor.h"
#include "console/screen_routines.h"
#include "console/services.h"
#include "filecab/database_choice.h"
#include "filecab/database_files.h"

namespace {

constexpr const char* SORTED_HINT = "To update records, the data file must be sorted.";
constexpr const char* FIELD_PROMPT = "Enter field number to search: ";
constexpr const char* FIELD_MASK = "9999";
constexpr const char* DATA_PROMPT = "Enter data to search for: ";
constexpr const char* NOT_FOUND =
    "ITEM NOT FOUND. MAKE SURE FILE IS SORTED AND DATA CORRECTLY ENTERED";
constexpr int HINT_ROW = 5;
constexpr int FIELD_ROW = 7;
constexpr int HEADING_ROW = 9;
constexpr int NOT_FOUND_ROW = 10;
constexpr int DATA_PROMPT_ROW = 11;
constexpr int DATA_ROW = 13;
constexpr int NOTICE_ROW = 23;

// Where the search field of the record in the buffer stands against the target: below zero,
// zero when equal, above zero.
using TargetComparison = std::function<int(const FileCabState&)>;

// The search both kinds share. Record 1 is tested first: the halving starts with low = 0, so a
// middle of 0 ends it before record 1 could be read. An empty file has no record 1 to test.
SearchResult binarySearch(FileCabState& state, const RecordReader& reader,
                          const TargetComparison& compareWithTarget) {
  if (state.recordCount < 1) return {};
  reader(state, 1);
  if (compareWithTarget(state) == 0) return {true, 1};
  long low = 0;
  long high = state.recordCount;
  while (high >= low) {
    long middle = (low + high) / 2;
    if (middle == 0) return {};
    reader(state, middle);
    int order = compareWithTarget(state);
    if (order == 0) return {true, middle};
    if (order < 0) {
      low = middle + 1;
    } else {
      high = middle - 1;
    }
  }
  return {};
}

enum class Answer { Taken, Exit, Back };

// Steps of the field number question: the hint, the prompt and the number. A number is taken
// only when it names a field of the layout that has room for data to search for.
Answer askSearchField(Console& con, FileCabState& state, int& field) {
  for (;;) {
    centerText(con, HINT_ROW, SORTED_HINT);
    centerText(con, FIELD_ROW, FIELD_PROMPT);
    FieldResult input = editField(con, FIELD_MASK, state.lastSearchField);
    // A notice of the record written last goes once the first input has ended.
    centerBlanks(con, NOTICE_ROW, Screen::COLS);
    if (input.exitKey == ExitKey::Exit) return Answer::Exit;
    if (input.exitKey == ExitKey::Back) return Answer::Back;
    std::string chosen;
    if (input.exitKey == ExitKey::Accept) {
      chosen = input.text;
    } else if (input.exitKey == ExitKey::Empty && numberValue(state.lastSearchField) > 0) {
      chosen = state.lastSearchField;
    }
    double value = numberValue(chosen);
    long number = value >= 1 ? std::lround(value) : 0;
    if (number < 1 || number > state.fieldCount || state.recordFields[number - 1].length == 0) {
      con.beep();
      continue;
    }
    state.lastSearchField = chosen;
    field = static_cast<int>(number);
    return Answer::Taken;
  }
}

// The data question for field k: its heading, the prompt and the input centred on row 13.
Answer askSearchData(Console& con, FileCabState& state, int k, std::string& data) {
  const FieldDef& def = state.fields[k - 1];
  int length = state.recordFields[k - 1].length;
  for (;;) {
    centerText(con, HEADING_ROW, def.heading);
    centerText(con, DATA_PROMPT_ROW, DATA_PROMPT);
    centerBlanks(con, DATA_ROW, Screen::COLS);
    con.locate(DATA_ROW, centerColumn(length));
    FieldResult input = editField(con, std::string(length, 'X'), "");
    if (input.exitKey == ExitKey::Exit) return Answer::Exit;
    if (input.exitKey == ExitKey::Back) return Answer::Back;
    if (input.exitKey == ExitKey::Accept) {
      data = input.text;
      return Answer::Taken;
    }
    con.beep();
  }
}

// A numeric field is searched by value; character and date fields (dates are stored as text)
// by their bytes.
SearchResult searchField(FileCabState& state, int k, const std::string& data) {
  if (state.fields[k - 1].type == "N") return searchNumeric(state, k, data);
  return searchText(state, k, data);
}

}  // namespace

SearchResult searchNumeric(FileCabState& state, int k, std::string_view typed,
                           const RecordReader& reader) {
  // Numbers are compared as the 32-bit values the program computes with.
  float target = static_cast<float>(numberValue(typed));
  return binarySearch(state, reader, [k, target](const FileCabState& s) {
    float value = static_cast<float>(numberValue(fieldText(s, k)));
    if (value < target) return -1;
    return value > target ? 1 : 0;
  });
}

SearchResult searchText(FileCabState& state, int k, std::string_view typed,
                        const RecordReader& reader) {
  int length = state.recordFields.at(k - 1).length;
  std::string target = padRight(typed.substr(0, std::min<size_t>(typed.size(), length)), length);
  // std::string compares its bytes as unsigned values.
  return binarySearch(state, reader, [k, target](const FileCabState& s) {
    int order = fieldText(s, k).compare(target);
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
  });
}

SearchOutcome findRecord(Console& con, FileCabState& state, const std::string& title,
                         const std::string& notice, long& found) {
  drawScreenHead(con, title);
  if (!notice.empty()) centerText(con, NOTICE_ROW, notice);
  for (;;) {
    int field = 0;
    Answer fieldAnswer = askSearchField(con, state, field);
    if (fieldAnswer == Answer::Exit) return SearchOutcome::MainMenu;
    if (fieldAnswer == Answer::Back) {
      state.closeAllFiles();
      return SearchOutcome::Restart;
    }
    for (;;) {
      std::string data;
      Answer dataAnswer = askSearchData(con, state, field, data);
      if (dataAnswer == Answer::Exit) return SearchOutcome::MainMenu;
      if (dataAnswer == Answer::Back) break;
      SearchResult result = searchField(state, field, data);
      if (result.found) {
        found = result.record;
        return SearchOutcome::Found;
      }
      centerText(con, NOT_FOUND_ROW, NOT_FOUND);
      con.beep();
    }
  }
}
