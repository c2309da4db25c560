// Every test starts from a fresh kit: what one test leaves in it (a data folder, a log
// sink, a seed, drawing targets, cached pictures) cannot decide another test's result.
#include <gtest/gtest.h>

#include "ofKitTesting.h"

namespace {

class FreshKitPerTest : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { ofResetKit(); }
};

const bool registered = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshKitPerTest);
    return true;
}();

}  // namespace
