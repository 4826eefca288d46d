// Vantrel: the application's entry point.
#include <cstdio>

int main(int argc, char** argv) {
    std::puts("Vantrel: the IDE window is not built yet.");
    return 0;
}
