#include "platform/font_setup.h"

#include <gtest/gtest.h>

namespace {

// Region pictures are only meaningful in the fonts the sign content maps to; without them
// every test of this folder stops here with the reason instead of comparing pixels drawn in
// some fallback font.
class SignFontEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        const QString problem = sign_font_problem();
        ASSERT_TRUE(problem.isEmpty()) << problem.toStdString();
    }
};

::testing::Environment* const sign_font_environment =
    ::testing::AddGlobalTestEnvironment(new SignFontEnvironment);

} // namespace
