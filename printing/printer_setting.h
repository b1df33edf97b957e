// The printer setting: the one place that reads TOLVANE_PRINTER and picks the sink it names.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "printing/printer.h"

// The sink that a printer setting names: an empty setting appends to the file "PRINTER.OUT" in
// the current directory; a name ending in ".pdf" or "pdf|command args" prints to PDF
// (pdf_printer_sink.h); "|command args" pipes into a command; anything else is the name of a
// file to append to.
std::unique_ptr<PrinterSink> makePrinterSink(const std::string& setting);

// The sink of TOLVANE_PRINTER's setting (unset is empty).
std::unique_ptr<PrinterSink> makePrinterSinkFromEnvironment();

// The sink of a setting given for one run (a command line's --printer), which stands in for
// TOLVANE_PRINTER; without one, TOLVANE_PRINTER's.
std::unique_ptr<PrinterSink> makePrinterSinkFor(const std::optional<std::string>& givenSetting);
