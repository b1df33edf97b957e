// Writes benchmark input for SORTER to standard output.
//   generate_data addresses COUNT SEED         240-byte address records, no separators
//   generate_data address-lines COUNT SEED     the same records, each followed by a line feed
//   generate_data lines COUNT SEED             text lines of 20 to 100 characters
//   generate_data equal-lines COUNT SEED       one such line, COUNT times
//   generate_data shared-prefix COUNT SEED     lines whose first 150 characters are equal
//   generate_data hundred-lines COUNT SEED     lines drawn from 100 distinct lines
//   generate_data equal-keys COUNT SEED        address records equal from column 181 on
//   generate_data equal-key-lines COUNT SEED   the same records, each followed by a line feed
#include <cstdio>
#include <initializer_list>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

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

// The parts of a field joined in order (each part is drawn before the next one).
std::string joined(std::initializer_list<std::string> parts) {
  std::string text;
  for (const std::string& part : parts) text += part;
  return text;
}

std::string addressRecord(std::mt19937_64& random) {
  std::string record;
  std::string surname = randomWord(random, 3, 10);
  putField(record, joined({surname, ", ", randomWord(random, 3, 9)}), 36);
  bool hasCompany = random() % 3 != 0;
  putField(record, hasCompany ? joined({randomWord(random, 4, 20), " INC"}) : "", 36);
  std::string number = digits(random, 1 + random() % 4);
  putField(record, joined({number, " ", randomWord(random, 4, 12), " ST"}), 36);
  bool hasSuite = random() % 4 == 0;
  putField(record, hasSuite ? joined({"SUITE ", digits(random, 3)}) : "", 36);
  std::string city = randomWord(random, 4, 14);
  putField(record, joined({city, ", ", randomWord(random, 2, 2)}), 36);
  std::string zip = digits(random, 5);
  if (random() % 2) zip = joined({zip, "-", digits(random, 4)});
  putField(record, zip, 10);
  std::string area = digits(random, 3);
  std::string exchange = digits(random, 3);
  putField(record, joined({"(", area, ")", exchange, "-", digits(random, 4)}), 13);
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

// The same ZIP code, telephone and blanks in every record, as in a file sorted by ZIP
// code whose records all lie in one town.
std::string equalKeyRecord(std::mt19937_64& random) {
  std::string record = addressRecord(random).substr(0, 180);
  putField(record, "12345", 10);
  putField(record, "(555)123-4567", 13);
  putField(record, "", 37);
  return record;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fputs("usage: generate_data KIND COUNT SEED (see the source for the kinds)\n", stderr);
    return 2;
  }
  std::string kind = argv[1];
  long count = std::atol(argv[2]);
  std::mt19937_64 random(std::strtoull(argv[3], nullptr, 10));
  const std::string sameLine = textLine(random);
  const std::string prefix(150, 'P');
  std::vector<std::string> hundred;
  for (int i = 0; i < 100; ++i) hundred.push_back(textLine(random));
  std::string out;
  for (long i = 0; i < count; ++i) {
    if (kind == "lines") {
      out += textLine(random);
      out += '\n';
    } else if (kind == "equal-lines") {
      out += sameLine + '\n';
    } else if (kind == "shared-prefix") {
      out += prefix + textLine(random).substr(0, 20) + '\n';
    } else if (kind == "hundred-lines") {
      out += hundred[random() % 100] + '\n';
    } else if (kind == "equal-keys" || kind == "equal-key-lines") {
      out += equalKeyRecord(random);
      if (kind == "equal-key-lines") out += '\n';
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
