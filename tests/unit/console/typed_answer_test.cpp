// Answers given as text and typed into the field editor, as the command line gives the answers
// of a screen's questions.
#include "console/typed_answer.h"

#include <gtest/gtest.h>

namespace {

TEST(TypedAnswer, TheFieldEditorsRulesHold) {
  struct Case {
    const char* mask;
    const char* typed;
    std::optional<std::string> text;
    ExitKey key;
  };
  const std::vector<Case> cases = {
      {"99-99-9999", "01011990", "01-01-1990", ExitKey::Accept},  // the literals written
      {"99-99-9999", "0101", "01-01-", ExitKey::Accept},
      {"XXXX", "nord", "NORD", ExitKey::Accept},                  // capitals
      {"XXXXXXXX", "a b-1", "A B-1", ExitKey::Accept},
      {"9999", "-1.5", "-1.5", ExitKey::Accept},
      {"9999", "", "", ExitKey::Empty},                           // ENTER alone
      {"9999", "1A", std::nullopt, ExitKey::Accept},              // refused with a beep
      {"XXXX", "north", std::nullopt, ExitKey::Accept},           // longer than the field
      {"XXXX", "a\bb", std::nullopt, ExitKey::Accept},            // a control code
      {"XXXX", "{", std::nullopt, ExitKey::Accept},               // above the highest "Z"
  };
  for (const Case& c : cases) {
    std::optional<FieldResult> answer = typedAnswer(fileCabinetStyle(), c.mask, c.typed);
    ASSERT_EQ(answer.has_value(), c.text.has_value()) << c.mask << " " << c.typed;
    if (!answer) continue;
    EXPECT_EQ(answer->text, *c.text) << c.mask << " " << c.typed;
    EXPECT_EQ(answer->exitKey, c.key) << c.mask << " " << c.typed;
  }
}

}  // namespace
