// Assertions of the end-to-end tests over a TmuxSession.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/tmux_session.h"

namespace e2e {

// Waits until the screen shows the text; a failure shows the screen as it was at the end.
inline testing::AssertionResult screenShows(TmuxSession& session, const std::string& text) {
  if (session.waitFor(text)) return testing::AssertionSuccess();
  return testing::AssertionFailure() << "the screen does not show \"" << text << "\":\n"
                                     << session.screen();
}

}  // namespace e2e
