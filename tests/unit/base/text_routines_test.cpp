#include <gtest/gtest.h>

#include "base/text_routines.h"

TEST(TextRoutines, PadRight) {
  EXPECT_EQ(padRight("", 10), std::string(10, ' '));
  EXPECT_EQ(padRight("AB", 4), "AB  ");
  EXPECT_EQ(padRight("ABCD", 4), "ABCD");
}

TEST(TextRoutines, LastNonBlank) {
  EXPECT_EQ(lastNonBlank("   "), 0);
  EXPECT_EQ(lastNonBlank(""), 0);
  EXPECT_EQ(lastNonBlank("AB  "), 2);
  EXPECT_EQ(lastNonBlank(std::string("A\0\0", 3)), 1);  // codes not above blank do not count
  EXPECT_EQ(lastNonBlank("  x"), 3);
}

TEST(TextRoutines, TrimRightAndLeft) {
  EXPECT_EQ(trimRight("   "), "");
  EXPECT_EQ(trimRight(" a b  "), " a b");
  EXPECT_EQ(trimLeft("   "), "");
  EXPECT_EQ(trimLeft("  a b "), "a b ");
}
