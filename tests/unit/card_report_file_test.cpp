// The report definition file of the card manager: the 80-byte record, and moving lines for an
// insert or a delete.
#include <gtest/gtest.h>

#include "cards/report_file.h"
#include "console/services.h"
#include "support/harness.h"

namespace {

// An 80-byte record that shows its line number in the name: "L1", "L2" ...
std::string numberedRecord(int i) {
  return reportLineRecord({"L" + std::to_string(i), "Y", "5", "Y", "F", ""});
}

std::string numberedFile(int lines) {
  std::string bytes;
  for (int i = 1; i <= lines; ++i) bytes += numberedRecord(i);
  return bytes;
}

const std::string BLANK_RECORD(80, ' ');

}  // namespace

TEST(CardReportLine, RecordHoldsTheMembersAtTheirOffsets) {
  CardReportLine line{"NAME:", "Y", "12", "S", "+F1*F2", "spare"};
  std::string record = reportLineRecord(line);
  ASSERT_EQ(record.size(), 80u);
  EXPECT_EQ(record, std::string("NAME:") + std::string(25, ' ') + "Y" + "12 " + "S" + "+F1*F2" +
                        std::string(24, ' ') + "spare" + std::string(10, ' '));
  CardReportLine back = parseReportLine(record);
  EXPECT_EQ(back.name, padRight("NAME:", 30));
  EXPECT_EQ(back.printName, "Y");
  EXPECT_EQ(back.tab, "12 ");
  EXPECT_EQ(back.lineFeed, "S");
  EXPECT_EQ(back.formula, padRight("+F1*F2", 30));
  EXPECT_EQ(back.spare, padRight("spare", 15));
  EXPECT_FALSE(back.isUnused());

  // Members longer than their widths are cut; a short record reads as padded with blanks.
  CardReportLine wide{std::string(40, 'N'), "YY", "1234", "NN", std::string(35, 'T'), ""};
  EXPECT_EQ(reportLineRecord(wide),
            std::string(30, 'N') + "Y" + "123" + "N" + std::string(30, 'T') + std::string(15, ' '));
  CardReportLine shortLine = parseReportLine("T");
  EXPECT_EQ(shortLine.name, padRight("T", 30));
  EXPECT_EQ(shortLine.spare, std::string(15, ' '));

  EXPECT_EQ(reportLineRecord(newReportLine()),
            std::string(31, ' ') + "0  N" + std::string(45, ' '));
  EXPECT_TRUE(newReportLine().isUnused());
  EXPECT_EQ(reportLineRecord(blankReportLine()), BLANK_RECORD);
}

TEST(ReportFile, OpenCreatesTheFileAndCountsWholeLines) {
  TestDir dir;
  ReportFile report;
  openReportFile(report, "SALES");
  EXPECT_TRUE(fileExists("SALES.RPT"));
  EXPECT_EQ(report.reportLineCount, 0);
  EXPECT_TRUE(readReportLine(report, 1).isUnused());
  EXPECT_EQ(reportLineRecord(readReportLine(report, 3)), BLANK_RECORD);

  writeFileBytes("LIST.RPT", numberedFile(2) + "T");  // two lines and the start of a third
  openReportFile(report, "LIST");
  EXPECT_EQ(report.reportLineCount, 2);
  EXPECT_EQ(readReportLine(report, 2).name, padRight("L2", 30));
  EXPECT_EQ(readReportLine(report, 3).name, padRight("T", 30));
  writeReportLine(report, 5, newReportLine());
  EXPECT_EQ(report.reportLineCount, 2) << "the editor keeps the count, not the file size";
  report.file.close();
  EXPECT_EQ(readFileBytes("LIST.RPT").size(), 400u);
}

TEST(ReportFile, InsertAndDeleteMoveTheLines) {
  struct Case {
    const char* what;
    int linesInFile;
    long count;  // the editor's count before the command
    bool insert;
    long at;
    std::string expected;
    long countAfter;
  };
  const std::vector<Case> cases = {
      {"insert at line 1 of 3", 3, 3, true, 1,
       BLANK_RECORD + numberedRecord(1) + numberedRecord(2) + numberedRecord(3), 4},
      {"insert at line 3 of 3", 3, 3, true, 3,
       numberedRecord(1) + numberedRecord(2) + BLANK_RECORD + numberedRecord(3), 4},
      // The line after the last one counted: the file already holds it, as the editor wrote it.
      {"insert after the last line", 3, 2, true, 3,
       numberedRecord(1) + numberedRecord(2) + BLANK_RECORD, 3},
      {"delete line 2 of 4", 4, 4, false, 2,
       numberedRecord(1) + numberedRecord(3) + numberedRecord(4) + BLANK_RECORD, 3},
      {"delete line 4 of 4", 4, 4, false, 4, numberedFile(3) + BLANK_RECORD, 3},
      {"delete the line after the last one", 4, 3, false, 4, numberedFile(4), 3},
      {"delete the only line", 1, 1, false, 1, BLANK_RECORD, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestDir dir;
    writeFileBytes("R.RPT", numberedFile(c.linesInFile));
    ReportFile report;
    openReportFile(report, "R");
    report.reportLineCount = c.count;
    if (c.insert) {
      insertReportLine(report, c.at);
    } else {
      deleteReportLine(report, c.at);
    }
    EXPECT_EQ(report.reportLineCount, c.countAfter);
    // The file stays open for the editor and shows the change.
    EXPECT_EQ(reportLineRecord(readReportLine(report, c.at)),
              c.expected.substr((c.at - 1) * 80, 80));
    report.file.close();
    EXPECT_EQ(readFileBytes("R.RPT"), c.expected);
    EXPECT_EQ(listFiles("*.new").size(), 0u) << "the work file is gone";
  }
}
