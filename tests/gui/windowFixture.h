// The fixture of the tests that drive the configuration window in the process:
// after the start's set-up, each test gets a fresh window, mapped and exposed (so
// drawing and focus are real), in a fresh working directory.
#pragma once

#include <gtest/gtest.h>

#include "tests/gui/fakeClock.h"
#include "tests/scratchDirectory.h"
#include "ui/configApp.h"
#include "windowSteps.h"

#include <FL/Fl.H>
#include <FL/Fl_Double_Window.H>

#include <unistd.h>

class WindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { setUpAsAtStart(); }

    void SetUp() override
    {
        ASSERT_FALSE(scratch.path.empty());
        ASSERT_EQ(chdir(scratch.path.c_str()), 0);
        app = new ConfigApp(clock);
        formOf(app).window->wait_for_expose();
    }

    void TearDown() override
    {
        delete app;
        Fl::flush();
        ASSERT_EQ(chdir("/"), 0);
    }

    ScratchDirectory scratch;
    FakeClock clock;
    ConfigApp* app = nullptr;
};
