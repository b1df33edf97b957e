// Writes benchmark input for SORTER to standard output.
//   generate_data addresses COUNT SEED         240-byte address records, no separators
//   generate_data address-lines COUNT SEED     the same records, each followed by a line feed
//   generate_data lines COUNT SEED             text lines of 20 to 100 characters
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

namespace {

constexpr int RECORD_LENGTH = 240;

std::string randomWord(std::mt19937_64& random, int minLength, int maxLength) {
  static const char* const SYLLABLES[] = {"AN", "BER", "CO", "DE", "EL", "FRA", "GA", "HO",
                                          "IN", "JO", "KA", "LIN", "MA", "NOR", "O",  "PE",
                                          "QUI", "RO", "SAN", "TE", "UL", "VA", "WE", "Y"};
  int length = std::uniform_int_distribution<int>(minLength, maxLength)(random);
  std::string word;
  while (static_cast<int>(word.size()) < length) word += SYLLABLES[random() % 24];
  word.resize(length);
  return word;
}

std::string digits(std::mt19937_64& random, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += static_cast<char>('0' + random() % 10);
  return text;
}

void putField(std::string& record, const std::string& text, int width) {
  std::string field = text.substr(0, width);
  field.resize(width, ' ');
  record += field;
}

std::string addressRecord(std::mt19937_64& random) {
  std::string record;
  putField(record, randomWord(random, 3, 10) + ", " + randomWord(random, 3, 9), 36);
  putField(record, random() % 3 ? randomWord(random, 4, 20) + " INC" : "", 36);
  putField(record, digits(random, 1 + random() % 4) + " " + randomWord(random, 4, 12) + " ST", 36);
  putField(record, random() % 4 ? "" : "SUITE " + digits(random, 3), 36);
  putField(record, randomWord(random, 4, 14) + ", " + randomWord(random, 2, 2), 36);
  std::string zip = digits(random, 5);
  if (random() % 2) zip += "-" + digits(random, 4);
  putField(record, zip, 10);
  putField(record, "(" + digits(random, 3) + ")" + digits(random, 3) + "-" + digits(random, 4), 13);
  putField(record, "", 37);
  return record;
}

std::string textLine(std::mt19937_64& random) {
  static const char CHARACTERS[] =
      "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 ,.-";
  int length = std::uniform_int_distribution<int>(20, 100)(random);
  std::string line;
  for (int i = 0; i < length; ++i) line += CHARACTERS[random() % (sizeof(CHARACTERS) - 1)];
  return line;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fputs("usage: generate_data addresses|address-lines|lines COUNT SEED\n", stderr);
    return 2;
  }
  std::string kind = argv[1];
  long count = std::atol(argv[2]);
  std::mt19937_64 random(std::strtoull(argv[3], nullptr, 10));
  std::string out;
  for (long i = 0; i < count; ++i) {
    if (kind == "lines") {
      out += textLine(random);
      out += '\n';
    } else {
      out += addressRecord(random);
      if (kind == "address-lines") out += '\n';
    }
    if (out.size() > (1 << 20)) {
      std::fwrite(out.data(), 1, out.size(), stdout);
      out.clear();
    }
  }
  std::fwrite(out.data(), 1, out.size(), stdout);
  return std::ferror(stdout) ? 1 : 0;
}
