/*
 * `reportFatalError` shows a box captioned with the shared configuration title and writes the
 * title, a colon and the message to stderr. `fatalErrorText` wraps a cause in the lines the player
 * reads. The fixture records boxes instead of showing them and clears the title afterwards, since
 * `theDisplay` outlives each test.
 */
#include "platform/fatal_error.h"

#include <gtest/gtest.h>

#include "platform/entry.h"
#include "support/display_fixture.h"

namespace {

class FatalErrorTest : public ::testing::Test {
protected:
    void SetUp() override { recordFatalErrorBoxes(); }
    void TearDown() override {
        resetFatalErrorBox();
        theDisplay.config.title.clear();
    }
};

TEST_F(FatalErrorTest, BoxShowsTheMessageUnderTheTitleAndTheDebugLineRepeatsIt) {
    theDisplay.config.title = "Marrowdeep";
    // Wraps the cause between the heading line and the shutting-down line that names the game.
    const std::string message =
        fatalErrorText("Couldn't load bitmap 'Data/tiles_ascii.bmp' (1) [no file]", "Marrowdeep");

    testing::internal::CaptureStderr();
    reportFatalError(message);
    const std::string debugOutput = testing::internal::GetCapturedStderr();

    ASSERT_EQ(shownBoxes().size(), 1u);
    EXPECT_EQ(shownBoxes()[0].caption, "Marrowdeep");
    EXPECT_EQ(shownBoxes()[0].message, "An error has occurred:\n"
                                       "Couldn't load bitmap 'Data/tiles_ascii.bmp' (1) [no file]\n"
                                       "\n"
                                       "'Marrowdeep' is shutting down.");
    // The debug line repeats the whole wrapped text, not only the cause.
    EXPECT_EQ(debugOutput, "Marrowdeep: " + message + "\n");
}

TEST_F(FatalErrorTest, WithoutATitleCaptionAndPrefixAreEmpty) {
    testing::internal::CaptureStderr();
    // No title is set, so both the caption and the text before the colon are empty.
    reportFatalError("SDL_Init failed [no video]");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), ": SDL_Init failed [no video]\n");
    ASSERT_EQ(shownBoxes().size(), 1u);
    EXPECT_EQ(shownBoxes()[0].caption, "");
}

} // namespace
