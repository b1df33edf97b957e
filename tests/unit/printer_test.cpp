#include "console/printer.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "console/errors.h"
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
