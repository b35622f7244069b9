// The cricket program. Until the scenes are built it only reports that there is nothing to run yet.
#include <cstdio>

int main() {
    std::puts("cricket: the game's scenes are not built yet; nothing to run.");
    return 0;
}
