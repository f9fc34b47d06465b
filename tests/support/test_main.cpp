// Every test program fails a test that ends with a failure it did not expect: an exception that a
// callback or routine let out, or one that game code caught and carried on from.
#include "engine/base/failures.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

bool g_unexpected = false;

class UnexpectedFailures : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override { fv::Failures::Reset(); }
    void OnTestEnd(const testing::TestInfo& info) override {
        if (fv::Failures::Unexpected() > 0) {
            g_unexpected = true;
            std::fprintf(stderr, "%s.%s: %d unexpected failure(s); see the log above\n", info.test_suite_name(),
                         info.name(), fv::Failures::Unexpected());
        }
    }
};

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new UnexpectedFailures);
    int status = RUN_ALL_TESTS();
    return status != 0 || g_unexpected ? 1 : 0;
}
