// Helpers for the session tests of the sort, expand and zap screens: databases written byte by
// byte, an independent sort of the records, the real SORTER, and two ways of running out of
// disk space (a file-size limit, or a small memory file system mounted for the test).
#pragma once

#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/process.h"
#include "console/screen_routines.h"
#include "filecab/app.h"
#include "filecab/field_def.h"
#include "filecab/filecab_state.h"
#include "storage/files.h"
#include "support/disk_space.h"
#include "support/harness.h"

// Writes a layout of character fields with the given lengths as the database's ".KV1" file.
inline void writeLayout(const std::string& database, const std::vector<int>& lengths) {
  std::string bytes;
  for (size_t k = 0; k < lengths.size(); ++k) {
    FieldDef def;
    def.heading = "FIELD " + std::to_string(k + 1);
    def.type = "C";
    def.length = std::to_string(lengths[k]);
    bytes += def.toRecord();
  }
  writeFileBytes(layoutFileName(database), bytes);
}

// One record: each value cut or blank-padded to its field's length, the fields joined.
inline std::string makeRecord(const std::vector<int>& lengths,
                              const std::vector<std::string>& values) {
  std::string record;
  for (size_t k = 0; k < lengths.size(); ++k) {
    std::string value = k < values.size() ? values[k] : "";
    value.resize(static_cast<size_t>(lengths[k]), ' ');
    record += value;
  }
  return record;
}

inline std::string joinRecords(const std::vector<std::string>& records) {
  std::string bytes;
  for (const auto& r : records) bytes += r;
  return bytes;
}

inline std::vector<std::string> splitRecords(const std::string& bytes, size_t length) {
  std::vector<std::string> records;
  for (size_t at = 0; at + length <= bytes.size(); at += length)
    records.push_back(bytes.substr(at, length));
  return records;
}

// The records in ascending byte order of the bytes from the key column (from 1) to the end of
// each record, worked out here without SORTER.
inline std::vector<std::string> sortedOnColumn(std::vector<std::string> records, size_t column) {
  std::stable_sort(
      records.begin(), records.end(), [column](const std::string& a, const std::string& b) {
        return a.compare(column - 1, std::string::npos, b, column - 1, std::string::npos) < 0;
      });
  return records;
}

// Keeps the text of one row each time the screen is shown to the user, so that a test can see
// what a long pass showed while it ran. Watches the console's terminal from its creation on.
class ShownRow {
 public:
  ShownRow(TestConsole& tc, int row) {
    tc.terminal.watchPresents(
        [this, row](const Screen& screen) { texts_.push_back(screen.rowText(row)); });
  }
  ShownRow(const ShownRow&) = delete;
  ShownRow& operator=(const ShownRow&) = delete;

  // Whether the row was ever shown holding the text from the column on, and nothing else.
  bool wasShown(int column, const std::string& text) const {
    std::string line = std::string(static_cast<size_t>(column - 1), ' ') + text;
    return std::find(texts_.begin(), texts_.end(), line) != texts_.end();
  }
  bool wasShownCentred(const std::string& text) const {
    return wasShown(centerColumn(static_cast<int>(text.size())), text);
  }

 private:
  std::vector<std::string> texts_;
};

// A runner for the SORTER of this build.
inline SystemProcessRunner builtSorter() {
  return SystemProcessRunner({TOLVANE_BIN_DIR});
}

// True when the SORTER of this build sorts a small file of fixed records in place.
inline bool sorterWorks() {
  const std::string probe = "SORTPROBE.DAT";
  writeFileBytes(probe, "CCBBAA");
  SystemProcessRunner runner = builtSorter();
  ProcessResult result = runner.run({"SORTER", probe, "/F2", "/1"});
  bool works = result.started && result.exitStatus == 0 && readFileBytes(probe) == "AABBCC";
  std::filesystem::remove(probe);
  return works;
}

// The tests that run the real SORTER stop at once when it cannot even sort a tiny file.
#define ASSERT_SORTER_WORKS() \
  ASSERT_TRUE(sorterWorks()) << "the SORTER of this build cannot sort a file in place"

// A data set of n records for the layout 20, 8, 10, 5 (43 bytes): every tenth one deleted
// (all "z"), the others with a name, a number, a town and a unique code.
inline std::vector<std::string> sampleRecords(int n) {
  static const std::vector<std::string> names = {"MILLER", "ADAMS",  "YOUNG", "BAKER",
                                                 "OWENS",  "CLARK",  "EVANS", "HUGHES",
                                                 "NASH",   "FOSTER", "KING"};
  static const std::vector<std::string> towns = {"OSLO", "BERGEN", "ALTA", "TROMSO", "BODO"};
  const std::vector<int> lengths{20, 8, 10, 5};
  std::vector<std::string> records;
  for (int i = 0; i < n; ++i) {
    if (i % 10 == 4) {
      records.push_back(std::string(43, 'z'));
      continue;
    }
    int code = (i * 7919) % 100000;
    records.push_back(
        makeRecord(lengths, {names[(i * 7) % names.size()], std::to_string(1000 + i * 37 % 900),
                             towns[(i * 3) % towns.size()], std::to_string(code)}));
  }
  return records;
}

// The base of the screens' test fixtures: a fresh directory and the program state.
class MaintenanceScreenTest : public testing::Test {
 protected:
  // Runs one screen by itself until it returns or the keys run out.
  void runScreen(TestConsole& tc, void (*screen)(Console&, FileCabState&)) {
    tc.runUntilScriptEnds([&] { screen(tc.con, state); });
  }

  TestDir dir;
  FileCabState state;
};

// Runs the whole program on a database that does not fit on the disk a second time.
class FullDiskTest : public testing::TestWithParam<DiskFull> {
 protected:
  // Writes the database BIG (the sample layout, 1000 sample records), fills the disk and runs
  // the program from its start-up screen with the keys, twice: the first run stops where the
  // failure is shown, for checkFailure to look at; the second presses ENTER there and must
  // reach the main menu. After each run the data file is as it was and the work file (when one
  // is named) is gone.
  void runOnAFullDisk(const std::function<void(ScriptedTerminal&)>& keys,
                      const std::function<void(TestConsole&)>& checkFailure,
                      const std::string& workFile, ProcessRunner* runner = nullptr) {
    DiskSpace disk(GetParam(), dir.path());
    if (!disk.usable()) GTEST_SKIP() << "a small file system cannot be mounted here";
    writeLayout("BIG", {20, 8, 10, 5});
    const std::string data = joinRecords(sampleRecords(1000));
    writeFileBytes("BIG.KV2", data);
    for (bool pressEnter : {false, true}) {
      SCOPED_TRACE(pressEnter ? "ENTER after the failure" : "at the failure");
      disk.fillUpTo(16 * 1024);
      TestConsole tc(fileCabinetStyle(), runner);
      keys(tc.terminal);
      if (pressEnter) tc.terminal.enter();
      tc.runUntilScriptEnds([&] { runFileCabinet(tc.con); });
      disk.release();
      if (pressEnter) {
        EXPECT_TRUE(centredOnRow(tc, 2, "TOLVANE FILE CABINET")) << tc.screenText();
      } else {
        checkFailure(tc);
      }
      EXPECT_EQ(readFileBytes("BIG.KV2"), data);
      if (!workFile.empty()) {
        EXPECT_FALSE(fileExists(workFile));
      }
    }
  }

  TestDir dir;
};

// What the error handler shows when the disk is full: three beeps and the message on row 25.
inline void expectDiskFullError(TestConsole& tc) {
  EXPECT_NE(tc.row(25).find("Dangerous error 61"), std::string::npos) << tc.screenText();
  EXPECT_EQ(tc.terminal.takeBeeps(), 3);
}
