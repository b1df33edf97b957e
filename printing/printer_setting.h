// The printer setting: the one place that reads TOLVANE_PRINTER and picks the sink it names.
#pragma once

#include <memory>

#include "printing/printer.h"

// The sink that the environment asks for: TOLVANE_PRINTER unset or empty appends to the file
// "PRINTER.OUT" in the current directory; a name ending in ".pdf" or "pdf|command args" prints
// to PDF (pdf_printer_sink.h); "|command args" pipes into a command; anything else is the name
// of a file to append to.
std::unique_ptr<PrinterSink> makePrinterSinkFromEnvironment();
