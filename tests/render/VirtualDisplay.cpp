#include "VirtualDisplay.h"

#include <dlfcn.h>

#include <string>

// Mesa, X11 and fontconfig keep some allocations until the process ends; they are not ours to free.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libGLX_mesa\nleak:libgallium\nleak:libLLVM\nleak:swrast_dri\nleak:libX11\nleak:libxcb\n"
           "leak:libfontconfig\nleak:libdbus\nleak:libEGL_mesa\nleak:libglapi\nleak:libSDL2\n";
}

namespace render_test {

namespace {

const bool gRegistered = [] {
    ::testing::AddGlobalTestEnvironment(new VirtualDisplay());
    return true;
}();

}  // namespace

void VirtualDisplay::SetUp() {
    // Libraries SDL and Mesa load and unload on their own stay mapped, so the leak checker can still name
    // them (and apply the suppressions above) at exit.
    for (const char* library :
         {"libGLX_mesa.so.0", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", "libdbus-1.so.3", "libX11.so.6",
          "libxcb.so.1", "libXcursor.so.1", "libXi.so.6", "libXrandr.so.2", "libXext.so.6", "libXss.so.1",
          "libXfixes.so.3", "libxkbcommon.so.0", "libXinerama.so.1"}) {
        dlopen(library, RTLD_NOW | RTLD_NODELETE);
    }
    render::PrivateDisplay::UseSoftwareDrawingAndSilence();
    std::string why;
    ASSERT_TRUE(display_.Start(why)) << why;
}

void VirtualDisplay::TearDown() {
    display_.Stop();
}

}  // namespace render_test
