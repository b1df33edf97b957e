// Benchmark of the command-line modes: export of a whole data file and import of that export
// into an empty copy, for a TOLVFILE database, an address file and a card file. Each import is
// checked to give the exported file back byte for byte.
//
// Usage: transfer_bench [--records N] [--cards N] [--dir FOLDER]
// The files are generated in FOLDER (default: a fresh folder under the system's temporary
// folder, removed afterwards). Prints one line per measurement.
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include "addresser/address_transfer.h"
#include "bench/bench_support.h"
#include "cards/card_files.h"
#include "cards/card_transfer.h"
#include "filecab/database_transfer.h"

namespace {

struct Options {
  long records = 100000;
  long cards = 10000;
  std::string folder;
};

Options parseOptions(int argc, char** argv) {
  Options options;
  forEachOption(argc, argv, [&options](const std::string& name, const std::string& value) {
    if (name == "--records") options.records = std::atol(value.c_str());
    if (name == "--cards") options.cards = std::atol(value.c_str());
    if (name == "--dir") options.folder = value;
  });
  return options;
}

double secondsOf(const std::function<void()>& work) {
  Stopwatch watch;
  work();
  return watch.seconds();
}

void report(const char* what, long count, size_t bytes, double exportSeconds, double importSeconds,
            bool same) {
  std::printf("%-14s %8ld records  %7.1f MB  export %.3f s  import %.3f s  %s\n", what, count,
              bytes / 1e6, exportSeconds, importSeconds, same ? "round trip exact" : "ROUND TRIP DIFFERS");
}

void checkNoProblems(const ImportProblems& problems) {
  for (const std::string& message : problems.messages()) std::fprintf(stderr, "%s\n", message.c_str());
  if (!problems.empty()) std::exit(1);
}

void benchDatabase(long records) {
  std::string layout = fit("NAME", 20) + "C30" + fit("", 17) + fit("CITY", 20) + "C20" + fit("", 17) +
                       fit("AMOUNT", 20) + "N10" + fit("#,###.##", 17) + fit("HIRED", 20) + "D10" + fit("", 17);
  std::string data;
  for (long i = 0; i < records; ++i) {
    data += fit("EMPLOYEE, NUMBER " + std::to_string(i), 30) + fit("CITY " + std::to_string(i % 977), 20) +
            fit(std::to_string(i % 100000) + ".25", 10) + "01-02-2003";
  }
  writeFile("STAFF.KV1", layout);
  writeFile("STAFF.KV2", data);
  writeFile("COPY.KV1", layout);
  std::string csv;
  double out = secondsOf([&] {
    FileCabState state;
    state.currentDatabase = "STAFF";
    csv = exportDatabaseCsv(state);
  });
  double in = secondsOf([&] {
    FileCabState state;
    state.currentDatabase = "COPY";
    ImportProblems problems("bench");
    importDatabaseCsv(state, csv, problems);
    checkNoProblems(problems);
  });
  report("TOLVFILE", records, data.size(), out, in, readFile("COPY.KV2") == data);
}

void benchAddresses(long records) {
  std::string data;
  for (long i = 0; i < records; ++i) {
    data += newAddressRecord({"CUSTOMER " + std::to_string(i), "COMPANY, " + std::to_string(i % 5000), "1 MAIN ST",
                              "SUITE " + std::to_string(i % 300), "SPRINGFIELD, IL", "62701", "(217)555-0100"});
  }
  writeFile("CLIENTS.ADR", data);
  for (bool vcard : {false, true}) {
    std::string text;
    std::string copy = vcard ? "BYVCARD" : "BYCSV";
    double out = secondsOf([&] {
      AddresserState state;
      state.sessionName = "CLIENTS";
      text = vcard ? exportAddressesVcard(state) : exportAddressesCsv(state);
    });
    double in = secondsOf([&] {
      AddresserState state;
      state.sessionName = copy;
      ImportProblems problems("bench");
      if (vcard) {
        importAddressesVcard(state, text, problems);
      } else {
        importAddressesCsv(state, text, problems);
      }
      checkNoProblems(problems);
    });
    report(vcard ? "TOLVADDR vCard" : "TOLVADDR CSV", records, data.size(), out, in,
           readFile(copy + ".ADR") == data);
  }
}

void benchCards(long cards) {
  std::string data;
  for (long i = 0; i < cards; ++i) {
    CardRecord card = CardRecord::blank();
    for (int line = 0; line < 18; line += 2) {
      std::string text = "LINE " + std::to_string(line) + " OF CARD " + std::to_string(i) + " \xC9\xCD\xBB";
      card.cardText.replace(line * 80, text.size(), text);
    }
    card.keywords[0] = "KEYWORD" + std::to_string(i % 50);
    card.values[0] = std::to_string(i);
    data += card.toRecord();
  }
  writeFile("NOTES.VDK", data);
  std::string json;
  double out = secondsOf([&] {
    CardsState state;
    state.currentCardFile = "NOTES";
    json = exportCardsJson(state);
  });
  double in = secondsOf([&] {
    CardsState state;
    state.currentCardFile = "COPY";
    ImportProblems problems("bench");
    importCardsJson(state, json, problems);
    checkNoProblems(problems);
  });
  report("VONDRIK", cards, data.size(), out, in, readFile("COPY.VDK") == data);
}

}  // namespace

int main(int argc, char** argv) {
  Options options = parseOptions(argc, argv);
  BenchFolder folder(options.folder, "transfer-bench");
  if (!folder.entered()) return 1;
  benchDatabase(options.records);
  benchAddresses(options.records);
  benchCards(options.cards);
  return 0;
}
