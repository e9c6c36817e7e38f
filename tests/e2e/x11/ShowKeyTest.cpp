#include "ShowFixture.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

// Which keys end the show, as X delivers them: the decision itself is the
// word show's unit table; here each kind of key reaches it through X.
namespace {

class ShowKeyTest : public ShowTest, public testing::WithParamInterface<const char*> {};

TEST_P(ShowKeyTest, CharacterKeyEndsTheShow)
{
    startShow();
    xdotool({"key", GetParam()});
    expectEndedUntouched(run, before);
}

INSTANTIATE_TEST_SUITE_P(Keys, ShowKeyTest, testing::Values("a", "Return", "Escape", "space", "BackSpace", "7", "ctrl+i"),
                         [](const testing::TestParamInfo<const char*>& key) {
                             std::string name;
                             for (const char* c = key.param; *c; ++c)
                                 name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             return name;
                         });

} // namespace
