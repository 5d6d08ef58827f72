// SPDX-License-Identifier: LGPL-2.1-or-later
#include "ibus_environment.h"

#include <gtest/gtest.h>

namespace extrakit::testing {
namespace {

class IbusEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        const char* components = g_getenv("EXTRAKIT_IBUS_COMPONENTS");
        ASSERT_NE(components, nullptr) << "EXTRAKIT_IBUS_COMPONENTS is not set";
        // A fatal assertion ends SetUp at that point, and the message carries the error that
        // PrivateIbus reports.
        ASSERT_TRUE(test_ibus().start(components)) << test_ibus().error();
    }
    void TearDown() override { test_ibus().stop(); }
};

// Registering during static initialisation hands the environment to gtest, which runs SetUp before
// the first test and TearDown after the last.
const auto* const ibus_environment = ::testing::AddGlobalTestEnvironment(new IbusEnvironment);

}  // namespace

// A function-local static, created on first use and shared by this environment and by every test
// that calls it.
PrivateIbus& test_ibus() {
    static PrivateIbus ibus;
    return ibus;
}

}  // namespace extrakit::testing
