// Every test starts from a fresh kit: what one test leaves in it (a data folder, a log
// sink, a seed, drawing targets, cached pictures) cannot decide another test's result.
#include <gtest/gtest.h>

#include <cstdlib>

#include "ofKitTesting.h"

namespace {

class FreshKitPerTest : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { ofResetKit(); }
};

// Narration's tests read what was said from the kit's state. No test reaches the
// desktop's speech service (its address leads nowhere, so no server is started either),
// and none asks the machine's session bus whether a screen reader runs, which would
// turn narration on for the tests of a developer whose screen reader runs.
void keepAwayFromTheDesktop()
{
    setenv("SPEECHD_ADDRESS", "unix_socket:/nonexistent/collection-bay-tests/speechd.sock", 1);
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
    unsetenv("XDG_RUNTIME_DIR");
}

const bool registered = [] {
    keepAwayFromTheDesktop();
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshKitPerTest);
    return true;
}();

}  // namespace
