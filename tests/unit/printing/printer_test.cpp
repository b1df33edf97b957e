#include "printing/printer_sinks.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>

#include "base/errors.h"
#include "printing/printer_setting.h"
#include "support/fifo_reader.h"
#include "support/harness.h"

TEST(Printer, LinesEndWithCrLfAndBreakAtTheWidth) {
  MemoryPrinterSink sink;
  Printer p(sink);
  p.setWidth(5);
  p.printLine("ABCDEFGHIJK");
  p.print("12");
  p.print("345");
  p.printLine("6");
  p.formFeed();
  EXPECT_EQ(sink.bytes(), "ABCDE\r\nFGHIJ\r\nK\r\n12345\r\n6\r\n\f");
}

TEST(Printer, CondensedPrintCodesTakeNoColumn) {
  MemoryPrinterSink sink;
  Printer p(sink);
  p.setWidth(5);
  p.condensedOn();
  p.print("1234");
  p.condensedOff();
  p.printLine("56");
  EXPECT_EQ(sink.bytes(),
            "\x1b\x0f"
            "1234"
            "\x12"
            "5\r\n6\r\n");
}

TEST(Printer, WidthOf255NeverBreaks) {
  MemoryPrinterSink sink;
  Printer p(sink);
  p.setWidth(255);
  p.printLine(std::string(300, 'x'));
  EXPECT_EQ(sink.bytes(), std::string(300, 'x') + "\r\n");
}

TEST(Printer, FailingSinkThrowsDeviceFault) {
  MemoryPrinterSink sink;
  sink.failAfter(3);
  Printer p(sink);
  try {
    p.printLine("HELLO");
    FAIL();
  } catch (const RuntimeError& e) {
    EXPECT_EQ(e.errorNumber(), ERR_DEVICE_FAULT);
  }
}

TEST(Printer, AJobAfterAFailedOneStartsAtTheBeginningOfALine) {
  // The printer refused the bytes: the next job starts afresh.
  MemoryPrinterSink sink;
  Printer p(sink);
  sink.failAfter(2);
  EXPECT_THROW(p.moveToColumn(5), RuntimeError);
  p.abandonJob();
  sink.failAfter(-1);
  sink.clear();
  p.moveToColumn(5);
  p.printLine("X");
  EXPECT_EQ(sink.bytes(), "    X\r\n");
  // Something else broke the job off in the middle of a line: that line is ended.
  sink.clear();
  p.moveToColumn(3);
  p.print("AB");
  p.abandonJob();
  p.moveToColumn(5);
  p.printLine("X");
  EXPECT_EQ(sink.bytes(), "  AB\r\n    X\r\n");
}

TEST(FilePrinterSink, AppendsEveryJob) {
  TestDir dir;
  FilePrinterSink sink("PRINTER.OUT");
  Printer p(sink);
  p.printLine("one");
  p.endJob();
  p.printLine("two");
  p.endJob();
  EXPECT_EQ(readFileBytes("PRINTER.OUT"), "one\r\ntwo\r\n");
}

TEST(CommandPrinterSink, PipesEachJobIntoTheCommand) {
  TestDir dir;
  writeFileBytes("fake-lp", "#!/bin/sh\necho \"$@\" > args.txt\ncat >> job.txt\n");
  ::chmod("fake-lp", 0755);
  CommandPrinterSink sink({"./fake-lp", "-o", "raw"});
  Printer p(sink);
  p.printLine("page one");
  p.formFeed();
  p.endJob();
  EXPECT_EQ(readFileBytes("job.txt"), "page one\r\n\f");
  EXPECT_EQ(readFileBytes("args.txt"), "-o raw\n");
}

TEST(CommandPrinterSink, FailingOrMissingCommandIsPrinterNotReady) {
  TestDir dir;
  CommandPrinterSink missing({"./no-such-command"});
  EXPECT_THROW(missing.write("x"), RuntimeError);
  writeFileBytes("fails", "#!/bin/sh\ncat >/dev/null\nexit 3\n");
  ::chmod("fails", 0755);
  CommandPrinterSink failing({"./fails"});
  failing.write("x");
  EXPECT_THROW(failing.endJob(), RuntimeError);
}

TEST(PrinterSetting, CommandOnPathReceivesEachJob) {
  TestDir dir;
  std::filesystem::create_directory("bin");
  writeFileBytes("bin/fake-lp", "#!/bin/sh\necho \"$@\" >> args.txt\ncat >> job.txt\n");
  ::chmod("bin/fake-lp", 0755);
  std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
  ::setenv("PATH", (dir.path().string() + "/bin:" + oldPath).c_str(), 1);
  ::setenv("TOLVANE_PRINTER", "|fake-lp -o raw", 1);
  auto sink = makePrinterSinkFromEnvironment();
  Printer p(*sink);
  p.printLine("first job");
  p.endJob();
  p.printLine("second job");
  p.formFeed();
  p.endJob();
  ::unsetenv("TOLVANE_PRINTER");
  ::setenv("PATH", oldPath.c_str(), 1);
  EXPECT_EQ(readFileBytes("job.txt"), "first job\r\nsecond job\r\n\f");
  EXPECT_EQ(readFileBytes("args.txt"), "-o raw\n-o raw\n");
}

TEST(PrinterSetting, DefaultAndFileTargets) {
  TestDir dir;
  ::unsetenv("TOLVANE_PRINTER");
  {
    auto sink = makePrinterSinkFromEnvironment();
    Printer p(*sink);
    p.printLine("to the default file");
    p.endJob();
  }
  EXPECT_EQ(readFileBytes("PRINTER.OUT"), "to the default file\r\n");
  ::setenv("TOLVANE_PRINTER", "LISTING.PRN", 1);
  {
    auto sink = makePrinterSinkFromEnvironment();
    Printer p(*sink);
    p.printLine("named");
    p.endJob();
  }
  ::unsetenv("TOLVANE_PRINTER");
  EXPECT_EQ(readFileBytes("LISTING.PRN"), "named\r\n");
}

TEST(Printer, MoveToColumnPadsOrStartsTheNextLine) {
  struct Case {
    const char* name;
    std::string before;  // printed first, without a line end
    int column;
    std::string expected;  // every byte sent, "|" printed after the move included
  };
  const std::vector<Case> cases = {
      {"pads from the start of a line", "", 5, "    |"},
      {"pads after text", "AB", 6, "AB   |"},
      {"already at the column", "ABCD", 5, "ABCD|"},
      {"past the column: ends the line, then pads", "ABCDEF", 3, "ABCDEF\r\n  |"},
      {"column 1 past the start starts the next line", "A", 1, "A\r\n|"},
      {"column 1 at the start moves nothing", "", 1, "|"},
      {"column 0 moves nothing", "ABC", 0, "ABC|"},
      {"a negative column moves nothing", "ABC", -4, "ABC|"},
      {"counts from the last line end in the text", "XXXXXXX\r\nAB", 4, "XXXXXXX\r\nAB |"},
      {"beyond the width the automatic break takes over", "AB", 14, "AB        \r\n   |"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MemoryPrinterSink sink;
    Printer p(sink);
    p.setWidth(10);
    p.print(c.before);
    p.moveToColumn(c.column);
    p.print("|");
    EXPECT_EQ(sink.bytes(), c.expected);
  }
}

TEST(Printer, MoveToColumnIgnoresControlCodesAndFollowsTheLineWidth) {
  MemoryPrinterSink sink;
  Printer p(sink);
  p.setWidth(10);
  p.sendRaw("\x1b\x0f");
  p.print("AB");
  p.moveToColumn(4);
  p.print("0123456");  // fills the line to the width
  p.moveToColumn(2);   // the full line is ended once, not twice
  p.print("Z");
  EXPECT_EQ(sink.bytes(),
            "\x1b\x0f"
            "AB 0123456\r\n Z");
}

TEST(FilePrinterSink, HoldsBytesBackUntilTheBufferIsFullOrTheJobEnds) {
  TestDir dir;
  FilePrinterSink sink("PRINTER.OUT");
  Printer p(sink);
  p.setWidth(255);
  p.printLine("first line");
  EXPECT_EQ(readFileBytes("PRINTER.OUT"), "") << "a small piece waits for more";
  // One byte at a time, far more than the buffer holds: the file grows by whole buffers.
  std::string many(3 * PRINTER_BUFFER_BYTES, 'x');
  for (char c : many) sink.write(std::string_view(&c, 1));
  size_t passedOn = readFileBytes("PRINTER.OUT").size();
  EXPECT_GE(passedOn, 2 * PRINTER_BUFFER_BYTES);
  EXPECT_LT(passedOn, 12 + many.size());
  p.endJob();
  EXPECT_EQ(readFileBytes("PRINTER.OUT"), "first line\r\n" + many);
}

TEST(FilePrinterSink, AnAbandonedJobStillDeliversWhatWasPrinted) {
  TestDir dir;
  {
    FilePrinterSink sink("PRINTER.OUT");
    Printer p(sink);
    p.printLine("before the error");
    p.abandonJob();
    EXPECT_EQ(readFileBytes("PRINTER.OUT"), "before the error\r\n");
    p.printLine("left when the program ends");
  }
  EXPECT_EQ(readFileBytes("PRINTER.OUT"), "before the error\r\nleft when the program ends\r\n");
}

TEST(CommandPrinterSink, PassesTheJobOnWhenItEndsAndWhenItIsAbandoned) {
  TestDir dir;
  writeFileBytes("fake-lp", "#!/bin/sh\ncat >> job.txt\n");
  ::chmod("fake-lp", 0755);
  CommandPrinterSink sink({"./fake-lp"});
  Printer p(sink);
  p.setWidth(255);
  std::string big(2 * PRINTER_BUFFER_BYTES + 5, 'y');
  p.printLine(big);
  p.endJob();
  EXPECT_EQ(readFileBytes("job.txt"), big + "\r\n");
  p.printLine("half a job");
  p.abandonJob();
  EXPECT_EQ(readFileBytes("job.txt"), big + "\r\nhalf a job\r\n");
}

TEST(Printer, AFormFeedLeavesThePrintHeadAtTheFirstColumn) {
  MemoryPrinterSink sink;
  Printer p(sink);
  p.print("LAST LINE NOT ENDED");
  p.formFeed();
  EXPECT_EQ(p.column(), 0);
  p.moveToColumn(1);
  p.print("TOP");
  p.moveToColumn(6);
  p.printLine("X");
  EXPECT_EQ(sink.bytes(), "LAST LINE NOT ENDED\fTOP  X\r\n");
}

// The printer file as the user names it: a FIFO that a program reads gets the jobs, one that
// nobody reads is a printer that is not ready (at once, not a hang); a link leads to its file,
// one that leads nowhere makes no file there.
TEST(FilePrinterSink, FifosAndLinksAsThePrinterFile) {
  TestDir dir;
  ASSERT_EQ(::mkfifo("LPT", 0644), 0);
  {
    FilePrinterSink unread("LPT");
    Printer p(unread);
    EXPECT_THROW(p.printLine("lost"), RuntimeError);
  }
  FifoReader reader("LPT");
  {
    FilePrinterSink sink("LPT");
    Printer p(sink);
    p.printLine("one");
    p.endJob();
  }
  EXPECT_EQ(reader.finish(), "one\r\n");
  EXPECT_TRUE(std::filesystem::is_fifo("LPT"));

  std::filesystem::create_directory("spool");
  std::filesystem::create_symlink("spool/PRINTER.OUT", "LINKED.OUT");
  std::filesystem::create_symlink("spool/none/PRINTER.OUT", "NOWHERE.OUT");
  {
    FilePrinterSink linked("LINKED.OUT");
    Printer p(linked);
    EXPECT_THROW(p.printLine("x"), RuntimeError);  // the link leads nowhere yet
    p.abandonJob();
    writeFileBytes("spool/PRINTER.OUT", "");
    p.printLine("two");
    p.endJob();
    FilePrinterSink nowhere("NOWHERE.OUT");
    Printer q(nowhere);
    EXPECT_THROW(q.printLine("x"), RuntimeError);
  }
  EXPECT_EQ(readFileBytes("spool/PRINTER.OUT"), "two\r\n");
  EXPECT_TRUE(std::filesystem::is_symlink("LINKED.OUT"));
  EXPECT_FALSE(std::filesystem::exists("spool/none"));
}
