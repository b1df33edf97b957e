#include "addresser/settings_file.h"

#include <algorithm>
#include <cmath>

#include "base/errors.h"
#include "base/numbers.h"
#include "storage/files.h"

namespace {

constexpr int LOC_READ_SETTINGS = 3101;
constexpr int LOC_WRITE_SETTINGS = 3102;
constexpr double LARGEST_SETTING = 999;

}  // namespace

int Settings::whole(SettingNumber n) const {
  double value = std::trunc(numbers[n]);
  if (std::isnan(value)) return 0;
  // No further than the settings screen's three digits reach: a file written by hand ("9E9")
  // would otherwise pad every label line with millions of blanks.
  return static_cast<int>(std::clamp(value, -LARGEST_SETTING, LARGEST_SETTING));
}

Settings loadSettings() {
  Settings settings;
  try {
    if (!fileExists(SETTINGS_FILE)) return settings;
    TextReader reader;
    reader.open(SETTINGS_FILE, LOC_READ_SETTINGS);
    std::string line;
    for (int i = 0; i < RETURN_ADDRESS_LINES + SETTING_NUMBERS; ++i) {
      if (!reader.readLine(line)) break;
      if (i < RETURN_ADDRESS_LINES) {
        settings.returnAddress[i] = line.substr(0, RETURN_ADDRESS_WIDTH);
      } else {
        double value = numberValue(line);
        settings.numbers[i - RETURN_ADDRESS_LINES] = value;
        settings.numberTexts[i - RETURN_ADDRESS_LINES] = numberText(value);
      }
    }
  } catch (const RuntimeError&) {
    // An unreadable file counts as a missing one: the program starts with what it has.
  }
  return settings;
}

std::vector<std::string> settingsLines(const Settings& settings) {
  std::vector<std::string> lines(settings.returnAddress.begin(), settings.returnAddress.end());
  for (double value : settings.numbers) lines.push_back(numberText(value) + " ");
  return lines;
}

void saveSettings(const Settings& settings) {
  writeTextFileAtomically(SETTINGS_FILE, settingsLines(settings), LOC_WRITE_SETTINGS);
}
