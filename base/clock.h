// The date and time behind an interface, so that tests can fix them.
#pragma once

#include <string>

struct DateTime {
  int year = 2000, month = 1, day = 1;
  int hour = 0, minute = 0, second = 0;
};

class Clock {
 public:
  virtual ~Clock() = default;
  virtual DateTime now() = 0;
};

class SystemClock : public Clock {
 public:
  DateTime now() override;
};

class FixedClock : public Clock {
 public:
  explicit FixedClock(DateTime when) : when_(when) {}
  DateTime now() override { return when_; }
  void set(DateTime when) { when_ = when; }

 private:
  DateTime when_;
};

// "MM-DD-YYYY", the date form of the programs' screens, files and listings.
std::string dateText(const DateTime& when);
// "HH:MM:SS".
std::string timeText(const DateTime& when);
