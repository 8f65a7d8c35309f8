#pragma once
// The one application object of the widget tests, made by whichever test runs first.

#include "app/ApplicationQt.h"

namespace zq2::test {

inline Application& guiApplication() {
    static int argc = 1;
    static char name[] = "test_gui";
    static char* argv[] = {name, nullptr};
    static Application* instance = new Application(argc, argv);  // lives to the end of the run
    return *instance;
}

}  // namespace zq2::test
