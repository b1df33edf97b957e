#include "base/clock.h"

#include <cstdio>
#include <ctime>

DateTime SystemClock::now() {
  std::time_t t = std::time(nullptr);
  std::tm local{};
  localtime_r(&t, &local);
  return DateTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                  local.tm_hour,        local.tm_min,     local.tm_sec};
}

std::string dateText(const DateTime& when) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02d-%02d-%04d", when.month, when.day, when.year);
  return buf;
}

std::string timeText(const DateTime& when) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", when.hour, when.minute, when.second);
  return buf;
}
